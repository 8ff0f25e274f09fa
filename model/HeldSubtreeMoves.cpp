#include "model/HeldSubtreeMoves.h"

#include "model/LayoutRules.h"
#include "model/LineGeometry.h"
#include "model/Topic.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace layout {

namespace {

// Far beyond any map coordinate: the side of a box that nothing has reached yet.
constexpr int32_t kUnreached = 1 << 30;
constexpr tw::Rect kNothingAdded{kUnreached, kUnreached, -kUnreached, -kUnreached};

bool IsReached(int32_t side)
{
    return side > -kUnreached / 2 && side < kUnreached / 2;
}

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

bool IsBend(int32_t point)
{
    return point == CBranchLine::POINT_CONTROL1 || point == CBranchLine::POINT_CONTROL2;
}

void ShiftSide(int32_t& side, int32_t by)
{
    if (IsReached(side))
        side += by;
}

// The near and far sides of a box along one axis, each coordinate v placed at sign * v + offset.
void PlaceSides(int32_t& nearSide, int32_t& farSide, int32_t sign, int32_t offset)
{
    if (!IsReached(nearSide))
        return;
    if (sign > 0) {
        nearSide += offset;
        farSide += offset;
    } else {
        const int32_t wasNear = nearSide;
        nearSide = offset - farSide;
        farSide = offset - wasNear;
    }
}

// The lowest and highest near and far sides of many boxes along one axis, placed as PlaceSides does:
// a reflection turns the highest far side into the lowest near side, and so on.
void PlaceSideRanges(int32_t& lowNear, int32_t& lowFar, int32_t& highNear, int32_t& highFar, int32_t sign,
                     int32_t offset)
{
    if (!IsReached(lowNear))
        return;
    if (sign > 0) {
        for (int32_t* side : {&lowNear, &lowFar, &highNear, &highFar})
            *side += offset;
        return;
    }
    const int32_t wasLowNear = lowNear, wasLowFar = lowFar;
    lowNear = offset - highFar;
    lowFar = offset - highNear;
    highNear = offset - wasLowFar;
    highFar = offset - wasLowNear;
}

// Every descendant's rectangle has a side above or right of the canvas's corner (see CanHold).
bool EachHasASideAbove(const tw::Rect& lowest, tw::Point at)
{
    return std::max({lowest.left + at.x, lowest.top + at.y, lowest.right + at.x, lowest.bottom + at.y}) > 0;
}

} // namespace

HeldPlacement HeldPlacement::Move(tw::Point by)
{
    HeldPlacement move;
    move.offset = move.bendOffset = move.moved = move.sinceReflected = by;
    return move;
}

HeldPlacement HeldPlacement::Reflection(bool vertical, int32_t across, bool bendsToo)
{
    HeldPlacement reflection;
    const tw::Point sign = vertical ? tw::Point{1, -1} : tw::Point{-1, 1};
    const tw::Point offset = vertical ? tw::Point{0, across} : tw::Point{across, 0};
    reflection.sign = sign;
    reflection.offset = offset;
    if (bendsToo) {
        reflection.bendSign = sign;
        reflection.bendOffset = offset;
    }
    reflection.reflected = true;
    return reflection;
}

HeldPlacement HeldPlacement::Then(const HeldPlacement& next) const
{
    const auto compose = [](tw::Point firstSign, tw::Point firstOffset, tw::Point nextSign, tw::Point nextOffset,
                            tw::Point& sign, tw::Point& offset) {
        sign = {nextSign.x * firstSign.x, nextSign.y * firstSign.y};
        offset = {nextSign.x * firstOffset.x + nextOffset.x, nextSign.y * firstOffset.y + nextOffset.y};
    };
    HeldPlacement both;
    compose(sign, offset, next.sign, next.offset, both.sign, both.offset);
    compose(bendSign, bendOffset, next.bendSign, next.bendOffset, both.bendSign, both.bendOffset);
    both.moved = {moved.x + next.moved.x, moved.y + next.moved.y};
    both.sinceReflected = next.reflected ? next.sinceReflected
                                         : tw::Point{sinceReflected.x + next.sinceReflected.x,
                                                     sinceReflected.y + next.sinceReflected.y};
    both.reflected = reflected || next.reflected;
    return both;
}

