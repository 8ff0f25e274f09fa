#pragma once
// The bullet symbols of the "Wingdings 2" face, drawn from a table of our own as vector figures.
// Every code of the face has the same advance, so measuring a bullet and measuring "W" agree.
#include <QColor>
#include <QPointF>
#include <QString>
#include <cstdint>

class QPainter;

namespace tw {

// True when the face name (as given in a logical font) is the symbol face drawn from the table.
bool IsSymbolFace(const QString& face);

struct SymbolFontMetrics {
    static constexpr double kAdvance = 0.85; // of the em
    static constexpr double kAscent = 0.8;
    static constexpr double kDescent = 0.2;
};

// True when the table has a figure for the code (other codes advance and draw nothing).
bool HasSymbolGlyph(uint8_t code);
// Draws the glyph whose baseline starts at origin, for a font of the given em size in pixels.
void DrawSymbolGlyph(QPainter& painter, uint8_t code, QPointF origin, double em, const QColor& color);

} // namespace tw
