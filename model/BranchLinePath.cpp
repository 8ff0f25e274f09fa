// The branch line's path: hit rectangles, arrowheads, band edges, the three outline paths, bounds,
// and the hit and clip tests that use them.
#include "model/BranchLine.h"

#include "model/LineGeometry.h"
#include "model/Topic.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

QPointF F(tw::Point p)
{
    return QPointF(p.x, p.y);
}

constexpr CBranchLine::PathIndex kPaths[] = {CBranchLine::PATH_LINE, CBranchLine::PATH_END_ARROW,
                                             CBranchLine::PATH_START_ARROW};

// The smallest pen the hit test uses, so that thin lines stay easy to hit.
constexpr int32_t kHitPenWidth = 4;

} // namespace

// Depends on the hit area, so that has to be filled or moved to the current points before this is
// called.
tw::Point CBranchLine::GetMidPoint() const
{
    return hitArea.MidPoint(points[POINT_START], points[POINT_END]);
}

// Takes the ends from the caller but the bend always from points. The true ends and the ends
// pulled back for arrowheads therefore give polylines with the same bend.
void CBranchLine::ElbowPolyline(const tw::Point ends[5], tw::Point out[4]) const
{
    const tw::Point start = ends[POINT_START];
    const tw::Point end = ends[POINT_END];
    const tw::Point bend = points[POINT_CONTROL1];
    out[0] = start;
    // Relies on the order of the layout styles: those below LAYOUT_DOWN turn at the bend's x, the
    // others at its y. From (100,50) to (300,120) with bend.x 200, the corners are (200,50) and
    // (200,120).
    if (ParentStyle() < LAYOUT_DOWN) {
        out[1] = {bend.x, start.y};
        out[2] = {bend.x, end.y};
    } else {
        out[1] = {start.x, bend.y};
        out[2] = {end.x, bend.y};
    }
    out[3] = end;
}

// Needs the drawn points, and for a straight line the midpoint, to be set already. Indices 0 and 1
// get no width, so both edges start together and the band opens only towards the parent.
void CBranchLine::SidePoints(int32_t i)
{
    if (i < 0 || i > 3)
        return;
    if (i < 2) {
        sideA[i] = sideB[i] = drawPoints[i];
        return;
    }
    const bool straight = lineShape == LINE_STRAIGHT;
    // A width byte counts 6 units: 3 gives a band 18 wide, 9 to each side.
    int32_t w = 6 * taper[i];
    if (i == 2 && taper[2] == 0 && taper[3] == 0)
        w = 2;
    // A straight line has no control points in its figure, so its index 2 stands for the midpoint.
    const tw::Point p = straight && i == 2 ? points[POINT_MID] : drawPoints[i];
    const tw::Point from = straight ? drawPoints[POINT_START] : drawPoints[i - 1];
    const tw::Point to = straight ? drawPoints[POINT_END] : drawPoints[i];
    // A straight line uses its whole direction for both places. A curve uses the direction from
    // the preceding point, which at the end is the Bezier's tangent.
    const double theta = std::atan2(double(to.y - from.y), double(to.x - from.x));
    const double half = w / 2.0;
    const auto rounded = [](double v) { return int32_t(v + 0.5); };
    // The two edges lie at right angles to the direction. For a line running right (theta 0), 18
    // wide at (300,120), side A is (300,129) and side B is (300,111).
    sideA[i] = {rounded(p.x - half * std::sin(theta)), rounded(p.y + half * std::cos(theta))};
    sideB[i] = {rounded(p.x + half * std::sin(theta)), rounded(p.y - half * std::cos(theta))};
}

