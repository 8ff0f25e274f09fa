// A topic taking the rectangle the user moved or resized it to, with the re-layout of its neighbours.
#include "model/Topic.h"

#include "model/LayoutRules.h"
#include "model/ProgramState.h"
#include "sheet/EditRecords.h"

#include <new>

void CTopic::ResizeToTracked(CUndoStep* step)
{
    const tw::Rect before = rect;
    const tw::Rect tracked = GetTrackRect();
    SetRectRecord* record = nullptr;
    if (step && (record = new (std::nothrow) SetRectRecord)) {
        record->topicIndex = GetListIndex();
        record->oldRect = before;
        record->newRect = tracked;
        step->Append(record);
    }
    if (parent) {
        Program().g_pendingLayout.RemoveAll();
        parent->RememberExtents();
    }
    if ((parent && tracked.Width() != before.Width()) || tracked.Height() != before.Height()) {
        tw::Rect old = before;
        const LayoutShift change = ResizeAndRelayout(old, step);
        if (record && depth > 0 && parent) {
            record->newRect = rect;
            record->shift = change;
            record->deltas = layout::AncestorDeltas(*parent);
        }
    } else {
        CommitMove(1, 0);
        SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
    }
}
