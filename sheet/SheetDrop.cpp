// Dropping dragged objects: hanging a topic from the drop target, and a release with Ctrl held, which
// copies the selection to where it was dragged.
#include "sheet/MapSheet.h"

#include "model/MapViewServices.h"
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "sheet/EditRecords.h"
#include "sheet/LayoutRecords.h"

#include <new>
#include <vector>

namespace {

// Whether the selection carries the object along: a topic that is selected or lies in a selected
// subtree, or whose tree hangs from something carried; a line when an end is carried. Depth-bound, as
// a tree may hang from a line that ends at it.
bool CarriedBySelection(const CMapObject* object, int32_t depth = 0)
{
    constexpr int32_t kMaxDepth = 64;
    if (!object || depth > kMaxDepth)
        return false;
    if (object->kind == KIND_RELATION_LINE) {
        const auto* line = static_cast<const CRelationLine*>(object);
        return CarriedBySelection(line->ends[0], depth + 1) || CarriedBySelection(line->ends[1], depth + 1);
    }
    if (object->kind != KIND_TOPIC)
        return false;
    const CTopic* root = static_cast<const CTopic*>(object);
    if (root->IsSelected() || root->GetSelectedAncestor())
        return true;
    while (root->parent)
        root = root->parent;
    return CarriedBySelection(root->connector, depth + 1);
}

} // namespace

void CMapSheet::MoveUnderDropTarget(CUndoStep* step, CTopic* only)
{
    if (!dropTarget || dropTarget->kind != KIND_TOPIC)
        return;
    auto* target = static_cast<CTopic*>(dropTarget);
    if (!target->expanded && view)
        view->ShowOneLevel(target);
    std::vector<CTopic*> moving;
    if (only) {
        moving.push_back(only);
    } else {
        for (void* entry : selection)
            if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_TOPIC)
                moving.push_back(static_cast<CTopic*>(object));
    }
    for (CTopic* topic : moving) {
        if (topic->GetSelectedAncestor())
            continue;
        // Never into its own subtree.
        bool own = false;
        for (const CTopic* up = target; up && !own; up = up->parent)
            own = up == topic;
        if (own)
            continue;
        ReparentRecord* record = step ? new ReparentRecord : nullptr;
        if (record) {
            record->topicIndex = topic->GetListIndex();
            record->requestedPosition = -1;
            step->Append(record);
        }
        target->AttachChild(topic, target->GetSideOfParent(), -1, -1, 0, 0, record);
        topic->DropCollapseSnapshots(step);
    }
}

void CMapSheet::AttachToDropTarget(CTopic* topic, CUndoStep* step, int32_t place)
{
    auto* target = dynamic_cast<CMapContainer*>(dropTarget);
    if (!target || !topic || target == topic)
        return;
    const tw::Rect before = topic->rect;
    if (place) {
        tw::Rect r = before;
        if (target->kind == KIND_TOPIC) {
            // Centred over the target, standing on its top edge.
            r.Offset(target->rect.CenterPoint().x - r.CenterPoint().x, target->rect.top - r.bottom);
        } else {
            const tw::Point mid = target->kind == KIND_BRANCH_LINE
                                      ? static_cast<const CBranchLine*>(dropTarget)->GetMidPoint()
                                      : static_cast<const CRelationLine*>(dropTarget)->GetMidPoint();
            r.Offset(mid.x - r.CenterPoint().x, mid.y - r.CenterPoint().y);
        }
        topic->newRect = r;
        topic->CommitMove(1, 0);
    }
    auto* holder = static_cast<CMapContainer*>(topic->connector);
    AppendAttachRecord(step, *topic, before, holder, holder ? holder->attached.Find(topic) : -1);
    if (holder)
        holder->attached.Remove(topic);
    topic->connector = target;
    target->attached.AddUnique(topic);
    dropTarget = nullptr;
}

void CMapSheet::DropCopyOfSelection(tw::Point mapPoint)
{
    const int32_t firstNewTopic = topics.GetSize();
    const int32_t firstNewLine = lines.GetSize();
    auto* step = new CUndoStep;
    RecordSelection(step, 1, nullptr, nullptr);
    CObjectList copies;
    std::vector<CMapObject*> originals;
    for (void* entry : selection)
        originals.push_back(static_cast<CMapObject*>(entry));
    for (CMapObject* object : originals) {
        if (!object)
            continue;
        if (object->kind == KIND_TOPIC) {
            auto* topic = static_cast<CTopic*>(object);
            // The dragged topic stays where it was; one in a selected subtree or hanging from a selected
            // object is copied with it.
            const tw::Rect r = topic->rect;
            topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
            topic->SetBaseRect(r.left, r.top, r.right, r.bottom);
            if (topic->GetSelectedAncestor() || topic->FindSelectedOwner())
                continue;
            auto* copy = new (std::nothrow) CTopic(view, this);
            if (!copy)
                continue;
            topic->CopyTreeTo(copy, copies);
            copy->SetDepth(0, true);
            copies.AddUnique(copy);
        } else if (object->kind == KIND_RELATION_LINE) {
            auto* line = static_cast<CRelationLine*>(object);
            // The dragged line stays where it was.
            line->DragEnd();
            line->SnapshotPoints();
            if (CarriedBySelection(line->ends[0]) || CarriedBySelection(line->ends[1]))
                continue; // copied with the topic it ends at
            auto* copy = new (std::nothrow) CRelationLine(view, this);
            if (!copy)
                continue;
            copy->CopyFrom(*line);
            copy->savedIndex[0] = line->GetListIndex();
            lines.Add(copy);
            copies.Add(copy);
        }
    }
    tw::Point press = pressPoint;
    view->ClientPointToMap(press);
    tw::Rect bounds{80, 80, 80, 80};
    InsertObjects(copies, firstNewTopic, mapPoint.x - press.x, mapPoint.y - press.y, step, bounds);

    // The copies of what was selected are the new selection.
    for (CMapObject* object : originals) {
        if (!object)
            continue;
        const bool isLine = object->kind == KIND_RELATION_LINE;
        const CObjectList& list = isLine ? lines : topics;
        const int32_t index = object->GetListIndex();
        for (int32_t i = isLine ? firstNewLine : firstNewTopic; i < list.GetSize(); ++i) {
            auto* copy = list.ItemAt<CMapContainer>(i);
            if (!copy || copy->savedIndex[0] != index)
                continue;
            CMapObject* chosen = copy;
            if (object->kind == KIND_BRANCH_LINE)
                chosen = &static_cast<CTopic*>(copy)->branchLine;
            if (!chosen->IsSelected()) {
                chosen->Select(1, 0, 0);
                selection.Add(chosen);
            }
            break;
        }
    }
    RecordSelection(step, 0, nullptr, nullptr);
    GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    PushUndoStep(step);
}
