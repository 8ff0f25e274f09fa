// The full layout pass over a topic's direct children, and the sibling shift that keeps a column or row
// stacked and centred when one member's box changes.
#include "model/LayoutRules.h"
#include "model/Topic.h"

#include <vector>

using layout::CentreX;
using layout::CentreY;
using layout::IsVertical;

tw::Rect CTopic::GetExtent() const
{
    tw::Rect extent = rect;
    UnionChildSubtrees(extent, -1);
    return extent;
}

namespace {

bool GoesRight(uint8_t style, bool radialRight)
{
    return style == LAYOUT_RADIAL ? radialRight
                                  : style == LAYOUT_RIGHT || style == LAYOUT_RIGHT_HIERARCHY || style == LAYOUT_RIGHT_TREE;
}

// The edge of a child's box that the pass puts at its target. A child that will cross to the other side
// of the parent is reflected about its own centre by its commit, so the edge that ends up facing the
// parent is the reflection of the far edge.
int32_t PlacedEdge(uint8_t style, bool right, const tw::Rect& box, tw::Point centre, tw::Point parentCentre,
                   uint8_t oldStyle)
{
    if (style == LAYOUT_DOWN)
        return centre.y < parentCentre.y && IsVertical(oldStyle) ? 2 * centre.y - box.bottom : box.top;
    if (style == LAYOUT_UP)
        return centre.y >= parentCentre.y && IsVertical(oldStyle) ? 2 * centre.y - box.top : box.bottom;
    if (right)
        return centre.x < parentCentre.x && !IsVertical(oldStyle) ? 2 * centre.x - box.right : box.left;
    return centre.x >= parentCentre.x && !IsVertical(oldStyle) ? 2 * centre.x - box.left : box.right;
}

int32_t PlacedEdgeTarget(uint8_t style, bool right, const tw::Rect& parentRect, int32_t parentGap)
{
    switch (style) {
    case LAYOUT_RIGHT_TREE:
        return CentreX(parentRect) + parentGap;
    case LAYOUT_LEFT_TREE:
        return CentreX(parentRect) - parentGap;
    case LAYOUT_DOWN:
        return parentRect.bottom + parentGap;
    case LAYOUT_UP:
        return parentRect.top - parentGap;
    default:
        return right ? parentRect.right + parentGap : parentRect.left - parentGap;
    }
}

} // namespace

void CTopic::ApplyLayoutStyle(uint8_t style, layout::HeldSubtreeMoves* held)
{
    if (held)
        held->PrepareLayout(*this);
    const uint8_t oldStyle = childStyle;
    childStyle = style;
    // A style outside the nine places nothing: the children stay where and as they are.
    if (children.IsEmpty() || style < LAYOUT_RADIAL || style > LAYOUT_UP)
        return;

    // The children are re-added one by one, so each placement sees only the children placed before it.
    std::vector<CTopic*> placing;
    placing.reserve(size_t(children.GetSize()));
    for (void* entry : children)
        placing.push_back(static_cast<CTopic*>(entry));
    children.RemoveAll();

    const layout::Gaps gaps = layout::GapsBelow(*this);
    const bool vertical = IsVertical(style);
    const bool orientationChanged = vertical != IsVertical(oldStyle);
    const int32_t count = int32_t(placing.size());
    const int32_t firstLeft = (count + 1) / 2;
    const tw::Point parentCentre = GetCentre();

    for (int32_t i = 0; i < count; ++i) {
        CTopic* child = placing[size_t(i)];
        if (!child)
            continue;
        const bool right = GoesRight(style, i < firstLeft);
        const tw::Rect box = layout::ExtentOf(*child, held);
        const tw::Point centre = child->GetCentre();

        const int32_t across = PlacedEdgeTarget(style, right, rect, gaps.parent) -
                               PlacedEdge(style, right, box, centre, parentCentre, oldStyle);
        int32_t along = 0;
        int32_t growth = 0;
        const bool firstOfSide = i == 0 || (style == LAYOUT_RADIAL && i == firstLeft);
        if (firstOfSide) {
            switch (style) {
            case LAYOUT_RIGHT_HIERARCHY:
            case LAYOUT_LEFT_HIERARCHY:
                along = parentCentre.y - centre.y;
                break;
            case LAYOUT_RIGHT_TREE:
            case LAYOUT_LEFT_TREE:
                along = rect.bottom + gaps.sibling - box.top;
                break;
            case LAYOUT_DOWN:
            case LAYOUT_UP:
                along = parentCentre.x - CentreX(box);
                break;
            default:
                along = parentCentre.y - CentreY(box);
                break;
            }
        } else {
            CTopic* previous = placing[size_t(i - 1)];
            const tw::Rect previousBox = previous ? layout::ExtentOf(*previous, held) : rect;
            if (vertical) {
                along = previousBox.right + gaps.sibling - box.left;
                growth = gaps.sibling + box.Width();
            } else {
                along = previousBox.bottom + gaps.sibling - box.top;
                growth = gaps.sibling + box.Height();
            }
        }

        child->newRect = child->rect;
        if (vertical)
            child->newRect.Offset(along, across);
        else
            child->newRect.Offset(across, along);
        child->CommitMove(1, orientationChanged ? 1 : 0, held);

        child->branchLine.Restyle(1);
        children.Add(child);

        if (vertical)
            child->ShiftSiblings(growth, 0, 1, 0, 0, held);
        else
            child->ShiftSiblings(0, growth, 1, 0, 0, held);

        if (child->children.IsEmpty())
            child->SetLayoutStyle(style != LAYOUT_RADIAL ? style : right ? uint8_t(LAYOUT_RIGHT) : uint8_t(LAYOUT_LEFT));
    }
}

