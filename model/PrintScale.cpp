/*
 * Derives the page scale from the printing context's window and viewport widths, correcting the
 * viewport by the shared print zoom and ratio.
 */
#include "model/PrintScale.h"

#include "model/ProgramState.h"
#include "platform/DeviceContext.h"
#include "platform/Graphics.h"

void ApplyPrintPageScale(tw::DeviceContext& dc, tw::Graphics& graphics)
{
    if (!dc.IsPrinting())
        return;
    const ProgramState& state = Program();
    const int32_t window = dc.GetWindowExt().cx;
    int32_t viewport = dc.GetViewportExt().cx;
    // A viewport of 600 at ratio 50 and zoom 100 becomes 1200.
    if (state.g_printZoom != state.g_printRatio && state.g_printRatio != 0)
        viewport = (viewport * 100 / state.g_printRatio) * state.g_printZoom / 100;
    if (viewport != 0)
        graphics.SetPageScale(double(window / viewport));
    graphics.SetPageUnit(tw::PageUnit::Pixel);
}
