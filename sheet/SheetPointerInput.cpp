// The sheet's side of the pointer: what a press, a movement and a release do in each interaction mode,
// and the selection operations the gestures use. Every finished gesture that changes the map leaves
// one undo step.
#include "sheet/MapSheet.h"

#include "model/BranchLine.h"
#include "model/ImageTypes.h"
#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/RelationLine.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/ResourceStrings.h"
#include "shapes/NodeShape.h"
#include "sheet/BranchRecords.h"
#include "sheet/EditRecords.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <new>

namespace {

// Started at the end of a press for modes that drag something, and stopped by the release.
constexpr int32_t kEdgeTimer = 1;
constexpr int32_t kEdgeTimerMs = 20;
constexpr uint32_t kCaptureFilterString = 62053;

// Either key turns a press into a change of the existing selection instead of a new one, and makes
// the handles of selected objects be ignored.
bool ShiftOrCtrl(uint32_t flags)
{
    return (flags & (CMapSheet::MK_SHIFT | CMapSheet::MK_CONTROL)) != 0;
}

bool AnyTopicIn(const CObjectList& selection)
{
    return std::any_of(selection.begin(), selection.end(),
                       [](void* entry) { return entry && static_cast<CMapObject*>(entry)->kind == KIND_TOPIC; });
}

// Only free topics are dropped on lines and into topics' centres.
bool OnlyRootTopicsIn(const CObjectList& selection)
{
    // A null entry, a line or a topic with a parent makes the answer false. An empty list would
    // give true, which is why TrackPointer asks AnyTopicIn first.
    return std::all_of(selection.begin(), selection.end(), [](void* entry) {
        const auto* object = static_cast<const CMapObject*>(entry);
        return object && object->kind == KIND_TOPIC && !static_cast<const CTopic*>(object)->parent;
    });
}

} // namespace

// ---- Press --------------------------------------------------------------------------------------

void CMapSheet::OnLButtonDown(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint)
{
    if (!view)
        return;
    // A shape chosen in the tool box follows the pointer with the button up: the press only starts
    // the click whose release drops it.
    if (draggedLibraryItem)
        return;
    const int32_t mode = view->GetViewMode();
    buttonDown = 1;
    // This is a client point. The handle cases below overwrite it with a point in map coordinates,
    // so what it may be compared with depends on the gesture.
    pressPoint = clientPoint;
    if (CTextLabel* label = Program().g_editingLabel) {
        // The global pointer is cleared before the commit, so code run by the commit no longer
        // finds a label being edited.
        Program().g_editingLabel = nullptr;
        label->CommitEdit(1);
    }
    switch (mode) {
    case VIEW_PLACE_TEXT: {
        // Placing text is finished by the press alone. The mode is back to normal before the topic
        // is started, and buttonDown is cleared so that later movements are not taken for a drag.
        // Returning here also skips the timer at the end.
        ClearSelection();
        view->KillViewTimer(kEdgeTimer);
        view->SetMode(VIEW_NORMAL);
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        StartFreeTopic(mapPoint);
        buttonDown = 0;
        return;
    }
    case VIEW_BIND:
        PickBindTopic(flags, mapPoint);
        break;
    case VIEW_NEW_LINE:
    case VIEW_NEW_LINE_TARGET:
        CompleteLineDrawing(newLineShape, lineTarget, mapPoint, clientPoint);
        break;
    case VIEW_SPACE_PAN:
    case VIEW_HAND:
    case VIEW_RESIZE:
        break;
    case VIEW_HANDLE:
        // handleObject was found by TrackPointer while the button was still up; the press only
        // grabs what the last movement left there.
        if (handleObject && !ShiftOrCtrl(flags)) {
            handleObject->GrabHandle(flags, mapPoint);
            if (handleObject->kind == KIND_BRANCH_LINE) {
                auto* line = static_cast<CBranchLine*>(handleObject);
                if (line->grabbedHandle >= 0) {
                    // From here pressPoint holds where the handle started, in map coordinates, so
                    // that the release can tell whether it moved. Handles 0 to 3 have their own
                    // point; a higher one uses points[4].
                    pressPoint = line->grabbedHandle < 4 ? line->points[line->grabbedHandle] : line->points[4];
                    editedObject = line;
                    // Handles 0 and 3 get their own mode, in which movements go through
                    // SnapEndToPoint instead of DragHandle.
                    if (line->grabbedHandle == 0 || line->grabbedHandle == 3)
                        view->SetMode(VIEW_BRANCH_END);
                    // The line is hidden for the length of the edit and shown again by
                    // OnLButtonUp.
                    line->visible = 0;
                }
            } else if (handleObject->kind == KIND_RELATION_LINE) {
                GrabLineHandle(*static_cast<CRelationLine*>(handleObject));
            } else if (handleObject->kind == KIND_NODE_SHAPE) {
                auto* shape = static_cast<CNodeShape*>(handleObject);
                pressPoint = shape->GetAdjustPoint(shape->GetActiveHandle());
                editedObject = shape;
                shape->visible = 0;
            }
            // The buffer is redrawn now that the edited object is hidden, so its old shape does
            // not stay behind under the drag.
            if (editedObject)
                view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        }
        break;
    case VIEW_CAPTURE:
        SaveCaptureArea();
        buttonDown = 0;
        break;
    default:
        SelectAtPoint(flags, mapPoint);
        break;
    }
    // The mode is read again because the switch may have changed it. A press on empty canvas
    // begins in VIEW_NORMAL, SelectAtPoint turns it into VIEW_RUBBER_BAND, and the timer is
    // started.
    const int32_t now = view->GetViewMode();
    if (now != VIEW_NORMAL && now != VIEW_SPACE_PAN && now != VIEW_HAND && now != VIEW_BRANCH_WIDTH)
        view->SetViewTimer(kEdgeTimer, kEdgeTimerMs);
}

