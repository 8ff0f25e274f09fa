#pragma once
// Where one printer page lies on the map: the page placed on the canvas, the page inside the margins
// and inside the printer's unprintable border, and the part of the map a page of a tiled print shows.
// Map units are screen pixels at 100 %; margins are hundredths of a millimetre.
#include "platform/Geometry.h"
#include "platform/PrinterMetrics.h"

#include <optional>

struct ScreenResolution {
    int32_t x = 72;
    int32_t y = 72;
};

// The margins (left, top, right, bottom, 0.01 mm) in pixels at a resolution.
tw::Rect MarginsToPixels(const tw::Rect& margins, int32_t dpiX, int32_t dpiY);

struct PagePlacement {
    tw::Rect page;
    std::optional<tw::Size> grownCanvas; // set when the canvas must grow to hold the page
};

// The page rectangle: centred on the current page (or on the canvas when none is placed yet), of the
// printer's physical sheet, or an A4 sheet without a printer.
PagePlacement PlacePageRect(const tw::Rect& current, tw::Size canvas, ScreenResolution screen,
                            const std::optional<tw::PrinterMetrics>& printer);

// Both rectangles hold the page on entry; the first becomes the page inside the margins, the second
// the page inside the printer's unprintable border. False, changing neither, without a printer.
bool ComputeMarginRects(tw::Rect& margin, tw::Rect& printable, const tw::Rect& margins, ScreenResolution screen,
                        const std::optional<tw::PrinterMetrics>& printer);

// Each side moves inward by the larger of the unprintable border and the margin on that side. False,
// changing nothing, without a printer.
bool InsetToPrintable(tw::Rect& r, const tw::Rect& margins, ScreenResolution screen,
                      const std::optional<tw::PrinterMetrics>& printer);

// What a tiled print's grid looks like, in printer pixels, for the map rectangle of one page.
struct PrintedPageGrid {
    int32_t page = 1; // 1-based
    int32_t columns = 1;
    int32_t rows = 1;
    tw::Point origin;        // the content's centring offset on the grid (the page offsets)
    tw::Size printExtent;    // printer dpi x ratio / 100
    bool infoTableRoom = false; // the page carries the information table
};

// The map rectangle the page shows (in the page's logical units).
tw::Rect GetPrintedPageRect(const tw::PrinterMetrics& printer, const tw::Rect& margins, ScreenResolution screen,
                            const PrintedPageGrid& grid);
