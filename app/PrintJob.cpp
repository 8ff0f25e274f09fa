/*
 * Runs a print job from command to finished document: it settles options, printer and page grid,
 * then draws page after page on the device. OnFilePrint and OnFilePrintDirect both lead through
 * RunPrintJob, which prepares the job, may ask for a PDF path, and hands over to PrintPages.
 * RenderPages draws the same pages into images instead. The grid, ratio and page block are members
 * shared by all these steps, and OnBeginPrinting recomputes the grid from the job's metrics, so it
 * has to run before pages are counted or drawn.
 */
#include "app/PrintJob.h"

#include "app/AppPrinter.h"
#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "dialogs/PrintOptionsDlg.h"
#include "dialogs/PrintingStatusDlg.h"
#include "platform/DesktopServices.h"
#include "platform/DeviceContext.h"
#include "platform/ResourceStrings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kPageDescriptionString = 61508;
constexpr uint32_t kPortOnString = 61504;
constexpr uint32_t kPortToFileString = 61513;
constexpr uint32_t kPrintingPageString = 61622;
constexpr uint32_t kCannotStartString = 61702;
// Windows keeps no more of a print job's name.
constexpr int32_t kDocumentNameLength = 31;
constexpr int32_t kPointsPerInch = 72;

// The fallback keeps messages and page texts usable when the string resource cannot be loaded.
QString ResourceText(uint32_t id, const char* fallback)
{
    return tw::LoadResourceString(id).value_or(QString::fromUtf8(fallback));
}

// Rounds up, so a part page counts as a page: 1200 over 540 gives 3. A divisor of 0 or less gives
// 1 instead of a division fault.
int32_t CeilDiv(int32_t a, int32_t b)
{
    return b > 0 ? (a + b - 1) / b : 1;
}

// Row and column of a page of more than 1 in the block's corner.
void PlaceCorner(int32_t page, int32_t columns, int32_t& row, int32_t& column)
{
    if (page <= 1 || columns <= 0)
        return;
    // Rows and columns count from 1 here: page 5 with 3 columns is row 2, column 2.
    row = (page - 1) / columns + 1;
    column = (page - 1) % columns + 1;
}

} // namespace

LastPrintOptions& LastPrint()
{
    return Shell().g_lastPrint;
}

// A page number of 1 or less leaves that corner at PageBlock's own defaults, because PlaceCorner
// then writes nothing.
PageBlock BlockOfRange(int32_t fromPage, int32_t toPage, int32_t columns)
{
    PageBlock block;
    PlaceCorner(fromPage, columns, block.firstRow, block.firstColumn);
    PlaceCorner(toPage, columns, block.lastRow, block.lastColumn);
    return block;
}

// Prints the rectangle between two corner pages, not the run of numbers between them. With 3
// columns, the corners of pages 2 and 6 give 2, 3, 5, 6, without page 4. When the last corner lies
// left of or above the first, that direction runs backwards: the corners of pages 6 and 2 give 6,
// 5, 3, 2.
std::vector<int32_t> PagesInPrintOrder(const PageBlock& block, int32_t columns, int32_t rows, bool singlePage)
{
    const int32_t columnStep = block.lastColumn >= block.firstColumn ? 1 : -1;
    const int32_t rowStep = block.lastRow >= block.firstRow ? 1 : -1;
    const int32_t columnLimit = singlePage ? 1 : columns;
    const int32_t rowLimit = singlePage ? 1 : rows;
    // The end values are exclusive, one step past the last one wanted. An unset last corner
    // reaches to the edge of the grid, or to the single page of a map printed on one page.
    const int32_t endColumn = block.lastColumn == kPageCountUnset ? columnLimit + 1 : block.lastColumn + columnStep;
    const int32_t endRow = block.lastRow == kPageCountUnset ? rowLimit + 1 : block.lastRow + rowStep;
    std::vector<int32_t> pages;
    // Each end lies beyond its first value in the step's direction, so the loops always reach it.
    for (int32_t row = block.firstRow; row != endRow; row += rowStep)
        for (int32_t column = block.firstColumn; column != endColumn; column += columnStep)
            pages.push_back(columns * (row - 1) + column);
    return pages;
}