void CMapSheet::SelectAtPoint(uint32_t flags, tw::Point mapPoint)
{
    const int32_t mode = view->GetViewMode();
    // Clearing first means that whatever is hit counts as newly selected and ends up alone in the
    // selection. The indicator click at the end of this method relies on that.
    if (IsIndicatorMode(mode))
        ClearSelection();
    pressedObject = nullptr;

    CMapObject* hit = nullptr;
    // The list is walked from its end and stops at the first hit, so later objects win over
    // earlier ones. Within a topic's tree the topics are tried before the branch lines, and the
    // lines only if the top topic is expanded.
    for (int32_t i = topLevel.GetSize() - 1; i >= 0 && !hit; --i) {
        auto* object = topLevel.ItemAt<CMapObject>(i);
        if (!object || !object->visible)
            continue;
        if (object->kind == KIND_TOPIC) {
            auto* topic = static_cast<CTopic*>(object);
            CTopic* found = nullptr;
            topic->TopicAtPointInGroups(mapPoint, found);
            hit = found;
            if (!hit && topic->expanded) {
                CBranchLine* line = nullptr;
                topic->BranchLineAtPointEx(mapPoint, line);
                hit = line;
            }
        }
        if (object->kind == KIND_RELATION_LINE) {
            auto* line = static_cast<CRelationLine*>(object);
            if (ShiftOrCtrl(flags))
                line->grabbedHandle = -1;
            // On a selected line any grabbed handle counts as a hit, on an unselected one only a
            // grabbed end. This can hit the line even where HitTest fails, but not with Shift or
            // Ctrl held, which drop the grab just above.
            const bool grabbed = line->IsSelected() ? line->grabbedHandle >= 0 : line->IsEndHandleGrabbed();
            if (line->HitTest(mapPoint) || (!ShiftOrCtrl(flags) && grabbed))
                hit = line;
            else
                line->grabbedHandle = -1;
        }
    }
    pressedObject = hit;

    // Objects already selected are given the new press point too, since a drag starting here moves
    // them along with the one under the pointer.
    for (void* entry : selection)
        if (entry)
            static_cast<CMapObject*>(entry)->Select(1, mapPoint.x, mapPoint.y);

    const bool wasSelected = hit && hit->IsSelected();
    // With A and B selected, a plain press on A keeps both so that they can be dragged together,
    // and a plain press on C leaves only C. Ctrl and a press on C gives all three. Ctrl and a
    // press on A changes nothing yet: pressedObject stays set, and the release takes A out if the
    // pointer has not moved.
    if (!ShiftOrCtrl(flags)) {
        if (hit && !wasSelected) {
            ClearSelection();
            hit->Select(1, mapPoint.x, mapPoint.y);
            selection.Add(hit);
            view->Redraw();
        } else if (!hit) {
            pickedTopic = nullptr;
            if (!selection.IsEmpty()) {
                ClearSelection();
                view->Redraw();
            }
            if (mode == VIEW_NORMAL) {
                view->SetMode(VIEW_RUBBER_BAND);
                rubberBanding = 1;
                dragFeedback.feedbackView = view;
                dragFeedback.SetStartPoint(mapPoint.x, mapPoint.y);
            }
        }
        // Clearing this tells the release that there is nothing to take out of the selection.
        pressedObject = nullptr;
    } else if (hit && !wasSelected) {
        hit->Select(1, mapPoint.x, mapPoint.y);
        selection.Add(hit);
        view->Redraw();
        pressedObject = nullptr;
    } else if (!hit && mode == VIEW_NORMAL) {
        // The selection is not cleared here, so a rubber band drawn with Shift or Ctrl adds to it.
        view->SetMode(VIEW_RUBBER_BAND);
        rubberBanding = 1;
        dragFeedback.feedbackView = view;
        dragFeedback.SetStartPoint(mapPoint.x, mapPoint.y);
    }
    if (selection.GetSize() == 1 && IsIndicatorMode(mode)) {
        // Passing pressPoint as the release point makes the gesture count as a click without
        // movement. It ends the indicator mode and leaves the object selected, so item 0 still
        // exists for ClickIndicator.
        FinishPointerGesture(flags, mapPoint, pressPoint);
        if (tip)
            tip->HideTip();
        selection.ItemAt<CMapObject>(0)->ClickIndicator(flags, mapPoint);
    }
    view->UpdateCommandState();
}

