// The map view's side of the schedule panes: their commands while the Gantt pane shows, deleting
// schedules, rebuilding summary schedules after structural edits, and bringing the panes' current row to
// the map's selection.
#include "app/LoomworkView.h"

#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/MapPrintPages.h"
#include "model/CommandIds.h"
#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "schedule/PHListView.h"
#include "schedule/PHScheduleView.h"
#include "sheet/ScheduleRecords.h"
#include "sheet/UndoStep.h"

#include <QApplication>

namespace {

// Edits the schedules of the selected topics and keeps the map, the list pane and the Gantt pane
// in agreement. Deleting and recalculating change the schedules first, with undo records, and only
// then rebuild the panes' rows. To bring a topic into view, its row is looked up in each pane,
// made current and scrolled to. The panes are reached through frame_, which may be null, so it is
// tested before use. Selected objects pass through TopicOf, which turns null and objects of other
// kinds into null.
CTopic* TopicOf(CMapObject* object)
{
    return object && object->kind == KIND_TOPIC ? static_cast<CTopic*>(object) : nullptr;
}

// The first visible row that shows the row: it moves up to a row above, and down so that a row past the
// visible ones is the last visible.
int32_t FirstRowShowing(int32_t row, int32_t first, int32_t visible)
{
    if (row < first)
        return row;
    // With first 10 and 5 rows visible, row 20 gives 20 - 5 + 1 = 16, so rows 16 to 20 show.
    if (row > first + visible)
        return std::max(0, row - visible + 1);
    return first;
}

// A new summary schedule on a topic whose descendants have schedules, covering their plan span.
void AddSummarySchedule(CTopic& topic, CUndoStep* step)
{
    CCalendarDate start;
    CCalendarDate end;
    // The indicator is added only once a span is found, since || stops at the first failure. A
    // topic whose branch yields no span is left as it was, with no undo record.
    if (!GetSubtreeSpan(&topic, start, end, true) || !topic.AddScheduleIndicator())
        return;
    // Finds the schedule that the indicator just added brought with it.
    CNodeSchedule* summary = FindNodeSchedule(&topic);
    TakeBranchColours(*summary, topic);
    summary->body.pattern = 0;
    summary->SetPlanStart(start);
    summary->SetPlanEnd(end);
    // The actual dates start out equal to the plan dates, both taken from the descendants' plan
    // span.
    summary->SetActualStart(start);
    summary->SetActualEnd(end);
    summary->body.planDays = DateSpanDaysOf(end, start);
    summary->body.progress = RollUpProgress(&topic);
    summary->body.rollUp = 1;
    // Recorded once all the fields are set, so the record gets the finished body. The ancestors
    // come last because they build on these values.
    AppendScheduleRecord(step, UNDO_SCHEDULE_ADDED, &topic, summary->body);
    RollUpToAncestors(summary, step);
}

} // namespace

void CLoomworkView::DetachDocument()
{
    document_ = nullptr;
    // The print pages were built on this document, so they go with it; PrintPages makes new ones
    // when next called.
    printPages_.reset();
    if (frame_) {
        frame_->ScheduleListView()->DetachDocument();
        frame_->ScheduleView()->DetachDocument();
    }
}

bool CLoomworkView::IsScheduleWindowVisible() const
{
    // A view without a frame counts as having no visible chart, so a true result also tells
    // callers that frame_ is set.
    const CPHScheduleView* chart = frame_ ? frame_->ScheduleView() : nullptr;
    return chart && chart->isVisible();
}

void CLoomworkView::FocusScheduleView()
{
    if (CPHScheduleView* chart = frame_ ? frame_->ScheduleView() : nullptr)
        chart->setFocus();
}