// Text extents depend on the resolution of the device, so a single-pixel image is given the
// printer's: 600 dpi become 23622 dots per metre. This lets pages be measured before a document is
// started. The resolution has to be set before the context is built on the image.
PrintMeasuringContext::PrintMeasuringContext(const tw::PrinterMetrics& metrics) : probe_(1, 1, QImage::Format_RGB32)
{
    constexpr double inchesPerMetre = 39.37007874;
    probe_.setDotsPerMeterX(int(std::lround(std::max(metrics.dpiX, 1) * inchesPerMetre)));
    probe_.setDotsPerMeterY(int(std::lround(std::max(metrics.dpiY, 1) * inchesPerMetre)));
    dc_ = std::make_unique<tw::DeviceContext>(&probe_, true);
}

PrintMeasuringContext::~PrintMeasuringContext() = default;

void CPHScrollView::OnBeginPrinting(tw::DeviceContext& dc, CPrintJobInfo& job)
{
    const tw::PrinterMetrics& m = job.metrics;
    printerWidth = m.horzRes;
    printerHeight = m.vertRes;
    printerDpiX = m.dpiX;
    printerDpiY = m.dpiY;
    // Without a resolution the divisions below are impossible; the page size and grid of the
    // previous call then stay in force.
    if (printerDpiX <= 0 || printerDpiY <= 0)
        return;
    // The page size is in points: 4800 pixels at 600 dpi are 576.
    pageWidth = printerWidth * kPointsPerInch / printerDpiX;
    pageHeight = printerHeight * kPointsPerInch / printerDpiY;
    // With fixedGrid set, the page counts already held are kept. Otherwise they follow from the
    // content, with at least one page each way even for empty content.
    if (!fixedGrid) {
        pageColumns = maxColumns = std::max(CeilDiv(contentWidth, pageWidth), 1);
        pageRows = maxRows = std::max(CeilDiv(contentHeight, pageHeight), 1);
    }
    dc.SetWindowOrg(0, 0);
    // In GDI the two extents count only in a mode such as this one, so the mode is chosen before
    // them. 72 logical units then span one inch of printer pixels, which makes a unit a point.
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowExt(kPointsPerInch, kPointsPerInch);
    dc.SetViewportExt(printerDpiX, printerDpiY);
}

// Runs again after every StartPage, since the mapping has to be set on the context of that page.
// Shifting the window origin by whole pages brings the page's part of the content to the corner:
// page 5 of 3 columns starts at one page width and one page height.
void CPHScrollView::OnPrepareDC(tw::DeviceContext& dc, CPrintJobInfo& job)
{
    const int32_t columns = std::max(pageColumns, 1);
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowExt(kPointsPerInch, kPointsPerInch);
    dc.SetViewportExt(std::max(printerDpiX, 1), std::max(printerDpiY, 1));
    dc.SetWindowOrg((job.currentPage - 1) % columns * pageWidth, (job.currentPage - 1) / columns * pageHeight);
}

// Code put here must bear being called twice for one begin: PreparePrintJob calls it on cancel and
// on a preview request, although MeasurePages has already ended its own measuring.
void CPHScrollView::OnEndPrinting(CPrintJobInfo&) {}

std::unique_ptr<tw::PrintDevice> CPHScrollView::CreatePrinterDC(const QString& pdfPath)
{
    return CreateAppPrinter(pdfPath);
}

// Each change in the dialog comes back through OnPrintDialogChange while the dialog is open. The
// callbacks refer to the job, which outlives the modal loop.
bool CPHScrollView::RunPrintDialog(PrintDialogValues& values, CPrintJobInfo& job)
{
    CPrintOptionsDialog dialog(values, PrintOwnerWindow());
    dialog.SetOwner([this, &job](PrintDialogValues& changed) { OnPrintDialogChange(changed, job); });
    dialog.SetPreviewRequest([this] { previewRequested = 1; });
    // Cleared before the dialog runs, so that a request from an earlier dialog is not taken for a
    // new one. PreparePrintJob and RunPrintJob read it afterwards.
    previewRequested = 0;
    return dialog.DoModal() == tw::IDOK;
}

