#pragma once
// Moving subtrees only at their top while one command runs: a level command, or a layout style applied
// to a selection (the full layout of every topic with children, deepest first). Each collapse or
// expansion moves the siblings of every ancestor with their whole subtrees and measures the boxes of
// those subtrees, and each full pass moves every child's subtree and the siblings stacked before it
// again at every level above, and reflects the subtree of every child that crosses to the other side:
// a walk of nearly the whole tree per topic. Here a moved topic moves itself and keeps the offset for its
// descendants, a topic that crosses keeps their reflection, both handed down only when a later step
// reaches below it, and each topic keeps what its visible subtree adds to its box. Positions, lines and
// boxes come out as moving, reflecting and measuring every subtree at once gives: see CanHold and
// ReflectionBelow for when a move or a reflection is made at once after all.
#include "platform/Geometry.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class CTopic;

namespace layout {

// Where a run sends a topic's descendants before they are put in place: moves, and reflections about an
// axis where a topic crossed to the other side of its parent. Each coordinate v becomes sign * v + offset.
struct HeldPlacement {
    tw::Point sign{1, 1};
    tw::Point offset{};
    // The same for the bends of the descendants' lines, which a reflection may leave where they are.
    tw::Point bendSign{1, 1};
    tw::Point bendOffset{};
    tw::Point moved{};          // every move summed, reflections left out: what a line's band edges follow
    tw::Point sinceReflected{}; // the moves since the last reflection
    bool reflected = false;

    static HeldPlacement Move(tw::Point by);
    // The reflection v -> across - v of x, or of y when vertical; bendsToo: the bends are reflected too.
    static HeldPlacement Reflection(bool vertical, int32_t across, bool bendsToo);
    // This placement, then the next.
    HeldPlacement Then(const HeldPlacement& next) const;
};

// The lowest and highest of some coordinates; empty while low > high.
struct CoordinateSpan {
    int32_t low = 1 << 30;
    int32_t high = -(1 << 30);

    bool IsEmpty() const { return low > high; }
    void Join(int32_t value)
    {
        low = value < low ? value : low;
        high = value > high ? value : high;
    }
    void Join(const CoordinateSpan& other)
    {
        low = other.low < low ? other.low : low;
        high = other.high > high ? other.high : high;
    }
    // Each coordinate v becomes sign * v + offset.
    void Place(int32_t sign, int32_t offset);
};

// What a run keeps for one topic; the topic points to it (CTopic::heldEntry) while the run lasts.
struct HeldEntry {
    CTopic* topic = nullptr;
    HeldPlacement pending;       // not yet applied to the descendants
    tw::Rect added;              // what the shown subtree adds to the topic's box, in place
    tw::Rect lowestSides;        // each side's lowest value among the descendants' rectangles, in place
    tw::Rect highestSides;       // each side's highest value among them
    CoordinateSpan pointsX;      // x of the set points of the descendants' branch lines, in place (or wider)
    CoordinateSpan bendsX, bendsY; // the set bends of those lines, in place
    bool plain = false;          // every descendant is reflected as the topic's subtree (see ReflectionBelow)
    bool known = false;          // the boxes, spans and plain are up to date
    bool owed = false;           // the descendants are owed a move, even one that sums to nothing
    int8_t carriesAttached = -1; // a descendant or its line carries attached objects (-1: not asked)
    uint32_t settleMark = 0;     // on the way from an owing topic to the top, in the last SettleAll
};

class HeldSubtreeMoves {
public:
    // Holds moves in the tree of the member only: other trees (topics hung from topics or lines) are
    // moved by their holders, which the kept boxes would not follow.
    explicit HeldSubtreeMoves(const CTopic& member);
    // Holds moves in the tree of the latest full pass (PrepareLayout).
    HeldSubtreeMoves() = default;
    HeldSubtreeMoves(const HeldSubtreeMoves&) = delete;
    HeldSubtreeMoves& operator=(const HeldSubtreeMoves&) = delete;
    ~HeldSubtreeMoves();

