#pragma once
// What a printer page offers, in the terms the printing code measures pages with: resolution, the
// printable area in device pixels and millimetres, the whole sheet and where the printable area lies on it.
#include <cstdint>

namespace tw {

struct PrinterMetrics {
    int32_t dpiX = 0; // pixels per inch
    int32_t dpiY = 0;
    int32_t horzRes = 0; // printable area, device pixels
    int32_t vertRes = 0;
    int32_t horzSizeMm = 0; // printable area, millimetres
    int32_t vertSizeMm = 0;
    int32_t physicalWidth = 0; // the whole sheet, device pixels
    int32_t physicalHeight = 0;
    int32_t offsetX = 0; // the printable area's top-left on the sheet, device pixels
    int32_t offsetY = 0;

    friend bool operator==(const PrinterMetrics&, const PrinterMetrics&) = default;
};

// The same sheet at another resolution (print preview draws its pages at screen resolution).
PrinterMetrics ScaledMetrics(const PrinterMetrics& metrics, int32_t dpi);

} // namespace tw
