/*
 * Stores a label's text format in a fixed 50-byte block, reads it back, and draws label text line
 * by line. DrawText splits the text at CR LF and gives the lines equal heights; PlaceLine works
 * out each line's bullet and text rectangles; DrawMeasured outputs the characters with explicit
 * widths. These steps share the device context and measure in whatever font is selected there, so
 * the label font must be selected before a line is placed and again after a bullet is drawn. The
 * width array belongs to the program state, not to the format.
 */
#include "model/LabelFormat.h"

#include "model/ProgramState.h"
#include "platform/DeviceContext.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "sheet/StringHelpers.h"

#include <QImage>

#include <cstring>
#include <vector>

// The row index is the bullet style. Row 0 has -1 levels, which PlaceLine reads as no bullets, and
// it also stands in for styles outside the table.
const BulletRow kBulletTable[kBulletStyleCount] = {
    {-1, {0, 0, 0, 0}},
    {4, {0xBF, 0xAF, 0xB0, 0xB1}},
    {4, {0xA3, 0xA4, 0xA5, 0xA6}},
    {4, {0x99, 0x9A, 0x9B, 0x9C}},
    {4, {0xA2, 0xA1, 0xA0, 0x9F}},
    {4, {0xAA, 0xA9, 0xA8, 0xA7}},
};

namespace {

constexpr const char* kBulletFace = "Wingdings 2";

// Bits of byte 4 in the file block. Changing a value changes how existing blocks are read.
enum StyleBit : uint8_t { STYLE_STRIKEOUT = 1, STYLE_UNDERLINE = 2, STYLE_ITALIC = 4, STYLE_BOLD = 8 };

// Writes the lowest byte first whatever the host's byte order: -16 becomes F0 FF FF FF.
void PutInt32(uint8_t* p, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(uint32_t(v) >> (8 * i));
}

int32_t GetInt32(const uint8_t* p)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return int32_t(v);
}

// Measures at one unit per pixel: the viewport extent follows the window extent until destroyed.
class OneToOneScale {
public:
    // The old viewport extent is captured in the initializer list, before the body overwrites it,
    // so that the destructor can put it back.
    explicit OneToOneScale(tw::DeviceContext& dc) : dc_(dc), viewport_(dc.GetViewportExt())
    {
        const tw::Size window = dc.GetWindowExt();
        dc_.SetViewportExt(window.cx, window.cy);
    }
    ~OneToOneScale() { dc_.SetViewportExt(viewport_.cx, viewport_.cy); }

private:
    tw::DeviceContext& dc_;
    tw::Size viewport_;
};

} // namespace

// The result holds views into text, so the caller's buffer must outlive them. There is at least
// one line: empty text gives one empty line, and text ending in CR LF gives an empty last line. A
// lone CR or LF does not split.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t crlf; (crlf = text.find("\r\n", start)) != std::string_view::npos; start = crlf + 2)
        lines.push_back(text.substr(start, crlf - start));
    lines.push_back(text.substr(start));
    return lines;
}

int32_t StripLeadingChar(std::string& text, char c)
{
    // When the text holds nothing but c, the search returns npos and the minimum turns that into
    // the full length.
    const size_t count = std::min(text.find_first_not_of(c), text.size());
    text.erase(0, count);
    return int32_t(count);
}

CLabelFormat::CLabelFormat()
{
    font.height = -16;
    font.weight = tw::FW_NORMAL;
    font.charSet = tw::DEFAULT_CHARSET;
    if (const std::optional<std::string> face = tw::LoadAnsiResourceString(kDefaultFaceStringId))
        CopyFaceName(*this, *face);
}

void CopyFaceName(CLabelFormat& format, std::string_view name)
{
    // One byte is kept for the terminator, which clearing the field supplies. Clearing also
    // removes the tail of a longer earlier name, which ToFileBlock would otherwise write out,
    // since it copies the whole field.
    const std::string face = tw::CutToBytes(name, tw::LogFont::kFaceSize - 1);
    std::memset(format.font.faceName, 0, sizeof format.font.faceName);
    std::memcpy(format.font.faceName, face.data(), face.size());
}