    // Before a step changes the topic: the topic, its ancestors and their children are put in place.
    // The step's extents and moves are those of the topic's tree.
    void PrepareStep(CTopic& topic);
    // Before a full pass places the parent's children: the parent and its ancestors are put in place, and
    // its box and theirs are dropped, as the pass restyles children it may not move. A parent in another
    // tree first settles what is held, and the moves of that tree are held from then on.
    void PrepareLayout(CTopic& parent);
    // Right before the topic expands or collapses: the boxes that change with it are dropped (for a
    // collapse also those of the descendants that collapse with it).
    void PrepareExpand(CTopic& topic);
    void PrepareCollapse(CTopic& topic);
    // The same as topic.GetExtent(), for a topic that is in place (nothing held above it).
    tw::Rect Extent(CTopic& topic);
    // The same as parent.UnionChildSubtrees(bounds, skippedChild), for a parent that is in place.
    void UnionChildSubtrees(CTopic& parent, tw::Rect& bounds, int32_t skippedChild);
    // The same as topic.MoveWithChildren(dx, dy), for a topic that is in place.
    void MoveWithChildren(CTopic& topic, int32_t dx, int32_t dy);
    // The same as topic.MoveSubtreeBy(dx, dy), for a topic that is in place.
    void MoveSubtreeBy(CTopic& topic, int32_t dx, int32_t dy);
    // Puts the children of a topic that is in place where they belong.
    void PlaceChildren(CTopic& topic);
    // A topic that changed side, or was reflected itself, holds the reflection of its descendants about
    // the axis (as CTopic::MirrorSubtree gives it) where handing it down later gives the same; false when
    // it cannot, and the caller reflects its children, which are in place (PlaceChildren).
    bool HoldReflection(CTopic& topic, const tw::Point& axis);
    // Before a change that kept boxes cannot follow (a subtree carried across its parent, or one that
    // hanging objects reach into reflected), made the straightforward way: everything below the topic is put in place, and the boxes of the topic, its
    // subtree and its ancestors are dropped.
    void ReleaseSubtree(CTopic& topic);
    // Puts everything below a topic that is in place where it belongs.
    void SettleSubtree(CTopic& topic);
    // Puts everything held where it belongs.
    void SettleAll();

private:
    using Entry = HeldEntry;

    Entry& EntryOf(CTopic& topic);
    // The topic's entry if it has one.
    static Entry* Find(const CTopic* topic);
    // The topic's entry with its boxes, spans and plain up to date; hands down what it holds. A topic
    // without children gets none: it is given a shared entry that holds nothing.
    const Entry& Known(CTopic& topic);
    void Shift(Entry& entry, tw::Point by);
    // Moves the kept boxes and spans with the descendants; `own` is the topic's rectangle once placed.
    void Place(Entry& entry, const HeldPlacement& placement, const tw::Rect& own);
    bool CarriesAttached(CTopic& topic);
    bool CanHold(CTopic& topic, tw::Point by);
    // The reflection of the topic's descendants about the axis, when it can be held.
    std::optional<HeldPlacement> ReflectionBelow(CTopic& topic, bool vertical, int32_t across);
    // Puts a child where the topic's held placement, which reflects, sends it.
    void PlaceReflected(CTopic& child, const CTopic& topic, const HeldPlacement& placement);
    // Moves the topic's children by what it holds for them, who then hold it for theirs.
    void HandDown(CTopic& topic);
    // Drops the kept box of a topic and of its ancestors.
    void Forget(CTopic* topic);
    void ForgetSubtree(CTopic& topic);

    // Hands down what the topic's ancestors hold, from the top; returns the top of its tree.
    const CTopic* PlaceWithAncestors(CTopic& topic);
    // Before the topic itself moves, while it is where its descendants' held placement has it: whether
    // they can hold the move; when they cannot, its children are put in place.
    bool BeginMoveBelow(CTopic& topic, tw::Point by);
    // After it moved: the topic holds the move for its descendants, or its children move at once and
    // hold it for theirs where they can.
    void EndMoveBelow(CTopic& topic, tw::Point by, bool holding);
    void Owe(Entry& entry, const HeldPlacement& placement);
    // Settles the owing subtrees among the marked topics below a marked one.
    void SettleMarked(CTopic& topic);
    // Drops every entry, clearing the topics' pointers to them.
    void Clear();

    // Entries stay where they are as more are added, so that the topics can point to theirs.
    std::deque<Entry> entries;
    // Entries that came to owe their descendants a move since the last SettleAll.
    std::vector<Entry*> owing;
    const CTopic* root = nullptr;
    uint32_t settlePass = 0;
    bool stepInTree = false; // the current step works in the tree of the root
};

// Each step through the held moves of a running command, or the straightforward way without one (null).
tw::Rect ExtentOf(CTopic& topic, HeldSubtreeMoves* held);
void UnionChildSubtrees(CTopic& parent, tw::Rect& bounds, int32_t skippedChild, HeldSubtreeMoves* held);
void MoveWithChildren(CTopic& topic, int32_t dx, int32_t dy, HeldSubtreeMoves* held);
void MoveSubtreeBy(CTopic& topic, int32_t dx, int32_t dy, HeldSubtreeMoves* held);

} // namespace layout
