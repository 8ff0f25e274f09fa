/*
 * Supplies the clipping, filling, framing and text primitives that the schedule's renderers build
 * on. Text is handled as bytes in which a set high bit starts a two-byte character, so both
 * cutting and spacing step through it from the front. A caller cuts a string with FitTextToWidth
 * and then places it with DrawSpacedText, which does not clip; both measure with the font already
 * selected, usually one from SchedulePointFont. The functions that fill, frame or write put back
 * the pen, brush or alignment they replace, while SelectThinPen leaves that to its caller.
 */
#include "schedule/ScheduleDrawing.h"

#include "platform/Fonts.h"
#include "platform/ResourceStrings.h"
#include "sheet/StringHelpers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr uint32_t kFaceString = 61626;

// Row masks of the patterns, top row first, bit 7 the leftmost pixel.
constexpr std::array<std::array<uint8_t, 8>, kBarPatternCount> kPatternRows = {{
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},
    {0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA},
    {0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99, 0x33, 0x66},
    {0x33, 0x99, 0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66},
    {0x88, 0x55, 0x22, 0x55, 0x88, 0x55, 0x22, 0x55},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
}};

// Meaningful only at the start of a character: the second byte of a pair may have its high bit set
// or be in the ASCII range, so a byte cannot be judged on its own.
bool IsLeadByte(char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }

} // namespace

uint32_t ColorToGray(uint32_t colour)
{
    // Truncation makes pure red 76, from 76.5.
    const uint32_t grey = uint32_t(0.30 * tw::RedOf(colour) + 0.59 * tw::GreenOf(colour) + 0.11 * tw::BlueOf(colour));
    return tw::MakeColorRef(uint8_t(grey), uint8_t(grey), uint8_t(grey));
}

void ClipRectTo(const tw::Rect& clip, tw::Rect& r)
{
    // An empty rectangle stays empty through either path, so callers may pass bars that are not
    // shown.
    const bool cornerInside = clip.Contains({r.left, r.top}) || clip.Contains({r.right, r.top}) ||
                              clip.Contains({r.left, r.bottom}) || clip.Contains({r.right, r.bottom});
    if (!cornerInside) {
        const auto insideRows = [&clip](int32_t y) { return y >= clip.top && y < clip.bottom; };
        // Covers a bar longer than the visible chart: one from -50 to 500 has no corner inside a
        // clip from 0 to 400, yet must be kept and cut to 0 to 400.
        const bool spans = r.left < clip.left && r.right > clip.right && (insideRows(r.top) || insideRows(r.bottom));
        if (!spans) {
            r.SetEmpty();
            return;
        }
    }
    r.left = std::max(r.left, clip.left);
    r.top = std::max(r.top, clip.top);
    r.right = std::min(r.right, clip.right);
    r.bottom = std::min(r.bottom, clip.bottom);
}

tw::LogPen SelectThinPen(tw::DeviceContext& dc, int32_t style, uint32_t colour)
{
    // Width 0 is GDI's one-pixel pen, which does not thicken under a scaled mapping.
    return dc.SelectPen(tw::LogPen{style, 0, colour});
}

void FillRectWithColor(tw::DeviceContext& dc, const tw::Rect& r, uint32_t colour)
{
    // Rectangle draws its border with the pen and its inside with the brush, so both need the
    // colour.
    const tw::LogPen oldPen = SelectThinPen(dc, tw::PS_SOLID, colour);
    const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeSolidBrush(colour));
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void DrawRaisedFrame(tw::DeviceContext& dc, const tw::Rect& r, uint32_t light, uint32_t dark)
{
    const tw::LogPen oldPen = SelectThinPen(dc, tw::PS_SOLID, light);
    dc.MoveTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    // The dark lines go on from the top right corner where the light ones stopped. The pen
    // returned here is the light one and is dropped; oldPen already holds the caller's.
    SelectThinPen(dc, tw::PS_SOLID, dark);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.SelectPen(oldPen);
}

QImage SchedulePatternTile(int32_t pattern, uint32_t colour)
{
    // Also keeps the index into the pattern table within bounds.
    if (pattern < 0 || pattern >= kBarPatternCount)
        return {};
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::white);
    const QRgb set = tw::ToQColor(colour).rgb();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (kPatternRows[size_t(pattern)][size_t(y)] & (0x80 >> x))
                tile.setPixel(x, y, set);
    return tile;
}