// Unlike CopyFaceName, this ignores a name that is too long instead of cutting it.
void CLabelFormat::SetFaceName(std::string_view name)
{
    if (name.size() < size_t(tw::LogFont::kFaceSize))
        CopyFaceName(*this, name);
}

// Setting one horizontal bit clears the other, so the two are not left set together; the vertical
// placement bits are untouched.
void CLabelFormat::SetAlignment(int32_t alignment)
{
    switch (alignment) {
    case 0:
        flags &= ~(FLAG_CENTRE | FLAG_RIGHT);
        break;
    case 1:
        flags = (flags | FLAG_CENTRE) & ~FLAG_RIGHT;
        break;
    case 2:
        flags = (flags | FLAG_RIGHT) & ~FLAG_CENTRE;
        break;
    default:
        break;
    }
}

void CLabelFormat::CopyFrom(const CLabelFormat& other)
{
    font = other.font;
    textColor = other.textColor;
    bkColor = other.bkColor;
    flags = other.flags;
    transparent = other.transparent;
}

// Offsets: height 0, style bits 4, text colour 5, background colour 9, transparency 13, face name
// 14 to 45, flags 46 to 49. FromFileBlock reads the same offsets, so the two must change together.
CLabelFormat::FileBlock CLabelFormat::ToFileBlock() const
{
    FileBlock block{};
    PutInt32(&block[0], font.height);
    uint8_t style = 0;
    // The block keeps one bit of the weight: anything other than FW_BOLD is read back as
    // FW_NORMAL.
    if (font.weight == tw::FW_BOLD)
        style |= STYLE_BOLD;
    if (font.italic == 1)
        style |= STYLE_ITALIC;
    if (font.underline == 1)
        style |= STYLE_UNDERLINE;
    if (font.strikeOut == 1)
        style |= STYLE_STRIKEOUT;
    block[4] = style;
    PutInt32(&block[5], int32_t(textColor));
    PutInt32(&block[9], int32_t(bkColor));
    block[13] = uint8_t(transparent & 0xFF);
    std::memcpy(&block[14], font.faceName, tw::LogFont::kFaceSize);
    PutInt32(&block[46], flags);
    return block;
}

void CLabelFormat::FromFileBlock(const FileBlock& block)
{
    font.height = GetInt32(&block[0]);
    const uint8_t style = block[4];
    font.weight = (style & STYLE_BOLD) ? tw::FW_BOLD : tw::FW_NORMAL;
    font.italic = (style & STYLE_ITALIC) ? 1 : 0;
    font.underline = (style & STYLE_UNDERLINE) ? 1 : 0;
    font.strikeOut = (style & STYLE_STRIKEOUT) ? 1 : 0;
    textColor = tw::ColorRef(GetInt32(&block[5]));
    bkColor = tw::ColorRef(GetInt32(&block[9]));
    transparent = block[13];
    std::memcpy(font.faceName, &block[14], tw::LogFont::kFaceSize);
    flags = GetInt32(&block[46]);
}

// FromFileBlock overwrites the flags, so the old ones are saved and put back before the block's
// whole flags value is used as an alignment code. With current flags 4, a block value of 2 gives
// 6, while a block value of 6 matches no case and leaves 4.
void CLabelFormat::ApplyDefaultBlock(const FileBlock& block)
{
    const int32_t placement = flags;
    FromFileBlock(block);
    const int32_t alignment = flags;
    flags = placement;
    SetAlignment(alignment);
}

tw::LogFont BulletFontFor(const tw::LogFont& font)
{
    tw::LogFont bulletFont = font;
    std::memset(bulletFont.faceName, 0, sizeof bulletFont.faceName);
    std::memcpy(bulletFont.faceName, kBulletFace, std::strlen(kBulletFace));
    return bulletFont;
}

tw::LogFont CLabelFormat::BulletFont() const
{
    return BulletFontFor(font);
}

