// Painting a branch line: the GDI+ drawing of the map, the overview's white figures, the selection
// handles and the collapse mark of a topic with hidden children.
#include "model/BranchLine.h"

#include "model/LineGeometry.h"
#include "model/LineStyleProperties.h"
#include "model/MapViewServices.h"
#include "model/PrintScale.h"
#include "model/Topic.h"
#include "platform/DeviceContext.h"
#include "platform/Graphics.h"
#include "shapes/NodeShape.h"

#include <algorithm>
#include <utility>
#include <array>

namespace {

constexpr tw::ColorRef kPrimaryHandleColor = 0x5DD7FF;
constexpr tw::ColorRef kControlHandleColor = 0x00FFFF;
constexpr tw::ColorRef kAttachLinkColor = 16728631;
constexpr tw::ColorRef kOverviewColor = 0xFFFFFF;
// Handles are circles 8 units across, and DrawSelection draws them one unit to a pixel.
constexpr int32_t kHandleRadius = 4;

QPointF F(tw::Point p)
{
    return QPointF(p.x, p.y);
}

bool BothWidthBytesZero(const uint8_t taper[4])
{
    return taper[2] == 0 && taper[3] == 0;
}

} // namespace

// Draws from drawPoints, whose ends the last placement pulled back to the arrowheads' bases, so
// the line has to be placed before it is painted. The stroke or band goes first, the heads over it
// and the join line last, all in one ARGB colour. Visibility and a zero alpha are not tested here;
// DrawClipped does that beforehand.
void CBranchLine::PaintGdiPlus(tw::DeviceContext& dc, tw::Point origin, int32_t alphaOverride)
{
    const tw::Argb argb = linestyle::PaintColor(color, alphaOverride);
    tw::Graphics graphics(dc);
    linestyle::PrepareGraphics(graphics, dc, origin);
    const tw::GraphicsPen pen = linestyle::Pen(*this, argb);
    const tw::SolidFillBrush brush(argb);

    const tw::Point* d = drawPoints;
    // An elbow has no band: it is stroked as an open path of three segments, and the width bytes
    // are ignored.
    if (lineShape == LINE_ELBOW) {
        tw::Point corners[4];
        ElbowPolyline(d, corners);
        tw::GraphicsPath polyline;
        const QPointF line[4] = {F(corners[0]), F(corners[1]), F(corners[2]), F(corners[3])};
        polyline.AddLines(line, 4);
        graphics.DrawPath(pen, polyline);
    } else if ((lineShape == LINE_CURVE || lineShape == LINE_STRAIGHT) && BothWidthBytesZero(taper)) {
        // Even with both width bytes zero, SidePoints spreads the band by 2 units at index 2. A
        // single Bezier or segment is drawn here instead of that outline, so the stroke keeps an
        // even width.
        tw::GraphicsPath thin;
        if (lineShape == LINE_CURVE)
            thin.AddBezier(F(d[POINT_START]), F(d[POINT_CONTROL1]), F(d[POINT_CONTROL2]), F(d[POINT_END]));
        else
            thin.AddLine(F(d[POINT_START]), F(d[POINT_END]));
        graphics.DrawPath(pen, thin);
    } else {
        // The band narrows to a single point at the start, where a fill alone would leave next to
        // nothing. Stroking the same outline keeps the line at least as wide as the pen there.
        graphics.FillPath(brush, Outline(PATH_LINE));
        graphics.DrawPath(pen, Outline(PATH_LINE));
    }
    // Outline builds the heads from the flags of the last placement. If arrowMode is switched on
    // without a RebuildPath, the head's path is still empty and nothing appears.
    if (arrowMode == 2 || arrowMode == 3)
        graphics.FillPath(brush, Outline(PATH_END_ARROW));
    if (arrowMode == 1 || arrowMode == 3)
        graphics.FillPath(brush, Outline(PATH_START_ARROW));
    // With a join mode the line runs on along the bottom edge of its topic's rectangle, in the
    // same pen, so that the two read as one stroke.
    if (joinMode && topic) {
        const tw::Rect& r = topic->rect;
        graphics.DrawLine(pen, QPointF(r.left, r.bottom), QPointF(r.right, r.bottom));
    }
}

void CBranchLine::DrawClipped(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip)
{
    // The cheap tests come first, since TouchesRect may have to build the outline. The -1 passed
    // on below keeps the line's own alpha.
    if (!visible || (color >> 24) == 0 || !TouchesRect(clip))
        return;
    PaintGdiPlus(dc, {originX, originY}, -1);
}

