/*
 * Supplies the layout steps with spacing, with records of where topics and their branch lines
 * stand, and with mirrored anchors, styles and rectangles. Spacing comes from the style of the
 * view's document, and constants replace it when there is none. The functions that record bends
 * share two mutually recursive helpers, which walk children and attached topics and list each
 * topic after everything they find below it. LevelRunBends settles its held moves before it reads
 * any positions.
 */
#include "model/LayoutRules.h"

#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "sheet/DocumentFileData.h"
#include "sheet/MapSheet.h"

#include <algorithm>

namespace layout {

namespace {

// The spacing of a new document, for topics whose view has no document (previews, tests of the model).
constexpr int32_t kRootSiblingGap = 20;
constexpr int32_t kSiblingGap = 10;
constexpr int32_t kRootChildGap = 60;
constexpr int32_t kChildGap = 40;

} // namespace

// The pointer leads into the document itself, so it must not be kept longer than the document
// lives.
const CStyleRecord* DocumentStyle(MapViewServices* view)
{
    DocumentFileData* document = view ? view->GetDocumentFile() : nullptr;
    return document ? &document->style : nullptr;
}

Gaps GapsBelow(const CTopic& parent)
{
    const CStyleRecord* style = DocumentStyle(parent.view);
    if (parent.depth == 0)
        return style ? Gaps{style->rootSiblingGap, style->rootChildGap} : Gaps{kRootSiblingGap, kRootChildGap};
    return style ? Gaps{style->siblingGap, style->childGap} : Gaps{kSiblingGap, kChildGap};
}

int32_t SiblingGap(MapViewServices* view)
{
    const CStyleRecord* style = DocumentStyle(view);
    return style ? style->siblingGap : kSiblingGap;
}

int32_t ChildGap(MapViewServices* view)
{
    const CStyleRecord* style = DocumentStyle(view);
    return style ? style->childGap : kChildGap;
}

tw::Size CanvasSize(MapViewServices* view)
{
    return view ? view->GetCanvasSize() : tw::Size{CMapSheet::kDefaultCanvasWidth, CMapSheet::kDefaultCanvasHeight};
}

// The parent chain is counted first because CollectAncestorDeltas writes through a bare pointer
// and is given no length. A topic with a parent and a grandparent gets 3 records.
std::vector<LayoutDelta> AncestorDeltas(const CTopic& from)
{
    size_t levels = 0;
    for (const CTopic* topic = &from; topic; topic = topic->parent)
        ++levels;
    std::vector<LayoutDelta> deltas(levels);
    int32_t index = 0;
    from.CollectAncestorDeltas(deltas.data(), index);
    return deltas;
}

namespace {

// Copies the topic's present values, so it has to run before the change that they are meant to
// undo. A topic without a parent gets position -1.
void AddBend(BranchBends& bends, const CTopic& topic)
{
    BranchBend& bend = bends.emplace_back();
    bend.topicIndex = topic.GetListIndex();
    bend.corner = {topic.rect.left, topic.rect.top};
    std::copy_n(topic.branchLine.points, bend.points.size(), bend.points.begin());
    bend.style = topic.childStyle;
    bend.position = topic.parent ? topic.parent->children.Find(&topic) : -1;
    std::copy_n(topic.branchLine.anchors, bend.anchors.size(), bend.anchors.begin());
}

// Declared ahead because the two helpers call each other: an attached topic has a subtree, and the
// topics in that subtree can have attachments of their own.
void AddSubtreeBends(BranchBends& bends, const CTopic& top);

// The topics hanging from a topic or from its branch line, which follow it when it moves or resizes.
void AddHangingBends(BranchBends& bends, const CTopic& holder)
{
    for (const CObjectList* list : {&holder.attached, &holder.branchLine.attached})
        for (void* entry : *list)
            if (const auto* object = static_cast<const CMapObject*>(entry); object && object->kind == KIND_TOPIC) {
                const auto& hanging = *static_cast<const CTopic*>(object);
                AddSubtreeBends(bends, hanging);
                AddBend(bends, hanging);
            }
}

// Does not record top itself. Callers that need it add it afterwards, which keeps a holder behind
// everything that hangs from it.
void AddSubtreeBends(BranchBends& bends, const CTopic& top)
{
    AddHangingBends(bends, top);
    for (void* entry : top.children)
        if (const auto* child = static_cast<const CTopic*>(entry)) {
            AddSubtreeBends(bends, *child);
            AddBend(bends, *child);
        }
}

} // namespace

// Climbs from the changed topic to the root and lists the children at each level. If C changes,
// with parent B and root A, the passes list C's children, then B's children including C, then A's
// children including B; A itself gets no entry.
BranchBends BranchBendsAround(const CTopic* changed)
{
    BranchBends bends;
    if (changed)
        AddHangingBends(bends, *changed);
    const CTopic* below = nullptr; // the child on the way up, whose subtree the level below holds
    for (const CTopic* up = changed; up; below = up, up = up->parent)
        for (void* entry : up->children)
            if (const auto* moved = static_cast<const CTopic*>(entry)) {
                // The previous pass already listed the children of the branch climbed from, and
                // walking it again would record them twice; its own bend is still added. On the
                // first pass below is null, so no child is skipped.
                if (moved != below)
                    AddSubtreeBends(bends, *moved);
                AddBend(bends, *moved);
            }
    return bends;
}

BranchBends SubtreeBranchBends(const CTopic& top)
{
    BranchBends bends;
    AddSubtreeBends(bends, top);
    return bends;
}

BranchBends LineHangingBends(const CBranchLine& line)
{
    BranchBends bends;
    for (void* entry : line.attached)
        if (const auto* object = static_cast<const CMapObject*>(entry); object && object->kind == KIND_TOPIC) {
            const auto& hanging = *static_cast<const CTopic*>(object);
            AddSubtreeBends(bends, hanging);
            AddBend(bends, hanging);
        }
    return bends;
}

// Goes straight to the root, because the record covers the whole tree whichever topic the run
// starts from.
LevelRunBends::LevelRunBends(const CTopic& member) : top(&member), moves(member)
{
    while (top->parent)
        top = top->parent;
}

// The flag makes later calls return an empty list. Held moves are settled first because the bends
// are read directly from the topics' coordinates.
BranchBends LevelRunBends::TakeForRecord()
{
    if (taken)
        return {};
    taken = true;
    moves.SettleAll();
    return SubtreeBranchBends(*top);
}

// Applying the swap twice gives the original code back. Codes with no left or right part, such as
// top and bottom, pass through unchanged.
uint8_t MirrorAnchorLeftRight(uint8_t anchor)
{
    switch (anchor) {
    case ANCHOR_RIGHT:
        return ANCHOR_LEFT;
    case ANCHOR_LEFT:
        return ANCHOR_RIGHT;
    case ANCHOR_TOP_LEFT:
        return ANCHOR_TOP_RIGHT;
    case ANCHOR_TOP_RIGHT:
        return ANCHOR_TOP_LEFT;
    case ANCHOR_BOTTOM_LEFT:
        return ANCHOR_BOTTOM_RIGHT;
    case ANCHOR_BOTTOM_RIGHT:
        return ANCHOR_BOTTOM_LEFT;
    default:
        return anchor;
    }
}

uint8_t MirrorAnchorTopBottom(uint8_t anchor)
{
    switch (anchor) {
    case ANCHOR_TOP:
        return ANCHOR_BOTTOM;
    case ANCHOR_BOTTOM:
        return ANCHOR_TOP;
    case ANCHOR_TOP_LEFT:
        return ANCHOR_BOTTOM_LEFT;
    case ANCHOR_TOP_RIGHT:
        return ANCHOR_BOTTOM_RIGHT;
    case ANCHOR_BOTTOM_LEFT:
        return ANCHOR_TOP_LEFT;
    case ANCHOR_BOTTOM_RIGHT:
        return ANCHOR_TOP_RIGHT;
    default:
        return anchor;
    }
}

// The parent's direction decides the axis: under a vertical parent only up and down swap.
uint8_t MirroredStyle(uint8_t style, uint8_t parentStyle)
{
    if (IsVertical(parentStyle)) {
        if (style == LAYOUT_DOWN)
            return LAYOUT_UP;
        if (style == LAYOUT_UP)
            return LAYOUT_DOWN;
        return style;
    }
    switch (style) {
    case LAYOUT_RIGHT:
    case LAYOUT_RIGHT_HIERARCHY:
    case LAYOUT_RIGHT_TREE:
        // Relies on each right style being numbered directly before its left counterpart: 4
        // becomes 5, and the case below turns 5 back into 4.
        return uint8_t(style + 1);
    case LAYOUT_LEFT:
    case LAYOUT_LEFT_HIERARCHY:
    case LAYOUT_LEFT_TREE:
        return uint8_t(style - 1);
    default:
        return style;
    }
}

// The edges trade places so that left stays the smaller one: about x = 100, a span of 120 to 150
// becomes 50 to 80. An axis coordinate of 0 leaves that direction as it is.
tw::Rect MirrorRect(const tw::Rect& r, const tw::Point& axis)
{
    tw::Rect mirrored = r;
    if (axis.x != 0) {
        mirrored.left = 2 * axis.x - r.right;
        mirrored.right = 2 * axis.x - r.left;
    }
    if (axis.y != 0) {
        mirrored.top = 2 * axis.y - r.bottom;
        mirrored.bottom = 2 * axis.y - r.top;
    }
    return mirrored;
}

} // namespace layout
