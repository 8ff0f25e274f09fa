#pragma once
// What every layout step reads besides the topics: the spacing and branch colour rules of the view's
// document, the canvas that bounds sibling zones, centres that truncate toward zero, and the mirror
// tables of anchor codes.
#include "model/HeldSubtreeMoves.h"
#include "model/LayoutDelta.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

class CBranchLine;
class CTopic;
class MapViewServices;
struct CStyleRecord;

namespace layout {

struct Gaps {
    int32_t sibling = 0; // between neighbouring child boxes
    int32_t parent = 0;  // between a topic and its children's boxes
};

// The default style of the view's document; null without a view or a document.
const CStyleRecord* DocumentStyle(MapViewServices* view);
// The gaps a topic uses for its own children: the root values for a root (depth 0), else the others.
// Without a document, the values of a new document.
Gaps GapsBelow(const CTopic& parent);
// The style record's plain sibling and child gaps, whatever the level.
int32_t SiblingGap(MapViewServices* view);
int32_t ChildGap(MapViewServices* view);
// The view's canvas; the default canvas without a view.
tw::Size CanvasSize(MapViewServices* view);

// The layout records of a topic and of each of its ancestors, nearest first: one per level of the chain.
std::vector<LayoutDelta> AncestorDeltas(const CTopic& from);

// The branch points of every topic that a change of extent under a topic may move: the layout moves the
// children of that topic and of each of its ancestors with their subtrees and the topics hanging from
// them, and a line point moved past the canvas's edge counts as unset, so moving back leaves it there.
// Each topic comes before its parent or holder, and each level before the one above it. None under no
// topic.
BranchBends BranchBendsAround(const CTopic* changed);
// The branch points of every topic below a topic and hanging from one of them, each listed before its
// parent or holder: a change that mirrors or carries a subtree across places their lines anew, which the
// way back cannot tell.
BranchBends SubtreeBranchBends(const CTopic& top);
// The branch points of the topics hanging from a branch line, each with its subtree, listed as above:
// rebuilding the line carries them along its midpoint.
BranchBends LineHangingBends(const CBranchLine& line);

// The branch bends that the records of one level operation (hiding or showing levels under a topic)
// keep for their undo. Each collapse or expansion on its own keeps the bends around its parent, which
// is nearly the whole tree again for every record. Undoing the operation undoes its records last to
// first, and the first record's bends, put back last, cover the area of every later record as it stood
// before the operation: that record alone keeps the bends, of the whole tree, and the others none.
class LevelRunBends {
public:
    explicit LevelRunBends(const CTopic& member);
    // What the next collapse or expansion record keeps: the whole tree's bends the first time, then none.
    BranchBends TakeForRecord();
    // The subtree moves of the run, held at their tops until the run ends.
    HeldSubtreeMoves& Moves() { return moves; }

private:
    const CTopic* top;
    bool taken = false;
    HeldSubtreeMoves moves;
};

constexpr bool IsVertical(int32_t style) { return style >= 8; }
constexpr int32_t Centre(int32_t a, int32_t b) { return (a + b) / 2; }
inline int32_t CentreX(const tw::Rect& r) { return Centre(r.left, r.right); }
inline int32_t CentreY(const tw::Rect& r) { return Centre(r.top, r.bottom); }

// The same end of a line on the other side: left and right swapped, or top and bottom.
uint8_t MirrorAnchorLeftRight(uint8_t anchor);
uint8_t MirrorAnchorTopBottom(uint8_t anchor);
// Top and bottom swapped for a vertical layout, left and right otherwise.
inline uint8_t MirrorAnchor(uint8_t anchor, bool vertical)
{
    return vertical ? MirrorAnchorTopBottom(anchor) : MirrorAnchorLeftRight(anchor);
}
// A style placing children on the other side: 2/4/6 and 3/5/7 swap for horizontal parents, 8 and 9 for
// vertical ones; every other style stays.
uint8_t MirroredStyle(uint8_t style, uint8_t parentStyle);

// Reflection about an axis coordinate; 0 means that coordinate is not reflected.
inline int32_t MirrorCoordinate(int32_t value, int32_t axis) { return axis != 0 ? 2 * axis - value : value; }
tw::Rect MirrorRect(const tw::Rect& r, const tw::Point& axis);
inline tw::Point MirrorPoint(tw::Point p, const tw::Point& axis)
{
    return {MirrorCoordinate(p.x, axis.x), MirrorCoordinate(p.y, axis.y)};
}

// Where a reflection puts the bends of a branch line: each coordinate v of a set bend becomes
// sign * v + offset. A bend counts as set when its x is 0 or more, and with bothCoordinates only when
// its y is too.
struct BendPlacement {
    tw::Point sign{1, 1};
    tw::Point offset{};
    bool bothCoordinates = true;

    // The reflection about an axis (MirrorPoint): both coordinates must be 0 or more.
    static BendPlacement Reflecting(const tw::Point& axis)
    {
        return {{axis.x != 0 ? -1 : 1, axis.y != 0 ? -1 : 1}, {2 * axis.x, 2 * axis.y}, true};
    }
    void Apply(tw::Point& bend) const
    {
        if (bend.x >= 0 && (!bothCoordinates || bend.y >= 0))
            bend = {sign.x * bend.x + offset.x, sign.y * bend.y + offset.y};
    }
};

} // namespace layout
