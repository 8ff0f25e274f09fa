// A topic becoming the child of another topic, where it is placed among the children, and a child leaving
// its parent with the gap closing behind it.
#include "model/LayoutRules.h"
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "sheet/EditRecords.h"
#include "sheet/LayoutRecords.h"
#include "sheet/MapSheet.h"
#include "sheet/StyleRecord.h"

#include <algorithm>

using layout::CentreX;
using layout::CentreY;
using layout::IsVertical;

namespace {

// Styles outside both this test and LeftGoingStyle, such as radial, down and up, face neither way,
// so a child carrying one is not mirrored when it joins on the left or right.
bool RightGoingStyle(uint8_t style)
{
    return style == LAYOUT_RIGHT || style == LAYOUT_RIGHT_HIERARCHY || style == LAYOUT_RIGHT_TREE;
}

bool LeftGoingStyle(uint8_t style)
{
    return style == LAYOUT_LEFT || style == LAYOUT_LEFT_HIERARCHY || style == LAYOUT_LEFT_TREE;
}

// A new document hands each main branch the palette colours in turn only when it does not copy colours
// from the neighbouring branch.
bool SameBranchColour(MapViewServices* view)
{
    // A missing document style counts as sharing one colour. A false result therefore implies that
    // a style exists, which the palette lookup in AttachChild relies on when it dereferences the
    // style.
    const CStyleRecord* style = layout::DocumentStyle(view);
    return !style || style->sameBranchColour != 0;
}

// Starts a layout step from a clean state: moves queued by an earlier step are dropped, and the
// topic's present extents become the ones later changes are measured against. It has to run before
// anything around the topic moves.
void ResetLayoutQueueAt(CTopic& topic)
{
    Program().g_pendingLayout.RemoveAll();
    topic.RememberExtents();
}

// The union of the extents of a topic's siblings on its side, before or after it in the child list.
tw::Rect SiblingExtents(const CTopic& up, int32_t index, uint8_t side, bool before)
{
    tw::Rect extents;
    for (int32_t k = 0; k < up.children.GetSize(); ++k) {
        const CTopic* sibling = up.ChildAt(k);
        // The topic at index is left out in both directions. The result stays empty when no
        // sibling qualifies, and CloseGapInParent tests for that.
        if (!sibling || k == index || (k < index) != before || sibling->GetSideOfParent() != side)
            continue;
        extents.Union(extents, sibling->GetExtent());
    }
    return extents;
}

// A neighbour's rectangle with its visible subtree, leaving out one of its own children, grown by a gap.
tw::Rect NeighbourZone(const CTopic& neighbour, int32_t skippedChild, int32_t gap)
{
    tw::Rect zone = neighbour.rect;
    neighbour.UnionChildSubtrees(zone, skippedChild);
    zone.Inflate(gap, gap);
    return zone;
}

} // namespace

