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
    Clear();
}

void HeldSubtreeMoves::Clear()
{
    for (Entry& entry : entries)
        entry.topic->heldEntry = nullptr;
    entries.clear();
    owing.clear();
}

HeldSubtreeMoves::Entry& HeldSubtreeMoves::EntryOf(CTopic& topic)
{
    if (!topic.heldEntry) {
        topic.heldEntry = &entries.emplace_back();
        topic.heldEntry->topic = &topic;
    }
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

void HeldSubtreeMoves::PrepareLayout(CTopic& parent)
{
    const CTopic* top = PlaceWithAncestors(parent);
    if (top != root) {
        SettleAll();
        Clear();
        root = top;
    }
    stepInTree = true;
    Forget(&parent);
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

void HeldSubtreeMoves::UnionChildSubtrees(CTopic& parent, tw::Rect& bounds, int32_t skippedChild)
{
    if (!stepInTree) {
        parent.UnionChildSubtrees(bounds, skippedChild);
        return;
    }
    if (bounds.IsEmpty()) {
        // An empty box takes the first rectangle joined to it whole, which no kept box can stand for.
        SettleSubtree(parent);
        parent.UnionChildSubtrees(bounds, skippedChild);
        return;
    }
    if (!parent.visible || !parent.expanded)
        return;
    tw::Rect added = kNothingAdded;
    for (int32_t i = 0; i < parent.children.GetSize(); ++i) {
        CTopic* child = parent.ChildAt(i);
        if (child && child->visible && i != skippedChild)
            added = Hull(Hull(added, OwnBox(*child)), Known(*child).added);
    }
    bounds = Hull(bounds, added);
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
    HoldBelow(topic, {dx, dy});
}

void HeldSubtreeMoves::MoveSubtreeBy(CTopic& topic, int32_t dx, int32_t dy)
{
    if (!stepInTree) {
        topic.MoveSubtreeBy(dx, dy);
        return;
    }
    // Even a move by nothing places the subtree's lines again where they cannot be carried along.
    topic.MoveSubtreeMemberBy(dx, dy);
    HoldBelow(topic, {dx, dy});
}

void HeldSubtreeMoves::HoldBelow(CTopic& topic, tw::Point by)
{
    Forget(topic.parent);
    if (!CanHold(topic, by)) {
        SettleSubtree(topic);
        for (void* entry : topic.children)
            if (auto* child = static_cast<CTopic*>(entry))
                child->MoveSubtreeBy(by.x, by.y);
        ForgetSubtree(topic);
        return;
    }
    Entry& held = EntryOf(topic);
    Owe(held, by);
    Shift(held, by);
}

void HeldSubtreeMoves::Owe(Entry& entry, tw::Point by)
{
    entry.pending.x += by.x;
    entry.pending.y += by.y;
    if (!entry.owed)
        owing.push_back(&entry);
    entry.owed = true;
}

void HeldSubtreeMoves::PlaceChildren(CTopic& topic)
{
    if (stepInTree)
        HandDown(topic);
}

void HeldSubtreeMoves::ReleaseSubtree(CTopic& topic)
{
    if (!stepInTree)
        return;
    SettleSubtree(topic);
    ForgetSubtree(topic);
    Forget(topic.parent);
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
    // Each subtree from its highest holder down, so that every topic moves once by all it was owed: the
    // ways from the owing topics up to the top are marked, each topic once, and followed down from it.
    ++settlePass;
    std::vector<CTopic*> tops;
    for (size_t i = 0; i < owing.size(); ++i) {
        if (!owing[i]->owed)
            continue;
        for (CTopic* up = owing[i]->topic; up; up = up->parent) {
            Entry& on = EntryOf(*up);
            if (on.settleMark == settlePass)
                break;
            on.settleMark = settlePass;
            if (!up->parent)
                tops.push_back(up);
        }
    }
    owing.clear();
    for (CTopic* top : tops)
        SettleMarked(*top);
}

void HeldSubtreeMoves::SettleMarked(CTopic& topic)
{
    if (topic.heldEntry->owed) {
        SettleSubtree(topic);
        return;
    }
    for (void* item : topic.children)
        if (auto* child = static_cast<CTopic*>(item); child && child->heldEntry && child->heldEntry->settleMark == settlePass)
            SettleMarked(*child);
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
// - every descendant's rectangle has a side above or right of the canvas's corner, before the move and
//   after it: a rectangle with none is left out of boxes, so the kept boxes could not move with it, nor
//   take it in when it comes back.
bool HeldSubtreeMoves::CanHold(CTopic& topic, tw::Point by)
{
    if (CarriesAttached(topic))
        return false;
    const Entry& below = Known(topic);
    if (below.leftmostPoint != kNoPoint && below.leftmostPoint + by.x < 0)
        return false;
    const tw::Rect& lowest = below.lowestSides;
    const auto eachHasASideAbove = [&lowest](tw::Point at) {
        return std::max({lowest.left + at.x, lowest.top + at.y, lowest.right + at.x, lowest.bottom + at.y}) > 0;
    };
    return eachHasASideAbove({}) && eachHasASideAbove(by);
}

void HeldSubtreeMoves::HandDown(CTopic& topic)
{
    Entry* found = Find(&topic);
    if (!found || !found->owed)
        return;
    found->owed = false;
    const tw::Point offset = std::exchange(found->pending, tw::Point{});
    for (void* item : topic.children) {
        auto* child = static_cast<CTopic*>(item);
        if (!child)
            continue;
        int32_t dx = offset.x, dy = offset.y;
        child->MoveSubtreeMemberBy(dx, dy);
        Entry& below = EntryOf(*child);
        Owe(below, offset);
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

tw::Rect ExtentOf(CTopic& topic, HeldSubtreeMoves* held)
{
    return held ? held->Extent(topic) : topic.GetExtent();
}

void UnionChildSubtrees(CTopic& parent, tw::Rect& bounds, int32_t skippedChild, HeldSubtreeMoves* held)
{
    if (held)
        held->UnionChildSubtrees(parent, bounds, skippedChild);
    else
        parent.UnionChildSubtrees(bounds, skippedChild);
}

void MoveWithChildren(CTopic& topic, int32_t dx, int32_t dy, HeldSubtreeMoves* held)
{
    if (held)
        held->MoveWithChildren(topic, dx, dy);
    else
        topic.MoveWithChildren(dx, dy);
}

void MoveSubtreeBy(CTopic& topic, int32_t dx, int32_t dy, HeldSubtreeMoves* held)
{
    if (held)
        held->MoveSubtreeBy(topic, dx, dy);
    else
        topic.MoveSubtreeBy(dx, dy);
}

} // namespace layout
