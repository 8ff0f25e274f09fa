// Drawing a new relationship line with the pointer, dragging the ends and control points of an existing
// one, and moving free lines as a whole: each finished gesture is one undo step.
#include "sheet/MapSheet.h"

#include "model/MapViewServices.h"
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "sheet/LineRecords.h"

#include <algorithm>
#include <new>

namespace {

// Carries line gestures from press to release, with editedObject naming the line in hand and its
// grabbedHandle the point that follows the pointer. For a new line, CompleteLineDrawing runs
// twice: the press creates the line and the release enters it into the lists, with TrackLineTarget
// moving its far end in between. For an existing line, GrabLineHandle saves the old state that
// FinishLinePointEdit later compares and records. Until its release a new line is held by
// editedObject alone, so an abandoned one must go through DiscardUnfinishedLine.
CRelationLine* AsLine(CMapObject* object)
{
    return object && object->kind == KIND_RELATION_LINE ? static_cast<CRelationLine*>(object) : nullptr;
}

} // namespace

void CMapSheet::BeginLineDrawing(int32_t shape, int32_t style)
{
    CancelMode();
    if (view)
        view->SetMode(VIEW_NEW_LINE);
    // The style waits here for the press, where it becomes the arrowMode of the new line; the
    // shape is handed to CompleteLineDrawing again as an argument.
    newLineShape = shape;
    newLineStyle = style;
}

void CMapSheet::TrackLineTarget(uint32_t flags, tw::Point mapPoint)
{
    if (!view)
        return;
    // The target is found afresh on every move, so leaving a topic clears it.
    lineTarget = nullptr;
    CRelationLine* edited = AsLine(editedObject);
    // Painting runs through the list from front to back, so the last entry lies on top and is
    // tested first.
    for (int32_t i = topLevel.GetUpperBound(); i >= 0; --i) {
        auto* object = topLevel.ItemAt<CMapObject>(i);
        if (!object || !object->visible)
            continue;
        CMapObject* found = nullptr;
        if (object->kind == KIND_TOPIC) {
            CTopic* topic = nullptr;
            static_cast<CTopic*>(object)->TopicAtPointInGroups(mapPoint, topic);
            found = topic;
        } else if (object->kind == KIND_RELATION_LINE) {
            found = static_cast<CRelationLine*>(object)->TopicAtPoint(mapPoint);
        }
        if (!found) {
            if (view->GetViewMode() == VIEW_NEW_LINE_TARGET)
                view->SetMode(VIEW_NEW_LINE);
            continue;
        }
        // A topic hanging from the line being edited cannot be its end.
        auto* topic = found->kind == KIND_TOPIC ? static_cast<CTopic*>(found) : nullptr;
        if (topic && !(edited && topic->connector == edited))
            lineTarget = topic->TrackConnectTarget(flags, mapPoint);
        // The topmost hit ends the search even when it was refused as a target, so nothing covered
        // by it can be picked.
        break;
    }
    // A null target is passed on as well, so the grabbed end keeps following the pointer over
    // empty canvas.
    if (edited && edited->grabbedHandle >= 0)
        edited->ConnectEndToObject(lineTarget, mapPoint, edited->grabbedHandle, drawingNewLine);
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

bool CMapSheet::CompleteLineDrawing(int32_t shape, CMapObject* target, tw::Point mapPoint, tw::Point clientPoint)
{
    if (!view)
        return false;
    // No line in hand means this call is the press; otherwise it is the release.
    CRelationLine* line = AsLine(editedObject);
    if (!line) {
        // The press: a line from the target (or the point) whose far end follows the pointer.
        line = new (std::nothrow) CRelationLine(view, this);
        if (!line)
            return false;
        drawingNewLine = 1;
        line->SetLineShape(uint8_t(shape));
        line->arrowMode = uint8_t(newLineStyle);
        line->ConnectEndToObject(target, mapPoint, 0, CRelationLine::kResetCurve);
        // Both ends start at the pressed point, and the second is grabbed so that TrackLineTarget
        // pulls it along.
        line->SetControlPoint(CRelationLine::HANDLE_END1, mapPoint.x, mapPoint.y, 1);
        line->grabbedHandle = CRelationLine::HANDLE_END1;
        editedObject = line;
        return true;
    }
    // Both ways out of the release need this, since a stale editedObject would make the next press
    // look like a release.
    const auto finish = [this] {
        editedObject = nullptr;
        drawingNewLine = 0;
        pickedTopic = nullptr;
        lineTarget = nullptr;
        view->SetMode(VIEW_NORMAL);
    };
    if (clientPoint == pressPoint) {
        // A press and a release at one point draw nothing.
        delete line;
        // Must come before the repaint, because editedObject still points to the deleted line and
        // painting would read it.
        finish();
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        return false;
    }
    // Connects the end while drawingNewLine is still set, as the flag is one of the arguments.
    line->ConnectEndToObject(target, mapPoint, CRelationLine::HANDLE_END1, drawingNewLine);
    line->grabbedHandle = -1;
    drawingNewLine = 0;
    lines.Add(line);
    topLevel.Add(line);
    auto* step = new CUndoStep;
    // Has to run before ClearSelection, so that the step sees the selection as it was before the
    // drawing.
    RecordSelection(step, 0, nullptr, line);
    line->AppendCreateRecord(step);
    ClearSelection();
    line->Select(1, mapPoint.x, mapPoint.y);
    selection.Add(line);
    PushUndoStep(step);
    finish();
    view->UpdateCommandState();
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    return true;
}

void CMapSheet::GrabLineHandle(CRelationLine& line)
{
    if (line.grabbedHandle < 0)
        return;
    // Holds a control point here, not the pointer position: FinishLinePointEdit compares the
    // handle with it and records it as the point before.
    pressPoint = line.GetControlPoint(-1);
    editedObject = &line;
    if (line.IsEndHandleGrabbed()) {
        // TrackLineTarget reconnects the end during the drag, so the object it was attached to
        // must be saved now for the undo record.
        previousEnd = line.ends[line.grabbedHandle];
        view->SetMode(VIEW_NEW_LINE);
    }
    // Hidden in the normal painting while DrawEditedObject shows it; TrackLineTarget also skips
    // it, so the line cannot become its own target.
    line.visible = 0;
}

void CMapSheet::FinishLinePointEdit(CRelationLine& line)
{
    const int32_t handle = line.grabbedHandle;
    // The handle number was read first, because it is needed below after the grab has been
    // released.
    line.grabbedHandle = -1;
    const tw::Point now = line.GetControlPoint(handle);
    const int32_t lineIndex = line.GetListIndex();
    if (now == pressPoint || lineIndex < 0)
        return; // an end dragged back to where it was records nothing
    auto* step = new CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);
    // Handles beyond the two ends are plain points and need only their old position. An end also
    // needs the object it was attached to, before and after.
    if (handle > CRelationLine::HANDLE_END1) {
        auto* record = new LinePointRecord;
        record->lineIndex = lineIndex;
        record->handle = int16_t(handle);
        record->point = pressPoint;
        step->Append(record);
    } else {
        auto* record = new LineEndRecord;
        record->lineIndex = lineIndex;
        record->end = int16_t(handle);
        record->before = previousEnd;
        record->after = line.ends[handle];
        record->pointBefore = pressPoint;
        record->pointAfter = now;
        step->Append(record);
    }
    GrowCanvasAround(line, step);
    PushUndoStep(step);
    line.FollowMidPoint();
}

