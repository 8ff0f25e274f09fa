/*
 * Paints the Gantt chart into a back buffer and scrolls it by days and by rows. State changes
 * follow one path: the date, row or mode fields change, UpdateScrollBars fits the chart rectangle
 * and bars where needed, OnDraw renders the buffer, and a repaint copies it to the screen. The
 * horizontal position is not stored; it is the distance from rangeOrigin_ to firstVisibleDate_.
 * Bar mode, row height and topic names come from the shared report settings, while colours and
 * time scale tiers come from the document. Copying uses the same renderers but lays out its own
 * picture, independent of the chart's scroll position.
 */
#include "schedule/PHScheduleView.h"

#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "model/CommandIds.h"
#include "model/MetafileRecorder.h"
#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "platform/EnhancedMetafile.h"
#include "platform/SystemColors.h"
#include "schedule/PHListView.h"
#include "schedule/SchedulePaneMenu.h"
#include "schedule/ScheduleChartRenderer.h"
#include "schedule/ScheduleListRenderer.h"
#include "schedule/ScheduleRows.h"
#include "schedule/ScheduleSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int32_t kWheelStep = 120;
constexpr int32_t kDefaultRowHeight = 20;
constexpr char kEmfMimeType[] = "image/x-emf";

int32_t ScrollBarExtent(const QWidget* widget) { return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// The report's row height; a stored height that is not positive would leave no rows, so the default stands.
int32_t ReportRowHeight()
{
    // The setting is shared through Shell(), so every chart that draws takes the same height.
    const int32_t height = Shell().g_scheduleReport.cellHeight;
    return height > 0 ? height : kDefaultRowHeight;
}

} // namespace

// Null at any step of the chain (document, map view, frame) gives null, so callers must test the
// result.
CPHScheduleView* FindScheduleView(const CLoomworkDoc* document)
{
    const CLoomworkView* view = document ? document->FindMapView() : nullptr;
    return view && view->GetFrame() ? view->GetFrame()->ScheduleView() : nullptr;
}

// Both dates start three days before now, so the horizontal position is 0 until OnInitialUpdate
// centres the range. firstVisibleDate_ is initialised from rangeOrigin_, which works only because
// rangeOrigin_ is declared first in the class.
CPHScheduleView::CPHScheduleView(CLoomworkDoc* document, CChildFrame* frame, QWidget* parent)
    : QWidget(parent), document_(document), frame_(frame), rangeOrigin_(CCalendarDate::GetNow() - kDaysBeforeToday),
      firstVisibleDate_(rangeOrigin_), today_(CCalendarDate::GetNow()), barMode_(BARS_ACTUAL),
      hBar_(new CScheduleScrollBar(Qt::Horizontal, this)), vBar_(new CScheduleScrollBar(Qt::Vertical, this)),
      barCorner_(new QWidget(this))
{
    // Qt then leaves the background unerased, which holds because paintEvent covers the whole
    // widget with the buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    hBar_->hide();
    vBar_->hide();
    barCorner_->setAutoFillBackground(true);
    barCorner_->hide();
    // When actionTriggered arrives, Qt has already moved sliderPosition but not yet the value, so
    // the position passed on is the new one. OnHScroll and OnVScroll may still replace it before
    // Qt takes it over as the value.
    connect(hBar_, &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnHScroll(RequestOfAction(action), hBar_->sliderPosition()); });
    connect(vBar_, &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnVScroll(RequestOfAction(action), vBar_->sliderPosition()); });
    RegisterCommands();
}

CPHScheduleView::~CPHScheduleView() = default;

