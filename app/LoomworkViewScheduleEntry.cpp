// The map view's schedule dialog commands: inserting schedules on the selected topics and editing
// theirs, each as one undo step, and the schedule report editor.
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"

#include "app/AppState.h"
#include "app/PrintJob.h"
#include "model/CommandIds.h"
#include "dialogs/ReportEditorDlg.h"
#include "dialogs/ScheduleEntryDlg.h"
#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "schedule/ReportPeriod.h"
#include "sheet/ScheduleRecords.h"
#include "sheet/UndoStep.h"

namespace {

// ApplySharedValues writes back the values marked kShared and leaves each topic its own value
// where the mark is kMixed.
constexpr int32_t kShared = CScheduleEntryDlg::VALUE_SHARED;
constexpr int32_t kMixed = CScheduleEntryDlg::VALUE_MIXED;
// Several topics get schedules together: each takes its own branch colour, whatever the dialog showed.
constexpr uint32_t kSeveralTopicsColour = ScheduleBody::kDefaultActualColour;

// Gives null for a selected object that is not a topic, so callers can walk a mixed selection and
// skip what does not concern them. The cast is valid only because the kind is tested first.
CTopic* SelectedTopic(const CMapSheet& sheet, int32_t index)
{
    auto* object = sheet.selection.ItemAt<CMapObject>(index);
    return object && object->kind == KIND_TOPIC ? static_cast<CTopic*>(object) : nullptr;
}

// The topic's schedule when it has a parent, as central topics never carry one.
CNodeSchedule* EditableSchedule(const CTopic* topic)
{
    // A null topic is accepted, so the result of SelectedTopic can be passed straight in.
    return topic && topic->parent ? FindNodeSchedule(topic) : nullptr;
}

// Gives all eight values the same state. The duration has no state of its own, so the caller sets
// it separately.
void FillFromSchedule(CScheduleEntryDlg& dialog, const CNodeSchedule& schedule, int32_t state)
{
    dialog.SetPlanStart(schedule.GetPlanStart(), state);
    dialog.SetPlanEnd(schedule.GetPlanEnd(), state);
    dialog.SetPlanBarColor(schedule.body.planColour, state);
    dialog.SetActualBarColor(schedule.body.actualColour, state);
    dialog.SetBarPattern(schedule.body.pattern, state);
    dialog.SetActualStart(schedule.GetActualStart(), state);
    dialog.SetActualEnd(schedule.GetActualEnd(), state);
    dialog.SetProgress(schedule.body.progress, state);
}

// The dialog's values whose state says they hold for every edited topic.
void ApplySharedValues(const CScheduleEntryDlg& dialog, CNodeSchedule& schedule)
{
    ScheduleBody& body = schedule.body;
    if (dialog.planStartState == kShared)
        schedule.SetPlanStart(dialog.GetPlanStart());
    if (dialog.planEndState == kShared)
        schedule.SetPlanEnd(dialog.GetPlanEnd());
    if (dialog.planColorState == kShared)
        body.planColour = dialog.GetPlanBarColor();
    if (dialog.actualColorState == kShared)
        body.actualColour = dialog.GetActualBarColor();
    if (dialog.patternState == kShared)
        body.pattern = dialog.GetBarPattern();
    if (dialog.actualStartState == kShared)
        schedule.SetActualStart(dialog.GetActualStart());
    if (dialog.actualEndState == kShared)
        schedule.SetActualEnd(dialog.GetActualEnd());
    // The duration counts only when both plan dates hold for every topic. With the start shared
    // and the end mixed, the new start is written but each topic keeps its own planDays.
    if (dialog.planStartState == kShared && dialog.planEndState == kShared)
        body.planDays = dialog.duration;
    if (dialog.progressState == kShared)
        body.progress = dialog.progress;
}

} // namespace

void CLoomworkView::OpenReportEditor()
{
    CReportEditorDlg editor(this);
    // The editor shows the whole project's period whatever period the report prints.
    CScheduleReportSettings whole = Shell().g_scheduleReport;
    // Only the copy changes its period kind; the stored settings, handed to the editor below, keep
    // the period the user chose.
    whole.periodKind = PERIOD_WHOLE_PROJECT;
    const ReportPeriod project = document_ ? ComputeReportPeriod(document_->sheet, whole)
                                           : ReportPeriod{CCalendarDate::GetToday(), CCalendarDate::GetTodayEnd()};
    editor.SetSettings(Shell().g_scheduleReport);
    editor.SetProjectPeriod(project.start, project.end);
    // The request sets up the print job before it hands over the command. The preview flag is
    // cleared as well as set, otherwise a plain print after a preview would still carry it.
    editor.SetPrintRequest([this](bool preview) {
        LastPrint().options.printKind = PRINT_SCHEDULE;
        if (preview)
            Shell().g_printFlags |= kPrintFlagReportPreview;
        else
            Shell().g_printFlags &= ~kPrintFlagReportPreview;
        PostFrameCommand(preview ? ID_FILE_PRINT_PREVIEW : ID_FILE_PRINT);
    });
    editor.DoModal();
}

