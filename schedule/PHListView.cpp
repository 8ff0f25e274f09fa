/*
 * Shows the topics that have schedule rows as a list under a header of resizable columns, and
 * keeps its selection in step with the map's. RebuildRows fetches the rows from the document,
 * OnDraw renders them into a back buffer, and paintEvent only copies that buffer, so a change of
 * state shows after Redraw. A mouse selection grows in pending_ and replaces selection_ on
 * release, when it is pushed to the map; SyncSelectionFromMap carries it the other way. Vertical
 * scrolling is passed to the chart beside the list, while columns scroll here. The rows and
 * selections are bare topic pointers, so DetachDocument must drop them when the document goes.
 */
#include "schedule/PHListView.h"

#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "model/CommandIds.h"
#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "platform/ResourceStrings.h"
#include "schedule/PHScheduleView.h"
#include "schedule/SchedulePaneMenu.h"
#include "schedule/ScheduleListRenderer.h"
#include "schedule/ScheduleRows.h"
#include "schedule/ScheduleSettings.h"
#include "ui/TipWnd.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int32_t kWheelStep = 120;
constexpr uint32_t kColumnWidthTip = 62132; // "컬럼 폭 = %d 픽셀"
constexpr uint32_t kListBackground = 0xFFFFFF;
// How near a separator the pointer picks it, left and right.
constexpr int32_t kGripLeft = 2;
constexpr int32_t kGripRight = 3;
// The cursor zone is a pixel narrower than the grip zone: for a separator at x = 100 the cursor
// changes from 98 to 101, while a press is taken from 98 to 102.
constexpr int32_t kCursorRight = 2;

// The one test of visibility for this view. The scroll range, the separators and ColumnLeft all
// rely on it, so they skip the same columns.
bool IsColumnShown(const CScheduleColumn& column) { return column.kind != 0 && column.width > 0 && column.IsShown(); }

bool Contains(const std::vector<CTopic*>& topics, const CTopic* topic)
{
    return std::find(topics.begin(), topics.end(), topic) != topics.end();
}

} // namespace

// Gives null for a null document, and when the document has no map view or that view no frame, so
// callers must test the result.
CPHListView* FindScheduleListView(const CLoomworkDoc* document)
{
    const CLoomworkView* view = document ? document->FindMapView() : nullptr;
    return view && view->GetFrame() ? view->GetFrame()->ScheduleListView() : nullptr;
}

CPHListView::CPHListView(CLoomworkDoc* document, CChildFrame* frame, QWidget* parent)
    : QWidget(parent), document_(document), frame_(frame), columnBar_(new CScheduleScrollBar(Qt::Horizontal, this))
{
    // paintEvent covers the whole widget from the back buffer, so Qt need not erase the background
    // first, which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is down, and UpdateHeaderCursor could
    // not react to a hovering pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    columnBar_->hide();
    // Qt emits actionTriggered after the slider position has moved but before value() follows,
    // hence sliderPosition() here.
    connect(columnBar_, &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnHScroll(RequestOfAction(action), columnBar_->sliderPosition()); });
    RegisterCommands();
}

// Defined here, where TipWnd.h is included, because destroying tip_ needs the complete CTipWnd
// type.
CPHListView::~CPHListView() = default;

