/*
 * Gives a topic its place in the tree: links to parent and children, expansion, hit testing,
 * bounds, moves, order among siblings, drop zones and painting. Most operations handle the topic
 * itself and then recurse into the children, stopping at a collapsed topic where only shown ones
 * matter. Attached topics and relation lines are no children and need their own moves. A move
 * through CommitMove needs newRect filled first. Branch lines are painted by a separate pass from
 * the topics, and each belongs to the child, with anchor 0 at its own end and anchor 1 at the
 * parent.
 */
#include "model/Topic.h"

#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/RelationLine.h"
#include "platform/DeviceContext.h"
#include "sheet/DocumentFileData.h"
#include "sheet/MapSheet.h"

#include <algorithm>

namespace {

// The anchor a rule byte of the style record gives one end of a new topic's branch line, by the topic's
// layout style; ANCHOR_NONE leaves the end unset.
uint8_t AnchorByRule(uint8_t rule, uint8_t style, bool atParent)
{
    // The column stands for the direction of growth: 0 right, 1 left, 2 down, 3 up. A radial
    // layout uses the column for right.
    int column = 0;
    switch (style) {
    case LAYOUT_RADIAL: case LAYOUT_RIGHT: case LAYOUT_RIGHT_HIERARCHY: case LAYOUT_RIGHT_TREE: column = 0; break;
    case LAYOUT_LEFT: case LAYOUT_LEFT_HIERARCHY: case LAYOUT_LEFT_TREE: column = 1; break;
    case LAYOUT_DOWN: column = 2; break;
    case LAYOUT_UP: column = 3; break;
    default: return ANCHOR_NONE;
    }
    if (rule == ANCHOR_CENTRE)
        return ANCHOR_CENTRE;
    // Rules 13, 14 and 15; the parent's end, then the topic's own end.
    static constexpr uint8_t kByRule[3][2][4] = {
        {{10, 9, 5, 0}, {9, 10, 4, 5}},
        {{1, 2, 5, 4}, {2, 1, 4, 5}},
        {{12, 11, 5, 4}, {11, 12, 4, 5}},
    };
    if (rule < 13 || rule > 15)
        return ANCHOR_NONE;
    // Rule 14 for LAYOUT_LEFT at the parent's end reads row 1, half 0, column 1 and gives 2.
    return kByRule[rule - 13][atParent ? 0 : 1][column];
}

} // namespace

CTopic::CTopic(MapViewServices* ownerView, CMapSheet* ownerSheet)
    : CTopicBase(ownerView, ownerSheet), branchLine(this)
{
    kind = KIND_TOPIC;
    branchLine.view = ownerView;
    const DocumentFileData* document = ownerView ? ownerView->GetDocumentFile() : nullptr;
    // Without a document the topic and its line keep their initial values.
    if (!document)
        return;
    // A new topic of a document takes the document's default style.
    const CStyleRecord& style = document->style;
    childStyle = style.layoutStyle;
    branchLine.color = style.defaultBranchColor;
    branchLine.color2 = style.defaultBranchColor;
    branchLine.SetLineShape(style.lineShape, 1);
    branchLine.dashStyle = style.dashStyle;
    branchLine.arrowMode = style.arrowMode;
    branchLine.lineWidth = style.lineWidth;
    std::copy(style.taper.begin(), style.taper.end(), branchLine.taper);
    branchLine.SetJoinMode(style.joinMode, nullptr, 0);
    // childStyle must already be set, as it selects the column. Once both ends have an anchor,
    // SetLayoutStyle no longer changes them.
    branchLine.anchors[1] = AnchorByRule(style.endAnchor, childStyle, true);
    branchLine.anchors[0] = AnchorByRule(style.startAnchor, childStyle, false);
}

CTopic::~CTopic()
{
    CTopic::ReleaseContent();
}

// Cuts every link to other topics before the base class releases its part. A second call does no
// harm to the tree, since the lists are then empty and parent is null.
void CTopic::ReleaseContent()
{
    collapseSnapshot.reset();
    // The pending layout would otherwise keep a pointer to a topic that is going away.
    Program().g_pendingLayout.Remove(this);
    // Children are only orphaned here, not deleted. A caller who wants them gone runs
    // DeleteChildTopics first.
    for (int32_t i = children.GetSize() - 1; i >= 0; --i)
        if (CTopic* child = ChildAt(i))
            child->parent = nullptr;
    children.RemoveAll();
    if (parent) {
        parent->children.Remove(this);
        // A topic can be in the parent's part list as well as among its children, so it is taken
        // out of both.
        parent->parts.Remove(this);
        parent = nullptr;
    }
    CTopicBase::ReleaseContent();
}

bool CTopic::IsOwnedByAnotherObject() const
{
    // Having a parent is not enough to be owned; the topic must also be one of the parent's parts.
    return CTopicBase::IsOwnedByAnotherObject() || IsMemberOf(parent);
}

bool CTopic::IsMemberOf(const CTopic* group) const
{
    return group && group->parts.Find(this) >= 0;
}

CTopic* CTopic::GetRootTopic()
{
    CTopic* topic = this;
    while (topic->parent)
        topic = topic->parent;
    return topic;
}