void CPHScheduleView::RegisterCommands()
{
    const std::pair<uint32_t, int32_t> modes[] = {{ID_SCHEDULE_VIEW_PLAN_ACTUAL, BARS_PLAN_AND_ACTUAL},
                                                  {ID_SCHEDULE_VIEW_PLAN, BARS_PLAN},
                                                  {ID_SCHEDULE_VIEW_ACTUAL, BARS_ACTUAL}};
    // Each lambda captures its own copy of mode, so the three commands share one handler body, and
    // the check mark follows barMode_.
    for (auto [id, mode] : modes) {
        OnCommand(id, [this, mode] { SetBarMode(mode); });
        OnUpdate(id, [this, mode](tw::CommandUpdate& update) { update.SetCheck(barMode_ == mode); });
    }
    OnCommand(ID_SCHEDULE_SHOW_NAMES, [this] { ToggleShowNames(); });
    OnUpdate(ID_SCHEDULE_SHOW_NAMES,
             [](tw::CommandUpdate& update) { update.SetCheck(Shell().g_scheduleReport.showTopicNames == 1); });
    OnCommand(ID_SCHEDULE_GO_TO_TODAY, [this] { GoToToday(); });
    OnCommand(ID_SCHEDULE_GO_TO_START, [this] { GoToProjectStart(); });
    OnCommand(ID_SCHEDULE_EDIT_BUTTON, [this] { ForwardToMapView(ID_EDIT_SCHEDULE); });
    OnCommand(ID_SCHEDULE_COPY_IMAGE, [this] { OnCopyImage(); });
    OnCommand(ID_SCHEDULE_FORMAT, [this] { OnFormat(); });
}

CPHListView* CPHScheduleView::ListView() const { return frame_ ? frame_->ScheduleListView() : nullptr; }

CLoomworkView* CPHScheduleView::MapView() const { return document_ ? document_->FindMapView() : nullptr; }

// Only the command id is passed on, no topic. Without a map view the command is dropped.
void CPHScheduleView::ForwardToMapView(uint32_t command)
{
    if (CLoomworkView* view = MapView())
        view->PostFrameCommand(command);
}

// The timer and the drag go first because the drag holds a topic pointer of its own. With
// document_ null, a later RebuildRows yields no rows, and OnDraw and the copy methods return
// early.
void CPHScheduleView::DetachDocument()
{
    autoScroll_.stop();
    ClearDrag();
    document_ = nullptr;
    rows_.clear();
}

// The order matters: RebuildRows lays out chartRect_, the day count is taken from its width,
// CentreRange needs that count, and the second UpdateScrollBars gives the bar its final range and
// position.
void CPHScheduleView::OnInitialUpdate()
{
    SetCursorId(0);
    RebuildRows();
    visibleDays_ = chartRect_.Width() / dayWidth_;
    CentreRange();
    UpdateScrollBars();
}

void CPHScheduleView::CentreRange()
{
    // Puts half of the hidden days on either side of the view. With 30 visible days the origin
    // lies (730 - 30) / 2 = 350 days before the first visible date, so the thumb stands at 350 of
    // 700.
    rangeOrigin_ = firstVisibleDate_ - (kRangeDays - visibleDays_) / 2;
}

int32_t CPHScheduleView::HorizontalPosition() const
{
    return DateCompare(firstVisibleDate_.rec, rangeOrigin_.rec);
}

// Call this whenever topics come or go, since rows_ holds plain pointers into the document.
void CPHScheduleView::RebuildRows()
{
    rows_ = document_ ? BuildScheduleRows(document_->sheet) : std::vector<CTopic*>();
    const int32_t rowCount = int32_t(rows_.size());
    // Keeps the last page full when rows vanish: with 30 rows, 12 of them visible, a first row of
    // 25 falls back to 18. With fewer rows than fit, it becomes 0.
    if (rowCount - GetVisibleRowCount() < firstRow_)
        firstRow_ = std::max(0, rowCount - GetVisibleRowCount());
    UpdateScrollBars();
    OnDraw();
    repaint();
}

// A linear search for the topic's index in rows_, or -1 when it has no row.
int32_t CPHScheduleView::FindRow(const CTopic* topic) const
{
    const auto found = std::find(rows_.begin(), rows_.end(), topic);
    return found == rows_.end() ? -1 : int32_t(found - rows_.begin());
}

int32_t CPHScheduleView::GetVisibleRowCount() const
{
    // Counts whole rows only: a chart 284 high leaves 244 under the header, which is 12 rows of
    // 20. rowHeight_ is a divisor here and must stay positive, which ReportRowHeight ensures.
    return (chartRect_.bottom - chartRect_.top - kHeaderHeight) / rowHeight_;
}