// Expects the label's font to be selected already. The bullet font is selected just long enough to
// measure it, and the earlier font is then restored.
CLabelFormat::LinePlacement CLabelFormat::PlaceLine(tw::DeviceContext& dc, std::string_view line,
                                                    const tw::Rect& lineRect, int32_t bulletStyle) const
{
    LinePlacement placement;
    placement.text = std::string(line);
    // Only the table's styles carry bullets.
    const BulletRow& row = kBulletTable[(bulletStyle >= 0 && bulletStyle < kBulletStyleCount) ? bulletStyle : 0];
    int32_t indent = 0;
    int32_t bulletWidth = 0;
    {
        OneToOneScale oneToOne(dc);
        if (row.levels >= 0) {
            // Leading blanks choose the level, capped at the last one: with 4 levels, 2 blanks
            // give level 2 and 6 blanks give level 3. Stripping them here keeps them out of the
            // text width measured below.
            placement.level = std::min(StripLeadingChar(placement.text, ' '), row.levels - 1);
            // Measured in the text font, so this has to come before the bullet font is selected.
            indent = dc.GetTextExtent(std::string(size_t(placement.level), ' ')).cx;
            const tw::LogFont previous = dc.SelectFont(BulletFont());
            bulletWidth = dc.GetTextExtent("W").cx;
            dc.SelectFont(previous);
        }
    }
    const int32_t textWidth = [&] {
        OneToOneScale oneToOne(dc);
        return dc.GetTextExtent(placement.text).cx;
    }();

    const int32_t l = lineRect.left;
    const int32_t r = lineRect.right;
    int32_t bulletLeft = 0;
    int32_t textLeft = 0;
    int32_t textRight = r;
    // The text ends at the right edge with its bullet directly before it. The level's indent
    // shifts left-aligned lines only.
    if (flags & FLAG_RIGHT) {
        textLeft = r - textWidth;
        bulletLeft = textLeft - bulletWidth;
    } else if (flags & FLAG_CENTRE) {
        // Bullet and text are centred as one block: in a line from 0 to 100, a bullet 10 wide and
        // text 40 wide put the bullet at 25 and the text at 35 to 75. The text rectangle is
        // narrowed to the text because DrawMeasured centres within it.
        bulletLeft = l + (r - l - textWidth - bulletWidth) / 2;
        textLeft = bulletLeft + bulletWidth;
        textRight = textLeft + textWidth;
    } else {
        bulletLeft = l + indent;
        textLeft = bulletLeft + bulletWidth;
    }
    placement.bullet = {bulletLeft, lineRect.top, bulletLeft + bulletWidth, lineRect.bottom};
    placement.textRect = {textLeft, lineRect.top, textRight, lineRect.bottom};
    return placement;
}

void CLabelFormat::DrawText(tw::DeviceContext& dc, std::string_view text, const tw::Rect& r, int32_t bulletStyle)
{
    if (text.empty())
        return;
    const tw::LogFont oldFont = dc.SelectFont(font);
    const int32_t oldBkMode = dc.SetBkMode(transparent == 1 ? tw::TRANSPARENT : tw::OPAQUE);
    // In transparent mode the colour is only read, so the same restore below serves both modes.
    const tw::ColorRef oldBkColor = transparent == 1 ? dc.GetBkColor() : dc.SetBkColor(bkColor);
    const tw::ColorRef oldTextColor = dc.SetTextColor(textColor);

    const std::vector<std::string_view> lines = SplitLines(text);
    // SplitLines returns at least one line, so this never divides by zero. The remainder stays at
    // the bottom: 3 lines in a height of 50 get 16 each and leave 2 over.
    const int32_t lineHeight = r.Height() / int32_t(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t top = r.top + int32_t(i) * lineHeight;
        const LinePlacement placement = PlaceLine(dc, lines[i], {r.left, top, r.right, top + lineHeight}, bulletStyle);
        if (placement.level >= 0) {
            // A level of 0 or more means PlaceLine found the style in the table, so it is a valid
            // index here.
            const BulletRow& row = kBulletTable[bulletStyle];
            dc.SelectFont(BulletFont());
            DrawGlyph(dc, std::string(1, char(row.glyphs[placement.level])), placement.bullet);
            dc.SelectFont(font);
        }
        DrawLine(dc, placement.text, placement.textRect);
    }

    dc.SetTextColor(oldTextColor);
    dc.SetBkColor(oldBkColor);
    dc.SetBkMode(oldBkMode);
    dc.SelectFont(oldFont);
}