void CPHListView::RegisterCommands()
{
    const std::pair<uint32_t, int32_t> modes[] = {{ID_SCHEDULE_VIEW_PLAN_ACTUAL, BARS_PLAN_AND_ACTUAL},
                                                  {ID_SCHEDULE_VIEW_PLAN, BARS_PLAN},
                                                  {ID_SCHEDULE_VIEW_ACTUAL, BARS_ACTUAL}};
    // The id and mode are copied into the handlers because the array is gone once this method
    // returns. The chart is looked up at each command, so a frame without one makes the command do
    // nothing. The check marks read the shared report settings, not a copy held here.
    for (auto [id, mode] : modes) {
        OnCommand(id, [this, mode] {
            if (CPHScheduleView* chart = ScheduleView())
                chart->SetBarMode(mode);
        });
        OnUpdate(id, [mode](tw::CommandUpdate& update) { update.SetCheck(Shell().g_scheduleReport.barType == mode); });
    }
    OnCommand(ID_SCHEDULE_SHOW_NAMES, [this] {
        if (CPHScheduleView* chart = ScheduleView())
            chart->ToggleShowNames();
    });
    OnUpdate(ID_SCHEDULE_SHOW_NAMES,
             [](tw::CommandUpdate& update) { update.SetCheck(Shell().g_scheduleReport.showTopicNames == 1); });
    OnCommand(ID_SCHEDULE_EDIT_BUTTON, [this] {
        if (CLoomworkView* view = MapView())
            view->PostFrameCommand(ID_EDIT_SCHEDULE);
    });
    OnCommand(ID_SCHEDULE_COPY_IMAGE, [this] {
        if (CPHScheduleView* chart = ScheduleView())
            chart->OnCopyImage();
    });
    OnCommand(ID_SCHEDULE_FORMAT, [this] { OnFormat(); });
}

CPHScheduleView* CPHListView::ScheduleView() const { return frame_ ? frame_->ScheduleView() : nullptr; }

CLoomworkView* CPHListView::MapView() const { return document_ ? document_->FindMapView() : nullptr; }

// tip_ is null until this has run, which is why the column-resize code tests it before use.
void CPHListView::OnInitialUpdate()
{
    tip_ = std::make_unique<CTipWnd>();
    tip_->CreatePopup(this);
    UpdateScrollBar();
    RebuildRows();
}

// Resetting resizeColumn_ matters as much as clearing the pointers: TrackColumnResize and
// EndColumnResize go on to use document_ without a test whenever a column is being resized.
void CPHListView::DetachDocument()
{
    document_ = nullptr;
    rows_.clear();
    selection_.clear();
    pending_.clear();
    pressRow_ = lastDragRow_ = resizeColumn_ = -1;
}

// Also abandons a press in progress, since EndRowSelection does nothing once pressRow_ is -1.
// Neither redraws nor touches the map's selection.
void CPHListView::ClearCurrentItem()
{
    selection_.clear();
    pending_.clear();
    focusedRow_ = -1;
    pressRow_ = lastDragRow_ = -1;
}

void CPHListView::RebuildRows()
{
    // The new rows must be in place before the two erasures below, which test against them.
    rows_ = document_ ? BuildScheduleRows(document_->sheet) : std::vector<CTopic*>();
    // A topic whose row went away (deleted from the map, or its schedule removed) is no longer selected.
    const auto rowless = [this](CTopic* topic) { return !Contains(rows_, topic); };
    // Contains compares addresses without looking into the topics, so a pointer to a deleted topic
    // is dropped without being read.
    std::erase_if(selection_, rowless);
    std::erase_if(pending_, rowless);
    if (focusedRow_ >= int32_t(rows_.size()))
        focusedRow_ = -1;
    // Pulls the first row back when the list has shrunk. With 30 rows and 10 visible it can be at
    // most 20; with 5 rows the limit would be -5, and the outer max makes it 0.
    firstRow_ = std::max(0, std::min(firstRow_, int32_t(rows_.size()) - GetVisibleRowCount()));
    UpdateScrollBar();
    Redraw();
}

void CPHListView::SyncSelectionFromMap()
{
    if (!document_)
        return;
    const CObjectList& selected = document_->sheet.selection;
    // Only topics are taken over; other kinds of map object in the selection have no row here.
    selection_.clear();
    for (int32_t i = 0; i < selected.GetSize(); ++i)
        if (auto* object = selected.ItemAt<CMapObject>(i); object && object->kind == KIND_TOPIC)
            selection_.push_back(static_cast<CTopic*>(object));
    // PushSelectionToMap adds the focused topic last, so the last object of the map's selection
    // gives the focus back. If that object is not a topic, or has no row, no row has the focus.
    const auto* last = selected.GetSize() > 0 ? selected.ItemAt<CMapObject>(selected.GetSize() - 1) : nullptr;
    focusedRow_ = last && last->kind == KIND_TOPIC ? FindRow(static_cast<const CTopic*>(last)) : -1;
    Redraw();
}