void CoordinateSpan::Place(int32_t sign, int32_t offset)
{
    if (!IsEmpty())
        PlaceSides(low, high, sign, offset);
}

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
    const bool holding = BeginMoveBelow(topic, {dx, dy});
    topic.MoveWithoutChildren(dx, dy);
    EndMoveBelow(topic, {dx, dy}, holding);
}

void HeldSubtreeMoves::MoveSubtreeBy(CTopic& topic, int32_t dx, int32_t dy)
{
    if (!stepInTree) {
        topic.MoveSubtreeBy(dx, dy);
        return;
    }
    // Even a move by nothing places the subtree's lines again where they cannot be carried along.
    const bool holding = BeginMoveBelow(topic, {dx, dy});
    topic.MoveSubtreeMemberBy(dx, dy);
    EndMoveBelow(topic, {dx, dy}, holding);
}

bool HeldSubtreeMoves::BeginMoveBelow(CTopic& topic, tw::Point by)
{
    Forget(topic.parent);
    if (CanHold(topic, by))
        return true;
    HandDown(topic);
    return false;
}

void HeldSubtreeMoves::EndMoveBelow(CTopic& topic, tw::Point by, bool holding)
{
    if (!holding) {
        // Each child moves at once, and its own descendants hold the move where they can.
        for (void* entry : topic.children)
            if (auto* child = static_cast<CTopic*>(entry))
                MoveSubtreeBy(*child, by.x, by.y);
        return;
    }
    if (topic.children.IsEmpty())
        return;
    Entry& held = EntryOf(topic);
    Owe(held, HeldPlacement::Move(by));
    Shift(held, by);
}

void HeldSubtreeMoves::Owe(Entry& entry, const HeldPlacement& placement)
{
    if (!placement.reflected && !entry.pending.reflected) {
        // Moves only: every part of the placement moves by the same offset.
        HeldPlacement& pending = entry.pending;
        for (tw::Point* part : {&pending.offset, &pending.bendOffset, &pending.moved, &pending.sinceReflected})
            *part = {part->x + placement.offset.x, part->y + placement.offset.y};
    } else {
        entry.pending = entry.pending.Then(placement);
    }
    if (!entry.owed)
        owing.push_back(&entry);
    entry.owed = true;
}

void HeldSubtreeMoves::PlaceChildren(CTopic& topic)
{
    if (stepInTree)
        HandDown(topic);
}

bool HeldSubtreeMoves::HoldReflection(CTopic& topic, const tw::Point& axis)
{
    // An axis at 0 reflects nothing (layout::MirrorCoordinate).
    const bool vertical = axis.x == 0;
    const int32_t across = 2 * (vertical ? axis.y : axis.x);
    const std::optional<HeldPlacement> reflection =
        across != 0 ? ReflectionBelow(topic, vertical, across) : std::nullopt;
    if (!reflection) {
        // The descendants are reflected at once, which the kept boxes do not follow.
        Forget(&topic);
        return false;
    }
    Entry& held = EntryOf(topic);
    Owe(held, *reflection);
    Place(held, *reflection, topic.rect);
    Forget(topic.parent);
    return true;
}

