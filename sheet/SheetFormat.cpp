// Formatting the selection, notes, and expanding the whole map: each change one undo step.
#include "sheet/MapSheet.h"

#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "sheet/EditRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// A branch line whose topic's parent is selected takes the parent's change, which reaches the branch
// lines of its children, and is left out so that it changes once.
bool ReachedThroughParent(const CMapObject& object, const CObjectList& selection)
{
    if (object.kind != KIND_BRANCH_LINE)
        return false;
    const CTopic* topic = static_cast<const CBranchLine&>(object).topic;
    return topic && topic->parent && selection.Find(topic->parent) >= 0;
}

} // namespace

void CMapSheet::SetSelectionProperty(int32_t id, const void* value)
{
    auto* step = new CUndoStep;
    if (view)
        view->FocusWindow();
    RecordSelection(step, 0, nullptr, nullptr);
    const int32_t snapshotRecords = step->GetSize();
    // Taken before any change: a change may re-lay the map but never changes the selection.
    const std::vector<void*> selected(selection.begin(), selection.end());
    for (void* entry : selected) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && !ReachedThroughParent(*object, selection))
            object->SetFormatProperty(id, value, step, 0);
    }
    // A value every object had already changes nothing, and an undo that does nothing is no step.
    if (step->GetSize() == snapshotRecords) {
        delete step;
        step = nullptr;
    }
    PushUndoStep(step);
}

void CMapSheet::DeleteNotes()
{
    auto* step = new CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);
    bool removed = false;
    for (void* entry : selection) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        auto* topic = static_cast<CTopic*>(object);
        if (topic->note.empty())
            continue;
        auto* record = new NoteRecord;
        record->topicIndex = topic->GetListIndex();
        record->note = std::move(topic->note);
        step->Append(record);
        // What the note pane holds for the topic goes with its note.
        if (view)
            view->ReleaseNotePane(topic);
        topic->note.clear();
        topic->RemovePartsOfKind(KIND_NOTE_INDICATOR);
        removed = true;
    }
    PushUndoStep(step);
    if (removed && view)
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

int32_t CMapSheet::CommitNoteText(CTopicBase* topic, std::string_view paneText)
{
    if (!topic || topic->kind != KIND_TOPIC || topics.Find(topic) < 0)
        return 0;
    if (topic->note == paneText)
        return 0;
    std::string old = std::exchange(topic->note, std::string(paneText));
    if (topic->note.empty())
        topic->RemovePartsOfKind(KIND_NOTE_INDICATOR);
    else
        topic->UpdateNoteIndicator();
    auto* step = new CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);
    auto* record = new NoteRecord;
    record->topicIndex = topic->GetListIndex();
    record->note = std::move(old);
    step->Append(record);
    PushUndoStep(step);
    if (view)
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    return 1;
}

void CMapSheet::ExpandAll()
{
    auto* step = new CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);
    const std::vector<void*> roots(topLevel.begin(), topLevel.end());
    for (void* entry : roots)
        if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_TOPIC)
            static_cast<CTopic*>(object)->ExpandAll(step, nullptr);
    PushUndoStep(step);
    if (view)
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}
