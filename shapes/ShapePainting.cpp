/*
 * Paints a node shape by replaying its outline into a graphics path, then filling and stroking it,
 * and draws the round handle of an adjustable shape. Drawing shifts the rectangle by the scroll
 * offset and turns it into the upright frame before the outline is built, so outline code need not
 * know the orientation. The fill comes first, then the border, then the extra strokes, so that
 * neither line work is covered by the fill.
 */
#include "shapes/AdjustableShape.h"

#include "model/FillStyle.h"
#include "model/MapViewServices.h"
#include "model/PrintScale.h"
#include "platform/DeviceContext.h"
#include "platform/Graphics.h"
#include "shapes/Orientation.h"

#include <vector>

namespace {

QRectF BoxF(const PathBox& b) { return QRectF(b.x, b.y, b.width, b.height); }

std::vector<QPointF> PointsF(const std::vector<tw::Point>& points)
{
    std::vector<QPointF> out;
    out.reserve(points.size());
    for (const tw::Point& p : points)
        out.emplace_back(p.x, p.y);
    return out;
}

void AddToPath(const PathOp& op, tw::GraphicsPath& path)
{
    // Box operations have no points, so this list is empty for them.
    const std::vector<QPointF> points = PointsF(op.points);
    const int count = int(points.size());
    switch (op.type) {
    case PathOp::Polygon:
        path.AddPolygon(points.data(), count);
        break;
    case PathOp::Lines:
        path.AddLines(points.data(), count);
        break;
    case PathOp::Curve:
        path.AddCurve(points.data(), count, op.tension);
        break;
    case PathOp::Arc:
        path.AddArc(BoxF(op.box), op.startAngle, op.sweepAngle);
        break;
    case PathOp::Ellipse:
        path.AddEllipse(BoxF(op.box));
        break;
    case PathOp::Rectangle:
        path.AddRectangle(BoxF(op.box));
        break;
    case PathOp::WindingOutline:
        path.WindingOutline();
        break;
    }
}

} // namespace

void CNodeShape::Draw(tw::DeviceContext& dc, int32_t scrollX, int32_t scrollY)
{
    tw::Graphics graphics(dc);
    tw::GraphicsPen pen;
    pen.color = tw::OpaqueArgb(lineColor);
    pen.width = lineWidth;
    pen.dashStyle = tw::DashStyleFromCode(lineStyle);
    pen.startCap = pen.endCap = tw::LineCap::Round;
    pen.lineJoin = tw::LineJoin::Round;
    graphics.SetSmoothingMode(tw::SmoothingMode::HighQuality);
    graphics.SetInterpolationMode(tw::InterpolationMode::HighQualityBicubic);

    // The adjust point is taken to the drawing frame from the unshifted rectangle.
    const tw::Point adjust = GetDrawingAdjustPoint();
    tw::Rect r = rect;
    r.Offset(-scrollX, -scrollY);
    // This replaces r, so it must come before the outline is built and before the fill takes its
    // box from r.
    if (TurnsWithOrientation())
        ApplyOrientationTransform(graphics, r);
    ShapeOutline outline;
    BuildOutline(outline, r, adjust);
    // With alternate fill, an area covered by two figures stays empty unless the outline merges
    // them.
    tw::GraphicsPath path(tw::FillMode::Alternate);
    for (const PathOp& op : outline.path)
        AddToPath(op, path);
    ApplyPrintPageScale(dc, graphics);

    FillOutline(graphics, path, r);
    graphics.DrawPath(pen, path);
    for (const PathOp& op : outline.strokes) {
        // A path of its own for each stroke keeps separate lines from being joined to each other.
        tw::GraphicsPath stroke;
        AddToPath(op, stroke);
        graphics.DrawPath(pen, stroke);
    }
}

void CNodeShape::ApplyOrientationTransform(tw::Graphics& graphics, tw::Rect& r) const
{
    if (orientation == 0)
        return;
    graphics.SetTransform(OrientationTransform(orientation, r));
    // For a quarter turn, (0, 0, 100, 40) becomes (30, -30, 70, 70) about the centre (50, 20), and
    // the transform lands the drawing back on the original rectangle. State 0 returns earlier and
    // leaves the transform untouched.
    r = OrientedDrawingRect(orientation, r);
}

void CNodeShape::FillOutline(tw::Graphics& graphics, const tw::GraphicsPath& path, const tw::Rect& r) const
{
    // No fill wins over a gradient, and a gradient wins over the solid and hatch fills.
    if (fillStyle == kFillNone)
        return;
    if (gradient[0] != 0) {
        CFillStyle painter;
        painter.CopyFrom(gradient);
        const QRectF box(r.left, r.top, r.Width(), r.Height());
        switch (gradient[1]) {
        case CFillStyle::STYLE_HORIZONTAL:
            painter.FillLinearHorizontal(graphics, path, box);
            break;
        case CFillStyle::STYLE_VERTICAL:
            painter.FillLinearVertical(graphics, path, box);
            break;
        case CFillStyle::STYLE_CENTRE:
            painter.FillPathGradient(graphics, path);
            break;
        default:
            break;
        }
        // Returns even when the gradient style matched no case, so an unknown style paints no fill
        // instead of falling back to the plain colour.
        return;
    }
    if (fillStyle == kFillSolid)
        graphics.FillPath(tw::SolidFillBrush(tw::OpaqueArgb(fillColor)), path);
    else
        graphics.FillPath(tw::HatchFillBrush(fillStyle, tw::OpaqueArgb(fillColor), 0xFFFFFFFF), path);
}

void CAdjustableShape::DrawSelection(tw::DeviceContext& dc, tw::Point scroll)
{
    if (!view)
        return;
    // One unit is one pixel while the handle is drawn, so it keeps its size at every zoom.
    dc.SetViewportExt(100, 100);
    const tw::LogPen oldPen = dc.SelectPen({tw::PS_SOLID, 0, 0});
    const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeSolidBrush(kHandleColor));
    // The adjust point is relative to the rectangle's top-left: left 200, adjust 30 and scroll 50
    // give 180. An empty rectangle carries this point through ZoomRect.
    tw::Rect centre{rect.left + adjustPoint.x - scroll.x, rect.top + adjustPoint.y - scroll.y, 0, 0};
    centre.right = centre.left;
    centre.bottom = centre.top;
    view->ZoomRect(centre);
    dc.Ellipse(centre.left - kHandleRadius, centre.top - kHandleRadius, centre.left + kHandleRadius,
               centre.top + kHandleRadius);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    // Sets the extents from the view's zoom, not from what was found on entry, so a caller using
    // other extents must set them again.
    dc.SetViewportExt(view->GetZoomX(), view->GetZoomY());
}
