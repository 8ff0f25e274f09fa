// Arranging objects: the drawing order, nudging with the arrow keys, aligning topics on the last
// selected one, placing attached topics around their host and applying a layout style to the selected
// topics. Each change is one undo step.
#include "sheet/MapSheet.h"

#include "model/BranchLine.h"
#include "model/HeldSubtreeMoves.h"
#include "model/MapViewServices.h"
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "sheet/GroupRecords.h"
#include "sheet/ObjectKinds.h"

#include <Qt>

namespace {

bool IsFreeLine(const CMapObject* object)
{
    // Null counts as not free, so a topic's connector can be passed unchecked once other cases are
    // handled.
    if (!object || object->kind != KIND_RELATION_LINE)
        return false;
    const auto* line = static_cast<const CRelationLine*>(object);
    return !line->ends[0] && !line->ends[1];
}

// Whether the topic moves along with something selected: the object it hangs from is a selected line,
// the branch line of a selected topic or a selected topic, or lies in a selected topic's subtree.
bool MovesWithHost(const CTopic& topic)
{
    CMapObject* host = topic.connector;
    if (!host)
        return false;
    if (host->kind == KIND_RELATION_LINE)
        return host->IsSelected() != 0;
    // A branch line is judged by the topic it belongs to. A host that yields no topic carries
    // nothing along.
    const CTopic* hostTopic = host->kind == KIND_BRANCH_LINE ? static_cast<CBranchLine*>(host)->topic : AsTopic(host);
    return hostTopic && (hostTopic->IsSelected() || hostTopic->GetSelectedAncestor());
}

// The layout style a selected child gets when its parent is restyled with it: a style bound to one side
// keeps the side the child lies on.
uint8_t StyleKeepingSide(uint8_t style, const CTopic& topic)
{
    // Only a child restyled together with its parent keeps its side; a topic selected without its
    // parent takes the style as asked.
    if (!topic.parent || !topic.parent->IsSelected())
        return style;
    const uint8_t side = topic.GetSideOfParent();
    switch (style) {
    case LAYOUT_RIGHT:
    case LAYOUT_RIGHT_HIERARCHY:
    case LAYOUT_RIGHT_TREE:
        // The arithmetic relies on each left style being numbered one above its right counterpart:
        // a child on the left asked for LAYOUT_RIGHT_TREE gets LAYOUT_LEFT_TREE. Up and down are
        // named outright instead.
        return side == ANCHOR_LEFT ? uint8_t(style + 1) : style;
    case LAYOUT_LEFT:
    case LAYOUT_LEFT_HIERARCHY:
    case LAYOUT_LEFT_TREE:
        return side == ANCHOR_RIGHT ? uint8_t(style - 1) : style;
    case LAYOUT_DOWN:
        return side == ANCHOR_TOP ? uint8_t(LAYOUT_UP) : style;
    case LAYOUT_UP:
        return side == ANCHOR_BOTTOM ? uint8_t(LAYOUT_DOWN) : style;
    default:
        return style;
    }
}

// Moves the topic to the rectangle through its tracked rectangle, recording into the step.
void MoveTopicTo(CTopic& topic, const tw::Rect& r, CUndoStep* step)
{
    topic.newRect = r;
    topic.ResizeToTracked(step);
}

tw::Rect Moved(tw::Rect r, int32_t dx, int32_t dy)
{
    r.Offset(dx, dy);
    return r;
}

} // namespace

// Takes the step over: it is either deleted here or handed to PushUndoStep, so callers must not
// touch it afterwards. The count is the step's size right after RecordSelection; a step that had
// one record then and still has one is dropped, one with two is pushed.
bool CMapSheet::PushIfChanged(CUndoStep* step, int32_t snapshotRecords)
{
    if (step->GetSize() <= snapshotRecords) {
        // Only the selection snapshot: an undo that would do nothing.
        delete step;
        step = nullptr;
    }
    return PushUndoStep(step) != 0;
}

