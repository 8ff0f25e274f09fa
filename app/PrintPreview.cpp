/*
 * Shows a view's pages as images in a dialog, either as the whole grid or one at a time with zoom.
 * SetPrintView has the view prepare and render the job and must succeed before the dialog runs.
 * Paging, zooming and clicking all end in SetCurrentPage, which bounds the page, refreshes the
 * commands and repaints. Painting and mouse clicks share the rectangles from PageRect. Closing
 * ends the preview's job, and ShowPrintPreview starts the real print only after the dialog is
 * gone.
 */
#include "app/PrintPreview.h"

#include "model/CommandIds.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint32_t kButtonTextsString = 130;
constexpr uint32_t kOnePageString = 61613;
constexpr uint32_t kManyPagesString = 61614;
constexpr uint32_t kProductNameString = 61603;
// Room round the pages and between them, and the current page's frame colour.
constexpr int32_t kEdge = 8;
constexpr int32_t kGap = 4;
const QColor kCurrentFrame(255, 0, 0);
const QColor kWorkspace(128, 128, 128);

enum PreviewAction { ACT_PRINT, ACT_ZOOM_IN, ACT_ZOOM_OUT, ACT_PREVIOUS, ACT_NEXT, ACT_PAGES, ACT_CLOSE };

QString Text(uint32_t id, const char* fallback)
{
    return tw::LoadResourceString(id).value_or(QString::fromUtf8(fallback));
}

// The largest size of the page's proportions inside the box.
QSize Fitted(QSize page, QSize box)
{
    // The box is raised to at least 1 by 1, since a very small window can leave no room, or a
    // negative size, once the edges are taken off.
    return page.scaled(box.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
}

} // namespace

CPHPreviewView::CPHPreviewView(CPHScrollView& printView, QWidget* parent) : QDialog(parent), printView_(printView)
{
    setWindowTitle(Text(kProductNameString, "Thoughtweaver"));
    resize(900, 680);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    toolBar_ = new QToolBar(this);
    layout->addWidget(toolBar_);
    // The stretch keeps the tool bar at the top and the status line at the bottom; paintEvent
    // draws the pages in the space between.
    layout->addStretch(1);
    status_ = new QLabel(this);
    layout->addWidget(status_);
    const QStringList texts = Text(kButtonTextsString, "Print...,Zoom In,Zoom Out,Previous,Next,Close").split(QLatin1Char(','));
    // A resource text with too few parts gives empty labels instead of an index out of range. The
    // page-count button takes its label from another string, so Close is part 5.
    auto text = [&texts](int index) { return index < texts.size() ? texts[index] : QString(); };
    const std::pair<PreviewAction, QString> buttons[] = {
        {ACT_PRINT, text(0)},    {ACT_ZOOM_IN, text(1)}, {ACT_ZOOM_OUT, text(2)}, {ACT_PREVIOUS, text(3)},
        {ACT_NEXT, text(4)},     {ACT_PAGES, Text(kManyPagesString, "Pages")}, {ACT_CLOSE, text(5)}};
    for (const auto& [id, label] : buttons) {
        if (id == ACT_PREVIOUS)
            toolBar_->addSeparator();
        actions_[id] = toolBar_->addAction(label);
    }
    // The buttons send the commands of the preview's tool bar in the resource module.
    const std::pair<PreviewAction, uint32_t> commands[] = {
        {ACT_PRINT, ID_PREVIEW_PRINT},       {ACT_ZOOM_IN, ID_PREVIEW_ZOOM_IN}, {ACT_ZOOM_OUT, ID_PREVIEW_ZOOM_OUT},
        {ACT_PREVIOUS, ID_PREVIEW_PREVIOUS}, {ACT_NEXT, ID_PREVIEW_NEXT},       {ACT_PAGES, ID_PREVIEW_PAGE_COUNT},
        {ACT_CLOSE, ID_PREVIEW_CLOSE}};
    // The handler keeps its own copy of the command id, because it runs long after the loop and
    // its array are gone.
    for (const auto& [action, command] : commands)
        connect(actions_[action], &QAction::triggered, this, [this, command = command] { RunCommandHandler(command); });
    OnCommand(ID_PREVIEW_PRINT, [this] { OnPreviewPrint(); });
    OnCommand(ID_PREVIEW_ZOOM_IN, [this] { OnZoomIn(); });
    OnCommand(ID_PREVIEW_ZOOM_OUT, [this] { OnZoomOut(); });
    OnCommand(ID_PREVIEW_PREVIOUS, [this] { OnPreviousPage(); });
    OnCommand(ID_PREVIEW_NEXT, [this] { OnNextPage(); });
    OnCommand(ID_PREVIEW_PAGE_COUNT, [this] { OnTogglePageCount(); });
    OnCommand(ID_PREVIEW_CLOSE, [this] { OnPreviewClose(); });
    actions_[ACT_NEXT]->setShortcut(QKeySequence(Qt::Key_PageDown));
    actions_[ACT_PREVIOUS]->setShortcut(QKeySequence(Qt::Key_PageUp));
}

