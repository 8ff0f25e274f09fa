/*
 * Keeps the page set-up in the user settings, edits it through Qt's dialog, and drives print jobs
 * on a QPrinter or on in-memory images. Both devices own the context that StartPage hands out, so
 * callers must not keep it past the end of the job. PrinterDevice uses one context for the whole
 * document, while ImagePrintDevice makes one for each page. The order is StartDoc, then StartPage
 * and EndPage for each page, then EndDoc or AbortDoc.
 */
#include "platform/PrintDevice.h"

#include "platform/DesktopServices.h"
#include "platform/DeviceContext.h"
#include "platform/AppProfile.h"

#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace tw {

namespace {

const QString kPageSetupSection = QStringLiteral("Page Setup");
// PDF pages are drawn at this resolution; a printer uses its own.
constexpr int32_t kPdfResolution = 300;
constexpr double kInchesPerMetre = 39.37007874;

} // namespace

PageSetup LoadPageSetup()
{
    PageSetup setup;
    setup.printer = QString::fromStdString(GetProfileString(kPageSetupSection, QStringLiteral("Printer")));
    const int32_t paper = GetProfileInt(kPageSetupSection, QStringLiteral("Paper"), setup.paper);
    // A stored number outside this range leaves the default, since PrinterDevice later casts the
    // value to a page size without checking it.
    if (paper >= 0 && paper < int32_t(QPageSize::LastPageSize))
        setup.paper = paper;
    const int32_t orientation = GetProfileInt(kPageSetupSection, QStringLiteral("Orientation"), setup.orientation);
    // Every value other than portrait counts as landscape, so a damaged entry still gives a usable
    // orientation.
    setup.orientation = orientation == PageSetup::kPortrait ? PageSetup::kPortrait : PageSetup::kLandscape;
    return setup;
}

void SavePageSetup(const PageSetup& setup)
{
    WriteProfileString(kPageSetupSection, QStringLiteral("Printer"), setup.printer.toStdString());
    WriteProfileInt(kPageSetupSection, QStringLiteral("Paper"), setup.paper);
    WriteProfileInt(kPageSetupSection, QStringLiteral("Orientation"), setup.orientation);
}

namespace {

constexpr double kHundredthsPerMillimetre = 100.0;

QMarginsF ToMillimetres(const Rect& margins)
{
    return QMarginsF(margins.left / kHundredthsPerMillimetre, margins.top / kHundredthsPerMillimetre,
                     margins.right / kHundredthsPerMillimetre, margins.bottom / kHundredthsPerMillimetre);
}

Rect ToHundredths(const QMarginsF& margins)
{
    // Rounding makes up for binary fractions: 12.7 mm times 100 may fall just short of 1270, and
    // cutting it off would lose a hundredth.
    const auto hundredths = [](qreal millimetres) { return int32_t(qRound(millimetres * kHundredthsPerMillimetre)); };
    return {hundredths(margins.left()), hundredths(margins.top()), hundredths(margins.right()),
            hundredths(margins.bottom())};
}

// Runs the dialog on the device's printer and takes its paper and orientation; false when cancelled.
bool RunDialogOn(QPrinter& printer, PageSetup& setup, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    // On cancel the set-up is left as it was, because its fields are written only after this test.
    if (Modal().RunDialog(dialog) != IDOK)
        return false;
    const QPageLayout layout = printer.pageLayout();
    setup.paper = int32_t(layout.pageSize().id());
    setup.orientation = layout.orientation() == QPageLayout::Portrait ? PageSetup::kPortrait : PageSetup::kLandscape;
    return true;
}

} // namespace

bool RunPageSetupDialog(PageSetup& setup, QWidget* parent)
{
    // The device serves only to hold a QPrinter prepared from the set-up; no document is started
    // on it.
    PrinterDevice device(setup, {});
    return RunDialogOn(*device.printer_, setup, parent);
}

bool RunPageSetupDialog(PageSetup& setup, QWidget* parent, Rect& margins, Rect& minimumMargins)
{
    PrinterDevice device(setup, {});
    // This has to follow the construction, which sets all margins to zero. A margin of 2000 goes
    // in as 20 mm.
    device.printer_->setPageMargins(ToMillimetres(margins), QPageLayout::Millimeter);
    if (!RunDialogOn(*device.printer_, setup, parent))
        return false;
    QPageLayout layout = device.printer_->pageLayout();
    // The layout is a copy that may be in another unit after the dialog. Setting millimetres
    // converts both the margins and the minimum margins before they are read.
    layout.setUnits(QPageLayout::Millimeter);
    margins = ToHundredths(layout.margins());
    minimumMargins = ToHundredths(layout.minimumMargins());
    return true;
}

std::vector<QString> SystemPrinterNames()
{
    std::vector<QString> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name);
    return names;
}

