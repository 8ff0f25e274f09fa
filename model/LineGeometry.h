#pragma once
// Geometry that relationship lines and branch lines share: where an anchor code puts a line end on a
// rectangle, arrowheads, and the small squares laid along a line that answer hit tests cheaply and
// give the line its bounds and midpoint.
#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

namespace linegeom {

// An unset point of a line is (-1, -1); a point counts as set when its x is not negative.
inline bool IsSet(tw::Point p) { return p.x >= 0; }

// The anchor place of code on r (right, left, top and bottom middles, the centre, the four corners);
// any other code gives the fallback.
tw::Point AnchorPlace(uint8_t code, const tw::Rect& r, tw::Point fallback);

// The arrowhead with its tip at tip, pointing away from from, for a pen of that width: tip, the two
// corners, then the base centre twice. All five are the tip when from equals it.
void ComputeArrowHead(tw::Point from, tw::Point tip, int32_t penWidth, tw::Point out[5]);

// The box holding an arrowhead's tip and corners.
tw::Rect ArrowHeadBox(const tw::Point arrow[5]);

// Squares of half-size r every third unit from a to b (one square when a and b are that close).
void AddSegmentHitRects(std::vector<tw::Rect>& rects, tw::Point a, tw::Point b, int32_t r);
// Squares along the cubic Bezier of the four points, sampled in 40 steps.
void AddCurveHitRects(std::vector<tw::Rect>& rects, const tw::Point controls[4], int32_t r);
// The box of an axis-parallel segment, grown by r on every side.
void AddBoxHitRect(std::vector<tw::Rect>& rects, tw::Point a, tw::Point b, int32_t r);

// The centre of the middle hit rectangle, or halfway from a to b when there are none.
tw::Point MidPointOf(const std::vector<tw::Rect>& rects, tw::Point a, tw::Point b);

// The union of the hit rectangles; the rectangle spanned by a and b when there are none.
tw::Rect HitRectsBounds(const std::vector<tw::Rect>& rects, tw::Point a, tw::Point b);

} // namespace linegeom
