// What a relationship line draws and where it is hit: arrowheads, the drawn points, the three paths,
// the hit squares and bounds; the GDI+ painting, the overview, the selection handles, the attach links
// and the XOR feedback of a whole-line move.
#include "model/RelationLine.h"

#include "model/LineStyleProperties.h"
#include "model/MapViewServices.h"
#include "model/PrintScale.h"
#include "platform/DeviceContext.h"
#include "platform/Graphics.h"
#include "platform/KeyboardState.h"
#include "platform/WindowSurface.h"

#include <algorithm>

namespace {

constexpr tw::ColorRef kPrimaryHandleColor = 0x5DD7FF;
constexpr tw::ColorRef kControlHandleColor = 0x00FFFF;
constexpr tw::ColorRef kAttachLinkColor = 16728631;
constexpr tw::ColorRef kOverviewColor = 0xFFFFFF;
constexpr tw::ColorRef kMoveFeedbackColor = 0x7D7D7D;
constexpr int32_t kHandleRadius = 4;
// The smallest pen the hit test uses, so that thin lines stay easy to hit.
constexpr int32_t kHitPenWidth = 4;

QPointF F(tw::Point p)
{
    return QPointF(p.x, p.y);
}

// An unset point passes through unshifted, so it can still be recognised as unset after the call.
tw::Point Shifted(tw::Point p, tw::Point origin)
{
    return linegeom::IsSet(p) ? tw::Point{p.x - origin.x, p.y - origin.y} : p;
}

} // namespace

// The result leans on the hit area, so RebuildHitRects should have run for the current points
// before this is asked.
tw::Point CRelationLine::GetMidPoint() const
{
    return hitArea.MidPoint(points[0], points[3]);
}

void CRelationLine::RebuildHitRects()
{
    // Half the line width plus a margin of 2: width 1 gives a reach of 2, width 5 gives 4.
    const int32_t r = (lineWidth >> 1) + 2;
    hitArea.Clear();
    switch (lineShape) {
    case LINE_STRAIGHT:
        hitArea.AddSegment(points[0], points[3], r);
        break;
    case LINE_CURVE:
        hitArea.AddCurve(points, r);
        break;
    case LINE_ELBOW:
        // An elbow of n segments uses points 0 to n, so segmentCount may not exceed kPointCount -
        // 1.
        for (int32_t i = 0; i < segmentCount; ++i)
            hitArea.AddBox(points[i], points[i + 1], r);
        break;
    default:
        break;
    }
}

// Derives what is drawn from the route. Without build, just drawPoints and the arrowheads are
// refreshed; the paths, the hit squares and rect keep their previous state, so hit testing and the
// filled arrowheads then still follow the last full build.
void CRelationLine::BuildPath(int32_t build)
{
    std::copy(std::begin(points), std::end(points), drawPoints);
    const int32_t last = LastPointIndex();
    if (HasArrowAtEnd0()) {
        // The arrowhead points along the line's last stretch: from the control point of a curve or
        // the next corner of an elbow. A straight line doesn't run through points[1], so its far
        // end gives the direction.
        const tw::Point from = lineShape == LINE_STRAIGHT ? points[3] : points[1];
        linegeom::ComputeArrowHead(from, endPoints[0], lineWidth, startArrow);
        // The drawn line stops at the arrowhead's fourth point instead of the end itself. The
        // trimming stays in drawPoints, so the route in points is not shortened again by each
        // build.
        drawPoints[0] = startArrow[3];
    }
    if (HasArrowAtEnd1()) {
        // Mirrors the start: an elbow with 3 segments takes the direction from points[2], and the
        // trimmed point is drawPoints[3].
        const tw::Point from = lineShape == LINE_CURVE      ? points[2]
                               : lineShape == LINE_STRAIGHT ? points[0]
                                                            : points[segmentCount - 1];
        linegeom::ComputeArrowHead(from, endPoints[1], lineWidth, endArrow);
        drawPoints[last] = endArrow[3];
    }
    if (!build)
        return;
    if (linegeom::IsSet(endPoints[0]) && linegeom::IsSet(endPoints[1]))
        RebuildHitRects();

    // Starting from empty paths keeps old figures from piling up, and leaves the path of a removed
    // arrowhead empty so that it can't be hit.
    for (tw::GraphicsPath& path : paths)
        path = tw::GraphicsPath();
    tw::GraphicsPath& line = paths[PATH_LINE];
    const tw::Point* d = drawPoints;
    switch (lineShape) {
    case LINE_CURVE:
        line.AddBezier(F(d[0]), F(d[1]), F(d[2]), F(d[3]));
        break;
    case LINE_STRAIGHT:
        line.AddLine(F(d[0]), F(d[3]));
        break;
    case LINE_ELBOW:
        // There and back again: a closed figure that encloses nothing.
        for (int32_t i = 0; i < segmentCount; ++i)
            line.AddLine(F(d[i]), F(d[i + 1]));
        // The way back ends at d[0], so the CloseFigure below adds no shortcut edge between the
        // two ends. With 3 segments it adds 3-2, 2-1 and 1-0.
        for (int32_t i = segmentCount; i > 0; --i)
            line.AddLine(F(d[i]), F(d[i - 1]));
        break;
    default:
        break;
    }

    // Must come after the hit squares are rebuilt and before the arrowheads are added, since
    // addArrow widens this rectangle.
    rect = hitArea.Bounds(endPoints[0], endPoints[1]);
    const auto addArrow = [this](tw::GraphicsPath& path, const tw::Point arrow[5]) {
        const QPointF head[3] = {F(arrow[0]), F(arrow[1]), F(arrow[2])};
        path.AddPolygon(head, 3);
        rect.Union(rect, linegeom::ArrowHeadBox(arrow));
    };
    if (HasArrowAtEnd0())
        addArrow(paths[PATH_START_ARROW], startArrow);
    if (HasArrowAtEnd1())
        addArrow(paths[PATH_END_ARROW], endArrow);
    for (tw::GraphicsPath& path : paths)
        path.CloseFigure();
    // Left to the end because the midpoint is taken from the hit area rebuilt above.
    FollowMidPoint();
}

