/*
 * Records what a QPainter draws as the records of an enhanced metafile. The device hands painters
 * one paint engine; each drawing call reads the painter's current state, turns paths into
 * path-bracket records and images into bitmap records, and widens a running bounding box. Pen,
 * brush and fill rule are remembered between calls, so a record is written just when one of them
 * changes. Finish on the device then turns the bounds and frame into the header data, resets the
 * engine's state and parses the bytes into a metafile object. It has to be called after painting
 * has ended.
 */
#include "platform/MetafileRecorderDevice.h"

#include "platform/DrawingTypes.h"
#include "platform/EmfRecords.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <climits>
#include <cmath>

namespace tw {

namespace {

using namespace emf;

// Coordinates are written in sixteenths of a device pixel, so that drawing made in floating point
// keeps its shape; the mapping written at the start scales them back.
constexpr double kUnitsPerPixel = 16.0;

// Rounds to the nearest sixteenth, so 1.53 pixels gives 24.48 and then 24. The clamp to half the
// 32-bit range comes before the cast, because converting an out-of-range double to an integer is
// undefined; it also lets two results be subtracted without overflow.
int32_t Units(double pixels)
{
    const double units = std::round(pixels * kUnitsPerPixel);
    return int32_t(std::clamp(units, double(INT32_MIN / 2), double(INT32_MAX / 2)));
}

// Red goes in the low byte and blue in the third, the reverse of QRgb: red 255, green 128, blue 0
// gives 0x0080FF. Alpha is dropped, so callers have to deal with full transparency first.
uint32_t ColorRefOf(const QColor& c)
{
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// The pixels an area touches, as an inclusive rectangle.
Rect InclusivePixels(const QRectF& area)
{
    // The right and bottom edges are exclusive in floating point, hence the minus one: 1.5 to 4.0
    // touches pixels 1 to 3. An area without width at 5.0 would give right 4, so the max keeps it
    // at pixel 5.
    const int32_t left = int32_t(std::floor(area.left()));
    const int32_t top = int32_t(std::floor(area.top()));
    return {left, top, std::max(left, int32_t(std::ceil(area.right())) - 1),
            std::max(top, int32_t(std::ceil(area.bottom())) - 1)};
}

// How much a transform scales lengths, on average.
double LengthScale(const QTransform& t)
{
    // The determinant is the factor for areas, so its root is the one for lengths: scaling by 2
    // and 8 gives 4. Rotation leaves 1, and abs takes care of mirroring, where the determinant is
    // negative.
    return std::sqrt(std::abs(t.determinant()));
}

// Everything that tells one pen record from another, compared to decide whether the selected pen
// can stay. The default value is the null pen, which strokes nothing.
struct PenKey {
    uint32_t style = PS_NULL;
    int32_t width = 0;
    uint32_t color = 0;
    std::vector<uint32_t> dashes;
    friend bool operator==(const PenKey&, const PenKey&) = default;
};

struct BrushKey {
    uint32_t style = BS_NULL;
    uint32_t color = 0;
    uint32_t hatch = 0;
    friend bool operator==(const BrushKey&, const BrushKey&) = default;
};

// Works out the pen in device terms, since paths are written already transformed. A pen 2 wide
// under a scale of 3 becomes 6 pixels, or 96 units; a cosmetic pen skips the scale. No pen or a
// fully transparent colour gives the null key.
PenKey PenFor(const QPen& pen, const QTransform& t)
{
    PenKey key;
    if (pen.style() == Qt::NoPen || pen.color().alpha() == 0)
        return key;
    key.color = ColorRefOf(pen.color());
    const double pixels = pen.widthF() <= 0 ? 0.0 : pen.isCosmetic() ? pen.widthF() : pen.widthF() * LengthScale(t);
    if (pixels <= 0) {
        key.style = PS_SOLID; // cosmetic: one pixel whatever the scale
    } else {
        key.width = std::max(1, Units(pixels));
        key.style = PS_GEOMETRIC;
        switch (pen.capStyle()) {
        case Qt::FlatCap:
            key.style |= PS_ENDCAP_FLAT;
            break;
        case Qt::SquareCap:
            key.style |= PS_ENDCAP_SQUARE;
            break;
        default:
            key.style |= PS_ENDCAP_ROUND;
        }
        switch (pen.joinStyle()) {
        case Qt::BevelJoin:
            key.style |= PS_JOIN_BEVEL;
            break;
        case Qt::RoundJoin:
            key.style |= PS_JOIN_ROUND;
            break;
        default:
            key.style |= PS_JOIN_MITER;
        }
    }
    if (pen.style() != Qt::SolidLine) {
        // Qt gives dash lengths in multiples of the pen width, so a dash of 3 with a 6-pixel pen
        // is 18 pixels, or 288 units. Pens thinner than a pixel count as one pixel here, and a
        // dash never shrinks to zero units.
        const double unit = std::max(pixels, 1.0);
        for (qreal d : pen.dashPattern())
            key.dashes.push_back(uint32_t(std::max(1, Units(d * unit))));
        if (!key.dashes.empty())
            key.style = (key.style & ~PS_STYLE_MASK) | PS_USERSTYLE;
    }
    return key;
}

// Reduces a Qt brush to what a simple brush record can hold. A gradient becomes the solid colour
// of its first stop, textures and fully transparent colours give no fill, and patterns without an
// entry in the hatch table, such as the dense ones, are filled solid.
BrushKey BrushFor(const QBrush& brush)
{
    BrushKey key;
    const Qt::BrushStyle style = brush.style();
    QColor color = brush.color();
    if (brush.gradient() && !brush.gradient()->stops().isEmpty())
        color = brush.gradient()->stops().front().second;
    if (style == Qt::NoBrush || style == Qt::TexturePattern || color.alpha() == 0)
        return key;
    key.color = ColorRefOf(color);
    key.style = BS_SOLID;
    const std::pair<Qt::BrushStyle, uint32_t> hatches[] = {
        {Qt::HorPattern, HS_HORIZONTAL},   {Qt::VerPattern, HS_VERTICAL}, {Qt::FDiagPattern, HS_FDIAGONAL},
        {Qt::BDiagPattern, HS_BDIAGONAL}, {Qt::CrossPattern, HS_CROSS}, {Qt::DiagCrossPattern, HS_DIAGCROSS},
    };
    for (const auto& [qt, hatch] : hatches)
        if (style == qt) {
            key.style = BS_HATCHED;
            key.hatch = hatch;
        }
    return key;
}

} // namespace

class MetafilePaintEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating them, so drawing arrives untransformed
    // and the engine applies the transform itself.
    MetafilePaintEngine() : QPaintEngine(AllFeatures) {}