// Moves a topic with its subtree under this one, in a fixed order: save the undo data, leave the
// old parent, settle colour, side and mirroring, place the child, push the siblings apart, then
// restyle its branch. The result holds the room made along the stack in dx and dy and the centring
// of the siblings in cx and cy.
LayoutShift CTopic::AttachChild(CTopic* child, uint8_t side, int32_t position, int32_t reference, int32_t colourFlag,
                                uint32_t colour, ReparentRecord* record)
{
    LayoutShift result;
    // HasAncestor stops a topic from being hung below its own descendant, which would turn the
    // tree into a ring. On refusal nothing has been touched and the record is not filled in.
    if (!child || child == this || HasAncestor(child))
        return result;
    CTopic* const oldParent = child->parent;
    uint16_t mirrorStyle = 0;

    // A topic that already had a parent takes the side of the child it is put beside, whatever
    // side was passed. A topic coming from the top level keeps the passed side for now. The
    // reference is still an index into the list as it was before the removal.
    if (oldParent && reference >= 0 && reference < children.GetSize())
        if (const CTopic* beside = ChildAt(reference))
            side = beside->GetSideOfParent();

    CBranchLine& line = child->branchLine;
    // Everything saved here is overwritten further down, by the colour choice, the mirroring or
    // the restyling, so it has to be copied before the first change.
    if (record) {
        record->color = line.color;
        record->color2 = line.color2;
        record->lineShape = line.lineShape;
        record->lineWidth = line.lineWidth;
        record->arrowMode = line.arrowMode;
        record->dashStyle = line.dashStyle;
        std::copy(line.points, line.points + 4, record->points);
        std::copy(std::begin(line.ratios), std::end(line.ratios), record->ratios);
        record->lastMidPoint = line.lastMidPoint;
        record->startAnchor = line.anchors[0];
        record->endAnchor = line.anchors[1];
        std::copy(std::begin(line.taper), std::end(line.taper), record->taper);
        record->snapshots = TakeSubtreeSnapshots(*child);
        record->joinMode = line.joinMode;
        // An empty entry still adds a 0, so the saved anchors stay in step with the child
        // positions.
        for (void* entry : child->children)
            record->childEndAnchors.push_back(entry ? static_cast<CTopic*>(entry)->branchLine.anchors[1] : 0);
        // Leaving the old parent and joining this one move the topics around both, and the topic's
        // subtree takes new line ends, mirrored or carried across when it changes sides.
        record->bends = layout::SubtreeBranchBends(*child);
        // Both parents are read here while child->parent still names the old one.
        for (const CTopic* joint : {child->parent, this}) {
            const BranchBends around = layout::BranchBendsAround(joint);
            record->bends.insert(record->bends.end(), around.begin(), around.end());
        }
    }

    if (oldParent) {
        // Moving within one parent removes the child first, so later siblings drop by one. With A,
        // B, C, D and A moved beside C, reference 2 becomes 1, where C then stands. The position
        // is not adjusted: it is used as an index into the list after the removal.
        if (oldParent == this && children.Find(child) < reference)
            --reference;
        if (record) {
            // The old position and offset can be read only before CloseGapInParent, which takes
            // the child out of the list.
            record->oldParentIndex = oldParent->GetListIndex();
            record->oldPosition = oldParent->children.Find(child);
            record->offsetFromOldParent = {oldParent->rect.left - child->rect.left, oldParent->rect.top - child->rect.top};
        }
        // This call needs child->parent and the child's old rectangle, so it precedes the new
        // parent, the mirroring and the placement. It removes the child from the list but leaves
        // its parent pointer for the assignment below.
        const LayoutShift gap = child->CloseGapInParent();
        if (record) {
            record->oldParentShift = gap;
            // Taken after the gap has closed, so the deltas include what that did to the
            // ancestors.
            record->oldParentDeltas = layout::AncestorDeltas(*oldParent);
        }
    } else {
        if (record) {
            // An old parent index of -1 marks a topic that came from the top level. Its offset is
            // then its plain position on the sheet instead of a distance from a parent.
            record->oldParentIndex = -1;
            record->oldPosition = sheet ? sheet->topLevel.Find(child) : -1;
            record->offsetFromOldParent = {child->rect.left, child->rect.top};
        }
        if (sheet)
            sheet->topLevel.Remove(child);
    }

    child->parent = this;
    child->SetDepth(uint16_t(depth + 1), true);

    const bool sameColour = SameBranchColour(view);
    // A move within the same parent keeps its colour, width, taper and join mode at this step. The
    // last child read here is a real sibling, because the newcomer is not in the list yet.
    if (oldParent != this) {
        const CTopic* last = children.IsEmpty() ? nullptr : ChildAt(children.GetSize() - 1);
        // An explicit colour comes first. Below a topic without a parent the palette decides, or
        // the colour is left for the restyling at the end when branches share one. Deeper down,
        // the last sibling or this topic gives it.
        if (colourFlag == 1) {
            line.color = colour;
        } else if (!parent) {
            if (!sameColour) {
                // A damaged file may carry a counter beyond the palette: such a counter starts over.
                int32_t index = TakeBranchColorIndex();
                if (index < 0 || index >= kPaletteSize)
                    index = 0;
                line.color = layout::DocumentStyle(view)->levelPalette[size_t(index)];
            }
        } else {
            line.color = last ? last->branchLine.color : branchLine.color;
        }
        if (last) {
            line.lineWidth = last->branchLine.lineWidth;
            std::copy(std::begin(last->branchLine.taper), std::end(last->branchLine.taper), line.taper);
            line.SetJoinMode(last->branchLine.joinMode, nullptr, 1);
        } else {
            line.lineWidth = branchLine.lineWidth;
            line.SetJoinMode(branchLine.joinMode, nullptr, 1);
            // An only child of a topic that has a parent starts without a taper, while the first
            // branch of a topic without a parent keeps the taper it came with.
            if (parent)
                std::fill(std::begin(line.taper), std::end(line.taper), 0);
        }
    }

    // The side the child takes, the end of its branch at this topic, and whether its own style faces
    // the wrong way for that side.
    const tw::Point centre = GetCentre();
    bool mirror = false;
    const uint8_t ownStyle = child->childStyle;
    switch (childStyle) {
    case LAYOUT_DOWN:
    case LAYOUT_UP:
        // Anything other than an explicit opposite side falls back to the side the style grows
        // towards.
        if (childStyle == LAYOUT_DOWN)
            side = side == ANCHOR_TOP ? ANCHOR_TOP : ANCHOR_BOTTOM;
        else
            side = side == ANCHOR_BOTTOM ? ANCHOR_BOTTOM : ANCHOR_TOP;
        line.points[CBranchLine::POINT_END] = {centre.x, side == ANCHOR_TOP ? rect.top : rect.bottom};
        mirror = side == ANCHOR_TOP ? ownStyle == LAYOUT_DOWN : ownStyle == LAYOUT_UP;
        break;
    case LAYOUT_RADIAL:
    case LAYOUT_RIGHT:
    case LAYOUT_RIGHT_HIERARCHY:
    case LAYOUT_RIGHT_TREE:
    case LAYOUT_LEFT:
    case LAYOUT_LEFT_HIERARCHY:
    case LAYOUT_LEFT_TREE:
        if (childStyle == LAYOUT_RADIAL) {
            // An explicit left or right is kept. Any other value alternates by the number of
            // children already present: with none the child goes right, with one it goes left,
            // with two it goes right again.
            if (children.GetSize() % 2 == 0)
                side = side == ANCHOR_LEFT ? ANCHOR_LEFT : ANCHOR_RIGHT;
            else
                side = side == ANCHOR_RIGHT ? ANCHOR_RIGHT : ANCHOR_LEFT;
        } else if (RightGoingStyle(childStyle)) {
            // The side against the style's direction is accepted only when the child is placed
            // beside an existing one. Without a reference it goes to the style's own side.
            side = reference >= 0 && side == ANCHOR_LEFT ? ANCHOR_LEFT : ANCHOR_RIGHT;
        } else {
            side = reference >= 0 && side == ANCHOR_RIGHT ? ANCHOR_RIGHT : ANCHOR_LEFT;
        }
        // Tree branches leave from the middle of the bottom edge, other sideways branches from the
        // middle of the edge facing the child.
        if (childStyle == LAYOUT_RIGHT_TREE || childStyle == LAYOUT_LEFT_TREE)
            line.points[CBranchLine::POINT_END] = {centre.x, rect.bottom};
        else
            line.points[CBranchLine::POINT_END] = {side == ANCHOR_RIGHT ? rect.right : rect.left, centre.y};
        // A child styled to grow left would grow back towards this topic when it hangs on the
        // right, and the reverse on the left, so its subtree has to be turned round.
        mirror = side == ANCHOR_RIGHT ? LeftGoingStyle(ownStyle) : RightGoingStyle(ownStyle);
        break;
    default:
        break;
    }
    // Mirroring comes before PlaceNewChild, which measures the child's extent. The former style
    // goes into the record; 0 there means no mirroring took place.
    if (mirror) {
        mirrorStyle = ownStyle;
        child->MirrorToSide(childStyle, 1);
    }

    ResetLayoutQueueAt(*this);
    const tw::Point growth = PlaceNewChild(child, side, position, reference, record);
    result.dx = growth.x;
    result.dy = growth.y;
    // The placement measured the siblings without the newcomer, so it enters the list only now. A
    // position of -1 appends it.
    if (children.Find(child) < 0) {
        if (position == -1)
            children.Add(child);
        else
            children.InsertUnique(position, child);
    }
    // The siblings make room once the child is in the list, since the shift is worked out from its
    // place there. An only child has nobody to push.
    if ((growth.x != 0 || growth.y != 0) && children.GetSize() > 1) {
        const tw::Point centring = child->ShiftSiblings(growth.x, growth.y, 1, 0, 0);
        result.cx = centring.x;
        result.cy = centring.y;
    }
    if (parent)
        PropagateLayoutChanges({}, 0);

    if (record) {
        record->newParentIndex = GetListIndex();
        record->newPosition = position;
        record->newParentShift = result;
        record->side = side;
        record->mirrorStyle = mirrorStyle;
        // Read after the propagation, so the deltas describe the ancestors in their final places.
        record->newParentDeltas = layout::AncestorDeltas(*this);
    }
    ResetLayoutQueueAt(*this);

    // The neighbour whose branch the new one copies: the previous child, or the next one at the top, or
    // this topic for an only child.
    const int32_t count = children.GetSize();
    const CTopic* model = this;
    const auto inRange = [count](int32_t i) { return i >= 0 && i < count; };
    if (count > 1) {
        // An appended child stands at count - 1, so the one before it is at count - 2.
        if (!inRange(position))
            model = ChildAt(count - 2);
        else if (inRange(reference))
            model = reference != position ? ChildAt(reference)
                    : reference > 0       ? ChildAt(reference - 1)
                    : reference < count - 1 ? ChildAt(reference + 1)
                                            : this;
        else
            model = position > 0 ? ChildAt(position - 1) : position + 1 < count ? ChildAt(position + 1) : this;
    }
    if (!model)
        model = this;
    line.RestyleChild(model);
    // A topic reordered under the same parent keeps its arrow, dash and line shape; only the
    // ratios go back to the defaults for that shape, and the path is built again.
    if (oldParent == this) {
        line.SetDefaultRatios(line.lineShape);
        line.RebuildPath();
    } else {
        const CBranchLine& modelLine = model->branchLine;
        line.arrowMode = modelLine.arrowMode;
        line.dashStyle = modelLine.dashStyle;
        line.SetLineShape(modelLine.lineShape, 1);
        // With shared colours both colours follow the model, replacing the choice made earlier.
        if (sameColour) {
            line.color = modelLine.color;
            line.color2 = modelLine.color2;
        }
    }
    return result;
}

