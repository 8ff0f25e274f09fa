#pragma once
// The block arrows (kinds 33-41) and callouts (kinds 81-83). The arrows' adjust point sets the head
// length and shaft width; the callouts' point is the tip of the tail.
#include "shapes/AdjustableShape.h"

// The left arrow.
class CShapeArrowLeft final : public ShapeClass<CShapeArrowLeft, CAdjustableShape> {
public:
    CShapeArrowLeft(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The right arrow.
class CShapeArrowRight final : public ShapeClass<CShapeArrowRight, CAdjustableShape> {
public:
    CShapeArrowRight(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The up arrow.
class CShapeArrowUp final : public ShapeClass<CShapeArrowUp, CAdjustableShape> {
public:
    CShapeArrowUp(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The down arrow.
class CShapeArrowDown final : public ShapeClass<CShapeArrowDown, CAdjustableShape> {
public:
    CShapeArrowDown(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The left-right arrow.
class CShapeArrowLeftRight final : public ShapeClass<CShapeArrowLeftRight, CAdjustableShape> {
public:
    CShapeArrowLeftRight(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The up-down arrow.
class CShapeArrowUpDown final : public ShapeClass<CShapeArrowUpDown, CAdjustableShape> {
public:
    CShapeArrowUpDown(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The right arrow with two stripes behind it.
class CShapeArrowStriped final : public ShapeClass<CShapeArrowStriped, CAdjustableShape> {
public:
    CShapeArrowStriped(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The right arrow with a notched tail.
class CShapeArrowNotched final : public ShapeClass<CShapeArrowNotched, CAdjustableShape> {
public:
    CShapeArrowNotched(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The chevron.
class CShapeChevron final : public ShapeClass<CShapeChevron, CAdjustableShape> {
public:
    CShapeChevron(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The rectangular callout.
class CShapeCalloutRect final : public ShapeClass<CShapeCalloutRect, CAdjustableShape> {
public:
    CShapeCalloutRect(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The rounded-rectangle callout.
class CShapeCalloutRoundRect final : public ShapeClass<CShapeCalloutRoundRect, CAdjustableShape> {
public:
    CShapeCalloutRoundRect(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};

// The oval callout.
class CShapeCalloutOval final : public ShapeClass<CShapeCalloutOval, CAdjustableShape> {
public:
    CShapeCalloutOval(MapViewServices* ownerView, CMapObject* ownerTopic);
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const override;
};
