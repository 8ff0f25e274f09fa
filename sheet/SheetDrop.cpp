// Dropping dragged topics on a target: as its children, as siblings before or after it, or hung from
// it, and a release with Ctrl held, which copies the selection to where it was dragged.
#include "sheet/MapSheet.h"

#include "model/BranchLine.h"
#include "model/LayoutRules.h"
#include "model/MapViewServices.h"
#include "model/RelationLine.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "model/TopicProperties.h"
#include "sheet/EditRecords.h"
#include "sheet/LayoutRecords.h"
#include "sheet/StyleRecord.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Under the level text rule a topic's text is this much smaller than its new parent's, down to the floor.
constexpr int32_t kLevelSizeStep = 2;
constexpr int32_t kLevelSizeFloor = 12;

// The side codes of a sibling drop: after the target (right of it, below it) or before it.
constexpr uint8_t kSiblingAfter = ANCHOR_RIGHT;
constexpr uint8_t kSiblingBefore = ANCHOR_LEFT;
constexpr uint8_t kSiblingAbove = ANCHOR_TOP;
constexpr uint8_t kSiblingBelow = ANCHOR_BOTTOM;

// The topics a drop moves: the one given, or every selected topic.
std::vector<CTopic*> TopicsToDrop(const CObjectList& selection, CTopic* only)
{
    std::vector<CTopic*> topics;
    if (only) {
        topics.push_back(only);
        return topics;
    }
    for (void* entry : selection)
        if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_TOPIC)
            topics.push_back(static_cast<CTopic*>(object));
    return topics;
}

// A topic never goes into its own subtree, nor under anything that hangs from it: that would make a
// loop of owners.
bool LiesWithin(const CMapObject& target, const CTopic& topic)
{
    return target.IsWithin(&topic) != 0;
}

// With the document's level text rule, a topic that took a new parent takes the size of the parent's
// text less a step, never below the floor; a topic or parent without text keeps its size.
void TakeLevelTextSize(MapViewServices* view, CTopic& topic, const CTopic& newParent, CUndoStep* step)
{
    const CStyleRecord* style = layout::DocumentStyle(view);
    const CTextLabel* parentLabel = newParent.GetLabel();
    const CTextLabel* label = topic.GetLabel();
    if (!style || !style->levelFontRule || !parentLabel || !label)
        return;
    const int32_t size = std::max(parentLabel->editor.pointSize - kLevelSizeStep, kLevelSizeFloor);
    if (size != label->editor.pointSize)
        topic.SetFormatProperty(TOPIC_PROP_SIZE, &size, step, 0);
}

// Where a topic dropped beside the sibling at index b goes, when it stands at index e among the same
// parent's children (-1: it is no child there): right after or right before that sibling.
int32_t SiblingDropPosition(int32_t b, int32_t e, uint8_t sideCode)
{
    if (sideCode == kSiblingAfter || sideCode == kSiblingBelow)
        return e >= b + 1 || e < 0 ? b + 1 : b;
    return e >= 0 && e < b ? b - 1 : b;
}

} // namespace

void CMapSheet::MoveUnderDropTarget(CUndoStep* step, CTopic* only)
{
    if (!dropTarget || dropTarget->kind != KIND_TOPIC)
        return;
    auto* target = static_cast<CTopic*>(dropTarget);
    if (!target->expanded && view)
        view->ShowOneLevel(target);
    for (CTopic* topic : TopicsToDrop(selection, only)) {
        if (topic->GetSelectedAncestor() || LiesWithin(*target, *topic))
            continue;
        ReparentRecord* record = step ? new ReparentRecord : nullptr;
        if (record) {
            record->topicIndex = topic->GetListIndex();
            record->requestedPosition = -1;
            step->Append(record);
        }
        target->AttachChild(topic, target->GetSideOfParent(), -1, -1, 0, 0, record);
        topic->DropCollapseSnapshots(step);
        TakeLevelTextSize(view, *topic, *target, step);
    }
}

void CMapSheet::InsertAsSiblings(CUndoStep* step, uint8_t sideCode, CTopic* only)
{
    if (!dropTarget || dropTarget->kind != KIND_TOPIC)
        return;
    auto* target = static_cast<CTopic*>(dropTarget);
    CTopic* parent = target->parent;
    if (!parent)
        return;
    for (CTopic* topic : TopicsToDrop(selection, only)) {
        if (topic->GetSelectedAncestor() || LiesWithin(*target, *topic))
            continue;
        const int32_t b = parent->children.Find(target);
        const int32_t position = SiblingDropPosition(b, parent->children.Find(topic), sideCode);
        // The target is the reference: the topic keeps its side and is placed against it.
        ReparentRecord* record = step ? new ReparentRecord : nullptr;
        if (record) {
            record->topicIndex = topic->GetListIndex();
            record->requestedPosition = b;
            step->Append(record);
        }
        parent->AttachChild(topic, target->GetSideOfParent(), position, b, 0, 0, record);
        topic->DropCollapseSnapshots(step);
        TakeLevelTextSize(view, *topic, *parent, step);
    }
}

