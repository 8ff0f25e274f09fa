// Library drags: a picture of the clip-art pane or a shape of the tool box follows the pointer over
// the map as the drag proxy's outline and is dropped as a new topic (onto a target when one is under
// the pointer), or, clicked without dragging, becomes the body of the selected topics.
#include "sheet/MapSheet.h"

#include "model/LayoutRules.h"
#include "model/LibraryItem.h"
#include "model/MapViewServices.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "shapes/NodeShape.h"
#include "sheet/StyleRecord.h"
#include "sheet/UndoStep.h"

#include <new>

namespace {

constexpr int32_t kEdgeTimer = 1;
constexpr int32_t kEdgeTimerMs = 20;
// A release this close to the press is a click on the item, not a drag.
constexpr int32_t kClickSlop = 5;

bool NearPress(tw::Point pressPoint, tw::Point p)
{
    tw::Rect square{pressPoint.x, pressPoint.y, pressPoint.x, pressPoint.y};
    square.Inflate(kClickSlop, kClickSlop);
    return square.Contains(p);
}

// A shape the new topic wears takes the document's default shape style.
void ApplyDefaultShapeStyle(CNodeShape& shape, const NodeFormatRecord& defaults)
{
    shape.lineColor = defaults.shapeLineColor;
    shape.fillColor = defaults.shapeFillColor;
    shape.lineStyle = defaults.shapeLineStyle;
    shape.lineWidth = defaults.shapeLineWidth;
    shape.fillStyle = defaults.shapeFillStyle;
    shape.gradient = defaults.fill;
}

} // namespace

void CMapSheet::BeginLibraryDrag(LibraryItem* item, tw::Point screenPoint)
{
    if (!view || !item)
        return;
    buttonDown = 1;
    view->SetViewTimer(kEdgeTimer, kEdgeTimerMs);
    draggedLibraryItem = item;

    // The item's screen rectangle keeps its place relative to the pointer, in map units; its size
    // stays in pixels.
    tw::Rect r = item->GetThumbnailRect();
    tw::Point corner = r.TopLeft();
    view->ScreenPointToClient(corner);
    r.Offset(corner.x - r.left, corner.y - r.top);
    tw::Point client = screenPoint;
    view->ScreenPointToClient(client);
    pressPoint = client;
    tw::Point map = client;
    view->ClientPointToMap(map);
    r.Offset(map.x - client.x, map.y - client.y);

    dragProxy.SetStartPoint(map.x, map.y);
    dragProxy.SetRectAndTracker(r.left, r.top, r.right, r.bottom);
    dragProxy.SetBaseRect(r.left, r.top, r.right, r.bottom);
}

void CMapSheet::MoveLibraryDrag(tw::Point mapPoint, tw::Point clientPoint)
{
    if (dragProxy.repainted) {
        dragProxy.DragBegin();
        dragProxy.repainted = 0;
    }
    if (view->GetClientRect().Contains(clientPoint)) {
        dragProxy.DragMove(mapPoint);
        dropTarget = nullptr;
        FindDropTarget(mapPoint, true, false);
        if (!dropTarget && view->GetViewMode() != VIEW_DRAG)
            view->SetMode(VIEW_DRAG);
        return;
    }
    view->SetMode(NearPress(clientPoint, pressPoint) ? VIEW_LIBRARY_AT_START : VIEW_LIBRARY_OUTSIDE);
}

void CMapSheet::CancelLibraryDrag()
{
    if (!draggedLibraryItem)
        return;
    draggedLibraryItem = nullptr;
    buttonDown = 0;
    dropTarget = nullptr;
    dragProxy.Erase();
    if (view) {
        view->KillViewTimer(kEdgeTimer);
        view->EndLibraryDrag();
        view->SetMode(VIEW_NORMAL);
    }
}

void CMapSheet::DropLibraryItem(tw::Point clientPoint)
{
    LibraryItem* item = draggedLibraryItem;
    if (!view || !item)
        return;
    view->EndLibraryDrag();
    view->FocusWindow();
    view->KillViewTimer(kEdgeTimer);
    dragProxy.Erase();
    draggedLibraryItem = nullptr;

    if (NearPress(clientPoint, pressPoint)) {
        // A click on the item: it becomes the body of every selected topic that is not a group.
        auto* step = new CUndoStep;
        RecordSelection(step, 0, nullptr, nullptr);
        const std::vector<void*> selected(selection.begin(), selection.end());
        for (void* entry : selected) {
            auto* object = static_cast<CMapObject*>(entry);
            if (object && object->kind == KIND_TOPIC && !static_cast<CTopic*>(object)->IsGroup())
                static_cast<CTopic*>(object)->SetBodyFromLibraryItem(item, step);
        }
        PushUndoStep(step);
    } else if (!view->GetClientRect().Contains(clientPoint)) {
        dropTarget = nullptr;
        view->SetMode(VIEW_NORMAL);
        return;
    } else {
        DropAsNewTopic(*item);
    }
    dropTarget = nullptr;
    view->SetMode(VIEW_NORMAL);
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

void CMapSheet::DropAsNewTopic(LibraryItem& item)
{
    auto* topic = new (std::nothrow) CTopic(view, this);
    CTextLabel* label = topic ? topic->CreateDefaultLabel() : nullptr;
    if (!label) {
        delete topic;
        return;
    }
    const tw::Rect r = dragProxy.GetTrackRect();
    topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
    topic->SetBaseRect(r.left, r.top, r.right, r.bottom);
    topic->SetBodyFromLibraryItem(&item, nullptr);
    topic->parts.Add(label);
    ClearSelection();
    topic->Select(1, 0, 0);
    topics.Add(topic);
    topLevel.Add(topic);
    selection.Add(topic);
    const CStyleRecord* style = layout::DocumentStyle(view);
    if (auto* shape = static_cast<CNodeShape*>(topic->FindPart(KIND_NODE_SHAPE)); shape && style)
        ApplyDefaultShapeStyle(*shape, style->nodeFormat);
    // Taking the body and the label may have resized the topic; it goes where the outline was.
    topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
    topic->SetBaseRect(r.left, r.top, r.right, r.bottom);

    auto* step = new CUndoStep;
    RecordSelection(step, 0, nullptr, topic);
    topic->AppendCreateRecord(step, {});
    DropOnTarget(view->GetViewMode(), step);
    GrowCanvas(topic->rect.left, topic->rect.top, topic->rect.right, topic->rect.bottom, step);
    PushUndoStep(step);
}
