#pragma once
// An undo step is a list of edit records, each beginning with its operation code. A step owns its
// records; a record owns its own data, and the map objects it holds only while they are out of the map.
#include "model/ObjectList.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class CMapObject;
class CMapSheet;

// Objects about to leave memory, which nothing may point at afterwards.
using ObjectSet = std::unordered_set<const CMapObject*>;

enum UndoOp : uint16_t {
    UNDO_SET_RECT = 1,
    UNDO_TOPIC_STYLE = 2,
    UNDO_LINE_POINT = 5,
    UNDO_BRANCH_POINT = 6,
    UNDO_REPARENT = 7,
    UNDO_SHAPE_ADJUST = 8,
    UNDO_LINE_END = 9,
    UNDO_LINE_ENDS = 10,
    UNDO_LINE_GEOMETRY = 11,
    UNDO_BRANCH_MODE_ON = 12,
    UNDO_BRANCH_MODE_OFF = 13,
    UNDO_DROP_SNAPSHOT = 14,
    UNDO_GROUP = 20,
    UNDO_UNGROUP = 21,
    UNDO_GROUP_MEMBERS = 22,
    UNDO_ZORDER = 23,
    UNDO_TOPIC_CREATED = 31,
    UNDO_TOPIC_DELETED = 32,
    UNDO_LINE_CREATED = 35,
    UNDO_LINE_DELETED = 36,
    UNDO_PART_ADDED = 39,
    UNDO_PART_REMOVED = 40,
    UNDO_TOPIC_REATTACHED = 45,
    UNDO_TOPIC_TO_ROOT = 46,
    UNDO_TEXT = 50,
    UNDO_NOTE = 52,
    UNDO_FONT_FACE = 54,
    UNDO_PROPERTY = 55,
    UNDO_HYPERLINKS = 57,
    UNDO_PICTURE_PART = 58,
    UNDO_LINE_STYLE = 59,
    UNDO_LABEL_FORMAT = 60,
    UNDO_SELECTION = 61,
    UNDO_SELECTION_BACK = 62,
    UNDO_ATTACH = 80,
    UNDO_DETACH = 81,
    UNDO_DETACH_TO_ROOT = 83,
    UNDO_LINE_DETACH = 84,
    UNDO_LINE_ROUTES_BEFORE = 87,
    UNDO_LINE_ROUTES_AFTER = 88,
    UNDO_EXPAND = 85,
    UNDO_COLLAPSE = 86,
    UNDO_CANVAS = 101,
    UNDO_SHAPE = 120,
    UNDO_SHAPE_GEOMETRY = 122,
    UNDO_SCHEDULE_ADDED = 130,
    UNDO_SCHEDULE_CHANGED = 131,
    UNDO_SCHEDULE_REMOVED = 132,
};

struct CEditRecord {
    explicit CEditRecord(uint16_t code) : code(code) {}
    CEditRecord(const CEditRecord&) = delete;
    CEditRecord& operator=(const CEditRecord&) = delete;
    // Frees the record's own data (copies, arrays, texts), never the map objects it names.
    virtual ~CEditRecord() = default;
    // Called when the record's step is dropped: deletes the map objects the record still holds.
    // onRedoStack tells which stack the step was on, which decides what the record holds.
    virtual void ReleaseHeld(CMapSheet& sheet, bool onRedoStack) {}
    // The map objects the record may hold, whichever stack it is on (dropping a damaged history
    // decides by what is still in the map instead).
    virtual void CollectHeld(std::vector<CMapObject*>& held) const {}
    // Objects are about to be deleted: the record stops naming them.
    virtual void Forget(const ObjectSet& gone) {}

    uint16_t code;
};

// The record as the kind its code says it is; a record of another kind cannot be replayed.
template <typename Record>
Record& RecordAs(CEditRecord& record)
{
    auto* typed = dynamic_cast<Record*>(&record);
    if (!typed)
        throw tw::InvalidArgument("edit record does not match its code");
    return *typed;
}

class CUndoStep : public CObjectList {
public:
    CUndoStep() : serial(++madeCount) {}
    // Deletes the records as plain blocks: objects they hold are left alone.
    ~CUndoStep();

    // Appends a record; the step owns it from now on.
    void Append(CEditRecord* record) { AddUnique(record); }
    CEditRecord* RecordAt(int32_t index) const { return ItemAt<CEditRecord>(index); }

    // Steps are numbered as they are made, so that a change can tell whether it came before a step's
    // operation began.
    static uint64_t LastSerial() { return madeCount; }
    const uint64_t serial;

private:
    static inline uint64_t madeCount = 0;
};
