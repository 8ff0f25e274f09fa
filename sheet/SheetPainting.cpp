// Painting the whole map, the selection marks over it, the selection alone and the overview; the
// bounds of the content and the selection; the fit zoom; growing the canvas.
#include "sheet/MapSheet.h"

#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "platform/DeviceContext.h"
#include "shapes/NodeShape.h"
#include "sheet/SheetRecords.h"

#include <QImage>
#include <algorithm>

namespace {

// Paints the top-level objects in list order, lays the marks of the current gesture and selection
// over them, and measures what is in sight. The bounds methods start from an inside-out rectangle
// and extend it object by object; DrawOverview builds its scaled picture on those bounds.
// GrowCanvas keeps content within the canvas, and where it comes too near the left or top edge it
// shifts the whole map through OffsetAll. The small predicates decide what a collapsed parent
// hides.
bool ParentCollapsed(const CTopic* topic)
{
    return topic->parent && !topic->parent->expanded;
}

// A topic attached to a topic whose parent is collapsed is out of sight with it.
bool HangsInCollapsedSubtree(const CTopic* topic)
{
    // Looks one step along the connection only: at the topic this one hangs from and at that
    // topic's parent.
    const CMapObject* holder = topic->connector;
    return holder && holder->kind == KIND_TOPIC && ParentCollapsed(static_cast<const CTopic*>(holder));
}

bool EndOutOfSight(const CMapObject* end)
{
    // A free end, or one attached to something other than a topic, never hides its line.
    if (!end || end->kind != KIND_TOPIC)
        return false;
    const auto* topic = static_cast<const CTopic*>(end);
    return ParentCollapsed(topic) || HangsInCollapsedSubtree(topic);
}

} // namespace

void CMapSheet::Draw(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip)
{
    const int32_t oldMode = dc.SetBkMode(tw::TRANSPARENT);
    for (void* entry : topLevel) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object)
            continue;
        if (object->kind == KIND_TOPIC) {
            auto* topic = static_cast<CTopic*>(object);
            // A topic's branch lines are painted before the topic, so that its body covers them
            // where they meet.
            topic->PaintBranchLines(dc, originX, originY, clip);
            topic->DrawClipped(dc, originX, originY, clip);
        } else if (object->kind == KIND_RELATION_LINE) {
            object->DrawClipped(dc, originX, originY, clip);
        }
    }
    dc.SetBkMode(oldMode);
}

void CMapSheet::DrawSelectionMarks(tw::DeviceContext& dc, tw::Point origin)
{
    // The marks are editing aids and must not reach paper or a presentation.
    if (dc.IsPrinting() || Program().g_presentationMode)
        return;
    dragFeedback.repainted = 1;
    const int32_t oldMode = dc.SetBkMode(tw::TRANSPARENT);
    if (editedObject)
        DrawEditedObject(dc, origin);
    const int32_t count = selection.GetSize();
    for (int32_t i = 0; i < count; ++i) {
        auto* object = selection.ItemAt<CMapObject>(i);
        if (!object)
            continue;
        // With several objects selected the last one is made primary, before its marks are drawn;
        // of three that is index 2. A single object is not touched here.
        if (count > 1 && i == count - 1)
            object->SetPrimary(1);
        object->DrawSelection(dc, origin);
    }
    // Drawn last so that the selection marks do not cover it.
    if (lineTarget)
        lineTarget->DrawConnectTarget(dc, origin);
    dc.SetBkMode(oldMode);
}

void CMapSheet::DrawEditedObject(tw::DeviceContext& dc, tw::Point origin)
{
    // Relies on the caller having checked that editedObject is not null.
    switch (editedObject->kind) {
    case KIND_BRANCH_LINE:
        static_cast<CBranchLine*>(editedObject)->PaintGdiPlus(dc, origin, 150);
        break;
    case KIND_NODE_SHAPE: {
        auto* topic = static_cast<CTopicBase*>(editedObject->owner);
        if (!topic)
            break;
        // The shape is invisible while it is edited, so it is switched on for this one pass and
        // off again. The qualified call uses the base class drawing rather than any override,
        // clipped to the topic's own rectangle.
        editedObject->visible = 1;
        int32_t x = origin.x, y = origin.y;
        topic->CTopicBase::DrawClipped(dc, x, y, topic->rect);
        editedObject->visible = 0;
        break;
    }
    case KIND_RELATION_LINE:
        static_cast<CRelationLine*>(editedObject)->PaintGdiPlus(dc, origin, 150);
        break;
    default:
        break;
    }
}