int32_t CPHListView::FindRow(const CTopic* topic) const
{
    const auto found = std::find(rows_.begin(), rows_.end(), topic);
    return found == rows_.end() ? -1 : int32_t(found - rows_.begin());
}

// Counts whole rows only, as the division drops a row cut off at the bottom.
int32_t CPHListView::GetVisibleRowCount() const { return (client_.bottom - kHeaderHeight - client_.top) / kRowHeight; }

int32_t CPHListView::GetShownColumnCount() const
{
    if (!document_)
        return 0;
    const auto& columns = document_->file.scheduleView.columns;
    return int32_t(std::count_if(columns.begin(), columns.end(), IsColumnShown));
}

// Counts shown columns from firstColumn_ onwards while their summed width stays below the client
// width. In 300 pixels, three columns of 100 give 2, because the third brings the sum to 300 and
// ends the loop.
int32_t CPHListView::GetFittingColumnCount() const
{
    if (!document_)
        return 0;
    const auto& columns = document_->file.scheduleView.columns;
    int32_t count = 0;
    int32_t width = 0;
    for (int32_t c = std::max(0, firstColumn_); c < CScheduleViewSettings::kColumnCount; ++c) {
        if (!IsColumnShown(columns[size_t(c)]))
            continue;
        width += columns[size_t(c)].width;
        if (width >= client_.Width())
            break;
        ++count;
    }
    return count;
}

// Without a period filter every row counts. With one, the answer also depends on the bar type,
// which is handed to the test along with each topic's schedule.
int32_t CPHListView::CountRowsInPeriod() const
{
    if (!periodFilter_)
        return int32_t(rows_.size());
    const int32_t mode = Shell().g_scheduleReport.barType;
    return int32_t(std::count_if(rows_.begin(), rows_.end(), [&](const CTopic* topic) {
        return periodFilter_->Test(FindNodeSchedule(topic), mode) != 0;
    }));
}

void CPHListView::UpdateScrollBar()
{
    const QSignalBlocker block(columnBar_);
    // Six shown columns give a range of 0 to 5. With none, the max keeps the upper end at 0
    // instead of -1.
    columnBar_->setRange(0, std::max(0, GetShownColumnCount() - 1));
    columnBar_->setPageStep(1);
    columnBar_->setValue(firstColumn_);
}

// Turns a scroll request from the bar or from Shift and the wheel into a new first column. Line
// and page requests both move by one column; thumb matters only for the two thumb requests.
void CPHListView::OnHScroll(int32_t request, int32_t thumb)
{
    if (!document_)
        return;
    const auto& columns = document_->file.scheduleView.columns;
    const int32_t last = std::max(0, GetShownColumnCount() - 1);
    int32_t column = firstColumn_;
    bool leftwards = false;
    switch (request) {
    case SB_LINEUP:
    case SB_PAGEUP:
        column = std::max(0, column - 1);
        leftwards = true;
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        column = std::min(last, column + 1);
        break;
    case SB_TOP:
        column = 0;
        break;
    // With 8 shown columns of which 3 fit, last is 7 and the result 7 - 3 = 4. If as many fit as
    // are shown, the difference is negative and the outer max gives 0.
    case SB_BOTTOM:
        // A negative column would name none.
        column = std::max(0, std::min(last - GetFittingColumnCount(), GetShownColumnCount() - 1));
        leftwards = true;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // last is at least 0, so the bounds are in the order std::clamp requires.
        column = std::clamp(thumb, 0, last);
        break;
    default:
        break;
    }
    // A hidden column gives way to the nearest shown one in the direction of the request.
    if (!IsColumnShown(columns[size_t(column)])) {
        // Stepping right onto hidden column 3 moves on to 4 if that is shown. If no shown column
        // lies that way, the column stays as it was chosen.
        const int32_t step = leftwards ? -1 : 1;
        for (int32_t c = column + step; c >= 0 && c < CScheduleViewSettings::kColumnCount; c += step)
            if (IsColumnShown(columns[size_t(c)])) {
                column = c;
                break;
            }
    }
    firstColumn_ = column;
    {
        // Moving the slider of a tracking scroll bar triggers an action of its own, so without the
        // blocker a wheel step could come back into this method.
        const QSignalBlocker block(columnBar_);
        columnBar_->setSliderPosition(column);
    }
    Redraw();
}

void CPHListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int32_t barHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // client_ leaves out the strip of the scroll bar, so hit tests and row counts based on it
    // never reach under the bar.
    client_ = {0, 0, width(), height() - barHeight};
    // A QImage with a zero side is null and cannot be painted on, hence at least one pixel each
    // way.
    backBuffer_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    columnBar_->setGeometry(0, client_.bottom, width(), barHeight);
    columnBar_->show();
    UpdateScrollBar();
    // The new buffer starts with undefined pixels, so it is filled at once. Qt sends a paint event
    // after a resize, so no repaint is asked for.
    OnDraw();
}

void CPHListView::OnDraw()
{
    if (backBuffer_.isNull() || !document_)
        return;
    const CScheduleViewSettings& settings = document_->file.scheduleView;
    tw::DeviceContext dc(&backBuffer_);
    dc.FillSolidRect(client_, kListBackground);
    CScheduleListRenderer list;
    // Every row is drawn whatever its period: periodFilter_ is not passed to the renderer.
    list.SetModeAndFilter(Shell().g_scheduleReport.barType, CSchedulePeriodFilter::PASS_ALL, std::nullopt,
                          std::nullopt);
    for (int32_t i = 0; i < CScheduleViewSettings::kColumnCount; ++i)
        list.SetColumn(i, settings.columns[size_t(i)]);
    list.firstRow = firstRow_;
    list.firstColumn = firstColumn_;
    list.focusedRow = focusedRow_;
    list.headerTextColor = settings.headerTextColor;
    list.headerBackColor = settings.headerBackColor;
    list.level0Color = settings.centralColor;
    list.level1Color = settings.firstLevelColor;
    // While a mouse selection is being made the rows show pending_; when that is empty, they show
    // the committed selection.
    list.selection = pending_.empty() ? &selection_ : &pending_;
    list.DrawHeader(dc, HeaderRect());
    list.DrawRows(dc, {client_.left, client_.top + kHeaderHeight, client_.right, client_.bottom}, rows_);
}

// Use this after a change of rows, columns or selection; update() alone would copy the old picture
// from the buffer again.
void CPHListView::Redraw()
{
    OnDraw();
    repaint();
}

void CPHListView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, backBuffer_);
    if (resizeColumn_ >= 0) {
        // The separator being dragged shows inverted across the header.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // XOR with white flips every colour bit, so 0xF0F0F0 turns into 0x0F0F0F. The buffer is
        // copied afresh at each paint, so the line leaves no trace when it moves.
        painter.fillRect(QRect(resizeX_, client_.top, 1, kHeaderHeight), Qt::white);
    }
}

tw::Rect CPHListView::HeaderRect() const
{
    return {client_.left, client_.top, client_.right, client_.top + kHeaderHeight};
}

tw::Rect CPHListView::RowsRect() const
{
    return {client_.left, client_.top + kHeaderHeight + 1, client_.right, client_.bottom};
}

// Gives the absolute row index: with rows 20 pixels high and firstRow_ 5, a point 45 pixels into
// the rows is 2 + 5 = 7. The result may lie past the last row, so callers check it with IsPickable
// before indexing.
int32_t CPHListView::RowAt(int32_t y) const { return (y - RowsRect().top) / kRowHeight + firstRow_; }

bool CPHListView::IsPickable(int32_t row) const
{
    // The bounds are tested before the element is read, and a null entry is refused as well.
    return row >= 0 && row <= kHighestRow && row < int32_t(rows_.size()) && rows_[size_t(row)];
}