// Does a begin and end of printing on the measuring context just to fill the page counts. A device
// already in the job is kept; if none can be made, job.device stays empty, which PreparePrintJob
// checks later.
void CPHScrollView::MeasurePages(CPrintJobInfo& job)
{
    if (!job.device)
        job.device = CreatePrinterDC({});
    if (!job.device)
        return;
    job.metrics = job.device->Metrics();
    PrintMeasuringContext measuring(job.metrics);
    OnBeginPrinting(measuring.Dc(), job);
    OnEndPrinting(job);
}

// The counterpart of TakeDialogValues: a setting the user can change has to be copied in both, or
// it is lost at the next change. kindMask goes only this way, as it limits the dialog's choices.
void CPHScrollView::FillDialogValues(PrintDialogValues& values, const CPrintJobInfo& job) const
{
    values.options = job.options;
    values.kindMask = job.kindMask;
    values.maxRows = maxRows;
    values.maxColumns = maxColumns;
    values.pagesDown = pageRows;
    values.pagesAcross = pageColumns;
    values.ratio = printRatio;
    values.fitMode = fitMode;
}

void CPHScrollView::TakeDialogValues(const PrintDialogValues& values, CPrintJobInfo& job)
{
    job.options = values.options;
    maxRows = values.maxRows;
    maxColumns = values.maxColumns;
    pageRows = values.pagesDown;
    pageColumns = values.pagesAcross;
    printRatio = values.ratio;
    fitMode = values.fitMode;
}

// The order matters: the dialog's values are taken first, then measured with, and the resulting
// counts go back to the dialog. A changed printer drops the device, so that MeasurePages makes one
// for the new printer and reads its metrics.
void CPHScrollView::OnPrintDialogChange(PrintDialogValues& dialog, CPrintJobInfo& job)
{
    TakeDialogValues(dialog, job);
    if (dialog.printer != AppPageSetup().printer) {
        AppPageSetup().printer = dialog.printer;
        job.device.reset();
    }
    MeasurePages(job);
    FillDialogValues(dialog, job);
}

void CPHScrollView::SetBlockFromRange(const CPrintJobInfo& job)
{
    // The corners depend on pageColumns, so the block has to be set again whenever the grid may
    // have changed.
    const PageBlock range = BlockOfRange(job.fromPage, job.toPage, pageColumns);
    if (job.fromPage > 1) {
        block.firstRow = range.firstRow;
        block.firstColumn = range.firstColumn;
    }
    if (job.toPage > 1) {
        block.lastRow = range.lastRow;
        block.lastColumn = range.lastColumn;
    }
}

