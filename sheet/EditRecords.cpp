// Replaying the edit records that the replay loop hands on, and what records hold.
#include "sheet/EditRecords.h"

#include "model/Topic.h"
#include "sheet/MapSheet.h"

namespace {

// The topic a record names; a slot outside the list or an empty one makes the record invalid.
CTopic& TopicAt(const CMapSheet& sheet, int32_t index)
{
    auto* topic = sheet.topics.ItemAt<CTopic>(index);
    if (!topic)
        throw tw::InvalidArgument("edit record names no topic");
    return *topic;
}

template <typename Record>
Record& RecordAs(CEditRecord* record)
{
    auto* typed = dynamic_cast<Record*>(record);
    if (!typed)
        throw tw::InvalidArgument("edit record does not match its code");
    return *typed;
}

// The object a topic hung from, named by its kind and index; null for any other kind.
CMapContainer* HolderAt(const CMapSheet& sheet, int32_t kind, int32_t index)
{
    switch (kind) {
    case KIND_TOPIC:
        return &TopicAt(sheet, index);
    case KIND_BRANCH_LINE:
        return &TopicAt(sheet, index).branchLine;
    case KIND_RELATION_LINE:
        if (auto* line = sheet.lines.ItemAt<CMapContainer>(index))
            return line;
        throw tw::InvalidArgument("edit record names no relationship line");
    default:
        return nullptr;
    }
}

// Hangs the topic from the object a detach record names, at the recorded place.
void ReattachDetached(CMapSheet& sheet, const DetachRecord& record)
{
    CTopic& topic = TopicAt(sheet, record.topicIndex);
    CMapContainer* holder = HolderAt(sheet, record.holderKind, record.holderIndex);
    if (auto* current = static_cast<CMapContainer*>(topic.connector))
        current->attached.Remove(&topic);
    topic.connector = nullptr;
    if (!holder)
        return;
    topic.connector = holder;
    holder->attached.InsertUnique(record.position, &topic);
}

// Puts a topic that became a root back under its parent at the recorded position.
void ReturnToParent(CMapSheet& sheet, CTopic& topic, int32_t parentIndex, int32_t position)
{
    CTopic& parent = TopicAt(sheet, parentIndex);
    parent.children.InsertUnique(position, &topic);
    topic.parent = &parent;
    topic.SetDepth(uint16_t(parent.depth + 1), true);
    topic.branchLine.RebuildPath();
    sheet.topLevel.Remove(&topic);
}

// Takes a topic from its recorded parent and makes it a root with its subtree.
void MakeRoot(CTopic& topic, CTopic& parent)
{
    parent.children.Remove(&topic);
    topic.parent = nullptr;
    topic.SetDepth(0, true);
}

} // namespace

void TopicSubtreeRecord::CollectHeld(std::vector<CMapObject*>& held) const
{
    if (topic)
        held.push_back(topic);
}

void TopicSubtreeRecord::Forget(const ObjectSet& gone)
{
    if (gone.count(topic))
        topic = nullptr;
}

void TopicCreatedRecord::ReleaseHeld(CMapSheet& sheet, bool onRedoStack)
{
    if (onRedoStack && topic && sheet.topics.Find(topic) < 0)
        sheet.DestroyTopic(topic);
}

void TopicDeletedRecord::ReleaseHeld(CMapSheet& sheet, bool onRedoStack)
{
    if (!onRedoStack && topic && sheet.topics.Find(topic) < 0)
        sheet.DestroyTopic(topic);
}

int32_t CMapSheet::UndoRecord(CEditRecord* record, CUndoStep* step, int32_t* index, uint16_t* code)
{
    switch (*code) {
    case UNDO_TOPIC_TO_ROOT:
        *code = UNDO_TOPIC_REATTACHED;
        return RedoRecord(record, step, index, code);
    case UNDO_DETACH:
        ReattachDetached(*this, RecordAs<DetachRecord>(record));
        return 1;
    case UNDO_DETACH_TO_ROOT: {
        auto& detached = RecordAs<DetachToRootRecord>(record);
        ReturnToParent(*this, TopicAt(*this, detached.topicIndex), detached.parentIndex, detached.position);
        return 1;
    }
    default:
        return 0;
    }
}

int32_t CMapSheet::RedoRecord(CEditRecord* record, CUndoStep* step, int32_t* index, uint16_t* code)
{
    switch (*code) {
    case UNDO_TOPIC_REATTACHED: {
        auto& rooted = RecordAs<TopicToRootRecord>(record);
        CTopic& topic = TopicAt(*this, rooted.topicIndex);
        TopicAt(*this, rooted.parentIndex); // both must be there before anything changes
        topic.kind = rooted.kindBefore;
        ReturnToParent(*this, topic, rooted.parentIndex, rooted.position);
        return 1;
    }
    case UNDO_TOPIC_TO_ROOT: {
        auto& rooted = RecordAs<TopicToRootRecord>(record);
        CTopic& topic = TopicAt(*this, rooted.topicIndex);
        CTopic& parent = TopicAt(*this, rooted.parentIndex);
        if (parent.children.GetAt(rooted.position) != &topic)
            throw tw::InvalidArgument("edit record names a topic that is not at its position");
        topic.kind = KIND_TOPIC;
        MakeRoot(topic, parent);
        topLevel.InsertUnique(rooted.topLevelIndex, &topic);
        return 1;
    }
    case UNDO_DETACH: {
        CTopic& topic = TopicAt(*this, RecordAs<DetachRecord>(record).topicIndex);
        ClearSelection();
        topic.Select(1, 0, 0);
        selection.Add(&topic);
        DetachSelection(1);
        return 1;
    }
    case UNDO_DETACH_TO_ROOT: {
        auto& detached = RecordAs<DetachToRootRecord>(record);
        CTopic& topic = TopicAt(*this, detached.topicIndex);
        MakeRoot(topic, TopicAt(*this, detached.parentIndex));
        topic.branchLine.RebuildPath();
        topLevel.AddUnique(&topic);
        return 1;
    }
    default:
        return 0;
    }
}
