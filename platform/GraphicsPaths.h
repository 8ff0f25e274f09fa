#pragma once
// Outline paths built figure by figure in the GDI+ manner: lines, arcs and curves join the open
// figure; rectangles, ellipses, polygons and pies are closed figures of their own. Angles are in
// degrees, clockwise from the x axis (y grows downwards).
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace tw {

enum class FillMode { Alternate, Winding };

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode mode = FillMode::Alternate);

    void StartFigure() { figureOpen_ = false; }
    void CloseFigure();
    void AddLine(QPointF from, QPointF to);
    void AddLines(const QPointF* points, int count);
    void AddArc(const QRectF& box, double startAngle, double sweepAngle);
    void AddBezier(QPointF p1, QPointF c1, QPointF c2, QPointF p2);
    // A cardinal spline through the points (tension 0.5 is the usual curve, 0 straight lines).
    void AddCurve(const QPointF* points, int count, double tension = 0.5);
    void AddClosedCurve(const QPointF* points, int count, double tension = 0.5);
    void AddRectangle(const QRectF& box);
    void AddEllipse(const QRectF& box);
    void AddPolygon(const QPointF* points, int count);
    void AddPie(const QRectF& box, double startAngle, double sweepAngle);
    // Replaces the path by the outline of the area its figures cover under the winding rule, so that
    // overlapping figures merge into one contour; curves become short line segments.
    void WindingOutline();

    // Hit tests in the GDI+ manner: a point inside the area the figures enclose (by the fill mode), and
    // a point on the outline drawn with a pen of that width (flat caps, mitred joins).
    bool IsVisible(QPointF p) const;
    bool IsOutlineVisible(QPointF p, double penWidth) const;
    // True when the rectangle meets the enclosed area or crosses a line of the path.
    bool Intersects(const QRectF& r) const { return path_.intersects(r); }

    QRectF GetBounds() const { return path_.boundingRect(); }
    const QPainterPath& Path() const { return path_; }
    bool IsEmpty() const { return path_.isEmpty(); }

private:
    // Joins the open figure at p, or starts a figure there.
    void JoinAt(QPointF p);
    void ArcSegment(const QRectF& box, double startAngle, double sweepAngle);
    void CurveSegments(const QPointF* points, int count, double tension, bool closed);

    QPainterPath path_;
    bool figureOpen_ = false;
};

// The point of an ellipse at a true angle (degrees clockwise from the x axis).
QPointF EllipsePoint(const QRectF& box, double angle);

} // namespace tw