// Works out where the child goes and moves it there, without adding it to the list or moving any
// sibling. The return value is how far the siblings must give way along the stack, and it stays
// zero for the first child on a side outside the tree styles.
tw::Point CTopic::PlaceNewChild(CTopic* child, uint8_t side, int32_t position, int32_t reference,
                                ReparentRecord* record)
{
    const layout::Gaps gaps = layout::GapsBelow(*this);
    tw::Rect moved = child->rect;
    tw::Rect box = child->GetExtent();
    // The topic's own rectangle and its subtree's extent travel together: distances are mostly
    // measured on the extent, while the rectangle is what gets committed at the end.
    const auto shift = [&moved, &box](int32_t dx, int32_t dy) {
        moved.Offset(dx, dy);
        box.Offset(dx, dy);
    };
    const tw::Point centre = GetCentre();
    const int32_t count = children.GetSize();
    const bool noneOnSide = CountChildrenOnSide(side) == 0;
    const bool vertical = IsVertical(childStyle);

    // Along the stack: the rightmost (lowest) point reached by the children before the position on the
    // side, or the reference child's extent less a gap when the new child goes before it.
    const auto afterPrevious = [&](int32_t& requested) {
        // Here -1 means that no earlier child was found on this side. The search runs backwards
        // and stops at the nearest one.
        int32_t reach = -1;
        for (int32_t j = position - 1; j >= 0; --j) {
            const CTopic* before = ChildAt(j);
            if (!before || before->GetSideOfParent() != side)
                continue;
            reach = vertical ? before->rect.right : before->rect.bottom;
            if (vertical)
                MaxRightOnSide(side, rect, reach, j + 1);
            else
                MaxBottomOnSide(side, rect, reach, j + 1);
            break;
        }
        // With neither a reference nor an earlier child, the first later child on the side stands
        // in as the reference. Only PlaceNewChild's own copy changes; AttachChild keeps its value,
        // and the record receives the substitute.
        if (requested == -1 && reach == -1) {
            for (int32_t j = position; j < count; ++j)
                if (const CTopic* after = ChildAt(j); after && after->GetSideOfParent() == side) {
                    requested = j;
                    break;
                }
            if (record)
                record->requestedPosition = requested;
        }
        // The caller adds the sibling gap back, so the newcomer starts exactly where the reference
        // child starts. With that child's top at 300 and a gap of 20, reach is 280 and the new top
        // 300. An earlier child reaching further down wins through the maximum.
        if ((position <= requested || reach == -1) && requested >= 0 && requested < count)
            if (const CTopic* beside = ChildAt(requested)) {
                const tw::Rect extent = beside->GetExtent();
                reach = std::max(reach, (vertical ? extent.left : extent.top) - gaps.sibling);
            }
        return reach;
    };
    // After every child on the side; directly after child 0 (without a gap) when nothing was found.
    const auto afterAll = [&](int32_t& gap) {
        int32_t reach = 0;
        if (vertical)
            MaxRightOnSide(side, rect, reach, -1);
        else
            MaxBottomOnSide(side, rect, reach, -1);
        gap = gaps.sibling;
        if (reach == 0 && count > 0) {
            reach = vertical ? ChildAt(0)->rect.right : ChildAt(0)->rect.bottom;
            gap = 0;
        }
        return reach;
    };
    // Child 0's descendants may stick out above or to the left of it, so its own edge is only the
    // starting value.
    const auto topOfFirst = [&]() {
        const CTopic* first = ChildAt(0);
        int32_t reach = vertical ? first->rect.left : first->rect.top;
        if (vertical)
            first->MinLeftOnSide(side, rect, reach, -1);
        else
            first->MinTopOnSide(side, rect, reach, -1);
        return reach;
    };

    tw::Point growth;
    // In vertical styles the children stand side by side, so y gives the distance from the parent
    // and x the place in the stack. With the parent's bottom at 100 and a gap of 40, the subtree's
    // top lands at 140.
    if (vertical) {
        if (side == ANCHOR_BOTTOM)
            shift(0, rect.bottom + gaps.parent - box.top);
        else
            shift(0, rect.top - gaps.parent - box.bottom);
        if (noneOnSide) {
            shift(centre.x - CentreX(box), 0);
        } else if (position == 0) {
            // The newcomer takes over the start of the stack, and the others must clear its width
            // plus a gap: a width of 80 and a gap of 20 give a growth of 100.
            shift(topOfFirst() - box.left, 0);
            growth = {gaps.sibling + box.Width(), 0};
        } else if (position > 0 && position < count) {
            const int32_t reach = afterPrevious(reference);
            shift(reach + gaps.sibling - box.left, 0);
            growth = {gaps.sibling + box.Width(), 0};
        } else {
            int32_t gap = 0;
            const int32_t reach = afterAll(gap);
            shift(reach + gap - box.left, 0);
            growth = {gap + box.Width(), 0};
        }
    } else {
        const bool tree = childStyle == LAYOUT_RIGHT_TREE || childStyle == LAYOUT_LEFT_TREE;
        // Tree children hang from the vertical line through the parent's centre, so their sideways
        // distance counts from there and not from the parent's edge.
        const int32_t facing = tree ? centre.x : side == ANCHOR_RIGHT ? rect.right : rect.left;
        if (side == ANCHOR_RIGHT)
            shift(facing + gaps.parent - box.left, 0);
        else
            shift(facing - gaps.parent - box.right, 0);

        const bool hierarchy = childStyle == LAYOUT_RIGHT_HIERARCHY || childStyle == LAYOUT_LEFT_HIERARCHY;
        // Trees are handled before the empty-side case because their first child goes below the
        // parent and is not centred on it.
        if (tree) {
            if (position == 0 && count > 0) {
                shift(0, topOfFirst() - box.top);
            } else if (position > 0 && position < count) {
                const int32_t reach = afterPrevious(reference);
                shift(0, reach + gaps.sibling - box.top);
            } else {
                int32_t reach = 0;
                MaxBottomOnSide(side, rect, reach, -1);
                if (reach == 0)
                    reach = rect.bottom;
                shift(0, reach + gaps.sibling - box.top);
            }
            growth = {0, gaps.sibling + box.Height()};
        } else if (noneOnSide) {
            // A hierarchy lines up the topic itself with the parent, other styles the whole
            // subtree. With the parent's centre at 200, a topic spanning 0 to 40 and a subtree
            // spanning 0 to 100, the shift is 180 in a hierarchy and 150 otherwise.
            shift(0, centre.y - (hierarchy ? CentreY(moved) : CentreY(box)));
        } else if (position == 0) {
            // In a hierarchy the newcomer's centre takes the place of the first child's centre,
            // and that child must then clear the new subtree. With the subtree's bottom at 150,
            // the first child's extent starting at 90 and a gap of 20, the growth is 80, which
            // puts that start at 170.
            if (hierarchy) {
                const CTopic* first = ChildAt(0);
                const int32_t offset = CentreY(first->rect) - CentreY(moved);
                shift(0, offset);
                growth = {0, gaps.sibling + box.bottom - first->GetExtent().top};
            } else {
                shift(0, topOfFirst() - box.top);
                growth = {0, gaps.sibling + box.Height()};
            }
        } else if (position > 0 && position < count) {
            const int32_t reach = afterPrevious(reference);
            shift(0, reach + gaps.sibling - box.top);
            growth = {0, gaps.sibling + box.Height()};
        } else {
            int32_t gap = 0;
            const int32_t reach = afterAll(gap);
            shift(0, reach + gap - box.top);
            growth = {0, gap + box.Height()};
        }
    }

    child->newRect = moved;
    child->CommitMove(1, 1);
    return growth;
}