// ---- Movement -----------------------------------------------------------------------------------

void CMapSheet::OnMouseMove(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint)
{
    if (!view)
        return;
    // A shape from the tool box takes over the pointer whatever the mode is, just as it does on
    // press and release.
    if (draggedLibraryItem) {
        MoveLibraryDrag(mapPoint, clientPoint);
        return;
    }
    switch (view->GetViewMode()) {
    case VIEW_BIND:
        return;
    case VIEW_NEW_LINE:
    case VIEW_NEW_LINE_TARGET:
        TrackLineTarget(flags, mapPoint);
        return;
    case VIEW_BRANCH_END:
        if (editedObject && editedObject->kind == KIND_BRANCH_LINE) {
            auto* line = static_cast<CBranchLine*>(editedObject);
            // The line itself is changed while the pointer moves; the release only compares and
            // records.
            lineTarget = line->SnapEndToPoint(line->grabbedHandle, mapPoint);
            view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        }
        return;
    case VIEW_HANDLE:
    case VIEW_BRANCH_WIDTH:
        // If the object does not take the drag, control falls out of the switch and the movement
        // is handled as an ordinary one by TrackPointer.
        if (buttonDown && handleObject && handleObject->DragHandle(flags, mapPoint)) {
            view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
            return;
        }
        break;
    case VIEW_CAPTURE:
        rubberBand.view = view;
        rubberBand.Move(clientPoint.x, clientPoint.y);
        return;
    default:
        break;
    }
    TrackPointer(flags, mapPoint, clientPoint);
}

