#pragma once
// The edit records of schedules: a schedule added to a topic (with its body after adding), changed
// (with its body before the change) or removed (with its body before removal). Each names its topic by
// its index in the sheet's topic list and carries the 96-byte body, never the part itself.
#include "model/NodeSchedule.h"
#include "sheet/UndoStep.h"

struct ScheduleRecord : CEditRecord {
    ScheduleRecord(uint16_t code, int32_t topicIndex, const ScheduleBody& body)
        : CEditRecord(code), topicIndex(topicIndex), body(body)
    {
    }

    int32_t topicIndex = -1;
    ScheduleBody body;
};

class CMapSheet;

// Replays a schedule record, the same in both directions: an added schedule is taken off again (the
// record keeping its body and becoming a removal), a removed one is added back with the body the record
// kept (becoming an addition), and a change exchanges the record's body with the schedule's. A record
// whose topic is gone, or lacks the schedule it expects, is left as it is.
void ReplayScheduleRecord(CMapSheet& sheet, ScheduleRecord& record);

// Appends a schedule record for the topic to the step; nothing without a step.
void AppendScheduleRecord(CUndoStep* step, uint16_t code, const CTopic* topic, const ScheduleBody& body);
