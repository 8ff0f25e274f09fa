// Topics coming into and leaving the map: new topics from the document's defaults, copies of
// subtrees, detaching, and taking a subtree out of the sheet with the records that bring it back.
#include "model/Topic.h"

#include "model/LayoutRules.h"
#include "model/MapViewServices.h"
#include "model/TextLabel.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"

#include <new>

void CTopicBase::CloneTree(CTopicBase* target, CObjectList& created) const
{
    target->CopyContentFrom(*this);
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (!part)
            continue;
        if (part->kind != KIND_TOPIC) {
            part->CloneInto(target);
            continue;
        }
        auto* member = new (std::nothrow) CTopic(view, sheet);
        if (!member)
            return;
        static_cast<CTopic*>(part)->CopyTreeTo(member, created);
        member->parent = target->kind == KIND_TOPIC ? static_cast<CTopic*>(target) : nullptr;
        target->parts.Add(member);
    }
}

int32_t CTopic::CopyTreeTo(CTopic* target, CObjectList& created)
{
    target->expanded = expanded;
    target->SetLayoutStyle(childStyle);
    target->nextColorIndex = nextColorIndex >= kPaletteSize ? 0 : nextColorIndex;
    target->depth = depth;
    target->visible = visible;
    target->branchLine.CopyFrom(branchLine);
    // The paste places the copy by where the original stood.
    target->savedIndex[0] = GetListIndex();
    target->savedIndex[1] = sheet ? sheet->topLevel.Find(GetRootTopic()) : -1;
    CloneTree(target, created);
    if (sheet)
        sheet->topics.AddUnique(target);

    // Copies a list of hanging topics onto holder; the copies join the created objects.
    const auto copyHanging = [&](const CObjectList& hanging, CMapContainer& holder) {
        for (void* entry : hanging) {
            auto* object = static_cast<CMapObject*>(entry);
            if (!object || object->kind != KIND_TOPIC)
                continue; // relationship lines are not built by this program yet
            auto* copy = new (std::nothrow) CTopic(view, sheet);
            if (!copy)
                return;
            static_cast<CTopic*>(object)->CopyTreeTo(copy, created);
            copy->connector = &holder;
            holder.attached.Add(copy);
            created.AddUnique(copy);
        }
    };
    if (FindSelectedOwner())
        copyHanging(branchLine.attached, target->branchLine);
    copyHanging(attached, *target);

    for (void* entry : children) {
        auto* child = static_cast<CTopic*>(entry);
        if (!child)
            continue;
        auto* copy = new (std::nothrow) CTopic(view, sheet);
        if (!copy)
            break;
        child->CopyTreeTo(copy, created);
        copy->parent = target;
        target->children.AddUnique(copy);
    }
    return 1;
}

CEditRecord* CTopic::AppendCreateRecord(CUndoStep* step, const LayoutShift& change)
{
    if (!step)
        return nullptr;
    auto* record = new TopicCreatedRecord;
    record->topicIndex = GetListIndex();
    record->topic = this;
    record->parentIndex = parent ? parent->GetListIndex() : -1;
    record->position = PositionInOwnerList();
    record->shift = change;
    ListSubtreeIndices(record->subtree);
    if (parent)
        record->deltas = layout::AncestorDeltas(*parent);
    step->Append(record);
    return record;
}

void CTopic::Detach(CUndoStep* step)
{
    if (auto* holder = static_cast<CMapContainer*>(connector)) {
        if (step) {
            auto* record = new DetachRecord;
            record->topicIndex = GetListIndex();
            record->position = holder->attached.Find(this);
            record->holderKind = holder->kind;
            record->holderIndex = holder->GetListIndex();
            step->Append(record);
        }
        holder->attached.Remove(this);
        connector = nullptr;
        return;
    }
    if (parent) {
        DetachFromParent(step);
        return;
    }
    for (int32_t i = children.GetUpperBound(); i >= 0; --i)
        if (CTopic* child = ChildAt(i))
            child->DetachFromParent(step);
    children.RemoveAll();
}

void CTopic::DetachFromParent(CUndoStep* step)
{
    if (step) {
        auto* record = new DetachToRootRecord;
        record->topicIndex = GetListIndex();
        record->parentIndex = parent->GetListIndex();
        record->kind = kind;
        record->position = parent->children.Find(this);
        step->Append(record);
    }
    parent->children.Remove(this);
    parent = nullptr;
    SetDepth(0, true);
    if (sheet)
        sheet->topLevel.AddUnique(this);
}

void CTopic::RemoveSubtreeFromSheet()
{
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->RemoveSubtreeFromSheet();
    if (sheet)
        sheet->topics.Remove(this);
}

void CTopic::RemoveDescendantsFromSheet()
{
    const auto removeAll = [this](const CObjectList& list) {
        for (void* entry : list) {
            auto* topic = static_cast<CTopic*>(entry);
            if (!topic)
                continue;
            topic->Select(0, 0, 0);
            topic->RemoveDescendantsFromSheet();
            if (sheet)
                sheet->topics.Remove(topic);
        }
    };
    if (IsGroup())
        removeAll(parts);
    removeAll(children);
}