void CLoomworkView::RegisterScheduleCommands()
{
    constexpr bool allBits = false;
    OnGatedCommand(ID_DELETE_SCHEDULE, CommandStateBits::kEditSchedule, allBits, [this] { DeleteSchedules(); });
    OnGatedCommand(ID_INSERT_SCHEDULE, CommandStateBits::kInsertSchedule, allBits, [this] { InsertSchedules(); });
    OnGatedCommand(ID_EDIT_SCHEDULE, CommandStateBits::kEditSchedule, allBits, [this] { EditSchedules(); });
    OnCommand(ID_SCHEDULE_REPORT, [this] { OpenReportEditor(); });
    // The Gantt pane's view commands, while it shows.
    for (uint32_t id : {ID_SCHEDULE_VIEW_PLAN_ACTUAL, ID_SCHEDULE_VIEW_PLAN, ID_SCHEDULE_VIEW_ACTUAL,
                        ID_SCHEDULE_SHOW_NAMES, ID_SCHEDULE_COPY_IMAGE, ID_SCHEDULE_GO_TO_TODAY,
                        ID_SCHEDULE_GO_TO_START}) {
        // The handler tests visibility itself, as a command may arrive without its enabled state
        // having been asked for.
        OnCommand(id, [this, id] {
            if (IsScheduleWindowVisible())
                frame_->ScheduleView()->RunCommandHandler(id);
        });
        // The chart's own handler runs second on the same update object, so what it sets there has
        // the last word.
        OnUpdate(id, [this](tw::CommandUpdate& update) {
            update.Enable(IsScheduleWindowVisible());
            if (CPHScheduleView* chart = frame_ ? frame_->ScheduleView() : nullptr)
                chart->RunUpdateHandler(update);
        });
    }
    // Format: the schedule pane that has the keyboard focus formats itself.
    OnCommand(ID_SCHEDULE_FORMAT, [this] {
        if (tw::CommandTarget* pane = FocusedSchedulePane())
            pane->RunCommandHandler(ID_SCHEDULE_FORMAT);
    });
    OnUpdate(ID_SCHEDULE_FORMAT, [this](tw::CommandUpdate& update) { update.Enable(FocusedSchedulePane() != nullptr); });
}

tw::CommandTarget* CLoomworkView::FocusedSchedulePane() const
{
    if (!frame_)
        return nullptr;
    const QWidget* focus = QApplication::focusWidget();
    // The focus may sit in a child widget of a pane, hence the ancestor test. The dynamic_cast
    // crosses from the widget base to the command base; a null result disables the format command.
    for (auto* pane : {static_cast<QWidget*>(frame_->ScheduleView()), static_cast<QWidget*>(frame_->ScheduleListView())})
        if (focus && (focus == pane || pane->isAncestorOf(focus)))
            return dynamic_cast<tw::CommandTarget*>(pane);
    return nullptr;
}

void CLoomworkView::DeleteSchedules()
{
    CMapSheet& sheet = document_->sheet;
    auto* step = new CUndoStep;
    // The selection goes into the step ahead of the deletions. The step itself is handed to the
    // sheet by PushUndoStep and is not deleted here.
    sheet.RecordSelection(step, 0, nullptr, nullptr);
    for (int32_t i = 0; i < sheet.selection.GetSize(); ++i)
        if (CNodeSchedule* schedule = FindNodeSchedule(TopicOf(sheet.selection.ItemAt<CMapObject>(i))))
            DeleteNodeSchedule(schedule, true, step);
    sheet.PushUndoStep(step);
    SetModifiedFlag();
    RefreshSchedulePanes();
}

void CLoomworkView::RefreshSchedulePanes()
{
    // The map is rendered even when there is no frame and so no panes to rebuild.
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    if (!frame_)
        return;
    frame_->ScheduleListView()->RebuildRows();
    frame_->ScheduleView()->RebuildRows();
}

