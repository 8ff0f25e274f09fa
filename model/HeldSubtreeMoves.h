#pragma once
// Moving subtrees only at their top while one level command runs. Each collapse or expansion of the
// command moves the siblings of every ancestor with their whole subtrees and measures the boxes of
// those subtrees: a walk of nearly the whole tree per topic. Here a moved topic moves itself and keeps
// the offset for its descendants, handed down only when a later step reaches below it, and each topic
// keeps what its visible subtree adds to its box. Positions, lines and boxes come out as moving and
// measuring every subtree at once gives: see CanHold for when a move is made at once after all.
#include "platform/Geometry.h"

#include <cstdint>
#include <deque>

class CTopic;

namespace layout {

// What a run keeps for one topic; the topic points to it (CTopic::heldEntry) while the run lasts.
struct HeldEntry {
    CTopic* topic = nullptr;
    tw::Point pending{};         // not yet applied to the descendants
    tw::Rect added;              // what the shown subtree adds to the topic's box, in place
    tw::Rect lowestSides;        // each side's lowest value among the descendants' rectangles, in place
    int32_t leftmostPoint = 0;   // the leftmost set point of the descendants' branch lines, in place
    bool known = false;          // added and leftmostPoint are up to date
    int8_t carriesAttached = -1; // a descendant or its line carries attached objects (-1: not asked)
};

class HeldSubtreeMoves {
public:
    // Holds moves in the tree of the member only: other trees (topics hung from topics or lines) are
    // moved by their holders, which the kept boxes would not follow.
    explicit HeldSubtreeMoves(const CTopic& member);
    HeldSubtreeMoves(const HeldSubtreeMoves&) = delete;
    HeldSubtreeMoves& operator=(const HeldSubtreeMoves&) = delete;
    ~HeldSubtreeMoves();

    // Before a step changes the topic: the topic, its ancestors and their children are put in place.
    // The step's extents and moves are those of the topic's tree.
    void PrepareStep(CTopic& topic);
    // Right before the topic expands or collapses: the boxes that change with it are dropped (for a
    // collapse also those of the descendants that collapse with it).
    void PrepareExpand(CTopic& topic);
    void PrepareCollapse(CTopic& topic);
    // The same as topic.GetExtent(), for a topic that is in place (nothing held above it).
    tw::Rect Extent(CTopic& topic);
    // The same as topic.MoveWithChildren(dx, dy), for a topic that is in place.
    void MoveWithChildren(CTopic& topic, int32_t dx, int32_t dy);
    // Puts everything below a topic that is in place where it belongs.
    void SettleSubtree(CTopic& topic);
    // Puts everything held where it belongs.
    void SettleAll();

private:
    using Entry = HeldEntry;

    Entry& EntryOf(CTopic& topic);
    // The topic's entry if it has one.
    static Entry* Find(const CTopic* topic);
    // The topic's entry with its box and leftmost point up to date; hands down what it holds.
    const Entry& Known(CTopic& topic);
    void Shift(Entry& entry, tw::Point by);
    bool CarriesAttached(CTopic& topic);
    bool CanHold(CTopic& topic, tw::Point by);
    // Moves the topic's children by what it holds for them, who then hold it for theirs.
    void HandDown(CTopic& topic);
    // Drops the kept box of a topic and of its ancestors.
    void Forget(CTopic* topic);
    void ForgetSubtree(CTopic& topic);

    // Hands down what the topic's ancestors hold, from the top; returns the top of its tree.
    const CTopic* PlaceWithAncestors(CTopic& topic);

    // Entries stay where they are as more are added, so that the topics can point to theirs.
    std::deque<Entry> entries;
    const CTopic* root;
    bool stepInTree = false; // the current step works in the tree of the root
};

} // namespace layout
