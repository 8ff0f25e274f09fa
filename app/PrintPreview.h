#pragma once
// The print preview: the pages of a job on screen before printing. A job of several pages opens as a
// grid of all its pages, laid out as they tile the content, with a red frame round the current page;
// clicking a page shows it alone, where clicks zoom in and out. Printing from the preview prints once;
// a preview that the print dialog opened gives the dialog back when it closes.
#include "app/PrintJob.h"
#include "platform/CommandRouting.h"

#include <QDialog>
#include <QImage>

#include <vector>

class QLabel;
class QToolBar;
class QAction;

class CPHPreviewView : public QDialog, public tw::CommandTarget {
    Q_OBJECT
public:
    // Pages are shown at this resolution; a job shows at most so many pages.
    static constexpr int32_t kPreviewDpi = 72;
    static constexpr int32_t kMaxPreviewPages = 64;
    // The zoom states of a single page: the page fitted, twice and four times that.
    static constexpr int32_t kZoomOut = 0;
    static constexpr int32_t kZoomLargest = 2;

    explicit CPHPreviewView(CPHScrollView& printView, QWidget* parent = nullptr);
    ~CPHPreviewView() override;

    // Prepares the job and draws its pages; false when the view refused to print.
    bool SetPrintView();

    bool IsGridMode() const { return gridMode_; }
    int32_t CurrentPage() const { return currentPage_; }
    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    int32_t ZoomState() const { return zoomState_; }
    int32_t MaxPage() const { return int32_t(pages_.size()); }
    const std::vector<QImage>& Pages() const { return pages_; }
    // The status text of the current page ("Page 2", or "Pages 2-6" in grid mode).
    QString PageNumberText() const;
    // Whether printing was chosen; the caller prints after the preview is gone.
    bool PrintChosen() const { return printChosen_; }

    // The preview's commands.
    void OnNextPage();
    void OnPreviousPage();
    void OnRowDown();
    void OnRowUp();
    void OnZoomIn();
    void OnZoomOut();
    void OnTogglePageCount();
    void OnPreviewPrint();
    void OnPreviewClose();
    // A click on a page (index from 0): in the grid it shows the page alone, else it zooms.
    void OnPageClicked(int32_t index);
    // The screen rectangle of a page in the preview's page area.
    QRect PageRect(int32_t index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void reject() override { OnPreviewClose(); }

private:
    void SetCurrentPage(int32_t page);
    void UpdateCommands();
    QRect PageArea() const;

    CPHScrollView& printView_;
    CPrintJobInfo job_;
    std::vector<QImage> pages_;
    bool gridMode_ = false;
    int32_t columns_ = 1;
    int32_t rows_ = 1;
    int32_t currentPage_ = 1;
    int32_t zoomState_ = kZoomOut;
    bool printChosen_ = false;
    QToolBar* toolBar_ = nullptr;
    QLabel* status_ = nullptr;
    QAction* actions_[7] = {};
};

// Opens the print preview of the view's pages; from outside the map view too (the schedule report).
// True when the preview was left by printing.
bool ShowPrintPreview(CPHScrollView& printView, QWidget* parent);