void CTopic::SetDepth(uint16_t value, bool recursive)
{
    // A collapse snapshot holds one record per level up to the root: at another depth it would describe
    // other ancestors, and be read and written with the wrong length.
    if (value != depth)
        collapseSnapshot.reset();
    depth = value;
    if (!recursive)
        return;
    // Each level gets one more than the level above. Without recursion the children keep their old
    // depths until someone sets them.
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->SetDepth(uint16_t(value + 1), true);
}

void CTopic::SetBranchColorIndex(int32_t value)
{
    // Negative values count back from the end of the palette, so -1 becomes kPaletteSize - 1.
    // Anything outside -11 to 11 starts again at 0.
    if (value >= -11 && value <= -1)
        nextColorIndex = uint8_t(value + kPaletteSize);
    else if (value >= 0 && value <= 11)
        nextColorIndex = uint8_t(value);
    else
        nextColorIndex = 0;
}

int32_t CTopic::TakeBranchColorIndex()
{
    // Hands out the current index and steps on for the next caller, going back to 0 after the last
    // palette entry.
    const int32_t index = nextColorIndex;
    nextColorIndex = index >= kPaletteSize - 1 ? 0 : uint8_t(index + 1);
    return index;
}

void CTopic::SetLayoutStyle(uint8_t style)
{
    childStyle = style;
    // Anchors are chosen here only while at least one end is unset, and then both ends are
    // written. Anchors that are already complete survive a change of style.
    if (branchLine.anchors[0] != ANCHOR_NONE && branchLine.anchors[1] != ANCHOR_NONE)
        return;
    uint8_t start = 0, end = 0;
    switch (style) {
    case LAYOUT_RIGHT:
    case LAYOUT_RIGHT_HIERARCHY:
        start = ANCHOR_LEFT, end = ANCHOR_RIGHT;
        break;
    case LAYOUT_LEFT:
    case LAYOUT_LEFT_HIERARCHY:
        start = ANCHOR_RIGHT, end = ANCHOR_LEFT;
        break;
    case LAYOUT_RIGHT_TREE:
        start = ANCHOR_LEFT, end = ANCHOR_BOTTOM;
        break;
    case LAYOUT_LEFT_TREE:
        start = ANCHOR_RIGHT, end = ANCHOR_BOTTOM;
        break;
    case LAYOUT_DOWN:
        start = ANCHOR_TOP, end = ANCHOR_BOTTOM;
        break;
    case LAYOUT_UP:
        start = ANCHOR_BOTTOM, end = ANCHOR_TOP;
        break;
    default:
        return;
    }
    branchLine.anchors[0] = start;
    branchLine.anchors[1] = end;
}

uint8_t CTopic::GetSideOfParent(const tw::Rect& r) const
{
    // A null rectangle means the current place; any other lets a caller ask about a place the
    // topic does not have yet.
    const tw::Rect& own = r.IsNull() ? rect : r;
    // A root has no parent to compare with, so its side follows from its own style. Radial and the
    // left styles both give the left side.
    if (!parent) {
        switch (childStyle) {
        case LAYOUT_RIGHT:
        case LAYOUT_RIGHT_HIERARCHY:
        case LAYOUT_RIGHT_TREE:
            return ANCHOR_RIGHT;
        case LAYOUT_DOWN:
            return ANCHOR_BOTTOM;
        case LAYOUT_UP:
            return ANCHOR_TOP;
        default:
            return ANCHOR_LEFT;
        }
    }
    const tw::Point centre = own.CenterPoint();
    const tw::Point parentCentre = parent->rect.CenterPoint();
    // Depends on the order of the layout constants: those below LAYOUT_DOWN spread sideways, the
    // rest vertically. Equal centres count as right or bottom, so a child at x 100 under a parent
    // at x 100 is on the right.
    if (parent->childStyle < LAYOUT_DOWN)
        return centre.x < parentCentre.x ? ANCHOR_LEFT : ANCHOR_RIGHT;
    return centre.y >= parentCentre.y ? ANCHOR_BOTTOM : ANCHOR_TOP;
}

int32_t CTopic::CountChildrenOnSide(uint8_t side) const
{
    int32_t count = 0;
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry); child && child->GetSideOfParent() == side)
            ++count;
    return count;
}

int32_t CTopic::SetExpanded(uint8_t value)
{
    if (value == expanded)
        return 0;
    // A topic without children cannot be collapsed.
    if (!value && children.IsEmpty())
        return 0;
    // Collapsing closes the levels below first, so expanding this topic again later opens one
    // level, not the former state of the whole subtree.
    if (!value)
        for (void* entry : children)
            if (auto* child = static_cast<CTopic*>(entry))
                child->SetExpanded(0);
    expanded = value;
    for (void* entry : children) {
        auto* child = static_cast<CTopic*>(entry);
        if (!child)
            continue;
        // A child, its branch line and the objects attached to either must change together, or an
        // attached object would stay on screen beside a hidden topic.
        child->visible = value;
        child->branchLine.visible = value;
        child->branchLine.SetAttachedVisible(value);
        child->SetAttachedVisible(value);
    }
    return 1;
}