void CLabelFormat::DrawLine(tw::DeviceContext& dc, std::string_view line, const tw::Rect& r) const
{
    DrawMeasured(dc, line, r, true);
}

void CLabelFormat::DrawGlyph(tw::DeviceContext& dc, std::string_view glyphs, const tw::Rect& r) const
{
    DrawMeasured(dc, glyphs, r, false);
}

// Fills the shared buffer with one advance per byte, then outputs the text in a single call. With
// pairs set, a byte of 0x80 or more is measured together with the byte after it.
void CLabelFormat::DrawMeasured(tw::DeviceContext& dc, std::string_view text, const tw::Rect& r, bool pairs) const
{
    // The text setters have grown the buffer already; this only guards a caller that did not.
    if (!EnsurePointBuffer(int32_t(text.size())))
        return;
    int32_t* widths = Program().g_widthBuffer.get();
    {
        // Equal extents make measuring one to one. The original extents return before the output,
        // so the text is drawn at the context's own scale.
        const tw::Size window = dc.SetWindowExt(10, 10);
        const tw::Size viewport = dc.SetViewportExt(10, 10);
        for (size_t i = 0; i < text.size();) {
            // A lead byte with nothing after it is measured alone.
            if (pairs && uint8_t(text[i]) >= 0x80 && i + 1 < text.size()) {
                // The pair's width goes on its second byte and zero on its first, so a character
                // 16 wide adds 0 and then 16.
                widths[i] = 0;
                widths[i + 1] = dc.GetTextExtent(text.substr(i, 2)).cx;
                i += 2;
            } else {
                widths[i] = dc.GetTextExtent(text.substr(i, 1)).cx;
                ++i;
            }
        }
        dc.SetWindowExt(window.cx, window.cy);
        dc.SetViewportExt(viewport.cx, viewport.cy);
    }

    uint32_t align = tw::TA_LEFT;
    int32_t x = r.left;
    if (flags & FLAG_CENTRE) {
        align = tw::TA_CENTER;
        x = r.left + (r.right - r.left) / 2;
    } else if (flags & FLAG_RIGHT) {
        align = tw::TA_RIGHT;
        x = r.right;
    }
    int32_t y = r.top;
    if (flags & FLAG_BASELINE) {
        align |= tw::TA_BASELINE;
        // The baseline lies four fifths of the way down: 16 below the top at a height of 20. It
        // takes precedence over the bottom flag.
        y = r.top + tw::MulDiv(r.bottom - r.top, 4, 5);
    } else if (flags & FLAG_BOTTOM) {
        align |= tw::TA_BOTTOM;
        y = r.bottom;
    }
    const uint32_t oldAlign = dc.SetTextAlign(align);
    dc.ExtTextOut(x, y, tw::ETO_OPAQUE, nullptr, text, widths);
    dc.SetTextAlign(oldAlign);
}

// Measures on a 1 by 1 image, so no window is needed. The image is declared before the device
// context and therefore outlives it.
int32_t LabelLineHeight(int32_t fontHeight)
{
    // One Hangul syllable and "M".
    static const char kSample[] = "\xB0\xA1M";
    QImage screen(1, 1, QImage::Format_RGB32);
    tw::DeviceContext dc(&screen);
    tw::LogFont font = CLabelFormat().font;
    font.height = fontHeight;
    dc.SelectFont(font);
    return dc.GetTextExtent(kSample).cy;
}
