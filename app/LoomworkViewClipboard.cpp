// What the map view does around a paste besides inserting the objects (pasted topics that carry
// schedules widen the schedules of their new ancestors, and the schedule panes show the result), and the
// commands of embedded objects edited in place.
#include "app/LoomworkView.h"

#include "app/LoomworkDoc.h"
#include "model/CommandIds.h"
#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "sheet/UndoStep.h"

namespace {

CTopic* TopicOf(void* entry)
{
    auto* object = static_cast<CMapObject*>(entry);
    return object && object->kind == KIND_TOPIC ? static_cast<CTopic*>(object) : nullptr;
}

} // namespace

void CLoomworkView::RollUpPastedSchedules()
{
    CMapSheet& sheet = document_->sheet;
    // A step of its own, after the paste's: undoing it gives the ancestors their summaries back.
    auto* step = new CUndoStep;
    for (void* entry : sheet.selection)
        if (CTopic* topic = TopicOf(entry); topic && SubtreeHasSchedule(topic))
            if (CNodeSchedule* schedule = FindNodeSchedule(topic))
                RollUpToAncestors(schedule, step);
    if (step->IsEmpty())
        delete step;
    else
        sheet.PushUndoStep(step);
    RebuildSchedulePanesAt(sheet.selection.IsEmpty() ? nullptr : TopicOf(sheet.selection.GetAt(0)));
}

void CLoomworkView::RegisterInPlaceCommands()
{
    // Editing an embedded object in place needs OLE, which this platform does not have: no item of a map
    // is ever active in place (32768, which Esc sends in the modes it does not cancel, would close it,
    // saving it when changed), and no map is ever served in place in another program (32769 would end
    // that session). Both find nothing to end; like every command with a handler they stay enabled, so
    // that Esc ends quietly.
    for (uint32_t id : {ID_CLOSE_IN_PLACE, ID_CANCEL_IN_PLACE_SERVER}) {
        OnCommand(id, [] {});
        OnUpdate(id, [](tw::CommandUpdate& update) { update.Enable(true); });
    }
}
