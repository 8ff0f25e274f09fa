/*
 * Draws shapes, images and metafiles through the painter of a device context, under a world
 * transform, page unit and page scale of its own. A change to any of these runs ApplyTransform,
 * which rebuilds the painter's whole transform. The shape methods build a GraphicsPath and pass it
 * to FillPath or DrawPath. The painter belongs to the context and is shared: its state is saved on
 * construction and restored on destruction, so objects on one context must end in the reverse
 * order of their creation.
 */
#include "platform/Graphics.h"

#include "platform/DeviceContext.h"
#include "platform/EnhancedMetafile.h"

#include <QPainter>

namespace tw {

namespace {

Qt::PenCapStyle CapFor(LineCap cap)
{
    switch (cap) {
    case LineCap::Square:
        return Qt::SquareCap;
    case LineCap::Round:
    case LineCap::Triangle:
        // Qt has no triangular cap, so a round one stands in for it.
        return Qt::RoundCap;
    default:
        return Qt::FlatCap;
    }
}

Qt::PenJoinStyle JoinFor(LineJoin join)
{
    switch (join) {
    case LineJoin::Bevel:
        return Qt::BevelJoin;
    case LineJoin::Round:
        return Qt::RoundJoin;
    case LineJoin::MiterClipped:
        return Qt::SvgMiterJoin;
    default:
        return Qt::MiterJoin;
    }
}

// Dash lengths in multiples of the pen width.
QList<qreal> DashesFor(DashStyle style)
{
    // Entries alternate dash and gap, so a list needs an even length. A pen of width 2 with
    // DashDot draws 6 on, 2 off, 2 on, 2 off. An empty list means solid, and ToQPen then leaves
    // the pen's default style alone.
    switch (style) {
    case DashStyle::Dash:
        return {3, 1};
    case DashStyle::Dot:
        return {1, 1};
    case DashStyle::DashDot:
        return {3, 1, 1, 1};
    case DashStyle::DashDotDot:
        return {3, 1, 1, 1, 1, 1};
    default:
        return {};
    }
}

QPen ToQPen(const GraphicsPen& pen)
{
    QPen qpen(ArgbToQColor(pen.color));
    // A cosmetic pen stays one device pixel wide under any transform; negative widths are treated
    // like 0.
    if (pen.width <= 0) {
        qpen.setWidth(0);
        qpen.setCosmetic(true);
    } else {
        qpen.setWidthF(pen.width);
    }
    // The start cap stands for both ends: Qt has one cap per pen.
    qpen.setCapStyle(CapFor(pen.startCap));
    qpen.setJoinStyle(JoinFor(pen.lineJoin));
    const QList<qreal> dashes = DashesFor(pen.dashStyle);
    if (!dashes.isEmpty())
        qpen.setDashPattern(dashes);
    return qpen;
}

} // namespace

Graphics::Graphics(DeviceContext& dc) : dc_(dc), painter_(dc.Painter())
{
    painter_.save();
    // The shared painter may arrive with other settings, so drawing starts from a known mode.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    ApplyTransform();
}

Graphics::~Graphics()
{
    painter_.restore();
}

void Graphics::SetSmoothingMode(SmoothingMode mode)
{
    painter_.setRenderHint(QPainter::Antialiasing, mode == SmoothingMode::HighQuality || mode == SmoothingMode::AntiAlias);
}

void Graphics::SetInterpolationMode(InterpolationMode mode)
{
    interpolation_ = mode;
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, mode != InterpolationMode::NearestNeighbor);
}

void Graphics::SetPageUnit(PageUnit unit)
{
    unit_ = unit;
    ApplyTransform();
}

bool Graphics::SetPageScale(double scale)
{
    // Written as a negation so that NaN is refused too; scale <= 0 would let it through.
    if (!(scale > 0))
        return false;
    pageScale_ = scale;
    ApplyTransform();
    return true;
}

