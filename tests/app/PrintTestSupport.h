#pragma once
// Printers for the print tests: sheets of known metrics, a printer that draws pages into images and
// remembers them, and one whose document cannot be started.
#include "platform/PrintDevice.h"

#include <QImage>

#include <vector>

namespace apptest {

// An A4 sheet at the resolution, landscape or portrait, with an unprintable border of the given
// millimetres on every side.
tw::PrinterMetrics FakeA4(int32_t dpi, bool landscape, int32_t borderMm = 0);

// What the printers of a test have finished, kept beyond the printers, which their jobs own.
struct PrintLog {
    int32_t documents = 0;
    int32_t pages = 0;
};

class RecordingPrinter : public tw::ImagePrintDevice {
public:
    explicit RecordingPrinter(const tw::PrinterMetrics& metrics, bool startFails = false, PrintLog* log = nullptr)
        : ImagePrintDevice(metrics, QStringLiteral("Recorder")), startFails_(startFails), log_(log)
    {
    }
    bool StartDoc(const QString& name) override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;

    std::vector<QImage> pages;
    bool ended = false;
    bool aborted = false;

private:
    bool startFails_;
    PrintLog* log_;
};

// Whether the image holds any pixel darker than light grey inside the rectangle.
bool HasInk(const QImage& image, const QRect& area);

} // namespace apptest
