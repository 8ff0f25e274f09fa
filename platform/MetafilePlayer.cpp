// Plays the records of an enhanced metafile onto a painter, keeping the device-context state that the
// records change (mapping, world transform, selected objects, text and background attributes, paths).
#include "platform/DrawingTypes.h"
#include "platform/EmfRecords.h"
#include "platform/EnhancedMetafile.h"
#include "platform/Fonts.h"
#include "platform/HatchPatterns.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <optional>
#include <variant>

namespace tw {

namespace {

using namespace emf;

// Bounds both the handle table and the stack of saved states, so a damaged file cannot make either
// grow without end.
constexpr std::size_t kMaxObjects = 65536;
// At four bytes a pixel this is at most 256 MiB for one decoded picture; 8192 by 8192 is exactly
// the limit and still passes.
constexpr int64_t kMaxBitmapPixels = 64LL * 1024 * 1024;

struct PenObject {
    QPen pen;
};
// The hatch counts only when the style is BS_HATCHED; Brush turns styles other than solid and
// hatched into no fill.
struct BrushObject {
    int32_t style = BS_SOLID;
    QColor color;
    int32_t hatch = 0;
};
// Keeps the logical description, not a QFont: TextOutW builds the font when it draws.
struct FontObject {
    LogFont font;
};
using GdiObject = std::variant<std::monostate, PenObject, BrushObject, FontObject>;

// A pen from a classic pen style: width 0 is one pixel whatever the mapping; others scale with it.
QPen MakePen(uint32_t style, int32_t width, uint32_t color, const std::vector<qreal>& userDashes)
{
    const uint32_t line = style & PS_STYLE_MASK;
    if (line == PS_NULL)
        return QPen(Qt::NoPen);
    QPen pen(ToQColor(color));
    // A cosmetic pen ignores the painter's transform. A positive width stays in logical units and
    // is scaled by the transform that UseLogical sets before a stroke.
    if (width <= 0) {
        pen.setWidth(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(width);
    }
    switch (style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        pen.setCapStyle(Qt::SquareCap);
        break;
    case PS_ENDCAP_FLAT:
        pen.setCapStyle(Qt::FlatCap);
        break;
    default:
        pen.setCapStyle(Qt::RoundCap);
    }
    switch (style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case PS_JOIN_MITER:
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(10); // the device context's default limit
        break;
    default:
        pen.setJoinStyle(Qt::RoundJoin);
    }
    switch (line) {
    case PS_DASH:
        pen.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        pen.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        pen.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    // A user style without entries keeps the solid line the pen started with.
    case PS_USERSTYLE:
        if (!userDashes.empty()) {
            // Qt counts dashes in pen widths, the record in logical units.
            const double unit = pen.widthF() > 0 ? pen.widthF() : 1.0;
            QList<qreal> dashes;
            for (qreal d : userDashes)
                dashes.append(std::max<qreal>(d / unit, 0.01));
            // Qt takes the pattern as pairs of dash and gap, so an odd list gets its last entry
            // once more. With a pen 4 wide, entries 12, 6 and 8 become 3, 1.5 and 2, then a second
            // 2. The floor of 0.01 above keeps a zero entry from becoming a dash of no length.
            if (dashes.size() % 2 != 0)
                dashes.append(dashes.back());
            pen.setDashPattern(dashes);
        }
        break;
    default:
        break;
    }
    return pen;
}

// Builds the predefined objects that a file selects without creating them. An unknown code gives
// the empty alternative, which Select passes over, so the current pen, brush and font stay as they
// are.
GdiObject StockObject(uint32_t code)
{
    switch (code) {
    case WHITE_BRUSH:
        return BrushObject{BS_SOLID, Qt::white};
    case LTGRAY_BRUSH:
        return BrushObject{BS_SOLID, QColor(192, 192, 192)};
    case GRAY_BRUSH:
        return BrushObject{BS_SOLID, QColor(128, 128, 128)};
    case DKGRAY_BRUSH:
        return BrushObject{BS_SOLID, QColor(64, 64, 64)};
    case BLACK_BRUSH:
        return BrushObject{BS_SOLID, Qt::black};
    case NULL_BRUSH:
        return BrushObject{BS_NULL, Qt::black};
    case WHITE_PEN:
        return PenObject{MakePen(PS_SOLID, 0, 0xFFFFFF, {})};
    case BLACK_PEN:
        return PenObject{MakePen(PS_SOLID, 0, 0, {})};
    case NULL_PEN:
        return PenObject{QPen(Qt::NoPen)};
    default:
        // The font codes in this range share one face and height; 15 falls through to the empty
        // object.
        if (code >= 10 && code <= 17 && code != 15) {
            FontObject font;
            SetFace(font.font, QStringLiteral("굴림"));
            font.font.height = -12;
            return font;
        }
        return std::monostate{};
    }
}

// A device-independent bitmap of 24 or 32 bits per pixel as an image, or nothing when the header or
// the bits do not describe one whole.
std::optional<QImage> DecodeDib(std::span<const uint8_t> info, std::span<const uint8_t> bits)
{
    // The fields are read first and judged together below; none of them is used for a size or an
    // address before that test.
    ByteView header(info);
    const uint32_t headerSize = header.U32(0);
    const int64_t width = header.I32(4);
    const int64_t height = header.I32(8);
    const uint16_t bitCount = header.U16(14);
    const uint32_t compression = header.U32(16);
    if (!header.Ok() || headerSize < 40 || headerSize > info.size() || width <= 0 || height == 0 ||
        (bitCount != 24 && bitCount != 32) ||
        !(compression == BI_RGB || (compression == BI_BITFIELDS && bitCount == 32)))
        return std::nullopt;
    // A negative height marks rows stored from the top down. The sign is taken off in 64 bits,
    // where even the lowest 32-bit value has a positive counterpart.
    const int64_t rows = height < 0 ? -height : height;
    if (width * rows > kMaxBitmapPixels)
        return std::nullopt;
    // Stored rows are padded to whole groups of four bytes. Five pixels of 24 bits are 120 bits,
    // and (120 + 31) / 32 * 4 gives 16 bytes: 15 of pixels and one of padding.
    const int64_t stride = (width * bitCount + 31) / 32 * 4;
    if (stride * rows > int64_t(bits.size()))
        return std::nullopt;
    QImage image(int(width), int(rows), QImage::Format_RGB32);
    const int bytesPerPixel = bitCount / 8;
    for (int64_t row = 0; row < rows; ++row) {
        // With a positive height the last stored row is the top of the picture: of 3 rows, image
        // row 0 reads stored row 2. Top-down rows are read in their own order.
        const uint8_t* source = bits.data() + stride * (height < 0 ? row : rows - 1 - row);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(int(row)));
        for (int64_t x = 0; x < width; ++x) {
            const uint8_t* px = source + x * bytesPerPixel;
            // The bytes are stored blue, green, red; in a 32-bit pixel the fourth byte is not
            // used.
            target[x] = qRgb(px[2], px[1], px[0]);
        }
    }
    return image;
}

// Plays one metafile onto one painter. The constructor works out how the picture's frame fits the
// target, and Run walks the records and hands them to Play, which changes state_, the object table
// or the open path, or draws. Coordinates stay in logical units until drawing, when they pass
// through the world transform, Page, fit_ and the painter's original transform, in that order.
class Player {
public:
    Player(QPainter& painter, const EnhancedMetafile& metafile, const QRectF& target)
        : painter_(painter), metafile_(metafile), original_(painter.transform())
    {
        const MetafileHeader& header = metafile.Header();
        // The frame is in hundredths of a millimetre and becomes device pixels here. At 96 dpi
        // there are about 3.78 pixels per millimetre, so a frame 2540 wide is 25.4 mm, or 96
        // pixels.
        pixelsPerMmX_ = metafile.DpiX() / 25.4;
        pixelsPerMmY_ = metafile.DpiY() / 25.4;
        QRectF frame(header.frame.left * pixelsPerMmX_ / 100.0, header.frame.top * pixelsPerMmY_ / 100.0,
                     (double(header.frame.right) - header.frame.left) * pixelsPerMmX_ / 100.0,
                     (double(header.frame.bottom) - header.frame.top) * pixelsPerMmY_ / 100.0);
        // An empty or reversed frame falls back on the bounds, which are in pixels and include
        // their last row and column, hence the 1 added: 0 to 99 is 100 wide.
        if (!(frame.width() > 0) || !(frame.height() > 0))
            frame = QRectF(header.bounds.left, header.bounds.top, double(header.bounds.right) - header.bounds.left + 1,
                           double(header.bounds.bottom) - header.bounds.top + 1);
        // Moves the frame's corner to zero, scales, then moves to the target's corner. For a frame
        // from 0 to 96 and a target 192 wide starting at 10, the right edge goes 96, 192, 202. The
        // two axes scale independently, so the picture fills the target even if its proportions
        // differ.
        if (frame.width() > 0 && frame.height() > 0)
            fit_ = QTransform::fromTranslate(-frame.left(), -frame.top()) *
                   QTransform::fromScale(target.width() / frame.width(), target.height() / frame.height()) *
                   QTransform::fromTranslate(target.left(), target.top());
        else
            valid_ = false;
        // At least one slot and at most kMaxObjects, whatever the header claims; Store can enlarge
        // the table later.
        objects_.resize(std::min<std::size_t>(std::max<uint32_t>(header.handles, 1), kMaxObjects));
        SetFace(state_.font.font, QStringLiteral("굴림"));
        state_.font.font.height = -12;
    }