tw::Rect CPHScheduleView::TimeScaleRect() const
{
    return {chartRect_.left, chartRect_.top, chartRect_.right, chartRect_.top + kHeaderHeight};
}

// Lays out the bars and then sets their ranges. visibleDays_ and firstRow_ must be up to date
// beforehand, as they are read here but not changed.
void CPHScheduleView::UpdateScrollBars()
{
    const int32_t extent = ScrollBarExtent(this);
    chartRect_ = {0, 0, width(), height() - extent};
    const int32_t rowCount = int32_t(rows_.size());
    // The height already excludes the horizontal bar, which is always shown, so the row count is
    // settled before the vertical bar takes its width and need not be tested again.
    const bool vertical = (chartRect_.Height() - kHeaderHeight) / rowHeight_ < rowCount;
    if (vertical) {
        vBar_->setGeometry(chartRect_.right - extent, chartRect_.top, extent, chartRect_.Height());
        vBar_->show();
        chartRect_.right -= extent;
    } else {
        vBar_->hide();
    }
    // Placed after the vertical bar has narrowed the chart, so that it ends where the corner
    // widget begins.
    hBar_->setGeometry(chartRect_.left, chartRect_.bottom, chartRect_.Width(), extent);
    hBar_->show();
    barCorner_->setGeometry(chartRect_.right, chartRect_.bottom, extent, extent);
    barCorner_->setVisible(vertical);

    // Setting a range or value emits slider signals; these changes come from the code, not the
    // user, and are kept silent.
    const QSignalBlocker blockVertical(vBar_);
    const QSignalBlocker blockHorizontal(hBar_);
    const int32_t visibleRows = GetVisibleRowCount();
    vBar_->setRange(0, std::max(0, rowCount - visibleRows));
    vBar_->setPageStep(std::max(1, visibleRows));
    vBar_->setValue(firstRow_);
    hBar_->setRange(0, std::max(0, kRangeDays - visibleDays_));
    hBar_->setPageStep(std::max(1, visibleDays_));
    hBar_->setValue(HorizontalPosition());
}

void CPHScheduleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An image with a zero side would be a null QImage, hence at least 1 by 1. The new pixels are
    // uninitialised until OnDraw fills them at the end.
    backBuffer_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    chartRect_ = {0, 0, width(), height()};
    // Must precede UpdateScrollBars, which derives the horizontal range and page step from it.
    visibleDays_ = width() / dayWidth_;
    UpdateScrollBars();
    OnDraw();
}

// Renders the buffer only; the caller has to ask for the repaint. Without a document the previous
// picture stays.
void CPHScheduleView::OnDraw()
{
    if (backBuffer_.isNull() || !document_)
        return;
    const CScheduleReportSettings& report = Shell().g_scheduleReport;
    const CScheduleViewSettings& settings = document_->file.scheduleView;
    tw::DeviceContext dc(&backBuffer_);
    dc.FillSolidRect(chartRect_, document_->file.style.backgroundColor);

    CScheduleChartRenderer chart;
    chart.showNames = report.showTopicNames;
    chart.tiers = settings.tiers;
    chart.headerTextColor = settings.headerTextColor;
    chart.headerBackColor = settings.headerBackColor;
    // The shared report setting wins over the member, so a mode chosen in another document's
    // window takes effect here at the next draw.
    barMode_ = report.barType;
    chart.barMode = barMode_;
    chart.firstDate = firstVisibleDate_;
    chart.dayWidth = dayWidth_;
    chart.dayCount = visibleDays_;
    // Stored as well as drawn with, because the row count, the scroll ranges and the copy layout
    // all use rowHeight_.
    rowHeight_ = ReportRowHeight();
    chart.rowHeight = rowHeight_;
    chart.today = today_;

    const tw::Rect body{chartRect_.left, chartRect_.top + kHeaderHeight, chartRect_.right, chartRect_.bottom};
    chart.DrawTimeScale(dc, TimeScaleRect());
    chart.DrawGrid(dc, body, settings.vLineType, settings.vLineColor);
    chart.DrawDayShading(dc, body);
    // Only the rows that show are drawn.
    int32_t y = body.top;
    for (size_t i = size_t(std::max(0, firstRow_)); i < rows_.size() && y < body.bottom; ++i)
        chart.DrawRow(dc, body, y, rows_[i]);
}