void CMapSheet::RedrawMap()
{
    if (view)
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

void CMapSheet::CollectSelectedTopics(CObjectList& collected, uint8_t style)
{
    // Starts only at topics that hang from nothing or from a line with both ends free, and leaves
    // the choice of topics below them to CollectForRestyle.
    for (void* entry : topLevel) {
        CTopic* topic = AsTopic(static_cast<CMapObject*>(entry));
        if (topic && (!topic->connector || IsFreeLine(topic->connector)))
            topic->CollectForRestyle(collected, style);
    }
}

void CMapSheet::ChangeZOrder(int32_t order)
{
    // Only a single selected object is reordered; with none or several the search is for null.
    CMapObject* object = selection.GetSize() == 1 ? selection.ItemAt<CMapObject>(0) : nullptr;
    const int32_t from = topLevel.Find(object);
    if (from >= 0) {
        switch (order) {
        case ZORDER_TO_FRONT: topLevel.MoveToEnd(from); break;
        case ZORDER_TO_BACK: topLevel.MoveToStart(from); break;
        case ZORDER_FORWARD: topLevel.MoveTowardEnd(from); break;
        case ZORDER_BACKWARD: topLevel.MoveTowardStart(from); break;
        default: break;
        }
        // The new index is looked up because the record needs both positions. An object already at
        // the end it is sent to keeps its index, and no step is made. In a list of five, bringing
        // index 2 to the front records 2 and 4.
        const int32_t to = topLevel.Find(object);
        if (to != from) {
            auto* step = new CUndoStep;
            RecordSelection(step, 0, nullptr, nullptr);
            step->Append(new ZOrderRecord(from, to));
            PushUndoStep(step);
        }
    }
    RedrawMap();
}

void CMapSheet::ReplayZOrder(ZOrderRecord& record)
{
    // Moves the object back and turns the record round for the next replay: 2 to 4 is undone as 4
    // to 2, then redone as 2 to 4. If the move fails, the record keeps its direction.
    if (topLevel.Move(record.to, record.from))
        std::swap(record.from, record.to);
}

void CMapSheet::NudgeSelection(uint32_t key, uint32_t flags)
{
    // Control selects kNudgeStep, otherwise kCoarseNudgeStep applies. Keys other than the arrows
    // give no offset and leave before a step is made.
    const int32_t s = (flags & MK_CONTROL) ? kNudgeStep : kCoarseNudgeStep;
    const int32_t dx = key == Qt::Key_Left ? -s : key == Qt::Key_Right ? s : 0;
    const int32_t dy = key == Qt::Key_Up ? -s : key == Qt::Key_Down ? s : 0;
    if ((dx == 0 && dy == 0) || selection.IsEmpty())
        return;
    auto* step = new CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);
    // Baseline for telling real changes from the selection snapshot alone.
    const int32_t snapshot = step->GetSize();
    tw::Rect bounds = selection.ItemAt<CMapObject>(0)->rect;
    // The loop runs over a copy, so a change to the selection during a move cannot upset the
    // iteration.
    const std::vector<void*> selected(selection.begin(), selection.end());
    for (void* entry : selected) {
        auto* object = static_cast<CMapObject*>(entry);
        if (IsFreeLine(object)) {
            auto* line = static_cast<CRelationLine*>(object);
            line->DetachAndOffset(dx, dy, step);
            bounds.Union(bounds, line->rect);
            continue;
        }
        CTopic* topic = AsTopic(object);
        // A topic carried along by a selected ancestor or host is skipped; moving it here as well
        // would shift it by twice the step.
        if (!topic || topic->GetSelectedAncestor() || MovesWithHost(*topic))
            continue;
        MoveTopicTo(*topic, Moved(topic->rect, dx, dy), step);
        bounds.Union(bounds, topic->rect);
    }
    // Growing the canvas goes into the same step, so one undo covers both, and must come before
    // PushIfChanged, which may delete the step.
    if (step->GetSize() > snapshot)
        GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    PushIfChanged(step, snapshot);
    RedrawMap();
}

void CMapSheet::AlignHorizontally(int32_t mode)
{
    AlignSelection(mode, false);
}

void CMapSheet::AlignVertically(int32_t mode)
{
    AlignSelection(mode, true);
}

