/*
 * Builds and replays the edit records of relationship lines. LineLifeRecord::Of notes a line's
 * places in the lists, RemoveLine and ReinsertLine take it out and put it back from those notes,
 * and the record keeps the object meanwhile. Most records find their line by list index, so a
 * replay counts on the line list being in the order it had when the record was made.
 * ReplayLineRecord picks the action from the record's code and the direction, while the Forget
 * methods drop pointers to objects that are leaving memory.
 */
#include "sheet/LineRecords.h"

#include "model/RelationLine.h"
#include "model/Topic.h"
#include "platform/CheckedArray.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"

#include <algorithm>
#include <utility>

CRelationLine& LineAt(const CMapSheet& sheet, int32_t index)
{
    auto* line = sheet.lines.ItemAt<CRelationLine>(index);
    if (!line)
        throw tw::InvalidArgument("edit record names no relationship line");
    return *line;
}

namespace {

// The object a line end names by kind and index: a topic or a relationship line.
CMapContainer* EndObjectAt(const CMapSheet& sheet, int32_t kind, int32_t index)
{
    if (kind == KIND_TOPIC)
        return &TopicAt(sheet, index);
    if (kind == KIND_RELATION_LINE)
        return &LineAt(sheet, index);
    return nullptr;
}

void ForgetPointer(CMapObject*& pointer, const ObjectSet& gone)
{
    if (gone.count(pointer))
        pointer = nullptr;
}

} // namespace

void LineEndRecord::Forget(const ObjectSet& gone)
{
    ForgetPointer(before, gone);
    ForgetPointer(after, gone);
}

void LineEndsRecord::Forget(const ObjectSet& gone)
{
    for (CMapObject*& end : ends)
        ForgetPointer(end, gone);
}

// Must run while the line is still in the sheet and joined to its ends, because the positions are
// read from the live lists. An end without an object keeps index -1, which tells ReinsertLine to
// leave that end alone.
LineLifeRecord* LineLifeRecord::Of(uint16_t code, CRelationLine& line)
{
    auto* record = new LineLifeRecord(code);
    record->line = &line;
    record->lineIndex = line.GetListIndex();
    record->route = LineRoute::Of(line);
    record->topLevelIndex = line.sheet ? line.sheet->topLevel.Find(&line) : -1;
    for (int32_t end = 0; end < 2; ++end) {
        CMapObject* object = line.ends[end];
        if (!object)
            continue;
        record->endPositions[end] = static_cast<CMapContainer*>(object)->attached.Find(&line);
        record->endKinds[end] = object->kind;
        record->endIndexes[end] = object->GetListIndex();
    }
    return record;
}

void LineLifeRecord::ReleaseHeld(CMapSheet& sheet, bool onRedoStack)
{
    // The line is out of the map only after a creation was undone or a deletion was done. The
    // search of the line list then guards against deleting a line that is back in the map.
    const bool held = onRedoStack ? code == UNDO_LINE_CREATED : code == UNDO_LINE_DELETED;
    if (!held || !line || sheet.lines.Find(line) >= 0)
        return;
    // Taken first: forgetting the line reaches this record too when its step is still on a stack.
    CRelationLine* gone = std::exchange(line, nullptr);
    sheet.ForgetObjects({gone});
    delete gone;
}

void LineLifeRecord::CollectHeld(std::vector<CMapObject*>& held) const
{
    if (line)
        held.push_back(line);
}

void LineLifeRecord::Forget(const ObjectSet& gone)
{
    if (gone.count(line))
        line = nullptr;
}

// One call serves undo and redo: the current point is read before it is overwritten and then
// stored in the record. With 40 recorded and 60 on the line, the line gets 40 and the record 60;
// the next replay turns that round.
void SwapLinePoint(CMapSheet& sheet, LinePointRecord& record)
{
    CRelationLine& line = LineAt(sheet, record.lineIndex);
    const tw::Point current = line.GetControlPoint(record.handle);
    line.SetControlPoint(record.handle, record.point.x, record.point.y, 1);
    record.point = current;
    line.BuildPath(CRelationLine::kBuild);
}

void SwapLineGeometry(CMapSheet& sheet, LineGeometryRecord& record)
{
    CRelationLine& line = LineAt(sheet, record.lineIndex);
    // The recorded points must be copied out first, since the next line overwrites them with the
    // current ones.
    std::copy(std::begin(record.points), std::end(record.points), line.savedPoints);
    std::copy(std::begin(line.points), std::end(line.points), record.points);
    line.CommitMove(0, 0);
}

void ReplayLineEnd(CMapSheet& sheet, const LineEndRecord& record, bool undo)
{
    CRelationLine& line = LineAt(sheet, record.lineIndex);
    const tw::Point p = undo ? record.pointBefore : record.pointAfter;
    line.ConnectEndAt(record.end, p.x, p.y, undo ? record.before : record.after, CRelationLine::kKeepCurve,
                      CRelationLine::kBuild);
}