void CBranchLine::BuildLinePath(tw::GraphicsPath& path) const
{
    const OutlineSource& o = outlineSource;
    const tw::Point* d = drawPoints;
    switch (o.shape) {
    case LINE_CURVE:
        // One loop: out along side A, across the end, then back along side B with its points in
        // reverse order. The sides share their first point, so the figure closes there without an
        // extra edge.
        path.AddBezier(F(o.sideA[0]), F(o.sideA[1]), F(o.sideA[2]), F(o.sideA[3]));
        path.AddLine(F(o.sideA[3]), F(o.sideB[3]));
        path.AddBezier(F(o.sideB[3]), F(o.sideB[2]), F(o.sideB[1]), F(o.sideB[0]));
        path.CloseFigure();
        break;
    case LINE_ELBOW:
        for (int i = 0; i < 3; ++i)
            path.AddLine(F(o.corners[i]), F(o.corners[i + 1]));
        // Left open: closing it would add a segment from the end back to the start, which the line
        // does not show but the outline hit test would accept.
        break;
    case LINE_STRAIGHT: {
        // The width bytes choose the figure: neither gives a plain segment, only the end a wedge,
        // both a five-point band, and only the middle a kite that is pointed at both ends.
        if (!o.wideAtMiddle && !o.wideAtEnd) {
            path.AddLine(F(d[POINT_START]), F(d[POINT_END]));
        } else if (!o.wideAtMiddle) {
            const QPointF wedge[3] = {F(d[POINT_START]), F(o.sideA[3]), F(o.sideB[3])};
            path.AddPolygon(wedge, 3);
        } else if (o.wideAtEnd) {
            const QPointF kite[5] = {F(d[POINT_START]), F(o.sideA[2]), F(o.sideA[3]), F(o.sideB[3]), F(o.sideB[2])};
            path.AddPolygon(kite, 5);
        } else {
            const QPointF kite[4] = {F(d[POINT_START]), F(o.sideA[2]), F(d[POINT_END]), F(o.sideB[2])};
            path.AddPolygon(kite, 4);
        }
        path.CloseFigure();
        break;
    }
    default:
        break;
    }
}

// Reads outlineSource, the drawn points and the arrowheads, so RebuildPath calls it only after all
// of these are set.
tw::Rect CBranchLine::OutlineReach() const
{
    const OutlineSource& o = outlineSource;
    // Run each time the line is placed, so it keeps to the stack.
    std::optional<tw::Rect> reach;
    const auto take = [&reach](std::initializer_list<tw::Point> used) {
        for (const tw::Point& p : used) {
            // The first point starts the rectangle. Growing one from zero instead would draw the
            // map's origin into every reach.
            if (!reach) {
                reach = tw::Rect{p.x, p.y, p.x, p.y};
                continue;
            }
            reach->left = std::min(reach->left, p.x);
            reach->top = std::min(reach->top, p.y);
            reach->right = std::max(reach->right, p.x);
            reach->bottom = std::max(reach->bottom, p.y);
        }
    };
    switch (o.shape) {
    case LINE_CURVE:
        take({o.sideA[0], o.sideA[1], o.sideA[2], o.sideA[3], o.sideB[0], o.sideB[1], o.sideB[2], o.sideB[3]});
        break;
    case LINE_ELBOW:
        take({o.corners[0], o.corners[1], o.corners[2], o.corners[3]});
        break;
    case LINE_STRAIGHT:
        // The edges at the middle are taken whatever the width bytes say. With both zero they lie
        // about a unit off the line, which can only make the reach slightly too large: TouchesRect
        // then does a path test it could have skipped, but misses nothing.
        take({drawPoints[POINT_START], drawPoints[POINT_END], o.sideA[2], o.sideA[3], o.sideB[2], o.sideB[3]});
        break;
    default:
        break;
    }
    if (o.endArrow)
        take({EndArrow()[0], EndArrow()[1], EndArrow()[2]});
    if (o.startArrow)
        take({StartArrow()[0], StartArrow()[1], StartArrow()[2]});
    return reach.value_or(tw::Rect{});
}

const tw::Point* CBranchLine::EndArrow() const
{
    // Five points, as in a real head, so that callers may index the result without asking whether
    // heads exist.
    static const tw::Point unset[5] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    return arrowHeads ? arrowHeads->end : unset;
}

const tw::Point* CBranchLine::StartArrow() const
{
    static const tw::Point unset[5] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    return arrowHeads ? arrowHeads->start : unset;
}

// Creates the storage for both heads at once. Both are filled with unset points, so a head that
// has not been computed reads the same as before the storage existed.
CBranchLine::ArrowHeads& CBranchLine::PlacedArrowHeads()
{
    if (!arrowHeads) {
        arrowHeads = std::make_unique<ArrowHeads>();
        const tw::Point unset{-1, -1};
        std::fill(std::begin(arrowHeads->end), std::end(arrowHeads->end), unset);
        std::fill(std::begin(arrowHeads->start), std::end(arrowHeads->start), unset);
    }
    return *arrowHeads;
}

