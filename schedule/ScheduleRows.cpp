#include "schedule/ScheduleRows.h"

#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"

#include <algorithm>

namespace {

void AppendScheduledDescendants(const CTopic& topic, std::vector<CTopic*>& rows)
{
    for (int32_t i = 0; i < topic.children.GetSize(); ++i) {
        CTopic* child = topic.ChildAt(i);
        if (!child)
            continue;
        const CNodeSchedule* schedule = FindNodeSchedule(child);
        if (schedule && std::find(rows.begin(), rows.end(), child) == rows.end())
            rows.push_back(child);
        if (!schedule || schedule->body.rollUp == 1)
            AppendScheduledDescendants(*child, rows);
    }
}

} // namespace

std::vector<CTopic*> BuildScheduleRows(const CMapSheet& sheet)
{
    std::vector<CTopic*> rows;
    for (int32_t i = 0; i < sheet.topLevel.GetSize(); ++i) {
        auto* object = sheet.topLevel.ItemAt<CMapObject>(i);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        auto* topic = static_cast<CTopic*>(object);
        CCalendarDate start;
        CCalendarDate end;
        if (!GetSubtreeSpan(topic, start, end, true))
            continue;
        rows.push_back(topic);
        AppendScheduledDescendants(*topic, rows);
    }
    return rows;
}
