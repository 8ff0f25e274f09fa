#pragma once
// Geometry that relationship lines and branch lines share: where an anchor code puts a line end on a
// rectangle, arrowheads, and the squares laid along a line that give it its bounds and midpoint.
#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace linegeom {

// An unset point of a line is (-1, -1); a point counts as set when its x is not negative.
inline bool IsSet(tw::Point p) { return p.x >= 0; }

// The anchor place of code on r (right, left, top and bottom middles, the centre, the four corners);
// any other code gives the fallback.
tw::Point AnchorPlace(uint8_t code, const tw::Rect& r, tw::Point fallback);
// Whether the code has a place of its own on a rectangle (else AnchorPlace gives the fallback): the codes
// AnchorPlace lists.
inline bool HasAnchorPlace(uint8_t code)
{
    return code == 1 || code == 2 || code == 4 || code == 5 || (code >= 8 && code <= 12);
}

// The control points of a fresh curve from its ends (points 0 and 3): a third of the way from each end,
// truncated toward zero.
void PlaceAtThirds(tw::Point curve[4]);

// The arrowhead with its tip at tip, pointing away from from, for a pen of that width: tip, the two
// corners, then the base centre twice. All five are the tip when from equals it.
void ComputeArrowHead(tw::Point from, tw::Point tip, int32_t penWidth, tw::Point out[5]);

// The box holding an arrowhead's tip and corners.
tw::Rect ArrowHeadBox(const tw::Point arrow[5]);

// The small squares laid along a line, and the boxes of an elbow's segments, that give the line its
// bounds and midpoint. A straight piece holds a square every third unit of its length, so the squares
// are kept as runs and worked out only where asked: a line costs the same whatever its length.
class HitArea {
public:
    void Clear() { runs_.clear(); }
    // Squares of half-size r every third unit from a to b (one square when a and b are that close).
    void AddSegment(tw::Point a, tw::Point b, int32_t r);
    // Squares along the cubic Bezier of the four points, sampled in 40 steps.
    void AddCurve(const tw::Point controls[4], int32_t r);
    // The box of an axis-parallel segment, grown by r on every side.
    void AddBox(tw::Point a, tw::Point b, int32_t r);
    // Room for this many more pieces, so that a line placed for the first time takes no more than it needs.
    void Reserve(size_t pieces) { runs_.reserve(runs_.size() + pieces); }

    // Moves every rectangle by (dx, dy): what adding the moved pieces would give.
    void Offset(int32_t dx, int32_t dy);

    bool IsEmpty() const { return runs_.empty(); }
    int64_t Count() const;
    // The rectangle at index, in the order they were added (0 <= index < Count()).
    tw::Rect At(int64_t index) const;
    // The centre of the middle rectangle, or halfway from a to b when there are none.
    tw::Point MidPoint(tw::Point a, tw::Point b) const;
    // The union of the rectangles; the rectangle spanned by a and b when there are none.
    tw::Rect Bounds(tw::Point a, tw::Point b) const;

private:
    // Squares at from + (step x i, truncated) for i = 0 .. steps; a box is a run of one given rectangle,
    // told apart by a negative step count. Every line of a map keeps its runs, so a run keeps to 32 bytes.
    struct Run {
        static constexpr int32_t kBox = -1;
        tw::Point from;
        int32_t steps = 0;
        int32_t r = 0;
        union {
            struct {
                double x;
                double y;
            } step;
            tw::Rect box;
        };

        Run() : step{0, 0} {}
        bool IsBox() const { return steps == kBox; }
        int64_t Count() const { return IsBox() ? 1 : int64_t(steps) + 1; }
        tw::Rect At(int32_t i) const;
        tw::Rect Bounds() const;
    };
    static_assert(sizeof(Run) == 32);
    std::vector<Run> runs_;
};

} // namespace linegeom
