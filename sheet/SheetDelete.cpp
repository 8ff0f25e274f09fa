// Deleting and detaching the selection, deleting topics but keeping their children, and dropping a new
// topic that got no text.
#include "sheet/MapSheet.h"

#include "model/MapViewServices.h"
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "sheet/EditRecords.h"
#include "sheet/LayoutRecords.h"
#include "sheet/LineRecords.h"

#include <algorithm>
#include <vector>

namespace {

// The topic a deletion selects afterwards: beside the highest selected topic above the last selected
// one, the first following unselected sibling, else the nearest preceding one, else the parent.
CMapObject* SelectionAfterDeleting(const CMapObject* last)
{
    // Only a topic has siblings and a parent to fall back on; after a line nothing is selected.
    if (!last || last->kind != KIND_TOPIC)
        return nullptr;
    auto* top = static_cast<const CTopic*>(last);
    // The whole subtree of the highest selected ancestor goes, so a neighbour inside it would be
    // no use.
    while (CTopic* up = top->GetSelectedAncestor())
        top = up;
    CTopic* parent = top->parent;
    if (!parent)
        return nullptr;
    const int32_t at = parent->children.Find(top);
    // With children A, B, C, D and B and C selected, B starts at index 1, passes over C and gives
    // D. If D were selected too, the loop below would give A.
    for (int32_t i = at + 1; i < parent->children.GetSize(); ++i)
        if (CTopic* sibling = parent->ChildAt(i); sibling && !sibling->IsSelected())
            return sibling;
    for (int32_t i = at - 1; i >= 0; --i)
        if (CTopic* sibling = parent->ChildAt(i); sibling && !sibling->IsSelected())
            return sibling;
    // The parent stays, since the climb above ended at a topic with no selected ancestor.
    return parent;
}

} // namespace

// Deletes what is selected and returns 0 only for an empty selection. With flag 0 and no step it
// records into a new one; a step passed in is pushed here as well, so the caller must not push it
// again.
int32_t CMapSheet::DeleteSelection(int32_t flag, CUndoStep* step)
{
    if (selection.IsEmpty())
        return 0;
    if (flag == 0 && !step) {
        step = new CUndoStep;
        RecordSelection(step, 0, nullptr, nullptr);
    }
    // Chosen while the tree is still whole, because the parent links and sibling positions it
    // reads change below.
    CMapObject* next = SelectionAfterDeleting(selection.ItemAt<CMapObject>(selection.GetUpperBound()));

    // Going down keeps the indexes still to be visited valid if an entry at or above i leaves the
    // list.
    for (int32_t i = selection.GetUpperBound(); i >= 0; --i) {
        auto* object = selection.ItemAt<CMapObject>(i);
        if (!object)
            continue;
        if (object->kind == KIND_BRANCH_LINE) {
            // A branch line alone goes by making its topic a free topic with its subtree.
            CTopic* topic = static_cast<CBranchLine*>(object)->topic;
            // A topic that is selected, or lies under a selected one, is deleted anyway, so its
            // line needs no work of its own. Without a step the branch line stays, as the change
            // could not be recorded.
            if (!step || !topic || topic->IsSelected() || topic->GetSelectedAncestor() || !topic->parent ||
                topics.Find(topic) < 0 || topics.Find(topic->parent) < 0)
                continue;
            // The record is filled before anything moves: kind, position and parent index are lost
            // by the lines after it. The top level index is the present size, which is where Add
            // puts the topic.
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
            // A selected ancestor takes this topic along with its subtree, so deleting it here
            // would handle it twice.
            if (topic->GetSelectedAncestor() || topics.Find(topic) < 0)
                continue;
            topic->DeleteFromSheet(step, {}, {});
            topic->parent = nullptr;
        } else if (object->kind == KIND_RELATION_LINE) {
            static_cast<CRelationLine*>(object)->DeleteFromSheet(step);
        }
    }

    // The old selection is emptied first, so that the neighbour chosen earlier ends up as the only
    // selected object.
    ClearSelection();
    if (view)
        view->SetMode(VIEW_NORMAL);
    if (next) {
        next->Select(1, 0, 0);
        selection.Add(next);
    }
    PushUndoStep(step);
    if (flag == 0 && view)
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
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
    // The loop walks a copy, so it does not depend on the selection staying unchanged while topics
    // detach.
    const CObjectList selected = selection;
    for (void* entry : selected) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_TOPIC)
            static_cast<CTopic*>(object)->Detach(step);
    }
    if (flag == 0)
        PushUndoStep(step);
}

// Removes a topic outright, with no undo step. Its links to holder, lines and parent are undone
// first, while the topic still exists to be looked up.
void CMapSheet::DeleteTopic(CTopic* topic)
{
    if (!topic)
        return;
    // The holder's list would otherwise keep a pointer to the destroyed topic.
    if (auto* holder = static_cast<CMapContainer*>(topic->connector)) {
        holder->attached.Remove(topic);
        topic->connector = nullptr;
    }
    // Lines ending at the topic go with it; each leaves every list as it is deleted.
    for (int32_t i = topic->attached.GetUpperBound(); i >= 0; --i)
        if (auto* object = topic->attached.ItemAt<CMapObject>(i); object && object->kind == KIND_RELATION_LINE)
            delete object;
    topic->CloseGapInParent();
    DestroyTopic(topic);
    // The records were those of the topic's creation, which is now dropped with them.
    DiscardPendingStep();
    if (view) {
        view->UpdateCommandState();
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    }
}