// Handles the movements OnMouseMove has no special case for. With the button down it draws the
// rubber band, pans, resizes or drags; with the button up it works out which handle or topic the
// next press would take hold of and leaves it in handleObject.
void CMapSheet::TrackPointer(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint)
{
    const int32_t mode = view->GetViewMode();
    if (rubberBanding) {
        // After a repaint the old outline is no longer on the screen. Emptying its rectangle keeps
        // it from being erased a second time.
        if (dragFeedback.repainted) {
            dragFeedback.oldRect.SetEmpty();
            dragFeedback.repainted = 0;
        }
        dragFeedback.SetRect(mapPoint.x, mapPoint.y);
        return;
    }
    if (buttonDown && (mode == VIEW_LONG_PRESS || mode == VIEW_SPACE_PAN || mode == VIEW_HAND)) {
        view->ScrollByDelta(pressPoint.x - clientPoint.x, pressPoint.y - clientPoint.y, 1);
        // The reference point moves along, so a movement scrolls only by its own distance. Pressed
        // at x 100, then moved to 90 and 85, the view scrolls by 10 and then by 5.
        pressPoint = clientPoint;
        return;
    }
    // Over an indicator the view takes its mode and the indicator's tooltip is armed. The object under
    // the pointer counts a group as one topic.
    if (!buttonDown)
        ObjectAtPoint(flags, mapPoint);
    CMapObject* hover = nullptr;
    for (int32_t i = topLevel.GetSize() - 1; i >= 0 && !hover; --i) {
        auto* object = topLevel.ItemAt<CMapObject>(i);
        if (object && object->visible && object->kind == KIND_TOPIC) {
            CTopic* found = nullptr;
            static_cast<CTopic*>(object)->TopicAtPointInGroups(mapPoint, found);
            hover = found;
        }
    }
    if (selection.IsEmpty()) {
        if (!handleObject)
            handleObject = hover;
        return;
    }
    if (buttonDown) {
        if (mode == VIEW_RESIZE) {
            if (auto* topic = static_cast<CTopicBase*>(GetSelectedTopic(0)))
                topic->ResizeByHandle(mapPoint);
        } else if (handleObject) {
            // The selection is dragged: the drop target under the pointer shows its zone; without one
            // the mode tells a plain move from a copy. Shift drags without dropping.
            dropTarget = nullptr;
            // The second argument allows drops on lines and into centres. It is false with Ctrl
            // held, or when the selection holds anything besides free topics.
            if (!(flags & MK_SHIFT) && AnyTopicIn(selection))
                FindDropTarget(mapPoint, !(flags & MK_CONTROL) && OnlyRootTopicsIn(selection), true);
            if (!dropTarget)
                view->SetMode((flags & MK_CONTROL) ? VIEW_DRAG_COPY : VIEW_DRAG);
            for (void* entry : selection) {
                auto* object = static_cast<CMapObject*>(entry);
                if (!object)
                    continue;
                // Not all selected objects need have drag feedback, hence the checked cast. As
                // with the rubber band, an outline already painted over must not be erased again.
                if (auto* feedback = dynamic_cast<CDragFeedback*>(object); feedback && feedback->repainted) {
                    feedback->oldRect.SetEmpty();
                    feedback->repainted = 0;
                }
                object->DragMove(mapPoint);
            }
        }
    } else if (mode == VIEW_NORMAL || IsIndicatorMode(mode) || mode == VIEW_RESIZE || mode == VIEW_HANDLE) {
        // The handle is looked for anew at each movement with the button up, starting with the
        // object selected last.
        handleObject = nullptr;
        if (!ShiftOrCtrl(flags))
            for (int32_t i = selection.GetSize() - 1; i >= 0 && !handleObject; --i)
                if (auto* object = selection.ItemAt<CMapObject>(i))
                    handleObject = object->HitTestHandle(mapPoint);
        if (!handleObject && selection.GetSize() == 1)
            if (auto* topic = static_cast<CTopicBase*>(GetSelectedTopic(0)))
                handleObject = topic->CSizingFrame::HitTestHandle(clientPoint);
        // The pointer has left the handle or sizing frame that had set the mode, so the mode goes
        // back to normal.
        if (!handleObject && mode != VIEW_NORMAL && !IsIndicatorMode(mode))
            view->SetMode(VIEW_NORMAL);
    }
    // With no handle under the pointer, the topic there becomes handleObject. The drag branch
    // above does nothing without one, so this is what lets a topic be dragged by its body.
    if (!handleObject)
        handleObject = hover;
}