// Pairs each shown column with the x of the separator on its right, which takes one pixel of its
// own. Widths of 80 and 60 from x = 0 give separators at 81 and 142. Empty without a document, so
// no resize can begin then.
std::vector<std::pair<int32_t, int32_t>> CPHListView::Separators() const
{
    std::vector<std::pair<int32_t, int32_t>> separators;
    if (!document_)
        return separators;
    const auto& columns = document_->file.scheduleView.columns;
    int32_t x = client_.left;
    for (int32_t c = std::max(0, firstColumn_); c < CScheduleViewSettings::kColumnCount; ++c) {
        if (!IsColumnShown(columns[size_t(c)]))
            continue;
        x += columns[size_t(c)].width + 1;
        if (x > client_.right + 2)
            break;
        separators.emplace_back(c, x);
    }
    return separators;
}

// Must add up widths just as Separators does, since EndColumnResize subtracts this from a
// separator position. It uses document_ untested and may be called only during a resize.
int32_t CPHListView::ColumnLeft(int32_t column) const
{
    const auto& columns = document_->file.scheduleView.columns;
    int32_t left = client_.left;
    for (int32_t c = std::max(0, firstColumn_); c < column; ++c)
        if (IsColumnShown(columns[size_t(c)]))
            left += columns[size_t(c)].width + 1;
    return left;
}

void CPHListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const tw::Point p{int32_t(event->position().x()), int32_t(event->position().y())};
    // Both are called for each press; the header and row areas they test decide which one acts.
    BeginColumnResize(p);
    BeginRowSelection(p, event->modifiers());
}

void CPHListView::mouseMoveEvent(QMouseEvent* event)
{
    const tw::Point p{int32_t(event->position().x()), int32_t(event->position().y())};
    UpdateHeaderCursor(p);
    // Needs no button test, because it returns at once unless a resize has begun.
    TrackColumnResize(p);
    if (event->buttons() & Qt::LeftButton)
        TrackRowSelection(p, event->modifiers());
}

void CPHListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const tw::Point p{int32_t(event->position().x()), int32_t(event->position().y())};
    EndColumnResize();
    EndRowSelection(p, event->modifiers());
}

// Qt sends this in place of a second press, so the release that follows finds pressRow_ at -1 and
// leaves the selection alone.
void CPHListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const tw::Point p{int32_t(event->position().x()), int32_t(event->position().y())};
    if (!HeaderRect().Contains(p))
        if (CLoomworkView* view = MapView())
            view->PostFrameCommand(ID_EDIT_SCHEDULE);
}

void CPHListView::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120 units. A smaller delta such as 60 divides to 0 and does nothing,
    // while 240 gives 2 steps but still a single scroll request, as only the sign is used.
    const int32_t steps = event->angleDelta().y() / kWheelStep;
    if (steps != 0) {
        const int32_t request = steps > 0 ? SB_LINEUP : SB_LINEDOWN;
        if (event->modifiers() & Qt::ShiftModifier)
            OnHScroll(request, 0);
        else if (CPHScheduleView* chart = ScheduleView())
            chart->OnVScroll(request, 0);
    }
    event->accept();
}

void CPHListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!client_.Contains({event->pos().x(), event->pos().y()}))
        return;
    setFocus(Qt::PopupFocusReason);
    ShowPaneMenu(this, ScheduleContextMenu(kScheduleWindowMenu), tw::CommandRoute({this}), event->globalPos());
}

// ---- Column resize --------------------------------------------------------------------------------

void CPHListView::BeginColumnResize(tw::Point p)
{
    if (resizeColumn_ >= 0 || !HeaderRect().Contains(p))
        return;
    // The first separator whose grip zone holds the pointer wins, which settles the case of zones
    // that overlap on a very narrow column.
    for (auto [column, x] : Separators()) {
        if (p.x < x - kGripLeft || p.x >= x + kGripRight)
            continue;
        resizeColumn_ = column;
        resizeStartX_ = resizeX_ = x;
        if (tip_) {
            const std::string text = FormatCount(tw::LoadAnsiResourceString(kColumnWidthTip).value_or(std::string()),
                                                 document_->file.scheduleView.columns[size_t(column)].width);
            tip_->SetText(text);
            tip_->ArmForRect(client_);
        }
        // Only the inverted line is new and paintEvent draws it over the buffer, so the list need
        // not be rendered again.
        update();
        return;
    }
}

