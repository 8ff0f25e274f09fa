/*
 * Draws the flowchart symbols by kind number. BuildFlowchartOutline copies the rectangle into a
 * Frame and picks the outline, either written out in its case or made by a helper above it.
 * Figures that bound the symbol go in through the Add calls, while inner lines go in through the
 * Stroke calls after them. Three kinds have no case here, since their classes derive from the
 * rectangle, diamond and circle and change just the kind number.
 */
#include "shapes/FlowchartShapes.h"

#include <algorithm>
#include <cmath>

namespace {

// The edges and sides of the drawing rectangle, as every outline below uses them.
struct Frame {
    // Copies the values, so a Frame does not follow later changes to the rectangle.
    explicit Frame(const tw::Rect& r) : L(r.left), T(r.top), R(r.right), B(r.bottom), w(r.Width()), h(r.Height()) {}
    int32_t L, T, R, B, w, h;
};

// Used for the waves of Document and PunchedTape; the other curves pass no tension.
constexpr float kWaveTension = 0.7f;

void Document(ShapeOutline& o, const Frame& f)
{
    // The lines run up the left side, across and down the right; the curve then returns to the
    // starting point. The left side ends lower than the right: at a height of 80 they stop 10 and
    // 20 above the bottom.
    o.AddLines({{f.L, f.B - f.h / 8}, {f.L, f.T}, {f.R, f.T}, {f.R, f.B - f.h / 4}});
    o.AddCurve({{f.R, f.B - f.h / 4}, {f.R - f.w / 5, f.B - f.h / 4}, {f.L + f.w / 3, f.B}, {f.L, f.B - f.h / 8}},
               kWaveTension);
    o.MakeWindingOutline();
}

void PunchedTape(ShapeOutline& o, const Frame& f)
{
    // The top and bottom waves move in step, so at each of the four given x positions the tape is
    // three quarters of the height thick, for example 60 of 80. The bottom curve runs right to
    // left to keep the path continuous.
    o.AddCurve({{f.L, f.T}, {f.L + f.w / 4, f.T + f.h / 4}, {f.R - f.w / 4, f.T}, {f.R, f.T + f.h / 4}}, kWaveTension);
    o.AddLines({{f.R, f.T + f.h / 4}, {f.R, f.B}});
    o.AddCurve({{f.R, f.B}, {f.R - f.w / 4, f.B - f.h / 4}, {f.L + f.w / 4, f.B}, {f.L, f.B - f.h / 4}}, kWaveTension);
    o.AddLines({{f.L, f.B - f.h / 4}, {f.L, f.T}});
    o.MakeWindingOutline();
}

void StoredData(ShapeOutline& o, const Frame& f)
{
    // Both side curves bow left by d: the left one swells out to L and the right one cuts in to R
    // - d. At 160 by 80, d is 20.
    const int32_t d = std::max(f.w / 8, f.h / 8);
    o.AddLines({{f.L + d, f.T}, {f.R, f.T}});
    o.AddCurve({{f.R, f.T}, {f.R - d, f.T + f.h / 2}, {f.R, f.B}});
    o.AddLines({{f.R, f.B}, {f.L + d, f.B}});
    o.AddCurve({{f.L + d, f.B}, {f.L, f.T + f.h / 2}, {f.L + d, f.T}});
    o.MakeWindingOutline();
}

// The shared border for the kinds that add their own inner lines, 66 and 67.
void Box(ShapeOutline& o, const Frame& f)
{
    o.AddPolygon({{f.L, f.T}, {f.R, f.T}, {f.R, f.B}, {f.L, f.B}, {f.L, f.T}});
    o.MakeWindingOutline();
}

void Multidocument(ShapeOutline& o, const Frame& f)
{
    // The step between the three stacked sheets: 5 for 200 by 100. When the shorter side is below
    // 20 it is 0 and the sheets coincide.
    const int32_t g = std::min(f.w, f.h) / 20;
    const int32_t b = f.B - f.h / 4;
    o.AddLines({{f.L, f.B - f.h / 8}, {f.L, f.T + 2 * g}, {f.L + g, f.T + 2 * g}, {f.L + g, f.T + g},
                {f.L + 2 * g, f.T + g}, {f.L + 2 * g, f.T}, {f.R, f.T}, {f.R, b - 2 * g}, {f.R - g, b - 2 * g},
                {f.R - g, b - g}, {f.R - 2 * g, b - g}, {f.R - 2 * g, b}});
    o.AddCurve({{f.R - 2 * g, b}, {f.R - f.w / 5, b}, {f.L + f.w / 3, f.B}, {f.L, f.B - f.h / 8}});
    o.MakeWindingOutline();
    // The outline above is the silhouette of the whole stack. These two strokes add the top and
    // right edges of the front and middle sheets, which lie within it.
    o.StrokeLines({{f.L + g, f.T + 2 * g}, {f.R - 2 * g, f.T + 2 * g}, {f.R - 2 * g, b - g}});
    o.StrokeLines({{f.L + 2 * g, f.T + g}, {f.R - g, f.T + g}, {f.R - g, b - 2 * g}});
}

// A PathBox takes a corner and a size, not two opposite corners.
PathBox Whole(const Frame& f) { return {f.L, f.T, f.w, f.h}; }

void SummingJunction(ShapeOutline& o, const Frame& f)
{
    o.AddEllipse(Whole(f));
    const int32_t rx = f.w / 2;
    const int32_t ry = f.h / 2;
    // Gives the point on the ellipse at an angle in radians, clockwise from the top. For 200 by
    // 100 at the origin, an eighth of a turn gives (170, 14) after truncation.
    const auto at = [&](double a) {
        return tw::Point{int32_t(f.L + rx + rx * std::sin(a)), int32_t(f.T + ry - ry * std::cos(a))};
    };
    // The two angles of a line are half a turn apart, so it passes through the centre; the second
    // line starts a quarter turn later.
    o.StrokeLine(at(0.78539815), at(3.92699075));
    o.StrokeLine(at(2.35619445), at(5.49778705));
}

void MagneticDisk(ShapeOutline& o, const Frame& f)
{
    // The end ellipses are a third of the height, and the straight sides join them at their
    // middles. For a height of 90, e is 30 and the sides run from 15 to 75.
    const int32_t e = f.h / 3;
    const int32_t y1 = f.T + f.h / 6;
    const int32_t y2 = y1 + (f.h - e);
    o.AddArc({f.L, f.T, f.w, e}, 180, 180);
    o.AddLines({{f.R, y1}, {f.R, y2}});
    o.AddArc({f.L, f.T + 2 * e, f.w, e}, 0, 180);
    o.AddLines({{f.L, y2}, {f.L, y1}});
    o.MakeWindingOutline();
    // The full turn adds the front half of the top rim, which the outline's upper arc leaves out.
    o.StrokeArc({f.L, f.T, f.w, e}, 180, 360);
}

void DirectStorage(ShapeOutline& o, const Frame& f)
{
    // The magnetic disk laid on its side: for a width of 90 the straight edges run from 15 to 75,
    // and the full ellipse is stroked at the right end.
    const int32_t e = f.w / 3;
    const int32_t x1 = f.L + f.w / 6;
    const int32_t x2 = x1 + (f.w - e);
    o.AddArc({f.L, f.T, e, f.h}, 90, 180);
    o.AddLines({{x1, f.T}, {x2, f.T}});
    o.AddArc({f.L + 2 * e, f.T, e, f.h}, 270, 180);
    o.AddLines({{x2, f.B}, {x1, f.B}});
    o.MakeWindingOutline();
    o.StrokeArc({f.L + 2 * e, f.T, e, f.h}, 180, 360);
}

void Display(ShapeOutline& o, const Frame& f)
{
    // Dividing first keeps the arc's box inside the rectangle: a width of 104 gives a start of 80
    // and a box ending at 100.
    const int32_t roundStart = f.L + 4 * (f.w / 5);
    o.AddCurve({{f.L, f.T + f.h / 2}, {f.L + f.w / 4, f.T + f.h / 6}, {f.L + f.w / 2, f.T}});
    o.AddLines({{f.L + f.w / 2, f.T}, {roundStart, f.T}});
    o.AddArc({roundStart, f.T, f.w / 5, f.h}, 270, 180);
    o.AddLines({{roundStart, f.B}, {f.L + f.w / 2, f.B}});
    o.AddCurve({{f.L + f.w / 2, f.B}, {f.L + f.w / 4, f.T + 5 * f.h / 6}, {f.L, f.T + f.h / 2}});
    o.MakeWindingOutline();
}

} // namespace

