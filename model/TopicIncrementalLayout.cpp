// The incremental layout: the extents of a changed topic and of its ancestors are remembered before a
// change, and afterwards each level moves its siblings so that gaps and centring hold again. Collapsing
// by level keeps the shifts it caused so that expanding replays them backwards.
#include "model/LayoutRules.h"
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "sheet/EditRecords.h"
#include "sheet/LayoutRecords.h"
#include "sheet/MapSheet.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

using layout::CentreX;
using layout::CentreY;
using layout::IsVertical;

namespace {

// One queue serves the whole program, so only one layout change can be in progress:
// BeginLayoutChange fills it and PropagateLayoutChanges drains it.
CObjectList& PendingLayout()
{
    return Program().g_pendingLayout;
}

// Offsets by which a propagation step moves the members of one side of a parent: those before the
// changed topic in the child list, the changed topic, and those after it.
struct SideMoves {
    tw::Point before;
    tw::Point self;
    tw::Point after;
};

// Before a level step changes the topic: within a level command, the path to it is put in place first;
// then the extents are remembered. The command's held moves, or null outside one.
layout::HeldSubtreeMoves* BeginLevelStep(CTopic& topic, layout::LevelRunBends* run)
{
    layout::HeldSubtreeMoves* held = run ? &run->Moves() : nullptr;
    if (held)
        held->PrepareStep(topic);
    // This has to run before the topic is expanded or collapsed, since the extents remembered here
    // are the "old" side of the later comparison.
    topic.BeginLayoutChange(held);
    return held;
}

} // namespace

void CTopic::BeginLayoutChange(layout::HeldSubtreeMoves* held)
{
    // Entries can be left over from a change that was begun but not propagated, as when
    // SetExpanded refuses in CollapseOwnLevel. They must not join this one.
    PendingLayout().RemoveAll();
    RememberExtents(held);
}

void CTopic::RememberExtents(layout::HeldSubtreeMoves* held)
{
    CObjectList& queue = PendingLayout();
    // Entries are queued from the changed topic outwards, and the propagation depends on that
    // order: an outer level is measured after the inner ones have moved. The topmost topic gets
    // its extent saved but is not queued, having no siblings to move.
    for (CTopic* topic = this; topic; topic = topic->parent) {
        topic->savedExtent = layout::ExtentOf(*topic, held);
        if (topic->parent)
            queue.AddUnique(topic);
    }
}

// Rebuilds the remembered extents of the ancestors from this topic's savedExtent, which must be
// set beforehand. Each level joins the parent's box, the saved extent of the child on the path and
// the current extents of the other children, and its result feeds the next level up.
void CTopic::RecomputeAncestorExtents()
{
    for (CTopic* topic = this; topic->parent; topic = topic->parent) {
        CTopic* up = topic->parent;
        tw::Rect extent = up->rect;
        for (void* entry : up->children) {
            auto* child = static_cast<CTopic*>(entry);
            if (!child)
                continue;
            extent.Union(extent, child == topic ? child->savedExtent : child->GetExtent());
        }
        up->savedExtent = extent;
    }
}

