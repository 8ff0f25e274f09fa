#include "platform/SymbolGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace tw {

namespace {

enum class Figure : uint8_t { None, Ring, Square, Diamond };

// One figure centred in the glyph box: its size as a fraction of the box, and the stroke as a
// fraction of the box (0 fills the figure).
struct FigurePart {
    Figure figure = Figure::None;
    double size = 0;
    double stroke = 0;
};

struct Glyph {
    uint8_t code;
    std::array<FigurePart, 3> parts;
};

// The bullet codes: circles of growing stroke, black squares of growing size, white squares of
// growing stroke, white squares holding a growing black square, and diamonds.
constexpr std::array<Glyph, 20> kGlyphs = {{
    {0x99, {{{Figure::Ring, 0.62, 0.05}}}},
    {0x9A, {{{Figure::Ring, 0.62, 0.10}}}},
    {0x9B, {{{Figure::Ring, 0.62, 0.15}}}},
    {0x9C, {{{Figure::Ring, 0.62, 0.21}}}},
    {0x9F, {{{Figure::Square, 0.22, 0}}}},
    {0xA0, {{{Figure::Square, 0.32, 0}}}},
    {0xA1, {{{Figure::Square, 0.44, 0}}}},
    {0xA2, {{{Figure::Square, 0.58, 0}}}},
    {0xA3, {{{Figure::Square, 0.58, 0.05}}}},
    {0xA4, {{{Figure::Square, 0.58, 0.10}}}},
    {0xA5, {{{Figure::Square, 0.58, 0.15}}}},
    {0xA6, {{{Figure::Square, 0.58, 0.20}}}},
    {0xA7, {{{Figure::Square, 0.58, 0.05}, {Figure::Square, 0.14, 0}}}},
    {0xA8, {{{Figure::Square, 0.58, 0.05}, {Figure::Square, 0.24, 0}}}},
    {0xA9, {{{Figure::Square, 0.58, 0.05}, {Figure::Square, 0.34, 0}}}},
    {0xAA, {{{Figure::Square, 0.58, 0.05}, {Figure::Square, 0.34, 0.05}, {Figure::Square, 0.12, 0}}}},
    {0xAF, {{{Figure::Diamond, 0.66, 0.05}}}},
    {0xB0, {{{Figure::Diamond, 0.66, 0.05}, {Figure::Diamond, 0.18, 0}}}},
    {0xB1, {{{Figure::Diamond, 0.66, 0.05}, {Figure::Diamond, 0.30, 0}}}},
    {0xBF, {{{Figure::Diamond, 0.50, 0}}}},
}};

const Glyph* FindGlyph(uint8_t code)
{
    for (const Glyph& g : kGlyphs)
        if (g.code == code)
            return &g;
    return nullptr;
}

QPainterPath FigurePath(Figure figure, QPointF centre, double half)
{
    QPainterPath path;
    switch (figure) {
    case Figure::Ring:
        path.addEllipse(centre, half, half);
        break;
    case Figure::Square:
        path.addRect(QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half));
        break;
    case Figure::Diamond:
        path.moveTo(centre.x(), centre.y() - half);
        path.lineTo(centre.x() + half, centre.y());
        path.lineTo(centre.x(), centre.y() + half);
        path.lineTo(centre.x() - half, centre.y());
        path.closeSubpath();
        break;
    case Figure::None:
        break;
    }
    return path;
}

} // namespace

bool IsSymbolFace(const QString& face)
{
    return face.compare(QStringLiteral("Wingdings 2"), Qt::CaseInsensitive) == 0;
}

bool HasSymbolGlyph(uint8_t code)
{
    return FindGlyph(code) != nullptr;
}

void DrawSymbolGlyph(QPainter& painter, uint8_t code, QPointF origin, double em, const QColor& color)
{
    const Glyph* glyph = FindGlyph(code);
    if (!glyph)
        return;
    const double box = em * SymbolFontMetrics::kAdvance;
    // The figures sit on the middle of the cell between ascent and descent.
    const QPointF centre(origin.x() + box / 2,
                         origin.y() - em * (SymbolFontMetrics::kAscent - SymbolFontMetrics::kDescent) / 2);
    for (const FigurePart& part : glyph->parts) {
        if (part.figure == Figure::None)
            continue;
        const double half = box * part.size / 2;
        QPainterPath path = FigurePath(part.figure, centre, half);
        if (part.stroke > 0) {
            const double inner = half - box * part.stroke;
            if (inner > 0)
                path = path.subtracted(FigurePath(part.figure, centre, inner));
        }
        painter.fillPath(path, color);
    }
}

} // namespace tw