void CMapSheet::DrawSelected(tw::DeviceContext& dc, const tw::Rect& visibleRect)
{
    for (void* entry : topLevel) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        auto* topic = static_cast<CTopic*>(object);
        // The children's selected branch lines are painted first, under the topics, and are left
        // out when the topic is collapsed.
        if (topic->expanded)
            for (void* child : topic->children)
                if (child)
                    static_cast<CTopic*>(child)->PaintSelectedBranchLines(dc, visibleRect);
        topic->PaintSelectedTopics(dc, visibleRect);
    }
}

tw::Rect CMapSheet::CanvasStartRect() const
{
    const tw::Size canvas = view ? view->GetCanvasSize() : tw::Size{kDefaultCanvasWidth, kDefaultCanvasHeight};
    // Inside out on purpose: for a canvas of 2000 by 1500 this is 2000, 1500, 0, 0, and a first
    // object at 100, 200, 300, 260 replaces all four values. If nothing is added, the result stays
    // inside out.
    return {canvas.cx, canvas.cy, 0, 0};
}

// Grows a rectangle by an object's rectangle, taking the smaller left and top and the larger right and
// bottom: the start rectangle is deliberately inside out. As for every object, a rectangle lying wholly
// at zero or below adds nothing.
static void Extend(tw::Rect& r, const tw::Rect& by)
{
    // Without this test an all-zero rectangle would pull the left and top edges to 0.
    if (by.left <= 0 && by.top <= 0 && by.right <= 0 && by.bottom <= 0)
        return;
    r.left = std::min(r.left, by.left);
    r.top = std::min(r.top, by.top);
    r.right = std::max(r.right, by.right);
    r.bottom = std::max(r.bottom, by.bottom);
}

tw::Rect CMapSheet::GetContentBounds(const tw::Rect& start) const
{
    // A caller may pass a rectangle that the content should extend; a null one asks for the
    // content alone.
    tw::Rect bounds = start.IsNull() ? CanvasStartRect() : start;
    for (void* entry : topics) {
        auto* topic = static_cast<CTopic*>(entry);
        if (!topic || !topic->visible || ParentCollapsed(topic) || topic->IsMemberOf(topic->parent) ||
            (topic->connector && !topic->connector->visible) || HangsInCollapsedSubtree(topic))
            continue;
        // UnionBounds works on a copy, so measuring leaves the topic's own rectangle as it is.
        tw::Rect own = topic->rect;
        topic->CTopicBase::UnionBounds(own);
        Extend(bounds, own);
        // The branch line belongs to the child but leads to the parent, so it counts only when the
        // parent is visible too.
        if (topic->parent && topic->parent->visible)
            Extend(bounds, topic->branchLine.rect);
    }
    for (void* entry : lines) {
        auto* line = static_cast<CMapObject*>(entry);
        if (!line || !line->visible)
            continue;
        const auto ends = line->GetLineEnds();
        // One hidden end is enough to leave the line out, even if the other is in sight.
        if (EndOutOfSight(ends[0]) || EndOutOfSight(ends[1]))
            continue;
        Extend(bounds, line->rect);
    }
    bounds.Inflate(2, 2);
    return bounds;
}