// Works through the queue, not through this topic, which only supplies the view for the canvas
// size. Each entry compares its remembered extent with the present one and shifts the topics on
// its side of the parent. A non-empty snapshot supplies the differences in queue order, so its
// first record must belong to the topic that was changed.
void CTopic::PropagateLayoutChanges(std::span<const LayoutDelta> snapshot, int32_t accumulate,
                                    layout::HeldSubtreeMoves* held)
{
    CObjectList& queue = PendingLayout();
    const tw::Size canvas = layout::CanvasSize(view);
    size_t used = 0;
    while (!queue.IsEmpty()) {
        CTopic* changed = queue.ItemAt<CTopic>(0);
        queue.RemoveAt(0);
        CTopic* up = changed ? changed->parent : nullptr;
        if (!up)
            break;
        const int32_t changedIndex = up->children.Find(changed);
        const uint8_t side = changed->GetSideOfParent();
        const layout::Gaps gaps = layout::GapsBelow(*up);
        const uint8_t parentStyle = up->childStyle;
        // Measured only now, when the inner levels have already been shifted, so that their
        // movement shows up as growth or shrinkage here.
        tw::Rect now = layout::ExtentOf(*changed, held);
        tw::Rect old = changed->savedExtent;
        int32_t dW, dH, cx, cy;

        // Each level uses up one record. If the records run out, the remaining levels are measured
        // as in an ordinary change.
        if (used < snapshot.size()) {
            // Replaying a collapse backwards: the recorded shifts, negated, rebuild the old extent.
            const LayoutDelta& r = snapshot[used++];
            // A collapse from 0..100 to 0..40 stored a bottom of 100 - 40 = 60. On expanding, now
            // is 0..100 again, so old becomes 0..40 and dH is 60. The topic's layoutDelta is not
            // written on this path.
            old = {now.left - r.left, now.top - r.top, now.right - r.right, now.bottom - r.bottom};
            dW = r.right - r.left;
            dH = r.bottom - r.top;
            cx = -r.centreX;
            cy = -r.centreY;
        } else {
            const bool ownVertical = IsVertical(changed->childStyle);
            // Growth in the direction in which the topic lays out its own children skips all the
            // clipping below and is passed on in full.
            const bool grewAlong = ownVertical ? now.Width() > old.Width() : now.Height() > old.Height();
            if (!grewAlong) {
                // A subtree that shrank closes up only as far as its neighbours' boxes plus a sibling
                // gap, never into the gap between the parent and its children, and stays on the canvas.
                int32_t maxRight = 0, maxBottom = 0;
                int32_t minLeft = canvas.cx, minTop = canvas.cy;
                for (int32_t k = 0; k < up->children.GetSize(); ++k) {
                    CTopic* sibling = up->ChildAt(k);
                    // Children on another side of the parent neither limit this topic nor move
                    // with it.
                    if (!sibling || sibling == changed || sibling->GetSideOfParent() != side)
                        continue;
                    tw::Rect zone = layout::ExtentOf(*sibling, held);
                    zone.Inflate(gaps.sibling, gaps.sibling);
                    if (IsVertical(parentStyle)) {
                        // Index order stands for position here: a sibling earlier in the list is
                        // taken to lie to the left or above, a later one to the right or below. A
                        // child list out of step with the positions would give wrong limits.
                        if (k < changedIndex)
                            maxRight = std::max(maxRight, zone.right);
                        else
                            minLeft = std::min(minLeft, zone.left);
                    } else {
                        if (k < changedIndex)
                            maxBottom = std::max(maxBottom, zone.bottom);
                        else
                            minTop = std::min(minTop, zone.top);
                    }
                }
                const bool grewAcross = ownVertical ? now.Height() > old.Height() : now.Width() > old.Width();
                if (!grewAcross) {
                    // Both extents are cut at the same edge, so a part reaching into the gap does
                    // not count as a change. With the parent's bottom at 50 and a gap of 20, both
                    // tops are raised to at least 70.
                    for (tw::Rect* r : {&old, &now}) {
                        switch (side) {
                        case ANCHOR_BOTTOM:
                            r->top = std::max(r->top, up->rect.bottom + gaps.parent);
                            break;
                        case ANCHOR_TOP:
                            r->bottom = std::min(r->bottom, up->rect.top - gaps.parent);
                            break;
                        case ANCHOR_RIGHT:
                            r->left = std::max(r->left, up->rect.right + gaps.parent);
                            break;
                        case ANCHOR_LEFT:
                            r->right = std::min(r->right, up->rect.left - gaps.parent);
                            break;
                        default:
                            break;
                        }
                    }
                }
                // Space already covered by a neighbour's padded box is not closed up twice. With
                // old 100..200, now 110..160 and maxBottom 120, both tops become 120, and the
                // height shrinks by 40 instead of 50.
                if (maxBottom > old.top) {
                    old.top = maxBottom;
                    now.top = std::max(now.top, maxBottom);
                }
                if (minTop < old.bottom) {
                    old.bottom = minTop;
                    now.bottom = std::min(now.bottom, minTop);
                }
                if (maxRight > old.left) {
                    old.left = maxRight;
                    now.left = std::max(now.left, maxRight);
                }
                if (minLeft < old.right) {
                    old.right = minLeft;
                    now.right = std::min(now.right, minLeft);
                }
            }
            dW = now.Width() - old.Width();
            dH = now.Height() - old.Height();
            // How far the centre lies from the leading edge, before minus after. A height going
            // from 100 to 40 gives 50 - 20 = 30, wherever the box stands.
            cx = CentreX(old) - CentreX(now) + (now.left - old.left);
            cy = CentreY(old) - CentreY(now) + (now.top - old.top);
            // Edges are stored as old minus now, the opposite sign to dW and dH; the replay branch
            // above relies on this.
            const LayoutDelta record{old.left - now.left, old.top - now.top, old.right - now.right,
                                     old.bottom - now.bottom, cx, cy};
            // Accumulating sums the shifts of several propagations in layoutDelta; otherwise the
            // latest one replaces what was there.
            if (accumulate) {
                LayoutDelta& sum = changed->layoutDelta;
                sum.left += record.left;
                sum.top += record.top;
                sum.right += record.right;
                sum.bottom += record.bottom;
                sum.centreX += record.centreX;
                sum.centreY += record.centreY;
            } else {
                changed->layoutDelta = record;
            }
        }

        // The changed subtree keeps its parent-facing edge (and, in centred stacks, its centre) while
        // the siblings on its side make room or close up.
        const int32_t keepX = side == ANCHOR_RIGHT ? old.left - now.left : old.right - now.right;
        SideMoves moves;
        switch (parentStyle) {
        case LAYOUT_RADIAL:
        case LAYOUT_RIGHT:
        case LAYOUT_LEFT:
            // Shrinking from 0..100 to 0..40 gives cy 30 and dH -60: the siblings before move down
            // 30, the topic moves to 30..70 and keeps its centre at 50, and those after move up
            // 30.
            moves = {{0, cy}, {keepX, cy + old.top - now.top}, {0, cy + dH}};
            break;
        case LAYOUT_RIGHT_HIERARCHY:
        case LAYOUT_LEFT_HIERARCHY:
            // The first child stays level with the parent; only the bottom of its box pushes the rest.
            // Which child is first reads the whole subtree of the parent.
            if (held && changedIndex != 0)
                held->SettleSubtree(*up);
            // IsFirstOnSide compares current positions, so it has to be asked before the loop
            // below moves anything.
            if (changed->IsFirstOnSide())
                moves = {{}, {keepX, 0}, {0, now.bottom - old.bottom}};
            else
                moves = {{}, {keepX, old.top - now.top}, {0, dH}};
            break;
        case LAYOUT_RIGHT_TREE:
        case LAYOUT_LEFT_TREE:
            // Siblings before the topic stay put. If it grew from 100..140 to 90..150, it moves
            // down 10 to start at 100 again, and those after it move down 20.
            moves = {{}, {keepX, old.top - now.top}, {0, dH}};
            break;
        case LAYOUT_DOWN:
        case LAYOUT_UP:
            // The same centring as in the sideways stacks, turned by 90 degrees: cx and dW spread
            // the siblings, while the topic keeps its top edge below the parent or its bottom edge
            // above it.
            moves = {{cx, 0},
                     {cx + old.left - now.left, side == ANCHOR_BOTTOM ? old.top - now.top : old.bottom - now.bottom},
                     {cx + dW, 0}};
            break;
        default:
            // Other styles move nothing at this level, but the loop goes on with the outer ones.
            continue;
        }
        for (int32_t k = 0; k < up->children.GetSize(); ++k) {
            CTopic* sibling = up->ChildAt(k);
            if (!sibling || sibling->GetSideOfParent() != side)
                continue;
            const tw::Point offset = sibling == changed ? moves.self : k < changedIndex ? moves.before : moves.after;
            layout::MoveWithChildren(*sibling, offset.x, offset.y, held);
        }
    }
    queue.RemoveAll();
}