void CMapSheet::AlignSelection(int32_t mode, bool vertical)
{
    if (selection.GetSize() < 2)
        return;
    // The last selected object is the reference the others are aligned on; a line cannot serve as
    // one.
    const CMapObject* reference = selection.ItemAt<CMapObject>(selection.GetUpperBound());
    if (!reference || IsLine(reference))
        return;
    // Held by value, so the target stays fixed even if moving another topic carries the reference
    // with it.
    const tw::Rect r = reference->rect;
    tw::Rect bounds = r;
    CObjectList collected;
    CollectSelectedTopics(collected, 0);

    auto* step = new CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);
    const int32_t snapshot = step->GetSize();
    for (int32_t i = collected.GetUpperBound(); i >= 0; --i) {
        CTopic* topic = collected.ItemAt<CTopic>(i);
        // Read at the topic's own turn, so one that an earlier move has shifted is measured where
        // it now stands.
        const tw::Rect t = topic->rect;
        const int32_t start = vertical ? r.top - t.top : r.left - t.left;
        const int32_t centre = vertical ? (r.top + r.bottom) / 2 - (t.top + t.bottom) / 2
                                        : (r.left + r.right) / 2 - (t.left + t.right) / 2;
        const int32_t end = vertical ? r.bottom - t.bottom : r.right - t.right;
        // With the reference at 100 to 200 and a topic at 10 to 50, the shift is 90 for start, 150
        // - 30 = 120 for centre and 150 for end. Any mode other than the first two counts as end.
        const int32_t shift = mode == ALIGN_START ? start : mode == ALIGN_CENTRE ? centre : end;
        const tw::Rect moved = vertical ? Moved(t, 0, shift) : Moved(t, shift, 0);
        // A topic already in place, such as an unmoved reference, adds no record, so aligning what
        // is aligned leaves no undo step.
        if (moved == t)
            continue;
        MoveTopicTo(*topic, moved, step);
        bounds.Union(bounds, topic->rect);
    }
    if (step->GetSize() > snapshot)
        GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    PushIfChanged(step, snapshot);
}

int32_t CMapSheet::SetAttachedObjectSide(int32_t menuCode, CUndoStep* step)
{
    if (selection.IsEmpty() || menuCode < 0)
        return 0;
    // Translates anchor codes into sides. A code that matches none passes through unchanged, and
    // PlaceAttachedObjects ignores it if it is out of range.
    int32_t side = menuCode;
    switch (menuCode) {
    case ANCHOR_RIGHT: side = SIDE_RIGHT; break;
    case ANCHOR_LEFT: side = SIDE_LEFT; break;
    case ANCHOR_TOP: side = SIDE_TOP; break;
    case ANCHOR_BOTTOM: side = SIDE_BOTTOM; break;
    case kCentreMenuCode: side = SIDE_CENTRE; break;
    default: break;
    }
    // With a caller's step, the records go there, pushing is left to the caller and the result is
    // 1 even if nothing moved. Otherwise this call owns the step and the result tells whether it
    // was pushed.
    CUndoStep* own = step ? nullptr : new CUndoStep;
    if (own)
        RecordSelection(own, 0, nullptr, nullptr);
    const int32_t snapshot = own ? own->GetSize() : 0;
    const std::vector<void*> selected(selection.begin(), selection.end());
    for (void* entry : selected)
        if (CTopic* topic = AsTopic(static_cast<CMapObject*>(entry)))
            PlaceAttachedObjects(side, *topic, step ? step : own);
    if (own)
        return PushIfChanged(own, snapshot) ? 1 : 0;
    return 1;
}