// Draws the same figure as PaintGdiPlus with plain device context calls in one fixed colour,
// subtracting the origin from the points itself. It asks only for a parent, not whether that
// parent is expanded, and tests no clip.
void CBranchLine::DrawOverviewLines(tw::DeviceContext& dc, tw::Point origin)
{
    if (!visible || (color >> 24) == 0 || !Parent())
        return;
    const auto shifted = [origin](tw::Point p) { return tw::Point{p.x - origin.x, p.y - origin.y}; };
    const tw::LogPen oldPen = dc.SelectPen({tw::PS_SOLID, lineWidth, kOverviewColor});
    const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeSolidBrush(kOverviewColor));
    const tw::Point* d = drawPoints;
    const auto polyline = [&](const tw::Point* line, int32_t count) {
        dc.MoveTo(shifted(line[0]).x, shifted(line[0]).y);
        for (int32_t i = 1; i < count; ++i)
            dc.LineTo(shifted(line[i]).x, shifted(line[i]).y);
    };

    if (lineShape == LINE_ELBOW) {
        tw::Point corners[4];
        ElbowPolyline(d, corners);
        polyline(corners, 4);
    } else if ((lineShape == LINE_CURVE || lineShape == LINE_STRAIGHT) && BothWidthBytesZero(taper)) {
        if (lineShape == LINE_CURVE) {
            const tw::Point curve[4] = {shifted(d[0]), shifted(d[1]), shifted(d[2]), shifted(d[3])};
            dc.PolyBezier(curve, 4);
        } else {
            // The temporary array lives until the end of the full expression, so the pointer from
            // data() holds for the whole call.
            polyline(std::array<tw::Point, 2>{d[POINT_START], d[POINT_END]}.data(), 2);
        }
    } else if (lineShape == LINE_CURVE || lineShape == LINE_STRAIGHT) {
        // Shifts a copy: the cached outline has to stay in map coordinates for painting and hit
        // tests.
        dc.StrokeAndFillPath(Outline(PATH_LINE).Path().translated(-origin.x, -origin.y));
    }
    // Both pointers can be read even if no head was ever placed, because they then lead to unset
    // points. The flag beside each decides whether it is drawn.
    const std::pair<const tw::Point*, bool> heads[] = {{EndArrow(), arrowMode == 2 || arrowMode == 3},
                                                       {StartArrow(), arrowMode == 1 || arrowMode == 3}};
    for (const auto& [arrow, shown] : heads) {
        if (!shown)
            continue;
        const tw::Point head[3] = {shifted(arrow[0]), shifted(arrow[1]), shifted(arrow[2])};
        dc.Polygon(head, 3);
    }
    if (joinMode && topic) {
        const tw::Rect& r = topic->rect;
        const tw::Point underline[2] = {{r.left, r.bottom}, {r.right, r.bottom}};
        polyline(underline, 2);
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void CBranchLine::DrawSelection(tw::DeviceContext& dc, tw::Point origin)
{
    if (!Parent())
        return;
    const tw::ColorRef lineColor = tw::ColorRefOfArgb(color);
    const tw::LogBrush handleBrush = tw::MakeSolidBrush(primary == 1 ? kPrimaryHandleColor : 0xFFFFFF);
    // The highlight is used up by one drawing: SetPrimary has to be called again before the next
    // one if it is to stay.
    primary = 0;
    // The handles keep their pixel size at every zoom: the points are zoomed here and drawn one unit
    // to a pixel.
    const auto zoomed = [this, origin](tw::Point p) {
        // ZoomRect works on rectangles, so the point travels as one without extent. With no view
        // it is only shifted by the origin.
        tw::Rect r{p.x - origin.x, p.y - origin.y, p.x - origin.x, p.y - origin.y};
        if (view)
            view->ZoomRect(r);
        return tw::Point{r.left, r.top};
    };
    tw::Point z[5];
    for (int32_t i = 0; i < 5; ++i)
        z[i] = zoomed(points[i]);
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
        // The variable solid keeps the pen selected before the dotted one. It goes back before the
        // circles are drawn, so that only the tangents from the ends to their control points are
        // dotted.
        const tw::LogPen solid = dc.SelectPen({tw::PS_DOT, 0, lineColor});
        dc.MoveTo(z[POINT_START].x, z[POINT_START].y);
        dc.LineTo(z[POINT_CONTROL1].x, z[POINT_CONTROL1].y);
        dc.MoveTo(z[POINT_CONTROL2].x, z[POINT_CONTROL2].y);
        dc.LineTo(z[POINT_END].x, z[POINT_END].y);
        dc.SelectPen(solid);
        for (int32_t i : {POINT_START, POINT_END, POINT_MID})
            circle(z[i]);
        controlCircle(z[POINT_CONTROL1]);
        controlCircle(z[POINT_CONTROL2]);
        break;
    }
    case LINE_STRAIGHT:
        for (int32_t i : {POINT_START, POINT_END, POINT_MID})
            circle(z[i]);
        break;
    case LINE_ELBOW:
        // An elbow has one bend, held in the first control point, so the second control point and
        // the midpoint get no handle.
        circle(z[POINT_START]);
        circle(z[POINT_END]);
        controlCircle(z[POINT_CONTROL1]);
        break;
    default:
        break;
    }
    if (grabbedHandle == kWidthHandle) {
        // The field the width handle moves in, with a grid a quarter of it apart.
        tw::Rect reach{kWidthHandleReach, kWidthHandleReach, 0, 0};
        if (view)
            view->ZoomRect(reach);
        const int32_t hx = reach.left, hy = reach.top;
        const tw::Point m = z[POINT_MID];
        const int32_t oldRop = dc.SetROP2(tw::R2_XORPEN);
        dc.SelectPen({tw::PS_DOT, 0, kAttachLinkColor});
        dc.SelectBrush(tw::MakeNullBrush());
        dc.Rectangle(m.x - hx, m.y - hy, m.x + hx, m.y + hy);
        // The lines run through the middles of four equal cells. With hx = 50 the field is 100
        // wide and they stand 12, 37, 62 and 87 from its left edge, the halves cut off by integer
        // division.
        for (int32_t k = 0; k < 4; ++k) {
            const int32_t x = m.x - hx + (2 * hx * (2 * k + 1)) / 8;
            const int32_t y = m.y - hy + (2 * hy * (2 * k + 1)) / 8;
            dc.MoveTo(x, m.y - hy);
            dc.LineTo(x, m.y + hy);
            dc.MoveTo(m.x - hx, y);
            dc.LineTo(m.x + hx, y);
        }
        dc.SetROP2(oldRop);
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    // The attached objects get the plain origin, not zoomed points, so the view's scaling is put
    // back before they draw their links.
    if (view)
        dc.SetViewportExt(view->GetZoomX(), view->GetZoomY());
    for (void* entry : attached)
        if (auto* object = static_cast<CMapObject*>(entry); object && !object->IsSelected())
            object->DrawAttachLink(dc, origin);
}