CPHPreviewView::~CPHPreviewView() = default;

bool CPHPreviewView::SetPrintView()
{
    job_.preview = true;
    if (!printView_.OnPreparePrinting(job_))
        return false;
    pages_ = printView_.RenderPages(job_, kPreviewDpi, kMaxPreviewPages);
    if (pages_.empty()) {
        // The job was prepared but OnPreviewClose will not run for it, so it is ended here.
        printView_.OnEndPrinting(job_);
        return false;
    }
    // The grid is read after rendering, which lays the job out anew. Both counts are kept at 1 or
    // more because PageRect divides by them.
    columns_ = std::max(printView_.pageColumns, 1);
    rows_ = std::max(printView_.pageRows, 1);
    gridMode_ = pages_.size() > 1;
    SetCurrentPage(1);
    return true;
}

QString CPHPreviewView::PageNumberText() const
{
    const QStringList lines = job_.pageDescription.split(QLatin1Char('\n'));
    QString text = gridMode_ ? lines.value(1, QStringLiteral("Pages %u-%u")) : lines.value(0, QStringLiteral("Page %u"));
    // The first %u becomes the current page; in grid mode a second one becomes the size of the
    // grid. On page 4 of a grid of 3 columns and 2 rows, "Pages %u-%u" gives "Pages 4-6".
    text.replace(text.indexOf(QStringLiteral("%u")), 2, QString::number(currentPage_));
    if (gridMode_ && text.contains(QStringLiteral("%u")))
        text.replace(text.indexOf(QStringLiteral("%u")), 2, QString::number(columns_ * rows_));
    return text;
}

void CPHPreviewView::SetCurrentPage(int32_t page)
{
    // The upper bound is at least 1, because clamp needs a range whose end does not lie before its
    // start.
    currentPage_ = std::clamp(page, 1, std::max(MaxPage(), 1));
    UpdateCommands();
    update();
}

void CPHPreviewView::UpdateCommands()
{
    status_->setText(PageNumberText());
    actions_[ACT_NEXT]->setEnabled(currentPage_ < MaxPage());
    actions_[ACT_PREVIOUS]->setEnabled(currentPage_ > 1);
    // The grid can be switched on only from the smallest zoom, and zooming in is off while the
    // grid shows, so the two never combine.
    actions_[ACT_PAGES]->setEnabled(zoomState_ == kZoomOut && MaxPage() > 1);
    actions_[ACT_PAGES]->setText(gridMode_ ? Text(kOnePageString, "One Page") : Text(kManyPagesString, "Pages"));
    actions_[ACT_ZOOM_IN]->setEnabled(zoomState_ < kZoomLargest && !gridMode_);
    actions_[ACT_ZOOM_OUT]->setEnabled(zoomState_ > kZoomOut);
}

void CPHPreviewView::OnNextPage()
{
    SetCurrentPage(currentPage_ + 1);
}

void CPHPreviewView::OnPreviousPage()
{
    SetCurrentPage(currentPage_ - 1);
}

void CPHPreviewView::OnRowDown()
{
    // A step past the last page is dropped, not clamped, so the column is kept: with 3 columns and
    // 8 pages, page 6 stays current because 9 does not exist.
    if (currentPage_ + columns_ <= MaxPage())
        SetCurrentPage(currentPage_ + columns_);
}

void CPHPreviewView::OnRowUp()
{
    if (currentPage_ - columns_ >= 1)
        SetCurrentPage(currentPage_ - columns_);
}

void CPHPreviewView::OnZoomIn()
{
    if (gridMode_)
        return;
    zoomState_ = std::min(zoomState_ + 1, kZoomLargest);
    // Setting the same page again refreshes the buttons and repaints at the new zoom.
    SetCurrentPage(currentPage_);
}

void CPHPreviewView::OnZoomOut()
{
    zoomState_ = std::max(zoomState_ - 1, kZoomOut);
    SetCurrentPage(currentPage_);
}

void CPHPreviewView::OnTogglePageCount()
{
    if (zoomState_ != kZoomOut || MaxPage() <= 1)
        return;
    gridMode_ = !gridMode_;
    SetCurrentPage(currentPage_);
}

void CPHPreviewView::OnPageClicked(int32_t index)
{
    if (index < 0 || index >= MaxPage())
        return;
    // A click in the grid opens that page alone at the smallest zoom. A click on a single page
    // zooms in one step, and from the largest zoom goes back to the smallest.
    if (gridMode_) {
        gridMode_ = false;
        zoomState_ = kZoomOut;
    } else {
        zoomState_ = zoomState_ == kZoomLargest ? kZoomOut : zoomState_ + 1;
    }
    SetCurrentPage(index + 1);
}