void CMapSheet::PlaceAttachedObjects(int32_t side, CTopic& topic, CUndoStep* step)
{
    // The range test needs SIDE_CENTRE to be numbered between these two, or centring would do
    // nothing.
    if (side < SIDE_RIGHT || side > SIDE_BOTTOM)
        return;
    const tw::Rect r = topic.rect;
    const tw::Point centre = r.CenterPoint();
    // A topic that hangs from something is itself placed against its host. If the host is selected
    // too it is left alone, so that a host topic can arrange its hanging topics on its own turn.
    if (CMapObject* host = topic.connector) {
        if (host->IsSelected())
            return;
        const tw::Rect h = host->rect;
        const tw::Point hostCentre = h.CenterPoint();
        // Starts from centring on both axes; a side then replaces one of them. With the host
        // ending at 100 and the topic starting at 30, SIDE_RIGHT gives dx = 70 and the topic
        // starts at 100, still centred vertically.
        int32_t dx = hostCentre.x - centre.x;
        int32_t dy = hostCentre.y - centre.y;
        switch (side) {
        case SIDE_RIGHT: dx = h.right - r.left; break;
        case SIDE_LEFT: dx = h.left - r.right; break;
        case SIDE_TOP: dy = h.top - r.bottom; break;
        case SIDE_BOTTOM: dy = h.bottom - r.top; break;
        default: break;
        }
        MoveTopicTo(topic, Moved(r, dx, dy), step);
        return;
    }

    // The hanging topics stand in one row around the topic, in the order they hang from it.
    std::vector<CTopic*> row;
    for (void* entry : topic.attached)
        if (CTopic* hanging = AsTopic(static_cast<CMapObject*>(entry)))
            row.push_back(hanging);
    // The full width is needed before the first move, because a row on the left, above or below
    // starts at a point that depends on it.
    int32_t rowWidth = 0;
    for (const CTopic* hanging : row)
        rowWidth += hanging->rect.Width();
    int32_t placed = 0;
    for (CTopic* hanging : row) {
        const tw::Rect a = hanging->rect;
        const tw::Point at = a.CenterPoint();
        const int32_t w = a.Width();
        // Over or under the topic the row is centred on it.
        const int32_t rowShift = (w >> 1) + (r.left + r.right) / 2 + placed - (rowWidth >> 1) - at.x;
        int32_t dx = centre.x - at.x;
        int32_t dy = centre.y - at.y;
        switch (side) {
        case SIDE_RIGHT: dx = r.right + placed - a.left; break;
        // The row starts its whole width to the left, so its last topic ends at the topic's left
        // edge.
        case SIDE_LEFT: dx = r.left - rowWidth + placed - a.left; break;
        case SIDE_TOP:
            dx = rowShift;
            dy = r.top - a.bottom;
            break;
        case SIDE_BOTTOM:
            dx = rowShift;
            dy = r.bottom - a.top;
            break;
        default: break;
        }
        // Centred topics all share the host's middle, so they take up no room in a row.
        if (side != SIDE_CENTRE)
            placed += w;
        MoveTopicTo(*hanging, Moved(a, dx, dy), step);
    }
}

void CMapSheet::SetLayoutStyle(uint8_t style, int32_t record)
{
    CUndoStep* step = record ? new CUndoStep : nullptr;
    RecordSelection(step, 0, nullptr, nullptr);
    const int32_t snapshot = step ? step->GetSize() : 0;
    RestyleSelectedTopics(style, step);
    // PushIfChanged consumes the step; without one, the view's command state is updated directly.
    if (step)
        PushIfChanged(step, snapshot);
    else if (view)
        view->UpdateCommandState();
    RedrawMap();
}

void CMapSheet::RestyleSelectedTopics(uint8_t style, CUndoStep* step)
{
    // One holder serves the whole pass and ends with this call.
    layout::HeldSubtreeMoves held;
    RestyleSelectedTopics(style, step, &held);
}

void CMapSheet::RestyleSelectedTopics(uint8_t style, CUndoStep* step, layout::HeldSubtreeMoves* held)
{
    tw::Rect bounds;
    // The step may arrive with records in it, so growth is measured from here and not from zero.
    const int32_t before = step ? step->GetSize() : 0;
    CObjectList collected;
    CollectSelectedTopics(collected, style);
    // All states are saved before any style is applied. Done in one loop with the layout, a later
    // topic could be saved after an earlier one's layout had already moved it.
    for (void* entry : collected) {
        auto* topic = static_cast<CTopic*>(entry);
        topic->SaveLayoutState();
        for (void* child : topic->children)
            static_cast<CTopic*>(child)->SaveLayoutState();
    }
    for (void* entry : collected) {
        auto* topic = static_cast<CTopic*>(entry);
        // The style a topic takes reads where it stands.
        if (held)
            held->PrepareLayout(*topic);
        topic->ApplyLayoutStyle(StyleKeepingSide(style, *topic), held);
        if (!step)
            continue;
        // The records and the tree's bounds read the map as the pass left it.
        if (held)
            held->SettleAll();
        topic->AppendLayoutUndoRecords(step);
        topic->DropCollapseSnapshots(step);
        // The whole tree is measured, since restyling one topic can shift others in it.
        topic->GetRootTopic()->UnionBounds(bounds);
    }
    // Runs only if this pass added records, and adds the canvas change to the same step.
    if (step && step->GetSize() > before)
        GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
}