void CMapSheet::GrowCanvasAround(const CRelationLine& line, CUndoStep* step)
{
    tw::Rect bounds = line.rect;
    // A point has no area, so it joins as a rectangle of one unit: (30, 40) becomes 30, 40, 31,
    // 41. Unset points are left out.
    for (const tw::Point& p : line.points)
        if (linegeom::IsSet(p))
            bounds.Union(bounds, {p.x, p.y, p.x + 1, p.y + 1});
    GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
}

void CMapSheet::CommitLineMoves(CUndoStep* step, tw::Rect& bounds)
{
    for (void* entry : selection) {
        CRelationLine* line = AsLine(static_cast<CMapObject*>(entry));
        // Only lines with both ends free are committed here. The whole line shifts together, so an
        // unchanged first point means that it did not move and needs no record.
        if (!line || line->ends[0] || line->ends[1] || line->savedPoints[0] == line->points[0])
            continue;
        auto* record = new LineGeometryRecord;
        record->lineIndex = line->GetListIndex();
        std::copy(std::begin(line->points), std::end(line->points), record->points);
        step->Append(record);
        line->CommitMove(1, 0);
        bounds.Union(bounds, line->rect);
    }
}

void CMapSheet::DiscardUnfinishedLine()
{
    CRelationLine* line = AsLine(editedObject);
    // A line that is already in the list is an existing one being edited; deleting it would leave
    // dangling pointers in lines and topLevel.
    if (!line || line->IsSelected() || lines.Find(line) >= 0)
        return;
    delete line;
    editedObject = nullptr;
    drawingNewLine = 0;
    if (view)
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}