// Undo moves by the negated offset, so (30, -10) is taken back by (-30, 10), and joins the
// recorded ends again. Redo needs no ends because it drops both.
void ReplayLineEnds(CMapSheet& sheet, const LineEndsRecord& record, bool undo)
{
    CRelationLine& line = LineAt(sheet, record.lineIndex);
    if (undo)
        line.OffsetAndReconnect(-record.offset.x, -record.offset.y, record.ends[0], record.ends[1],
                                uint8_t(record.anchors[0]), uint8_t(record.anchors[1]));
    else
        line.DetachAndOffset(record.offset.x, record.offset.y, nullptr);
}

void ReinsertLine(CMapSheet& sheet, LineLifeRecord& record)
{
    CRelationLine* line = record.line;
    // An index equal to the list's size is valid and appends the line. The test comes before the
    // first insertion, so a refused record leaves the lists as they were.
    if (!line || sheet.lines.Find(line) >= 0 || record.lineIndex < 0 || record.lineIndex > sheet.lines.GetSize())
        throw tw::InvalidArgument("edit record names a line that cannot go back into the map");
    // The line goes in before its ends are looked up: an end that is another line was recorded by
    // an index that counts this line as present.
    sheet.lines.InsertUnique(record.lineIndex, line);
    if (record.topLevelIndex >= 0)
        sheet.topLevel.InsertUnique(record.topLevelIndex, line);
    for (int32_t end = 0; end < 2; ++end) {
        if (record.endIndexes[end] < 0)
            continue;
        CMapContainer* object = EndObjectAt(sheet, record.endKinds[end], record.endIndexes[end]);
        if (!object)
            continue;
        line->ends[end] = object;
        // Taken out first so that the line stands once in the list, at its recorded position, even
        // if the object already lists it.
        object->attached.Remove(line);
        object->attached.InsertUnique(record.endPositions[end], line);
    }
    // Replay has brought its ends back to where they were when it left: its route then fits them, and
    // routing it afresh would lose an elbow's dragged segment or a curve's bends.
    record.route.ApplyTo(*line);
}

void RemoveLine(CMapSheet& sheet, LineLifeRecord& record)
{
    // Done before the line leaves, so that the selection does not go on naming it. The record's
    // pointer stays set for ReinsertLine.
    sheet.ClearSelection();
    if (!record.line || sheet.lines.Find(record.line) < 0)
        throw tw::InvalidArgument("edit record names a line that is not in the map");
    record.line->DeleteFromSheet(nullptr);
}

void UndoLineDetach(CMapSheet& sheet, const LineDetachRecord& record)
{
    CRelationLine& line = LineAt(sheet, record.lineIndex);
    if (record.end != 0 && record.end != 1)
        throw tw::InvalidArgument("edit record names no line end");
    // The object the end has now must let go of the line first, or it would still list a line that
    // no longer ends at it.
    if (auto* current = static_cast<CMapContainer*>(line.ends[record.end]))
        current->attached.Remove(&line);
    CMapContainer* object = EndObjectAt(sheet, record.endKind, record.endIndex);
    line.ends[record.end] = object;
    if (object)
        object->attached.InsertUnique(record.position, &line);
}

void LineRoutesRecord::Forget(const ObjectSet& gone)
{
    // The whole entry goes, not just its pointer, as a route is of no use without its line.
    std::erase_if(routes, [&](const auto& entry) { return gone.count(entry.first) != 0; });
}

void RestoreLineRoutes(CMapSheet& sheet, const LineRoutesRecord& record)
{
    for (const auto& [line, route] : record.routes)
        if (sheet.lines.Find(line) >= 0)
            route.ApplyTo(*line);
}

int32_t ReplayLineRecord(CMapSheet& sheet, CEditRecord& record, bool undo)
{
    switch (record.code) {
    case UNDO_LINE_END:
        ReplayLineEnd(sheet, RecordAs<LineEndRecord>(record), undo);
        return 1;
    case UNDO_LINE_ENDS:
        ReplayLineEnds(sheet, RecordAs<LineEndsRecord>(record), undo);
        return 1;
    case UNDO_LINE_CREATED:
    case UNDO_LINE_DELETED: {
        auto& life = RecordAs<LineLifeRecord>(record);
        // Undoing a creation and redoing a deletion both remove the line; the other two cases put
        // it back.
        if ((record.code == UNDO_LINE_CREATED) == undo)
            RemoveLine(sheet, life);
        else
            ReinsertLine(sheet, life);
        return 1;
    }
    case UNDO_LINE_ROUTES_BEFORE:
    case UNDO_LINE_ROUTES_AFTER:
        // The "before" routes apply only on undo and the "after" routes only on redo; in the
        // opposite direction the record is passed over with 0.
        if (undo != (record.code == UNDO_LINE_ROUTES_BEFORE))
            return 0;
        RestoreLineRoutes(sheet, RecordAs<LineRoutesRecord>(record));
        return 1;
    case UNDO_LINE_DETACH:
        if (!undo)
            return 0;
        UndoLineDetach(sheet, RecordAs<LineDetachRecord>(record));
        return 1;
    default:
        return 0;
    }
}
