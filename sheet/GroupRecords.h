#pragma once
// Edit records of arranging: a group formed or dissolved, with the list of its members' top-level
// positions, and an object moved in the drawing order.
#include "sheet/UndoStep.h"

#include <cstdint>
#include <vector>

class CTopic;

// UNDO_GROUP and UNDO_UNGROUP: a group was formed or dissolved. The member list follows at once. The
// record keeps the group topic while the group is dissolved, so that re-forming it brings back the
// same object that later steps and the selection snapshots name; it deletes it when freed then.
struct GroupRecord : CEditRecord {
    explicit GroupRecord(uint16_t code) : CEditRecord(code) {}
    void ReleaseHeld(CMapSheet& sheet, bool onRedoStack) override;
    void CollectHeld(std::vector<CMapObject*>& held) const override;
    void Forget(const ObjectSet& gone) override;

    int32_t topicIndex = -1;    // the group's index in the topic list
    int32_t topLevelIndex = -1; // the group's index in the top-level list
    int32_t memberCount = 0;
    CTopic* group = nullptr;
};

// UNDO_GROUP_MEMBERS: the top-level position of each member, in member order: before grouping for a
// group record, after dissolving for an ungroup record.
struct GroupMembersRecord : CEditRecord {
    GroupMembersRecord() : CEditRecord(UNDO_GROUP_MEMBERS) {}
    std::vector<int32_t> positions;
};

// UNDO_ZORDER: the object at position from of the top-level list went to position to. Each replay
// moves it back and exchanges the two.
struct ZOrderRecord : CEditRecord {
    ZOrderRecord(int32_t from, int32_t to) : CEditRecord(UNDO_ZORDER), from(from), to(to) {}
    int32_t from;
    int32_t to;
};