void CPHScheduleView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, backBuffer_);
    // The outline is laid over the finished buffer and never drawn into it, so moving it needs a
    // repaint but no OnDraw.
    if (!feedback_.IsEmpty()) {
        // The dragged bar's outline shows inverted over the chart.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(feedback_.left, feedback_.top, feedback_.Width(), feedback_.Height()), Qt::white);
    }
}

// The bar covers a window of 730 days, but the line requests go past it by shifting rangeOrigin_
// while the position stays at its end. With 30 visible days the last position is 700; a line down
// there leaves 700 and moves the origin, and so the first visible date, one day later.
void CPHScheduleView::OnHScroll(int32_t request, int32_t thumb)
{
    const int32_t last = std::max(0, kRangeDays - visibleDays_);
    int32_t position = HorizontalPosition();
    switch (request) {
    case SB_LINEUP:
        // At the start the whole window slides a day earlier.
        if (position - 1 < 0)
            rangeOrigin_ = rangeOrigin_ - 1;
        else
            --position;
        break;
    case SB_LINEDOWN:
        if (position + 1 > last) {
            position = last;
            rangeOrigin_ = rangeOrigin_ + 1;
        } else {
            ++position;
        }
        break;
    default:
        position = ScrolledPosition(request, position, last, visibleDays_, thumb);
        break;
    }
    // Derived from origin and position together, so it is right whichever of the two moved.
    firstVisibleDate_ = rangeOrigin_ + position;
    {
        // With tracking on, as it is by default, setSliderPosition raises actionTriggered, which
        // would call this method again.
        const QSignalBlocker block(hBar_);
        hBar_->setSliderPosition(position);
    }
    OnDraw();
    update();
}

// The chart's vertical bar scrolls both panes. The list gets the new first row before it redraws,
// and the chart uses repaint rather than update so that it does not lag behind the list, which
// paints at once.
void CPHScheduleView::OnVScroll(int32_t request, int32_t thumb)
{
    const int32_t visibleRows = GetVisibleRowCount();
    const int32_t last = std::max(0, int32_t(rows_.size()) - visibleRows);
    const int32_t position = ScrolledPosition(request, firstRow_, last, visibleRows, thumb);
    firstRow_ = std::max(0, position);
    {
        const QSignalBlocker block(vBar_);
        vBar_->setSliderPosition(firstRow_);
    }
    OnDraw();
    repaint();
    if (CPHListView* list = ListView()) {
        list->SetFirstRow(firstRow_);
        list->Redraw();
    }
}

void CPHScheduleView::wheelEvent(QWheelEvent* event)
{
    // Only the sign of the step count is used: an event moves one row, or one day with Shift held.
    // A delta below 120 gives 0 steps and scrolls nothing.
    const int32_t steps = event->angleDelta().y() / kWheelStep;
    if (steps != 0) {
        const int32_t request = steps > 0 ? SB_LINEUP : SB_LINEDOWN;
        if (event->modifiers() & Qt::ShiftModifier)
            OnHScroll(request, 0);
        else
            OnVScroll(request, 0);
    }
    event->accept();
}

void CPHScheduleView::GoToToday()
{
    // Read afresh so that a window left open past midnight marks the new day.
    today_ = CCalendarDate::GetNow();
    firstVisibleDate_ = today_ - kDaysBeforeToday;
    // Recentring leaves room to scroll both ways from the new date. It comes before
    // UpdateScrollBars, which reads the bar's position from the distance to the origin.
    CentreRange();
    UpdateScrollBars();
    OnDraw();
    update();
}

void CPHScheduleView::GoToProjectStart()
{
    // The project start depends on the bar mode, since GetProjectSpan looks only at the bars being
    // shown.
    firstVisibleDate_ = GetProjectSpan().first - kDaysBeforeToday;
    CentreRange();
    UpdateScrollBars();
    OnDraw();
    update();
}