int32_t IsInsideDoubleByteChar(std::string_view text, int32_t n)
{
    // Steps over whole characters from the start. For one ASCII byte followed by a pair, the
    // positions are 0, 1 and 3: byte 1 is landed on and starts a character, while byte 2 is jumped
    // over and so is a second byte.
    int32_t position = 0;
    while (position < n && position < int32_t(text.size()))
        position += IsLeadByte(text[size_t(position)]) ? 2 : 1;
    return position > n ? 1 : 0;
}

std::string FitTextToWidth(std::string_view text, tw::DeviceContext& dc, const tw::Rect& r)
{
    std::string fitted(text);
    // Measures again after each character removed. A width of zero or less ends with an empty
    // string, and text that fits comes back unchanged, which DrawNodeName relies on to see whether
    // a name fits.
    while (!fitted.empty() && dc.GetTextExtent(fitted).cx > r.Width()) {
        const bool doubleByte = fitted.size() >= 2 && IsInsideDoubleByteChar(fitted, int32_t(fitted.size()) - 1);
        fitted.resize(fitted.size() - (doubleByte ? 2 : 1));
    }
    return fitted;
}

void DrawSpacedText(tw::DeviceContext& dc, std::string_view text, const tw::Rect& r, uint32_t flags)
{
    // Each character is measured alone; a double-byte character advances on its second byte.
    std::vector<int32_t> advances(text.size(), 0);
    for (size_t i = 0; i < text.size();) {
        const size_t bytes = IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
        // One entry per byte: an ASCII character 7 wide followed by a pair 14 wide gives 7, 0, 14.
        advances[i + bytes - 1] = dc.GetTextExtent(text.substr(i, bytes)).cx;
        i += bytes;
    }

    int32_t x = r.left;
    uint32_t horizontal = tw::TA_LEFT;
    // The x position is a reference point whose meaning the alignment flag sets. Centre wins when
    // both kCentre and kRight are given, as middle wins over bottom below.
    if (flags & SpacedText::kCentre) {
        x = r.left + (r.right - r.left) / 2;
        horizontal = tw::TA_CENTER;
    } else if (flags & SpacedText::kRight) {
        x = r.right;
        horizontal = tw::TA_RIGHT;
    }
    int32_t y = r.top;
    uint32_t vertical = tw::TA_TOP;
    if (flags & SpacedText::kMiddle) {
        const int32_t textHeight = dc.GetTextExtent(text).cy;
        const int32_t excess = r.Height() - textHeight;
        // An odd spare pixel goes above the text. For a height of 20 and text 13 high the excess
        // is 7, so top is 4 and the baseline, four fifths of the text height lower, is at 14.
        const int32_t top = r.top + excess / 2 + (excess > 0 && excess % 2 ? 1 : 0);
        y = top + tw::MulDiv(textHeight, 4, 5);
        vertical = tw::TA_BASELINE;
    } else if (flags & SpacedText::kBottom) {
        y = r.bottom;
        vertical = tw::TA_BOTTOM;
    }
    const uint32_t oldAlign = dc.SetTextAlign(horizontal | vertical);
    dc.ExtTextOut(x, y, tw::ETO_OPAQUE, nullptr, text, advances.data());
    dc.SetTextAlign(oldAlign);
}

std::string ResourceListItem(uint32_t id, int32_t item, int32_t count)
{
    std::vector<std::string> fields(static_cast<size_t>(count));
    SplitResourceString(id, fields.data(), count, ',');
    // Items count from 1 but fields from 0; the range test also covers item 0 and negative items.
    return item >= 1 && item <= count ? fields[size_t(item - 1)] : std::string();
}

tw::LogFont SchedulePointFont(tw::DeviceContext& dc, int32_t tenthsOfPoint)
{
    tw::LogFont font;
    // As a point font is made for a device context: the device's height in the context's logical units,
    // so that the font keeps its size on paper under a printed page's scaled mapping.
    const int32_t deviceHeight = tw::MulDiv(tenthsOfPoint, dc.GetDeviceCaps(tw::LOGPIXELSY), 720);
    // Subtracting the converted origin removes any offset of the mapping, and the absolute value
    // copes with a y axis that points up. A negative height asks GDI for the character height
    // rather than the cell height.
    font.height = -std::abs(dc.DPtoLP(tw::Point{0, deviceHeight}).y - dc.DPtoLP(tw::Point{0, 0}).y);
    tw::SetFace(font, tw::LoadResourceString(kFaceString).value_or(QString()));
    return font;
}
