/*
 * Draws pens, brushes, shapes and CP949 text in the manner of a Windows device context, on top of
 * a QPainter. Setters only record into state_, which SaveDC and RestoreDC copy whole. Drawing
 * methods map logical coordinates to device pixels themselves and turn the recorded pen, brush and
 * raster operation into painter settings just before painting. Shapes go through PrepareFill and
 * PrepareStroke, while text converges on ExtTextOut. Because painter settings are left over from
 * one call to the next, a new drawing method has to set the pen, brush and composition mode it
 * relies on.
 */
#include "platform/DeviceContext.h"

#include "platform/Fonts.h"
#include "platform/HatchPatterns.h"
#include "platform/SymbolGlyphs.h"
#include "platform/TextCodec.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <cmath>

namespace tw {

namespace {

// Dash patterns of one-pixel styled pens, in pixels.
QList<qreal> DashPattern(int32_t style)
{
    // Lengths alternate drawn and skipped, so PS_DASHDOT draws 9, skips 6, draws 3, skips 6. Qt
    // counts them in pen widths, which equal pixels only because PrepareStroke uses them for
    // one-pixel pens alone. An empty list means a solid line.
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// Operations without a case of their own, R2_COPYPEN among them, paint normally with SourceOver.
QPainter::CompositionMode CompositionFor(int32_t rop)
{
    switch (rop) {
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// One character of CP949 text: its first byte and its byte count.
struct TextChar {
    size_t offset;
    size_t bytes;
};

// Walks the text once, taking two bytes when a lead byte has a byte after it and one byte
// otherwise. A lead byte at the very end therefore counts as one character and nothing is read
// past the text. One ASCII letter followed by a two-byte character gives {0, 1} and {1, 2}. With
// singleBytes, as symbol fonts need, each byte is a character.
std::vector<TextChar> SplitChars(std::string_view text, bool singleBytes)
{
    std::vector<TextChar> chars;
    for (size_t i = 0; i < text.size();) {
        const size_t n = (!singleBytes && IsLeadByte(uint8_t(text[i])) && i + 1 < text.size()) ? 2 : 1;
        chars.push_back({i, n});
        i += n;
    }
    return chars;
}

// The outline through the centres of a box's outermost pixels (right and bottom edges excluded).
QRectF OutlineBox(const Rect& box)
{
    // A box from 0 to 10 covers pixels 0 to 9, so its outline spans 9 units, from the first pixel
    // to the last.
    return QRectF(box.left, box.top, box.Width() - 1, box.Height() - 1);
}

} // namespace

// The painter stays open on the device from here until the destructor, so the device must outlive
// this object. Antialiasing is off so that shapes land on whole pixels; ExtTextOut turns on
// smoothing for text alone.
DeviceContext::DeviceContext(QPaintDevice* device, bool printing) : device_(device), printing_(printing)
{
    painter_.begin(device_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

DeviceContext::~DeviceContext()
{
    // The painter is inactive if begin failed, and then there is nothing to end.
    if (painter_.isActive())
        painter_.end();
}

int32_t DeviceContext::GetDeviceCaps(int32_t index) const
{
    // Answers come from the device itself, in pixels and dots per inch, whatever the mapping; an
    // index not listed gives 0.
    switch (index) {
    case LOGPIXELSX:
        return device_->logicalDpiX();
    case LOGPIXELSY:
        return device_->logicalDpiY();
    case HORZRES:
        return device_->width();
    case VERTRES:
        return device_->height();
    default:
        return 0;
    }
}

MapMode DeviceContext::SetMapMode(MapMode mode)
{
    const MapMode old = state_.mapMode;
    state_.mapMode = mode;
    return old;
}

Point DeviceContext::SetWindowOrg(int32_t x, int32_t y)
{
    const Point old = state_.windowOrg;
    state_.windowOrg = {x, y};
    return old;
}

Point DeviceContext::SetViewportOrg(int32_t x, int32_t y)
{
    const Point old = state_.viewportOrg;
    state_.viewportOrg = {x, y};
    return old;
}

// Extents are stored only in anisotropic mode and only when neither is zero, since they become
// divisors in the mapping. Otherwise the call changes nothing, yet still returns the extent in
// force. In other modes that is 1 by 1, and extents stored earlier apply again once the mode
// returns to anisotropic.
Size DeviceContext::SetWindowExt(int32_t cx, int32_t cy)
{
    const Size old = GetWindowExt();
    if (state_.mapMode == MapMode::Anisotropic && cx != 0 && cy != 0)
        state_.windowExt = {cx, cy};
    return old;
}

Size DeviceContext::SetViewportExt(int32_t cx, int32_t cy)
{
    const Size old = GetViewportExt();
    if (state_.mapMode == MapMode::Anisotropic && cx != 0 && cy != 0)
        state_.viewportExt = {cx, cy};
    return old;
}

Size DeviceContext::GetWindowExt() const
{
    return state_.mapMode == MapMode::Anisotropic ? state_.windowExt : Size{1, 1};
}

Size DeviceContext::GetViewportExt() const
{
    return state_.mapMode == MapMode::Anisotropic ? state_.viewportExt : Size{1, 1};
}

// Moves to the window origin, scales by viewport over window extent, then adds the viewport
// origin. With window origin 10, window extent 100, viewport extent 200 and viewport origin 5, x =
// 60 becomes 50 * 200 / 100 + 5 = 105.
Point DeviceContext::LPtoDP(Point p) const
{
    const Size we = GetWindowExt();
    const Size ve = GetViewportExt();
    return {MulDiv(p.x - state_.windowOrg.x, ve.cx, we.cx) + state_.viewportOrg.x,
            MulDiv(p.y - state_.windowOrg.y, ve.cy, we.cy) + state_.viewportOrg.y};
}

// Maps the two corners separately and does not sort them, so extents of opposite sign give a
// rectangle with swapped edges. DeviceBox is the variant that normalizes.
Rect DeviceContext::LPtoDP(const Rect& r) const
{
    const Point a = LPtoDP(r.TopLeft());
    const Point b = LPtoDP(r.BottomRight());
    return {a.x, a.y, b.x, b.y};
}

// Runs LPtoDP backwards with the extents swapped: 105 in its example gives 100 * 100 / 200 + 10 =
// 60. Results are whole units, so a round trip need not return the exact starting point when the
// scale is not 1.
Point DeviceContext::DPtoLP(Point p) const
{
    const Size we = GetWindowExt();
    const Size ve = GetViewportExt();
    return {MulDiv(p.x - state_.viewportOrg.x, we.cx, ve.cx) + state_.windowOrg.x,
            MulDiv(p.y - state_.viewportOrg.y, we.cy, ve.cy) + state_.windowOrg.y};
}

// The same mapping as LPtoDP but without going to whole pixels, for curves and paths. Qt applies
// the leftmost factor first, so the order has to stay: window origin, scale, viewport origin.
QTransform DeviceContext::MappingTransform() const
{
    return QTransform::fromTranslate(-state_.windowOrg.x, -state_.windowOrg.y) *
           QTransform::fromScale(ScaleX(), ScaleY()) *
           QTransform::fromTranslate(state_.viewportOrg.x, state_.viewportOrg.y);
}

// Device pixels per logical unit. It is negative when the two extents differ in sign, which is why
// code that needs a size takes the absolute value.
double DeviceContext::ScaleX() const
{
    return double(GetViewportExt().cx) / double(GetWindowExt().cx);
}

double DeviceContext::ScaleY() const
{
    return double(GetViewportExt().cy) / double(GetWindowExt().cy);
}

LogPen DeviceContext::SelectPen(const LogPen& pen)
{
    return std::exchange(state_.pen, pen);
}

LogBrush DeviceContext::SelectBrush(const LogBrush& brush)
{
    return std::exchange(state_.brush, brush);
}

LogFont DeviceContext::SelectFont(const LogFont& font)
{
    return std::exchange(state_.font, font);
}

ColorRef DeviceContext::SetTextColor(ColorRef c)
{
    return std::exchange(state_.textColor, c);
}

ColorRef DeviceContext::SetBkColor(ColorRef c)
{
    return std::exchange(state_.bkColor, c);
}

int32_t DeviceContext::SetBkMode(int32_t mode)
{
    // An unknown mode is refused with 0 and the current one stays.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(state_.bkMode, mode);
}

uint32_t DeviceContext::SetTextAlign(uint32_t align)
{
    return std::exchange(state_.textAlign, align);
}

int32_t DeviceContext::SetROP2(int32_t rop)
{
    // Only the operations that CompositionFor can express, plus plain copying, are accepted;
    // others return 0 and change nothing.
    if (rop != R2_NOT && rop != R2_XORPEN && rop != R2_MASKPEN && rop != R2_NOTXORPEN && rop != R2_COPYPEN)
        return 0;
    return std::exchange(state_.rop, rop);
}

// The returned level is the new depth of the stack, so the first save is level 1. Only state_ is
// kept, not settings made on the painter.
int32_t DeviceContext::SaveDC()
{
    saved_.push_back(state_);
    return int32_t(saved_.size());
}

bool DeviceContext::RestoreDC(int32_t level)
{
    const int32_t depth = int32_t(saved_.size());
    // Negative levels count back from the newest save: at depth 3, -1 means level 3 and -2 means
    // level 2. Level 0 falls below 1 and is refused.
    const int32_t target = level < 0 ? depth + level + 1 : level;
    if (target < 1 || target > depth)
        return false;
    state_ = saved_[size_t(target - 1)];
    // The restored level is dropped along with those saved after it, so each level can be restored
    // only once. Restoring level 2 of 3 leaves level 1.
    saved_.resize(size_t(target - 1));
    return true;
}

// Widths of 0 and 1 are one pixel at any scale. Wider pens follow the horizontal scale but never
// vanish: width 2 at a scale of 0.2 rounds to 0 and is raised to 1.
int32_t DeviceContext::PenPixels() const
{
    if (state_.pen.width <= 1)
        return 1;
    return std::max(1, int32_t(std::lround(std::abs(state_.pen.width * ScaleX()))));
}

void DeviceContext::ApplyRasterOp()
{
    painter_.setCompositionMode(CompositionFor(state_.rop));
}

// Sets the painter's pen from the selected pen; false for the null pen.
bool DeviceContext::PrepareStroke()
{
    const LogPen& pen = state_.pen;
    if (pen.style == PS_NULL) {
        painter_.setPen(Qt::NoPen);
        return false;
    }
    const int32_t width = PenPixels();
    QPen qpen(ToQColor(pen.color));
    // Coordinates reach the painter already in device pixels, and so does this width. Zero is Qt's
    // one-pixel cosmetic pen.
    qpen.setWidth(width == 1 ? 0 : width);
    qpen.setCosmetic(true);
    qpen.setJoinStyle(width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
    qpen.setCapStyle(width == 1 ? Qt::FlatCap : Qt::RoundCap);
    // Dashes apply to one-pixel pens only; a wider styled pen strokes solid.
    const QList<qreal> dashes = width == 1 ? DashPattern(pen.style) : QList<qreal>{};
    if (!dashes.isEmpty())
        qpen.setDashPattern(dashes);
    painter_.setPen(qpen);
    ApplyRasterOp();
    return true;
}

// Sets the painter's brush; false for the null brush.
bool DeviceContext::PrepareFill(const LogBrush& brush)
{
    // The null brush returns before the raster operation is applied, so a caller that goes on to
    // paint something else must call ApplyRasterOp itself, as Rectangle does for its frame.
    if (brush.style == BS_NULL) {
        painter_.setBrush(Qt::NoBrush);
        return false;
    }
    if (brush.style == BS_HATCHED) {
        // The gaps between hatch lines take the background colour in OPAQUE mode and let the
        // drawing beneath show through in TRANSPARENT mode.
        const QColor back = state_.bkMode == OPAQUE ? ToQColor(state_.bkColor) : QColor(Qt::transparent);
        painter_.setBrush(QBrush(HatchPatternTile(brush.hatch, ToQColor(brush.color), back)));
    } else {
        painter_.setBrush(ToQColor(brush.color));
    }
    ApplyRasterOp();
    return true;
}

// Normalizing keeps left before right and top before bottom even when the mapping flips an axis or
// the caller passes corners in reverse, so callers can use IsEmpty and compute pixel edges
// directly.
Rect DeviceContext::DeviceBox(int32_t l, int32_t t, int32_t r, int32_t b) const
{
    Rect box = LPtoDP(Rect{l, t, r, b});
    box.Normalize();
    return box;
}

// The position is kept in logical units, so changing the mapping before the next LineTo moves
// where that line starts on the device.
Point DeviceContext::MoveTo(int32_t x, int32_t y)
{
    return std::exchange(state_.current, Point{x, y});
}

void DeviceContext::LineTo(int32_t x, int32_t y)
{
    const Point from = LPtoDP(state_.current);
    const Point to = LPtoDP(Point{x, y});
    // The position advances before the pen is checked, so a null pen still moves it.
    state_.current = {x, y};
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    if (!PrepareStroke())
        return;
    if (dx == 0 && dy == 0) {
        // A line of no length leaves a dot of a wide pen's width (its round ends), nothing of a thin pen.
        if (PenPixels() > 1)
            painter_.drawPoint(QPoint(from.x, from.y));
        return;
    }
    painter_.setBrush(Qt::NoBrush);
    if (PenPixels() > 1) {
        painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
        return;
    }
    // The last pixel is left out in whichever direction the line runs: draw up to the pixel before it,
    // both ends included.
    QPen pen = painter_.pen();
    // A flat cap does not cover a line's end point in Qt. The square cap paints the pixel at
    // `last`, including when the line is one pixel long and `last` equals the start.
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
    QPoint last;
    // Steps back one pixel along the longer axis and finds the other coordinate in proportion.
    // From (10, 5) to (4, 5), dx is -6 and lx is 5, so pixels 10 down to 5 are drawn and 4 is left
    // out. The divisor cannot be zero, as lines of no length have returned already.
    if (std::abs(dx) >= std::abs(dy)) {
        const int32_t lx = to.x - (dx > 0 ? 1 : -1);
        last = QPoint(lx, from.y + MulDiv(lx - from.x, dy, dx));
    } else {
        const int32_t ly = to.y - (dy > 0 ? 1 : -1);
        last = QPoint(from.x + MulDiv(ly - from.y, dx, dy), ly);
    }
    painter_.drawLine(QPoint(from.x, from.y), last);
}

void DeviceContext::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b)
{
    const Rect box = DeviceBox(l, t, r, b);
    if (box.IsEmpty())
        return;
    const bool hasPen = state_.pen.style != PS_NULL;
    // The frame covers `width` pixels: inside the box for an inside-frame pen, else centred on the
    // outline of the box's outermost pixels. The interior is what the frame leaves.
    const int32_t width = hasPen ? PenPixels() : 0;
    // For a box from 0 to 10 and a 3-pixel pen the outset is 1: outer runs from pixel -1 to 10 and
    // inner from 2 to 7, so the left frame covers -1, 0 and 1. With an even width the odd pixel
    // falls inside, since (4 - 1) / 2 is also 1.
    const int32_t outset = (!hasPen || state_.pen.style == PS_INSIDEFRAME) ? 0 : (width - 1) / 2;
    const QRect outer(QPoint(box.left - outset, box.top - outset), QPoint(box.right - 1 + outset, box.bottom - 1 + outset));
    const QRect inner = outer.adjusted(width, width, -width, -width);

    // Without a pen the filled area loses its right and bottom pixel rows.
    const QRect fillArea = hasPen ? inner : outer.adjusted(0, 0, -1, -1);
    // The area is invalid when the frame is so thick that no interior remains.
    if (fillArea.isValid() && PrepareFill(state_.brush)) {
        painter_.setPen(Qt::NoPen);
        painter_.drawRect(fillArea);
    }
    if (hasPen) {
        QPainterPath frame;
        // Odd-even filling turns the inner rectangle into a hole. The frame is painted as one
        // area, so with an inverting raster operation its corners are not hit twice. Without a
        // valid inner rectangle the whole outer one is frame.
        frame.setFillRule(Qt::OddEvenFill);
        frame.addRect(QRectF(outer.x(), outer.y(), outer.width(), outer.height()));
        if (inner.isValid())
            frame.addRect(QRectF(inner.x(), inner.y(), inner.width(), inner.height()));
        ApplyRasterOp();
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(ToQColor(state_.pen.color));
        painter_.drawPath(frame);
    }
}

// Takes an outline already in device pixels. The fill goes first so that the stroke lies on top of
// it, and the brush is cleared before stroking because drawPath would otherwise fill a second
// time.
void DeviceContext::StrokeAndFill(const QPainterPath& outline)
{
    if (PrepareFill(state_.brush)) {
        painter_.setPen(Qt::NoPen);
        painter_.drawPath(outline);
    }
    if (PrepareStroke()) {
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(outline);
    }
}

void DeviceContext::RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t cornerWidth, int32_t cornerHeight)
{
    const Rect box = DeviceBox(l, t, r, b);
    if (box.IsEmpty())
        return;
    // The corner arguments are the full width and height of the corner ellipse, and Qt wants
    // radii: a width of 20 at scale 1 gives 10. They are sizes, so only the scale applies, not the
    // origins.
    const double rx = std::abs(cornerWidth * ScaleX()) / 2;
    const double ry = std::abs(cornerHeight * ScaleY()) / 2;
    QPainterPath outline;
    outline.addRoundedRect(OutlineBox(box), rx, ry);
    StrokeAndFill(outline);
}

void DeviceContext::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b)
{
    const Rect box = DeviceBox(l, t, r, b);
    if (box.IsEmpty())
        return;
    QPainterPath outline;
    outline.addEllipse(OutlineBox(box));
    StrokeAndFill(outline);
}

void DeviceContext::Polygon(const Point* points, int32_t count)
{
    if (count < 2)
        return;
    QPolygon polygon;
    for (int32_t i = 0; i < count; ++i) {
        const Point p = LPtoDP(points[i]);
        polygon << QPoint(p.x, p.y);
    }
    QPainterPath outline;
    // Parts that overlap themselves an even number of times stay unfilled, such as the centre of a
    // five-pointed star drawn in one stroke.
    outline.setFillRule(Qt::OddEvenFill);
    outline.addPolygon(QPolygonF(polygon));
    outline.closeSubpath();
    StrokeAndFill(outline);
}

void DeviceContext::PolyBezier(const Point* points, int32_t count)
{
    // One start point plus three points for each curve are needed, so 4, 7 or 10 points draw and 5
    // or 6 draw nothing. Each curve begins where the last one ended. The current position is
    // neither used nor moved.
    if (count < 4 || (count - 1) % 3 != 0 || !PrepareStroke())
        return;
    const QTransform toDevice = MappingTransform();
    QPainterPath curve(toDevice.map(QPointF(points[0].x, points[0].y)));
    for (int32_t i = 1; i + 2 < count; i += 3)
        curve.cubicTo(toDevice.map(QPointF(points[i].x, points[i].y)),
                      toDevice.map(QPointF(points[i + 1].x, points[i + 1].y)),
                      toDevice.map(QPointF(points[i + 2].x, points[i + 2].y)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(curve);
}

void DeviceContext::StrokeAndFillPath(const QPainterPath& logicalPath)
{
    // The path is mapped before it is stroked, so the pen width is scaled once, by PenPixels, and
    // not again by the transform.
    StrokeAndFill(MappingTransform().map(logicalPath));
}

// Covers the full box, including the last row and column that Rectangle leaves out when it has no
// pen. The mode must be reset after PrepareFill, which sets the selected raster operation.
void DeviceContext::FillRect(const Rect& r, const LogBrush& brush)
{
    const Rect box = DeviceBox(r.left, r.top, r.right, r.bottom);
    if (box.IsEmpty() || !PrepareFill(brush))
        return;
    // Filling ignores the raster operation.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(Qt::NoPen);
    painter_.drawRect(QRect(box.left, box.top, box.Width(), box.Height()));
}

void DeviceContext::FillSolidRect(const Rect& r, ColorRef color)
{
    FillRect(r, MakeSolidBrush(color));
}

// The font is sized in device pixels by the vertical scale, so measurements taken from it must be
// divided by the scale to get logical units.
QFont DeviceContext::DeviceFont() const
{
    return FontFromLogFont(state_.font, std::abs(ScaleY()));
}

TextMetrics DeviceContext::GetTextMetrics()
{
    const QFont font = DeviceFont();
    const double scale = std::abs(ScaleY());
    TextMetrics tm;
    // Symbol faces are drawn by DrawSymbolGlyph instead of the font, so their metrics are fixed
    // fractions of the em size and not those of a Qt font.
    if (IsSymbolFace(FaceOf(state_.font))) {
        const double em = font.pixelSize();
        tm.ascent = int32_t(std::lround(em * SymbolFontMetrics::kAscent / scale));
        tm.descent = int32_t(std::lround(em * SymbolFontMetrics::kDescent / scale));
        tm.aveCharWidth = int32_t(std::lround(em * SymbolFontMetrics::kAdvance / std::abs(ScaleX())));
    } else {
        const QFontMetricsF metrics(font, device_);
        tm.ascent = int32_t(std::lround(metrics.ascent() / scale));
        tm.descent = int32_t(std::lround(metrics.descent() / scale));
        tm.externalLeading = int32_t(std::lround(metrics.leading() / scale));
        tm.internalLeading = std::max(0, tm.ascent + tm.descent - int32_t(std::lround(font.pixelSize() / scale)));
        tm.aveCharWidth = int32_t(std::lround(metrics.averageCharWidth() / std::abs(ScaleX())));
    }
    // Adds the rounded parts so that the three values agree: at scale 1, 10.4 and 3.4 give 10 + 3
    // = 13, although their sum would round to 14.
    tm.height = tm.ascent + tm.descent;
    return tm;
}

// Rounds each character's advance before adding, exactly as ExtTextOut does without given
// advances, so the measured width matches the drawn one. Three characters of 6.4 units measure 18,
// not 19. Empty text has no width but still a line's height.
Size DeviceContext::GetTextExtent(std::string_view text)
{
    const QFont font = DeviceFont();
    const double scaleX = std::abs(ScaleX());
    int32_t width = 0;
    if (IsSymbolFace(FaceOf(state_.font))) {
        const int32_t advance = int32_t(std::lround(font.pixelSize() * SymbolFontMetrics::kAdvance / scaleX));
        width = advance * int32_t(text.size());
    } else {
        const QFontMetricsF metrics(font, device_);
        for (const TextChar& c : SplitChars(text, false))
            width += int32_t(std::lround(metrics.horizontalAdvance(FromAnsi(text.substr(c.offset, c.bytes))) / scaleX));
    }
    return {width, GetTextMetrics().height};
}

void DeviceContext::DrawText(std::string_view text, const Rect& r, uint32_t flags)
{
    std::vector<std::string_view> lines;
    if (flags & DT_SINGLELINE) {
        lines.push_back(text);
    } else {
        // Only a full "\r\n" breaks a line. The rest after the last break is always added, so
        // empty text gives one empty line and a trailing break adds another.
        size_t start = 0;
        for (size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        lines.push_back(text.substr(start));
    }
    const int32_t lineHeight = GetTextMetrics().height;
    int32_t y = r.top;
    if (lines.size() == 1 && (flags & DT_VCENTER))
        y = r.top + (r.Height() - lineHeight) / 2;
    else if (lines.size() == 1 && (flags & DT_BOTTOM))
        y = r.bottom - lineHeight;
    // x and y below are worked out for the top left corner of each line, so any other alignment
    // would shift the text a second time. The caller's alignment is put back at the end.
    const uint32_t oldAlign = SetTextAlign(TA_LEFT | TA_TOP);
    for (std::string_view line : lines) {
        const int32_t width = GetTextExtent(line).cx;
        // Centring wins when both flags are given. A line wider than the rectangle sticks out, as
        // nothing is clipped here.
        const int32_t x = (flags & DT_CENTER) ? r.left + (r.Width() - width) / 2
                          : (flags & DT_RIGHT) ? r.right - width
                                               : r.left;
        TextOut(x, y, line);
        y += lineHeight;
    }
    SetTextAlign(oldAlign);
}

void DeviceContext::TextOut(int32_t x, int32_t y, std::string_view text)
{
    ExtTextOut(x, y, 0, nullptr, text, nullptr);
}

// Measures the characters, places the run by the text alignment, paints the backgrounds, then
// draws character by character. A null rect makes the options have no effect, and a null advances
// takes the widths from the font. The current position is not used.
void DeviceContext::ExtTextOut(int32_t x, int32_t y, uint32_t options, const Rect* rect, std::string_view text,
                               const int32_t* advances)
{
    const QFont font = DeviceFont();
    const bool symbol = IsSymbolFace(FaceOf(state_.font));
    const double scaleX = std::abs(ScaleX());
    const QFontMetricsF metrics(font, device_);
    const double em = font.pixelSize();
    const double ascent = symbol ? em * SymbolFontMetrics::kAscent : metrics.ascent();
    const double descent = symbol ? em * SymbolFontMetrics::kDescent : metrics.descent();

    // Each character's advance in logical units.
    const std::vector<TextChar> chars = SplitChars(text, symbol);
    std::vector<int32_t> steps;
    steps.reserve(chars.size());
    int32_t total = 0;
    for (const TextChar& c : chars) {
        int32_t step = 0;
        if (advances) {
            // Advances are given per byte, so a two-byte character takes the sum of both entries:
            // {8, 5, 5} for a one-byte and a two-byte character gives steps of 8 and 10. The array
            // must hold an entry for each byte of the text.
            for (size_t k = 0; k < c.bytes; ++k)
                step += advances[c.offset + k];
        } else if (symbol) {
            step = int32_t(std::lround(em * SymbolFontMetrics::kAdvance / scaleX));
        } else {
            step = int32_t(std::lround(metrics.horizontalAdvance(FromAnsi(text.substr(c.offset, c.bytes))) / scaleX));
        }
        steps.push_back(step);
        total += step;
    }

    int32_t startX = x;
    switch (state_.textAlign & kTextAlignHorizontalMask) {
    case TA_CENTER:
        startX = x - total / 2;
        break;
    case TA_RIGHT:
        startX = x - total;
        break;
    default:
        break;
    }
    // Horizontal placement is done in logical units, vertical placement in device pixels, because
    // ascent and descent come from the device-sized font. With top alignment at pixel 100 and an
    // ascent of 12, the baseline is 112.
    const double refY = LPtoDP(Point{x, y}).y;
    double baseline = refY + ascent;
    if ((state_.textAlign & kTextAlignVerticalMask) == TA_BASELINE)
        baseline = refY;
    else if ((state_.textAlign & kTextAlignVerticalMask) == TA_BOTTOM)
        baseline = refY - descent;

    // The matching restore discards the clip, font, pen and composition mode set here, so a
    // clipped text does not limit later drawing.
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    if (rect) {
        const Rect box = DeviceBox(rect->left, rect->top, rect->right, rect->bottom);
        const QRect area(box.left, box.top, box.Width(), box.Height());
        // The rectangle is filled even when the text is empty, and before the text so that it lies
        // beneath it.
        if (options & ETO_OPAQUE)
            painter_.fillRect(area, ToQColor(state_.bkColor));
        if (options & ETO_CLIPPED)
            painter_.setClipRect(area, Qt::IntersectClip);
    }
    // The background spans the run from its first to its last advance and is mapped the same way
    // as the characters. Empty text leaves right equal to left and paints none.
    const int32_t left = LPtoDP(Point{startX, y}).x;
    const int32_t right = LPtoDP(Point{startX + total, y}).x;
    if (state_.bkMode == OPAQUE && right > left)
        painter_.fillRect(QRectF(left, baseline - ascent, right - left, ascent + descent), ToQColor(state_.bkColor));

    const QColor color = ToQColor(state_.textColor);
    painter_.setFont(font);
    painter_.setPen(color);
    int32_t logicalX = startX;
    for (size_t i = 0; i < chars.size(); ++i) {
        // Each position is mapped from the running logical sum instead of adding up device widths,
        // so rounding to pixels does not build up along the line.
        const double deviceX = LPtoDP(Point{logicalX, y}).x;
        const std::string_view bytes = text.substr(chars[i].offset, chars[i].bytes);
        if (symbol)
            DrawSymbolGlyph(painter_, uint8_t(bytes[0]), QPointF(deviceX, baseline), em, color);
        else
            painter_.drawText(QPointF(deviceX, baseline), FromAnsi(bytes));
        logicalX += steps[i];
    }
    painter_.restore();
}

} // namespace tw