void CBranchLine::PaintCollapseMark(tw::DeviceContext& dc, tw::Point origin, const tw::Rect& clip)
{
    if (!topic || topic->children.IsEmpty() || topic->expanded)
        return;
    const CNodeShape* shape = topic->GetNodeShape();
    // The gap clears half the shape's line width. With lineWidth 3 it is 1 + 2 = 3, so on a topic
    // whose right edge is 200 the triangle's base stands at 203 and its tip at 211.
    const int32_t a = shape ? shape->lineWidth / 2 + 2 : 2;
    const tw::Rect& r = topic->rect;
    const tw::Point c = r.CenterPoint();
    tw::Point mark[3];
    switch (topic->childStyle) {
    case LAYOUT_LEFT:
    case LAYOUT_LEFT_HIERARCHY:
    case LAYOUT_LEFT_TREE:
        mark[0] = {r.left - a, c.y - 6}, mark[1] = {r.left - a, c.y + 6}, mark[2] = {r.left - a - 8, c.y};
        break;
    case LAYOUT_DOWN:
        mark[0] = {c.x - 6, r.bottom + a}, mark[1] = {c.x + 6, r.bottom + a}, mark[2] = {c.x, r.bottom + a + 8};
        break;
    case LAYOUT_UP:
        mark[0] = {c.x - 6, r.top - a}, mark[1] = {c.x + 6, r.top - a}, mark[2] = {c.x, r.top - a - 8};
        break;
    default:
        mark[0] = {r.right + a, c.y - 6}, mark[1] = {r.right + a, c.y + 6}, mark[2] = {r.right + a + 8, c.y};
        break;
    }
    // Each point counts as a box of one unit, so that no rectangle in the union is empty.
    tw::Rect box{mark[0].x, mark[0].y, mark[0].x + 1, mark[0].y + 1};
    for (const tw::Point& p : mark)
        box.Union(box, {p.x, p.y, p.x + 1, p.y + 1});
    tw::Rect common;
    if (!common.Intersect(box, clip))
        return;

    tw::Graphics graphics(dc);
    graphics.SetSmoothingMode(tw::SmoothingMode::HighQuality);
    ApplyPrintPageScale(dc, graphics);
    graphics.TranslateTransform(-origin.x, -origin.y);
    tw::GraphicsPath triangle;
    const QPointF corners[3] = {F(mark[0]), F(mark[1]), F(mark[2])};
    triangle.AddPolygon(corners, 3);
    graphics.FillPath(tw::SolidFillBrush(color), triangle);
}