void CPHPreviewView::OnPreviewPrint()
{
    printChosen_ = true;
    // Cleared before closing, so that OnPreviewClose takes neither of its branches and the view's
    // fitMode stays for the print that follows.
    printView_.previewRequested = 0;
    OnPreviewClose();
}

void CPHPreviewView::OnPreviewClose()
{
    // A preview the print dialog opened gives the dialog back.
    if (printView_.previewRequested) {
        printView_.previewRequested = 0;
        // Counts as a choice to print so that ShowPrintPreview calls OnFilePrint, which brings the
        // dialog up again.
        printChosen_ = true;
    } else if (!printChosen_) {
        // Leaving a preview that neither came from the print dialog nor led to printing drops the
        // tiling choice, so the layout chooses again.
        printView_.fitMode = FIT_NONE;
    }
    printView_.OnEndPrinting(job_);
    // The qualified call runs QDialog's own done even if a derived class overrides it.
    QDialog::done(printChosen_ ? QDialog::Accepted : QDialog::Rejected);
}

QRect CPHPreviewView::PageArea() const
{
    const int32_t top = toolBar_->geometry().bottom() + 1;
    const int32_t bottom = status_->geometry().top() - 1;
    return QRect(0, top, width(), std::max(bottom - top, 1));
}

// Gives the place of a page in widget coordinates, or an empty rectangle for a page that is not
// shown, which paintEvent skips and a click never hits.
QRect CPHPreviewView::PageRect(int32_t index) const
{
    if (pages_.empty() || index < 0 || index >= MaxPage())
        return {};
    const QRect area = PageArea();
    const QSize page = pages_.front().size();
    if (!gridMode_) {
        if (index != currentPage_ - 1)
            return {};
        // Each zoom step doubles the fitted size. A 600 by 800 image in an 884 by 584 box fits as
        // 438 by 584, and one step up it is 876 by 1168, centred and cut off by the clip in
        // paintEvent.
        const QSize fitted = Fitted(page, area.size() - QSize(2 * kEdge, 2 * kEdge)) * (1 << zoomState_);
        return QRect(QPoint(area.center().x() - fitted.width() / 2, area.center().y() - fitted.height() / 2), fitted);
    }
    // The gaps and both edges come off before dividing: 900 pixels and 3 columns give (900 - 8 -
    // 16) / 3 = 292 per cell, so the second column starts at 8 + 296 = 304.
    const QSize cell((area.width() - kGap * (columns_ - 1) - 2 * kEdge) / columns_,
                     (area.height() - kGap * (rows_ - 1) - 2 * kEdge) / rows_);
    const QSize fitted = Fitted(page, cell);
    // Pages fill the grid row by row: index 4 with 3 columns is column 1 of row 1, both counted
    // from 0.
    const int32_t column = index % columns_;
    const int32_t row = index / columns_;
    return QRect(QPoint(area.left() + kEdge + column * (cell.width() + kGap) + (cell.width() - fitted.width()) / 2,
                        area.top() + kEdge + row * (cell.height() + kGap) + (cell.height() - fitted.height()) / 2),
                 fitted);
}

void CPHPreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = PageArea();
    painter.fillRect(area, kWorkspace);
    // Keeps an enlarged page from being painted beyond the page area.
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int32_t i = 0; i < MaxPage(); ++i) {
        const QRect r = PageRect(i);
        if (r.isEmpty())
            continue;
        painter.fillRect(r.translated(3, 3), Qt::darkGray);
        painter.drawImage(r, pages_[size_t(i)]);
        painter.setPen(QPen(Qt::black, 1));
        // A one-pixel pen draws one pixel past the rectangle's width and height, so the outline is
        // shrunk to stay on the page.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        if (gridMode_ && i == currentPage_ - 1) {
            painter.setPen(QPen(kCurrentFrame, 1));
            // The frame lies outside the page with one clear pixel between them, and takes 2 of
            // the 4 pixels of the gap.
            painter.drawRect(r.adjusted(-2, -2, 1, 1));
        }
    }
}

void CPHPreviewView::mousePressEvent(QMouseEvent* event)
{
    for (int32_t i = 0; i < MaxPage(); ++i)
        if (PageRect(i).contains(event->position().toPoint())) {
            OnPageClicked(i);
            // Stops at once, because the click may have changed the mode or zoom and with them the
            // rectangles of the remaining pages.
            return;
        }
}

bool ShowPrintPreview(CPHScrollView& printView, QWidget* parent)
{
    // The inner block destroys the preview, with its job and images, before the print command
    // prepares a job of its own.
    bool print = false;
    {
        CPHPreviewView preview(printView, parent);
        // A view that refuses to print (no printer) has nothing to show.
        if (!preview.SetPrintView())
            return false;
        tw::Modal().RunDialog(preview);
        print = preview.PrintChosen();
    }
    if (print)
        printView.OnFilePrint();
    return print;
}
