/*
 * Builds outlines on a single QPainterPath and answers hit tests against it. Lines, arcs and
 * curves enter through JoinAt, which uses figureOpen_ to decide between continuing a figure and
 * starting one. Closed shapes clear that flag first, so no line ties them to an earlier figure,
 * and leave it cleared. Arc angles are true angles, which ParametricAngle converts to the kind
 * QPainterPath works with.
 */
#include "platform/GraphicsPaths.h"

#include <QPainterPathStroker>
#include <cmath>
#include <numbers>
#include <vector>

namespace tw {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The ellipse's parametric angle (counter-clockwise in Qt's terms) for a true clockwise angle.
double ParametricAngle(const QRectF& box, double angle)
{
    const double a = box.width() / 2;
    const double b = box.height() / 2;
    const double theta = angle * kDegree;
    // A flat box has no usable ratio of axes, so the angle passes through unchanged.
    if (a <= 0 || b <= 0)
        return angle;
    // In a 200 by 100 box, 45 degrees becomes atan2(100, 50), about 63.4. Results lie between -180
    // and 180, which ArcSegment has to allow for.
    return std::atan2(a * std::sin(theta), b * std::cos(theta)) / kDegree;
}

} // namespace

QPointF EllipsePoint(const QRectF& box, double angle)
{
    // Uses the same conversion as ArcSegment, so the point AddArc and AddPie join at is where the
    // arc begins.
    const double t = ParametricAngle(box, angle) * kDegree;
    return {box.center().x() + box.width() / 2 * std::cos(t), box.center().y() + box.height() / 2 * std::sin(t)};
}

GraphicsPath::GraphicsPath(FillMode mode)
{
    path_.setFillRule(mode == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void GraphicsPath::CloseFigure()
{
    if (figureOpen_)
        path_.closeSubpath();
    figureOpen_ = false;
}

void GraphicsPath::JoinAt(QPointF p)
{
    if (!figureOpen_)
        path_.moveTo(p);
    else if (path_.currentPosition() != p)
        path_.lineTo(p);
    figureOpen_ = true;
}

void GraphicsPath::AddLine(QPointF from, QPointF to)
{
    JoinAt(from);
    path_.lineTo(to);
}

void GraphicsPath::AddLines(const QPointF* points, int count)
{
    if (count <= 0)
        return;
    JoinAt(points[0]);
    for (int i = 1; i < count; ++i)
        path_.lineTo(points[i]);
}

void GraphicsPath::ArcSegment(const QRectF& box, double startAngle, double sweepAngle)
{
    sweepAngle = std::clamp(sweepAngle, -360.0, 360.0);
    const double from = ParametricAngle(box, startAngle);
    double to = ParametricAngle(box, startAngle + sweepAngle);
    // Keep the direction of the sweep; a whole turn or more is one full ellipse.
    double span = to - from;
    // The converted angles wrap at 180. On a circle, start 170 and sweep 20 give 170 and -170, a
    // span of -340, and adding 360 restores 20. A full turn would give a span of 0, so it is taken
    // from the sweep directly.
    if (sweepAngle == 0 || std::abs(sweepAngle) >= 360)
        span = sweepAngle;
    else if (sweepAngle > 0 && span <= 0)
        span += 360;
    else if (sweepAngle < 0 && span >= 0)
        span -= 360;
    // Qt counts angles counter-clockwise with y growing upwards: the same turn seen mirrored.
    path_.arcTo(box, -from, -span);
}

void GraphicsPath::AddArc(const QRectF& box, double startAngle, double sweepAngle)
{
    // arcTo draws a line from the current point to the arc's start, so a new figure has to be
    // moved there first.
    JoinAt(EllipsePoint(box, startAngle));
    ArcSegment(box, startAngle, sweepAngle);
}

void GraphicsPath::AddBezier(QPointF p1, QPointF c1, QPointF c2, QPointF p2)
{
    JoinAt(p1);
    path_.cubicTo(c1, c2, p2);
}

void GraphicsPath::CurveSegments(const QPointF* points, int count, double tension, bool closed)
{
    // Each segment is a Bezier whose control points follow the neighbours' chord, scaled by the tension.
    const double k = tension / 3.0;
    // Neighbours past the ends: a closed curve wraps round, with count added because % keeps the
    // sign of -1, while an open one repeats its end point.
    auto at = [&](int i) {
        if (closed)
            return points[((i % count) + count) % count];
        return points[std::clamp(i, 0, count - 1)];
    };
    const int segments = closed ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // With tension 0.5, k is 1/6: for x values 0, 30, 60 the first control point is 30 + 60 /
        // 6 = 40. Tension 0 puts the control points on the ends, which makes the segment straight.
        path_.cubicTo(p1 + (p2 - p0) * k, p2 - (p3 - p1) * k, p2);
    }
}

void GraphicsPath::AddCurve(const QPointF* points, int count, double tension)
{
    if (count < 2)
        return;
    JoinAt(points[0]);
    CurveSegments(points, count, tension, false);
}

void GraphicsPath::AddClosedCurve(const QPointF* points, int count, double tension)
{
    if (count < 2)
        return;
    figureOpen_ = false;
    JoinAt(points[0]);
    CurveSegments(points, count, tension, true);
    CloseFigure();
}

void GraphicsPath::AddRectangle(const QRectF& box)
{
    figureOpen_ = false;
    path_.addRect(box);
}

void GraphicsPath::AddEllipse(const QRectF& box)
{
    figureOpen_ = false;
    path_.addEllipse(box);
}

void GraphicsPath::AddPolygon(const QPointF* points, int count)
{
    if (count < 2)
        return;
    figureOpen_ = false;
    AddLines(points, count);
    CloseFigure();
}

void GraphicsPath::AddPie(const QRectF& box, double startAngle, double sweepAngle)
{
    figureOpen_ = false;
    JoinAt(box.center());
    path_.lineTo(EllipsePoint(box, startAngle));
    // The arc ends on the rim, and closing the figure draws the second radius back to the centre.
    ArcSegment(box, startAngle, sweepAngle);
    CloseFigure();
}

bool GraphicsPath::IsVisible(QPointF p) const
{
    return path_.contains(p);
}

bool GraphicsPath::IsOutlineVisible(QPointF p, double penWidth) const
{
    QPainterPathStroker stroker;
    stroker.setWidth(penWidth);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    QPainterPath outline = stroker.createStroke(path_);
    // A stroke's outline can overlap itself, at joins for example; odd-even filling would count
    // such places as outside.
    outline.setFillRule(Qt::WindingFill);
    return outline.contains(p);
}

void GraphicsPath::WindingOutline()
{
    QPainterPath covered = path_;
    // simplified() merges by the fill rule, so winding must be set first or overlaps could turn
    // into holes. Its result uses odd-even filling, whatever mode the path was created with.
    covered.setFillRule(Qt::WindingFill);
    path_ = covered.simplified();
    figureOpen_ = false;
}

} // namespace tw