int32_t CRelationLine::HitTest(tw::Point p) const
{
    if (!visible)
        return 0;
    const QPointF at = F(p);
    // A line of width 1 is tested with a pen of 4, a line of width 7 with its own width.
    const double pen = std::max<int32_t>(lineWidth, kHitPenWidth);
    return paths[PATH_LINE].IsOutlineVisible(at, pen) || paths[PATH_START_ARROW].IsVisible(at) ||
                   paths[PATH_END_ARROW].IsVisible(at)
               ? 1
               : 0;
}

// Tells whether a repaint of clip concerns the line. The cheap test of its points runs first; the
// path test then catches a line that crosses the rectangle with no point inside it.
bool CRelationLine::TouchesRect(const tw::Rect& clip) const
{
    if (!visible)
        return false;
    tw::Rect r = clip;
    // Room for the pen and what sticks out beside the route: width 2 widens the clip by 12 on each
    // side.
    r.Inflate(lineWidth + 10, lineWidth + 10);
    const int32_t last = LastPointIndex();
    for (int32_t i = 0; i <= last; ++i) {
        // The inner points of a curve are control points and those of a straight line are not on
        // its route, so a hit on them would prove nothing. An elbow really passes through its
        // corners.
        if (lineShape != LINE_ELBOW && i != 0 && i != last)
            continue;
        if (r.Contains(drawPoints[i]))
            return true;
    }
    const QRectF box(r.left, r.top, r.Width(), r.Height());
    return std::any_of(std::begin(paths), std::end(paths), [&box](const tw::GraphicsPath& path) {
        return !path.IsEmpty() && path.Intersects(box);
    });
}

void CRelationLine::PaintGdiPlus(tw::DeviceContext& dc, tw::Point origin, int32_t alphaOverride)
{
    const tw::Argb argb = linestyle::PaintColor(color, alphaOverride);
    tw::Graphics graphics(dc);
    linestyle::PrepareGraphics(graphics, dc, origin);
    const tw::GraphicsPen pen = linestyle::Pen(*this, argb);

    // The stroke gets an open route of its own: the stored line path was closed by BuildPath, and
    // stroking it would draw the closing edge too.
    tw::GraphicsPath route;
    const tw::Point* d = drawPoints;
    switch (lineShape) {
    case LINE_CURVE:
        route.AddBezier(F(d[0]), F(d[1]), F(d[2]), F(d[3]));
        break;
    case LINE_STRAIGHT:
        route.AddLine(F(d[0]), F(d[3]));
        break;
    case LINE_ELBOW: {
        QPointF corners[kPointCount];
        // One more corner than segments: 3 segments fill corners 0 to 3. Added as one polyline,
        // they are joined at the corners instead of drawn as separate strokes.
        for (int32_t i = 0; i <= segmentCount; ++i)
            corners[i] = F(d[i]);
        route.AddLines(corners, segmentCount + 1);
        break;
    }
    default:
        break;
    }
    graphics.DrawPath(pen, route);
    const tw::SolidFillBrush brush(argb);
    // The arrowheads are filled from the paths of the last full build, while the route comes from
    // drawPoints, so a change needs BuildPath with kBuild before painting for the two to match.
    if (HasArrowAtEnd0())
        graphics.FillPath(brush, paths[PATH_START_ARROW]);
    if (HasArrowAtEnd1())
        graphics.FillPath(brush, paths[PATH_END_ARROW]);
}

