// Committing a dragged or computed rectangle, and mirroring a topic that changes side together with its
// subtree and attached objects.
#include "model/LayoutRules.h"
#include "model/RelationLine.h"
#include "model/Topic.h"

#include <vector>

using layout::CentreX;
using layout::CentreY;
using layout::IsVertical;
using layout::MirrorAnchor;
using layout::MirrorPoint;

namespace {

// The attached topics of a list, taken before any of them moves: committing a move may reorder lists.
std::vector<CTopic*> AttachedTopics(const CObjectList& list)
{
    std::vector<CTopic*> topics;
    for (void* entry : list) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_TOPIC)
            topics.push_back(static_cast<CTopic*>(object));
    }
    return topics;
}

// The highest selected topic among the topic and its ancestors, or null.
const CTopic* OutermostSelected(const CTopic* topic)
{
    const CTopic* outermost = nullptr;
    // The walk does not stop at the first hit: each selected ancestor replaces the one found below
    // it, so with a topic and its grandparent both selected the grandparent is returned.
    for (; topic; topic = topic->parent)
        if (topic->IsSelected())
            outermost = topic;
    return outermost;
}

} // namespace

// Runs the move with no held moves, so every child subtree is shifted at once.
void CTopic::CommitMove(int32_t moveChildren, int32_t keepSide)
{
    CommitMove(moveChildren, keepSide, nullptr);
}

// Moves the topic from rect to newRect, which the caller must have set beforehand. A moveChildren
// of 1 carries the child subtrees along; a keepSide of 1 stops the subtree from being mirrored
// when the topic crosses its parent's centre line. Children go first, then the topic's own box,
// then what hangs from it, and last its branch line and its place among the siblings.
void CTopic::CommitMove(int32_t moveChildren, int32_t keepSide, layout::HeldSubtreeMoves* held)
{
    const tw::Rect old = rect;
    baseRect = old;
    const tw::Rect target = newRect;
    const int32_t dyc = CentreY(target) - CentreY(old);
    int32_t dx = CentreX(target) - CentreX(old);
    // MirrorSubtree scales a curve from savedPoints after this method returns, so the line is
    // saved before its anchors or points change.
    branchLine.SaveGeometry(-1, {});

    bool crossed = false;
    tw::Point start;
    if (parent) {
        const uint8_t parentStyle = parent->childStyle;
        const bool vertical = IsVertical(parentStyle);
        const tw::Point parentCentre = parent->GetCentre();
        // The test is strict, so a centre exactly on the parent's centre counts as the right or
        // lower side. With the parent's centre at x 500, a move from 480 to 500 is a crossing, and
        // one from 500 to 520 is not.
        const auto beforeCentreLine = [&](const tw::Rect& r) {
            return vertical ? CentreY(r) < parentCentre.y : CentreX(r) < parentCentre.x;
        };
        if (beforeCentreLine(old) != beforeCentreLine(target)) {
            crossed = true;
            const uint8_t startAnchor = MirrorAnchor(branchLine.anchors[0], vertical);
            const uint8_t endAnchor = MirrorAnchor(branchLine.anchors[1], vertical);
            branchLine.SetAnchor(0, startAnchor, 0);
            branchLine.SetAnchor(1, endAnchor, 0);
        }
        // Worked out from the target and the anchors just turned, but stored only near the end,
        // once the box itself has been committed.
        start = branchLine.AnchorPlace(0, target);
        if (parentStyle != LAYOUT_DOWN && parentStyle != LAYOUT_UP)
            dx = CentreX(target) < parentCentre.x ? target.left - old.left : target.right - old.right;
    }

    if (moveChildren == 1) {
        // Which way each child goes reads where it stands.
        if (held)
            held->PlaceChildren(*this);
        for (void* entry : children) {
            auto* child = static_cast<CTopic*>(entry);
            if (!child)
                continue;
            int32_t cx, cy;
            // Children stacked above and below follow the nearer edge, so a growing topic pushes
            // them apart. If top and bottom go from 100 and 140 to 90 and 150, a child above moves
            // by -10 and one below by +10. Sideways they follow the centre.
            if (childStyle >= LAYOUT_RIGHT_TREE) {
                cx = CentreX(target) - CentreX(old);
                cy = CentreY(child->rect) < CentreY(old) ? target.top - old.top : target.bottom - old.bottom;
            } else {
                // The same rule for children at the left and right. If the box goes from 100..200
                // to 100..240, a child on the right moves by 40 and one on the left stays. A child
                // centred exactly on the topic goes with the right edge.
                cx = CentreX(child->rect) < CentreX(old) ? target.left - old.left : target.right - old.right;
                cy = dyc;
            }
            layout::MoveSubtreeBy(*child, cx, cy, held);
            // The end of a child's line sits on this topic. It is placed from target because the
            // topic's own box is committed only after this loop.
            child->branchLine.points[CBranchLine::POINT_END] = child->branchLine.AnchorPlace(1, target);
            child->branchLine.RebuildPath();
        }
    }

    CTopicBase::CommitMove(moveChildren, keepSide);

    // With the size unchanged one offset fits everything attached. After a resize no single offset
    // does, so both rectangles are passed on.
    if (target.GetSize() == old.GetSize())
        MoveOwnAttached(dx, dyc);
    else
        MoveAttachedWithResize(old, target);

    // A root has no branch line to turn, no side to change and no siblings to be ordered among.
    if (!parent)
        return;
    if (crossed && keepSide != 1) {
        branchLine.points[CBranchLine::POINT_START] = start;
        // Only a topic whose children run in the same direction as its parent's has its subtree
        // turned round. Otherwise the children lie across the direction of the move, and just the
        // branch line is mirrored. Any nonzero moveChildren makes MirrorToSide recurse, whereas
        // the shift above needs exactly 1.
        if (IsVertical(childStyle) == IsVertical(parent->childStyle)) {
            MirrorToSide(parent->childStyle, moveChildren, held);
        } else
            branchLine.MirrorGeometry(parent->childStyle);
        branchLine.RebuildPath();
    } else {
        branchLine.SetEndPoint(CBranchLine::POINT_START, start, 1);
    }
    ReorderAmongSiblings();
}