// False means that nothing is to be printed now: the dialog was cancelled, a preview was asked
// for, or there is no printer. RunPrintJob tells the preview apart by previewRequested.
bool CPHScrollView::PreparePrintJob(CPrintJobInfo& job)
{
    block = PageBlock{};
    // The clamps further down need a maximum that is not below the minimum.
    job.maxPage = std::max(job.maxPage, job.minPage);
    if (!job.preview && !job.direct) {
        SetBlockFromRange(job);
        job.fromPage = job.minPage;
        job.toPage = job.maxPage;
        MeasurePages(job);
        PrintDialogValues& values = job.dialog;
        values.copies = LastPrint().copies;
        values.collate = LastPrint().collate;
        values.printer = AppPageSetup().printer;
        FillDialogValues(values, job);
        if (!RunPrintDialog(values, job)) {
            job.options = values.options; // the kind and flags chosen survive a cancel
            OnEndPrinting(job);
            return false;
        }
        // Copies and collation are remembered only when the dialog was confirmed.
        LastPrint().copies = values.copies;
        LastPrint().collate = values.collate;
        TakeDialogValues(values, job);
        // The grid is forced to one page before maxPage is computed from it, so the page range
        // below shrinks with it.
        if (job.options.printKind == PRINT_MAP && job.options.onePage)
            pageRows = pageColumns = values.pagesDown = values.pagesAcross = 1;
        job.minPage = 1;
        job.maxPage = pageColumns * pageRows;
        // A first page of 0 or less stands for all pages. Otherwise a last page before the first
        // is raised to it, so from 4 to 2 becomes 4 to 4.
        const bool allPages = values.fromPage <= 0;
        job.fromPage = allPages ? job.minPage : values.fromPage;
        job.toPage = allPages ? job.maxPage : std::max(values.toPage, values.fromPage);
        // Checked only after the dialog's values are stored in the view and the job, so the
        // preview starts from the settings just chosen.
        if (previewRequested) {
            OnEndPrinting(job);
            return false;
        }
    } else {
        MeasurePages(job);
        job.fromPage = job.minPage;
        job.toPage = job.maxPage;
    }
    if (!job.device)
        return false;
    // A range beyond the pages (a map on one page) prints what there is.
    job.fromPage = std::clamp(job.fromPage, job.minPage, job.maxPage);
    job.toPage = std::clamp(job.toPage, job.minPage, job.maxPage);
    // Repeated here because the grid and the range are final only now.
    SetBlockFromRange(job);
    job.pageDescription = ResourceText(kPageDescriptionString, "Page %u\nPages %u-%u\n");
    return true;
}

std::optional<QString> CPHScrollView::ChoosePdfPath() const
{
    tw::FileChoice choice;
    choice.open = false;
    choice.defaultExtension = QStringLiteral("pdf");
    // Only the last extension is replaced: a document "plan.v2.abc" is offered as "plan.v2.pdf".
    choice.fileName = QFileInfo(PrintDocumentName()).completeBaseName() + QStringLiteral(".pdf");
    choice.filter = QStringLiteral("PDF (*.pdf)|*.pdf||");
    choice.overwritePrompt = true;
    return tw::Modal().ChooseFile(PrintOwnerWindow(), choice);
}

// An empty printer name in the page setup stands for output to a PDF file.
void CPHScrollView::OnFilePrint()
{
    CPrintJobInfo job;
    RunPrintJob(job, AppPageSetup().printer.isEmpty());
}

void CPHScrollView::OnFilePrintDirect(const QString& printerName)
{
    CPrintJobInfo job;
    job.direct = true;
    if (!printerName.isEmpty()) {
        // The device goes into the job before preparation, so MeasurePages keeps it and the pages
        // are laid out for this printer, without changing the one in the page setup.
        job.device = CreateNamedPrinter(printerName);
        if (!job.device) {
            AppMessageBox(ResourceText(kCannotStartString, "Could not start print job."), tw::MB_ICONERROR);
            return;
        }
    }
    RunPrintJob(job, printerName.isEmpty() && AppPageSetup().printer.isEmpty());
}

void CPHScrollView::RunPrintJob(CPrintJobInfo& job, bool toPdfFile)
{
    if (!OnPreparePrinting(job)) {
        if (previewRequested)
            OnFilePrintPreview();
        return;
    }
    if (toPdfFile) {
        const std::optional<QString> path = ChoosePdfPath();
        if (!path)
            return;
        // Replaces the device used for measuring, which was made without a path, by one that
        // writes to the chosen file; the metrics have to follow it.
        job.device = CreatePrinterDC(*path);
        if (!job.device) {
            AppMessageBox(ResourceText(kCannotStartString, "Could not start print job."), tw::MB_ICONERROR);
            return;
        }
        job.metrics = job.device->Metrics();
    }
    PrintPages(job);
}