    void Run()
    {
        // Without a usable frame or bounds there is no scale to draw with, and the painter is left
        // untouched.
        if (!valid_)
            return;
        const std::vector<uint8_t>& bytes = metafile_.Bytes();
        painter_.save();
        for (std::size_t offset = 0; offset + 8 <= bytes.size();) {
            ByteView head(std::span<const uint8_t>(bytes).subspan(offset, 8));
            const uint32_t type = head.U32(0);
            const uint32_t size = head.U32(4);
            // The size counts the 8 bytes of type and size as well. A smaller one, such as 0,
            // could keep the loop on the same record, and one beyond the remaining bytes would
            // read past the buffer; either ends the playing, with what was drawn so far kept.
            if (size < 8 || size > bytes.size() - offset)
                break;
            ByteView record(std::span<const uint8_t>(bytes).subspan(offset, size));
            if (type == EMR_EOF)
                break;
            Play(type, record);
            offset += size;
        }
        // A file may end with saves it never restored. Each entry in saved_ stands for one painter
        // save, so this unwinds both, and the last restore matches the save made before the loop.
        while (!saved_.empty()) {
            saved_.pop_back();
            painter_.restore();
        }
        painter_.restore();
    }

private:
    // What EMR_SAVEDC copies and EMR_RESTOREDC brings back. Pen, brush and font are held by value,
    // so deleting or replacing an object in the table does not alter the one selected. The object
    // table and the path being defined lie outside and are not affected by a restore.
    struct State {
        uint32_t mapMode = MM_TEXT;
        QPointF windowOrg, viewportOrg;
        // The extents start at 1 and the records that set them refuse zero, because Page divides
        // by the window extent.
        QSizeF windowExt{1, 1}, viewportExt{1, 1};
        QTransform world;
        QPen pen = MakePen(PS_SOLID, 0, 0, {});
        BrushObject brush{BS_SOLID, Qt::white};
        FontObject font;
        QColor textColor = Qt::black;
        QColor bkColor = Qt::white;
        // The value 2 is the one for which text and hatches get their background painted; other
        // values leave it showing through.
        uint32_t bkMode = 2;
        uint32_t textAlign = 0;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        bool clockwise = false;
        QPointF current;
    };