int32_t CTopic::MirrorToSide(uint8_t parentStyle, int32_t recurse)
{
    return MirrorToSide(parentStyle, recurse, nullptr);
}

// Turns the subtree round this topic's own centre while its box stays put: with the centre at x
// 300, a child at 350..400 ends at 200..250. Returns 0 for a topic with neither parent nor
// connector, else 1.
int32_t CTopic::MirrorToSide(uint8_t parentStyle, int32_t recurse, layout::HeldSubtreeMoves* held)
{
    if (!parent && !connector)
        return 0;
    const bool vertical = IsVertical(parentStyle);
    // Only the coordinate being reflected is filled in; the other stays zero.
    const tw::Point axis = vertical ? tw::Point{0, GetCentre().y} : tw::Point{GetCentre().x, 0};
    // Held moves carry the reflection of the subtree where they can, else of the subtrees further down.
    // Objects hanging from this topic may reach into the subtree, which is put in place for them.
    bool reflectionHeld = false;
    if (held && recurse) {
        if (HoldsAttached())
            held->ReleaseSubtree(*this);
        reflectionHeld = held->HoldReflection(*this, axis);
        if (!reflectionHeld)
            held->PlaceChildren(*this);
    }
    const uint8_t mirrored = layout::MirroredStyle(childStyle, parentStyle);
    if (mirrored != childStyle)
        SetLayoutStyle(mirrored);
    // Measured before the line is mirrored. Objects hanging from the line turn about its middle,
    // those hanging from the topic about the topic's centre.
    const tw::Point mid = branchLine.GetMidPoint();
    const tw::Point branchAxis = vertical ? tw::Point{0, mid.y} : tw::Point{mid.x, 0};
    // A topic held only by a connector gets this far but has no parent for a branch line to lead
    // to.
    if (parent)
        branchLine.MirrorGeometry(parentStyle);
    MirrorAttached(parentStyle, axis, 0);
    MirrorAttached(parentStyle, branchAxis, 1);
    // A held reflection already stands for the children; reflecting them here too would turn them
    // back to where they were.
    if (recurse && !reflectionHeld)
        for (void* entry : children)
            if (auto* child = static_cast<CTopic*>(entry))
                child->MirrorSubtree(parentStyle, axis, held);
    return 1;
}

bool CTopic::HoldsAttached() const
{
    return !attached.IsEmpty() || !branchLine.attached.IsEmpty();
}

void CTopic::MirrorSubtree(uint8_t parentStyle, const tw::Point& axis)
{
    MirrorSubtree(parentStyle, axis, nullptr);
}

