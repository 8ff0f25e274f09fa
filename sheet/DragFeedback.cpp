/*
 * Draws drag outlines on the view's window and removes them by XOR-drawing the same shape again.
 * Pointer moves change newRect; the redraw then XORs oldRect away, XORs newRect in and copies it
 * to oldRect, which therefore has to match what is on the screen. The drag outline is kept in map
 * units and converted at each drawing, while the rubber band is drawn from its rectangles as they
 * are.
 */
#include "sheet/DragFeedback.h"

#include "model/MapObject.h"
#include "model/MapViewServices.h"
#include "model/SizingFrame.h"
#include "platform/WindowSurface.h"

#include <algorithm>
#include <optional>

namespace {

constexpr tw::ColorRef kFeedbackColor = 0x7D7D7D;

void OutlineRect(tw::DeviceContext& dc, const tw::Rect& r)
{
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
}

// Where the connector line starts, in map units: the centre of an attached-to topic's tracked
// rectangle. Other objects draw no connector.
std::optional<tw::Point> ConnectorAnchor(const CMapObject* connector)
{
    if (!connector || connector->IsSelected())
        return std::nullopt;
    return CSizingFrame::TrackedCentreOf(connector);
}

} // namespace

void CDragFeedback::SetStartPoint(int32_t x, int32_t y)
{
    oldRect = newRect = {x, y, x, y};
    lastPoint = {x, y};
}

void CDragFeedback::MoveTo(int32_t x, int32_t y)
{
    if (x == lastPoint.x && y == lastPoint.y)
        return;
    newRect.Offset(x - lastPoint.x, y - lastPoint.y);
    Redraw();
    lastPoint = {x, y};
}

void CDragFeedback::SetRect(int32_t x, int32_t y)
{
    // Sorting the coordinates keeps the rectangle upright whichever way the pointer goes: last
    // point (50, 50) and pointer (20, 80) give left 20, top 50, right 50, bottom 80.
    newRect = {std::min(lastPoint.x, x), std::min(lastPoint.y, y), std::max(lastPoint.x, x), std::max(lastPoint.y, y)};
    Redraw();
}

// The caller has set the pen and XOR mode. Conversion to client pixels happens here, so the view's
// mapping and the connector's anchor must be the same at erasing as at drawing, or both shapes
// stay visible.
void CDragFeedback::DrawXor(tw::DeviceContext& dc, const tw::Rect& mapRect, bool connectorLine)
{
    tw::Rect client = mapRect;
    feedbackView->MapRectToClient(client);
    if (connectorLine) {
        if (const std::optional<tw::Point> anchor = ConnectorAnchor(connector)) {
            tw::Point from = *anchor;
            feedbackView->MapPointToClient(from);
            const tw::Point to = client.CenterPoint();
            dc.MoveTo(from.x, from.y);
            dc.LineTo(to.x, to.y);
        }
    }
    OutlineRect(dc, client);
}

void CDragFeedback::Redraw()
{
    if (oldRect == newRect)
        return;
    tw::WindowSurface* surface = feedbackView ? feedbackView->GetWindowSurface() : nullptr;
    if (!surface) {
        // Nothing can be on the screen without a window.
        oldRect.SetEmpty();
        drawn = 0;
        return;
    }
    {
        tw::WindowDC dc(*surface);
        dc.SelectPen({tw::PS_SOLID, 0, kFeedbackColor});
        dc.SetROP2(tw::R2_XORPEN);
        // The zero-width rectangle that SetStartPoint leaves has no connector line on the screen
        // yet; XORing one here would draw it instead of removing it.
        DrawXor(dc, oldRect, oldRect.Width() != 0);
        DrawXor(dc, newRect, true);
        dc.SetROP2(tw::R2_COPYPEN);
    }
    oldRect = newRect;
    drawn = 1;
}

void CDragFeedback::Erase()
{
    if (drawn == 1 && oldRect.Width() != 0) {
        if (tw::WindowSurface* surface = feedbackView ? feedbackView->GetWindowSurface() : nullptr) {
            tw::WindowDC dc(*surface);
            dc.SelectPen({tw::PS_INSIDEFRAME, 0, kFeedbackColor});
            dc.SetROP2(tw::R2_XORPEN);
            DrawXor(dc, oldRect, true);
            dc.SetROP2(tw::R2_COPYPEN);
        }
    }
    // A second call then does nothing; another XOR would bring the outline back.
    drawn = 0;
}

void CRubberBandRect::Draw()
{
    if (oldRect == newRect)
        return;
    if (tw::WindowSurface* surface = view ? view->GetWindowSurface() : nullptr) {
        tw::WindowDC dc(*surface);
        const tw::LogPen oldPen = dc.SelectPen({tw::PS_SOLID, 2, kFeedbackColor});
        // With a filling brush the XOR would also change the pixels inside the rectangle.
        const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeNullBrush());
        dc.SetROP2(tw::R2_XORPEN);
        dc.Rectangle(oldRect.left, oldRect.top, oldRect.right, oldRect.bottom);
        dc.Rectangle(newRect.left, newRect.top, newRect.right, newRect.bottom);
        dc.SetROP2(tw::R2_COPYPEN);
        dc.SelectPen(oldPen);
        dc.SelectBrush(oldBrush);
        scrollX = view->GetHScrollPos();
        scrollY = view->GetVScrollPos();
        oldRect = newRect;
        drawn = 1;
    } else {
        oldRect.SetEmpty();
        drawn = 0;
    }
}

void CRubberBandRect::Move(int32_t x, int32_t y)
{
    newRect.Offset(x - lastPoint.x, y - lastPoint.y);
    Draw();
    // Updated last, because the offset above needs the previous pointer position.
    lastPoint = {x, y};
}
