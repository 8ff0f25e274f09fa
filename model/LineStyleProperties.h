#pragma once
// The format properties relationship lines and branch lines share: dash style, width, colour, the
// show switch (the colour's alpha) and the arrowheads. Each setter records the value before in the
// step (when given) and changes nothing for a value equal to the current one; the line shape is each
// line's own.
#include "model/BranchLine.h"
#include "model/PrintScale.h"
#include "platform/DrawingTypes.h"
#include "platform/Graphics.h"
#include "sheet/PropertyRecord.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <optional>

namespace linestyle {

// The value of a shared property, or nothing for another id.
template <class Line>
std::optional<int32_t> Get(const Line& line, int32_t id)
{
    switch (id) {
    case LINE_PROP_DASH_STYLE:
        return line.dashStyle;
    case LINE_PROP_WIDTH:
        return line.lineWidth;
    case LINE_PROP_COLOR:
        return int32_t(tw::MakeColorRef(uint8_t(line.color >> 16), uint8_t(line.color >> 8), uint8_t(line.color)));
    case LINE_PROP_ALPHA:
        return int32_t(line.color >> 24);
    case LINE_PROP_ARROW_FIRST:
    case LINE_PROP_ARROW:
    case LINE_PROP_ARROW_LAST:
        return line.arrowMode;
    default:
        return std::nullopt;
    }
}

// Sets a shared property; rebuild runs after a change of width or arrowheads. False for another id.
template <class Line, class Rebuild>
bool Set(Line& line, int32_t id, const void* value, CUndoStep* step, Rebuild rebuild)
{
    const auto byte = [value] { return *static_cast<const uint8_t*>(value); };
    switch (id) {
    case LINE_PROP_DASH_STYLE:
        if (byte() == line.dashStyle)
            return true;
        PropertyRecord::Append(step, &line, LINE_PROP_DASH_STYLE, line.dashStyle);
        line.dashStyle = byte();
        return true;
    case LINE_PROP_WIDTH:
        if (byte() == line.lineWidth)
            return true;
        PropertyRecord::Append(step, &line, LINE_PROP_WIDTH, line.lineWidth);
        line.lineWidth = byte();
        rebuild();
        return true;
    case LINE_PROP_COLOR: {
        tw::ColorRef wanted = 0;
        std::memcpy(&wanted, value, sizeof wanted);
        const auto old = tw::ColorRef(*Get(line, LINE_PROP_COLOR));
        const auto alpha = uint8_t(line.color >> 24);
        // The same colour on a hidden line still shows it again.
        if (wanted == old && alpha == 0xFF)
            return true;
        // Showing a hidden line is recorded as such, so that undoing the colour hides the line again.
        if (alpha != 0xFF)
            PropertyRecord::Append(step, &line, LINE_PROP_ALPHA, alpha);
        if (wanted != old)
            PropertyRecord::Append(step, &line, LINE_PROP_COLOR, int32_t(old));
        line.color = tw::OpaqueArgb(wanted);
        return true;
    }
    case LINE_PROP_ALPHA:
        if (byte() == uint8_t(line.color >> 24))
            return true;
        PropertyRecord::Append(step, &line, LINE_PROP_ALPHA, int32_t(line.color >> 24));
        line.color = (line.color & 0x00FFFFFFu) | (uint32_t(byte()) << 24);
        return true;
    case LINE_PROP_ARROW_FIRST:
    case LINE_PROP_ARROW:
    case LINE_PROP_ARROW_LAST:
        if (byte() == line.arrowMode)
            return true;
        // The three ids set the same byte; the record names one of them.
        PropertyRecord::Append(step, &line, LINE_PROP_ARROW, line.arrowMode);
        line.arrowMode = byte();
        rebuild();
        return true;
    default:
        return false;
    }
}

// The colour a line is painted in: its own, or with the alpha a feedback drawing asks for (>= 0).
inline tw::Argb PaintColor(tw::Argb color, int32_t alphaOverride)
{
    if (alphaOverride < 0)
        return color;
    return (color & 0x00FFFFFFu) | (uint32_t(std::min(alphaOverride, 255)) << 24);
}

// Smooth drawing in map coordinates on the device, scaled to the page when printing.
inline void PrepareGraphics(tw::Graphics& graphics, tw::DeviceContext& dc, tw::Point origin)
{
    graphics.SetSmoothingMode(tw::SmoothingMode::HighQuality);
    ApplyPrintPageScale(dc, graphics);
    graphics.TranslateTransform(-origin.x, -origin.y);
}

// The line's pen: its width and dash, round joins and caps (the single cap stands for the dash cap too).
template <class Line>
tw::GraphicsPen Pen(const Line& line, tw::Argb color)
{
    tw::GraphicsPen pen;
    pen.color = color;
    pen.width = line.lineWidth;
    pen.dashStyle = tw::DashStyleFromCode(line.dashStyle);
    pen.lineJoin = tw::LineJoin::Round;
    pen.startCap = pen.endCap = tw::LineCap::Round;
    return pen;
}

} // namespace linestyle
