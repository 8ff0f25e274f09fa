#include "model/HeldSubtreeMoves.h"

#include "model/LineGeometry.h"
#include "model/Topic.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace layout {

namespace {

// Far beyond any map coordinate: the side of a box that nothing has reached yet.
constexpr int32_t kUnreached = 1 << 30;
constexpr int32_t kNoPoint = std::numeric_limits<int32_t>::max();
constexpr tw::Rect kNothingAdded{kUnreached, kUnreached, -kUnreached, -kUnreached};

tw::Rect Hull(const tw::Rect& a, const tw::Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// What joining a topic's own rectangle adds to a box (CTopicBase::UnionBounds). Joined to a box that is
// not empty, it only pushes sides outward, each on its own: a probe far off at the bottom right catches
// the left and top sides, one far off at the top left the right and bottom sides.
tw::Rect OwnBox(const CTopic& topic)
{
    tw::Rect nearSides{kUnreached - 1, kUnreached - 1, kUnreached, kUnreached};
    tw::Rect farSides{-kUnreached, -kUnreached, -kUnreached + 1, -kUnreached + 1};
    topic.CTopicBase::UnionBounds(nearSides);
    topic.CTopicBase::UnionBounds(farSides);
    return {nearSides.left, nearSides.top, farSides.right, farSides.bottom};
}

int32_t LeftmostSetPoint(const CBranchLine& line)
{
    int32_t leftmost = kNoPoint;
    for (int32_t i = 0; i < 4; ++i)
        if (linegeom::IsSet(line.points[i]))
            leftmost = std::min(leftmost, line.points[i].x);
    return leftmost;
}

void ShiftSide(int32_t& side, int32_t by)
{
    if (side > -kUnreached / 2 && side < kUnreached / 2)
        side += by;
}

} // namespace

HeldSubtreeMoves::HeldSubtreeMoves(const CTopic& member) : root(&member)
{
    while (root->parent)
        root = root->parent;
}

HeldSubtreeMoves::~HeldSubtreeMoves()
{
    SettleAll();
    for (Entry& entry : entries)
        entry.topic->heldEntry = nullptr;
}

HeldSubtreeMoves::Entry& HeldSubtreeMoves::EntryOf(CTopic& topic)
{
    if (!topic.heldEntry)
        topic.heldEntry = &entries.emplace_back(Entry{&topic});
    return *topic.heldEntry;
}

HeldSubtreeMoves::Entry* HeldSubtreeMoves::Find(const CTopic* topic)
{
    return topic->heldEntry;
}

void HeldSubtreeMoves::PrepareStep(CTopic& topic)
{
    // Only topics of the root's tree have entries, so handing down in another tree moves nothing.
    stepInTree = PlaceWithAncestors(topic) == root;
}

const CTopic* HeldSubtreeMoves::PlaceWithAncestors(CTopic& topic)
{
    const CTopic* top = topic.parent ? PlaceWithAncestors(*topic.parent) : &topic;
    HandDown(topic);
    return top;
}

void HeldSubtreeMoves::PrepareExpand(CTopic& topic)
{
    Forget(&topic);
}

void HeldSubtreeMoves::PrepareCollapse(CTopic& topic)
{
    Forget(&topic);
    // Collapsing a topic collapses every expanded descendant with children, down to the first that is
    // collapsed already (CTopic::SetExpanded).
    const auto forgetCollapsing = [this](CTopic& from, const auto& self) -> void {
        for (void* entry : from.children) {
            auto* child = static_cast<CTopic*>(entry);
            if (!child || !child->expanded || child->children.IsEmpty())
                continue;
            if (Entry* found = Find(child))
                found->known = false;
            self(*child, self);
        }
    };
    if (topic.expanded)
        forgetCollapsing(topic, forgetCollapsing);
}

tw::Rect HeldSubtreeMoves::Extent(CTopic& topic)
{
    if (!stepInTree)
        return topic.GetExtent();
    const tw::Rect& own = topic.rect;
    if (!topic.visible || !topic.expanded)
        return own;
    if (own.IsEmpty()) {
        // An empty box takes the first rectangle joined to it whole, which no kept box can stand for.
        SettleSubtree(topic);
        return topic.GetExtent();
    }
    return Hull(own, Known(topic).added);
}

void HeldSubtreeMoves::MoveWithChildren(CTopic& topic, int32_t dx, int32_t dy)
{
    if (!stepInTree) {
        topic.MoveWithChildren(dx, dy);
        return;
    }
    if (dx == 0 && dy == 0)
        return;
    topic.MoveWithoutChildren(dx, dy);
    Forget(topic.parent);
    if (!CanHold(topic, {dx, dy})) {
        SettleSubtree(topic);
        for (void* entry : topic.children)
            if (auto* child = static_cast<CTopic*>(entry))
                child->MoveSubtreeBy(dx, dy);
        ForgetSubtree(topic);
        return;
    }
    Entry& held = EntryOf(topic);
    held.pending.x += dx;
    held.pending.y += dy;
    Shift(held, {dx, dy});
}

void HeldSubtreeMoves::Shift(Entry& entry, tw::Point by)
{
    for (tw::Rect* box : {&entry.added, &entry.lowestSides}) {
        ShiftSide(box->left, by.x);
        ShiftSide(box->right, by.x);
        ShiftSide(box->top, by.y);
        ShiftSide(box->bottom, by.y);
    }
    if (entry.leftmostPoint != kNoPoint)
        entry.leftmostPoint += by.x;
}

void HeldSubtreeMoves::SettleSubtree(CTopic& topic)
{
    HandDown(topic);
    for (void* entry : topic.children)
        if (auto* child = static_cast<CTopic*>(entry))
            SettleSubtree(*child);
}

void HeldSubtreeMoves::SettleAll()
{
    // Each subtree from its highest holder down, so that every topic moves once by all it was owed.
    std::vector<CTopic*> highest;
    for (const Entry& entry : entries) {
        if (entry.pending == tw::Point{})
            continue;
        bool heldAbove = false;
        for (CTopic* up = entry.topic->parent; up && !heldAbove; up = up->parent)
            if (const Entry* found = Find(up))
                heldAbove = found->pending != tw::Point{};
        if (!heldAbove)
            highest.push_back(entry.topic);
    }
    for (CTopic* topic : highest)
        SettleSubtree(*topic);
}

const HeldSubtreeMoves::Entry& HeldSubtreeMoves::Known(CTopic& topic)
{
    Entry& entry = EntryOf(topic);
    if (entry.known)
        return entry;
    HandDown(topic);
    tw::Rect added = kNothingAdded;
    tw::Rect lowest{kUnreached, kUnreached, kUnreached, kUnreached};
    int32_t leftmost = kNoPoint;
    for (void* item : topic.children) {
        auto* child = static_cast<CTopic*>(item);
        if (!child)
            continue;
        const Entry& below = Known(*child);
        leftmost = std::min({leftmost, below.leftmostPoint, LeftmostSetPoint(child->branchLine)});
        for (const tw::Rect& sides : {child->rect, below.lowestSides})
            lowest = {std::min(lowest.left, sides.left), std::min(lowest.top, sides.top),
                      std::min(lowest.right, sides.right), std::min(lowest.bottom, sides.bottom)};
        if (topic.expanded && child->visible)
            added = Hull(Hull(added, OwnBox(*child)), below.added);
    }
    entry.added = added;
    entry.lowestSides = lowest;
    entry.leftmostPoint = leftmost;
    entry.known = true;
    return entry;
}

bool HeldSubtreeMoves::CarriesAttached(CTopic& topic)
{
    Entry& entry = EntryOf(topic);
    if (entry.carriesAttached < 0) {
        bool carries = false;
        for (void* item : topic.children) {
            auto* child = static_cast<CTopic*>(item);
            if (child && (!child->attached.IsEmpty() || !child->branchLine.attached.IsEmpty() || CarriesAttached(*child)))
                carries = true;
        }
        entry.carriesAttached = carries ? 1 : 0;
    }
    return entry.carriesAttached != 0;
}

// A move is held only where handing it down later gives what moving at once gives:
// - no descendant carries attached objects: topics hung from it or its line, and relation lines, follow
//   each move at once and may read the other end's place then;
// - no set point of a descendant's line is moved left of the canvas: a line point moved there counts as
//   unset and stays, so several moves there differ from one move by their sum;
// - every descendant's rectangle keeps a side above or right of the canvas's corner: a rectangle with
//   none is left out of boxes, so the kept boxes could no longer move with it.
bool HeldSubtreeMoves::CanHold(CTopic& topic, tw::Point by)
{
    if (CarriesAttached(topic))
        return false;
    const Entry& below = Known(topic);
    if (below.leftmostPoint != kNoPoint && below.leftmostPoint + by.x < 0)
        return false;
    const tw::Rect& lowest = below.lowestSides;
    return std::max({lowest.left + by.x, lowest.top + by.y, lowest.right + by.x, lowest.bottom + by.y}) > 0;
}

void HeldSubtreeMoves::HandDown(CTopic& topic)
{
    Entry* found = Find(&topic);
    if (!found || found->pending == tw::Point{})
        return;
    const tw::Point offset = std::exchange(found->pending, tw::Point{});
    for (void* item : topic.children) {
        auto* child = static_cast<CTopic*>(item);
        if (!child)
            continue;
        int32_t dx = offset.x, dy = offset.y;
        child->MoveSubtreeMemberBy(dx, dy);
        Entry& below = EntryOf(*child);
        below.pending.x += offset.x;
        below.pending.y += offset.y;
        if (below.known)
            Shift(below, offset);
    }
}

void HeldSubtreeMoves::Forget(CTopic* topic)
{
    // A topic whose box is not known has none known above it either.
    for (; topic; topic = topic->parent) {
        Entry* found = Find(topic);
        if (!found || !found->known)
            return;
        found->known = false;
    }
}

void HeldSubtreeMoves::ForgetSubtree(CTopic& topic)
{
    if (Entry* found = Find(&topic))
        found->known = false;
    for (void* item : topic.children)
        if (auto* child = static_cast<CTopic*>(item))
            ForgetSubtree(*child);
}

} // namespace layout