// Index 0 in the parent's list is enough, whatever the position. Otherwise the topic's own top is
// the starting value, and the answer is true only if the search of its side leaves that value
// unchanged, so a tie counts as first.
bool CTopic::IsFirstOnSide() const
{
    if (!parent)
        return false;
    if (parent->children.Find(this) == 0)
        return true;
    int32_t highest = rect.top;
    parent->MinTopOnSide(GetSideOfParent(), parent->rect, highest, -1);
    return rect.top == highest;
}

std::span<const LayoutDelta> CTopic::GetCollapseSnapshot() const
{
    if (!collapseSnapshot)
        return {};
    // The span points into the topic's own array and dies with it: copy it before
    // StoreCollapseSnapshot, as CollapseOwnLevel does.
    return {collapseSnapshot.get(), size_t(depth) + 1};
}

// With build set, the shifts just propagated are collected; without it, the given records are put
// back. The result is what was stored, or the given records if build came with some, and is empty
// when nothing was stored.
std::vector<LayoutDelta> CTopic::StoreCollapseSnapshot(bool build, std::span<const LayoutDelta> given)
{
    if (!parent)
        return {};
    // The old snapshot goes before the checks, so each failure below leaves the topic without one,
    // and expanding then falls back to measuring. For the same reason, given must not point into
    // this array.
    collapseSnapshot.reset();
    // The snapshot holds one record per level up to the root, and is stored and read as depth + 1
    // records: a chain that disagrees with the depth keeps none.
    const size_t levels = size_t(depth) + 1;
    std::vector<LayoutDelta> records;
    if (build) {
        records = layout::AncestorDeltas(*this);
    } else {
        if (given.empty())
            return {};
        records.assign(given.begin(), given.end());
    }
    if (records.size() != levels)
        return {};
    collapseSnapshot.reset(new (std::nothrow) LayoutDelta[levels]);
    if (!collapseSnapshot)
        return {};
    std::copy(records.begin(), records.end(), collapseSnapshot.get());
    if (build && !given.empty())
        return {given.begin(), given.end()};
    return records;
}