std::pair<CCalendarDate, CCalendarDate> CPHScheduleView::GetProjectSpan() const
{
    // Stands only if no row has a span.
    std::pair<CCalendarDate, CCalendarDate> span{CCalendarDate::GetToday(), CCalendarDate::GetTodayEnd()};
    bool found = false;
    const auto take = [&](const CTopic* topic, bool usePlan) {
        CCalendarDate start;
        CCalendarDate end;
        if (!GetSubtreeSpan(topic, start, end, usePlan))
            return;
        // The first span found replaces today's outright. Merely widening it would stretch a
        // project that ended last month up to today.
        if (!found || start < span.first)
            span.first = start;
        if (!found || end > span.second)
            span.second = end;
        found = true;
    };
    for (const CTopic* topic : rows_) {
        // With plan and actual both shown, both tests pass and the span covers the two kinds of
        // bar.
        if (barMode_ != BARS_ACTUAL)
            take(topic, true);
        if (barMode_ != BARS_PLAN)
            take(topic, false);
    }
    return span;
}

// The shared setting has to be written, not just the member, because OnDraw copies it back into
// barMode_.
void CPHScheduleView::SetBarMode(int32_t mode)
{
    Shell().g_scheduleReport.barType = mode;
    barMode_ = mode;
    if (CPHListView* list = ListView())
        list->Redraw();
    OnDraw();
    update();
}

void CPHScheduleView::ToggleShowNames()
{
    int32_t& flag = Shell().g_scheduleReport.showTopicNames;
    // Flips between 0 and 1; the menu's check mark tests for exactly 1.
    flag = 1 - flag;
    OnDraw();
    update();
}

// Id 0 stands for the default cursor, and so does an id whose cursor cannot be found. The id is
// remembered either way, so repeated calls with the same id return at once.
void CPHScheduleView::SetCursorId(uint32_t id)
{
    if (id == cursorId_)
        return;
    cursorId_ = id;
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    const std::optional<QCursor> cursor = module && id ? module->Cursor(id) : std::nullopt;
    if (cursor)
        setCursor(*cursor);
    else
        unsetCursor();
}

void CPHScheduleView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const tw::Point p{int32_t(event->position().x()), int32_t(event->position().y())};
    if (!TimeScaleRect().Contains(p) && HitTestBars(p) != HIT_NONE)
        ForwardToMapView(ID_EDIT_SCHEDULE);
}

void CPHScheduleView::contextMenuEvent(QContextMenuEvent* event)
{
    const tw::Point p{event->pos().x(), event->pos().y()};
    if (!chartRect_.Contains(p))
        return;
    // Over the time scale the title menu, elsewhere the window menu; their commands run on this pane.
    setFocus(Qt::PopupFocusReason);
    ShowPaneMenu(this, ScheduleContextMenu(TimeScaleRect().Contains(p) ? kScheduleTitleMenu : kScheduleWindowMenu),
                 tw::CommandRoute({this}), event->globalPos());
}

