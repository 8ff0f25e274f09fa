// Re-laying a topic whose rectangle changed: after a resize or an edited text, and the first text of a
// new topic.
#include "model/LayoutRules.h"
#include "model/ProgramState.h"
#include "model/RelationLine.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "sheet/DocumentFileData.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"

#include <new>

using layout::CentreX;
using layout::CentreY;
using layout::IsVertical;

namespace {

bool IsHierarchy(uint8_t style)
{
    return style == LAYOUT_RIGHT_HIERARCHY || style == LAYOUT_LEFT_HIERARCHY;
}

tw::Rect SameSideExtents(const CTopic& up, const CTopic& topic, uint8_t side, bool beforeTopic)
{
    tw::Rect extents;
    const int32_t index = up.children.Find(&topic);
    for (int32_t k = 0; k < up.children.GetSize(); ++k) {
        const CTopic* sibling = up.ChildAt(k);
        if (!sibling || sibling == &topic || (k < index) != beforeTopic || sibling->GetSideOfParent() != side)
            continue;
        extents.Union(extents, sibling->GetExtent());
    }
    return extents;
}

// How much the box of a topic with its children's zone grows along the stack when the topic's own
// rectangle goes from oldRect to newRect, limited by the neighbours' zones. Written for vertical stacks;
// a vertical parent passes rectangles with x and y exchanged.
int32_t SubtreeGrowth(const tw::Rect& oldRect, const tw::Rect& newRect, tw::Rect zone, const tw::Rect& previous,
                      const tw::Rect& next, int32_t gap)
{
    tw::Rect centred = newRect;
    centred.Offset(0, CentreY(oldRect) - CentreY(newRect));
    if (!previous.IsEmpty() && zone.top < previous.bottom + gap)
        zone.top = 2 * zone.top - previous.bottom - gap;
    int32_t zoneBottom = zone.bottom;
    if (!next.IsEmpty() && next.top - gap < zoneBottom)
        zoneBottom = next.top - gap;

    int32_t growth = 0;
    const int32_t u = zone.top, v = centred.top, w = oldRect.top;
    if (u >= v)
        growth = u > w ? w - v : u - v;
    else
        growth = u > w ? w - u : 0;
    const int32_t a = centred.bottom, b = oldRect.bottom;
    if (zoneBottom <= a)
        growth += zoneBottom >= b ? a - zoneBottom : a - b;
    else
        growth += zoneBottom < b ? zoneBottom - b : 0;
    return growth;
}

tw::Rect Transposed(const tw::Rect& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

} // namespace

LayoutShift CTopic::ResizeAndRelayout(tw::Rect& oldRect)
{
    LayoutShift result;
    if (!parent) {
        rect = oldRect;
        CommitMove(1, 0);
    } else {
        CTopic& up = *parent;
        const uint8_t parentStyle = up.childStyle;
        const bool vertical = IsVertical(parentStyle);
        const tw::Rect callerOld = oldRect;
        tw::Rect old = oldRect;
        tw::Rect fresh = newRect;
        const bool firstOnSide = IsHierarchy(parentStyle) && IsFirstOnSide();

        int32_t dx = 0, dy = 0;
        if (vertical)
            dx = fresh.Width() - old.Width();
        else if (firstOnSide)
            dy = (CentreY(old) - CentreY(fresh)) + fresh.bottom - old.bottom;
        else
            dy = fresh.Height() - old.Height();

        // A topic whose children stack along the same axis as its siblings grows its box only by what
        // its own rectangle adds beyond its children's zone.
        const bool childrenAlong = vertical ? childStyle >= LAYOUT_RIGHT_TREE : childStyle < LAYOUT_RIGHT_TREE;
        if (!children.IsEmpty() && childrenAlong) {
            const uint8_t side = GetSideOfParent();
            const tw::Rect previous = SameSideExtents(up, *this, side, true);
            const tw::Rect next = SameSideExtents(up, *this, side, false);
            tw::Rect zone = ChildAt(0) ? ChildAt(0)->rect : tw::Rect{};
            UnionChildSubtrees(zone, -1);
            const int32_t gap = layout::GapsBelow(up).sibling;
            if (vertical)
                dx = SubtreeGrowth(Transposed(old), Transposed(fresh), Transposed(zone), Transposed(previous),
                                   Transposed(next), gap);
            else
                dy = SubtreeGrowth(old, fresh, zone, previous, next, gap);
        }

        if (dx != 0 || dy != 0) {
            rect = old;
            const tw::Point centring = ShiftSiblings(dx, dy, 0, 0, 0);
            result = {dx, dy, centring.x, centring.y};
            old = rect;
            fresh.Offset(old.left - fresh.left, old.top - fresh.top);
        }
        if (GetSideOfParent(old) == ANCHOR_LEFT)
            fresh.Offset(old.Width() - fresh.Width(), 0);
        newRect = fresh;

        tw::Rect oldBox = old;
        UnionChildSubtrees(oldBox, -1);
        rect = old;
        CommitMove(1, 0);
        oldRect = fresh;

        // Put the subtree box back where the old one was, on the edge that faces the parent.
        tw::Rect newBox = fresh;
        UnionChildSubtrees(newBox, -1);
        const uint8_t side = GetSideOfParent();
        const int32_t keepX = side == ANCHOR_RIGHT ? oldBox.left - newBox.left : oldBox.right - newBox.right;
        tw::Rect placed = fresh;
        if (vertical)
            placed.Offset(oldBox.left - newBox.left,
                          side == ANCHOR_BOTTOM ? oldBox.top - newBox.top : oldBox.bottom - newBox.bottom);
        else if (firstOnSide)
            placed.Offset(keepX, CentreY(callerOld) - CentreY(fresh));
        else
            placed.Offset(keepX, oldBox.top - newBox.top);
        newRect = placed;
        rect = fresh;
        CommitMove(1, 0);
    }

    if (!Program().g_pendingLayout.IsEmpty() && parent && parent->parent)
        PropagateLayoutChanges({}, 0);
    return result;
}

void CTopic::GrowCanvasToTree(CUndoStep* step)
{
    if (!step || step->GetSize() == 0 || !sheet)
        return;
    tw::Rect bounds;
    GetRootTopic()->UnionBounds(bounds);
    sheet->GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
}

void CTopic::CommitTextChange(const tw::Rect& oldRect, CUndoStep* step)
{
    TextRecord* record = step ? new (std::nothrow) TextRecord : nullptr;
    if (record) {
        record->topicIndex = GetListIndex();
        record->rectBefore = oldRect;
        record->position = parent ? parent->children.Find(this) : -1;
        if (const CTextLabel* label = GetLabel()) {
            record->oldText = label->editor.previousText;
            record->newText = label->editor.text;
        }
        step->Append(record);
        if (sheet)
            sheet->RecordSelection(step, 0, nullptr, this);
    }
    tw::Rect old = oldRect;
    const LayoutShift shift = ResizeAndRelayout(old);
    if (record && parent) {
        record->shift = shift;
        record->deltas = layout::AncestorDeltas(*parent);
    }
    GrowCanvasToTree(step);
}

void CTopic::PlaceAfterFirstText(const tw::Rect& oldRect, int32_t lineHeight, CUndoStep* step)
{
    // Attaching stored its layout change here (growth x and y, centring x and y).
    const tw::Rect attachShift = savedExtent;
    CMapObject* dropTarget = nullptr;
    tw::Rect old = oldRect;
    tw::Rect fresh = rect;
    rect = old;
    int32_t dx = 0, dy = 0, cx = 0, cy = 0;

    if (parent) {
        const uint8_t parentStyle = parent->childStyle;
        if (IsVertical(parentStyle))
            dx = fresh.Width() - old.Width();
        else
            dy = fresh.Height() - old.Height();
        if (dx != 0 || dy != 0) {
            const tw::Point centring = ShiftSiblings(dx, dy, 0, 0, 0);
            cx = centring.x;
            cy = centring.y;
        }
        const tw::Rect placed = rect;
        switch (parentStyle) {
        case LAYOUT_DOWN:
            fresh.Offset(cx, placed.top - fresh.top);
            break;
        case LAYOUT_UP:
            fresh.Offset(cx, placed.bottom - fresh.bottom);
            break;
        case LAYOUT_RIGHT_HIERARCHY:
        case LAYOUT_LEFT_HIERARCHY:
            if (IsFirstOnSide())
                fresh.Offset(0, CentreY(placed) - CentreY(fresh));
            else
                fresh.Offset(0, placed.top - fresh.top);
            break;
        default:
            fresh.Offset(0, placed.top - fresh.top);
            break;
        }
        if (GetSideOfParent(old) == ANCHOR_LEFT)
            fresh.Offset(old.Width() - fresh.Width(), 0);
        // The empty topic was given the margins and one line of text; a taller one has its parts re-laid.
        const CStyleRecord* style = layout::DocumentStyle(view);
        const int32_t emptyHeight = (style ? style->nodeFormat.margins[1] + style->nodeFormat.margins[3] : 0) + lineHeight;
        if (fresh != rect || fresh.Height() > emptyHeight) {
            newRect = fresh;
            CTopicBase::CommitMove(0, 0);
        }
        old = fresh;
    } else if (sheet && sheet->selection.GetSize() == 1) {
        // The new topic goes to the one selected object once its creation is recorded.
        dropTarget = sheet->selection.ItemAt<CMapObject>(0);
    } else if (connector && connector->kind == KIND_TOPIC) {
        // A topic hanging from another keeps the side that faces it.
        tw::Point offset;
        switch (GetSideOfParent()) {
        case ANCHOR_LEFT:
            offset = {old.Width() - fresh.Width(), CentreY(old) - CentreY(fresh)};
            break;
        case ANCHOR_RIGHT:
            offset = {0, CentreY(old) - CentreY(fresh)};
            break;
        case ANCHOR_BOTTOM:
            offset = {CentreX(old) - CentreX(fresh), old.top - fresh.top};
            break;
        case ANCHOR_TOP:
            offset = {CentreX(old) - CentreX(fresh), old.bottom - fresh.bottom};
            break;
        default:
            break;
        }
        fresh.Offset(offset.x, offset.y);
        dx = offset.x;
        dy = offset.y;
        if (fresh != rect) {
            newRect = fresh;
            CTopicBase::CommitMove(0, 0);
        }
    }

    // The whole layout change of creating the topic.
    const LayoutShift creation{attachShift.left + dx, attachShift.top + dy, attachShift.right + cx,
                               attachShift.bottom + cy};

    SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
    LayoutRect(fresh);
    SetBaseRect(fresh.left, fresh.top, fresh.right, fresh.bottom);
    CommitMove(1, 0);
    if (!Program().g_pendingLayout.IsEmpty() && parent && parent->parent)
        PropagateLayoutChanges({}, 1);

    if (!dropTarget)
        if (const CStyleRecord* style = layout::DocumentStyle(view))
            ApplyDefaultBody(style->nodeFormat);

    if (!sheet)
        return;
    if (sheet->selection.GetSize() <= 1 && !(parent && parent->IsSelected())) {
        for (void* entry : sheet->selection)
            if (auto* object = static_cast<CMapObject*>(entry))
                object->Select(0, 0, 0);
        sheet->selection.RemoveAll();
        int32_t any = 0;
        SelectInto(*this, sheet->selection, any);
    }
    if (!step)
        return;
    AppendCreateRecord(step, creation);
    if (connector && connector->kind == KIND_TOPIC) {
        // A topic binding others: its lines come and go with it, and so does its hanging from the first
        // of them, which its creation alone would not bring back on redo.
        for (void* entry : attached)
            if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_RELATION_LINE)
                static_cast<CRelationLine*>(object)->AppendCreateRecord(step);
        AppendAttachRecord(step, *this, rect, nullptr, -1);
    }
    if (dropTarget) {
        // The topic was made for the one selected object: it hangs from it.
        sheet->dropTarget = dropTarget;
        sheet->AttachToDropTarget(this, step, 0);
    }
    sheet->RecordSelection(step, 0, nullptr, this);
    GrowCanvasToTree(step);
}