// Frees the line's ends from one holder and needs a real step, as each end is recorded. Both ends
// are checked because a line may start and finish on the same holder.
void CMapSheet::LetLineEndGo(CRelationLine& line, CMapContainer& holder, CUndoStep* step)
{
    for (int32_t end = 0; end < 2; ++end) {
        if (line.ends[end] != &holder)
            continue;
        auto* record = new LineEndRecord;
        record->lineIndex = line.GetListIndex();
        record->end = int16_t(end);
        record->before = &holder;
        // The end keeps its place on the map; only its tie to the holder goes.
        record->pointBefore = record->pointAfter = line.endPoints[end];
        step->Append(record);
        line.ends[end] = nullptr;
    }
    holder.attached.Remove(&line);
    if (line.lineShape == LINE_ELBOW)
        line.RebuildRoute(CRelationLine::kKeepCurve, CRelationLine::kBuild);
}

// Moves the unselected children out of the selected topics, frees what hangs from the selection,
// and then lets DeleteSelection remove the rest. All of it shares one step, so the order of
// records follows the order of changes.
void CMapSheet::DeleteSelectedTopicOnly()
{
    if (selection.IsEmpty())
        return; // nothing to delete, and no step to push
    auto* step = new CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);

    std::vector<CTopic*> doomed;
    for (void* entry : selection)
        if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_TOPIC)
            doomed.push_back(static_cast<CTopic*>(object));
    // Deepest topics come first, and equal depths keep their selection order. The order is fixed
    // here, before moves change any depth.
    std::stable_sort(doomed.begin(), doomed.end(),
                     [](const CTopic* a, const CTopic* b) { return a->depth > b->depth; });

    for (CTopic* topic : doomed) {
        // The children's new home: beside the top of the unbroken chain of selected ancestors, or the
        // top level where the topic's root stands.
        CTopic* chainTop = topic->GetSelectionChainTop();
        CTopic* newParent = chainTop ? chainTop->parent : nullptr;
        int32_t insertAt = newParent ? newParent->children.Find(chainTop) : topLevel.Find(topic->GetRootTopic());
        // A place that cannot be found turns into the end of the list.
        if (insertAt < 0)
            insertAt = newParent ? newParent->children.GetSize() : topLevel.GetSize();
        // Read from the topic before its children leave, so that they take the side it stood on.
        const uint8_t side = topic->parent ? topic->GetSideOfParent() : uint8_t(ANCHOR_NONE);
        // Counting down with a fixed insertAt keeps the children's order: for a root at top level
        // index 2 with children a and b, b goes in at 2, then a at 2, giving a, b, root.
        for (int32_t i = topic->children.GetUpperBound(); i >= 0; --i) {
            CTopic* child = topic->ChildAt(i);
            // A selected child is deleted itself, and its own children are moved in its own turn.
            if (!child || child->IsSelected())
                continue;
            if (newParent) {
                auto* record = new ReparentRecord;
                record->topicIndex = child->GetListIndex();
                record->requestedPosition = -1;
                newParent->AttachChild(child, side, insertAt, -1, 0, 0, record);
                step->Append(record);
            } else {
                auto* record = new TopicToRootRecord;
                record->topicIndex = child->GetListIndex();
                record->kindBefore = child->kind;
                record->topLevelIndex = insertAt;
                record->position = i;
                // This is still the child's true index, since the children moved so far stood
                // after it.
                record->parentIndex = topic->GetListIndex();
                record->snapshots = TakeSubtreeSnapshots(*child);
                step->Append(record);
                child->parent = nullptr;
                child->SetDepth(0, true);
                topic->children.Remove(child);
                topLevel.InsertAt(insertAt, child);
            }
        }
    }

    // What hangs from a selected object lets go of it rather than going with it.
    const CObjectList selected = selection;
    for (void* entry : selected) {
        auto* object = static_cast<CMapObject*>(entry);
        auto* holder = object ? dynamic_cast<CMapContainer*>(object) : nullptr;
        if (!holder)
            continue;
        // A copy is needed because LetLineEndGo takes the line out of the holder's list during the
        // loop.
        const CObjectList hanging = holder->attached;
        for (void* item : hanging) {
            auto* attached = static_cast<CMapObject*>(item);
            if (attached && attached->kind == KIND_TOPIC)
                static_cast<CTopic*>(attached)->Detach(step);
            else if (attached && attached->kind == KIND_RELATION_LINE)
                LetLineEndGo(*static_cast<CRelationLine*>(attached), *holder, step);
        }
    }

    // Flag 0 brings the repaint, and the step is pushed there, not here.
    DeleteSelection(0, step);
}
