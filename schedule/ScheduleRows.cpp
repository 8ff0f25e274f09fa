/*
 * Flattens the sheet's topic tree into one list of rows. BuildScheduleRows picks the top-level
 * topics, and AppendScheduledDescendants recurses below them, both filling the same RowList.
 */
#include "schedule/ScheduleRows.h"

#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"

#include <unordered_set>

namespace {

// The rows so far, and a set of them so that a topic joins once without a search of the list.
struct RowList {
    std::vector<CTopic*> rows;
    std::unordered_set<const CTopic*> taken;
};

void AppendScheduledDescendants(const CTopic& topic, RowList& list)
{
    for (int32_t i = 0; i < topic.children.GetSize(); ++i) {
        CTopic* child = topic.ChildAt(i);
        if (!child)
            continue;
        const CNodeSchedule* schedule = FindNodeSchedule(child);
        // The set guards the row alone: a topic met again gets no second row, but the descent
        // below does not depend on it.
        if (schedule && list.taken.insert(child).second)
            list.rows.push_back(child);
        if (!schedule || schedule->body.rollUp == 1)
            AppendScheduledDescendants(*child, list);
    }
}

} // namespace

std::vector<CTopic*> BuildScheduleRows(const CMapSheet& sheet)
{
    RowList list;
    for (int32_t i = 0; i < sheet.topLevel.GetSize(); ++i) {
        auto* object = sheet.topLevel.ItemAt<CMapObject>(i);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        auto* topic = static_cast<CTopic*>(object);
        CCalendarDate start;
        CCalendarDate end;
        // Without a span the topic is skipped together with its descendants. The two dates are not
        // used further.
        if (!GetSubtreeSpan(topic, start, end, true))
            continue;
        list.rows.push_back(topic);
        list.taken.insert(topic);
        AppendScheduledDescendants(*topic, list);
    }
    // A member of a local is not moved implicitly on return, so without the move the vector would
    // be copied.
    return std::move(list.rows);
}
