#pragma once
// The outline of a node shape as the list of path operations that build it, in integer device units.
// Keeping the geometry as data lets the painter replay it into a path and lets it be checked exactly.
#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

// A box given as position and size, the way paths take ellipses, rectangles and arcs.
struct PathBox {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const PathBox&, const PathBox&) = default;
};

struct PathOp {
    enum Type : uint8_t {
        Polygon,        // closed figure through the points
        Lines,          // polyline continuing the open figure
        Curve,          // cardinal spline through the points with the tension, continuing the figure
        Arc,            // elliptic arc of the box, angles in degrees clockwise from the positive x axis
        Ellipse,        // closed ellipse in the box
        Rectangle,      // closed rectangle
        WindingOutline, // the path becomes the outline of what its figures cover (flatness 0.25)
    };
    Type type = Polygon;
    std::vector<tw::Point> points;
    PathBox box;
    float tension = 0.5f;
    float startAngle = 0;
    float sweepAngle = 0;
    friend bool operator==(const PathOp&, const PathOp&) = default;
};

class ShapeOutline {
public:
    // The figures of the path that is filled and stroked.
    std::vector<PathOp> path;
    // Lines and arcs stroked with the same pen after the path, never filled.
    std::vector<PathOp> strokes;

    void AddPolygon(std::vector<tw::Point> points);
    void AddLines(std::vector<tw::Point> points);
    void AddCurve(std::vector<tw::Point> points, float tension = 0.5f);
    void AddArc(PathBox box, float startAngle, float sweepAngle);
    void AddEllipse(PathBox box);
    void AddRectangle(PathBox box);
    void MakeWindingOutline();

    void StrokeLine(tw::Point from, tw::Point to);
    void StrokeLines(std::vector<tw::Point> points);
    void StrokeArc(PathBox box, float startAngle, float sweepAngle);
};

// A rounded rectangle with corner radii rx and ry: bands and corner ellipses merged into one outline,
// or a plain ellipse when the radii reach half of both sides.
void AddRoundRectPath(ShapeOutline& outline, PathBox box, int32_t rx, int32_t ry);

// The 2n points of a regular n-pointed star (inner radii 38 % of the outer), starting at the top.
std::vector<tw::Point> MakeStarPoints(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t n);
// The same points closed with the first one again.
std::vector<tw::Point> BuildStarPolygon(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t n);
// The 2n points of an irregular n-pointed star turned by angle degrees (counter-clockwise on screen).
std::vector<tw::Point> MakeLeaningStarPoints(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t angle,
                                             int32_t n);
std::vector<tw::Point> BuildLeaningStarPolygon(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t angle,
                                               int32_t n);