void BuildFlowchartOutline(int32_t kind, ShapeOutline& o, const tw::Rect& r)
{
    const Frame f(r);
    const int32_t L = f.L, T = f.T, R = f.R, B = f.B, w = f.w, h = f.h;
    switch (kind) {
    case 49:
        AddRoundRectPath(o, Whole(f), h / 4, h / 4);
        break;
    case 50:
        Document(o, f);
        break;
    case 51:
        // Rounding by half the height gives semicircular ends just while the symbol is wider than
        // high; a square or tall one becomes an ellipse.
        if (h < w)
            AddRoundRectPath(o, Whole(f), h / 2, h / 2);
        else
            o.AddEllipse(Whole(f));
        break;
    case 52:
        o.AddPolygon({{L, T + h / 2}, {L + w / 4, T}, {R - w / 4, T}, {R, T + h / 2}, {R - w / 4, B}, {L + w / 4, B},
                      {L, T + h / 2}});
        break;
    case 53:
        o.AddPolygon({{L, T + h / 4}, {R, T}, {R, B}, {L, B}, {L, T + h / 4}});
        break;
    case 54:
        o.AddPolygon({{L, T}, {R, T}, {R, B - h / 4}, {L + w / 2, B}, {L, B - h / 4}, {L, T}});
        break;
    case 55:
        // The cut is a quarter of the height along both edges.
        o.AddPolygon({{L, T + h / 4}, {L + h / 4, T}, {R, T}, {R, B}, {L, B}, {L, T + h / 4}});
        break;
    case 56:
        PunchedTape(o, f);
        break;
    case 57:
        SummingJunction(o, f);
        break;
    case 58:
        o.AddEllipse(Whole(f));
        o.StrokeLine({L + w / 2, T}, {L + w / 2, B});
        o.StrokeLine({L, T + h / 2}, {R, T + h / 2});
        break;
    case 59:
        // The edges cross on purpose: going from top right to bottom left and back up from bottom
        // right makes two triangles that meet in the middle.
        o.AddPolygon({{L, T}, {R, T}, {L, B}, {R, B}, {L, T}});
        o.MakeWindingOutline();
        break;
    case 60:
        o.AddPolygon({{L + w / 2, T}, {R, T + h / 2}, {L + w / 2, B}, {L, T + h / 2}, {L + w / 2, T}});
        o.StrokeLine({R, T + h / 2}, {L, T + h / 2});
        break;
    case 61:
        StoredData(o, f);
        break;
    case 62: {
        // The ellipse's left half lies under the rectangle, so its right half alone shows. At 200
        // by 100 the rectangle ends at 150 and the ellipse spans 100 to 200.
        const int32_t radius = std::min(w, h) / 2;
        o.AddRectangle({L, T, w - radius, h});
        o.AddEllipse({R - 2 * radius, T, 2 * radius, h});
        o.MakeWindingOutline();
        break;
    }
    case 65:
        o.AddPolygon({{L + w / 4, T}, {R, T}, {R - w / 4, B}, {L, B}, {L + w / 4, T}});
        o.MakeWindingOutline();
        break;
    case 66:
        Box(o, f);
        o.StrokeLine({L + w / 6, T}, {L + w / 6, B});
        o.StrokeLine({R - w / 6, T}, {R - w / 6, B});
        break;
    case 67:
        Box(o, f);
        o.StrokeLine({L + w / 6, T}, {L + w / 6, B});
        // A sixth of the height down, so a square symbol has both lines at the same distance.
        o.StrokeLine({L, T + h / 6}, {R, T + h / 6});
        break;
    case 68:
        Multidocument(o, f);
        break;
    case 69:
        o.AddPolygon({{L, T}, {R, T}, {R - w / 5, B}, {L + w / 5, B}, {L, T}});
        break;
    case 71:
        o.AddPolygon({{L + w / 2, T}, {L, B}, {R, B}, {L + w / 2, T}});
        break;
    case 72:
        o.AddPolygon({{L, T}, {R, T}, {L + w / 2, B}, {L, T}});
        break;
    case 73:
        o.AddEllipse(Whole(f));
        // A foot under the right half of the circle, an eighth of the height: at 80 high it starts
        // at 70.
        o.AddRectangle({L + w / 2, T + 7 * h / 8, w / 2, h / 8});
        o.MakeWindingOutline();
        break;
    case 74:
        MagneticDisk(o, f);
        break;
    case 75:
        DirectStorage(o, f);
        break;
    case 76:
        Display(o, f);
        break;
    default:
        break;
    }
}

CShapeFlowProcess::CShapeFlowProcess(MapViewServices* ownerView, CMapObject* ownerTopic)
    : CShapeRectangle(ownerView, ownerTopic)
{
    // Set after the base constructor has run, so the flowchart number is the one that stays and
    // that WriteBody stores.
    shapeKind = SHAPE_FLOW_PROCESS;
}

CShapeFlowDecision::CShapeFlowDecision(MapViewServices* ownerView, CMapObject* ownerTopic)
    : CShapeDiamond(ownerView, ownerTopic)
{
    shapeKind = SHAPE_FLOW_DECISION;
}

CShapeFlowConnector::CShapeFlowConnector(MapViewServices* ownerView, CMapObject* ownerTopic)
    : CShapeCircle(ownerView, ownerTopic)
{
    shapeKind = SHAPE_FLOW_CONNECTOR;
}