// Builds all three paths together on the first request after a placement. The path of a head that
// is not shown stays empty. The returned reference lasts only until the next placement, which
// drops the cache.
const tw::GraphicsPath& CBranchLine::Outline(PathIndex which) const
{
    if (!outline) {
        outline = std::make_unique<std::array<tw::GraphicsPath, 3>>();
        auto& paths = *outline;
        if (outlineSource.endArrow) {
            const tw::Point* endArrow = EndArrow();
            const QPointF head[3] = {F(endArrow[0]), F(endArrow[1]), F(endArrow[2])};
            paths[PATH_END_ARROW].AddPolygon(head, 3);
        }
        if (outlineSource.startArrow) {
            const tw::Point* startArrow = StartArrow();
            const QPointF head[3] = {F(startArrow[0]), F(startArrow[1]), F(startArrow[2])};
            paths[PATH_START_ARROW].AddPolygon(head, 3);
        }
        BuildLinePath(paths[PATH_LINE]);
    }
    return (*outline)[size_t(which)];
}

// The order of the steps matters: the midpoint comes from the hit area, the band's edges from the
// midpoint and the drawn points, and the reach from all of them. An unplaceable line returns early
// and keeps its previous hit area, bounds and outline; only placedFrom is cleared.
void CBranchLine::RebuildPath()
{
    if (!topic || !Parent() || points[POINT_START].x < 0 || points[POINT_END].x < 0) {
        placedFrom.reset();
        return;
    }

    // 1. Hit rectangles and the midpoint.
    const int32_t r = (lineWidth >> 1) + 2;
    hitArea.Clear();
    // Computed for every shape, although only an elbow uses it: for its hit boxes and for the
    // direction of its arrowheads.
    tw::Point elbow[4];
    ElbowPolyline(points, elbow);
    switch (lineShape) {
    case LINE_CURVE:
        hitArea.AddCurve(points, r);
        break;
    case LINE_STRAIGHT:
        hitArea.AddSegment(points[POINT_START], points[POINT_END], r);
        break;
    case LINE_ELBOW:
        hitArea.Reserve(3);
        for (int i = 0; i < 3; ++i)
            hitArea.AddBox(elbow[i], elbow[i + 1], r);
        break;
    default:
        break;
    }
    // Set before the copy below, so that drawPoints gets the new midpoint too.
    points[POINT_MID] = GetMidPoint();

    // 2. The drawn points, pulled back to the arrowheads' bases.
    std::copy(points, points + 5, drawPoints);
    const bool endArrowShown = arrowMode == 2 || arrowMode == 3;
    const bool startArrowShown = arrowMode == 1 || arrowMode == 3;
    if (endArrowShown) {
        // The head points along the line's last piece: from the second control point on a curve,
        // from the start on a straight line, from the last corner on an elbow.
        const tw::Point from = lineShape == LINE_CURVE      ? points[POINT_CONTROL2]
                               : lineShape == LINE_STRAIGHT ? points[POINT_START]
                                                            : elbow[2];
        tw::Point* endArrow = PlacedArrowHeads().end;
        linegeom::ComputeArrowHead(from, points[POINT_END], lineWidth, endArrow);
        // The drawn line stops at the centre of the head's base, so a thick stroke does not show
        // beyond the tip. The true end stays in points.
        drawPoints[POINT_END] = endArrow[3];
    }
    if (startArrowShown) {
        // Uses points, not drawPoints, whose end may just have been pulled back; the two heads so
        // stay independent of each other.
        const tw::Point from = lineShape == LINE_CURVE      ? points[POINT_CONTROL1]
                               : lineShape == LINE_STRAIGHT ? points[POINT_END]
                                                            : elbow[1];
        tw::Point* startArrow = PlacedArrowHeads().start;
        linegeom::ComputeArrowHead(from, points[POINT_START], lineWidth, startArrow);
        drawPoints[POINT_START] = startArrow[3];
    }

    // 3. The band's edges.
    if (lineShape == LINE_CURVE || lineShape == LINE_STRAIGHT)
        for (int32_t i = 0; i < 4; ++i)
            SidePoints(i);

    // 4. What the paths are built from; they are built when first asked for.
    outlineSource.shape = lineShape;
    outlineSource.wideAtMiddle = taper[2] != 0;
    outlineSource.wideAtEnd = taper[3] != 0;
    outlineSource.endArrow = endArrowShown;
    outlineSource.startArrow = startArrowShown;
    // An elbow leaves the sides as they were, which does no harm because neither its outline nor
    // its reach reads them.
    std::copy(std::begin(sideA), std::end(sideA), outlineSource.sideA);
    std::copy(std::begin(sideB), std::end(sideB), outlineSource.sideB);
    ElbowPolyline(drawPoints, outlineSource.corners);
    outlineSource.reach = OutlineReach();
    outline.reset();

    // 5. Bounds, then the objects hanging from the line follow its midpoint.
    rect = hitArea.Bounds(points[POINT_START], points[POINT_END]);
    if (endArrowShown)
        rect.Union(rect, linegeom::ArrowHeadBox(EndArrow()));
    if (startArrowShown)
        rect.Union(rect, linegeom::ArrowHeadBox(StartArrow()));
    placedBounds = rect;
    placedFrom = CurrentInputs();
    FollowMidPoint();
}