// A reflection is held only where handing it down later gives what CTopic::MirrorSubtree gives at once:
// - what CanHold asks of a move, before the reflection and after it;
// - every descendant is reflected plainly: its line's ends have anchor places, it is laid out the way its
//   parent is (across or along), so that it is reflected and not carried across, and it is not a collapsed
//   radial topic, whose box grows to the right on either side;
// - the descendants' set bends are all below the canvas's top edge or none is: those below it stay
//   where they are.
std::optional<HeldPlacement> HeldSubtreeMoves::ReflectionBelow(CTopic& topic, bool vertical, int32_t across)
{
    if (!stepInTree || topic.children.IsEmpty() || CarriesAttached(topic))
        return std::nullopt;
    const Entry& below = Known(topic);
    if (!below.plain)
        return std::nullopt;
    const bool bendsToo = below.bendsY.IsEmpty() || below.bendsY.low >= 0;
    if (!bendsToo && below.bendsY.high >= 0)
        return std::nullopt;
    const HeldPlacement reflection = HeldPlacement::Reflection(vertical, across, bendsToo);
    Entry after = below;
    Place(after, reflection, topic.rect);
    const bool pointsStaySet = after.pointsX.IsEmpty() || after.pointsX.low >= 0;
    if (!pointsStaySet || !EachHasASideAbove(below.lowestSides, {}) || !EachHasASideAbove(after.lowestSides, {}))
        return std::nullopt;
    return reflection;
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
    for (tw::Rect* box : {&entry.added, &entry.lowestSides, &entry.highestSides}) {
        ShiftSide(box->left, by.x);
        ShiftSide(box->right, by.x);
        ShiftSide(box->top, by.y);
        ShiftSide(box->bottom, by.y);
    }
    entry.pointsX.Place(1, by.x);
    entry.bendsX.Place(1, by.x);
    entry.bendsY.Place(1, by.y);
}

void HeldSubtreeMoves::Place(Entry& entry, const HeldPlacement& placement, const tw::Rect& own)
{
    if (!placement.reflected) {
        Shift(entry, placement.offset);
        return;
    }
    const tw::Point sign = placement.sign, offset = placement.offset;
    PlaceSides(entry.added.left, entry.added.right, sign.x, offset.x);
    PlaceSides(entry.added.top, entry.added.bottom, sign.y, offset.y);
    tw::Rect& low = entry.lowestSides;
    tw::Rect& high = entry.highestSides;
    PlaceSideRanges(low.left, low.right, high.left, high.right, sign.x, offset.x);
    PlaceSideRanges(low.top, low.bottom, high.top, high.bottom, sign.y, offset.y);
    entry.bendsX.Place(placement.bendSign.x, placement.bendOffset.x);
    entry.bendsY.Place(placement.bendSign.y, placement.bendOffset.y);
    // A reflection puts every line's ends on their anchors again, on the rectangles of the topic and its
    // descendants: the span of the points is taken that wide.
    CoordinateSpan points = entry.bendsX;
    if (IsReached(low.left)) {
        points.Join(std::min(low.left, own.left));
        points.Join(std::max(high.right, own.right));
    }
    entry.pointsX = points;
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
    // Nothing is held for a topic without children, which gets no entry: most topics are such.
    static const Entry kNothingBelow = [] {
        Entry nothing;
        nothing.added = kNothingAdded;
        nothing.lowestSides = {kUnreached, kUnreached, kUnreached, kUnreached};
        nothing.highestSides = {-kUnreached, -kUnreached, -kUnreached, -kUnreached};
        nothing.plain = true;
        nothing.known = true;
        return nothing;
    }();
    if (topic.children.IsEmpty())
        return kNothingBelow;
    Entry& entry = EntryOf(topic);
    if (entry.known)
        return entry;
    HandDown(topic);
    tw::Rect added = kNothingAdded;
    tw::Rect lowest{kUnreached, kUnreached, kUnreached, kUnreached};
    tw::Rect highest{-kUnreached, -kUnreached, -kUnreached, -kUnreached};
    CoordinateSpan pointsX, bendsX, bendsY;
    bool plain = true;
    const bool vertical = IsVertical(topic.childStyle);
    for (void* item : topic.children) {
        auto* child = static_cast<CTopic*>(item);
        if (!child)
            continue;
        const Entry& below = Known(*child);
        const CBranchLine& line = child->branchLine;
        for (int32_t i = 0; i < 4; ++i) {
            if (!linegeom::IsSet(line.points[i]))
                continue;
            pointsX.Join(line.points[i].x);
            if (IsBend(i)) {
                bendsX.Join(line.points[i].x);
                bendsY.Join(line.points[i].y);
            }
        }
        pointsX.Join(below.pointsX);
        bendsX.Join(below.bendsX);
        bendsY.Join(below.bendsY);
        for (const tw::Rect& sides : {child->rect, below.lowestSides})
            lowest = {std::min(lowest.left, sides.left), std::min(lowest.top, sides.top),
                      std::min(lowest.right, sides.right), std::min(lowest.bottom, sides.bottom)};
        for (const tw::Rect& sides : {child->rect, below.highestSides})
            highest = {std::max(highest.left, sides.left), std::max(highest.top, sides.top),
                       std::max(highest.right, sides.right), std::max(highest.bottom, sides.bottom)};
        plain = plain && below.plain && linegeom::HasAnchorPlace(line.anchors[0]) &&
                linegeom::HasAnchorPlace(line.anchors[1]) && IsVertical(child->childStyle) == vertical &&
                (child->expanded || child->childStyle != LAYOUT_RADIAL);
        if (topic.expanded && child->visible)
            added = Hull(Hull(added, OwnBox(*child)), below.added);
    }
    entry.added = added;
    entry.lowestSides = lowest;
    entry.highestSides = highest;
    entry.pointsX = pointsX;
    entry.bendsX = bendsX;
    entry.bendsY = bendsY;
    entry.plain = plain;
    entry.known = true;
    return entry;
}