void CTopic::ExpandSubtree(int32_t value)
{
    // With 1 this passes over hidden topics, with 0 over visible ones.
    if (value != visible)
        return;
    // Comes before the recursion because it makes the children visible, and a child that is still
    // hidden would return at the test above.
    SetExpanded(uint8_t(value));
    if (value == 1)
        for (void* entry : children)
            if (auto* child = static_cast<CTopic*>(entry))
                child->ExpandSubtree(1);
}

void CTopic::SetSubtreeVisible(int32_t value)
{
    SetAttachedVisible(value);
    branchLine.SetAttachedVisible(value);
    // Showing stops at a collapsed topic, so its descendants stay hidden. Hiding goes on to the
    // bottom whatever the expansion.
    if (value == 1 && !expanded)
        return;
    for (void* entry : children) {
        auto* child = static_cast<CTopic*>(entry);
        if (!child)
            continue;
        // Each topic's own visible flag is set by the level above; for the topic the call starts
        // at, the caller has to set it.
        child->visible = value;
        child->SetSubtreeVisible(value);
    }
}

bool CTopic::IsSubtreeExpanded() const
{
    // A topic without children counts as expanded, whatever its flag says.
    if (!children.IsEmpty() && !expanded)
        return false;
    return std::all_of(children.begin(), children.end(), [](void* entry) {
        return !entry || static_cast<CTopic*>(entry)->IsSubtreeExpanded();
    });
}

void CTopic::GetMaxVisibleDepth(int32_t& value) const
{
    // The value is a running maximum that the caller must set beforehand: a collapsed or childless
    // topic leaves it as it is.
    if (!expanded)
        return;
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry)) {
            value = std::max<int32_t>(value, child->depth);
            child->GetMaxVisibleDepth(value);
        }
}

void CTopic::GetMaxDepth(int32_t& value) const
{
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry)) {
            value = std::max<int32_t>(value, child->depth);
            child->GetMaxDepth(value);
        }
}

void CTopic::GetMinCollapsedDepth(int32_t& value) const
{
    // Deeper levels under a collapsed topic can only have greater depths, so the search ends here.
    // The caller starts with a value large enough to be lowered.
    if (!expanded) {
        value = std::min<int32_t>(value, depth);
        return;
    }
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->GetMinCollapsedDepth(value);
}

CTopic* CTopic::GetSelectedAncestor() const
{
    for (CTopic* up = parent; up; up = up->parent)
        if (up->IsSelected())
            return up;
    return nullptr;
}

CTopic* CTopic::GetSelectionChainTop() const
{
    // Climbs while the parent is selected, without testing this topic's own selection. If A is
    // under the root and B under A, both selected, B gives A; when the root is selected too, the
    // chain reaches it and the result is null.
    const CTopic* top = this;
    while (top->parent && top->parent->IsSelected())
        top = top->parent;
    if (!top->parent)
        return nullptr;
    return const_cast<CTopic*>(top);
}

int32_t CTopic::IsWithin(const CMapObject* other) const
{
    if (!other)
        return 0;
    // Up through parents and the topics or branch lines hanging topics hang from, step by step: a chain
    // of them can be as long as the map is large.
    for (const CTopic* topic = this;;) {
        // A topic's branch line counts as part of the topic, so being below either gives 1.
        if (other == topic || other == &topic->branchLine)
            return 1;
        if (topic->parent) {
            topic = topic->parent;
            continue;
        }
        // Reached only by a topic without a parent: as long as there is a parent, the climb goes
        // through it and any connector is passed over.
        const CMapObject* holder = topic->connector;
        if (!holder)
            return 0;
        if (holder->kind == KIND_TOPIC)
            topic = static_cast<const CTopic*>(holder);
        else if (holder->kind == KIND_BRANCH_LINE)
            topic = static_cast<const CBranchLine*>(holder)->topic;
        else
            return holder->IsWithin(other);
        if (!topic)
            return 0;
    }
}

CMapObject* CTopic::FindSelectedOwner() const
{
    const CTopic* current = this;
    for (;;) {
        if (!current->connector) {
            // With no connector of its own, the topic looks for a selected ancestor. If there is
            // none, current ends at the root, and the search goes on with what the root hangs
            // from.
            for (const CTopic* up = current->parent; up; up = up->parent) {
                if (up->IsSelected())
                    return const_cast<CTopic*>(up);
                current = up;
            }
            if (!current->connector)
                return nullptr;
        }
        CMapObject* holder = current->connector;
        switch (holder->kind) {
        case KIND_TOPIC:
            if (holder->IsSelected())
                return holder;
            current = static_cast<const CTopic*>(holder);
            break;
        case KIND_BRANCH_LINE:
            // A branch line stands for the topic it belongs to, so the search continues from that
            // topic.
            current = static_cast<CBranchLine*>(holder)->topic;
            if (current->IsSelected())
                return const_cast<CTopic*>(current);
            break;
        case KIND_RELATION_LINE:
            if (holder->IsSelected())
                return holder;
            // Both ends of a relation line can lead to a selected object. The first end that does
            // wins, either by being selected or through its own owners.
            for (CMapObject* end : holder->GetLineEnds()) {
                if (!end || end->kind != KIND_TOPIC)
                    continue;
                if (end->IsSelected())
                    return end;
                if (CMapObject* found = static_cast<CTopic*>(end)->FindSelectedOwner())
                    return found;
            }
            return nullptr;
        default:
            return nullptr;
        }
    }
}

