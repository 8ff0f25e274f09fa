#pragma once
// The edit records of relationship lines: a moved control point, end or whole line, ends dropped, a line
// coming into or leaving the map, and a line let go by an object it ended at. Lines are named by their
// index in the sheet's line list; a record that took a line out of the map holds it until the line is
// back or the record is freed.
#include "model/RelationLine.h"
#include "platform/Geometry.h"
#include "sheet/UndoStep.h"

#include <cstdint>
#include <utility>
#include <vector>

class CMapSheet;
class CRelationLine;

// The line a record names by its index in the sheet's line list; a slot outside the list or an empty
// one makes the record invalid.
CRelationLine& LineAt(const CMapSheet& sheet, int32_t index);

// UNDO_LINE_POINT: where a control point (handle 2 on) was before it was dragged.
struct LinePointRecord : CEditRecord {
    LinePointRecord() : CEditRecord(UNDO_LINE_POINT) {}
    int32_t lineIndex = -1;
    int16_t handle = 0;
    tw::Point point;
};

// UNDO_LINE_END: an end dragged from one object (or none) to another.
struct LineEndRecord : CEditRecord {
    LineEndRecord() : CEditRecord(UNDO_LINE_END) {}
    void Forget(const ObjectSet& gone) override;
    int32_t lineIndex = -1;
    int16_t end = 0;
    CMapObject* before = nullptr;
    CMapObject* after = nullptr;
    tw::Point pointBefore;
    tw::Point pointAfter;
};

// UNDO_LINE_ENDS: both ends dropped and every point moved by the offset.
struct LineEndsRecord : CEditRecord {
    LineEndsRecord() : CEditRecord(UNDO_LINE_ENDS) {}
    void Forget(const ObjectSet& gone) override;
    int32_t lineIndex = -1;
    CMapObject* ends[2] = {nullptr, nullptr};
    int16_t anchors[2] = {0, 0};
    tw::Point offset;
};

// UNDO_LINE_GEOMETRY: the six points before the whole line moved; each replay exchanges them.
struct LineGeometryRecord : CEditRecord {
    LineGeometryRecord() : CEditRecord(UNDO_LINE_GEOMETRY) {}
    int32_t lineIndex = -1;
    tw::Point points[6];
};

// UNDO_LINE_CREATED and UNDO_LINE_DELETED: where the line stood in the sheet's lists and in its ends'
// attached lists. Out of the map (a deletion on the undo stack, a creation on the redo stack) the
// record holds the line.
struct LineLifeRecord : CEditRecord {
    explicit LineLifeRecord(uint16_t code) : CEditRecord(code) {}
    // A record of the line as it stands in the sheet now.
    static LineLifeRecord* Of(uint16_t code, CRelationLine& line);
    void ReleaseHeld(CMapSheet& sheet, bool onRedoStack) override;
    void CollectHeld(std::vector<CMapObject*>& held) const override;
    void Forget(const ObjectSet& gone) override;

    int32_t lineIndex = -1;
    CRelationLine* line = nullptr;
    LineRoute route;
    int32_t topLevelIndex = -1;
    int32_t endPositions[2] = {-1, -1};
    int32_t endKinds[2] = {0, 0};
    int32_t endIndexes[2] = {-1, -1};
};

// UNDO_LINE_DETACH: an end let go of an object that was removed.
struct LineDetachRecord : CEditRecord {
    LineDetachRecord() : CEditRecord(UNDO_LINE_DETACH) {}
    int32_t lineIndex = -1;
    int32_t end = 0;
    int32_t position = -1;
    int32_t endKind = 0;
    int32_t endIndex = -1;
};

// UNDO_LINE_ROUTES_BEFORE and UNDO_LINE_ROUTES_AFTER: the routes of the lines an operation re-routed, as
// they stood before it (put back once the rest of its step is undone) and after it (put back once the rest
// is redone). The records hold the lines by pointer, since the operation may have changed the line list.
struct LineRoutesRecord : CEditRecord {
    explicit LineRoutesRecord(uint16_t code) : CEditRecord(code) {}
    void Forget(const ObjectSet& gone) override;
    std::vector<std::pair<CRelationLine*, LineRoute>> routes;
};

// Replays. Each is its record's action in the direction given (a swap where both are the same).
void SwapLinePoint(CMapSheet& sheet, LinePointRecord& record);
void SwapLineGeometry(CMapSheet& sheet, LineGeometryRecord& record);
void ReplayLineEnd(CMapSheet& sheet, const LineEndRecord& record, bool undo);
void ReplayLineEnds(CMapSheet& sheet, const LineEndsRecord& record, bool undo);
// Puts the line back where it stood (redo of a creation, undo of a deletion) or takes it out again.
void ReinsertLine(CMapSheet& sheet, LineLifeRecord& record);
void RemoveLine(CMapSheet& sheet, LineLifeRecord& record);
void UndoLineDetach(CMapSheet& sheet, const LineDetachRecord& record);
// Lines that are in the map take their recorded routes; a line the replay left out of the map (one the
// operation created) is passed over.
void RestoreLineRoutes(CMapSheet& sheet, const LineRoutesRecord& record);
// The replay of a line record that the sheet's undo and redo hand on: 0 for a code that is not a line's
// or has no action in that direction.
int32_t ReplayLineRecord(CMapSheet& sheet, CEditRecord& record, bool undo);