// Needs a device in the job. The result is true only when every page was ended and the job was
// neither cancelled nor stopped.
bool CPHScrollView::PrintPages(CPrintJobInfo& job)
{
    tw::PrintDevice& device = *job.device;
    const QString name = PrintDocumentName().left(kDocumentNameLength);
    const bool toFile = AppPageSetup().printer.isEmpty();
    const QString port = ResourceText(toFile ? kPortToFileString : kPortOnString, toFile ? "to %1" : "on %1")
                             .arg(device.PortName());
    // Printing begins afresh with the metrics of the device really used, because the measuring
    // done during preparation has already been ended.
    job.metrics = device.Metrics();
    PrintMeasuringContext measuring(job.metrics);
    OnBeginPrinting(measuring.Dc(), job);
    CPrintingStatusDlg status(name, device.DeviceName(), port, PrintOwnerWindow());
    // While the job prints, only its status window takes input.
    status.setWindowModality(Qt::ApplicationModal);
    status.Open();
    if (!device.StartDoc(name)) {
        OnEndPrinting(job);
        status.close();
        AppMessageBox(ResourceText(kCannotStartString, "Could not start print job."), tw::MB_ICONERROR);
        return false;
    }
    // OnBeginPrinting may have changed the grid, so range and block are brought into line with it
    // once more.
    job.fromPage = std::clamp(job.fromPage, job.minPage, job.maxPage);
    job.toPage = std::clamp(job.toPage, job.minPage, job.maxPage);
    SetBlockFromRange(job);
    const bool singlePage = job.options.printKind == PRINT_MAP && job.options.onePage;
    const QString progress = ResourceText(kPrintingPageString, "%d");
    bool completed = true;
    for (int32_t page : PagesInPrintOrder(block, pageColumns, pageRows, singlePage)) {
        job.currentPage = page;
        status.SetPageText(QString(progress).replace(QStringLiteral("%d"), QString::number(page)));
        // No context means that the page could not be started; the document is then aborted, not
        // ended.
        tw::DeviceContext* dc = device.StartPage();
        if (!dc) {
            completed = false;
            break;
        }
        // The mapping has to be in place before OnPrint draws, as it selects which part of the
        // content falls on this page.
        OnPrepareDC(*dc, job);
        OnPrint(*dc, job);
        if (!device.EndPage()) {
            completed = false;
            break;
        }
        // Lets the status window handle a click on its cancel button. The flag is looked at only
        // between pages, so a page already begun is completed.
        QCoreApplication::processEvents();
        if (status.Cancelled() || !job.continuePrinting) {
            completed = false;
            break;
        }
    }
    if (completed)
        device.EndDoc();
    else
        device.AbortDoc();
    // Reached after success and abort alike, to match the begin above; the failed StartDoc has its
    // own call.
    OnEndPrinting(job);
    status.close();
    return completed;
}

// Expects metrics already filled in by a preparation, else the result is empty. The pages come in
// plain order from 1 up to the limit, without regard to the chosen range or block.
std::vector<QImage> CPHScrollView::RenderPages(CPrintJobInfo& job, int32_t dpi, int32_t limit)
{
    std::vector<QImage> sheets;
    if (job.metrics.dpiX <= 0 || job.metrics.dpiY <= 0)
        return sheets;
    // The job itself keeps the scaled metrics, so the layout and drawing calls below all work at
    // the requested resolution.
    job.metrics = tw::ScaledMetrics(job.metrics, dpi);
    PrintMeasuringContext measuring(job.metrics);
    OnBeginPrinting(measuring.Dc(), job);
    tw::ImagePrintDevice device(job.metrics);
    if (!device.StartDoc(PrintDocumentName()))
        return sheets;
    const int32_t last = std::min(job.maxPage, limit);
    for (int32_t page = 1; page <= last && job.continuePrinting; ++page) {
        job.currentPage = page;
        tw::DeviceContext* dc = device.StartPage();
        if (!dc)
            break;
        OnPrepareDC(*dc, job);
        OnPrint(*dc, job);
        device.EndPage();
        // The device's image covers just the printable area. Drawing it at the offset on a white
        // sheet of the physical size shows the unprintable border as on paper.
        QImage sheet(job.metrics.physicalWidth, job.metrics.physicalHeight, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        painter.drawImage(QPoint(job.metrics.offsetX, job.metrics.offsetY), device.LastPage());
        sheets.push_back(sheet);
    }
    device.EndDoc();
    return sheets;
}