// The level is an absolute depth, not counted from this topic, which is itself left alone.
// Children are taken last to first and ExpandAtDepth takes them first to last, so each stored
// snapshot is replayed against the arrangement it was measured in: C, B, A collapse and A, B, C
// expand.
void CTopic::CollapseAtDepth(int32_t level, CUndoStep* step, layout::LevelRunBends* run)
{
    for (int32_t i = children.GetSize() - 1; i >= 0; --i) {
        CTopic* child = ChildAt(i);
        if (!child)
            continue;
        if (child->depth == level && child->expanded)
            child->CollapseOwnLevel(step, run);
        else if (child->depth < level && !child->children.IsEmpty())
            child->CollapseAtDepth(level, step, run);
    }
}

void CTopic::CollapseOwnLevel(CUndoStep* step, layout::LevelRunBends* run)
{
    layout::HeldSubtreeMoves* held = BeginLevelStep(*this, run);
    if (held)
        held->PrepareCollapse(*this);
    // If the state does not change, there is no record and no movement; the queue just filled is
    // cleared by the next BeginLayoutChange.
    if (!SetExpanded(0))
        return;
    // Without a step, or when memory is short, the topic still collapses, only without an undo
    // record.
    CollapseRecord* record = step ? new (std::nothrow) CollapseRecord(UNDO_COLLAPSE) : nullptr;
    if (record) {
        record->topicIndex = GetListIndex();
        // The earlier snapshot and the bends must be taken here: the propagation moves the topics,
        // and StoreCollapseSnapshot discards the old array.
        const std::span<const LayoutDelta> previous = GetCollapseSnapshot();
        record->previous.assign(previous.begin(), previous.end());
        record->bends = run ? run->TakeForRecord() : layout::BranchBendsAround(parent);
        step->Append(record);
    }
    if (!parent)
        return;
    parent->PropagateLayoutChanges({}, 0, held);
    // Has to follow the propagation, which writes the layoutDelta values the snapshot is built
    // from. The record is already in the step and gets its copy afterwards.
    std::vector<LayoutDelta> copy = StoreCollapseSnapshot(true, {});
    if (record)
        record->snapshot = std::move(copy);
}

void CTopic::ExpandAtDepth(int32_t level, CUndoStep* step, layout::LevelRunBends* run)
{
    for (int32_t i = 0; i < children.GetSize(); ++i) {
        CTopic* child = ChildAt(i);
        if (!child)
            continue;
        // Whether the child is already expanded is not asked here; ExpandOwnLevel stops when
        // SetExpanded reports no change.
        if (child->depth == level) {
            child->ExpandOwnLevel(step, run);
        } else if (child->depth < level && !child->children.IsEmpty()) {
            child->ExpandAtDepth(level, step, run);
        }
    }
}

void CTopic::ExpandOwnLevel(CUndoStep* step, layout::LevelRunBends* run)
{
    layout::HeldSubtreeMoves* held = BeginLevelStep(*this, run);
    if (held)
        held->PrepareExpand(*this);
    if (!SetExpanded(1))
        return;
    // May be empty, in which case the propagation measures the shifts at each level instead of
    // replaying them.
    const std::span<const LayoutDelta> snapshot = GetCollapseSnapshot();
    CollapseRecord* record = step ? new (std::nothrow) CollapseRecord(UNDO_EXPAND) : nullptr;
    if (record) {
        record->topicIndex = GetListIndex();
        record->snapshot.assign(snapshot.begin(), snapshot.end());
        record->bends = run ? run->TakeForRecord() : layout::BranchBendsAround(parent);
        step->Append(record);
    }
    if (parent)
        parent->PropagateLayoutChanges(snapshot, 0, held);
    // What each level moved by: the snapshot replayed, or the shifts just measured.
    if (record)
        record->applied = record->snapshot.empty() ? layout::AncestorDeltas(*this) : record->snapshot;
}

