/*
 * Records a shape's geometry as two ordered lists of operations, one for the filled path and one
 * for the extra strokes, and computes the points of rounded rectangles and stars. Small builders
 * make each operation and the outline's methods append it. Order matters in the path list, because
 * a winding outline operation merges the figures added before it. Coordinates are integers, so
 * computed points are cut toward zero.
 */
#include "shapes/ShapeOutline.h"

#include <cmath>
#include <utility>

namespace {

// A little below pi / 180, so the cosine of 90 degrees comes out near 0.00000003 instead of 0.
// Changing it can move a truncated point by one unit.
constexpr double kRadiansPerDegree = 0.017453292222222222;

// Fields that the operation does not use keep their defaults, so the memberwise comparison of two
// like operations holds.
PathOp PointsOp(PathOp::Type type, std::vector<tw::Point> points)
{
    PathOp op;
    op.type = type;
    op.points = std::move(points);
    return op;
}

PathOp BoxOp(PathOp::Type type, PathBox box)
{
    PathOp op;
    op.type = type;
    op.box = box;
    return op;
}

PathOp ArcOp(PathBox box, float startAngle, float sweepAngle)
{
    PathOp op = BoxOp(PathOp::Arc, box);
    op.startAngle = startAngle;
    op.sweepAngle = sweepAngle;
    return op;
}

// Angles run counter-clockwise on screen, since y grows downward and the sine is subtracted:
// centre (100, 100), radii 50 and 90 degrees give (100, 50).
tw::Point PointAt(double cx, double cy, double rx, double ry, double degrees)
{
    const double radians = degrees * kRadiansPerDegree;
    return {int32_t(cx + rx * std::cos(radians)), int32_t(cy - ry * std::sin(radians))};
}

std::vector<tw::Point> Closed(std::vector<tw::Point> points)
{
    // Taking the front of an empty vector is undefined, so an empty list stays empty.
    if (!points.empty())
        points.push_back(points.front());
    return points;
}

} // namespace

void ShapeOutline::AddPolygon(std::vector<tw::Point> points) { path.push_back(PointsOp(PathOp::Polygon, std::move(points))); }
void ShapeOutline::AddLines(std::vector<tw::Point> points) { path.push_back(PointsOp(PathOp::Lines, std::move(points))); }

void ShapeOutline::AddCurve(std::vector<tw::Point> points, float tension)
{
    PathOp op = PointsOp(PathOp::Curve, std::move(points));
    op.tension = tension;
    path.push_back(std::move(op));
}

void ShapeOutline::AddArc(PathBox box, float startAngle, float sweepAngle) { path.push_back(ArcOp(box, startAngle, sweepAngle)); }
void ShapeOutline::AddEllipse(PathBox box) { path.push_back(BoxOp(PathOp::Ellipse, box)); }
void ShapeOutline::AddRectangle(PathBox box) { path.push_back(BoxOp(PathOp::Rectangle, box)); }
void ShapeOutline::MakeWindingOutline() { path.push_back(PointsOp(PathOp::WindingOutline, {})); }

void ShapeOutline::StrokeLine(tw::Point from, tw::Point to) { StrokeLines({from, to}); }
void ShapeOutline::StrokeLines(std::vector<tw::Point> points) { strokes.push_back(PointsOp(PathOp::Lines, std::move(points))); }
void ShapeOutline::StrokeArc(PathBox box, float startAngle, float sweepAngle) { strokes.push_back(ArcOp(box, startAngle, sweepAngle)); }