bool HeldSubtreeMoves::CarriesAttached(CTopic& topic)
{
    if (topic.children.IsEmpty())
        return false;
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
    if (!below.pointsX.IsEmpty() && below.pointsX.low + by.x < 0)
        return false;
    return EachHasASideAbove(below.lowestSides, {}) && EachHasASideAbove(below.lowestSides, by);
}

void HeldSubtreeMoves::HandDown(CTopic& topic)
{
    Entry* found = Find(&topic);
    if (!found || !found->owed)
        return;
    found->owed = false;
    const HeldPlacement placement = std::exchange(found->pending, HeldPlacement{});
    for (void* item : topic.children) {
        auto* child = static_cast<CTopic*>(item);
        if (!child)
            continue;
        if (placement.reflected) {
            PlaceReflected(*child, topic, placement);
        } else {
            int32_t dx = placement.offset.x, dy = placement.offset.y;
            child->MoveSubtreeMemberBy(dx, dy);
        }
        if (child->children.IsEmpty())
            continue;
        Entry& below = EntryOf(*child);
        Owe(below, placement);
        if (below.known)
            Place(below, placement, child->rect);
    }
}

// The child takes its place at the last reflection, as CTopic::MirrorSubtree gave it then, and is moved
// from there by what came after. Its parent was at its own place then, less the same moves. What was
// before the last reflection leaves nothing behind but the band edges, which follow every move.
void HeldSubtreeMoves::PlaceReflected(CTopic& child, const CTopic& topic, const HeldPlacement& placement)
{
    const tw::Point since = placement.sinceReflected;
    const auto placed = [&placement, since](tw::Point p) {
        return tw::Point{placement.sign.x * p.x + placement.offset.x - since.x,
                         placement.sign.y * p.y + placement.offset.y - since.y};
    };
    const tw::Point nearCorner = placed({child.rect.left, child.rect.top});
    const tw::Point farCorner = placed({child.rect.right, child.rect.bottom});
    const tw::Rect reflected{std::min(nearCorner.x, farCorner.x), std::min(nearCorner.y, farCorner.y),
                             std::max(nearCorner.x, farCorner.x), std::max(nearCorner.y, farCorner.y)};
    tw::Rect parentThen = topic.rect;
    parentThen.Offset(-since.x, -since.y);
    CBranchLine& line = child.branchLine;
    const tw::Point bandMove{placement.moved.x - since.x, placement.moved.y - since.y};
    for (int32_t i = 0; i < 4; ++i) {
        line.sideA[i] = {line.sideA[i].x + bandMove.x, line.sideA[i].y + bandMove.y};
        line.sideB[i] = {line.sideB[i].x + bandMove.x, line.sideB[i].y + bandMove.y};
    }
    const BendPlacement bends{placement.bendSign,
                              {placement.bendOffset.x - since.x, placement.bendOffset.y - since.y},
                              false};
    child.TakeReflectedPlace(placement.sign.x < 0, placement.sign.y < 0, reflected, parentThen, bends);
    if (since.x != 0 || since.y != 0) {
        int32_t dx = since.x, dy = since.y;
        child.MoveSubtreeMemberBy(dx, dy);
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
