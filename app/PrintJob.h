#pragma once
// A print job and the page grid it prints. The content of a print is cut into a grid of pages (columns
// across, rows down); the user chooses the tiling in the print dialog and sees the grid change at once,
// and a range of pages prints a rectangular block of the grid. CPHScrollView runs the job for any view
// that draws pages (the map view, the schedule report): the view lays out and draws the pages through
// the print operations it overrides.
#include "platform/PrintDevice.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
namespace tw {
class DeviceContext;
}

enum PrintKind : int32_t { PRINT_MAP = 0, PRINT_TEXT = 1, PRINT_SCHEDULE = 2 };

// The kinds a job may print, as bits of its kind-enable mask.
inline constexpr int32_t kPrintMapEnabled = 1;
inline constexpr int32_t kPrintTextEnabled = 2;
inline constexpr int32_t kPrintScheduleEnabled = 4;
inline constexpr int32_t kAllPrintKinds = 7;

// The last page of a job whose page count is not known yet; also a last row or column that runs to
// the grid's end.
inline constexpr int32_t kPageCountUnset = 0xFFFF;

// Which tiling value the user changed last: none (the layout chooses), pages across or down, ratio.
enum FitMode : int32_t { FIT_NONE = 0, FIT_PAGES = 1, FIT_RATIO = 2 };

// The options of a job that the next job starts with.
struct PrintOptions {
    int32_t printKind = PRINT_MAP;
    int32_t onePage = 1;
    int32_t allNodes = 0;
    int32_t byTopic = 0;
    friend bool operator==(const PrintOptions&, const PrintOptions&) = default;
};

// What the program remembers of the last job while it runs (never saved).
struct LastPrintOptions {
    PrintOptions options;
    int32_t copies = 1;
    int32_t collate = 1;
};
LastPrintOptions& LastPrint();

// The values the print options dialog shows and edits.
struct PrintDialogValues {
    PrintOptions options;
    int32_t kindMask = kAllPrintKinds;
    int32_t copies = 1;
    int32_t collate = 1;
    int32_t maxColumns = 1; // the grid at 100 %, shown only
    int32_t maxRows = 1;
    int32_t pagesAcross = 1;
    int32_t pagesDown = 1;
    int32_t ratio = 100;
    int32_t fitMode = FIT_NONE;
    int32_t fromPage = 0; // 0: all pages
    int32_t toPage = 0;
    QString printer; // empty: a PDF file
};

class CPrintJobInfo {
public:
    CPrintJobInfo() = default;
    CPrintJobInfo(const CPrintJobInfo&) = delete;
    CPrintJobInfo& operator=(const CPrintJobInfo&) = delete;

    int32_t minPage = 1;
    int32_t maxPage = kPageCountUnset;
    int32_t fromPage = 0;
    int32_t toPage = 0;
    int32_t currentPage = 1;
    bool continuePrinting = true;
    bool preview = false;
    bool direct = false; // printed without a dialog
    PrintOptions options;
    int32_t kindMask = 0;
    PrintDialogValues dialog;
    int32_t previewPages = 1;
    QString pageDescription;
    tw::PrinterMetrics metrics; // of the job's printer
    std::unique_ptr<tw::PrintDevice> device;
};

// A 1-based rectangular block of the page grid; a last row or column of kPageCountUnset runs to the
// grid's end.
struct PageBlock {
    int32_t firstRow = 1;
    int32_t firstColumn = 1;
    int32_t lastRow = 1;
    int32_t lastColumn = 1;
};

// The block a page range selects in a grid of that many columns: pages of 1 or less stand for row 1,
// column 1.
PageBlock BlockOfRange(int32_t fromPage, int32_t toPage, int32_t columns);
// The pages of the block in printing order: rows from the first to the last, each from its first to its
// last column, backwards where the last lies before the first. A single page is printed by a job
// limited to one page (a map printed on one page).
std::vector<int32_t> PagesInPrintOrder(const PageBlock& block, int32_t columns, int32_t rows, bool singlePage);

class CPHScrollView {
public:
    static constexpr int32_t kMinRatio = 10;
    static constexpr int32_t kMaxRatio = 100;

    CPHScrollView() = default;
    CPHScrollView(const CPHScrollView&) = delete;
    CPHScrollView& operator=(const CPHScrollView&) = delete;
    virtual ~CPHScrollView() = default;