void CTopic::ExpandLevel(CUndoStep* step, int32_t level)
{
    // One run object covers the whole command, so all of its level steps share the same held
    // moves.
    layout::LevelRunBends run(*this);
    ExpandLevel(step, level, &run);
}

void CTopic::ExpandLevel(CUndoStep* step, int32_t level, layout::LevelRunBends* run)
{
    if (level == -1) {
        // The shallowest collapsed level below the deepest descendant.
        GetMaxDepth(level);
        GetMinCollapsedDepth(level);
    }
    // A negative level, whether passed in or left by the search, changes nothing.
    if (level < 0)
        return;
    // ExpandAtDepth only looks below this topic, so the topic's own level needs its own branch.
    if (level == depth)
        ExpandOwnLevel(step, run);
    else
        ExpandAtDepth(level, step, run);
}

void CTopic::SaveLayoutState()
{
    // Here savedExtent holds the topic's own box, while RememberExtents stores the extent of the
    // whole subtree in the same field. The two uses must not overlap between saving and reading
    // back.
    savedExtent = rect;
    branchLine.SaveGeometry(-1, {});
    savedIndex[1] = childStyle;
    savedIndex[2] = branchLine.anchors[0];
    savedIndex[3] = branchLine.anchors[1];
    bendsBeforeLayout = layout::SubtreeBranchBends(*this);
}

bool CTopic::IsLayoutUnchanged() const
{
    // Compares with what SaveLayoutState stored: slot 1 is the child style, slots 2 and 3 the two
    // anchors. Any difference counts, even in a single line point or ratio.
    if (rect != savedExtent || childStyle != savedIndex[1] || branchLine.anchors[0] != savedIndex[2] ||
        branchLine.anchors[1] != savedIndex[3])
        return false;
    return std::equal(branchLine.points, branchLine.points + 4, branchLine.savedPoints) &&
           std::equal(std::begin(branchLine.ratios), std::end(branchLine.ratios), branchLine.savedRatios);
}

// SaveLayoutState must have run on this topic and its direct children before the style was
// applied. Deeper descendants get no record of their own. The return value is the number of child
// entries, not of records.
int32_t CTopic::AppendLayoutUndoRecords(CUndoStep* step)
{
    if (!step)
        return children.GetSize();
    // Set when the old and new styles stack in different directions; only the children's records
    // carry it.
    const uint8_t keepSide = IsVertical(savedIndex[1]) != IsVertical(childStyle) ? 1 : 0;
    const auto append = [step](CTopic& topic, const tw::Rect& before, uint8_t keepSide) {
        auto* record = new (std::nothrow) TopicStyleRecord;
        if (!record)
            return;
        record->topic = &topic;
        record->rect = before;
        record->style = uint16_t(topic.savedIndex[1]);
        std::copy(topic.branchLine.savedPoints, topic.branchLine.savedPoints + 4, record->points);
        std::copy(std::begin(topic.branchLine.savedRatios), std::end(topic.branchLine.savedRatios), record->ratios);
        record->startAnchor = uint8_t(topic.savedIndex[2]);
        record->endAnchor = uint8_t(topic.savedIndex[3]);
        record->keepSide = keepSide;
        // Only a moved child needs them: the topic whose style was applied stays where it is.
        BranchBends bends = std::exchange(topic.bendsBeforeLayout, {});
        // The saved bends are taken out of the topic either way, so they do not linger until a
        // later layout; a record with a null rectangle simply drops them.
        if (!before.IsNull())
            record->bends = std::move(bends);
        step->Append(record);
    };
    // The topic's own record comes before those of its children and carries a null rectangle
    // instead of a box to go back to.
    if (!IsLayoutUnchanged())
        append(*this, {}, 0);
    for (void* entry : children) {
        auto* child = static_cast<CTopic*>(entry);
        if (child && !child->IsLayoutUnchanged())
            append(*child, child->savedExtent, keepSide);
    }
    return children.GetSize();
}