PrinterDevice::PrinterDevice(const PageSetup& setup, const QString& outputPath)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (setup.printer.isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        // This replaces the resolution chosen by the high-resolution mode, so one inch of a PDF
        // page is 300 device pixels.
        printer_->setResolution(kPdfResolution);
        printer_->setOutputFileName(outputPath);
    } else {
        printer_->setPrinterName(setup.printer);
    }
    printer_->setPageSize(QPageSize(QPageSize::PageSizeId(setup.paper)));
    printer_->setPageOrientation(setup.orientation == PageSetup::kPortrait ? QPageLayout::Portrait
                                                                           : QPageLayout::Landscape);
    // The printer's own unprintable border is the page's only margin: the map adds its own.
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Defined here because the header only declares QPrinter and DeviceContext, and the unique
// pointers need the full types to delete them.
PrinterDevice::~PrinterDevice() = default;

PrinterMetrics PrinterDevice::Metrics() const
{
    PrinterMetrics m;
    m.dpiX = printer_->logicalDpiX();
    m.dpiY = printer_->logicalDpiY();
    const QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    const QRectF pageMm = printer_->pageRect(QPrinter::Millimeter);
    m.physicalWidth = int32_t(std::lround(paper.width()));
    m.physicalHeight = int32_t(std::lround(paper.height()));
    m.horzRes = int32_t(std::lround(page.width()));
    m.vertRes = int32_t(std::lround(page.height()));
    // The offset is the distance between the corners of the two rectangles, so it is zero where
    // the printable area begins at the sheet's edge.
    m.offsetX = int32_t(std::lround(page.left() - paper.left()));
    m.offsetY = int32_t(std::lround(page.top() - paper.top()));
    m.horzSizeMm = int32_t(std::lround(pageMm.width()));
    m.vertSizeMm = int32_t(std::lround(pageMm.height()));
    return m;
}

QString PrinterDevice::DeviceName() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF") : printer_->printerName();
}

QString PrinterDevice::PortName() const
{
    // For a PDF only the file name is given, without its directory.
    return printer_->outputFormat() == QPrinter::PdfFormat ? QFileInfo(printer_->outputFileName()).fileName()
                                                           : printer_->printerName();
}

bool PrinterDevice::StartDoc(const QString& documentName)
{
    // The name is set before the context is made, because beginning to paint is what opens the
    // print job.
    printer_->setDocName(documentName);
    dc_ = std::make_unique<DeviceContext>(printer_.get(), true);
    // An inactive painter means the job could not be opened. Dropping the context makes the later
    // calls see that no document is running.
    if (!dc_->Painter().isActive()) {
        dc_.reset();
        return false;
    }
    pages_ = 0;
    return true;
}

DeviceContext* PrinterDevice::StartPage()
{
    if (!dc_)
        return nullptr;
    // The painter spans the document: every page after the first begins with a new sheet.
    if (pages_++ > 0 && !printer_->newPage())
        return nullptr;
    return dc_.get();
}

bool PrinterDevice::EndPage()
{
    // There is nothing to close here: the sheet ends when the next StartPage calls newPage or when
    // EndDoc ends the painter.
    return dc_ != nullptr;
}

bool PrinterDevice::EndDoc()
{
    if (!dc_)
        return false;
    // The painter is ended explicitly because its result tells whether the job succeeded;
    // destroying the context would lose it.
    const bool ended = dc_->Painter().end();
    dc_.reset();
    return ended;
}

void PrinterDevice::AbortDoc()
{
    if (!dc_)
        return;
    // The abort comes while the painter is still active, since ending the painter would complete
    // the job.
    printer_->abort();
    dc_.reset();
}

ImagePrintDevice::ImagePrintDevice(const PrinterMetrics& metrics, QString name) : metrics_(metrics), name_(std::move(name)) {}

ImagePrintDevice::~ImagePrintDevice() = default;

bool ImagePrintDevice::StartDoc(const QString&)
{
    // Clearing the image keeps LastPage from showing a page of the previous document.
    finished_ = QImage();
    return metrics_.horzRes > 0 && metrics_.vertRes > 0;
}

DeviceContext* ImagePrintDevice::StartPage()
{
    // The old context paints on page_, so it must go before that image is replaced.
    dc_.reset();
    page_ = QImage(metrics_.horzRes, metrics_.vertRes, QImage::Format_RGB32);
    if (page_.isNull())
        return nullptr;
    // The resolution is set before painting begins so that the painter sees it; 96 dpi becomes
    // 3780 dots per metre.
    page_.setDotsPerMeterX(int(std::lround(metrics_.dpiX * kInchesPerMetre)));
    page_.setDotsPerMeterY(int(std::lround(metrics_.dpiY * kInchesPerMetre)));
    page_.fill(Qt::white);
    dc_ = std::make_unique<DeviceContext>(&page_, true);
    return dc_.get();
}

bool ImagePrintDevice::EndPage()
{
    if (!dc_)
        return false;
    // Painting must end before the image is handed on. The copy shares its pixels, and the next
    // StartPage gives page_ a new image, so the finished page stays unchanged.
    dc_.reset();
    finished_ = page_;
    return true;
}

bool ImagePrintDevice::EndDoc()
{
    // A page begun but not ended is dropped here; LastPage keeps the last one that passed through
    // EndPage.
    dc_.reset();
    return true;
}

void ImagePrintDevice::AbortDoc()
{
    dc_.reset();
}

} // namespace tw