tw::Rect CMapSheet::GetSelectionBounds() const
{
    tw::Rect bounds = CanvasStartRect();
    for (void* entry : topics) {
        auto* topic = static_cast<CTopic*>(entry);
        if (!topic || !topic->IsSelected())
            continue;
        tw::Rect own = topic->rect;
        topic->CTopicBase::UnionBounds(own);
        Extend(bounds, own);
        // A branch line counts as selected only when both topics it joins are, and not for a topic
        // attached to another object.
        if (topic->parent && topic->parent->IsSelected() && !topic->connector)
            Extend(bounds, topic->branchLine.rect);
    }
    for (void* entry : lines)
        if (auto* line = static_cast<CMapObject*>(entry); line && line->IsSelected())
            Extend(bounds, line->rect);
    bounds.Inflate(5, 5);
    return bounds;
}

void CMapSheet::DrawOverview(tw::DeviceContext& target)
{
    if (!view || !target.Device())
        return;
    const int32_t clientWidth = target.Device()->width();
    const int32_t clientHeight = target.Device()->height();
    // Also keeps clientWidth from being a zero divisor in the scaling below.
    if (clientWidth <= 0 || clientHeight <= 0)
        return;
    // Kept in a member, so the area and the shifts applied below outlast this call.
    overviewRect = GetContentBounds({});
    overviewRect.Inflate(150, 150);
    const int32_t extent = std::max(overviewRect.Width(), overviewRect.Height());

    tw::Rect shown = view->GetClientRect();
    view->ClientRectToMap(shown);
    // From here on the shown area is measured from the corner of overviewRect, like everything
    // drawn below.
    shown.Offset(-overviewRect.left, -overviewRect.top);

    // The overview is drawn into a one-bit image: white outlines on black, the shown area inverted.
    QImage canvas(clientWidth, clientHeight, QImage::Format_Mono);
    canvas.fill(0);
    {
        // Lives only within this block, so drawing into the image is over before the image is
        // copied to the target.
        tw::DeviceContext memory(&canvas);
        memory.SetMapMode(tw::MapMode::Anisotropic);
        memory.SetWindowExt(extent, extent);
        // The width is used for both axes to keep the scale equal: with an extent of 3000 and a
        // width of 200 pixels, one pixel is 15 units either way.
        memory.SetViewportExt(clientWidth, clientWidth);

        // The pane in map units: 200 by 150 pixels at an extent of 3000 give 3000 by 2250.
        const tw::Rect client{tw::MulDiv(0, extent, clientWidth), tw::MulDiv(0, extent, clientWidth),
                              tw::MulDiv(clientWidth, extent, clientWidth),
                              tw::MulDiv(clientHeight, extent, clientWidth)};
        const int32_t shiftX = tw::HalfShift(overviewRect.right + client.left - overviewRect.left - client.right);
        // Centres the content by moving the origin half the difference. Content from 1000 to 2000
        // in a pane 2250 high gives (2000 - 1000 - 2250) / 2 = -625, so the origin moves to 375
        // and leaves 625 above and below.
        const int32_t shiftY = tw::HalfShift(overviewRect.bottom + client.top - overviewRect.top - client.bottom);
        overviewRect.left += shiftX;
        overviewRect.top += shiftY;
        // The shown area moves the opposite way, so that it stays over the same content after the
        // origin has moved.
        shown.Offset(-shiftX, -shiftY);

        memory.FillSolidRect(client, 0);
        memory.SelectBrush(tw::LogBrush{tw::BS_NULL, 0, 0});
        const tw::Point origin = overviewRect.TopLeft();
        for (void* entry : topLevel) {
            auto* object = static_cast<CMapObject*>(entry);
            if (!object)
                continue;
            object->DrawOverviewLines(memory, origin);
            if (object->kind == KIND_TOPIC)
                object->DrawOverviewShape(memory, origin);
        }
        // The fill below goes straight to the painter in pixels, so the area is converted first.
        const tw::Rect inverted = memory.LPtoDP(shown);
        QPainter& painter = memory.Painter();
        // XOR with ones flips each pixel, so outlines inside the shown area turn black on white
        // and stay readable.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(inverted.left, inverted.top, inverted.Width(), inverted.Height()), Qt::color1);
    }
    target.Painter().drawImage(0, 0, canvas);
}