// Each selected topic with a schedule has its ancestors recalculated, then its direct children are
// looked at. The panes are rebuilt once, after all the changes.
void CLoomworkView::RecalcScheduleRollup(int32_t record)
{
    if (!document_ || !frame_)
        return;
    CMapSheet& sheet = document_->sheet;
    // With record set, the changes join the step at index 0 instead of forming a new one, so
    // undoing that step covers them too. With record 0 or no steps, step is null.
    CUndoStep* step = record && sheet.undoSteps.GetSize() > 0 ? sheet.undoSteps.ItemAt<CUndoStep>(0) : nullptr;
    CTopic* current = nullptr;
    for (int32_t i = sheet.selection.GetSize() - 1; i >= 0; --i) {
        CTopic* topic = TopicOf(sheet.selection.ItemAt<CMapObject>(i));
        CNodeSchedule* schedule = FindNodeSchedule(topic);
        if (!schedule)
            continue;
        RecalcAncestorSchedules(schedule, step, schedule->ActualFollowsPlan() != 0);
        if (!ChildrenHaveSchedule(topic))
            continue;
        for (int32_t c = 0; c < topic->children.GetSize(); ++c) {
            CTopic* child = topic->ChildAt(c);
            // If A and its grandchild C have schedules but the child B between them has none, B
            // gets a summary covering the span of C. Children with neither are passed over.
            if (CNodeSchedule* own = FindNodeSchedule(child))
                RecalcAncestorSchedules(own, step, own->ActualFollowsPlan() != 0);
            else if (child && SubtreeHasSchedule(child))
                AddSummarySchedule(*child, step);
        }
    }
    // A separate pass, because the first may have given a schedule to a selected topic that had
    // none when it was visited. The last such topic in the selection becomes the current one.
    for (int32_t i = sheet.selection.GetSize() - 1; i >= 0 && !current; --i) {
        CTopic* topic = TopicOf(sheet.selection.ItemAt<CMapObject>(i));
        if (topic && SubtreeHasSchedule(topic) && FindNodeSchedule(topic))
            current = topic;
    }
    RebuildSchedulePanesAt(current);
}

void CLoomworkView::RebuildSchedulePanesAt(CTopic* current)
{
    if (!frame_)
        return;
    CPHListView* list = frame_->ScheduleListView();
    // Rows are rebuilt before the lookup, since the edit may have changed their numbers. A null
    // current still gets the rebuild but moves no row.
    list->RebuildRows();
    if (const int32_t row = list->FindRow(current); current && row != -1 && row != list->GetFocusedRow()) {
        list->SetFocusedRow(row);
        list->SetFirstRow(FirstRowShowing(row, list->GetFirstRow(), list->GetVisibleRowCount()));
    }
    list->Redraw();
    CPHScheduleView* chart = frame_->ScheduleView();
    chart->RebuildRows();
    if (const int32_t row = chart->FindRow(current); current && row != -1) {
        const int32_t first = FirstRowShowing(row, chart->GetFirstRow(), chart->GetVisibleRowCount());
        chart->SetCurrentRow(row);
        if (first != chart->GetFirstRow()) {
            // Scrolls through the chart's own scroll bar handler: a thumb move to the row, then
            // the notice that ends the scroll.
            chart->OnVScroll(SB_THUMBPOSITION, first);
            chart->OnVScroll(SB_ENDSCROLL, 0);
        }
    }
    chart->update();
    update();
}

void CLoomworkView::ShowSelectionInSchedule()
{
    if (!document_ || !frame_)
        return;
    CMapSheet& sheet = document_->sheet;
    CTopic* topic = nullptr;
    // The last fitting topic in the selection wins. It need not have a schedule of its own, so the
    // lookups below must allow for a topic without a row.
    for (int32_t i = sheet.selection.GetSize() - 1; i >= 0 && !topic; --i)
        if (CTopic* candidate = TopicOf(sheet.selection.ItemAt<CMapObject>(i)); candidate && SubtreeHasSchedule(candidate))
            topic = candidate;
    if (!topic)
        return;
    CPHListView* list = frame_->ScheduleListView();
    // A topic without a row gives -1: the list is redrawn if it has a focused row, but that row
    // stays.
    if (const int32_t row = list->FindRow(topic); row != list->GetFocusedRow()) {
        if (row != -1) {
            list->SetFocusedRow(row);
            list->SetFirstRow(FirstRowShowing(row, list->GetFirstRow(), list->GetVisibleRowCount()));
        }
        list->Redraw();
    }
    CPHScheduleView* chart = frame_->ScheduleView();
    const int32_t row = chart->FindRow(topic);
    // When the row is already current the chart is left alone, so a position the user scrolled to
    // is kept.
    if (row == chart->GetCurrentRow() || row == -1)
        return;
    chart->SetCurrentRow(row);
    const int32_t first = FirstRowShowing(row, chart->GetFirstRow(), chart->GetVisibleRowCount());
    if (first != chart->GetFirstRow()) {
        chart->OnVScroll(SB_THUMBPOSITION, first);
        chart->OnVScroll(SB_ENDSCROLL, 0);
    }
    chart->update();
}