void CLoomworkView::InsertSchedules()
{
    // The view must have a document here, as the sheet is taken from it without a test.
    CMapSheet& sheet = document_->sheet;
    const int32_t count = sheet.selection.GetSize();
    if (count == 0)
        return;
    const bool several = count > 1;
    // Null when the first selected object is not a topic; the dialog then keeps its own title and
    // the colours start from the default.
    CTopic* first = SelectedTopic(sheet, 0);

    CScheduleEntryDlg dialog(this);
    if (!several && first)
        dialog.title = first->GetText(false);
    // The clock is read once for all four dates, so plan and actual start out identical and the
    // duration is worked out from that same moment.
    const CCalendarDate now = CCalendarDate::GetNow();
    dialog.SetPlanStart(now, kShared);
    dialog.SetPlanEnd(now, kShared);
    dialog.duration = DateSpanDaysOf(now, now);
    dialog.SetBarPattern(0, kShared);
    dialog.SetActualStart(now, kShared);
    dialog.SetActualEnd(now, kShared);
    dialog.SetProgress(0, kShared);
    // A single topic offers its own branch colour. With two topics selected the dialog shows
    // kSeveralTopicsColour, and TakeBranchColours sets the real colours per topic after OK.
    const std::optional<uint32_t> branch = first && !several ? BranchColour(*first) : std::nullopt;
    const uint32_t planColour = branch.value_or(kSeveralTopicsColour);
    dialog.SetPlanBarColor(planColour, kShared);
    dialog.SetActualBarColor(ShiftColor(planColour, kActualColourShift), kShared);
    // Nothing on the sheet has changed up to here, so Cancel needs no undoing.
    if (dialog.DoModal() != tw::IDOK)
        return;

    // One step gathers the records of every topic, so a single undo takes back the whole command.
    // The selection is recorded ahead of them.
    auto* step = new CUndoStep;
    sheet.RecordSelection(step, 0, nullptr, nullptr);
    for (int32_t i = 0; i < count; ++i) {
        // Non-topics, topics without a parent and those where AddScheduleIndicator reports failure
        // are passed over without a record. The indicator has to be added first, because the
        // schedule found below is used without a null test.
        CTopic* topic = SelectedTopic(sheet, i);
        if (!topic || !topic->parent || !topic->AddScheduleIndicator())
            continue;
        CNodeSchedule* schedule = FindNodeSchedule(topic);
        schedule->SetPlanStart(dialog.GetPlanStart());
        schedule->SetPlanEnd(dialog.GetPlanEnd());
        schedule->body.pattern = dialog.GetBarPattern();
        schedule->SetActualStart(dialog.GetActualStart());
        schedule->SetActualEnd(dialog.GetActualEnd());
        schedule->body.planDays = dialog.duration;
        schedule->body.progress = dialog.progress;
        if (several) {
            TakeBranchColours(*schedule, *topic);
        } else {
            schedule->body.planColour = dialog.GetPlanBarColor();
            schedule->body.actualColour = dialog.GetActualBarColor();
        }
        // The record is given the body once all its values are set, so it describes the finished
        // schedule. EditSchedules instead records the body from before the change.
        AppendScheduleRecord(step, UNDO_SCHEDULE_ADDED, topic, schedule->body);
        // Runs after the dates and progress are in place, since the ancestors are worked out from
        // them, and takes the same step so that it can record there too.
        RollUpToAncestors(schedule, step);
    }
    sheet.PushUndoStep(step);
    SetModifiedFlag();
    RefreshSchedulePanes();
}

void CLoomworkView::EditSchedules()
{
    CMapSheet& sheet = document_->sheet;
    const int32_t count = sheet.selection.GetSize();
    CScheduleEntryDlg dialog(this);
    const CTopic* filledFrom = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const CTopic* topic = SelectedTopic(sheet, i);
        const CNodeSchedule* schedule = EditableSchedule(topic);
        if (!schedule)
            continue;
        // Every further topic makes each value mixed, even one it shares with the first.
        FillFromSchedule(dialog, *schedule, filledFrom ? kMixed : kShared);
        // Only the first schedule found supplies the duration. With several topics the plan dates
        // are mixed, so it is not written back unless the user sets both dates for all of them.
        if (!filledFrom) {
            dialog.duration = schedule->body.planDays;
            filledFrom = topic;
        }
    }
    if (count == 1 && filledFrom)
        dialog.title = filledFrom->GetText(false);
    if (dialog.DoModal() != tw::IDOK)
        return;

    auto* step = new CUndoStep;
    sheet.RecordSelection(step, 0, nullptr, nullptr);
    // The number of records before any schedule is touched, compared with the final size to tell
    // whether the edit did anything. If the selection took one record and the size is still one at
    // the end, the step is dropped.
    const int32_t selectionRecords = step->GetSize();
    for (int32_t i = 0; i < count; ++i) {
        CTopic* topic = SelectedTopic(sheet, i);
        CNodeSchedule* schedule = FindNodeSchedule(topic);
        if (!schedule)
            continue;
        // This copy serves twice: it is compared with the edited body, and it is the old state the
        // undo record carries.
        const ScheduleBody before = schedule->body;
        ApplySharedValues(dialog, *schedule);
        // ActualFollowsPlan is asked after the dialog's values are in, so it judges the new dates.
        // The call stands before the comparison, so whatever it alters in this schedule counts as
        // a change as well.
        RecalcAncestorSchedules(schedule, step, schedule->ActualFollowsPlan() != 0);
        // A topic the dialog left as it was takes no record, so an OK that changed nothing adds no step.
        if (!(schedule->body == before))
            AppendScheduleRecord(step, UNDO_SCHEDULE_CHANGED, topic, before);
    }
    // The step has not been pushed yet, so it still belongs to this method and must be deleted
    // here.
    if (step->GetSize() == selectionRecords) {
        delete step;
        return;
    }
    sheet.PushUndoStep(step);
    SetModifiedFlag();
    RefreshSchedulePanes();
}