int32_t CTopic::HitTest(tw::Point p) const
{
    // The parent's expansion is tested as well, so a child of a collapsed topic cannot be hit even
    // if its own flag still says visible.
    if (!visible || (parent && !parent->expanded))
        return 0;
    return CTopicBase::HitTest(p);
}

void CTopic::UnionBounds(tw::Rect& bounds) const
{
    for (void* entry : attached)
        if (auto* object = static_cast<CMapObject*>(entry))
            object->UnionBounds(bounds);
    CTopicBase::UnionBounds(bounds);
    // A topic that is one of its parent's parts lies inside the parent, so its branch line adds
    // nothing to the bounds.
    if (parent && !IsMemberOf(parent))
        branchLine.UnionBounds(bounds);
    // No visibility is tested here, so collapsed children count too; UnionVisibleSubtree is the
    // variant for what is shown.
    for (void* entry : children)
        if (auto* child = static_cast<CMapObject*>(entry))
            child->UnionBounds(bounds);
}

void CTopic::UnionOwnBounds(tw::Rect& bounds, bool withBranchLine) const
{
    // Covers the topic with its attached objects and, on request, its line, but none of its
    // children.
    CTopicBase::UnionBounds(bounds);
    if (withBranchLine && parent)
        branchLine.UnionBounds(bounds);
    UnionAttachedBounds(bounds);
}

void CTopic::UnionChildSubtrees(tw::Rect& bounds, int32_t skippedChild) const
{
    if (!visible || !expanded)
        return;
    for (int32_t i = 0; i < children.GetSize(); ++i) {
        const CTopic* child = ChildAt(i);
        // The skipped index refers to this topic's own list, so the recursion passes -1 and leaves
        // out nothing further down.
        if (!child || !child->visible || i == skippedChild)
            continue;
        child->CTopicBase::UnionBounds(bounds);
        child->UnionChildSubtrees(bounds, -1);
    }
}

void CTopic::UnionVisibleSubtree(tw::Rect& bounds) const
{
    if (!visible || !expanded)
        return;
    for (void* entry : children) {
        auto* child = static_cast<const CTopic*>(entry);
        if (!child || !child->visible)
            continue;
        // Unlike UnionChildSubtrees this also takes in the branch lines and everything attached to
        // topics or lines. The topic the call starts at is not included itself.
        child->CTopicBase::UnionBounds(bounds);
        child->branchLine.UnionBounds(bounds);
        child->branchLine.UnionAttachedBounds(bounds);
        child->UnionAttachedBounds(bounds);
        child->UnionVisibleSubtree(bounds);
    }
}

// Folds the rectangles of descendants on one side of a reference into value, by the given
// comparison. The side is judged against the reference's centre at every depth, not against each
// child's own parent. A side of 0 takes all.
template <typename Better>
void CTopic::ExtentOnSide(int32_t side, const tw::Rect& reference, int32_t& value, int32_t childCount,
                          Better better) const
{
    if (!expanded)
        return;
    const tw::Point centre = reference.CenterPoint();
    // A negative count means all children. Otherwise just the first ones count, each with its
    // whole subtree, because the limit is not passed down.
    const int32_t considered = childCount < 0 ? children.GetSize() : std::min(childCount, children.GetSize());
    for (int32_t i = 0; i < considered; ++i) {
        const CTopic* child = ChildAt(i);
        if (!child)
            continue;
        const tw::Point c = child->rect.CenterPoint();
        const bool taken = side == 0 || (side == ANCHOR_RIGHT && c.x >= centre.x) ||
                           (side == ANCHOR_LEFT && c.x < centre.x) || (side == ANCHOR_BOTTOM && c.y >= centre.y) ||
                           (side == ANCHOR_TOP && c.y < centre.y);
        if (taken)
            better(value, child->rect);
        // Runs even for a child that was not taken, since its descendants may lie on the other
        // side of the reference.
        child->ExtentOnSide(side, reference, value, -1, better);
    }
}

void CTopic::MaxBottomOnSide(int32_t side, const tw::Rect& reference, int32_t& value, int32_t childCount) const
{
    // The caller supplies the starting value. If nothing lies on the side it comes back unchanged,
    // which also holds for the three methods that follow.
    ExtentOnSide(side, reference, value, childCount, [](int32_t& v, const tw::Rect& r) { v = std::max(v, r.bottom); });
}

void CTopic::MinTopOnSide(int32_t side, const tw::Rect& reference, int32_t& value, int32_t childCount) const
{
    ExtentOnSide(side, reference, value, childCount, [](int32_t& v, const tw::Rect& r) { v = std::min(v, r.top); });
}

void CTopic::MaxRightOnSide(int32_t side, const tw::Rect& reference, int32_t& value, int32_t childCount) const
{
    ExtentOnSide(side, reference, value, childCount, [](int32_t& v, const tw::Rect& r) { v = std::max(v, r.right); });
}

void CTopic::MinLeftOnSide(int32_t side, const tw::Rect& reference, int32_t& value, int32_t childCount) const
{
    ExtentOnSide(side, reference, value, childCount, [](int32_t& v, const tw::Rect& r) { v = std::min(v, r.left); });
}

