#include "platform/HatchPatterns.h"

#include <array>

namespace tw {

namespace {

// One byte per row, the top row first and the leftmost pixel in the high bit.
using Pattern = std::array<uint8_t, 8>;

constexpr Pattern Repeat(uint8_t a, uint8_t b) { return {a, b, a, b, a, b, a, b}; }
constexpr Pattern Rows(uint8_t row) { return {row, row, row, row, row, row, row, row}; }
constexpr uint8_t RotateRight(uint8_t v, int n) { return uint8_t((v >> (n & 7)) | (v << ((8 - n) & 7))); }
constexpr Pattern Downward(uint8_t first)
{
    Pattern p{};
    for (int i = 0; i < 8; ++i)
        p[size_t(i)] = RotateRight(first, i);
    return p;
}
constexpr Pattern Upward(uint8_t first)
{
    Pattern p{};
    for (int i = 0; i < 8; ++i)
        p[size_t(i)] = RotateRight(first, -i);
    return p;
}

constexpr std::array<Pattern, kHatchStyleCount> kPatterns = {{
    {0xFF, 0, 0, 0, 0, 0, 0, 0},                            // 0 horizontal
    Rows(0x80),                                             // 1 vertical
    Downward(0x80),                                         // 2 forward diagonal
    Upward(0x01),                                           // 3 backward diagonal
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},       // 4 cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},       // 5 diagonal cross
    {0x80, 0, 0, 0, 0x08, 0, 0, 0},                         // 6 5 percent
    {0x80, 0, 0x08, 0, 0x80, 0, 0x08, 0},                   // 7 10 percent
    {0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0},                   // 8 20 percent
    Repeat(0x88, 0x22),                                     // 9 25 percent
    {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11},       // 10 30 percent
    {0xAA, 0x55, 0xAA, 0x54, 0xAA, 0x55, 0xAA, 0x45},       // 11 40 percent
    Repeat(0xAA, 0x55),                                     // 12 50 percent
    {0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB, 0x55},       // 13 60 percent
    {0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB},       // 14 70 percent
    Repeat(0x77, 0xDD),                                     // 15 75 percent
    {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF},       // 16 80 percent
    {0x7F, 0xFF, 0xFF, 0xFF, 0xF7, 0xFF, 0xFF, 0xFF},       // 17 90 percent
    Downward(0x88),                                         // 18 light downward diagonal
    Upward(0x11),                                           // 19 light upward diagonal
    Downward(0xCC),                                         // 20 dark downward diagonal
    Upward(0x33),                                           // 21 dark upward diagonal
    Downward(0xE0),                                         // 22 wide downward diagonal
    Upward(0x07),                                           // 23 wide upward diagonal
    Rows(0x88),                                             // 24 light vertical
    {0xFF, 0, 0, 0, 0xFF, 0, 0, 0},                         // 25 light horizontal
    Rows(0xAA),                                             // 26 narrow vertical
    Repeat(0xFF, 0),                                        // 27 narrow horizontal
    Rows(0xCC),                                             // 28 dark vertical
    {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},                   // 29 dark horizontal
    {0, 0, 0x88, 0x44, 0x22, 0x11, 0, 0},                   // 30 dashed downward diagonal
    {0, 0, 0x11, 0x22, 0x44, 0x88, 0, 0},                   // 31 dashed upward diagonal
    {0xF0, 0, 0, 0, 0x0F, 0, 0, 0},                         // 32 dashed horizontal
    {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08},       // 33 dashed vertical
    {0x80, 0x04, 0x40, 0x02, 0x20, 0x01, 0x10, 0x08},       // 34 small confetti
    {0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D},       // 35 large confetti
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18},       // 36 zigzag
    {0, 0x18, 0xA4, 0x03, 0, 0x18, 0xA4, 0x03},             // 37 wave
    {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81},       // 38 diagonal brick
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},       // 39 horizontal brick
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51},       // 40 weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0},       // 41 plaid
    {0, 0x10, 0x08, 0x10, 0, 0x01, 0x80, 0x01},             // 42 divot
    {0xAA, 0, 0x80, 0, 0x80, 0, 0x80, 0},                   // 43 dotted grid
    {0x80, 0, 0x22, 0, 0x08, 0, 0x22, 0},                   // 44 dotted diamond
    {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01},       // 45 shingle
    {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99},       // 46 trellis
    {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8},       // 47 sphere
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},       // 48 small grid
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99},       // 49 small checker board
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},       // 50 large checker board
    {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01},       // 51 outlined diamond
    {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0},          // 52 solid diamond
}};

} // namespace

QImage HatchPatternTile(int32_t style, const QColor& fore, const QColor& back)
{
    QImage tile(8, 8, QImage::Format_ARGB32);
    if (!IsHatchStyle(style)) {
        tile.fill(back);
        return tile;
    }
    const Pattern& pattern = kPatterns[size_t(style)];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixelColor(x, y, (pattern[size_t(y)] & (0x80 >> x)) ? fore : back);
    return tile;
}

} // namespace tw