// ---- Release ------------------------------------------------------------------------------------

void CMapSheet::OnLButtonUp(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint)
{
    if (!view)
        return;
    // The button state and the timer are reset before anything can return, so no mode leaves them
    // running.
    buttonDown = 0;
    view->KillViewTimer(kEdgeTimer);
    if (draggedLibraryItem) {
        DropLibraryItem(clientPoint);
        return;
    }
    const int32_t mode = view->GetViewMode();
    switch (mode) {
    case VIEW_OVER_SCHEDULE:
    // Binding does its work on the press, so the release must not end the mode.
    case VIEW_BIND:
        return;
    case VIEW_SPACE_PAN:
    case VIEW_HAND:
        view->Redraw();
        return;
    default:
        break;
    }
    // Reached when a new line is drawn with the button held down; drawn by separate clicks, it is
    // completed by the press instead.
    if (drawingNewLine && editedObject && (mode == VIEW_NEW_LINE || mode == VIEW_NEW_LINE_TARGET)) {
        CompleteLineDrawing(newLineShape, lineTarget, mapPoint, clientPoint);
        return;
    }
    const bool pointEdit = mode == VIEW_NEW_LINE || mode == VIEW_NEW_LINE_TARGET || mode == VIEW_BRANCH_END ||
                           mode == VIEW_HANDLE || mode == VIEW_BRANCH_WIDTH;
    if (pointEdit && editedObject) {
        editedObject->visible = 1;
        if (editedObject->kind == KIND_RELATION_LINE) {
            auto* line = static_cast<CRelationLine*>(editedObject);
            // No handle was grabbed, so nothing was edited and the release is treated as an
            // ordinary one. The same holds for branch lines below.
            if (line->grabbedHandle < 0) {
                editedObject = nullptr;
                FinishPointerGesture(flags, mapPoint, clientPoint);
                return;
            }
            FinishLinePointEdit(*line);
        } else if (editedObject->kind == KIND_BRANCH_LINE) {
            auto* line = static_cast<CBranchLine*>(editedObject);
            if (line->grabbedHandle < 0) {
                editedObject = nullptr;
                FinishPointerGesture(flags, mapPoint, clientPoint);
                return;
            }
            FinishBranchPointEdit(*line);
        } else if (editedObject->kind == KIND_NODE_SHAPE) {
            FinishAdjustPointEdit(*static_cast<CNodeShape*>(editedObject));
        }
        // These are cleared only after the edit has been recorded.
        pickedTopic = nullptr;
        editedObject = nullptr;
        lineTarget = nullptr;
        previousEnd = nullptr;
        view->SetMode(VIEW_NORMAL);
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        return;
    }
    FinishPointerGesture(flags, mapPoint, clientPoint);
}