void CTopic::MoveBy(int32_t& dx, int32_t& dy)
{
    CTopicBase::MoveBy(dx, dy);
    // Moves boxes and branch lines of the whole subtree but leaves attached topics and relation
    // lines behind; MoveAttachedObjects shifts those.
    branchLine.MoveBy(dx, dy);
    for (void* entry : children)
        if (auto* child = static_cast<CMapObject*>(entry))
            child->MoveBy(dx, dy);
}

void CTopic::MoveOwnAttached(int32_t dx, int32_t dy)
{
    // Taken before any of them moves: a committed move may reorder the list.
    const std::vector<void*> entries(attached.begin(), attached.end());
    for (void* entry : entries) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_TOPIC) {
            auto* topic = static_cast<CTopic*>(object);
            // CommitMove takes the target from newRect, so it has to be set from the current place
            // first.
            topic->newRect = topic->rect;
            topic->newRect.Offset(dx, dy);
            topic->CommitMove(1, 0);
        } else if (object && object->kind == KIND_RELATION_LINE) {
            // The line is told which object moved, so that it can shift the end that sits on it.
            static_cast<CRelationLine*>(object)->FollowEndObject(this, dx, dy);
        }
    }
}

void CTopic::MoveAttachedObjects(int32_t& dx, int32_t& dy)
{
    MoveOwnAttached(dx, dy);
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->MoveAttachedObjects(dx, dy);
}

void CTopic::MoveSubtreeBy(int32_t& dx, int32_t& dy)
{
    // Differs from MoveBy in taking each topic's attached objects along in the same pass.
    MoveSubtreeMemberBy(dx, dy);
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->MoveSubtreeBy(dx, dy);
}

void CTopic::MoveSubtreeMemberBy(int32_t& dx, int32_t& dy)
{
    branchLine.MoveBy(dx, dy);
    CTopicBase::MoveBy(dx, dy);
    // Comes last, when the topic is already at its new place, the same order as in
    // MoveWithoutChildren.
    MoveOwnAttached(dx, dy);
}

void CTopic::MoveWithChildren(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    MoveWithoutChildren(dx, dy);
    // Both ends of a descendant's branch line move, so those lines are shifted whole. This topic's
    // own line is stretched instead, because its parent stays where it is.
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->MoveSubtreeBy(dx, dy);
}

void CTopic::MoveWithoutChildren(int32_t dx, int32_t dy)
{
    const tw::Point start = branchLine.points[CBranchLine::POINT_START];
    // Only the end at this topic moves; the other stays at the parent. A start at (50, 20) moved
    // by 10, 0 goes to (60, 20).
    branchLine.SetEndPoint(CBranchLine::POINT_START, {start.x + dx, start.y + dy}, 1);
    newRect = rect;
    newRect.Offset(dx, dy);
    // The base version is called so that no override runs; the line and the attached objects are
    // handled here.
    CTopicBase::CommitMove(1, 0);
    MoveOwnAttached(dx, dy);
}

namespace {

// How far a point in the old rectangle's span follows a resize: with the near edge in its first third,
// with the far edge in its last third, else with the centre.
int32_t FollowResize(int32_t centre, int32_t oldNear, int32_t oldFar, int32_t newNear, int32_t newFar)
{
    // With an old span of 0 to 90 and a new one of 0 to 120 a third is 30: a centre at 20 moves by
    // 0, one at 80 by 30, and one at 45 by 60 - 45 = 15.
    const int32_t third = (oldFar - oldNear) / 3;
    if (centre < oldNear + third)
        return newNear - oldNear;
    if (oldFar - third < centre)
        return newFar - oldFar;
    return (newNear + newFar) / 2 - (oldNear + oldFar) / 2;
}

// A line's end on a resized topic sits on its anchor's place on the new rectangle; a free other end
// moves as that place did: horizontally with the right edge, the left edge or the centre, vertically
// with the top edge, the bottom edge or the centre.
void FollowResizeAtLineEnd(CRelationLine& line, CMapObject& topic, const tw::Rect& oldRect, const tw::Rect& resized)
{
    const int32_t end = line.EndIndexOf(&topic);
    // A negative index means that neither end of the line sits on this topic.
    if (end < 0)
        return;
    const uint8_t anchor = line.anchors[end];
    const auto among = [anchor](std::initializer_list<int> codes) {
        return std::find(codes.begin(), codes.end(), anchor) != codes.end();
    };
    const tw::Point oldCentre = oldRect.CenterPoint(), newCentre = resized.CenterPoint();
    // If the right edge goes from 200 to 230 while the left stays at 100, an end anchored right
    // moves by 30, one anchored left by 0, and one at the top or bottom centre by 15.
    const int32_t dx = among({ANCHOR_RIGHT, ANCHOR_TOP_RIGHT, ANCHOR_BOTTOM_RIGHT}) ? resized.right - oldRect.right
                       : among({ANCHOR_LEFT, ANCHOR_TOP_LEFT, ANCHOR_BOTTOM_LEFT}) ? resized.left - oldRect.left
                                                                                  : newCentre.x - oldCentre.x;
    const int32_t dy = among({ANCHOR_TOP, ANCHOR_TOP_LEFT, ANCHOR_TOP_RIGHT}) ? resized.top - oldRect.top
                       : among({ANCHOR_BOTTOM, ANCHOR_BOTTOM_LEFT, ANCHOR_BOTTOM_RIGHT}) ? resized.bottom - oldRect.bottom
                                                                                        : newCentre.y - oldCentre.y;
    line.FollowEndObject(&topic, dx, dy);
}

} // namespace