    // The setup records go out once per recording, so several painters in turn can add to the same
    // metafile. Sixteen window units map to one viewport unit, which is what makes the output of
    // Units come out in pixels.
    bool begin(QPaintDevice*) override
    {
        if (!started_) {
            started_ = true;
            writer_.Simple(EMR_SETMAPMODE, uint32_t(MM_ANISOTROPIC));
            writer_.Simple(EMR_SETWINDOWEXTEX, int32_t(kUnitsPerPixel), int32_t(kUnitsPerPixel));
            writer_.Simple(EMR_SETVIEWPORTEXTEX, 1, 1);
            writer_.Simple(EMR_SETBKMODE, uint32_t(TRANSPARENT));
        }
        return true;
    }
    bool end() override { return true; }
    // Nothing is tracked here because the drawing methods read the pen, brush and transform from
    // the engine's state at the time of each call.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }

    void drawPath(const QPainterPath& path) override
    {
        Emit(path, state->brush(), true);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 1)
            return;
        // A polyline stays open and is passed on without a brush; the other modes are closed and
        // filled. Modes other than winding use the odd-even rule.
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            Emit(path, Qt::NoBrush, true);
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        Emit(path, state->brush(), true);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(r, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override;

    // Ends the recording and leaves the engine ready for another. A frame that isn't empty is used
    // as given; otherwise it is derived from the drawn bounds. With nothing drawn, the bounds are
    // the empty inclusive rectangle whose right is below its left.
    std::vector<uint8_t> Finish(Rect frame, const ReferenceDevice& reference)
    {
        const Rect bounds = hasBounds_ ? InclusivePixels(bounds_) : Rect{0, 0, -1, -1};
        if (frame.IsEmpty() && hasBounds_) {
            // Converts pixels to hundredths of a millimetre, the unit of a metafile frame: with
            // 1920 pixels across 508000 micrometres, pixel 192 gives 5080. The 64-bit parameter
            // keeps the product from overflowing, and a reference without pixels gives 0 instead
            // of a division by zero.
            auto toFrame = [](int64_t pixels, int32_t devicePixels, int32_t micrometres) {
                return devicePixels > 0 ? int32_t(pixels * micrometres / 10 / devicePixels) : 0;
            };
            // Right and bottom are inclusive pixels, so one is added to reach their outer edge
            // before converting.
            frame = {toFrame(bounds.left, reference.pixels.cx, reference.micrometres.cx),
                     toFrame(bounds.top, reference.pixels.cy, reference.micrometres.cy),
                     toFrame(int64_t(bounds.right) + 1, reference.pixels.cx, reference.micrometres.cx),
                     toFrame(int64_t(bounds.bottom) + 1, reference.pixels.cy, reference.micrometres.cy)};
        } else if (frame.IsEmpty()) {
            frame = bounds;
        }
        std::vector<uint8_t> bytes = writer_.Finish(bounds, frame, reference);
        // Clearing these makes the next begin write the mapping again and the next drawing create
        // its own pen and brush. The fill rule returns to odd-even, the default a device context
        // starts with.
        started_ = false;
        hasBounds_ = false;
        pen_ = {};
        brush_ = {};
        penHandle_ = brushHandle_ = 0;
        fillRule_ = Qt::OddEvenFill;
        return bytes;
    }

private:
    void AddBounds(const QRectF& r)
    {
        bounds_ = hasBounds_ ? bounds_.united(r) : r;
        hasBounds_ = true;
    }

    // The handle test matters for the first drawing: its key may equal the default pen_, yet no
    // pen of this recording has been selected so far.
    void SelectPen(const PenKey& key)
    {
        if (penHandle_ != 0 && key == pen_)
            return;
        const uint32_t handle = writer_.AllocateHandle();
        writer_.Begin(EMR_EXTCREATEPEN);
        writer_.U32(handle);
        // The fixed part takes 52 bytes: 8 of record header, 4 of handle, 16 of bitmap offsets and
        // sizes, and 24 of pen data. Each dash adds 4, so two dashes give 60.
        writer_.U32(52 + 4 * uint32_t(key.dashes.size())); // no bitmap: its offsets point at the end
        writer_.U32(0);
        writer_.U32(52 + 4 * uint32_t(key.dashes.size()));
        writer_.U32(0);
        writer_.U32(key.style);
        writer_.I32(key.width);
        writer_.U32(BS_SOLID);
        writer_.U32(key.color);
        writer_.U32(0);
        writer_.U32(uint32_t(key.dashes.size()));
        for (uint32_t d : key.dashes)
            writer_.U32(d);
        writer_.End();
        Replace(handle, penHandle_);
        pen_ = key;
    }

    void SelectBrush(const BrushKey& key)
    {
        if (brushHandle_ != 0 && key == brush_)
            return;
        const uint32_t handle = writer_.AllocateHandle();
        writer_.Begin(EMR_CREATEBRUSHINDIRECT);
        writer_.U32(handle);
        writer_.U32(key.style);
        writer_.U32(key.color);
        writer_.U32(key.hatch);
        writer_.End();
        Replace(handle, brushHandle_);
        brush_ = key;
    }

    // The new object is selected before the old one is deleted, because an object must not be
    // deleted while it is selected. Releasing the old handle gives its number back to the writer;
    // selected refers to penHandle_ or brushHandle_, where 0 means none yet.
    void Replace(uint32_t handle, uint32_t& selected)
    {
        writer_.Simple(EMR_SELECTOBJECT, handle);
        if (selected != 0) {
            writer_.Simple(EMR_DELETEOBJECT, selected);
            writer_.Release(selected);
        }
        selected = handle;
    }

    // The points must already be in device pixels; they are scaled to units here, while bounds
    // stays in whole pixels.
    void Points(RecordType type, const std::vector<QPointF>& points, const Rect& bounds)
    {
        writer_.Begin(type);
        writer_.Rectangle(bounds);
        writer_.U32(uint32_t(points.size()));
        for (const QPointF& p : points)
            writer_.Point(Units(p.x()), Units(p.y()));
        writer_.End();
    }

    void Emit(const QPainterPath& path, const QBrush& brush, bool withPen);

    EmfWriter writer_;
    bool started_ = false;
    bool hasBounds_ = false;
    QRectF bounds_;
    PenKey pen_;
    BrushKey brush_;
    uint32_t penHandle_ = 0;
    uint32_t brushHandle_ = 0;
    Qt::FillRule fillRule_ = Qt::OddEvenFill;
};

// Writes one path bracket and the record that strokes, fills or does both. Paths that would leave
// no mark return before any record is written or the bounds grow.
void MetafilePaintEngine::Emit(const QPainterPath& path, const QBrush& brush, bool withPen)
{
    if (path.isEmpty())
        return;
    const QTransform& t = state->transform();
    const PenKey pen = withPen ? PenFor(state->pen(), t) : PenKey{};
    const BrushKey fill = BrushFor(brush);
    const bool stroke = (pen.style & PS_STYLE_MASK) != PS_NULL;
    const bool filled = fill.style != BS_NULL;
    if (!stroke && !filled)
        return;
    SelectPen(pen);
    SelectBrush(fill);
    // The mode affects filling alone, so a path that is just stroked leaves both the record and
    // the remembered rule as they are.
    if (filled && path.fillRule() != fillRule_) {
        fillRule_ = path.fillRule();
        writer_.Simple(EMR_SETPOLYFILLMODE, uint32_t(fillRule_ == Qt::WindingFill ? WINDING : ALTERNATE));
    }

    const QPainterPath device = t.map(path);
    // Half the pen lies outside the outline: a 48-unit pen is 3 pixels wide and adds 1.5 on each
    // side. Thin and cosmetic pens still add half a pixel.
    const double margin = stroke ? std::max(0.5, pen.width / kUnitsPerPixel / 2) : 0.0;
    const QRectF area = device.controlPointRect().adjusted(-margin, -margin, margin, margin);
    AddBounds(area);
    const Rect bounds = InclusivePixels(area);

    writer_.Simple(EMR_BEGINPATH);
    std::vector<QPointF> run;
    RecordType runType = EMR_POLYLINETO;
    QPointF figureStart;
    QPointF last;
    int figureElements = 0;
    // Consecutive elements of one kind share a record. Both record types continue from the current
    // position, so a run can be cut at any change of kind without leaving a gap.
    auto flush = [&] {
        if (!run.empty())
            Points(runType, run, bounds);
        run.clear();
    };
    // Ending on the start point isn't enough to close a figure: without the close record the ends
    // would get caps instead of a join. A closed triangle has a move and three lines, so the count
    // is 4; a lone move has 1 and is left alone.
    auto closeFigure = [&] {
        flush();
        if (figureElements > 1 && last == figureStart)
            writer_.Simple(EMR_CLOSEFIGURE);
    };
    for (int i = 0; i < device.elementCount(); ++i) {
        const QPainterPath::Element e = device.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.type == QPainterPath::MoveToElement) {
            closeFigure();
            writer_.Simple(EMR_MOVETOEX, Units(p.x()), Units(p.y()));
            figureStart = p;
            figureElements = 1;
        } else if (e.type == QPainterPath::LineToElement) {
            if (runType != EMR_POLYLINETO)
                flush();
            runType = EMR_POLYLINETO;
            run.push_back(p);
            ++figureElements;
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < device.elementCount()) {
            // Qt stores a cubic curve as three elements: two control points and the end point. All
            // three are taken at once and the index skips the extra two, so last below becomes the
            // curve's end.
            if (runType != EMR_POLYBEZIERTO)
                flush();
            runType = EMR_POLYBEZIERTO;
            run.push_back(p);
            run.push_back(device.elementAt(i + 1));
            run.push_back(device.elementAt(i + 2));
            i += 2;
            ++figureElements;
        }
        last = QPointF(device.elementAt(i).x, device.elementAt(i).y);
    }
    closeFigure();
    writer_.Simple(EMR_ENDPATH);
    writer_.Begin(filled && stroke ? EMR_STROKEANDFILLPATH : filled ? EMR_FILLPATH : EMR_STROKEPATH);
    writer_.Rectangle(bounds);
    writer_.End();
}

void MetafilePaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags)
{
    // The source is widened to whole pixels and cut to the image; if nothing remains, no record is
    // written.
    const QRect part = source.toAlignedRect().intersected(image.rect());
    if (part.isEmpty() || r.isEmpty())
        return;
    // Device-independent bitmaps carry no transparency: transparent pixels show the paper.
    QImage flat(part.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter onto(&flat);
        onto.drawImage(QPoint(0, 0), image, part);
    }
    const QTransform& t = state->transform();
    AddBounds(t.mapRect(r));
    const Rect area = InclusivePixels(t.mapRect(r));

    // The bitmap is placed in the painter's coordinates; the world transform takes it to the device.
    writer_.Begin(EMR_SETWORLDTRANSFORM);
    // Coordinates reach this transform in sixteenths, so the offsets must be scaled too, but not
    // the factors. With a scale of 2 and an offset of 5, a left edge of 3 gives 48 * 2 + 80 = 176
    // units, which is pixel 11.
    writer_.Transform(QTransform(t.m11(), t.m12(), t.m21(), t.m22(), t.dx() * kUnitsPerPixel, t.dy() * kUnitsPerPixel));
    writer_.End();

    const uint32_t width = uint32_t(flat.width());
    const uint32_t height = uint32_t(flat.height());
    writer_.Begin(EMR_STRETCHDIBITS);
    writer_.Rectangle(area);
    writer_.I32(Units(r.left()));
    writer_.I32(Units(r.top()));
    writer_.Point(0, 0);
    writer_.U32(width);
    writer_.U32(height);
    // The bitmap header starts after the 80 fixed bytes of the record and is 40 long, so the
    // pixels begin at 120. These offsets hold only while the fields keep this order and size.
    writer_.U32(80);
    writer_.U32(40);
    writer_.U32(120);
    writer_.U32(width * height * 4);
    writer_.U32(0); // colours are RGB values
    writer_.U32(SRCCOPY);
    writer_.I32(Units(r.width()));
    writer_.I32(Units(r.height()));
    writer_.U32(40);
    writer_.I32(int32_t(width));
    writer_.I32(int32_t(height)); // bottom-up rows
    writer_.U16(1);
    writer_.U16(32);
    writer_.U32(BI_RGB);
    writer_.U32(width * height * 4);
    writer_.Point(0, 0);
    writer_.U32(0);
    writer_.U32(0);
    // With 4 bytes to a pixel, rows are already multiples of four bytes and need no padding. A
    // positive height means the last row comes first, and each pixel is stored blue, green, red,
    // then an unused byte.
    std::vector<uint8_t> row(width * 4);
    for (int y = int(height) - 1; y >= 0; --y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        for (uint32_t x = 0; x < width; ++x) {
            row[x * 4] = uint8_t(qBlue(pixels[x]));
            row[x * 4 + 1] = uint8_t(qGreen(pixels[x]));
            row[x * 4 + 2] = uint8_t(qRed(pixels[x]));
            row[x * 4 + 3] = 0;
        }
        writer_.Bytes(row);
    }
    writer_.End();

    // Paths are written in device coordinates, so the world transform must be back to identity
    // before the next one. The matrix is a field the record requires; the mode makes its values
    // irrelevant.
    writer_.Begin(EMR_MODIFYWORLDTRANSFORM);
    writer_.Transform(QTransform());
    writer_.U32(MWT_IDENTITY);
    writer_.End();
}