void CMapSheet::FinishBranchPointEdit(CBranchLine& line)
{
    // The drag itself was applied while the pointer moved; the release records it from what the line
    // saved when its handle was grabbed.
    const int32_t handle = line.grabbedHandle;
    // Reset ahead of the early returns below, so the line is not left grabbed when nothing
    // changed.
    line.grabbedHandle = -1;
    const bool width = handle == CBranchLine::kWidthHandle;
    // pressPoint was set to the handle's starting point by the press. The width handle can also
    // change the last two taper values while its point stays put, so those are compared as well. A
    // handle pressed and released in place leaves no undo step.
    const bool changed = line.points[handle] != pressPoint ||
                         (width && (line.taper[2] != line.savedTaper[0] || line.taper[3] != line.savedTaper[1]));
    const int32_t topicIndex = line.GetListIndex();
    if (!changed || topicIndex < 0)
        return; // a line of no topic in the map has nothing a replay could find it by
    auto* step = new (std::nothrow) CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);
    if (step)
        if (auto* record = new (std::nothrow) BranchPointRecord) {
            record->topicIndex = topicIndex;
            record->pointIndex = uint16_t(handle);
            // The record keeps the old values, not the new ones. For the width handle the two
            // saved taper numbers travel in the x and y of a point.
            const tw::Point saved = width ? tw::Point{line.savedTaper[0], line.savedTaper[1]} : line.savedPoints[handle];
            record->values[0] = saved.x;
            record->values[1] = saved.y;
            std::copy(std::begin(line.savedRatios), std::end(line.savedRatios), record->ratios);
            step->Append(record);
        }
    // Unset points (-1, -1) are no part of the line: they would take the canvas to its edge.
    tw::Rect bounds = line.rect;
    line.UnionWithPoints(bounds);
    GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    PushUndoStep(step);
}

void CMapSheet::FinishAdjustPointEdit(CNodeShape& shape)
{
    const int32_t handle = shape.GetActiveHandle();
    // The handle number is read first, because this call drops it.
    shape.SetActiveHandle(-1);
    const tw::Point now = shape.GetAdjustPoint(handle);
    if (now == pressPoint)
        return;
    shape.SetAdjustPoint(handle, now.x, now.y);
    // The record finds the shape through its topic's place in the list, so the shape must have an
    // owner that is in the map.
    const int32_t topicIndex = shape.owner ? shape.owner->GetListIndex() : -1;
    if (topicIndex < 0)
        return; // a shape of no topic in the map has nothing a replay could find it by
    auto* step = new (std::nothrow) CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);
    if (step)
        if (auto* record = new (std::nothrow) ShapeAdjustRecord) {
            record->topicIndex = topicIndex;
            record->handle = uint16_t(handle);
            // pressPoint still holds where the adjust point was when it was grabbed, which is what
            // undo needs.
            record->point = pressPoint;
            step->Append(record);
        }
    PushUndoStep(step);
}

void CMapSheet::FinishPointerGesture(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint)
{
    // The mode is kept before it is reset, because the drop methods below need to know which kind
    // of drag was under way.
    const int32_t mode = view->GetViewMode();
    if (mode != VIEW_NORMAL && mode != VIEW_RESIZE && mode != VIEW_HANDLE)
        view->SetMode(VIEW_NORMAL);
    if (rubberBanding) {
        rubberBanding = 0;
        tw::Rect band = dragFeedback.newRect;
        // The band may have been drawn up or to the left. From (200, 150) to (100, 50) it becomes
        // left 100, top 50, right 200, bottom 150.
        band.Normalize();
        if (SelectInRect(band)) {
            view->UpdateCommandState();
            view->Redraw();
        } else {
            // Nothing new was selected, so no redraw follows and the outline has to be removed by
            // itself.
            dragFeedback.Erase();
        }
        return;
    }
    if (selection.IsEmpty())
        return;
    // A click with Shift or Ctrl on an object that was selected before the press takes it out.
    // This waits for the release because the same press could have begun a drag of the whole
    // selection.
    if (pressedObject && clientPoint == pressPoint && pressedObject->IsSelected() && ShiftOrCtrl(flags)) {
        pressedObject->Select(0, 0, 0);
        selection.RemoveAt(selection.Find(pressedObject));
        pressedObject = nullptr;
        view->Redraw();
        return;
    }
    if (clientPoint == pressPoint)
        return;
    auto* first = selection.ItemAt<CMapObject>(0);
    // Only the first selected object is looked at. A topic counts as dragged when its tracking
    // rectangle differs from its real one; lines have no such test here and count once the pointer
    // has moved.
    const bool dragged =
        first && (first->kind == KIND_BRANCH_LINE || first->kind == KIND_RELATION_LINE ||
                  (first->kind == KIND_TOPIC && static_cast<CTopic*>(first)->GetTrackRect() != first->rect));
    if (dragged) {
        // Ctrl is asked first, so a copy is made even when there is a drop target.
        if (flags & MK_CONTROL)
            DropCopyOfSelection(mode, mapPoint);
        else if (dropTarget)
            DropOnTarget(mode, nullptr);
        else
            CommitSelectionMove();
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        return;
    }
    // The pointer moved but nothing was dragged, as after a resize, so the objects finish the
    // gesture themselves.
    for (void* entry : selection)
        if (entry)
            static_cast<CMapObject*>(entry)->DragEnd();
}