void CMapSheet::AttachToDropTarget(CTopic* topic, CUndoStep* step, int32_t place)
{
    auto* target = dynamic_cast<CMapContainer*>(dropTarget);
    // Only a free topic hangs from something, and never from what hangs from it.
    if (!target || !topic || topic->parent || LiesWithin(*target, *topic))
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

void CMapSheet::PlaceByDropMode(CTopic& target, int32_t mode, CUndoStep* step, CTopic* only)
{
    dropTarget = &target;
    if (!target.parent) {
        MoveUnderDropTarget(step, only);
        return;
    }
    // The zones of a target beside a row of siblings (a parent laying out down or up) and of one in a
    // column (any other style).
    const bool inRow = target.parent->childStyle >= LAYOUT_DOWN;
    switch (mode) {
    case VIEW_DROP_CHILD_ABOVE:
    case VIEW_DROP_CHILD_BELOW:
        if (inRow)
            MoveUnderDropTarget(step, only);
        break;
    case VIEW_DROP_SIBLING_RIGHT:
    case VIEW_DROP_SIBLING_LEFT:
        if (inRow)
            InsertAsSiblings(step, mode == VIEW_DROP_SIBLING_RIGHT ? kSiblingAfter : kSiblingBefore, only);
        break;
    case VIEW_DROP_CHILD_RIGHT:
    case VIEW_DROP_CHILD_LEFT:
        if (!inRow)
            MoveUnderDropTarget(step, only);
        break;
    case VIEW_DROP_SIBLING_ABOVE:
    case VIEW_DROP_SIBLING_BELOW:
        if (!inRow)
            InsertAsSiblings(step, mode == VIEW_DROP_SIBLING_ABOVE ? kSiblingAbove : kSiblingBelow, only);
        break;
    default:
        break;
    }
}

void CMapSheet::CutTargetLoose(CMapObject& target, CUndoStep* step)
{
    if (target.kind == KIND_RELATION_LINE) {
        // A line's end on a dragged topic lets go, or the topics would hang from a line they carry.
        auto& line = static_cast<CRelationLine&>(target);
        for (CMapObject* end : line.ends)
            if (end && end->kind == KIND_TOPIC && IsCarriedBySelection(end))
                LetLineEndGo(line, *static_cast<CMapContainer*>(end), step);
        return;
    }
    CTopic* topic = target.kind == KIND_TOPIC ? static_cast<CTopic*>(&target)
                    : target.kind == KIND_BRANCH_LINE ? static_cast<CBranchLine&>(target).topic
                                                      : nullptr;
    // A tree hanging from something the selection carries lets go of it first.
    CTopic* root = topic ? topic->GetRootTopic() : nullptr;
    if (root && root->connector && IsCarriedBySelection(root->connector))
        root->Detach(step);
}

void CMapSheet::DropOnTarget(int32_t mode, CUndoStep* given)
{
    CMapObject* target = dropTarget;
    if (!target)
        return;
    const tw::Size canvas = layout::CanvasSize(view);
    tw::Rect bounds{canvas.cx, canvas.cy, 0, 0};
    CUndoStep* step = given;
    if (!step) {
        step = new CUndoStep;
        RecordSelection(step, 0, nullptr, nullptr);
    }
    const int32_t recordsBefore = step->GetSize();
    CutTargetLoose(*target, step);
    const std::vector<CTopic*> dropped = TopicsToDrop(selection, nullptr);
    if (target->kind == KIND_TOPIC && mode != VIEW_DROP_ATTACH) {
        if (!dropped.empty()) {
            for (CTopic* topic : dropped)
                if (topic->connector && !LiesWithin(*target, *topic))
                    topic->Detach(step);
            auto& topicTarget = static_cast<CTopic&>(*target);
            PlaceByDropMode(topicTarget, mode, step, nullptr);
            topicTarget.GetRootTopic()->UnionBounds(bounds);
        }
    } else {
        // Hung from the topic's centre zone or from a line.
        for (CTopic* topic : dropped) {
            dropTarget = target;
            AttachToDropTarget(topic, step, 1);
            topic->UnionBounds(bounds);
        }
    }
    dropTarget = nullptr;
    // Whatever did not move goes back to where it was.
    for (CTopic* topic : dropped)
        topic->SetRectAndTracker(topic->rect.left, topic->rect.top, topic->rect.right, topic->rect.bottom);
    const bool changed = step->GetSize() > recordsBefore;
    if (changed && bounds.left < bounds.right)
        GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    if (!given && !changed) {
        delete step;
        return;
    }
    if (!given) {
        PushUndoStep(step);
        // The summaries above the moved topics follow, in the drop's step.
        if (view)
            view->RecalcScheduleRollup(1);
    }
    if (view)
        view->ShowSelectionInSchedule();
}

void CMapSheet::DropCopyOfSelection(int32_t mode, tw::Point mapPoint)
{
    CMapObject* target = dropTarget;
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
            if (IsCarriedBySelection(line->ends[0]) || IsCarriedBySelection(line->ends[1]))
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
    // Dropped on a topic, the free copies take their place by the zone; a copy is never hung from it.
    if (target && target->kind == KIND_TOPIC) {
        auto& topicTarget = static_cast<CTopic&>(*target);
        for (CTopic* copy : TopicsToDrop(selection, nullptr))
            if (!copy->parent && !copy->connector)
                PlaceByDropMode(topicTarget, mode, step, copy);
        topicTarget.GetRootTopic()->UnionBounds(bounds);
    }
    dropTarget = nullptr;
    GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    PushUndoStep(step);
}