MetafileRecorderDevice::MetafileRecorderDevice(const ReferenceDevice& reference, const Rect& frame)
    : reference_(reference), frame_(frame), engine_(std::make_unique<MetafilePaintEngine>())
{
}

// Defined here because destroying the engine needs its complete type, which exists only in this
// source file.
MetafileRecorderDevice::~MetafileRecorderDevice() = default;

QPaintEngine* MetafileRecorderDevice::paintEngine() const
{
    return engine_.get();
}

// Gives null while a painter is still active on the engine, and leaves the recording untouched so
// that it can be finished later.
std::unique_ptr<EnhancedMetafile> MetafileRecorderDevice::Finish()
{
    if (engine_->isActive())
        return nullptr;
    const std::vector<uint8_t> bytes = engine_->Finish(frame_, reference_);
    return EnhancedMetafile::FromBytes(bytes);
}

// Resolution comes from the reference device's pixels and physical size: 1920 pixels over 508000
// micrometres is 1920 * 25400 / 508000 = 96 dots per inch. Without a physical size it falls back
// to 96, which also avoids dividing by zero.
int MetafileRecorderDevice::metric(PaintDeviceMetric metric) const
{
    const double dpiX = reference_.micrometres.cx > 0 ? reference_.pixels.cx * 25400.0 / reference_.micrometres.cx : 96;
    const double dpiY = reference_.micrometres.cy > 0 ? reference_.pixels.cy * 25400.0 / reference_.micrometres.cy : 96;
    switch (metric) {
    case PdmWidth:
        return reference_.pixels.cx;
    case PdmHeight:
        return reference_.pixels.cy;
    case PdmWidthMM:
        return reference_.micrometres.cx / 1000;
    case PdmHeightMM:
        return reference_.micrometres.cy / 1000;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return int(std::lround(dpiX));
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return int(std::lround(dpiY));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt expects this ratio as a fixed-point integer, so the scale factor itself stands for a
        // ratio of 1.
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace tw