// Offers the picture as a bitmap and, if recording succeeds, also as an enhanced metafile. When
// any step of the recording fails, the bitmap alone is copied.
void CPHScheduleView::OnCopyImage()
{
    if (!document_)
        return;
    CLoomworkView* view = MapView();
    const QImage picture = RenderImage();
    auto* data = new QMimeData;
    data->setImageData(picture);
    if (view && view->screen()) {
        CMetafileRecorder recorder(view->screen(), 0, 0, picture.width() + 1, picture.height() + 1);
        if (recorder.Begin() && recorder.GetDC()) {
            DrawCopy(*recorder.GetDC());
            if (std::unique_ptr<tw::EnhancedMetafile> metafile = recorder.End()) {
                const std::vector<uint8_t>& bytes = metafile->Bytes();
                data->setData(QLatin1String(kEmfMimeType),
                              QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
            }
        }
    }
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

// Measures the copy for both DrawCopy and RenderImage; document_ must not be null. Without a list
// pane the default of one column stands.
CPHScheduleView::CopyLayout CPHScheduleView::LayoutCopy() const
{
    CopyLayout layout;
    const auto& columns = document_->file.scheduleView.columns;
    if (const CPHListView* list = ListView())
        layout.columns = std::min(list->GetFirstColumn() + list->GetFittingColumnCount() + 1,
                                  list->GetShownColumnCount());
    int32_t taken = 0;
    for (const CScheduleColumn& column : columns) {
        if (taken >= layout.columns)
            break;
        if (column.IsShown()) {
            layout.listWidth += column.width;
            ++taken;
        }
    }
    const auto [start, end] = GetProjectSpan();
    layout.start = start;
    layout.days = DateSpanDaysOf(end, start);
    // The 6 extra days must match chart.dayCount in DrawCopy, which starts three days before the
    // project. A list 300 wide and 10 days of 20 pixels give 300 + 16 * 20 = 620.
    layout.width = layout.listWidth + (layout.days + 6) * dayWidth_;
    layout.height = rowHeight_ * int32_t(rows_.size()) + kHeaderHeight;
    return layout;
}

// Draws to a bitmap or a metafile alike. It takes barMode_, rowHeight_ and dayWidth_ as the screen
// last used them, but all rows rather than the visible ones.
void CPHScheduleView::DrawCopy(tw::DeviceContext& dc)
{
    const CopyLayout layout = LayoutCopy();
    const CScheduleViewSettings& settings = document_->file.scheduleView;
    const int32_t L = layout.listWidth;
    const int32_t W = layout.width;
    const int32_t H = layout.height;
    dc.SaveDC();
    dc.FillSolidRect({0, 0, W + 2, H + 2}, document_->file.style.backgroundColor);

    CScheduleListRenderer list;
    list.SetModeAndFilter(barMode_, CSchedulePeriodFilter::PASS_ALL, std::nullopt, std::nullopt);
    for (int32_t i = 0; i < CScheduleViewSettings::kColumnCount; ++i)
        list.SetColumn(i, settings.columns[size_t(i)]);
    list.columnCount = layout.columns;
    list.rowHeight = rowHeight_;
    // No row has index -1, so the copy shows no focused row.
    list.focusedRow = -1;
    list.headerTextColor = settings.headerTextColor;
    list.headerBackColor = settings.headerBackColor;
    list.level0Color = settings.centralColor;
    list.level1Color = settings.firstLevelColor;
    list.DrawHeader(dc, {0, 0, L, kHeaderHeight});
    list.DrawRows(dc, {0, kHeaderHeight, L, H}, rows_);

    CScheduleChartRenderer chart;
    chart.tiers = settings.tiers;
    chart.showNames = Shell().g_scheduleReport.showTopicNames;
    chart.barMode = barMode_;
    chart.firstDate = layout.start - kDaysBeforeToday;
    chart.dayWidth = dayWidth_;
    chart.rowHeight = rowHeight_;
    chart.dayCount = layout.days + 6;
    chart.headerTextColor = settings.headerTextColor;
    chart.headerBackColor = settings.headerBackColor;
    chart.today = CCalendarDate::GetToday();
    // Starts one pixel right of the list, leaving x = L free for the dividing line drawn below.
    const tw::Rect body{L + 1, kHeaderHeight, W, H};
    chart.DrawTimeScale(dc, {L + 1, 0, W, kHeaderHeight});
    chart.DrawGrid(dc, body, settings.vLineType, settings.vLineColor);
    chart.DrawDayShading(dc, body);
    int32_t y = kHeaderHeight;
    for (CTopic* topic : rows_)
        chart.DrawRow(dc, body, y, topic);

    // The divider and the frame come last so that the rows and grid cannot paint over them.
    dc.SelectPen(tw::LogPen{});
    dc.MoveTo(L, 0);
    dc.LineTo(L, H);
    dc.MoveTo(0, 0);
    dc.LineTo(W, 0);
    dc.LineTo(W, H);
    dc.LineTo(0, H);
    dc.LineTo(0, 0);
    dc.RestoreDC(-1);
}

QImage CPHScheduleView::RenderImage()
{
    if (!document_)
        return {};
    const CopyLayout layout = LayoutCopy();
    // One pixel larger each way, because the frame's right and bottom lines lie at x = width and y
    // = height.
    QImage image(layout.width + 1, layout.height + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    tw::DeviceContext dc(&image);
    DrawCopy(dc);
    return image;
}