void CPHListView::UpdateHeaderCursor(tw::Point p)
{
    // During a resize the sizing cursor stays, even when the pointer leaves the header.
    if (resizeColumn_ >= 0)
        return;
    bool onSeparator = false;
    if (HeaderRect().Contains(p))
        for (auto [column, x] : Separators())
            onSeparator |= p.x >= x - kGripLeft && p.x < x + kCursorRight;
    if (onSeparator == sizeCursor_)
        return;
    sizeCursor_ = onSeparator;
    if (onSeparator)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void CPHListView::TrackColumnResize(tw::Point p)
{
    if (resizeColumn_ < 0 || !client_.Contains(p))
        return;
    // The line stops at the minimum width however far left the pointer goes. Outside the client
    // area it keeps its last place.
    const int32_t x = std::max(p.x, ColumnLeft(resizeColumn_) + kMinColumnWidth);
    if (x == resizeX_)
        return;
    resizeX_ = x;
    update();
}

void CPHListView::EndColumnResize()
{
    if (resizeColumn_ < 0)
        return;
    const int32_t left = ColumnLeft(resizeColumn_);
    // The lower limit is applied first and the upper one last, so in a very narrow pane the upper
    // limit wins over the minimum width.
    const int32_t x = std::min(std::max(resizeX_, left + kMinColumnWidth), left + client_.Width() - kRightMargin);
    CScheduleColumn& column = document_->file.scheduleView.columns[size_t(resizeColumn_)];
    // The left edge, the new position and the column reference are all taken before this reset, as
    // they depend on it. Resetting before Redraw keeps paintEvent from drawing the line again.
    resizeColumn_ = resizeStartX_ = resizeX_ = -1;
    sizeCursor_ = false;
    unsetCursor();
    if (tip_)
        tip_->HideTip();
    if (x - left != column.width) {
        column.width = x - left;
        UpdateScrollBar();
    }
    Redraw();
}

// ---- Row selection --------------------------------------------------------------------------------

void CPHListView::AddPending(CTopic* topic)
{
    if (!Contains(pending_, topic))
        pending_.push_back(topic);
}

void CPHListView::BeginRowSelection(tw::Point p, Qt::KeyboardModifiers keys)
{
    if (!RowsRect().Contains(p) || pressRow_ >= 0)
        return;
    // Set even when the press is past the last row, because EndRowSelection acts only if this is
    // not negative.
    pressRow_ = RowAt(p.y);
    lastDragRow_ = -1;
    // A press past the rows still ends the selection on release.
    if (!IsPickable(pressRow_))
        return;
    // Changes are made to this copy, so selection_ stays as it was until the release.
    pending_ = selection_;
    CTopic* topic = rows_[size_t(pressRow_)];
    if (keys & Qt::ShiftModifier) {
        // Adds every row between the focus and the press: focus 2 and press 5 add rows 2 to 5.
        // With no focus the loop starts at -1, which IsPickable refuses, so the range begins at
        // row 0.
        for (int32_t row = std::min(focusedRow_, pressRow_); row <= std::max(focusedRow_, pressRow_); ++row)
            if (IsPickable(row))
                AddPending(rows_[size_t(row)]);
        focusedRow_ = pressRow_;
    } else if (!(keys & Qt::ControlModifier)) {
        pending_ = {topic};
        focusedRow_ = pressRow_;
    } else if (!Contains(pending_, topic)) {
        pending_.push_back(topic);
        focusedRow_ = pressRow_;
    } else {
        pending_.erase(std::find(pending_.begin(), pending_.end(), topic));
        if (focusedRow_ == pressRow_)
            focusedRow_ = -1;
    }
    Redraw();
}

void CPHListView::TrackRowSelection(tw::Point p, Qt::KeyboardModifiers keys)
{
    const tw::Rect area = RowsRect();
    if (pressRow_ < 0 || !area.Contains(p))
        return;
    const bool shift = keys & Qt::ShiftModifier;
    const bool ctrl = keys & Qt::ControlModifier;
    const int32_t row = RowAt(p.y);
    // A plain drag builds its range anew at each move, so it can shrink: from row 3 to 6 it holds
    // 3 to 6, and back at 4 only 3 and 4.
    if (!shift && !ctrl)
        pending_.clear();
    // Ctrl toggles every row from the press to the pointer, so without this test each small move
    // inside one row would flip them all again.
    if (ctrl && row == lastDragRow_)
        return;
    lastDragRow_ = row;
    for (int32_t r = std::min(pressRow_, row); r <= std::max(pressRow_, row); ++r) {
        if (!IsPickable(r))
            continue;
        CTopic* topic = rows_[size_t(r)];
        if (ctrl && !shift && Contains(pending_, topic))
            pending_.erase(std::find(pending_.begin(), pending_.end(), topic));
        else
            AddPending(topic);
    }
    Redraw();
    // Near the top or bottom the rows scroll on.
    CPHScheduleView* chart = ScheduleView();
    if (!chart)
        return;
    // Each mouse move within one row height of an edge scrolls by one line; no timer runs, so a
    // pointer at rest does not scroll. pressRow_ is an absolute index and keeps its row while the
    // list moves.
    if (p.y > area.bottom - kRowHeight) {
        chart->OnVScroll(SB_LINEDOWN, 0);
        chart->OnVScroll(SB_ENDSCROLL, 0);
    } else if (p.y < area.top + kRowHeight) {
        chart->OnVScroll(SB_LINEUP, 0);
        chart->OnVScroll(SB_ENDSCROLL, 0);
    }
}

void CPHListView::EndRowSelection(tw::Point p, Qt::KeyboardModifiers keys)
{
    if (pressRow_ < 0)
        return;
    const bool shift = keys & Qt::ShiftModifier;
    const bool ctrl = keys & Qt::ControlModifier;
    // A release outside the rows counts as one on the first visible row: pressed at row 7 with
    // firstRow_ 3, the range is 3 to 7.
    const int32_t row = RowsRect().Contains(p) ? RowAt(p.y) : firstRow_;
    // With both keys down, only the range from press to release is kept.
    if (shift && ctrl)
        pending_.clear();
    // With Ctrl alone nothing is added, as the rows were already toggled by the press and the
    // drag.
    if (shift || !ctrl)
        for (int32_t r = std::min(pressRow_, row); r <= std::max(pressRow_, row); ++r)
            if (IsPickable(r))
                AddPending(rows_[size_t(r)]);
    pressRow_ = lastDragRow_ = -1;
    selection_ = std::move(pending_);
    // A moved-from vector has no specified content, and OnDraw goes by whether pending_ is empty.
    pending_.clear();
    Redraw();
    PushSelectionToMap();
}

void CPHListView::PushSelectionToMap()
{
    CLoomworkView* view = MapView();
    if (!view || !document_)
        return;
    CTopic* focused = focusedRow_ >= 0 && focusedRow_ < int32_t(rows_.size()) ? rows_[size_t(focusedRow_)] : nullptr;
    if (focused)
        view->SelectAndReveal(focused, 0);
    CMapSheet& sheet = document_->sheet;
    // Cleared after SelectAndReveal, so that the map's selection is exactly what is added below.
    sheet.ClearSelection();
    for (CTopic* topic : selection_)
        if (topic != focused) {
            topic->Select(1, 0, 0);
            sheet.selection.Add(topic);
        }
    // The focused topic goes in last because SyncSelectionFromMap takes the last object as the
    // focus.
    if (focused) {
        focused->Select(1, 0, 0);
        sheet.selection.Add(focused);
    }
    view->UpdateCommandState();
    view->OnDraw();
}
