// Deleting and detaching the selection, and dropping a new topic that got no text.
#include "sheet/MapSheet.h"

#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "sheet/EditRecords.h"

namespace {

// The topic a deletion selects afterwards: beside the highest selected topic above the last selected
// one, the first following unselected sibling, else the nearest preceding one, else the parent.
CMapObject* SelectionAfterDeleting(const CMapObject* last)
{
    if (!last || last->kind != KIND_TOPIC)
        return nullptr;
    auto* top = static_cast<const CTopic*>(last);
    while (CTopic* up = top->GetSelectedAncestor())
        top = up;
    CTopic* parent = top->parent;
    if (!parent)
        return nullptr;
    const int32_t at = parent->children.Find(top);
    for (int32_t i = at + 1; i < parent->children.GetSize(); ++i)
        if (CTopic* sibling = parent->ChildAt(i); sibling && !sibling->IsSelected())
            return sibling;
    for (int32_t i = at - 1; i >= 0; --i)
        if (CTopic* sibling = parent->ChildAt(i); sibling && !sibling->IsSelected())
            return sibling;
    return parent;
}

} // namespace

int32_t CMapSheet::DeleteSelection(int32_t flag, CUndoStep* step)
{
    if (selection.IsEmpty())
        return 0;
    if (flag == 0 && !step) {
        step = new CUndoStep;
        RecordSelection(step, 0, nullptr, nullptr);
    }
    CMapObject* next = SelectionAfterDeleting(selection.ItemAt<CMapObject>(selection.GetUpperBound()));

    for (int32_t i = selection.GetUpperBound(); i >= 0; --i) {
        auto* object = selection.ItemAt<CMapObject>(i);
        if (!object)
            continue;
        if (object->kind == KIND_BRANCH_LINE) {
            // A branch line alone goes by making its topic a free topic with its subtree.
            CTopic* topic = static_cast<CBranchLine*>(object)->topic;
            if (!step || !topic || topic->IsSelected() || topic->GetSelectedAncestor() || !topic->parent ||
                topics.Find(topic) < 0 || topics.Find(topic->parent) < 0)
                continue;
            auto* record = new TopicToRootRecord;
            record->topicIndex = topic->GetListIndex();
            record->kindBefore = topic->kind;
            record->topLevelIndex = topLevel.GetSize();
            record->position = topic->parent->children.Find(topic);
            record->parentIndex = topic->parent->GetListIndex();
            record->snapshots = TakeSubtreeSnapshots(*topic);
            step->Append(record);
            topic->kind = KIND_TOPIC;
            topic->parent->children.Remove(topic);
            topic->parent = nullptr;
            topic->SetDepth(0, true);
            topLevel.Add(topic);
        } else if (object->kind == KIND_TOPIC) {
            auto* topic = static_cast<CTopic*>(object);
            if (topic->GetSelectedAncestor() || topics.Find(topic) < 0)
                continue;
            topic->DeleteFromSheet(step, {}, {});
            topic->parent = nullptr;
        }
        // Relationship lines are not built by this program yet.
    }

    ClearSelection();
    if (view)
        view->SetMode(0);
    if (next) {
        next->Select(1, 0, 0);
        selection.Add(next);
    }
    PushUndoStep(step);
    if (flag == 0 && view)
        view->UpdateBackBuffer({}, 0, 1);
    return 1;
}

void CMapSheet::DetachSelection(int32_t flag)
{
    if (selection.IsEmpty())
        return;
    CUndoStep* step = nullptr;
    if (flag == 0) {
        step = new CUndoStep;
        RecordSelection(step, 0, nullptr, nullptr);
    }
    const CObjectList selected = selection;
    for (void* entry : selected) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_TOPIC)
            static_cast<CTopic*>(object)->Detach(step);
    }
    if (flag == 0)
        PushUndoStep(step);
}

void CMapSheet::DeleteTopic(CTopic* topic)
{
    if (!topic)
        return;
    if (auto* holder = static_cast<CMapContainer*>(topic->connector)) {
        holder->attached.Remove(topic);
        topic->connector = nullptr;
    }
    // Relationship lines ending at the topic are not built by this program yet.
    topic->CloseGapInParent();
    DestroyTopic(topic);
    // The records were those of the topic's creation, which is now dropped with them.
    DiscardPendingStep();
    if (view) {
        view->UpdateCommandState();
        view->UpdateBackBuffer({}, 0, 1);
    }
}
