/*
 * Converts the pixel measures of a page to another resolution, leaving its millimetre sizes as
 * they are.
 */
#include "platform/PrinterMetrics.h"

#include "platform/Geometry.h"

namespace tw {

PrinterMetrics ScaledMetrics(const PrinterMetrics& m, int32_t dpi)
{
    PrinterMetrics scaled = m;
    scaled.dpiX = dpi;
    scaled.dpiY = dpi;
    // Each axis divides by its own old resolution, which must not be zero: 2400 pixels at 300 dpi
    // become 768 at 96.
    scaled.horzRes = MulDiv(m.horzRes, dpi, m.dpiX);
    scaled.vertRes = MulDiv(m.vertRes, dpi, m.dpiY);
    scaled.physicalWidth = MulDiv(m.physicalWidth, dpi, m.dpiX);
    scaled.physicalHeight = MulDiv(m.physicalHeight, dpi, m.dpiY);
    scaled.offsetX = MulDiv(m.offsetX, dpi, m.dpiX);
    scaled.offsetY = MulDiv(m.offsetY, dpi, m.dpiY);
    return scaled;
}

} // namespace tw