    // Builds the mapping from page units to device pixels out of the mode, extents and origins. It
    // is worked out anew at each use, so records may change those parts in whatever order they
    // come.
    QTransform Page() const
    {
        double sx = 1, sy = 1;
        switch (state_.mapMode) {
        // In the fixed modes y grows upward, hence the negative sy, and the extents play no part.
        // The factor is the pixels in one unit: a twip is 1/1440 inch, so at 96 dpi 1440 of them
        // cover 96 pixels.
        case MM_LOMETRIC:
            sx = pixelsPerMmX_ / 10, sy = -pixelsPerMmY_ / 10;
            break;
        case MM_HIMETRIC:
            sx = pixelsPerMmX_ / 100, sy = -pixelsPerMmY_ / 100;
            break;
        case MM_LOENGLISH:
            sx = pixelsPerMmX_ * 0.254, sy = -pixelsPerMmY_ * 0.254;
            break;
        case MM_HIENGLISH:
            sx = pixelsPerMmX_ * 0.0254, sy = -pixelsPerMmY_ * 0.0254;
            break;
        case MM_TWIPS:
            sx = pixelsPerMmX_ * 25.4 / 1440, sy = -pixelsPerMmY_ * 25.4 / 1440;
            break;
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC:
            sx = state_.viewportExt.width() / state_.windowExt.width();
            sy = state_.viewportExt.height() / state_.windowExt.height();
            // Both axes take the smaller scale and keep their own direction: 2 and -3 become 2 and
            // -2.
            if (state_.mapMode == MM_ISOTROPIC) {
                const double s = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(s, sx);
                sy = std::copysign(s, sy);
            }
            break;
        default:
            break;
        }
        // The translation puts the window origin on the viewport origin. With scale 2, window
        // origin 100 and viewport origin 10 it is 10 - 200 = -190, and x = 100 lands on 200 - 190
        // = 10.
        return QTransform(sx, 0, 0, sy, state_.viewportOrg.x() - state_.windowOrg.x() * sx,
                          state_.viewportOrg.y() - state_.windowOrg.y() * sy);
    }

    // Logical units to the picture's frame, and on to the painter's device.
    QTransform ToFrame() const { return state_.world * Page() * fit_; }
    // Must come before drawing or clipping in logical units, since mapping records change state_
    // and not the painter. setTransform replaces the painter's matrix, so the caller's own
    // transform has to be put back in at the end.
    void UseLogical() { painter_.setTransform(ToFrame() * original_); }

    QBrush Brush() const
    {
        const BrushObject& b = state_.brush;
        if (b.style == BS_SOLID)
            return QBrush(b.color);
        // The gaps between hatch lines take the background colour in mode 2 and stay transparent
        // otherwise.
        if (b.style == BS_HATCHED && IsHatchStyle(b.hatch))
            return QBrush(HatchPatternTile(b.hatch, b.color, state_.bkMode == 2 ? state_.bkColor : QColor(Qt::transparent)));
        return Qt::NoBrush;
    }

    void Show(const QPainterPath& path, bool fill, bool stroke)
    {
        UseLogical();
        if (fill) {
            // The fill rule is that of the moment of drawing, not of the moment the path was
            // built; the copy leaves the caller's path unchanged.
            QPainterPath filled = path;
            filled.setFillRule(state_.fillRule);
            QBrush brush = Brush();
            if (brush.style() == Qt::TexturePattern) {
                // Hatches are drawn in device pixels, whatever the mapping.
                const QTransform inverse = painter_.transform().inverted();
                // The inverse cancels the painter's scale and rotation, so a tile pixel covers one
                // device pixel. Its translation is left out, which ties the pattern to the place
                // where logical (0, 0) falls.
                brush.setTransform(QTransform(inverse.m11(), inverse.m12(), inverse.m21(), inverse.m22(), 0, 0));
            }
            painter_.fillPath(filled, brush);
        }
        // The outline comes after the fill so that the fill does not cover its inner half.
        if (stroke && state_.pen.style() != Qt::NoPen)
            painter_.strokePath(path, state_.pen);
    }

    // Drawing goes into the open path instead of onto the device while a path is being defined.
    void Output(const QPainterPath& figure, bool fill, bool stroke)
    {
        // The two flags are dropped for an open path: the record that later paints the path
        // decides whether it is filled, stroked or both.
        if (inPath_)
            path_.addPath(figure);
        else
            Show(figure, fill, stroke);
    }

