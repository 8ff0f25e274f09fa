#include "sheet/ScheduleRecords.h"

#include "model/Topic.h"

#include <new>

void AppendScheduleRecord(CUndoStep* step, uint16_t code, const CTopic* topic, const ScheduleBody& body)
{
    if (!step || !topic)
        return;
    if (auto* record = new (std::nothrow) ScheduleRecord(code, topic->GetListIndex(), body))
        step->Append(record);
}