// Moves this topic to its mirrored place and then deals with its descendants. It works from the
// top down: the parent must already stand in its final place, because its rect is used both to
// carry a box across and to place the line's end.
void CTopic::MirrorSubtree(uint8_t parentStyle, const tw::Point& axis, layout::HeldSubtreeMoves* held)
{
    if (!parent)
        return;
    const CTopic& up = *parent;
    // A child stacked the other way is not reflected: its box is carried across the parent's centre.
    // Only then is the box measured, which walks the subtree.
    const bool carried = IsVertical(up.childStyle) != IsVertical(childStyle);
    // Under a run this topic is in place; what it holds for its descendants goes to them before it moves.
    // A carried subtree, and one that objects hanging from this topic may reach into, is put in place.
    if (held) {
        if (carried || HoldsAttached())
            held->ReleaseSubtree(*this);
        else
            held->PlaceChildren(*this);
    }
    if (carried) {
        const tw::Rect extent = GetExtent();
        int32_t acrossX = 0, acrossY = 0;
        // Adding the edges instead of halving them avoids rounding. With the parent at 100..200
        // and the extent at 250..350 the offset is 300 - 600 = -300, which puts the extent at
        // -50..50, again 50 away from the parent.
        if (IsVertical(childStyle))
            acrossX = (up.rect.left + up.rect.right) - (extent.left + extent.right);
        else
            acrossY = (up.rect.top + up.rect.bottom) - (extent.top + extent.bottom);
        SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
        branchLine.SaveGeometry(-1, {});
        newRect = rect;
        newRect.Offset(acrossX, acrossY);
        // The first argument takes the children along; the second keeps CommitMove from mirroring
        // the subtree although it crosses the centre line.
        CommitMove(1, 1);
        tw::Point* points = branchLine.points;
        if (branchLine.lineShape == LINE_ELBOW) {
            tw::Point& control = points[CBranchLine::POINT_CONTROL1];
            // A control point with a negative coordinate is left as it is.
            if (control.x >= 0 && control.y >= 0)
                control = MirrorPoint(control, axis);
        } else if (branchLine.lineShape == LINE_CURVE) {
            // The control points keep their offsets from the parent's end, scaled with the line's span.
            const tw::Point* saved = branchLine.savedPoints;
            const tw::Point oldStart = saved[CBranchLine::POINT_START];
            const tw::Point oldEnd = saved[CBranchLine::POINT_END];
            const tw::Point newStart = points[CBranchLine::POINT_START];
            const tw::Point newEnd = points[CBranchLine::POINT_END];
            for (int32_t i : {int32_t(CBranchLine::POINT_CONTROL1), int32_t(CBranchLine::POINT_CONTROL2)}) {
                // For example, with the old start at 100, old end at 200 and control at 180, a new
                // start at 300 and an unchanged end give 200 + (-20 * 100 / -100) = 220: still a
                // fifth of the way from the parent's end, now on the other side.
                points[i].x = newEnd.x + tw::MulDiv(saved[i].x - oldEnd.x, newStart.x - newEnd.x, oldStart.x - oldEnd.x);
                points[i].y = newEnd.y + tw::MulDiv(saved[i].y - oldEnd.y, newStart.y - newEnd.y, oldStart.y - oldEnd.y);
            }
        }
        branchLine.RebuildPath();
        // CommitMove has already shifted the children and the attached objects, so there is
        // nothing to recurse into.
        return;
    }

    const bool vertical = IsVertical(parentStyle);
    TakeReflectedPlace(!vertical, vertical, layout::MirrorRect(rect, axis), up.rect,
                       layout::BendPlacement::Reflecting(axis));
    MirrorAttached(parentStyle, axis, 0);
    const tw::Point mid = branchLine.GetMidPoint();
    MirrorAttached(parentStyle, vertical ? tw::Point{0, mid.y} : tw::Point{mid.x, 0}, 1);
    // Once the reflection is held for the descendants, walking them here would apply it twice.
    if (held && held->HoldReflection(*this, axis))
        return;
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->MirrorSubtree(parentStyle, axis, held);
}