    static QPointF PointAt(ByteView& r, std::size_t offset, bool small)
    {
        // A small point is two 16-bit numbers in 4 bytes, the other form two 32-bit numbers in 8;
        // the step the callers use between points must agree.
        return small ? QPointF(r.I16(offset), r.I16(offset + 2)) : QPointF(r.I32(offset), r.I32(offset + 4));
    }

    // The points of a polyline-style record: a count at 24, the points from 28.
    std::vector<QPointF> Points(ByteView& r, std::size_t countOffset, bool small)
    {
        const uint32_t count = r.U32(countOffset);
        const std::size_t each = small ? 4 : 8;
        std::vector<QPointF> points;
        // The count comes from the file, so it is checked against the record's length before
        // memory is reserved for it. A count that does not fit gives no points, and Poly then
        // draws nothing.
        if (!r.Has(countOffset + 4, std::size_t(count) * each))
            return points;
        points.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            points.push_back(PointAt(r, countOffset + 4 + i * each, small));
        return points;
    }

    void Poly(uint32_t type, ByteView& r)
    {
        const bool small = type >= EMR_POLYBEZIER16;
        // Translates the 16-bit record numbers to their 32-bit twins, so the rest tests one set.
        // This relies on both runs listing the shapes in the same order: EMR_POLYBEZIERTO16 is 88,
        // and 88 - 85 + 2 gives 5, EMR_POLYBEZIERTO.
        const uint32_t base = small ? type - EMR_POLYBEZIER16 + EMR_POLYBEZIER : type;
        const std::vector<QPointF> p = Points(r, 24, small);
        if (p.empty())
            return;
        const bool continues = base == EMR_POLYBEZIERTO || base == EMR_POLYLINETO;
        QPainterPath figure;
        std::size_t i = 0;
        // A continuing record starts at the current position and uses all its points as targets;
        // the others spend their first point on the start.
        if (continues) {
            figure.moveTo(state_.current);
        } else {
            figure.moveTo(p[0]);
            i = 1;
        }
        if (base == EMR_POLYBEZIER || base == EMR_POLYBEZIERTO) {
            // A curve takes three points. A Bezier record with 7 points has a start and two
            // curves; an eighth point would be left over and ignored.
            for (; i + 3 <= p.size(); i += 3)
                figure.cubicTo(p[i], p[i + 1], p[i + 2]);
        } else {
            for (; i < p.size(); ++i)
                figure.lineTo(p[i]);
        }
        if (base == EMR_POLYGON)
            figure.closeSubpath();
        if (continues) {
            // Only the continuing records move the current position; a plain polyline or polygon
            // leaves it where it was.
            state_.current = figure.currentPosition();
            if (inPath_) {
                // Element 0 is the moveTo made above. Skipping it joins the segments to the figure
                // already open in path_, where adding the whole figure would begin a new one. Qt
                // stores a curve as three elements, so two more are stepped over after each.
                for (int e = 1; e < figure.elementCount(); ++e) {
                    const QPainterPath::Element el = figure.elementAt(e);
                    if (el.type == QPainterPath::CurveToElement) {
                        path_.cubicTo(el, figure.elementAt(e + 1), figure.elementAt(e + 2));
                        e += 2;
                    } else {
                        path_.lineTo(el);
                    }
                }
                return;
            }
        }
        Output(figure, base == EMR_POLYGON, true);
    }

    void PolyPoly(uint32_t type, ByteView& r)
    {
        const bool small = type == EMR_POLYPOLYLINE16 || type == EMR_POLYPOLYGON16;
        const bool closed = type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16;
        const uint32_t polys = r.U32(24);
        const uint32_t total = r.U32(28);
        const std::size_t each = small ? 4 : 8;
        // The counts of the single figures start at 32 and the points follow them: with 2 figures
        // the points start at 40. Both arrays are checked here, which lets the loops below read
        // without further tests.
        if (!r.Has(32, std::size_t(polys) * 4) || !r.Has(32 + std::size_t(polys) * 4, std::size_t(total) * each))
            return;
        std::size_t pointOffset = 32 + std::size_t(polys) * 4;
        uint64_t used = 0;
        QPainterPath figure;
        for (uint32_t k = 0; k < polys; ++k) {
            const uint32_t count = r.U32(32 + k * 4);
            // The sum is kept in 64 bits so that large counts cannot wrap round the test. If the
            // figures claim more points than the record holds, nothing of the record is drawn.
            if (used + count > total)
                return;
            for (uint32_t i = 0; i < count; ++i) {
                const QPointF p = PointAt(r, pointOffset + i * each, small);
                // Every figure opens its own subpath within one path, so the fill rule works
                // across them and an inner polygon can leave a hole.
                i == 0 ? figure.moveTo(p) : figure.lineTo(p);
            }
            if (closed && count > 0)
                figure.closeSubpath();
            pointOffset += count * each;
            used += count;
        }
        Output(figure, closed, true);
    }

    static QRectF Box(ByteView& r, std::size_t offset)
    {
        const double l = r.I32(offset), t = r.I32(offset + 4), rt = r.I32(offset + 8), b = r.I32(offset + 12);
        // The corners may come in either order, or be turned by the mapping's direction;
        // normalising gives a width and height that are not negative.
        return QRectF(QPointF(l, t), QPointF(rt, b)).normalized();
    }

