/*
 * Builds the outlines of the adjustable arrows and callouts. Each constructor hands its base a
 * kind number, the region flags for the adjust point and a function that works out the default
 * point from width and height. BuildOutline then receives the drawing rectangle and that point,
 * measured from the rectangle's top left corner, and writes absolute coordinates into the outline.
 * Polygons end by repeating their first point. The callouts share one tail helper and differ in
 * the body they put above it.
 */
#include "shapes/BlockArrows.h"

#include <algorithm>

namespace {

// Left, up, left-right and up-down arrows.
tw::Point QuarterDefault(int32_t w, int32_t h) { return {w / 4, h / 4}; }
// Right, striped and notched arrows: the head begins three quarters across.
tw::Point HeadRightDefault(int32_t w, int32_t h) { return {3 * w / 4, h / 4}; }
// For a rectangle 100 wide and 200 high this gives (25, 150): the shaft is inset 25 from each side
// and the head takes the last 50.
tw::Point HeadDownDefault(int32_t w, int32_t h) { return {w / 4, 3 * h / 4}; }
// The y is 0 because the chevron's outline reads a.x alone, which matches the PIN_TOP flag in its
// constructor.
tw::Point ChevronDefault(int32_t w, int32_t h) { return {3 * w / 4, 0}; }
tw::Point CalloutTipDefault(int32_t w, int32_t h) { return {w / 4, h}; }

// Goes with AddCalloutTail, which puts the tip on r.bottom whatever a.y holds, so only the
// horizontal position shapes the tail.
constexpr int32_t kCalloutConstraint = REGION_LOWER_HALF | PIN_BOTTOM;

// The tail from the body's centre line to the tip on the bottom edge; its base tilts toward a tip in the
// left or right third.
void AddCalloutTail(ShapeOutline& outline, const tw::Rect& r, tw::Point a)
{
    const int32_t w = r.Width();
    const int32_t h = r.Height();
    // A positive skew raises the left end of the base and lowers the right one, which keeps the
    // base roughly square to a tail leaning left. With w = 240, h = 160 and a.x = 60, the tip is
    // left of 80, so skew is 20 and the base runs from (90, 60) to (150, 100).
    const int32_t skew = a.x < w / 3 ? h / 8 : a.x > (2 * w) / 3 ? -(h / 8) : 0;
    const tw::Point tip{r.left + a.x, r.bottom};
    // The base is a quarter of the width, and its lowest end is at five eighths of the height.
    // That lies inside the body, which reaches down to eight ninths, so tail and body overlap
    // without a gap.
    outline.AddPolygon({tip, {r.left + w / 2 - w / 8, r.top + h / 2 - skew}, {r.left + w / 2 + w / 8, r.top + h / 2 + skew}, tip});
}

// The callout body fills the upper eight ninths.
int32_t CalloutBodyHeight(const tw::Rect& r) { return (8 * r.Height()) / 9; }

} // namespace

// The upper half suits the outline, which mirrors a.y at the bottom edge: beyond half the height
// the two shaft edges would change places.
CShapeArrowLeft::CShapeArrowLeft(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_ARROW_LEFT, REGION_UPPER_HALF, QuarterDefault)
{
}

void CShapeArrowLeft::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    const int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, mid = T + r.Height() / 2;
    // With a rectangle of 200 by 100 at the origin and the default (50, 25), the head spans x 0 to
    // 50 and the shaft y 25 to 75.
    outline.AddPolygon({{L, mid}, {L + a.x, T}, {L + a.x, T + a.y}, {R, T + a.y}, {R, B - a.y}, {L + a.x, B - a.y},
                        {L + a.x, B}, {L, mid}});
}

CShapeArrowRight::CShapeArrowRight(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_ARROW_RIGHT, REGION_UPPER_HALF, HeadRightDefault)
{
}

void CShapeArrowRight::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    const int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, mid = T + r.Height() / 2;
    // Here a.x is where the head begins, not its length: 150 in a width of 200 leaves a head of
    // 50.
    outline.AddPolygon({{L, T + a.y}, {L + a.x, T + a.y}, {L + a.x, T}, {R, mid}, {L + a.x, B}, {L + a.x, B - a.y},
                        {L, B - a.y}, {L, T + a.y}});
}

// The axes swap roles for vertical arrows: a.x is the shaft's inset, mirrored at the right side,
// so it belongs in the left half, while a.y is the head length.
CShapeArrowUp::CShapeArrowUp(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_ARROW_UP, REGION_LEFT_HALF, QuarterDefault)
{
}

void CShapeArrowUp::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    const int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, mid = L + r.Width() / 2;
    outline.AddPolygon({{L, T + a.y}, {mid, T}, {R, T + a.y}, {R - a.x, T + a.y}, {R - a.x, B}, {L + a.x, B},
                        {L + a.x, T + a.y}, {L, T + a.y}});
}

CShapeArrowDown::CShapeArrowDown(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_ARROW_DOWN, REGION_LEFT_HALF, HeadDownDefault)
{
}

void CShapeArrowDown::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    const int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, mid = L + r.Width() / 2;
    // a.y is measured from the top, so the head length is the height less a.y.
    outline.AddPolygon({{L + a.x, T}, {R - a.x, T}, {R - a.x, T + a.y}, {R, T + a.y}, {mid, B}, {L, T + a.y},
                        {L + a.x, T + a.y}, {L + a.x, T}});
}