void CMapSheet::ComputeFitZoom(const tw::Rect& r, int16_t& zoom, int32_t& x, int32_t& y) const
{
    const tw::Rect client = view ? view->GetClientRect() : tw::Rect{};
    const int32_t cw = client.Width();
    const int32_t ch = client.Height();
    // The tighter direction decides. A client of 800 by 600 and content of 1600 by 1000 give 50
    // and 60 percent, so 50 is used.
    const int32_t fit = std::min(tw::MulDiv(cw, 100, r.Width()), tw::MulDiv(ch, 100, r.Height()));
    // Small content is never magnified beyond 100 percent; very large content stops at 10 and may
    // then not fit.
    zoom = std::clamp<int16_t>(int16_t(fit), 10, 100);
    const int32_t vw = tw::MulDiv(cw, 100, zoom);
    const int32_t vh = tw::MulDiv(ch, 100, zoom);
    // Centres the content but never scrolls before 0. At 50 percent the 800 by 600 client shows
    // 1600 by 1200 units, so content from 100 to 1100 in y would start at 100 - 100 = 0.
    x = std::max(0, r.left - tw::HalfShift(r.left + vw - r.right));
    y = std::max(0, r.top - tw::HalfShift(r.top + vh - r.bottom));
}

void CMapSheet::GrowCanvas(int32_t l, int32_t t, int32_t r, int32_t b, CUndoStep* step)
{
    if (!view)
        return;
    const tw::Size canvas = view->GetCanvasSize();
    // The old size stays in canvas for the undo record, while width and height collect the growth
    // of both edges.
    int32_t width = canvas.cx, height = canvas.cy, dx = 0, dy = 0;
    bool grown = false;
    if (r + kCanvasMargin > canvas.cx)
        width = r + kCanvasGrowth, grown = true;
    if (b + kCanvasMargin > canvas.cy)
        height = b + kCanvasGrowth, grown = true;
    if (t - kCanvasMargin < 0) {
        // The canvas begins at 0, so room at the top is made by moving everything down until t
        // lies exactly at kCanvasGrowth. Coordinates the caller read earlier are out of date
        // afterwards.
        dy = kCanvasGrowth - t;
        // Added to the height found so far, since the bottom may have grown in the same call.
        height += dy;
        OffsetAll(0, dy);
        grown = true;
    }
    if (l - kCanvasMargin < 0) {
        dx = kCanvasGrowth - l;
        width += dx;
        OffsetAll(dx, 0);
        grown = true;
    }
    if (!grown)
        return;
    // Keeps the old size and the shift together in one record. Without a step the canvas still
    // grows, but unrecorded.
    if (step)
        step->Append(new CanvasRecord(canvas.cx, canvas.cy, dx, dy));
    view->SetCanvasSize(width, height);
}

void CMapSheet::OffsetAll(int32_t dx, int32_t dy)
{
    // Every object moves once, by itself: the lines' midpoints are taken along first, so that a line
    // moved does not move the topics and line ends that hang from it a second time.
    const auto takeMidPointAlong = [dx, dy](tw::Point& mid) {
        // An unset midpoint is a marker and must not be turned into a real position by the shift.
        if (linegeom::IsSet(mid))
            mid = {mid.x + dx, mid.y + dy};
    };
    for (void* entry : topics)
        if (auto* topic = static_cast<CTopic*>(entry))
            takeMidPointAlong(topic->branchLine.lastMidPoint);
    for (void* entry : lines)
        if (auto* line = static_cast<CRelationLine*>(entry))
            takeMidPointAlong(line->lastMidPoint);
    for (void* entry : topLevel) {
        auto* object = static_cast<CMapObject*>(entry);
        // Relation lines are in this list as well, but the loop below moves them; without the test
        // they would move twice.
        if (object && object->kind != KIND_RELATION_LINE) {
            // Fresh copies for each object, so a change made to them by MoveBy could not carry
            // over to the next.
            int32_t mx = dx, my = dy;
            object->MoveBy(mx, my);
        }
    }
    for (void* entry : lines)
        if (auto* line = static_cast<CMapObject*>(entry)) {
            int32_t mx = dx, my = dy;
            line->MoveBy(mx, my);
        }
}