// Pulls the siblings together over the space this topic occupied, removes it from the parent's
// list and lets the ancestors react. It returns the distances as positive amounts, although the
// siblings move by their negatives. Without a parent, or when the parent does not list the topic,
// nothing happens.
LayoutShift CTopic::CloseGapInParent()
{
    if (!parent)
        return {};
    CTopic& up = *parent;
    const int32_t index = up.children.Find(this);
    if (index < 0)
        return {};
    const int32_t count = up.children.GetSize();
    const tw::Rect box = GetExtent();
    tw::Rect oldExtent = up.GetExtent();
    const int32_t gap = layout::GapsBelow(up).sibling;
    const bool vertical = IsVertical(up.childStyle);
    ResetLayoutQueueAt(up);

    // Space beyond a gap between the end of the stack and the neighbour is not given back.
    if (index == 0) {
        // For an only child the parent itself serves as the neighbour, and the skipped index keeps
        // this topic out of the parent's zone. With this topic ending at 100, the neighbour
        // starting at 170 and a gap of 20, the zone starts at 150 and the old extent's top moves
        // down by 50.
        const CTopic& neighbour = count > 1 && up.ChildAt(1) ? *up.ChildAt(1) : up;
        const tw::Rect zone = NeighbourZone(neighbour, 0, gap);
        if (vertical && zone.left > box.right)
            oldExtent.left += zone.left - box.right;
        else if (!vertical && zone.top > box.bottom)
            oldExtent.top += zone.top - box.bottom;
    }
    if (index == count - 1) {
        const CTopic& neighbour = index > 0 && up.ChildAt(index - 1) ? *up.ChildAt(index - 1) : up;
        const tw::Rect zone = NeighbourZone(neighbour, index, gap);
        if (vertical && zone.right < box.left)
            oldExtent.right += zone.right - box.left;
        else if (!vertical && zone.bottom < box.top)
            oldExtent.bottom += zone.bottom - box.top;
    }

    // Nor is space that the parent's own neighbours occupy.
    if (CTopic* grand = up.parent) {
        const uint8_t upSide = up.GetSideOfParent();
        const int32_t upIndex = grand->children.Find(&up);
        const int32_t neighbourGap = layout::SiblingGap(view);
        for (int32_t k = 0; k < grand->children.GetSize(); ++k) {
            const CTopic* other = grand->ChildAt(k);
            if (!other || other == &up || other->GetSideOfParent() != upSide)
                continue;
            tw::Rect zone = other->GetExtent();
            zone.Inflate(neighbourGap, neighbourGap);
            // Topics before the parent limit the near edge and those after it the far edge. An
            // earlier one ending at 180 with a gap of 20 keeps the old extent from starting above
            // 200.
            if (!IsVertical(grand->childStyle)) {
                if (k < upIndex)
                    oldExtent.top = std::max(oldExtent.top, zone.bottom);
                else
                    oldExtent.bottom = std::min(oldExtent.bottom, zone.top);
            } else {
                if (k < upIndex)
                    oldExtent.left = std::max(oldExtent.left, zone.right);
                else
                    oldExtent.right = std::min(oldExtent.right, zone.left);
            }
        }
    }

    const uint8_t side = GetSideOfParent();
    tw::Rect previous = SiblingExtents(up, index, side, true);
    if (previous.IsEmpty()) {
        previous = box;
        previous.Offset(-box.Width() - gap, -box.Height() - gap);
    }
    tw::Rect next = SiblingExtents(up, index, side, false);
    if (next.IsEmpty()) {
        next = box;
        next.Offset(box.Width() + gap, box.Height() + gap);
    }

    int32_t h = 0, v = 0;
    if (vertical) {
        // The full distance is the topic's width plus a gap, less whatever the neighbours already
        // stand too close. With the topic from 100 to 180, a gap of 20 and the previous one ending
        // at 90, h is 90, so a next one at 200 lands at 110, one gap after it.
        h = box.Width() + gap;
        if (box.left < previous.right + gap)
            h = box.right - previous.right;
        if (next.left - gap < box.right)
            h += next.left - gap - box.right;
        // Crowded neighbours could make the distance negative; it stops at zero so that closing a
        // gap does not push siblings apart.
        h = std::max(h, 0);
    } else {
        const bool hierarchy = up.childStyle == LAYOUT_RIGHT_HIERARCHY || up.childStyle == LAYOUT_LEFT_HIERARCHY;
        // The second child's centre moves to where this topic's centre was, the reverse of
        // inserting at the front of a hierarchy. Centres at 100 and 160 give 60, whatever the
        // subtree heights.
        if (hierarchy && index == 0 && count > 1 && up.ChildAt(1))
            v = CentreY(up.ChildAt(1)->rect) - CentreY(rect);
        else
            v = box.Height() + gap;
        if (box.top < previous.bottom + gap)
            v += box.top - previous.bottom - gap;
        if (next.top - gap < box.bottom)
            v += next.top - gap - box.bottom;
        v = std::max(v, 0);
    }

    // The shift runs while this topic is still in the list, because it is worked out from its
    // place there; the removal has to follow.
    const tw::Point centring = ShiftSiblings(-h, -v, 2, 0, 0);
    up.children.Remove(this);

    CTopic* grand = up.parent;
    if (grand && (h != 0 || v != 0)) {
        // The parent's remembered extent must not reach into its own parent's gap, or the propagation
        // would pull the parent's neighbours into it.
        const tw::Rect now = up.GetExtent();
        // The trimming above may have cut into space still in use, so the present extent is added
        // back.
        oldExtent.Union(oldExtent, now);
        const int32_t childGap = layout::ChildGap(view);
        // Only the edges facing the parent are widened here, as the switch below reads no others.
        // For trees the limit is measured from the centre line, matching the placement in
        // PlaceNewChild.
        tw::Rect zone = grand->rect;
        if (IsVertical(grand->childStyle)) {
            zone.top -= childGap;
            zone.bottom += childGap;
        } else if (grand->childStyle == LAYOUT_RIGHT_TREE || grand->childStyle == LAYOUT_LEFT_TREE) {
            zone.left = CentreX(grand->rect) - childGap;
            zone.right = CentreX(grand->rect) + childGap;
        } else {
            zone.left -= childGap;
            zone.right += childGap;
        }
        const tw::Rect& remembered = up.savedExtent;
        switch (up.GetSideOfParent()) {
        case ANCHOR_RIGHT:
            // With the limit at 140 and an old left edge of 120, a present edge of 130 is used as
            // it is, because the topics really reach that far. A present edge of 150 gives 140 if
            // the remembered edge was also inside the limit. The other sides follow the same rule.
            if (oldExtent.left < zone.right) {
                if (now.left < zone.right)
                    oldExtent.left = now.left;
                else if (remembered.left < zone.right)
                    oldExtent.left = zone.right;
            }
            break;
        case ANCHOR_LEFT:
            if (zone.left < oldExtent.right) {
                if (zone.left < now.right)
                    oldExtent.right = now.right;
                else if (remembered.right > zone.left)
                    oldExtent.right = zone.left;
            }
            break;
        case ANCHOR_BOTTOM:
            if (zone.bottom > oldExtent.top) {
                if (zone.bottom > now.top)
                    oldExtent.top = now.top;
                else if (remembered.top < zone.bottom)
                    oldExtent.top = zone.bottom;
            }
            break;
        case ANCHOR_TOP:
            if (zone.top < oldExtent.bottom) {
                if (zone.top < now.bottom)
                    oldExtent.bottom = now.bottom;
                else if (remembered.bottom > zone.top)
                    oldExtent.bottom = zone.top;
            }
            break;
        default:
            break;
        }
        // The switch reads the remembered extent through a reference to this field, so the field
        // may be replaced only afterwards, and before the grandparent's propagation uses it.
        up.savedExtent = oldExtent;
        up.RecomputeAncestorExtents();
        grand->PropagateLayoutChanges({}, 0);
    } else {
        // With nothing moved, or no level above the parent, there is nothing to propagate; the
        // queue is emptied so that no entry carries over into the next layout step.
        Program().g_pendingLayout.RemoveAll();
    }
    return {h, v, centring.x, centring.y};
}
