/*
 * Records schedule changes by topic index and replays them. Replaying an addition or a removal
 * flips the record's code, so the same call undoes a change and then redoes it.
 */
#include "sheet/ScheduleRecords.h"

#include "model/Topic.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"

#include <new>
#include <utility>

void AppendScheduleRecord(CUndoStep* step, uint16_t code, const CTopic* topic, const ScheduleBody& body)
{
    if (!step || !topic)
        return;
    if (auto* record = new (std::nothrow) ScheduleRecord(code, topic->GetListIndex(), body))
        step->Append(record);
}

void ReplayScheduleRecord(CMapSheet& sheet, ScheduleRecord& record)
{
    if (record.topicIndex < 0)
        return; // recorded without a topic
    CTopic* topic = &TopicAt(sheet, record.topicIndex);
    CNodeSchedule* schedule = FindNodeSchedule(topic);
    switch (record.code) {
    case UNDO_SCHEDULE_ADDED:
        if (!schedule)
            return;
        // Only this schedule goes: the summaries above it have records of their own in the step.
        record.body = schedule->body;
        record.code = UNDO_SCHEDULE_REMOVED;
        // Comes after the body was copied, since schedule points at the part being removed.
        topic->RemovePartsOfKind(KIND_SCHEDULE);
        break;
    case UNDO_SCHEDULE_CHANGED:
        if (schedule)
            std::swap(schedule->body, record.body);
        break;
    case UNDO_SCHEDULE_REMOVED:
        // A topic that already has a schedule gets no second one, and the record remains a
        // removal.
        if (schedule || !topic->AddScheduleIndicator())
            return;
        // Looked up again because the earlier pointer is null on this path.
        FindNodeSchedule(topic)->body = record.body;
        record.code = UNDO_SCHEDULE_ADDED;
        break;
    default:
        break;
    }
}
