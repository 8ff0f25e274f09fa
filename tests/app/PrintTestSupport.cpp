/*
 * Builds metrics for A4 sheets and a printer that keeps its finished pages as images. Starting can
 * be made to fail, each ended page is stored, and ending the document adds the stored pages to an
 * optional log. HasInk then looks for dark pixels in such images.
 */
#include "PrintTestSupport.h"

#include "platform/Geometry.h"

namespace apptest {

tw::PrinterMetrics FakeA4(int32_t dpi, bool landscape, int32_t borderMm)
{
    tw::PrinterMetrics m;
    m.dpiX = m.dpiY = dpi;
    // Lengths are in tenths of a millimetre, 254 to the inch: at 100 dpi the long side is 2970 *
    // 100 / 254, rounded to 1169.
    const int32_t shortSide = tw::MulDiv(2100, dpi, 254);
    const int32_t longSide = tw::MulDiv(2970, dpi, 254);
    m.physicalWidth = landscape ? longSide : shortSide;
    m.physicalHeight = landscape ? shortSide : longSide;
    const int32_t border = tw::MulDiv(borderMm * 10, dpi, 254);
    m.offsetX = m.offsetY = border;
    m.horzRes = m.physicalWidth - 2 * border;
    m.vertRes = m.physicalHeight - 2 * border;
    m.horzSizeMm = (landscape ? 297 : 210) - 2 * borderMm;
    m.vertSizeMm = (landscape ? 210 : 297) - 2 * borderMm;
    return m;
}

bool RecordingPrinter::StartDoc(const QString& name)
{
    return !startFails_ && ImagePrintDevice::StartDoc(name);
}

bool RecordingPrinter::EndPage()
{
    const bool ended = ImagePrintDevice::EndPage();
    if (ended)
        pages.push_back(LastPage());
    return ended;
}

bool RecordingPrinter::EndDoc()
{
    ended = true;
    if (log_) {
        ++log_->documents;
        log_->pages += int32_t(pages.size());
    }
    return ImagePrintDevice::EndDoc();
}

void RecordingPrinter::AbortDoc()
{
    aborted = true;
    ImagePrintDevice::AbortDoc();
}

bool HasInk(const QImage& image, const QRect& area)
{
    // Clipping keeps the pixel reads inside the image; an area wholly outside it leaves nothing to
    // scan and gives false.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                return true;
    return false;
}

} // namespace apptest
