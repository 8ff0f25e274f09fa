/*
 * Builds the outlines of the basic shapes from a rectangle and, for the adjustable ones, an adjust
 * point. The constructors set the shape kind; adjustable shapes also hand CAdjustableShape a
 * constraint code and a function for the default point, both in the upright frame. Polygons
 * written out here repeat their first corner at the end to close the figure. The rounded rectangle
 * also keeps corner sizes, which have to follow each committed change of its point because its
 * layout starts from them.
 */
#include "shapes/BasicShapes.h"

#include "platform/BinaryStream.h"

#include <algorithm>
#include <cmath>

namespace {

tw::Point ApexDefault(int32_t w, int32_t h) { return {w / 2, 0}; }
tw::Point CornerRadiusDefault(int32_t w, int32_t h)
{
    // A quarter of the shorter side in both directions, so the default corner is circular: 100 by
    // 60 gives (15, 15).
    const int32_t r = std::min(w, h) / 4;
    return {r, r};
}
// Hexagon, parallelogram and trapezoid: the inset of the slanted corners.
tw::Point CornerInsetDefault(int32_t w, int32_t h) { return {w / 4, 0}; }

PathBox BoxOf(const tw::Rect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

} // namespace

CShapeCircle::CShapeCircle(MapViewServices* ownerView, CMapObject* ownerTopic) : ShapeClass(ownerView, ownerTopic)
{
    shapeKind = SHAPE_CIRCLE;
}

void CShapeCircle::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point) const
{
    outline.AddEllipse(BoxOf(r));
}

// With all four region bits set the code matches no row of kRegionBounds, so a drag may use the
// whole width, while the top pin holds the apex on the top edge.
CShapeTriangle::CShapeTriangle(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_TRIANGLE, REGION_MASK | PIN_TOP, ApexDefault)
{
}

void CShapeTriangle::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    outline.AddPolygon({{r.left + a.x, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.left + a.x, r.top}});
}

CShapeRectangle::CShapeRectangle(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic)
{
    shapeKind = SHAPE_RECTANGLE;
}

void CShapeRectangle::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point) const
{
    outline.AddPolygon({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}});
}

// No pin is set, so a drag changes both radii independently, each up to half its side.
CShapeRoundRect::CShapeRoundRect(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_ROUND_RECT, REGION_UPPER_LEFT, CornerRadiusDefault)
{
}

void CShapeRoundRect::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    AddRoundRectPath(outline, BoxOf(r), std::min(a.x, rect.Width() / 2), std::min(a.y, rect.Height() / 2));
}

void CShapeRoundRect::ResetAdjustPoint(const tw::Rect& r)
{
    // The base call must come first, since the corner sizes are taken from the point it computes.
    // Without them the next layout would bring back the old corner.
    CAdjustableShape::ResetAdjustPoint(r);
    cornerWidth = adjustPoint.x;
    cornerHeight = adjustPoint.y;
}

void CShapeRoundRect::SetAdjustPoint(int32_t index, int32_t x, int32_t y)
{
    CAdjustableShape::SetAdjustPoint(index, x, y);
    cornerWidth = x;
    cornerHeight = y;
}

void CShapeRoundRect::LayoutRect(const tw::Rect& r)
{
    // The point is rebuilt from the corner sizes and kept in the quarter where the corner is seen.
    const int32_t halfWidth = r.Width() / 2;
    const int32_t halfHeight = r.Height() / 2;
    // The sizes are fitted rather than scaled, and are not changed here: in the upright state a
    // cornerWidth of 15 gives x = 15 at width 100, 10 at width 20, and 15 again once the shape
    // grows.
    int32_t x = cornerWidth;
    int32_t y = cornerHeight;
    // The cases group the states by where the upright upper left quarter is displayed: 1 and 4
    // upper right, 2 and 7 lower right, 3 and 6 lower left, 0 and 5 upper left. They must agree
    // with the REGION_UPPER_LEFT row of kRegionTurns, or layout would place the point outside the
    // region a drag is clamped to.
    switch (orientation) {
    case 1:
    case 4:
        x = std::max(x, halfWidth);
        y = std::min(y, halfHeight);
        break;
    case 2:
    case 7:
        x = std::max(x, halfWidth);
        y = std::max(y, halfHeight);
        break;
    case 3:
    case 6:
        x = std::min(x, halfWidth);
        y = std::max(y, halfHeight);
        break;
    default:
        x = std::min(x, halfWidth);
        y = std::min(y, halfHeight);
        break;
    }
    adjustPoint = savedPoint = {x, y};
    referenceSize = r.GetSize();
    // Goes past CAdjustableShape, whose scaling of savedPoint has no part here: the point was just
    // computed for r.
    CNodeShape::LayoutRect(r);
}

void CShapeRoundRect::ChangeOrientation(uint8_t state)
{
    CAdjustableShape::ChangeOrientation(state);
    // In 100 by 60, the upright point (15, 10) becomes (85, 50) in state 2, and the sizes take
    // these display values, which LayoutRect then compares with the halves.
    cornerWidth = adjustPoint.x;
    cornerHeight = adjustPoint.y;
}

int32_t CShapeRoundRect::ReadAdjustPoints(tw::BinaryReader& in, int32_t remaining)
{
    // One point follows the count, whatever the count says.
    int32_t count = 0;
    tw::Point p;
    if (remaining < 12 || !in.ReadI32(count) || !in.ReadI32(p.x) || !in.ReadI32(p.y))
        return -1;
    // SetAdjustPoint also fills the corner sizes; if only the point were stored, the next layout
    // would replace it.
    SetAdjustPoint(0, p.x, p.y);
    return 12;
}

