/*
 * Declares the basic shape classes, each of which supplies its figure through BuildOutline.
 * Classes that name CAdjustableShape as the second argument of ShapeClass have a point the user
 * can drag; the others ignore the adjust argument. CShapeRoundRect alone adds state of its own,
 * and it overrides layout, reset, setting, copying, reading and turning to keep that state in step
 * with the point.
 */
#pragma once
// The basic outlines: circle, triangle, rectangle, rounded rectangle, pentagon, hexagon, parallelogram,
// trapezoid, diamond and three stars (kinds 1-9 and 12-14).
#include "shapes/AdjustableShape.h"

class CShapeCircle : public ShapeClass<CShapeCircle> {
public:
    CShapeCircle(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;

protected:
    // An ellipse in its rectangle looks the same in every orientation.
    bool TurnsWithOrientation() const override { return false; }
};

// Only the point's x is used: it places the apex along the top edge, by default at half the width.
class CShapeTriangle final : public ShapeClass<CShapeTriangle, CAdjustableShape> {
public:
    CShapeTriangle(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

class CShapeRectangle : public ShapeClass<CShapeRectangle> {
public:
    CShapeRectangle(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The adjust point sets the corner radii; the last committed radii are kept as corner sizes, from which
// layout rebuilds the point.
class CShapeRoundRect final : public ShapeClass<CShapeRoundRect, CAdjustableShape> {
public:
    CShapeRoundRect(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;

    // Replaces the proportional scaling of CAdjustableShape by a fit of the corner sizes into the
    // new rectangle.
    void LayoutRect(const tw::Rect& r) override;
    void ResetAdjustPoint(const tw::Rect& r) override;
    void SetAdjustPoint(int32_t index, int32_t x, int32_t y) override;
    // The sizes must be copied along with the point, since layout would otherwise rebuild the
    // target's former corner.
    void CopyValues(const CMapObject& other) override;

    // Both sizes are the point's display coordinates, measured from the left and top edges: a
    // corner 15 wide seen at the right of a shape 100 wide is held as 85. The initial 10 serves a
    // layout that runs before a point has been set.
    int32_t cornerWidth = 10;
    int32_t cornerHeight = 10;

protected:
    // Needs 12 bytes, the count and one point, where the base class also accepts a count of 0 or
    // of several points.
    int32_t ReadAdjustPoints(tw::BinaryReader& in, int32_t remaining) override;
    void ChangeOrientation(uint8_t state) override;
};

class CShapePentagon final : public ShapeClass<CShapePentagon> {
public:
    CShapePentagon(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The point's x insets the top and bottom corners from both sides: 25 by default at a width of
// 100, which leaves a top edge of 50.
class CShapeHexagon final : public ShapeClass<CShapeHexagon, CAdjustableShape> {
public:
    CShapeHexagon(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

class CShapeParallelogram final : public ShapeClass<CShapeParallelogram, CAdjustableShape> {
public:
    CShapeParallelogram(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The inset shortens the top side at both ends, while the bottom side keeps the full width.
class CShapeTrapezoid final : public ShapeClass<CShapeTrapezoid, CAdjustableShape> {
public:
    CShapeTrapezoid(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

class CShapeDiamond : public ShapeClass<CShapeDiamond> {
public:
    CShapeDiamond(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

class CShapeStar final : public ShapeClass<CShapeStar> {
public:
    CShapeStar(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// Uses 13 points and an angle of 10, against 12 and -15 for CShapeStarLeanRight, so the two are
// not mirror images.
class CShapeStarLeanLeft final : public ShapeClass<CShapeStarLeanLeft> {
public:
    CShapeStarLeanLeft(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

class CShapeStarLeanRight final : public ShapeClass<CShapeStarLeanRight> {
public:
    CShapeStarLeanRight(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};