void CTopic::MoveAttachedWithResize(const tw::Rect& oldRect, const tw::Rect& resized)
{
    for (void* entry : attached) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_RELATION_LINE) {
            FollowResizeAtLineEnd(*static_cast<CRelationLine*>(object), *this, oldRect, resized);
            continue;
        }
        if (!object || object->kind != KIND_TOPIC)
            continue;
        auto* topic = static_cast<CTopic*>(object);
        const tw::Point c = topic->GetCentre();
        // Each axis is judged separately, so a topic hanging at the top right corner follows the
        // right edge across and the top edge down.
        const int32_t dx = FollowResize(c.x, oldRect.left, oldRect.right, resized.left, resized.right);
        const int32_t dy = FollowResize(c.y, oldRect.top, oldRect.bottom, resized.top, resized.bottom);
        topic->newRect = topic->rect;
        topic->newRect.Offset(dx, dy);
        topic->CommitMove(1, 0);
    }
}

int32_t CTopic::ReorderAmongSiblings()
{
    if (!parent)
        return 0;
    const tw::Point centre = GetCentre();
    const bool onRight = GetSideOfParent() != ANCHOR_LEFT;
    // Counts the siblings that belong before this topic; that count is its new index. Siblings
    // with an equal centre are not counted, so the topic goes in front of them.
    int32_t before = 0;
    for (void* entry : parent->children) {
        auto* sibling = static_cast<CTopic*>(entry);
        if (!sibling || sibling == this)
            continue;
        const tw::Point c = sibling->GetCentre();
        switch (parent->childStyle) {
        case LAYOUT_RADIAL: {
            // A radial parent lists its right-hand children first, then the left ones, each from
            // top to bottom. A topic on the left therefore comes after all right ones: with 3 on
            // the right and 1 above it on the left, its index is 4.
            const bool siblingOnRight = sibling->GetSideOfParent() != ANCHOR_LEFT;
            if (onRight)
                before += siblingOnRight && c.y < centre.y;
            else
                before += siblingOnRight || c.y < centre.y;
            break;
        }
        case LAYOUT_DOWN:
        // Children of vertical layouts stand side by side, so their order follows x instead of y.
        case LAYOUT_UP:
            before += c.x < centre.x;
            break;
        default:
            before += c.y < centre.y;
            break;
        }
    }
    // The topic itself was left out of the count, so an equal index means it is already in place
    // and nothing changes.
    const int32_t current = parent->children.Find(this);
    if (current == before)
        return 0;
    parent->children.Move(current, before);
    return 1;
}

void CTopic::CollectAncestorDeltas(LayoutDelta* deltas, int32_t& index) const
{
    // Writes this topic's delta first and the root's last, advancing index past them. The array
    // needs room for one entry per level.
    for (const CTopic* topic = this; topic; topic = topic->parent)
        deltas[index++] = topic->layoutDelta;
}

int32_t CTopic::FindWholeWord(std::string_view text, std::string_view word, int32_t start)
{
    // An empty word would match everywhere, so it is refused, as is a start beyond the text.
    if (start < 0 || size_t(start) > text.size() || word.empty())
        return -1;
    const size_t at = text.find(word, size_t(start));
    if (at == std::string_view::npos)
        return -1;
    const size_t after = at + word.size();
    // Only a space or an end of the text bounds a word: "map" is found in "a map" but not in
    // "map,".
    const bool blankBefore = at == 0 || text[at - 1] == ' ';
    const bool blankAfter = after == text.size() || text[after] == ' ';
    return blankBefore && blankAfter ? int32_t(at) : -1;
}

void CTopic::DeleteChildTopics()
{
    // Goes backwards because a deleted child removes itself from this list in ReleaseContent,
    // which would shift the entries still to come in a forward loop.
    for (int32_t i = children.GetSize() - 1; i >= 0; --i) {
        CTopic* child = ChildAt(i);
        if (!child)
            continue;
        // Grandchildren go first; once the child is deleted they would have no parent and could no
        // longer be reached from here.
        child->DeleteChildTopics();
        // The child is deselected and taken off the sheet's list while it still exists, so neither
        // is left pointing to a deleted topic.
        child->Select(0, 0, 0);
        if (sheet)
            sheet->topics.Remove(child);
        delete child;
    }
}

void CTopic::DrawClipped(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip)
{
    if (!visible)
        return;
    CTopicBase::DrawClipped(dc, originX, originY, clip);
    // Drawn after the topic so that the mark lies on top of it. The branch line itself comes from
    // PaintBranchLines.
    branchLine.PaintCollapseMark(dc, {originX, originY}, clip);
    if (!expanded)
        return;
    for (void* entry : children)
        if (auto* child = static_cast<CMapObject*>(entry))
            child->DrawClipped(dc, originX, originY, clip);
}

