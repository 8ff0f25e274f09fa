#pragma once
// The values the map code draws with: Windows colour values, logical pens, brushes and fonts, and the
// numeric codes of raster operations, background modes and text alignment as documents and records
// know them.
#include <QColor>
#include <cstdint>

namespace tw {

// A colour as 0x00BBGGRR.
using ColorRef = uint32_t;
// A colour with alpha as 0xAARRGGBB.
using Argb = uint32_t;

constexpr ColorRef MakeColorRef(uint8_t r, uint8_t g, uint8_t b)
{
    return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
constexpr uint8_t RedOf(ColorRef c) { return uint8_t(c & 0xFF); }
constexpr uint8_t GreenOf(ColorRef c) { return uint8_t((c >> 8) & 0xFF); }
constexpr uint8_t BlueOf(ColorRef c) { return uint8_t((c >> 16) & 0xFF); }

// A Windows colour made opaque: 0xFF000000 + red x 65536 + green x 256 + blue.
constexpr Argb OpaqueArgb(ColorRef c)
{
    return 0xFF000000u | (Argb(RedOf(c)) << 16) | (Argb(GreenOf(c)) << 8) | Argb(BlueOf(c));
}
// The colour of a 0xAARRGGBB value without its alpha, as a Windows colour.
constexpr ColorRef ColorRefOfArgb(Argb c)
{
    return MakeColorRef(uint8_t((c >> 16) & 0xFF), uint8_t((c >> 8) & 0xFF), uint8_t(c & 0xFF));
}
inline QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline QColor ArgbToQColor(Argb c) { return QColor::fromRgba(c); }
inline ColorRef FromQColor(const QColor& c) { return MakeColorRef(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

enum class MapMode { Text, Anisotropic };

enum BackgroundMode : int32_t { TRANSPARENT = 1, OPAQUE = 2 };

enum RasterOp : int32_t { R2_NOT = 6, R2_XORPEN = 7, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_COPYPEN = 13 };

enum PenStyle : int32_t {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};

// A pen in logical units; width 0 is one device pixel whatever the mapping.
struct LogPen {
    int32_t style = PS_SOLID;
    int32_t width = 0;
    ColorRef color = 0;
    friend bool operator==(const LogPen&, const LogPen&) = default;
};

enum BrushStyle : int32_t { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
enum HatchStyle : int32_t {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

struct LogBrush {
    int32_t style = BS_SOLID;
    ColorRef color = 0xFFFFFF;
    int32_t hatch = 0;
    friend bool operator==(const LogBrush&, const LogBrush&) = default;
};
constexpr LogBrush MakeSolidBrush(ColorRef c) { return {BS_SOLID, c, 0}; }
constexpr LogBrush MakeNullBrush() { return {BS_NULL, 0, 0}; }

enum FontWeight : int32_t { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };
enum CharSet : uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, HANGUL_CHARSET = 129 };

// A logical font. A negative height is the character height, a positive one the cell height, both in
// logical units; the face is CP949 bytes, zero-terminated within its 32 bytes.
struct LogFont {
    static constexpr int kFaceSize = 32;
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = FW_NORMAL;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = DEFAULT_CHARSET;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[kFaceSize] = {};
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// A logical font with every field zero, as a zeroed record holds it.
constexpr LogFont ZeroLogFont()
{
    LogFont font;
    font.weight = FW_DONTCARE;
    font.charSet = ANSI_CHARSET;
    return font;
}

// Text alignment flags.
enum TextAlign : uint32_t {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

// Text placement in a rectangle, as DrawText takes it.
enum DrawTextFlags : uint32_t {
    DT_LEFT = 0x0,
    DT_TOP = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_SINGLELINE = 0x20,
};
constexpr uint32_t kTextAlignHorizontalMask = 6;
constexpr uint32_t kTextAlignVerticalMask = 24;

// ExtTextOut options.
enum TextOutOption : uint32_t { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };

// GetDeviceCaps indices.
enum DeviceCap : int32_t { HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };

struct TextMetrics {
    int32_t height = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t internalLeading = 0;
    int32_t externalLeading = 0;
    int32_t aveCharWidth = 0;
};

} // namespace tw