    // The parametric angle, in Qt's degrees, of the point where the ray from the centre towards p meets
    // the ellipse of the box.
    static double AngleTowards(const QRectF& box, QPointF p)
    {
        // Dividing by the radii turns the ellipse into a circle, where atan2 gives the parametric
        // angle; y is negated because Qt's angles grow counterclockwise while y grows downward.
        // For a box 200 by 100 centred on zero, the point (100, -50) gives atan2(1, 1), or 45
        // degrees. A box without area gives 0, which avoids the division.
        const double rx = box.width() / 2, ry = box.height() / 2;
        const QPointF c = box.center();
        if (rx <= 0 || ry <= 0)
            return 0;
        return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / M_PI;
    }

    void ArcFamily(uint32_t type, ByteView& r)
    {
        const QRectF box = Box(r, 8);
        const QPointF start(r.I32(24), r.I32(28));
        const QPointF end(r.I32(32), r.I32(36));
        const double a0 = AngleTowards(box, start);
        // The difference lies between -360 and 360 and is then brought to the sign of the
        // direction. From 90 to 0 it is -90: clockwise keeps that, counterclockwise makes it 270.
        double sweep = AngleTowards(box, end) - a0;
        // Counterclockwise on the screen is Qt's positive direction; equal ends draw the whole ellipse.
        if (state_.clockwise) {
            while (sweep >= 0)
                sweep -= 360;
        } else {
            while (sweep <= 0)
                sweep += 360;
        }
        QPainterPath figure;
        // Starting at the centre makes arcTo draw the first radius and closing draws the second.
        // The other shapes move straight to the arc's start, so no line leads up to it, and
        // closing a chord joins its two ends.
        if (type == EMR_PIE) {
            figure.moveTo(box.center());
            figure.arcTo(box, a0, sweep);
            figure.closeSubpath();
        } else {
            figure.arcMoveTo(box, a0);
            figure.arcTo(box, a0, sweep);
            if (type == EMR_CHORD)
                figure.closeSubpath();
        }
        Output(figure, type != EMR_ARC, true);
    }

    void Select(uint32_t index)
    {
        // The kStockObject bit chooses between the predefined objects and the file's own table. An
        // index outside the table gives an empty object, which changes no selection.
        const GdiObject object = index & kStockObject ? StockObject(index & ~kStockObject)
                                 : index < objects_.size() ? objects_[index] : GdiObject{};
        if (const auto* pen = std::get_if<PenObject>(&object))
            state_.pen = pen->pen;
        else if (const auto* brush = std::get_if<BrushObject>(&object))
            state_.brush = *brush;
        else if (const auto* font = std::get_if<FontObject>(&object))
            state_.font = *font;
    }

    void Store(uint32_t index, GdiObject object)
    {
        // An existing slot is overwritten, so a handle can be used again after deletion. An index
        // beyond the header's count enlarges the table, and one at or above kMaxObjects is
        // dropped.
        if (index < objects_.size())
            objects_[index] = std::move(object);
        else if (index < kMaxObjects) {
            objects_.resize(index + 1);
            objects_[index] = std::move(object);
        }
    }

    void ExtCreatePen(ByteView& r)
    {
        const uint32_t index = r.U32(8);
        const uint32_t style = r.U32(28);
        const int32_t width = r.I32(32);
        const uint32_t color = r.U32(40);
        const uint32_t entries = r.U32(48);
        std::vector<qreal> dashes;
        // At most 16 dash entries are used. If they do not fit the record the pen is still made,
        // without a dash pattern of its own.
        if (r.Has(52, std::size_t(std::min<uint32_t>(entries, 16)) * 4))
            for (uint32_t i = 0; i < std::min<uint32_t>(entries, 16); ++i)
                dashes.push_back(r.U32(52 + i * 4));
        // A pen that is not geometric gets width 0, which MakePen makes one pixel wide. A
        // geometric one gets at least 1, since 0 would turn it into that same cosmetic pen.
        if (r.Ok())
            Store(index, PenObject{MakePen(style | (style & PS_GEOMETRIC), (style & PS_GEOMETRIC) ? std::max(width, 1) : 0,
                                           color, dashes)});
    }

    void CreateFont(ByteView& r)
    {
        const uint32_t index = r.U32(8);
        // The 92 bytes are five 32-bit numbers, eight single bytes and a face name of 32 two-byte
        // units: 20 + 8 + 64. The name therefore starts at 12 + 28 = 40.
        if (!r.Has(12, 92))
            return;
        FontObject f;
        f.font.height = r.I32(12);
        f.font.width = r.I32(16);
        f.font.escapement = r.I32(20);
        f.font.orientation = r.I32(24);
        f.font.weight = r.I32(28);
        f.font.italic = r.U8(32);
        f.font.underline = r.U8(33);
        f.font.strikeOut = r.U8(34);
        f.font.charSet = r.U8(35);
        QString face;
        for (std::size_t i = 0; i < 32; ++i) {
            const char16_t unit = r.U16(40 + i * 2);
            // The name ends at its first zero unit, or after 32 units if it has none.
            if (unit == 0)
                break;
            face.append(QChar(unit));
        }
        SetFace(f.font, face);
        Store(index, f);
    }