// Turns the tracking rectangles shown during the drag into real positions, all in one undo step.
// Topics that move along with another selected object are not moved a second time.
void CMapSheet::CommitSelectionMove()
{
    // The rectangle starts inside out: a canvas of 1000 by 800 gives left 1000, top 800, right 0,
    // bottom 0. If nothing moves, left stays greater than right and the canvas is left alone
    // below.
    tw::Rect bounds{view->GetCanvasSize().cx, view->GetCanvasSize().cy, 0, 0};
    auto* step = new (std::nothrow) CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);
    for (void* entry : selection) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        auto* topic = static_cast<CTopic*>(object);
        const tw::Rect tracked = topic->GetTrackRect();
        // A topic below a selected ancestor moves with that ancestor. For it, for one that has not
        // moved and for a locked view, the tracker is put back on the topic's present place.
        if (topic->GetSelectedAncestor() || tracked == topic->rect || view->IsMoveLocked()) {
            const tw::Rect r = topic->rect;
            topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
        } else if (topic->FindSelectedOwner()) {
            topic->newRect = topic->rect; // the object it hangs from moves it
        } else {
            topic->ResizeToTracked(step);
            bounds.Union(bounds, topic->rect);
        }
    }
    // Lines follow the topics and add to the same bounds, so the canvas grows once for both.
    CommitLineMoves(step, bounds);
    if (bounds.left < bounds.right)
        GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    PushUndoStep(step);
}

int32_t CMapSheet::OnLButtonDblClk(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint)
{
    // The second click is first run as a full press and release, so the selection is up to date
    // when the object is told of the double click.
    OnLButtonDown(flags, mapPoint, clientPoint);
    OnLButtonUp(flags, mapPoint, clientPoint);
    if (selection.GetSize() == 1)
        selection.ItemAt<CMapObject>(0)->DoubleClick(flags, mapPoint);
    return selection.GetSize();
}

void CMapSheet::OnLongPressTimer()
{
    if (!view || !buttonDown || !rubberBanding)
        return;
    // During a rubber band pressPoint is still the client point of the press, so it can be
    // compared with the cursor directly. Any movement means a band is really being drawn.
    if (view->GetCursorClientPos() != pressPoint)
        return;
    // Holding still on empty canvas pans instead of drawing a rubber band.
    dragFeedback.Erase();
    rubberBanding = 0;
    // From now on TrackPointer scrolls the view, since rubberBanding is off and the button is
    // still down.
    view->SetMode(VIEW_LONG_PRESS);
}

void CMapSheet::CancelMode()
{
    if (!view)
        return;
    // The old mode is needed after the reset, because capture has a timer to stop and a rectangle
    // to clear from the screen.
    const int32_t mode = view->GetViewMode();
    view->SetMode(VIEW_NORMAL);
    if (mode == VIEW_CAPTURE) {
        view->KillViewTimer(kEdgeTimer);
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    }
    // The unfinished line is discarded before the pointers that may refer to it are cleared.
    DiscardUnfinishedLine();
    pickedTopic = nullptr;
    lineTarget = nullptr;
    editedObject = nullptr;
}

