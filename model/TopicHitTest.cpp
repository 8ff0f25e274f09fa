// Finding and selecting topics and branch lines of a subtree under a point or inside a rectangle.
#include "model/Topic.h"
#include "sheet/MapSheet.h"

namespace {

// Visits the children of an expanded topic from the last to the first, stopping at the first hit.
template <typename Visit> CTopic* LastChildHit(const CTopic& topic, Visit visit)
{
    // A collapsed topic answers null before a child is looked at, so nothing below it can be hit,
    // whatever the children's own flags say.
    if (!topic.expanded)
        return nullptr;
    for (int32_t i = topic.children.GetSize() - 1; i >= 0; --i)
        if (CTopic* child = topic.ChildAt(i))
            if (CTopic* hit = visit(*child))
                return hit;
    return nullptr;
}

// The first part alone tells a group from a plain topic; later parts are not looked at, and a
// topic without parts counts as plain.
bool FirstPartIsTopic(const CTopic& topic)
{
    if (topic.parts.IsEmpty())
        return false;
    const auto* first = topic.parts.ItemAt<CMapObject>(0);
    return first && first->kind == KIND_TOPIC;
}

// The member topics of a group, from the last to the first.
template <typename Visit> CTopic* LastMemberHit(const CTopic& group, Visit visit)
{
    for (int32_t i = group.parts.GetSize() - 1; i >= 0; --i) {
        auto* part = group.parts.ItemAt<CMapObject>(i);
        if (part && part->kind == KIND_TOPIC)
            if (CTopic* hit = visit(*static_cast<CTopic*>(part)))
                return hit;
    }
    return nullptr;
}

} // namespace

// Descendants are asked first, so where they overlap the topic the deeper one wins. The visible
// flag guards this topic alone: a hidden but expanded topic still passes the point on to its
// children.
CTopic* CTopic::TopicAtPoint(tw::Point p)
{
    if (CTopic* hit = LastChildHit(*this, [p](CTopic& child) { return child.TopicAtPoint(p); }))
        return hit;
    return visible && HitTest(p) ? this : nullptr;
}

CBranchLine* CTopic::BranchLineAtPoint(tw::Point p)
{
    CBranchLine* found = nullptr;
    // The pointer the visitor returns is just the signal to stop; the line itself comes back
    // through found.
    LastChildHit(*this, [p, &found](CTopic& child) {
        found = child.BranchLineAtPoint(p);
        return found ? &child : nullptr;
    });
    if (!found && visible && parent && branchLine.HitTest(p))
        found = &branchLine;
    return found;
}

void CTopic::TopicAtPointInGroups(tw::Point p, CTopic*& hit)
{
    hit = LastChildHit(*this, [p](CTopic& child) {
        CTopic* found = nullptr;
        child.TopicAtPointInGroups(p, found);
        return found;
    });
    if (hit || !visible)
        return;
    if (FirstPartIsTopic(*this)) {
        // A hit on a member is reported as the group itself, where MemberAtPoint reports the
        // member.
        if (LastMemberHit(*this, [p](CTopic& member) { return member.HitTestAsGroup(p) ? &member : nullptr; }))
            hit = this;
    } else if (HitTest(p)) {
        hit = this;
    }
}

void CTopic::BranchLineAtPointEx(tw::Point p, CBranchLine*& hit)
{
    hit = nullptr;
    LastChildHit(*this, [p, &hit](CTopic& child) {
        child.BranchLineAtPointEx(p, hit);
        return hit ? &child : nullptr;
    });
    // The parent's flags decide here, not the topic's own visible flag as in BranchLineAtPoint,
    // and the line's handles count as hits too.
    if (!hit && parent && parent->expanded && parent->visible &&
        (branchLine.HitTest(p) || branchLine.HitTestHandle(p)))
        hit = &branchLine;
    // Runs for each topic the walk reaches, whether or not its line was hit, so no grabbed handle
    // is left behind by the test.
    branchLine.grabbedHandle = -1;
}

CTopic* CTopic::TopicAtPointDeep(tw::Point p)
{
    if (CTopic* hit = LastChildHit(*this, [p](CTopic& child) { return child.TopicAtPointDeep(p); }))
        return hit;
    return visible ? MemberAtPoint(p) : nullptr;
}

CTopic* CTopic::MemberAtPoint(tw::Point p)
{
    // Nested groups are followed down to the innermost member. The group's own area does not
    // count: a point between its members gives null.
    if (FirstPartIsTopic(*this))
        return LastMemberHit(*this, [p](CTopic& member) { return member.MemberAtPoint(p); });
    return HitTest(p) ? this : nullptr;
}

bool CTopic::HitTestAsGroup(tw::Point p) const
{
    if (!visible || (parent && !parent->expanded))
        return false;
    if (FirstPartIsTopic(*this))
        return LastMemberHit(*this, [p](CTopic& member) { return member.HitTestAsGroup(p) ? &member : nullptr; });
    // The qualified call runs the base class test, even if CTopic overrides HitTest.
    return CTopicBase::HitTest(p) != 0;
}

void CTopic::SelectInRect(const tw::Rect& r, int32_t& any)
{
    // Unlike in the point searches, a hidden topic ends the walk for its whole subtree.
    if (!visible || !sheet)
        return;
    // A line or topic that is already selected is passed over and does not reach any.
    if (parent && !branchLine.IsSelected() && branchLine.IsInsideRect(r))
        SelectInto(branchLine, sheet->selection, any);
    if (!IsSelected() && IsInsideRect(r))
        SelectInto(*this, sheet->selection, any);
    if (expanded)
        for (void* entry : children)
            if (auto* child = static_cast<CTopic*>(entry))
                child->SelectInRect(r, any);
}

void CTopic::SelectAttachedInRect(const tw::Rect& r, int32_t& any)
{
    if (!visible || !sheet)
        return;
    CMapContainer::SelectAttachedInRect(r, sheet->selection, any);
    branchLine.SelectAttachedInRect(r, any);
    if (expanded)
        for (void* entry : children)
            if (auto* child = static_cast<CTopic*>(entry))
                child->SelectAttachedInRect(r, any);
}
