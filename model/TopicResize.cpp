// Taking a dragged rectangle and re-laying around it, and dropping collapse snapshots that a change
// of place has made wrong.
#include "model/Topic.h"

#include "model/LayoutRules.h"
#include "model/ProgramState.h"
#include "sheet/EditRecords.h"

void CTopic::ResizeToTracked(CUndoStep* step)
{
    const tw::Rect before = rect;
    const tw::Rect tracked = newRect;
    SetRectRecord* record = nullptr;
    if (step) {
        record = new SetRectRecord;
        record->topicIndex = GetListIndex();
        record->oldRect = before;
        record->newRect = tracked;
        record->position = parent ? parent->children.Find(this) : -1;
        record->bends = layout::BranchBendsAround(this); // its own children's ends move with it
        step->Append(record);
    }
    int32_t position = -1;
    uint8_t side = ANCHOR_NONE;
    if (parent) {
        Program().g_pendingLayout.RemoveAll();
        parent->RememberExtents();
        position = parent->children.Find(this);
        side = GetSideOfParent();
    }
    if ((parent && tracked.Width() != before.Width()) || tracked.Height() != before.Height()) {
        tw::Rect old = before;
        const LayoutShift change = ResizeAndRelayout(old);
        if (record && depth > 0 && parent) {
            record->newRect = rect;
            record->shift = change;
            record->deltas = layout::AncestorDeltas(*parent);
        }
        // Grown after the rectangle is noted: growing to the left or top moves the whole map, and redoing
        // the record comes before the growth's own record.
        GrowCanvasToTree(step);
    } else {
        CommitMove(1, 0);
        SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    if (step && parent && (GetSideOfParent() != side || parent->children.Find(this) != position))
        DropCollapseSnapshots(step);
}

int32_t CTopic::DropCollapseSnapshots(CUndoStep* step)
{
    if (!step)
        return 0;
    int32_t dropped = 0;
    if (!expanded && collapseSnapshot) {
        auto* record = new DropSnapshotRecord;
        record->topicIndex = GetListIndex();
        const std::span<const LayoutDelta> held = GetCollapseSnapshot();
        record->snapshot.assign(held.begin(), held.end());
        step->Append(record);
        collapseSnapshot.reset();
        ++dropped;
    }
    const auto dropHanging = [step, &dropped](const CObjectList& list) {
        for (void* entry : list) {
            auto* object = static_cast<CMapObject*>(entry);
            if (object && object->kind == KIND_TOPIC)
                dropped += static_cast<CTopic*>(object)->DropCollapseSnapshots(step);
        }
    };
    dropHanging(branchLine.attached);
    dropHanging(attached);
    // The topics hanging from the lines that end here.
    for (void* entry : attached)
        if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_RELATION_LINE)
            dropHanging(static_cast<CMapContainer*>(object)->attached);
    dropHanging(children);
    return dropped;
}