// Puts only this topic and its branch line in the given place; children and attached objects are
// left to the caller. Either direction or both may be reflected, and parentRect must be the box
// the parent has after its own move.
void CTopic::TakeReflectedPlace(bool acrossX, bool acrossY, const tw::Rect& placed, const tw::Rect& parentRect,
                                const layout::BendPlacement& bends)
{
    SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
    branchLine.SaveGeometry(-1, {});
    uint8_t style = childStyle;
    if (acrossX)
        style = layout::MirroredStyle(style, LAYOUT_RIGHT);
    if (acrossY)
        style = layout::MirroredStyle(style, LAYOUT_DOWN);
    // A new style may set anchors that were unset; the ends turn after it.
    if (style != childStyle)
        SetLayoutStyle(style);
    uint8_t startAnchor = branchLine.anchors[0];
    uint8_t endAnchor = branchLine.anchors[1];
    if (acrossX) {
        startAnchor = layout::MirrorAnchorLeftRight(startAnchor);
        endAnchor = layout::MirrorAnchorLeftRight(endAnchor);
    }
    if (acrossY) {
        startAnchor = layout::MirrorAnchorTopBottom(startAnchor);
        endAnchor = layout::MirrorAnchorTopBottom(endAnchor);
    }
    branchLine.SetAnchor(0, startAnchor, 0);
    branchLine.anchors[1] = endAnchor;
    branchLine.points[CBranchLine::POINT_END] = branchLine.AnchorPlace(1, parentRect);
    newRect = placed;
    // The base class step is called directly, leaving out what CTopic::CommitMove adds for
    // children, attached objects, crossings and sibling order. The line's start is read from rect,
    // so it is placed only after this.
    CTopicBase::CommitMove(0, 0);
    branchLine.points[CBranchLine::POINT_START] = branchLine.AnchorPlace(0, rect);
    bends.Apply(branchLine.points[CBranchLine::POINT_CONTROL1]);
    bends.Apply(branchLine.points[CBranchLine::POINT_CONTROL2]);
    branchLine.RebuildPath();
}

void CTopic::MirrorAttached(uint8_t parentStyle, const tw::Point& axis, int32_t branchLineList)
{
    // Nonzero picks what hangs from the branch line, zero what hangs from the topic itself.
    CMapContainer& holder = branchLineList ? static_cast<CMapContainer&>(branchLine) : *this;
    // Taken before anything moves: committing a move may reorder the list.
    const std::vector<void*> entries(holder.attached.begin(), holder.attached.end());
    for (void* entry : entries) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_TOPIC)
            static_cast<CTopic*>(object)->MirrorHanging(parentStyle, axis);
        else if (object && object->kind == KIND_RELATION_LINE)
            MirrorLineEnd(*static_cast<CRelationLine*>(object), holder, parentStyle, axis);
    }
}

// Moves the box with its subtree first and turns the subtree second, since MirrorToSide takes its
// axis from the centre the box then has. With the axis at x 200, a box at 100..160 goes to
// 240..300 and its child at 60..90 comes along to 200..230. Turning about 270 then puts the child
// at 310..340, where a direct reflection at 200 would also have put it.
void CTopic::MirrorHanging(uint8_t parentStyle, const tw::Point& axis)
{
    SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
    newRect = layout::MirrorRect(rect, axis);
    CommitMove(1, 0);
    MirrorToSide(parentStyle, 1);
}

// Turns the end of the line that is fixed to the holder, then the topics hanging from the line,
// about the line's middle as it is after that end has moved.
void CTopic::MirrorLineEnd(CRelationLine& line, CMapContainer& holder, uint8_t parentStyle, const tw::Point& axis)
{
    if (line.EndIndexOf(&holder) < 0)
        return;
    const bool vertical = IsVertical(parentStyle);
    line.MirrorEndAt(holder, axis, vertical);
    // A line whose both ends turn with one selected object has its topics mirrored at its first end's turn.
    const auto* first = line.ends[0] && line.ends[0]->kind == KIND_TOPIC ? static_cast<const CTopic*>(line.ends[0])
                                                                         : nullptr;
    // Without this test such topics would be reflected once for each end and so turned back. The
    // selection is looked up from this topic even when the holder is its branch line.
    if (line.ends[1] == &holder && first && first != &holder && OutermostSelected(first) &&
        OutermostSelected(first) == OutermostSelected(this))
        return;
    const tw::Point mid = line.GetMidPoint();
    const tw::Point lineAxis = vertical ? tw::Point{0, mid.y} : tw::Point{mid.x, 0};
    for (CTopic* hanging : AttachedTopics(line.attached))
        hanging->MirrorHanging(parentStyle, lineAxis);
}