void CMapSheet::SaveCaptureArea()
{
    // Capture mode is left before the dialog opens, so pointer movements no longer change the
    // rectangle that is to be saved.
    view->SetMode(VIEW_NORMAL);
    QString name = view->GetDocumentTitle();
    if (name.endsWith(QLatin1String(".cld"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".twd"), Qt::CaseInsensitive))
        name.chop(4);
    name = SanitisedFileName(name);
    tw::FileChoice choice;
    choice.open = false;
    choice.defaultExtension = QStringLiteral("bmp");
    choice.fileName = name;
    choice.filter = tw::LoadResourceString(kCaptureFilterString).value_or(QString());
    choice.overwritePrompt = true;
    // A cancelled dialog or a path whose image type is not recognised saves nothing, but the timer
    // is still stopped and the view repainted below.
    if (const std::optional<QString> path = view->ChooseFile(choice))
        if (const int32_t format = RasterTypeOfPath(*path))
            {
                tw::Rect area = rubberBand.GetRect();
                area.Normalize();
                view->ExportImage(*path, format, area);
            }
    view->KillViewTimer(kEdgeTimer);
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

// ---- Selection ----------------------------------------------------------------------------------

bool CMapSheet::SelectInRect(const tw::Rect& r)
{
    // Collects whether anything was selected; the topics' own methods report into it through the
    // argument. Existing selections stay, so a band adds to them.
    int32_t any = 0;
    for (void* entry : topLevel) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object)
            continue;
        if (object->kind == KIND_TOPIC) {
            auto* topic = static_cast<CTopic*>(object);
            topic->SelectInRect(r, any);
            topic->SelectAttachedInRect(r, any);
        } else if (object->kind == KIND_RELATION_LINE && !object->IsSelected() && object->IsInsideRect(r)) {
            object->Select(1, 0, 0);
            selection.Add(object);
            any = 1;
            static_cast<CMapContainer*>(object)->SelectAttachedInRect(r, selection, any);
        }
    }
    return any != 0;
}

void CMapSheet::SelectAll()
{
    // Everything is selected by way of a rectangle over the whole canvas. Without a view the
    // default size has to do.
    const tw::Size canvas = view ? view->GetCanvasSize() : tw::Size{kDefaultCanvasWidth, kDefaultCanvasHeight};
    SelectInRect({0, 0, canvas.cx, canvas.cy});
    if (view)
        view->UpdateCommandState();
}

void CMapSheet::SelectSiblings()
{
    // The loop below adds to the selection, so it must run over a copy. Topics without a parent
    // have no siblings and are skipped.
    const std::vector<void*> copy(selection.begin(), selection.end());
    for (void* entry : copy) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object || object->kind != KIND_TOPIC || !static_cast<CTopic*>(object)->parent)
            continue;
        for (void* child : static_cast<CTopic*>(object)->parent->children) {
            auto* sibling = static_cast<CTopic*>(child);
            // Siblings already selected are passed over. With two children of one parent selected,
            // the first adds the rest and the second adds nothing, so there are no duplicates.
            if (sibling && sibling->visible && !sibling->IsSelected()) {
                sibling->Select(1, 0, 0);
                selection.Add(sibling);
            }
        }
    }
    if (view)
        view->UpdateCommandState();
}

// Adds the whole tree below the topic, but not the topic itself. The recursion stops at a
// collapsed topic, whose descendants stay unselected.
void CMapSheet::SelectChildren(CTopic* topic)
{
    if (!topic || !topic->expanded)
        return;
    for (void* entry : topic->children) {
        auto* child = static_cast<CTopic*>(entry);
        if (!child)
            continue;
        // The branch line and the topic are tested separately, since either may be hidden or
        // already selected without the other. Neither test keeps the recursion from going further
        // down.
        if (child->branchLine.visible && !child->branchLine.IsSelected()) {
            child->branchLine.Select(1, 0, 0);
            selection.Add(&child->branchLine);
        }
        if (child->visible && !child->IsSelected()) {
            child->Select(1, 0, 0);
            selection.Add(child);
        }
        SelectChildren(child);
    }
}