    // Draws a string in three steps: read text and advances, paint the optional box in logical
    // units, then set up a transform of its own in which the reference point is (0, 0) and place
    // the glyphs around it. Offsets in the record count from the record's start.
    void TextOutW(ByteView& r)
    {
        const QPointF reference(r.I32(36), r.I32(40));
        const uint32_t count = r.U32(44);
        const uint32_t textOffset = r.U32(48);
        const uint32_t options = r.U32(52);
        const QRectF box = Box(r, 56);
        const uint32_t dxOffset = r.U32(72);
        if (!r.Ok() || count == 0 || count > 65536 || !r.Has(textOffset, std::size_t(count) * 2))
            return;
        QString text;
        for (uint32_t i = 0; i < count; ++i)
            text.append(QChar(char16_t(r.U16(textOffset + i * 2))));
        std::vector<double> advances;
        // Advances that are absent or do not fit the record leave the list empty, and the font's
        // own widths are used.
        if (dxOffset != 0 && r.Has(dxOffset, std::size_t(count) * 4))
            for (uint32_t i = 0; i < count; ++i)
                advances.push_back(r.I32(dxOffset + i * 4));

        UseLogical();
        if (options & ETO_OPAQUE)
            painter_.fillRect(box, state_.bkColor);
        // Keeps the clip, font, pen and text transform below from reaching later records; the box
        // above is filled before the clip is set.
        painter_.save();
        if (options & ETO_CLIPPED)
            painter_.setClipRect(box, Qt::IntersectClip);
        // Text stays upright in the frame whatever direction the mapping gives the axes.
        const QTransform toFrame = ToFrame();
        // The lengths of the mapped unit vectors give the scale without sign or rotation: a y
        // scale of -3.78 becomes 3.78, so an upward axis does not turn the letters over.
        const double sx = std::hypot(toFrame.m11(), toFrame.m12());
        const double sy = std::hypot(toFrame.m21(), toFrame.m22());
        const QFont font = FontFromLogFont(state_.font.font, 1.0);
        const QFontMetricsF metrics(font);
        double width = 0;
        // Alignment and background need the width the text will really take, so given advances are
        // summed instead of measuring the string.
        if (!advances.empty())
            for (double a : advances)
                width += a;
        else
            width = metrics.horizontalAdvance(text);
        QPointF origin(0, 0);
        const uint32_t horizontal = state_.textAlign & kTextAlignHorizontalMask;
        // Shifts the start left of the reference point: a text 40 wide starts at -20 when centred
        // and at -40 when aligned right.
        if (horizontal == TA_CENTER)
            origin.rx() -= width / 2;
        else if (horizontal == TA_RIGHT)
            origin.rx() -= width;
        const uint32_t vertical = state_.textAlign & kTextAlignVerticalMask;
        // The distance from the reference point down to the baseline. Text hanging below the point
        // has its baseline one ascent lower, and bottom-aligned text has it one descent higher.
        const double baseline = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -metrics.descent() : metrics.ascent();
        // Applied from left to right: scale, turn, move to the mapped reference point, then the
        // caller's transform. Escapement is in tenths of a degree counterclockwise and Qt turns
        // clockwise, hence the minus: 900 gives -90, text running upward.
        painter_.setTransform(QTransform::fromScale(sx, sy) * QTransform().rotate(-state_.font.font.escapement / 10.0) *
                              QTransform::fromTranslate(toFrame.map(reference).x(), toFrame.map(reference).y()) *
                              original_);
        painter_.setFont(font);
        // Skipped with ETO_OPAQUE, because the record's own box has been filled already.
        if (state_.bkMode == 2 && !(options & ETO_OPAQUE))
            painter_.fillRect(QRectF(origin.x(), origin.y() + baseline - metrics.ascent(), width, metrics.height()),
                              state_.bkColor);
        painter_.setPen(state_.textColor);
        if (advances.empty()) {
            painter_.drawText(QPointF(origin.x(), origin.y() + baseline), text);
        } else {
            double x = origin.x();
            for (int i = 0; i < text.size(); ++i) {
                painter_.drawText(QPointF(x, origin.y() + baseline), text.mid(i, 1));
                // The index stays in range because a list that is not empty holds one advance for
                // each unit of the text.
                x += advances[std::size_t(i)];
            }
        }
        painter_.restore();
    }

    void Bitmap(const QRectF& dest, const QRectF& source, ByteView& r, std::size_t infoOffsetAt, std::size_t bitsOffsetAt)
    {
        // Header and pixels are stored apart, each given by an offset and a size next to each
        // other. Both ranges must lie within the record before DecodeDib sees them.
        const uint32_t infoOffset = r.U32(infoOffsetAt), infoSize = r.U32(infoOffsetAt + 4);
        const uint32_t bitsOffset = r.U32(bitsOffsetAt), bitsSize = r.U32(bitsOffsetAt + 4);
        if (!r.Ok() || !r.Has(infoOffset, infoSize) || !r.Has(bitsOffset, bitsSize))
            return;
        const std::optional<QImage> image = DecodeDib(r.Bytes(infoOffset, infoSize), r.Bytes(bitsOffset, bitsSize));
        if (!image)
            return;
        UseLogical();
        painter_.drawImage(dest, *image, source);
    }