void AddRoundRectPath(ShapeOutline& outline, PathBox box, int32_t rx, int32_t ry)
{
    // Radii are cut to half a side: a 100 by 40 box with radii 10 and 30 gets ry 20. That leaves
    // one band 80 wide and no vertical one. An odd side leaves a band one unit thick, so it never
    // becomes a plain ellipse.
    if (box.width < 2 * rx)
        rx = box.width / 2;
    if (box.height < 2 * ry)
        ry = box.height / 2;
    const int32_t dx = 2 * rx;
    const int32_t dy = 2 * ry;
    if (dx == box.width && dy == box.height) {
        outline.AddEllipse(box);
        return;
    }
    const bool horizontalBand = dx < box.width;
    const bool verticalBand = dy < box.height;
    if (horizontalBand)
        outline.AddRectangle({box.x + rx, box.y, box.width - dx, box.height});
    if (verticalBand)
        outline.AddRectangle({box.x, box.y + ry, box.width, box.height - dy});
    // The two bands cross in the middle, and the painter's alternate fill would leave that
    // crossing empty unless they are merged.
    if (horizontalBand && verticalBand)
        outline.MakeWindingOutline();
    const int32_t right = box.x + box.width - dx;
    const int32_t bottom = box.y + box.height - dy;
    for (const tw::Point corner : {tw::Point{box.x, box.y}, tw::Point{right, box.y}, tw::Point{box.x, bottom},
                                   tw::Point{right, bottom}}) {
        outline.AddEllipse({corner.x, corner.y, dx, dy});
        // Merged after each corner, because the ellipse overlaps the bands and, with large radii,
        // other corners.
        outline.MakeWindingOutline();
    }
}

std::vector<tw::Point> MakeStarPoints(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t n)
{
    std::vector<tw::Point> points;
    if (n <= 0)
        return points;
    // Whole degrees only: 7 points give a step of 51, and the last gap takes the 3 degrees left
    // over.
    const int32_t step = 360 / n;
    const int32_t innerRx = tw::MulDiv(rx, 38, 100);
    const int32_t innerRy = tw::MulDiv(ry, 38, 100);
    int32_t outer = 90;
    int32_t inner = 90 + step / 2;
    for (int32_t pair = 0; pair < n; ++pair) {
        points.push_back(PointAt(cx, cy, rx, ry, outer));
        points.push_back(PointAt(cx, cy, innerRx, innerRy, inner));
        if (outer + step - 90 > 360)
            break;
        outer += step;
        inner += step;
    }
    return points;
}

std::vector<tw::Point> BuildStarPolygon(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t n)
{
    return Closed(MakeStarPoints(cx, cy, rx, ry, n));
}

std::vector<tw::Point> MakeLeaningStarPoints(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t angle,
                                             int32_t n)
{
    static constexpr int32_t kOuterPercent[7] = {100, 80, 85, 100, 90, 80, 90};
    static constexpr int32_t kInnerPercent[7] = {60, 50, 50, 70, 55, 50, 60};
    std::vector<tw::Point> points;
    if (n <= 0)
        return points;
    const int32_t step = 360 / n;
    int32_t outer = 90;
    int32_t inner = 90 + step / 2;
    for (int32_t pair = 0; pair < n && pair * step <= 360; ++pair) {
        // Picks uneven radii that are the same at every redraw. For n = 5 the step is 72 and the
        // index runs 5, 0, 2, 4, 6, so the outer radii are 80, 100, 85, 90 and 90 percent.
        const int32_t i = (n + pair * step) % 7;
        points.push_back(PointAt(cx, cy, tw::MulDiv(rx, kOuterPercent[i], 100), tw::MulDiv(ry, kOuterPercent[i], 100), outer));
        points.push_back(PointAt(cx, cy, tw::MulDiv(rx, kInnerPercent[i], 100), tw::MulDiv(ry, kInnerPercent[i], 100), inner));
        outer += step;
        inner += step;
    }
    // Turn about the centre; values within a millionth of zero are taken as zero so right angles stay exact.
    const auto snap = [](double v) { return v > -0.000001 && v < 0.000001 ? 0.0 : v; };
    const double c = snap(std::cos(angle * kRadiansPerDegree));
    const double s = snap(std::sin(angle * kRadiansPerDegree));
    for (tw::Point& p : points) {
        // The offset is turned with y pointing up, then flipped back. With angle 90 and centre
        // (100, 100), the top point (100, 50) goes to (50, 100).
        const double dx = p.x - cx;
        const double dy = cy - p.y;
        p = {int32_t(cx + dx * c - dy * s), int32_t(cy - (dx * s + dy * c))};
    }
    return points;
}

std::vector<tw::Point> BuildLeaningStarPolygon(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t angle,
                                               int32_t n)
{
    return Closed(MakeLeaningStarPoints(cx, cy, rx, ry, angle, n));
}
