// Groups: free topics gathered into one group topic that moves them as one, and groups dissolved
// into their members again; the replay of both.
#include "sheet/MapSheet.h"

#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "sheet/EditRecords.h"
#include "sheet/GroupRecords.h"
#include "sheet/ObjectKinds.h"

#include <algorithm>
#include <utility>

namespace {

// The member topics of a group, in member order.
std::vector<CTopic*> MembersOf(const CTopic& group)
{
    std::vector<CTopic*> members;
    for (void* entry : group.parts)
        if (CTopic* member = AsTopic(static_cast<CMapObject*>(entry)))
            members.push_back(member);
    return members;
}

// The group takes the bounds of its members, whose rectangles are then kept relative to its corner.
void FitGroupToMembers(CTopic& group, const tw::Rect& bounds)
{
    for (CTopic* member : MembersOf(group))
        member->SetRelativeRect(bounds.TopLeft());
    group.SetMinSize(bounds.Width(), bounds.Height());
    group.SetRectAndTracker(bounds.left, bounds.top, bounds.right, bounds.bottom);
    group.baseRect = bounds;
}

} // namespace

void GroupRecord::ReleaseHeld(CMapSheet& sheet, bool onRedoStack)
{
    // A formed group that is out of the map on the undo stack was dissolved by a later step, whose
    // record holds it for re-forming; only the record that took it out of the map owns it.
    const bool held = onRedoStack ? code == UNDO_GROUP : code == UNDO_UNGROUP;
    if (held && group && sheet.topics.Find(group) < 0)
        sheet.DestroyTopic(std::exchange(group, nullptr));
}

void GroupRecord::CollectHeld(std::vector<CMapObject*>& held) const
{
    if (group)
        held.push_back(group);
}

void GroupRecord::Forget(const ObjectSet& gone)
{
    if (gone.count(group))
        group = nullptr;
}

void CMapSheet::GroupSelection(int32_t mode)
{
    if (mode == kFormGroup)
        FormGroup();
    else
        UngroupSelection();
    RedrawMap();
}

void CMapSheet::FormGroup()
{
    // Free topics only join a group: walking the drawing order from the front gives the members from
    // the last to the first.
    std::vector<int32_t> positions;
    for (int32_t i = topLevel.GetUpperBound(); i >= 0; --i) {
        const CTopic* topic = AsTopic(topLevel.ItemAt<CMapObject>(i));
        if (topic && topic->IsSelected() && !topic->parent && !topic->connector)
            positions.insert(positions.begin(), i);
    }
    if (positions.empty())
        return;
    auto* step = new CUndoStep;
    auto* group = new CTopic(view, this);
    const int32_t count = int32_t(positions.size());
    auto* record = new GroupRecord(UNDO_GROUP);
    record->topicIndex = topics.GetSize();
    record->topLevelIndex = positions.back() - count + 1;
    record->memberCount = count;
    record->group = group;
    step->Append(record);
    auto* members = new GroupMembersRecord;
    members->positions = positions;
    step->Append(members);

    tw::Rect bounds = topLevel.ItemAt<CMapObject>(positions.back())->rect;
    for (int32_t i = count - 1; i >= 0; --i) {
        auto* member = topLevel.ItemAt<CTopic>(positions[size_t(i)]);
        member->Select(0, 0, 0);
        member->parent = group;
        bounds.Union(bounds, member->rect);
        group->parts.InsertAt(0, member);
        topLevel.RemoveAt(positions[size_t(i)]);
    }
    ClearSelection();
    FitGroupToMembers(*group, bounds);
    group->Select(1, 0, 0);
    selection.Add(group);
    topics.Add(group);
    topLevel.InsertUnique(record->topLevelIndex, group);
    PushUndoStep(step);
}