    void BitBlt(uint32_t type, ByteView& r)
    {
        const QRectF dest(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
        const uint32_t rop = r.U32(40);
        const uint32_t infoSize = r.U32(88);
        if (!r.Ok())
            return;
        // Without a source bitmap the operation only colours the rectangle; codes other than these
        // three draw nothing.
        if (infoSize == 0) {
            UseLogical();
            if (rop == BLACKNESS)
                painter_.fillRect(dest.normalized(), Qt::black);
            else if (rop == WHITENESS)
                painter_.fillRect(dest.normalized(), Qt::white);
            else if (rop == PATCOPY)
                painter_.fillRect(dest.normalized(), Brush());
            return;
        }
        // Only the stretching record carries a source size, at 100 and 104; the plain one copies
        // at the size of its destination.
        const double sw = type == EMR_STRETCHBLT ? r.I32(100) : dest.width();
        const double sh = type == EMR_STRETCHBLT ? r.I32(104) : dest.height();
        Bitmap(dest.normalized(), QRectF(r.I32(44), r.I32(48), std::abs(sw), std::abs(sh)), r, 84, 92);
    }

    void StretchDib(ByteView& r)
    {
        const QRectF dest(r.I32(24), r.I32(28), r.I32(72), r.I32(76));
        const double sx = r.I32(32), sy = r.I32(36), sw = r.I32(40), sh = r.I32(44);
        if (!r.Ok())
            return;
        // Source rows count from the bottom of a bottom-up bitmap.
        ByteView info(r.Bytes(r.U32(48), std::min<uint32_t>(r.U32(52), 16)));
        const int32_t height = info.I32(8);
        // drawImage counts from the top of the decoded picture. With height 100, source y 10 and
        // source height 20, the part starts at 100 - 10 - 20 = 70. A top-down bitmap has a
        // negative height, and its y is used as it stands.
        const double top = height > 0 ? height - sy - sh : sy;
        Bitmap(dest.normalized(), QRectF(sx, top, sw, sh), r, 48, 56);
    }

    // Carries out one record. Fields start at offset 8, after the type and size that Run has
    // already used.
    void Play(uint32_t type, ByteView& r)
    {
        switch (type) {
        case EMR_POLYBEZIER:
        case EMR_POLYGON:
        case EMR_POLYLINE:
        case EMR_POLYBEZIERTO:
        case EMR_POLYLINETO:
        case EMR_POLYBEZIER16:
        case EMR_POLYGON16:
        case EMR_POLYLINE16:
        case EMR_POLYBEZIERTO16:
        case EMR_POLYLINETO16:
            Poly(type, r);
            break;
        case EMR_POLYPOLYLINE:
        case EMR_POLYPOLYGON:
        case EMR_POLYPOLYLINE16:
        case EMR_POLYPOLYGON16:
            PolyPoly(type, r);
            break;
        case EMR_SETWINDOWEXTEX:
        case EMR_SETVIEWPORTEXTEX: {
            const QSizeF ext(r.I32(8), r.I32(12));
            // A zero extent is ignored and the former one stays, as Page could not divide by it.
            if (r.Ok() && ext.width() != 0 && ext.height() != 0)
                (type == EMR_SETWINDOWEXTEX ? state_.windowExt : state_.viewportExt) = ext;
            break;
        }
        case EMR_SETWINDOWORGEX:
            state_.windowOrg = QPointF(r.I32(8), r.I32(12));
            break;
        case EMR_SETVIEWPORTORGEX:
            state_.viewportOrg = QPointF(r.I32(8), r.I32(12));
            break;
        case EMR_SETMAPMODE:
            // A mode outside the known range leaves the present one in force.
            if (r.U32(8) >= MM_TEXT && r.U32(8) <= MM_ANISOTROPIC)
                state_.mapMode = r.U32(8);
            break;
        case EMR_SETBKMODE:
            state_.bkMode = r.U32(8);
            break;
        case EMR_SETPOLYFILLMODE:
            state_.fillRule = r.U32(8) == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case EMR_SETTEXTALIGN:
            state_.textAlign = r.U32(8);
            break;
        case EMR_SETTEXTCOLOR:
            state_.textColor = ToQColor(r.U32(8));
            break;
        case EMR_SETBKCOLOR:
            state_.bkColor = ToQColor(r.U32(8));
            break;
        case EMR_SETARCDIRECTION:
            state_.clockwise = r.U32(8) == AD_CLOCKWISE;
            break;
        case EMR_MOVETOEX:
            state_.current = QPointF(r.I32(8), r.I32(12));
            // While a path is being defined, a move also begins a new figure in it.
            if (inPath_)
                path_.moveTo(state_.current);
            break;
        case EMR_LINETO: {
            const QPointF to(r.I32(8), r.I32(12));
            // Outside a path the line is drawn at once with the current pen. Either way its end
            // becomes the current position, from which the next line or continuing curve starts.
            if (inPath_) {
                path_.lineTo(to);
            } else {
                QPainterPath line(state_.current);
                line.lineTo(to);
                Show(line, false, true);
            }
            state_.current = to;
            break;
        }
        case EMR_INTERSECTCLIPRECT:
            // Qt reads the clip rectangle in the painter's present transform, so the mapping has
            // to be set first.
            UseLogical();
            painter_.setClipRect(Box(r, 8), Qt::IntersectClip);
            break;
        case EMR_SAVEDC:
            // The clip lives in the painter and the rest in state_, so both are pushed together.
            // Run and EMR_RESTOREDC count on the two stacks having the same depth.
            if (saved_.size() < kMaxObjects) {
                saved_.push_back(state_);
                painter_.save();
            }
            break;
        case EMR_RESTOREDC: {
            const int32_t level = r.I32(8);
            const int64_t depth = int64_t(saved_.size());
            // A negative level counts back from the newest save, a positive one names a save from
            // the first. With 3 saves, -1 keeps 2 and undoes one, while 1 keeps none and undoes
            // all three. Level 0, or a level beyond the saves, is ignored.
            const int64_t keep = level < 0 ? depth + level : int64_t(level) - 1;
            if (keep < 0 || keep >= depth)
                break;
            while (int64_t(saved_.size()) > keep) {
                state_ = saved_.back();
                saved_.pop_back();
                painter_.restore();
            }
            break;
        }
        case EMR_SETWORLDTRANSFORM:
        case EMR_MODIFYWORLDTRANSFORM: {
            const QTransform x(r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28));
            if (!r.Ok() || (type == EMR_SETWORLDTRANSFORM && !x.isInvertible()))
                break;
            // Qt applies the left factor first. With x doubling and a world that adds 10, the
            // point 5 becomes 20 under MWT_LEFTMULTIPLY and 30 under MWT_RIGHTMULTIPLY.
            const uint32_t mode = type == EMR_SETWORLDTRANSFORM ? MWT_SET : r.U32(32);
            if (mode == MWT_IDENTITY)
                state_.world = QTransform();
            else if (mode == MWT_LEFTMULTIPLY)
                state_.world = x * state_.world;
            else if (mode == MWT_RIGHTMULTIPLY)
                state_.world = state_.world * x;
            else if (mode == MWT_SET)
                state_.world = x;
            break;
        }
        case EMR_SELECTOBJECT:
            Select(r.U32(8));
            break;
        case EMR_CREATEPEN:
            // The 20 bytes are index, style, width as a pair of numbers, and colour. The second
            // number of the pair, at 20, is not read.
            if (r.Has(8, 20))
                Store(r.U32(8), PenObject{MakePen(r.U32(12), r.I32(16), r.U32(24), {})});
            break;
        case EMR_EXTCREATEPEN:
            ExtCreatePen(r);
            break;
        case EMR_CREATEBRUSHINDIRECT:
            if (r.Has(8, 16))
                Store(r.U32(8), BrushObject{r.I32(12), ToQColor(r.U32(16)), r.I32(20)});
            break;
        case EMR_EXTCREATEFONTINDIRECTW:
            CreateFont(r);
            break;
        case EMR_DELETEOBJECT:
            // The slot is emptied but stays in the table, so other handles keep their index. A
            // selected copy goes on being used.
            if (r.U32(8) < objects_.size())
                objects_[r.U32(8)] = std::monostate{};
            break;
        case EMR_RECTANGLE: {
            QPainterPath figure;
            figure.addRect(Box(r, 8));
            Output(figure, true, true);
            break;
        }
        case EMR_ROUNDRECT: {
            QPainterPath figure;
            // The record gives the full width and height of the corner ellipse, Qt wants radii: 20
            // by 10 becomes 10 and 5.
            figure.addRoundedRect(Box(r, 8), std::abs(r.I32(24)) / 2.0, std::abs(r.I32(28)) / 2.0);
            Output(figure, true, true);
            break;
        }
        case EMR_ELLIPSE: {
            QPainterPath figure;
            figure.addEllipse(Box(r, 8));
            Output(figure, true, true);
            break;
        }
        case EMR_ARC:
        case EMR_CHORD:
        case EMR_PIE:
            ArcFamily(type, r);
            break;
        case EMR_BEGINPATH:
            // Starts from an empty path; whatever an earlier definition left unpainted is
            // discarded.
            inPath_ = true;
            path_ = QPainterPath();
            break;
        case EMR_ENDPATH:
            // The path itself is kept for a fill or stroke record to paint, unlike EMR_ABORTPATH,
            // which throws it away.
            inPath_ = false;
            break;
        case EMR_ABORTPATH:
            inPath_ = false;
            path_ = QPainterPath();
            break;
        case EMR_CLOSEFIGURE:
            if (inPath_)
                path_.closeSubpath();
            break;
        case EMR_FILLPATH:
        case EMR_STROKEPATH:
        case EMR_STROKEANDFILLPATH:
            // A path can be painted only after it has been ended. Painting uses it up, so a second
            // such record finds nothing to draw.
            if (!inPath_) {
                Show(path_, type != EMR_STROKEPATH, type != EMR_FILLPATH);
                path_ = QPainterPath();
            }
            break;
        case EMR_EXTTEXTOUTW:
            TextOutW(r);
            break;
        case EMR_BITBLT:
        case EMR_STRETCHBLT:
            BitBlt(type, r);
            break;
        case EMR_STRETCHDIBITS:
            StretchDib(r);
            break;
        default:
            break; // records that change nothing we draw are passed over by their size
        }
    }

    QPainter& painter_;
    const EnhancedMetafile& metafile_;
    // The painter's transform as it was at construction, the last factor whenever a transform is
    // set.
    const QTransform original_;
    QTransform fit_;
    bool valid_ = true;
    double pixelsPerMmX_ = 1;
    double pixelsPerMmY_ = 1;
    State state_;
    // One entry for each painter save made by EMR_SAVEDC, newest last.
    std::vector<State> saved_;
    std::vector<GdiObject> objects_;
    bool inPath_ = false;
    // Holds logical coordinates; the mapping in force when Show draws the path is the one applied
    // to it.
    QPainterPath path_;
};

} // namespace

void EnhancedMetafile::Play(QPainter& painter, const QRectF& target) const
{
    // The player lives for this one call, so playing again starts from fresh state and an empty
    // object table.
    Player(painter, *this, target).Run();
}

} // namespace tw
