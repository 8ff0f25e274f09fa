#pragma once
// The text format of a text label (logical font, colours, alignment flags, transparent background)
// with its 50-byte file block, and the drawing of multi-line label text with optional bullets, every
// character placed at its own measured width.
#include "platform/DrawingTypes.h"
#include "platform/Geometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class DeviceContext;
}

// One row of the bullet table: how many levels it has (-1: no bullets) and the "Wingdings 2" glyph
// of each level.
struct BulletRow {
    int32_t levels;
    uint8_t glyphs[4];
};
constexpr int32_t kBulletStyleCount = 6;
extern const BulletRow kBulletTable[kBulletStyleCount];

// The lines of a label text, which separates them with CR LF.
std::vector<std::string_view> SplitLines(std::string_view text);

// Removes every leading occurrence of c and returns how many there were.
int32_t StripLeadingChar(std::string& text, char c);

class CLabelFormat {
public:
    static constexpr size_t kBlockSize = 50;
    using FileBlock = std::array<uint8_t, kBlockSize>;
    static constexpr uint32_t kDefaultFaceStringId = 61626;
    // Flags: horizontal alignment in bits 0-1, vertical placement in bits 2-3.
    static constexpr int32_t FLAG_CENTRE = 1;
    static constexpr int32_t FLAG_RIGHT = 2;
    static constexpr int32_t FLAG_BASELINE = 4;
    static constexpr int32_t FLAG_BOTTOM = 8;

    // Where one line of a label goes: its text without the bullet's indent blanks, its bullet level
    // (-1 without bullets) and the bullet's and text's rectangles.
    struct LinePlacement {
        std::string text;
        int32_t level = -1;
        tw::Rect bullet;
        tw::Rect textRect;
    };

    CLabelFormat();

    // Takes the name only when it is shorter than 32 bytes.
    void SetFaceName(std::string_view name);
    // 0 left, 1 centre, 2 right; other values change nothing.
    void SetAlignment(int32_t alignment);
    void CopyFrom(const CLabelFormat& other);
    FileBlock ToFileBlock() const;
    void FromFileBlock(const FileBlock& block);
    // A new label's format from the document's default block: like FromFileBlock, except that the
    // alignment goes through SetAlignment, so the vertical placement stays and only alignments 0 to 2
    // change it.
    void ApplyDefaultBlock(const FileBlock& block);

    void DrawText(tw::DeviceContext& dc, std::string_view text, const tw::Rect& r, int32_t bulletStyle);
    // Places one line of the multi-line drawing in its line rectangle (measured in the font selected
    // in the device context, at one-to-one scale).
    LinePlacement PlaceLine(tw::DeviceContext& dc, std::string_view line, const tw::Rect& lineRect,
                            int32_t bulletStyle) const;
    // One line with every character at its measured width (double-byte characters as pairs).
    void DrawLine(tw::DeviceContext& dc, std::string_view line, const tw::Rect& r) const;
    // The same for bullet glyphs: every byte measured alone.
    void DrawGlyph(tw::DeviceContext& dc, std::string_view glyphs, const tw::Rect& r) const;

    tw::LogFont font;
    tw::ColorRef textColor = 0;
    tw::ColorRef bkColor = 0xF7FBFF;
    int32_t flags = FLAG_BASELINE;
    int32_t transparent = 1;

private:
    void DrawMeasured(tw::DeviceContext& dc, std::string_view text, const tw::Rect& r, bool pairs) const;
    tw::LogFont BulletFont() const;
};

// The font of the same size in the bullet face.
tw::LogFont BulletFontFor(const tw::LogFont& font);

// Copies a face name of at most 31 bytes (cut without splitting a double-byte character).
void CopyFaceName(CLabelFormat& format, std::string_view name);

// The height of a line of label text in the labels' default face at that font height, as a screen
// device context measures it.
int32_t LabelLineHeight(int32_t fontHeight);