// Expects points to hold the moved positions already and CanTranslatePlacement to have been true
// before the move. Both refusals come before anything is changed, so the caller can still place
// the line anew.
bool CBranchLine::TranslatePlacement(int32_t dx, int32_t dy)
{
    if (!topic || !Parent())
        return false;
    if (!linegeom::IsSet(points[POINT_START]) || !linegeom::IsSet(points[POINT_END]))
        return false;
    // The boxes are never empty (each is grown by the pen), so their union moves with them.
    hitArea.Offset(dx, dy);
    placedBounds.Offset(dx, dy);
    rect = placedBounds;
    // Taken from the hit area after its offset, as in a full placement.
    points[POINT_MID] = GetMidPoint();
    std::copy(points, points + 5, drawPoints);
    std::copy(std::begin(sideA), std::end(sideA), outlineSource.sideA);
    std::copy(std::begin(sideB), std::end(sideB), outlineSource.sideB);
    for (tw::Point& corner : outlineSource.corners)
        corner = {corner.x + dx, corner.y + dy};
    outlineSource.reach.Offset(dx, dy);
    outline.reset();
    placedFrom = CurrentInputs();
    FollowMidPoint();
    return true;
}

void CBranchLine::FollowMidPoint()
{
    const tw::Point mid = points[POINT_MID];
    // The first placement only records the midpoint, since there is no earlier one to measure
    // from. After that a move from (200,85) to (220,85) shifts the attached topics by (20,0).
    if (linegeom::IsSet(lastMidPoint) && mid != lastMidPoint)
        MoveAttachedBy(mid.x - lastMidPoint.x, mid.y - lastMidPoint.y);
    lastMidPoint = mid;
}

void CBranchLine::MoveAttachedBy(int32_t dx, int32_t dy)
{
    // Relationship lines ending at this line are not followed yet: they do not exist in this program
    // so far. Topics hung from the line take their tracked rectangle offset and commit it.
    for (int32_t i = 0; i < attached.GetSize(); ++i) {
        auto* object = attached.ItemAt<CMapObject>(i);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        auto* hanging = static_cast<CTopic*>(object);
        // Starts from the committed rectangle, so an offset left in newRect is not added a second
        // time.
        hanging->newRect = hanging->rect;
        hanging->newRect.Offset(dx, dy);
        hanging->CommitMove(1, 0);
    }
}

int32_t CBranchLine::HitTest(tw::Point p) const
{
    const CTopic* up = Parent();
    if (!up || !up->expanded)
        return 0;
    const QPointF at = F(p);
    const double pen = std::max<int32_t>(lineWidth, kHitPenWidth);
    const tw::GraphicsPath& line = Outline(PATH_LINE);
    // The inside counts only for shapes with a band. A fill test treats an open path as closed, so
    // an elbow would be hit in the empty area between its segments.
    if ((lineShape == LINE_CURVE || lineShape == LINE_STRAIGHT) && line.IsVisible(at))
        return 1;
    if (line.IsOutlineVisible(at, pen))
        return 1;
    return Outline(PATH_END_ARROW).IsVisible(at) || Outline(PATH_START_ARROW).IsVisible(at) ? 1 : 0;
}

bool CBranchLine::TouchesRect(const tw::Rect& clip) const
{
    const CTopic* up = Parent();
    if (!visible || !up || !up->expanded)
        return false;
    tw::Rect r = clip;
    // The margin leaves room for the pen's width and a little more, since the tests below look at
    // the bare outline.
    r.Inflate(lineWidth + 10, lineWidth + 10);
    for (int32_t i : {POINT_START, POINT_END})
        if (r.Contains(drawPoints[i]))
            return true;
    // Most lines of a large map lie apart from the clip: they are told so without building an outline.
    const tw::Rect& reach = outlineSource.reach;
    // The comparisons are strict because the reach includes its right and bottom edges: a line
    // that only touches the clip goes on to the exact test.
    if (reach.right < r.left || reach.left > r.right || reach.bottom < r.top || reach.top > r.bottom)
        return false;
    const QRectF box(r.left, r.top, r.Width(), r.Height());
    return std::any_of(std::begin(kPaths), std::end(kPaths), [this, &box](PathIndex which) {
        const tw::GraphicsPath& path = Outline(which);
        return !path.IsEmpty() && path.Intersects(box);
    });
}