tw::Point CTopic::ShiftSiblings(int32_t dx, int32_t dy, int32_t mode, int32_t cx, int32_t cy,
                                layout::HeldSubtreeMoves* held)
{
    if (!parent || (dx == 0 && dy == 0))
        return {0, 0};
    CTopic& up = *parent;
    const uint8_t side = GetSideOfParent();
    const int32_t ownIndex = up.children.Find(this);

    // The extent of the whole set of children, before and after the change, gives the centring offset.
    tw::Rect before = up.rect;
    for (void* entry : up.children)
        if (entry && entry != this) {
            before = static_cast<CTopic*>(entry)->rect;
            break;
        }
    const bool leaveOut = (dx > 0 || dy > 0) && (mode == 1 || mode == 3);
    layout::UnionChildSubtrees(up, before, leaveOut ? ownIndex : -1, held);
    tw::Rect after = before;
    after.right += dx;
    after.bottom += dy;
    if (mode != 3) {
        cx = CentreX(before) - CentreX(after);
        cy = CentreY(before) - CentreY(after);
    }

    const bool moveSelf = mode == 0 || mode == 1;
    const uint8_t style = up.childStyle;
    // A member that grows across the stack moves with its own growth only when it stacks its own
    // children the other way.
    const bool ownVertical = childStyle == LAYOUT_DOWN || childStyle == LAYOUT_UP;
    for (int32_t k = 0; k < up.children.GetSize(); ++k) {
        CTopic* sibling = up.ChildAt(k);
        if (!sibling || sibling->GetSideOfParent() != side)
            continue;
        if (sibling == this && !moveSelf)
            continue;
        const bool isSelf = sibling == this;
        const bool beforeSelf = k < ownIndex;
        int32_t mx = 0, my = 0;
        switch (style) {
        case LAYOUT_RADIAL:
        case LAYOUT_RIGHT:
        case LAYOUT_LEFT:
            if (isSelf) {
                mx = ownVertical ? dx : 0;
                my = cy;
            } else {
                my = beforeSelf ? cy : cy + dy;
            }
            break;
        case LAYOUT_RIGHT_HIERARCHY:
        case LAYOUT_LEFT_HIERARCHY:
        case LAYOUT_RIGHT_TREE:
        case LAYOUT_LEFT_TREE:
            if (isSelf)
                mx = ownVertical ? dx : 0;
            else if (!beforeSelf)
                my = dy;
            break;
        case LAYOUT_DOWN:
        case LAYOUT_UP:
            if (isSelf) {
                mx = cx;
                my = childStyle <= LAYOUT_LEFT ? dy : 0;
            } else {
                mx = beforeSelf ? cx : cx + dx;
            }
            break;
        default:
            return {cx, cy};
        }
        layout::MoveWithChildren(*sibling, mx, my, held);
    }
    return {cx, cy};
}