double Graphics::UnitScale() const
{
    // The horizontal resolution serves both axes. At 96 dpi a point is 96 / 72 = 1.33 units and a
    // millimetre 96 / 25.4 = 3.78; Display and Pixel stay at 1.
    const double dpi = dc_.GetDeviceCaps(LOGPIXELSX);
    switch (unit_) {
    case PageUnit::Point:
        return dpi / 72.0;
    case PageUnit::Inch:
        return dpi;
    case PageUnit::Document:
        return dpi / 300.0;
    case PageUnit::Millimeter:
        return dpi / 25.4;
    default:
        return 1.0;
    }
}

void Graphics::ApplyTransform()
{
    const double page = pageScale_ * UnitScale();
    // In Qt the leftmost matrix acts first: world, then page, then the context's mapping. With a
    // world shift of 10 and a page scale of 2, x = 5 becomes 15 and then 30 before the mapping.
    painter_.setTransform(world_ * QTransform::fromScale(page, page) * dc_.MappingTransform());
}

void Graphics::SetTransform(const QTransform& world)
{
    world_ = world;
    ApplyTransform();
}

void Graphics::MultiplyTransform(const QTransform& matrix)
{
    // On the left, the new matrix acts before the existing ones. After a shift by 10, a scale by 2
    // takes x = 5 to 10 and then to 20; the other order would give 30.
    world_ = matrix * world_;
    ApplyTransform();
}

void Graphics::TranslateTransform(double dx, double dy)
{
    MultiplyTransform(QTransform::fromTranslate(dx, dy));
}

void Graphics::RotateTransform(double degrees)
{
    MultiplyTransform(QTransform().rotate(degrees));
}

void Graphics::ScaleTransform(double sx, double sy)
{
    MultiplyTransform(QTransform::fromScale(sx, sy));
}

void Graphics::ResetTransform()
{
    SetTransform(QTransform());
}

void Graphics::FillPath(const GraphicsBrush& brush, const GraphicsPath& path)
{
    brush.Fill(painter_, path.Path());
}

void Graphics::DrawPath(const GraphicsPen& pen, const GraphicsPath& path)
{
    // strokePath ignores the painter's own pen and brush, so nothing has to be set or put back.
    painter_.strokePath(path.Path(), ToQPen(pen));
}

void Graphics::FillEllipse(const GraphicsBrush& brush, const QRectF& box)
{
    GraphicsPath path;
    path.AddEllipse(box);
    FillPath(brush, path);
}

void Graphics::DrawEllipse(const GraphicsPen& pen, const QRectF& box)
{
    GraphicsPath path;
    path.AddEllipse(box);
    DrawPath(pen, path);
}

void Graphics::FillRectangle(const GraphicsBrush& brush, const QRectF& box)
{
    GraphicsPath path;
    path.AddRectangle(box);
    FillPath(brush, path);
}

void Graphics::DrawRectangle(const GraphicsPen& pen, const QRectF& box)
{
    GraphicsPath path;
    path.AddRectangle(box);
    DrawPath(pen, path);
}

void Graphics::DrawLine(const GraphicsPen& pen, QPointF from, QPointF to)
{
    GraphicsPath path;
    path.AddLine(from, to);
    DrawPath(pen, path);
}

DashStyle DashStyleFromCode(int32_t code)
{
    switch (code) {
    case 1:
        return DashStyle::Dash;
    case 2:
        return DashStyle::Dot;
    case 3:
        return DashStyle::DashDot;
    case 4:
        return DashStyle::DashDotDot;
    default:
        return DashStyle::Solid;
    }
}

void Graphics::DrawImage(const QImage& image, const QRect& target)
{
    // The painter already carries the combined transform, so the target is given in world units,
    // as for shapes.
    painter_.drawImage(target, image);
}

void Graphics::DrawMetafile(const EnhancedMetafile& metafile, const QRectF& box)
{
    metafile.Play(painter_, box);
}

} // namespace tw