void CTopic::DrawAttachLink(tw::DeviceContext& dc, tw::Point origin)
{
    if (!visible)
        return;
    CSizingFrame::DrawAttachLink(dc, origin);
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (!part || part->IsSelected())
            continue;
        if (part->kind == KIND_TOPIC)
            static_cast<CTopic*>(part)->CSizingFrame::DrawAttachLink(dc, origin);
        else
            part->DrawAttachLink(dc, origin);
    }
}

void CTopic::DrawOverviewLines(tw::DeviceContext& dc, tw::Point origin)
{
    // A line is drawn only if both of its ends are shown: this topic, and a parent that is visible
    // and expanded.
    if (visible && parent && parent->visible && parent->expanded)
        branchLine.DrawOverviewLines(dc, origin);
    if (!expanded)
        return;
    for (void* entry : children)
        if (auto* child = static_cast<CMapObject*>(entry))
            child->DrawOverviewLines(dc, origin);
}

void CTopic::DrawOverviewShape(tw::DeviceContext& dc, tw::Point origin)
{
    if (visible) {
        CTopicBase::DrawOverviewShape(dc, origin);
        if (!expanded) {
            const tw::LogPen previous = dc.SelectPen(tw::LogPen{tw::PS_SOLID, 1, 0xFFFFFF});
            tw::Point mark[3];
            // Depends on the order of the layout constants: styles below LAYOUT_RIGHT_TREE get a
            // triangle at the side facing away from the parent, the others one below the topic.
            // With a right edge at 200 and a centre at 50, the tip is at (210, 50) and its base at
            // x 205.
            if (childStyle < LAYOUT_RIGHT_TREE) {
                const int32_t c = (rect.top + rect.bottom) / 2;
                if (GetSideOfParent() == ANCHOR_RIGHT)
                    mark[0] = {rect.right + 5, c - 5}, mark[1] = {rect.right + 10, c}, mark[2] = {rect.right + 5, c + 5};
                else
                    mark[0] = {rect.left - 5, c - 5}, mark[1] = {rect.left - 10, c}, mark[2] = {rect.left - 5, c + 5};
            } else {
                const int32_t m = (rect.left + rect.right) / 2;
                mark[0] = {m - 5, rect.bottom + 5}, mark[1] = {m + 5, rect.bottom + 5}, mark[2] = {m, rect.bottom + 10};
            }
            for (tw::Point& p : mark)
                p = {p.x - origin.x, p.y - origin.y};
            dc.Polygon(mark, 3);
            // The former pen goes back before the children are drawn.
            dc.SelectPen(previous);
        }
    }
    if (!expanded)
        return;
    for (void* entry : children)
        if (auto* child = static_cast<CMapObject*>(entry))
            child->DrawOverviewShape(dc, origin);
}