void CShapeRoundRect::CopyValues(const CMapObject& other)
{
    CAdjustableShape::CopyValues(other);
    if (const auto* source = dynamic_cast<const CShapeRoundRect*>(&other)) {
        cornerWidth = source->cornerWidth;
        cornerHeight = source->cornerHeight;
    }
}

CShapePentagon::CShapePentagon(MapViewServices* ownerView, CMapObject* ownerTopic) : ShapeClass(ownerView, ownerTopic)
{
    shapeKind = SHAPE_PENTAGON;
}

void CShapePentagon::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point) const
{
    const int32_t w = r.Width();
    // In a 100 by 50 rectangle the side corners lie 20 below the top and the bottom corners 20 in
    // from each side.
    const int32_t shoulder = r.top + tw::MulDiv(r.Height(), 2, 5);
    outline.AddPolygon({{r.left + w / 2, r.top}, {r.right, shoulder}, {r.right - w / 5, r.bottom},
                        {r.left + w / 5, r.bottom}, {r.left, shoulder}, {r.left + w / 2, r.top}});
}

// The upper left region limits a dragged inset to half the width, so the two top corners can meet
// but not cross.
CShapeHexagon::CShapeHexagon(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_HEXAGON, REGION_UPPER_LEFT | PIN_TOP, CornerInsetDefault)
{
}

void CShapeHexagon::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    const int32_t middle = r.top + r.Height() / 2;
    outline.AddPolygon({{r.left + a.x, r.top}, {r.right - a.x, r.top}, {r.right, middle}, {r.right - a.x, r.bottom},
                        {r.left + a.x, r.bottom}, {r.left, middle}, {r.left + a.x, r.top}});
}

CShapeParallelogram::CShapeParallelogram(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_PARALLELOGRAM, REGION_UPPER_LEFT | PIN_TOP, CornerInsetDefault)
{
}

// The same inset moves the top left corner right and the bottom right corner left, which keeps the
// slanted sides parallel.
void CShapeParallelogram::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    outline.AddPolygon({{r.left + a.x, r.top}, {r.right, r.top}, {r.right - a.x, r.bottom}, {r.left, r.bottom},
                        {r.left + a.x, r.top}});
}

CShapeTrapezoid::CShapeTrapezoid(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_TRAPEZOID, REGION_UPPER_LEFT | PIN_TOP, CornerInsetDefault)
{
}

void CShapeTrapezoid::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    outline.AddPolygon({{r.left + a.x, r.top}, {r.right - a.x, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                        {r.left + a.x, r.top}});
}

CShapeDiamond::CShapeDiamond(MapViewServices* ownerView, CMapObject* ownerTopic) : ShapeClass(ownerView, ownerTopic)
{
    shapeKind = SHAPE_DIAMOND;
}

void CShapeDiamond::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point) const
{
    const int32_t midX = r.left + r.Width() / 2;
    const int32_t midY = r.top + r.Height() / 2;
    outline.AddPolygon({{midX, r.top}, {r.right, midY}, {midX, r.bottom}, {r.left, midY}, {midX, r.top}});
}

CShapeStar::CShapeStar(MapViewServices* ownerView, CMapObject* ownerTopic) : ShapeClass(ownerView, ownerTopic)
{
    shapeKind = SHAPE_STAR;
}

void CShapeStar::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point) const
{
    // The star's ellipse is enlarged so that its five points touch the rectangle's top, sides and bottom.
    const int32_t a = r.Width() / 2;
    const int32_t b = r.Height() / 2;
    // For 200 by 100, a = 100 and b = 50 give k = 4 and i = 10, so the enlarged box is 208 by 110.
    // Its top stays in place, so the centre moves from 50 to 55 below the top.
    const int32_t k = int32_t(a - a * std::cos(0.31415926));
    const int32_t i = int32_t(b - b * std::cos(0.6632251044444445));
    const tw::Rect enlarged{r.left - k, r.top, r.right + k, r.bottom + i};
    const int32_t rx = enlarged.Width() / 2;
    const int32_t ry = enlarged.Height() / 2;
    outline.AddPolygon(BuildStarPolygon(enlarged.left + rx, enlarged.top + ry, rx, ry, 5));
}

namespace {

// The vertical radius is four fifths of half the height: a height of 100 gives 50, then 40. The
// polygon builder takes the angle before the point count, the reverse of the order here.
void AddLeaningStar(ShapeOutline& outline, const tw::Rect& r, int32_t points, int32_t angle)
{
    const int32_t rx = r.Width() / 2;
    const int32_t ry = tw::MulDiv(r.Height() / 2, 80, 100);
    outline.AddPolygon(BuildLeaningStarPolygon(r.left + rx, r.top + r.Height() / 2, rx, ry, angle, points));
}

} // namespace

CShapeStarLeanLeft::CShapeStarLeanLeft(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic)
{
    shapeKind = SHAPE_STAR_LEAN_LEFT;
}

void CShapeStarLeanLeft::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point) const
{
    AddLeaningStar(outline, r, 13, 10);
}

CShapeStarLeanRight::CShapeStarLeanRight(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic)
{
    shapeKind = SHAPE_STAR_LEAN_RIGHT;
}

void CShapeStarLeanRight::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point) const
{
    AddLeaningStar(outline, r, 12, -15);
}