void CMapSheet::UngroupSelection()
{
    auto* step = new CUndoStep;
    // The groups come apart in drawing order, each member taking its group's place in turn.
    std::vector<CTopic*> groups;
    for (void* entry : selection)
        if (CTopic* group = AsTopic(static_cast<CMapObject*>(entry)); group && group->IsGroup() && topLevel.Find(group) >= 0)
            groups.push_back(group);
    ClearSelection();
    std::stable_sort(groups.begin(), groups.end(),
                     [this](const CTopic* a, const CTopic* b) { return topLevel.Find(a) < topLevel.Find(b); });
    for (CTopic* group : groups) {
        // What hangs from the group, or the group from, lets go: its members come apart.
        if (group->connector)
            group->Detach(step);
        const std::vector<void*> hanging(group->attached.begin(), group->attached.end());
        for (void* entry : hanging)
            if (CTopic* topic = AsTopic(static_cast<CMapObject*>(entry)))
                topic->Detach(step);
        auto* record = new GroupRecord(UNDO_UNGROUP);
        record->topicIndex = topics.Find(group);
        record->topLevelIndex = topLevel.Find(group);
        auto* members = new GroupMembersRecord;
        for (int32_t i = 0; i < int32_t(MembersOf(*group).size()); ++i)
            members->positions.push_back(record->topLevelIndex + i);
        record->memberCount = int32_t(members->positions.size());
        step->Append(record);
        step->Append(members);
        DissolveGroup(*record, *members);
    }
    PushUndoStep(step);
}

void CMapSheet::DissolveGroup(GroupRecord& record, const GroupMembersRecord& members)
{
    if (record.topicIndex < 0 || record.topicIndex >= topics.GetSize())
        throw tw::InvalidArgument("group record names no topic");
    CTopic* group = topics.ItemAt<CTopic>(record.topicIndex);
    if (!group || !group->IsGroup())
        return;
    const std::vector<CTopic*> parts = MembersOf(*group);
    if (topLevel.GetAt(record.topLevelIndex) != group || parts.size() != members.positions.size())
        throw tw::InvalidArgument("group record does not match its group");
    topics.RemoveAt(record.topicIndex);
    topLevel.RemoveAt(record.topLevelIndex);
    for (size_t i = 0; i < parts.size(); ++i) {
        CTopic* member = parts[i];
        group->parts.Remove(member);
        member->parent = nullptr;
        member->relRect = {}; // measured from nothing again, as a free topic's
        member->Select(1, 0, 0);
        topLevel.InsertUnique(members.positions[i], member);
        selection.AddUnique(member);
    }
    group->Select(0, 0, 0);
    selection.Remove(group);
    record.group = group; // kept, out of the map, until the group is formed again or the record goes
}

void CMapSheet::ReformGroup(GroupRecord& record, const GroupMembersRecord& members)
{
    const int32_t count = int32_t(members.positions.size());
    std::vector<CTopic*> joining(size_t(count), nullptr);
    for (int32_t i = 0; i < count; ++i) {
        CTopic* member = AsTopic(topLevel.ItemAt<CMapObject>(members.positions[size_t(i)]));
        if (!member || member->parent || member->connector)
            throw tw::InvalidArgument("group member is not a free topic");
        joining[size_t(i)] = member;
    }
    if (count == 0 || record.topicIndex < 0 || record.topicIndex > topics.GetSize())
        throw tw::InvalidArgument("group record names no place");
    CTopic* group = record.group ? record.group : new CTopic(view, this);
    record.group = group;
    tw::Rect bounds = joining.back()->rect;
    for (int32_t i = count - 1; i >= 0; --i) {
        CTopic* member = joining[size_t(i)];
        member->Select(0, 0, 0);
        selection.Remove(member);
        member->parent = group;
        bounds.Union(bounds, member->rect);
        group->parts.InsertAt(0, member);
        topLevel.RemoveAt(members.positions[size_t(i)]);
    }
    FitGroupToMembers(*group, bounds);
    group->Select(1, 0, 0);
    selection.AddUnique(group);
    topics.InsertUnique(record.topicIndex, group);
    topLevel.InsertUnique(record.topLevelIndex, group);
}

void CMapSheet::ReplayArrangeRecord(CEditRecord& record, const CUndoStep& step, int32_t index, bool undo)
{
    if (record.code == UNDO_ZORDER) {
        ReplayZOrder(RecordAs<ZOrderRecord>(record));
        return;
    }
    auto& group = RecordAs<GroupRecord>(record);
    CEditRecord* next = step.RecordAt(index + 1);
    if (!next)
        throw tw::InvalidArgument("group record without its members");
    const auto& members = RecordAs<GroupMembersRecord>(*next);
    // Undoing a grouping and redoing an ungrouping dissolve; the other two form the group again.
    if (undo == (record.code == UNDO_GROUP))
        DissolveGroup(group, members);
    else
        ReformGroup(group, members);
}
