/*
 * Converts between three measures: hundredths of a millimetre for margins, printer pixels, and map
 * units. The border and margin helpers give four insets packed in a rectangle, which Deflate then
 * takes off a page rectangle. PlacePageRect supplies such a page, and ComputeMarginRects and
 * InsetToPrintable shrink it. GetPrintedPageRect works the other way, from a page number in a
 * tiled print to the piece of map on that page. The functions keep no state between calls.
 */
#include "app/PrintAreaGeometry.h"

#include <algorithm>

namespace {

constexpr int32_t kA4WidthMm = 210;
constexpr int32_t kA4HeightMm = 297;
// The canvas keeps this much room round a page it is grown for.
constexpr int32_t kCanvasRoom = 50;
// The information table's band, in screen pixels at 100 %.
constexpr int32_t kInfoTableBand = 40;

// The unprintable border of each side in printer pixels.
tw::Rect UnprintableBorder(const tw::PrinterMetrics& p)
{
    // Millimetres times 10 over 254 are inches: 203 mm at 254 dpi make 2030 pixels. On a sheet
    // 2100 pixels wide with an offset of 35, that leaves 35 for the right border.
    const int32_t printableWidth = tw::MulDiv(p.horzSizeMm * 10, p.dpiX, 254);
    const int32_t printableHeight = tw::MulDiv(p.vertSizeMm * 10, p.dpiY, 254);
    return {p.offsetX, p.offsetY, p.physicalWidth - printableWidth - p.offsetX,
            p.physicalHeight - printableHeight - p.offsetY};
}

// The border is worked out in printer pixels first and then scaled, each axis by its own pair of
// resolutions.
tw::Rect BorderToScreen(const tw::PrinterMetrics& p, ScreenResolution screen)
{
    const tw::Rect border = UnprintableBorder(p);
    return {tw::MulDiv(border.left, screen.x, p.dpiX), tw::MulDiv(border.top, screen.y, p.dpiY),
            tw::MulDiv(border.right, screen.x, p.dpiX), tw::MulDiv(border.bottom, screen.y, p.dpiY)};
}

// The second argument is no position: its four fields are the distances by which the sides move
// inward.
void Deflate(tw::Rect& r, const tw::Rect& by)
{
    r.left += by.left;
    r.top += by.top;
    r.right -= by.right;
    r.bottom -= by.bottom;
}

} // namespace

tw::Rect MarginsToPixels(const tw::Rect& margins, int32_t dpiX, int32_t dpiY)
{
    // An inch is 2540 hundredths of a millimetre, so a margin of 1000 at 254 dpi becomes 100
    // pixels.
    return {tw::MulDiv(margins.left, dpiX, 2540), tw::MulDiv(margins.top, dpiY, 2540),
            tw::MulDiv(margins.right, dpiX, 2540), tw::MulDiv(margins.bottom, dpiY, 2540)};
}

PagePlacement PlacePageRect(const tw::Rect& current, tw::Size canvas, ScreenResolution screen,
                            const std::optional<tw::PrinterMetrics>& printer)
{
    // Keeping the old centre lets the page change size, for example with another printer, without
    // wandering over the map.
    const tw::Point centre = current.IsEmpty() ? tw::Point{canvas.cx / 2, canvas.cy / 2} : current.CenterPoint();
    tw::Size size{tw::MulDiv(kA4WidthMm * 10, screen.x, 254), tw::MulDiv(kA4HeightMm * 10, screen.y, 254)};
    if (printer)
        size = {tw::MulDiv(printer->physicalWidth, screen.x, printer->dpiX),
                tw::MulDiv(printer->physicalHeight, screen.y, printer->dpiY)};
    PagePlacement placed;
    // The far sides are the near ones plus the full size, not the centre plus half, so an odd size
    // loses no pixel: width 595 round centre 400 runs from 103 to 698.
    placed.page = {centre.x - size.cx / 2, centre.y - size.cy / 2, centre.x - size.cx / 2 + size.cx,
                   centre.y - size.cy / 2 + size.cy};
    if (canvas.cx < size.cx + kCanvasRoom || canvas.cy < size.cy + kCanvasRoom)
        placed.grownCanvas = tw::Size{size.cx + kCanvasRoom, size.cy + kCanvasRoom};
    return placed;
}

bool ComputeMarginRects(tw::Rect& margin, tw::Rect& printable, const tw::Rect& margins, ScreenResolution screen,
                        const std::optional<tw::PrinterMetrics>& printer)
{
    if (!printer)
        return false;
    Deflate(margin, MarginsToPixels(margins, screen.x, screen.y));
    Deflate(printable, BorderToScreen(*printer, screen));
    return true;
}

bool InsetToPrintable(tw::Rect& r, const tw::Rect& margins, ScreenResolution screen,
                      const std::optional<tw::PrinterMetrics>& printer)
{
    if (!printer)
        return false;
    const tw::Rect border = BorderToScreen(*printer, screen);
    const tw::Rect margin = MarginsToPixels(margins, screen.x, screen.y);
    // The larger inset counts on each side alone: with a left border of 10 and a left margin of 57
    // the side moves by 57, not 67.
    Deflate(r, {std::max(border.left, margin.left), std::max(border.top, margin.top),
                std::max(border.right, margin.right), std::max(border.bottom, margin.bottom)});
    return true;
}

tw::Rect GetPrintedPageRect(const tw::PrinterMetrics& p, const tw::Rect& margins, ScreenResolution screen,
                            const PrintedPageGrid& grid)
{
    const int32_t columns = std::max(grid.columns, 1);
    // Pages are numbered row by row from 1, while column and row count from 0: page 5 of a grid
    // with 3 columns has column 1 and row 1.
    const int32_t column = (grid.page - 1) % columns;
    const int32_t row = (grid.page - 1) / columns;
    const tw::Rect margin = MarginsToPixels(margins, p.dpiX, p.dpiY);
    const int32_t contentWidth = p.physicalWidth - margin.left - margin.right;
    const int32_t contentHeight = p.physicalHeight - margin.top - margin.bottom;
    // The printer's offset is subtracted because its device origin is the printable corner, not
    // the sheet's. Dividing by printExtent undoes resolution and print ratio together: at 600 dpi
    // and 50 % the extent is 300, so 3000 printer pixels at a screen resolution of 96 show 960 map
    // units.
    const int32_t left = tw::MulDiv(contentWidth * column + margin.left - grid.origin.x - p.offsetX, screen.x,
                                    grid.printExtent.cx);
    const int32_t top = tw::MulDiv(contentHeight * row + margin.top - grid.origin.y - p.offsetY, screen.y,
                                   grid.printExtent.cy);
    int32_t height = tw::MulDiv(contentHeight, screen.y, grid.printExtent.cy);
    // The room comes off the bottom only; the top stays where the grid puts it. The band goes to
    // printer pixels and back, so it carries the rounding of the printer's resolution.
    if (grid.infoTableRoom)
        height -= tw::MulDiv(tw::MulDiv(kInfoTableBand, p.dpiY, screen.y), screen.y, p.dpiY);
    return {left, top, left + tw::MulDiv(contentWidth, screen.x, grid.printExtent.cx), top + height};
}