// Both coordinates are mirrored, so the point belongs in the upper left quarter; past half the
// width the two heads would run into each other.
CShapeArrowLeftRight::CShapeArrowLeftRight(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_ARROW_LEFT_RIGHT, REGION_UPPER_LEFT, QuarterDefault)
{
}

void CShapeArrowLeftRight::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    const int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, mid = T + r.Height() / 2;
    outline.AddPolygon({{L, mid}, {L + a.x, T}, {L + a.x, T + a.y}, {R - a.x, T + a.y}, {R - a.x, T}, {R, mid},
                        {R - a.x, B}, {R - a.x, B - a.y}, {L + a.x, B - a.y}, {L + a.x, B}, {L, mid}});
}

CShapeArrowUpDown::CShapeArrowUpDown(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_ARROW_UP_DOWN, REGION_UPPER_LEFT, QuarterDefault)
{
}

void CShapeArrowUpDown::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    const int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, half = r.Width() / 2;
    // The top tip counts from the left and the bottom tip from the right. An even width puts both
    // at the same x.
    outline.AddPolygon({{L, T + a.y}, {L + half, T}, {R, T + a.y}, {R - a.x, T + a.y}, {R - a.x, B - a.y},
                        {R, B - a.y}, {R - half, B}, {L, B - a.y}, {L + a.x, B - a.y}, {L + a.x, T + a.y},
                        {L, T + a.y}});
}

CShapeArrowStriped::CShapeArrowStriped(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_ARROW_STRIPED, REGION_UPPER_RIGHT, HeadRightDefault)
{
}

void CShapeArrowStriped::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    // The stripes scale with the width: at 240, u is 10, so they cover 0 to 10 and 20 to 40 and
    // the arrow itself starts at 50. Below a width of 24, u is 0 and both stripes shrink to
    // nothing.
    const int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, u = r.Width() / 24;
    const int32_t top = T + a.y, bottom = B - a.y;
    outline.AddPolygon({{L, top}, {L + u, top}, {L + u, bottom}, {L, bottom}, {L, top}});
    outline.AddPolygon({{L + 2 * u, top}, {L + 4 * u, top}, {L + 4 * u, bottom}, {L + 2 * u, bottom}, {L + 2 * u, top}});
    // The head's base must stay right of 5 * u for the shaft to keep a positive length.
    outline.AddPolygon({{L + 5 * u, top}, {L + a.x, top}, {L + a.x, T}, {R, T + r.Height() / 2}, {L + a.x, B},
                        {L + a.x, bottom}, {L + 5 * u, bottom}, {L + 5 * u, top}});
}

CShapeArrowNotched::CShapeArrowNotched(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_ARROW_NOTCHED, REGION_UPPER_RIGHT, HeadRightDefault)
{
}

void CShapeArrowNotched::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    const int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, mid = T + r.Height() / 2;
    // The notch point at R - a.x is as far from the left edge as the head is long. In a width of
    // 200 with a.x = 150, both are 50.
    outline.AddPolygon({{L, T + a.y}, {L + a.x, T + a.y}, {L + a.x, T}, {R, mid}, {L + a.x, B}, {L + a.x, B - a.y},
                        {L, B - a.y}, {R - a.x, mid}, {L, T + a.y}});
    outline.MakeWindingOutline();
}

CShapeChevron::CShapeChevron(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_CHEVRON, REGION_UPPER_RIGHT | PIN_TOP, ChevronDefault)
{
}

void CShapeChevron::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    const int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, mid = T + r.Height() / 2;
    // The notch is as deep as the point, so equal chevrons set side by side would fit into each
    // other.
    outline.AddPolygon({{L, T}, {L + a.x, T}, {R, mid}, {L + a.x, B}, {L, B}, {R - a.x, mid}, {L, T}});
    outline.MakeWindingOutline();
}

CShapeCalloutRect::CShapeCalloutRect(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_CALLOUT_RECT, kCalloutConstraint, CalloutTipDefault)
{
}

void CShapeCalloutRect::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    // The body stops short of the bottom to leave room for the tip: of a height of 180 it takes
    // 160.
    outline.AddRectangle({r.left, r.top, r.Width(), CalloutBodyHeight(r)});
    outline.MakeWindingOutline();
    AddCalloutTail(outline, r, a);
    outline.MakeWindingOutline();
}

CShapeCalloutRoundRect::CShapeCalloutRoundRect(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_CALLOUT_ROUND_RECT, kCalloutConstraint, CalloutTipDefault)
{
}

void CShapeCalloutRoundRect::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    // The radius comes from the whole rectangle, not the body. Two corners take at most half the
    // full height, which still fits in a body of eight ninths.
    const int32_t radius = std::min(r.Width(), r.Height()) / 4;
    AddRoundRectPath(outline, {r.left, r.top, r.Width(), CalloutBodyHeight(r)}, radius, radius);
    // The tail goes in before MakeWindingOutline, so that the call covers body and tail together.
    AddCalloutTail(outline, r, a);
    outline.MakeWindingOutline();
}

CShapeCalloutOval::CShapeCalloutOval(MapViewServices* ownerView, CMapObject* ownerTopic)
    : ShapeClass(ownerView, ownerTopic, SHAPE_CALLOUT_OVAL, kCalloutConstraint, CalloutTipDefault)
{
}

void CShapeCalloutOval::BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point a) const
{
    outline.AddEllipse({r.left, r.top, r.Width(), CalloutBodyHeight(r)});
    AddCalloutTail(outline, r, a);
    outline.MakeWindingOutline();
}