void CRelationLine::DrawClipped(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip)
{
    // The top byte of the colour is its alpha: 0xFF000000 gives 255 and is painted, 0x00FF0000
    // gives 0 and is skipped.
    if (!visible || (color >> 24) == 0 || !TouchesRect(clip))
        return;
    PaintGdiPlus(dc, {originX, originY}, -1);
}

void CRelationLine::PaintSelected(tw::DeviceContext& dc, tw::Point origin)
{
    if (visible && selected)
        PaintGdiPlus(dc, origin, -1);
}

// The caller selects the pen and drawing mode and supplies points already in the device context's
// coordinates. A curve hands over start, two control points and end; a straight line skips indexes
// 1 and 2 and draws directly to 3.
void CRelationLine::DrawRouteGdi(tw::DeviceContext& dc, const tw::Point route[kPointCount]) const
{
    if (lineShape == LINE_CURVE) {
        dc.PolyBezier(route, 4);
        return;
    }
    const int32_t last = LastPointIndex();
    dc.MoveTo(route[0].x, route[0].y);
    for (int32_t i = 1; i <= last; ++i)
        if (lineShape == LINE_ELBOW || i == last)
            dc.LineTo(route[i].x, route[i].y);
}

void CRelationLine::DrawOverviewLines(tw::DeviceContext& dc, tw::Point origin)
{
    if (!visible || (color >> 24) == 0)
        return;
    const tw::LogPen oldPen = dc.SelectPen({tw::PS_SOLID, lineWidth, kOverviewColor});
    const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeSolidBrush(kOverviewColor));
    tw::Point d[kPointCount];
    for (int32_t i = 0; i < kPointCount; ++i)
        d[i] = Shifted(drawPoints[i], origin);
    DrawRouteGdi(dc, d);
    // The flags decide, not the arrays: BuildPath refreshes an arrow's points just while that end
    // carries one, so they may be left over from an earlier arrow mode.
    for (const tw::Point* arrow : {HasArrowAtEnd0() ? startArrow : nullptr, HasArrowAtEnd1() ? endArrow : nullptr}) {
        if (!arrow)
            continue;
        const tw::Point head[3] = {Shifted(arrow[0], origin), Shifted(arrow[1], origin), Shifted(arrow[2], origin)};
        dc.Polygon(head, 3);
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void CRelationLine::DrawSelection(tw::DeviceContext& dc, tw::Point origin)
{
    const tw::ColorRef lineColor = tw::ColorRefOfArgb(color);
    const tw::LogBrush handleBrush = tw::MakeSolidBrush(primary == 1 ? kPrimaryHandleColor : 0xFFFFFF);
    // The primary mark lasts for one drawing, so SetPrimary has to be called again before the next
    // one that should show it.
    primary = 0;
    // The handles keep their pixel size at every zoom: the points are zoomed here and drawn one unit to
    // a pixel.
    const auto zoomed = [this, origin](tw::Point p) {
        // ZoomRect works on rectangles, so the point travels as an empty one and comes back as its
        // top left corner.
        tw::Rect r{p.x - origin.x, p.y - origin.y, p.x - origin.x, p.y - origin.y};
        if (view)
            view->ZoomRect(r);
        return tw::Point{r.left, r.top};
    };
    tw::Point z[kPointCount];
    for (int32_t i = 0; i < kPointCount; ++i)
        z[i] = linegeom::IsSet(points[i]) ? zoomed(points[i]) : points[i];
    dc.SetViewportExt(100, 100);
    const tw::LogPen oldPen = dc.SelectPen({tw::PS_SOLID, 0, lineColor});
    const tw::LogBrush oldBrush = dc.SelectBrush(handleBrush);
    const auto circle = [&dc](tw::Point c) {
        dc.Ellipse(c.x - kHandleRadius, c.y - kHandleRadius, c.x + kHandleRadius, c.y + kHandleRadius);
    };
    const auto controlCircle = [&](tw::Point c) {
        const tw::LogBrush previous = dc.SelectBrush(tw::MakeSolidBrush(kControlHandleColor));
        circle(c);
        dc.SelectBrush(previous);
    };
    switch (lineShape) {
    case LINE_CURVE: {
        // The variable holds the solid pen being replaced. It goes back in before the circles, so
        // that just the lines to the control points are dotted.
        const tw::LogPen solid = dc.SelectPen({tw::PS_DOT, 0, lineColor});
        dc.MoveTo(z[0].x, z[0].y);
        dc.LineTo(z[1].x, z[1].y);
        dc.MoveTo(z[2].x, z[2].y);
        dc.LineTo(z[3].x, z[3].y);
        dc.SelectPen(solid);
        circle(z[0]);
        circle(z[3]);
        controlCircle(z[1]);
        controlCircle(z[2]);
        break;
    }
    case LINE_STRAIGHT:
        circle(z[0]);
        circle(z[3]);
        break;
    case LINE_ELBOW:
        circle(z[0]);
        circle(z[segmentCount]);
        // The first and last segments have no handle. With 3 segments only handle 2 is drawn, on
        // the segment from points[1] to points[2]; with 5 there are handles 2, 3 and 4. A segment
        // collapsed to a single point gets none.
        for (int32_t n = 2; n < segmentCount; ++n)
            if (points[n - 1] != points[n])
                controlCircle(zoomed(GetControlPoint(n)));
        break;
    default:
        break;
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    // The view's zoom has to be back before the attach links, which are drawn in unzoomed map
    // coordinates.
    if (view)
        dc.SetViewportExt(view->GetZoomX(), view->GetZoomY());
    DrawAttachLink(dc, origin);
}

// Draws a dotted link from the centre of each visible end object to the line's end. The XOR pen
// means that drawing the same link a second time in the same place erases it.
void CRelationLine::DrawAttachLink(tw::DeviceContext& dc, tw::Point origin)
{
    if (!visible)
        return;
    const tw::LogPen oldPen = dc.SelectPen({tw::PS_DOT, 0, kAttachLinkColor});
    const int32_t oldRop = dc.SetROP2(tw::R2_XORPEN);
    for (int32_t end = 0; end < 2; ++end) {
        if (!ends[end] || !ends[end]->visible)
            continue;
        const tw::Point from = Shifted(ends[end]->rect.CenterPoint(), origin);
        const tw::Point to = Shifted(endPoints[end], origin);
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
    }
    dc.SetROP2(oldRop);
    dc.SelectPen(oldPen);
    // Links of hanging objects are shown along with a selected line. Objects that are selected
    // themselves are passed over.
    if (selected)
        for (void* entry : attached)
            if (auto* object = static_cast<CMapObject*>(entry); object && !object->IsSelected())
                object->DrawAttachLink(dc, origin);
}

// Draws straight on the window and is its own undo: a second call with unchanged savedPoints and
// view removes the first. Callers must therefore pair the calls around any change to savedPoints.
void CRelationLine::DrawSavedRouteXor()
{
    tw::WindowSurface* surface = view ? view->GetWindowSurface() : nullptr;
    if (!surface)
        return;
    tw::Point c[kPointCount];
    for (int32_t i = 0; i < kPointCount; ++i) {
        c[i] = savedPoints[i];
        // Mapping an unset point would turn it into coordinates that look like a real place.
        if (linegeom::IsSet(c[i]))
            view->MapPointToClient(c[i]);
    }
    tw::WindowDC dc(*surface);
    const tw::LogPen oldPen = dc.SelectPen({tw::PS_DOT, 0, kMoveFeedbackColor});
    dc.SetROP2(tw::R2_XORPEN);
    DrawRouteGdi(dc, c);
    dc.SetROP2(tw::R2_COPYPEN);
    dc.SelectPen(oldPen);
}

void CRelationLine::DragMove(tw::Point p)
{
    // A line held by an end moves as a whole only while Ctrl is held (a copy is then dropped).
    const bool held = ends[0] || ends[1];
    if (p == pressPoint || (held && !(tw::GetKeyState(tw::VK_CONTROL) & tw::kKeyDown)))
        return;
    // Erase, shift, draw: the old outline must go while savedPoints still holds its position. On
    // the first move nothing is on screen yet, and an erase would leave a stray outline.
    if (feedbackShown)
        DrawSavedRouteXor();
    MoveSetPoints(savedPoints, p.x - pressPoint.x, p.y - pressPoint.y);
    DrawSavedRouteXor();
    feedbackShown = 1;
    // Offsets are counted from the previous position, not the first press: from (10, 10) to (15,
    // 10) shifts by (5, 0), then on to (18, 12) by (3, 2).
    pressPoint = p;
}

void CRelationLine::DragEnd()
{
    if (!feedbackShown)
        return;
    // Takes the last outline off the window; the line's own points are not changed here. Without
    // the feedbackShown check, a press without a move would draw an outline instead of erasing
    // one.
    DrawSavedRouteXor();
    feedbackShown = 0;
}