    // The grid fields.
    int32_t contentWidth = 0; // points
    int32_t contentHeight = 0;
    int32_t printerWidth = 0; // printable area, device pixels
    int32_t printerHeight = 0;
    int32_t printerDpiX = 0;
    int32_t printerDpiY = 0;
    int32_t pageWidth = 0; // printable area, points
    int32_t pageHeight = 0;
    int32_t fitMode = FIT_NONE;
    int32_t printRatio = 100;
    int32_t pageRows = 1;
    int32_t pageColumns = 1;
    int32_t maxRows = 1;
    int32_t maxColumns = 1;
    PageBlock block;
    int32_t fixedGrid = 0;
    int32_t previewRequested = 0;

    // The print operations a view overrides. The layout and page preparation get a device context
    // whose device has the printer's resolution; the metrics are the job's.
    virtual bool OnPreparePrinting(CPrintJobInfo& job) = 0;
    virtual void OnBeginPrinting(tw::DeviceContext& dc, CPrintJobInfo& job);
    virtual void OnPrepareDC(tw::DeviceContext& dc, CPrintJobInfo& job);
    virtual void OnPrint(tw::DeviceContext& dc, CPrintJobInfo& job) = 0;
    virtual void OnEndPrinting(CPrintJobInfo& job);
    // The name the document prints under and the window the job's dialogs belong to.
    virtual QString PrintDocumentName() const = 0;
    virtual QWidget* PrintOwnerWindow() const = 0;

    // The print preparation with the options dialog; false when nothing is to be printed (cancelled,
    // no printer, or the dialog asked for the preview).
    bool PreparePrintJob(CPrintJobInfo& job);
    // Lays the pages out on the job's printer without printing anything.
    void MeasurePages(CPrintJobInfo& job);
    // The open print dialog changed its values: the pages are measured anew and the dialog shows the
    // resulting grid.
    void OnPrintDialogChange(PrintDialogValues& dialog, CPrintJobInfo& job);
    // The print command: dialog, output file, the pages of the chosen block, the status window.
    void OnFilePrint();
    // The print-directly command (and the command line's print switches): no dialog, every page in
    // order, on the application's printer or, when named, on that printer of the system; a named
    // printer that is not there gives the message that the job could not start.
    void OnFilePrintDirect(const QString& printerName = {});
    // Prints a prepared job on its device; false when the document could not be started (the user was
    // told) or printing stopped early.
    bool PrintPages(CPrintJobInfo& job);
    // Draws the pages of a prepared job, at most the limit, into white images of the whole sheet at the
    // resolution (the print preview); the job is laid out anew at that resolution.
    std::vector<QImage> RenderPages(CPrintJobInfo& job, int32_t dpi, int32_t limit);

protected:
    // Shows the options dialog for the job; true on OK. A view replaces it only in tests.
    virtual bool RunPrintDialog(PrintDialogValues& values, CPrintJobInfo& job);
    // The application's printer for a job, writing PDF to the path; null when there is none.
    virtual std::unique_ptr<tw::PrintDevice> CreatePrinterDC(const QString& pdfPath);
    // The print preview of this view (the dialog's preview button).
    virtual void OnFilePrintPreview() {}

private:
    // Prepares and prints the job; a job printing to the application's PDF file asks for the file.
    void RunPrintJob(CPrintJobInfo& job, bool toPdfFile);
    // The page-range block of the job with the current column count.
    void SetBlockFromRange(const CPrintJobInfo& job);
    // Hands the grid and options to the dialog values, and takes them back.
    void FillDialogValues(PrintDialogValues& values, const CPrintJobInfo& job) const;
    void TakeDialogValues(const PrintDialogValues& values, CPrintJobInfo& job);
    // The PDF file to print to; nothing when the user cancels.
    std::optional<QString> ChoosePdfPath() const;
};

// A printing device context for measuring at the printer's resolution: layouts measure text with it.
class PrintMeasuringContext {
public:
    explicit PrintMeasuringContext(const tw::PrinterMetrics& metrics);
    ~PrintMeasuringContext();
    tw::DeviceContext& Dc() { return *dc_; }

private:
    QImage probe_;
    std::unique_ptr<tw::DeviceContext> dc_;
};