void CTopic::ShowDropZone(tw::Point p, bool centreDropAllowed)
{
    if (!view)
        return;
    const int32_t w = rect.Width();
    const int32_t h = rect.Height();
    const auto inside = [&p](const tw::Rect& r) { return r.Contains(p); };
    if (centreDropAllowed) {
        // Leaves a zone in the middle 20 wide, 10 wide for sizes of 16 to 30, and the full size
        // below that. A width of 100 gives an inset of 40, one of 24 an inset of 7.
        const int32_t inX = w > 30 ? tw::HalfShift(w - 20) : w > 15 ? tw::HalfShift(w - 10) : 0;
        const int32_t inY = h > 30 ? tw::HalfShift(h - 20) : h > 15 ? tw::HalfShift(h - 10) : 0;
        // The centre is tested before the edge bands, so in a small topic, where they overlap,
        // attaching wins.
        if (inside({rect.left + inX, rect.top + inY, rect.right - inX, rect.bottom - inY})) {
            view->SetMode(VIEW_DROP_ATTACH);
            return;
        }
    }
    // The band along an edge is 10 wide, or the whole topic when that is narrower.
    const int32_t bandX = w > 10 ? 10 : w;
    const int32_t bandY = h > 10 ? 10 : h;
    const tw::Rect rightBand{rect.right - bandX, rect.top, rect.right, rect.bottom};
    const tw::Rect leftBand{rect.left, rect.top, rect.left + bandX, rect.bottom};
    const tw::Rect bottomBand{rect.left, rect.bottom - bandY, rect.right, rect.bottom};
    const tw::Rect topBand{rect.left, rect.top, rect.right, rect.top + bandY};
    // A root has no siblings, so it offers only drops that make a child, on the sides its layout
    // grows to.
    if (!parent) {
        int32_t mode = VIEW_DRAG;
        switch (childStyle) {
        case LAYOUT_RADIAL: {
            const int32_t split = rect.left + tw::HalfShift(w);
            // Up to a width of 20 the two halves meet in the middle; above that, the space between
            // two bands of 10 gives plain dragging.
            const tw::Rect left = w > 20 ? tw::Rect{rect.left, rect.top, rect.left + 10, rect.bottom}
                                         : tw::Rect{rect.left, rect.top, split, rect.bottom};
            const tw::Rect right = w > 20 ? tw::Rect{rect.right - 10, rect.top, rect.right, rect.bottom}
                                          : tw::Rect{split, rect.top, rect.right, rect.bottom};
            mode = inside(left) ? VIEW_DROP_CHILD_LEFT : inside(right) ? VIEW_DROP_CHILD_RIGHT : VIEW_DRAG;
            break;
        }
        case LAYOUT_RIGHT:
        case LAYOUT_RIGHT_HIERARCHY:
        case LAYOUT_RIGHT_TREE:
            mode = inside(rightBand) ? VIEW_DROP_CHILD_RIGHT : VIEW_DRAG;
            break;
        case LAYOUT_LEFT:
        case LAYOUT_LEFT_HIERARCHY:
        case LAYOUT_LEFT_TREE:
            mode = inside(leftBand) ? VIEW_DROP_CHILD_LEFT : VIEW_DRAG;
            break;
        case LAYOUT_DOWN:
            mode = inside(bottomBand) ? VIEW_DROP_CHILD_BELOW : VIEW_DRAG;
            break;
        case LAYOUT_UP:
            mode = inside(topBand) ? VIEW_DROP_CHILD_ABOVE : VIEW_DRAG;
            break;
        default:
            return;
        }
        view->SetMode(mode);
        return;
    }
    // Below a root, children go on the side facing away from the parent, and siblings to the edges
    // across that direction.
    const uint8_t side = GetSideOfParent();
    const tw::Rect* band = side == ANCHOR_RIGHT ? &rightBand
                         : side == ANCHOR_LEFT  ? &leftBand
                         : side == ANCHOR_BOTTOM ? &bottomBand
                                                 : &topBand;
    const int32_t bandMode = side == ANCHOR_RIGHT    ? VIEW_DROP_CHILD_RIGHT
                           : side == ANCHOR_LEFT     ? VIEW_DROP_CHILD_LEFT
                           : side == ANCHOR_BOTTOM   ? VIEW_DROP_CHILD_BELOW
                                                     : VIEW_DROP_CHILD_ABOVE;
    int32_t mode = VIEW_DRAG;
    // The child band comes first, so it wins in the corners: in a topic 100 by 40 at the origin
    // and right of its parent, a pointer at (95, 3) makes a child, not a sibling above.
    if (inside(*band)) {
        mode = bandMode;
    } else if (side == ANCHOR_RIGHT || side == ANCHOR_LEFT) {
        const int32_t split = rect.top + tw::HalfShift(h);
        // With a height of 40 the top 10 mean a sibling above, the bottom 10 one below, and the
        // middle plain dragging. With 16 the zones meet at 8.
        const tw::Rect top = h > 20 ? tw::Rect{rect.left, rect.top, rect.right, rect.top + 10}
                                    : tw::Rect{rect.left, rect.top, rect.right, split};
        const tw::Rect bottom = h > 20 ? tw::Rect{rect.left, rect.bottom - 10, rect.right, rect.bottom}
                                       : tw::Rect{rect.left, split, rect.right, rect.bottom};
        mode = inside(top) ? VIEW_DROP_SIBLING_ABOVE : inside(bottom) ? VIEW_DROP_SIBLING_BELOW : VIEW_DRAG;
    } else {
        const int32_t split = rect.left + tw::HalfShift(w);
        const tw::Rect left = w > 20 ? tw::Rect{rect.left, rect.top, rect.left + 10, rect.bottom}
                                     : tw::Rect{rect.left, rect.top, split, rect.bottom};
        const tw::Rect right = w > 20 ? tw::Rect{rect.right - 10, rect.top, rect.right, rect.bottom}
                                      : tw::Rect{split, rect.top, rect.right, rect.bottom};
        mode = inside(left) ? VIEW_DROP_SIBLING_LEFT : inside(right) ? VIEW_DROP_SIBLING_RIGHT : VIEW_DRAG;
    }
    view->SetMode(mode);
}

void CTopic::PaintBranchLines(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip)
{
    if (!visible)
        return;
    // The line leads to the parent, so the parent must be shown and expanded; a root draws none.
    if (parent && parent->visible && parent->expanded)
        branchLine.DrawClipped(dc, originX, originY, clip);
    if (!expanded)
        return;
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->PaintBranchLines(dc, originX, originY, clip);
}

void CTopic::PaintSelectedBranchLines(tw::DeviceContext& dc, const tw::Rect& visibleRect)
{
    if (!visible)
        return;
    // A line counts as selected when the topics at both of its ends are, or when it is selected
    // itself.
    const bool bothSelected = IsSelected() && parent && parent->IsSelected();
    if (bothSelected || branchLine.IsSelected()) {
        // Copies are passed because DrawClipped takes the origin by reference.
        int32_t x = visibleRect.left, y = visibleRect.top;
        branchLine.DrawClipped(dc, x, y, visibleRect);
    }
    if (!expanded)
        return;
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->PaintSelectedBranchLines(dc, visibleRect);
}

void CTopic::PaintSelectedTopics(tw::DeviceContext& dc, const tw::Rect& visibleRect)
{
    if (!visible)
        return;
    if (IsSelected()) {
        int32_t x = visibleRect.left, y = visibleRect.top;
        // The base version paints just this topic. CTopic's own DrawClipped would also paint the
        // children, selected or not.
        CTopicBase::DrawClipped(dc, x, y, visibleRect);
        branchLine.DrawClipped(dc, x, y, visibleRect);
    }
    if (!expanded)
        return;
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->PaintSelectedTopics(dc, visibleRect);
}
