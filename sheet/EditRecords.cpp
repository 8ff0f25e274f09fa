// Replaying the edit records that the replay loop hands on, and what records hold.
#include "sheet/EditRecords.h"

#include "model/IndicatorIcon.h"
#include "model/LayoutRules.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "sheet/BranchRecords.h"
#include "sheet/LayoutRecords.h"
#include "sheet/LineRecords.h"
#include "sheet/MapSheet.h"

#include <algorithm>
#include <new>
#include <utility>

CTopic& TopicAt(const CMapSheet& sheet, int32_t index)
{
    auto* topic = sheet.topics.ItemAt<CTopic>(index);
    if (!topic)
        throw tw::InvalidArgument("edit record names no topic");
    return *topic;
}

namespace {

// The object a topic hung from, named by its kind and index; null for any other kind.
CMapContainer* HolderAt(const CMapSheet& sheet, int32_t kind, int32_t index)
{
    switch (kind) {
    case KIND_TOPIC:
        return &TopicAt(sheet, index);
    case KIND_BRANCH_LINE:
        return &TopicAt(sheet, index).branchLine;
    case KIND_RELATION_LINE:
        if (auto* line = sheet.lines.ItemAt<CMapContainer>(index))
            return line;
        throw tw::InvalidArgument("edit record names no relationship line");
    default:
        return nullptr;
    }
}

// The topic lets go of what it hangs from and hangs from the holder (null: nothing) at the position.
void HangFrom(CTopic& topic, CMapContainer* holder, int32_t position)
{
    if (auto* current = static_cast<CMapContainer*>(topic.connector))
        current->attached.Remove(&topic);
    topic.connector = holder;
    if (holder)
        holder->attached.InsertUnique(position, &topic);
}

// Hangs the topic from the object a detach record names, at the recorded place.
void ReattachDetached(CMapSheet& sheet, const DetachRecord& record)
{
    HangFrom(TopicAt(sheet, record.topicIndex), HolderAt(sheet, record.holderKind, record.holderIndex),
             record.position);
}

// Hangs the topic from what an attach record names, at its recorded place, and keeps in the record where
// it stood and what it hung from until then.
void ExchangeAttachment(CMapSheet& sheet, AttachRecord& record)
{
    CTopic& topic = TopicAt(sheet, record.topicIndex);
    CMapContainer* target = HolderAt(sheet, record.holderKind, record.holderIndex);
    const tw::Rect rect = topic.rect;
    int32_t position = -1, holderKind = 0, holderIndex = sheet.topLevel.Find(&topic);
    if (const auto* holder = static_cast<const CMapContainer*>(topic.connector)) {
        position = holder->attached.Find(&topic);
        holderKind = holder->kind;
        holderIndex = holder->GetListIndex();
    }
    HangFrom(topic, nullptr, -1);
    topic.newRect = record.rect;
    topic.CommitMove(1, 0);
    HangFrom(topic, target, record.position);
    record.rect = rect;
    record.position = position;
    record.holderKind = holderKind;
    record.holderIndex = holderIndex;
}

// Puts a topic that became a root back under its parent at the recorded position.
void ReturnToParent(CMapSheet& sheet, CTopic& topic, int32_t parentIndex, int32_t position,
                    const SubtreeSnapshots& snapshots)
{
    CTopic& parent = TopicAt(sheet, parentIndex);
    parent.children.InsertUnique(position, &topic);
    topic.parent = &parent;
    topic.SetDepth(uint16_t(parent.depth + 1), true);
    RestoreSubtreeSnapshots(topic, snapshots);
    topic.branchLine.RebuildPath();
    sheet.topLevel.Remove(&topic);
}

// Takes a topic from its recorded parent and makes it a root with its subtree.
void MakeRoot(CTopic& topic, CTopic& parent)
{
    parent.children.Remove(&topic);
    topic.parent = nullptr;
    topic.SetDepth(0, true);
}

// A held topic that a record puts back: it must be out of the map.
CTopic& HeldTopic(const CMapSheet& sheet, CTopic* topic)
{
    if (!topic || sheet.topics.Find(topic) >= 0)
        throw tw::InvalidArgument("edit record holds no topic out of the map");
    return *topic;
}

// Puts a held subtree back into the map: at its indexes, a root at its top-level place, a child at its
// place among its siblings, standing from its parent as when it left, with the siblings shifted by the
// given amounts and the ancestors' neighbours moved by replaying the given deltas.
void PutSubtreeBack(CMapSheet& sheet, const TopicSubtreeRecord& record, bool put, bool asLastChild,
                    const LayoutShift& shift, std::span<const LayoutDelta> deltas)
{
    CTopic& topic = HeldTopic(sheet, record.topic);
    topic.RestoreSubtreeIndices(record.topicIndex, &record.subtree, put);
    if (record.parentIndex < 0) {
        topic.SetDepth(0, true);
        sheet.topLevel.InsertUnique(record.position, &topic);
        return;
    }
    CTopic& parent = TopicAt(sheet, record.parentIndex);
    topic.parent = &parent;
    topic.SetDepth(uint16_t(parent.depth + 1), true);
    if (parent.children.Find(&topic) >= 0)
        return;
    parent.BeginLayoutChange();
    parent.children.InsertUnique(asLastChild ? -1 : record.position, &topic);
    // The whole subtree with its branch line moves, so that the line still ends where the parent is.
    int32_t dx = parent.rect.left - record.parentOffset.x - topic.rect.left;
    int32_t dy = parent.rect.top - record.parentOffset.y - topic.rect.top;
    topic.MoveSubtreeBy(dx, dy);
    topic.ShiftSiblings(shift.dx, shift.dy, 3, shift.cx, shift.cy);
    if (parent.parent && !deltas.empty())
        parent.parent->PropagateLayoutChanges(deltas, 0);
    if (asLastChild)
        parent.children.Move(parent.children.Find(&topic), record.position);
}

// Undoing a deletion: the gap the topic left opens again, and the ancestors' deltas recorded when it
// closed move their neighbours back.
void RestoreDeleted(CMapSheet& sheet, const TopicDeletedRecord& record)
{
    const LayoutShift& gap = record.shift;
    // A gap of nothing moved no ancestor's neighbours, whatever deltas the ancestors hold from before.
    const bool closed = gap.dx != 0 || gap.dy != 0;
    PutSubtreeBack(sheet, record, false, false, {gap.dx, gap.dy, -gap.cx, -gap.cy},
                   closed ? std::span<const LayoutDelta>(record.deltas) : std::span<const LayoutDelta>());
}

// Redoing a creation: the exact reverse of its undo, which shifted the siblings back by the creation's
// layout change and replayed the ancestors' deltas. Attaching the topic again as a new child would lay
// it out anew, in one go where the creation may have taken two (an empty topic, then its first text).
void RestoreCreated(CMapSheet& sheet, const TopicCreatedRecord& record)
{
    std::vector<LayoutDelta> forward(record.deltas);
    for (LayoutDelta& delta : forward)
        delta = {-delta.left, -delta.top, -delta.right, -delta.bottom, -delta.centreX, -delta.centreY};
    PutSubtreeBack(sheet, record, true, true, record.shift, forward);
}

// Undoing a creation: the topic leaves as it came. A new topic is attached as its parent's last child
// and its siblings shift by where it stood then; it may have taken its place among them since.
void TakeCreatedOut(CMapSheet& sheet, TopicCreatedRecord& record)
{
    CTopic& topic = TopicAt(sheet, record.topicIndex);
    record.bendsAfter = layout::BranchBendsAround(topic.parent);
    if (CTopic* parent = topic.parent) {
        record.parentOffset = {parent->rect.left - topic.rect.left, parent->rect.top - topic.rect.top};
        const int32_t at = parent->children.Find(&topic);
        if (at >= 0)
            parent->children.Move(at, parent->children.GetUpperBound());
    }
    topic.DeleteFromSheet(nullptr, record.shift, record.deltas);
}

// The bends of the children's elbows run across their parent's stacking direction, so a change of
// style measures their lines again.
void RebuildChildLines(CTopic& topic)
{
    for (void* entry : topic.children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->branchLine.RebuildPath();
}

// Whether the step holds a layout-style record of the topic.
bool HasStyleRecord(const CUndoStep& step, const CTopic& topic)
{
    for (int32_t i = 0; i < step.GetSize(); ++i) {
        const auto* record = dynamic_cast<const TopicStyleRecord*>(step.RecordAt(i));
        if (record && record->topic == &topic)
            return true;
    }
    return false;
}

// Moves a topic back to its recorded place among its siblings; moves and re-layouts sort it by
// where it lies, which need not be where it stood.
void ReturnToPosition(CTopic& topic, int32_t position)
{
    if (!topic.parent || position < 0 || position >= topic.parent->children.GetSize())
        return;
    const int32_t now = topic.parent->children.Find(&topic);
    if (now >= 0 && now != position)
        topic.parent->children.Move(now, position);
}

// Puts back where the topics a record kept stood, with their branch lines, once its undo has put the
// topics back. The outer levels go first (the list runs from the changed topic's children up to the
// root's), so a topic moved back carries its subtree, and those inside are then set exactly. Siblings
// come from the last to the first, so each one taken to its place leaves those after it in theirs.
void RestoreBranchBends(const CMapSheet& sheet, const BranchBends& bends)
{
    for (auto bend = bends.rbegin(); bend != bends.rend(); ++bend) {
        CTopic& topic = TopicAt(sheet, bend->topicIndex);
        int32_t dx = bend->corner.x - topic.rect.left;
        int32_t dy = bend->corner.y - topic.rect.top;
        if (dx != 0 || dy != 0)
            topic.MoveSubtreeBy(dx, dy);
        ReturnToPosition(topic, bend->position);
        if (topic.childStyle != bend->style) {
            topic.childStyle = bend->style;
            RebuildChildLines(topic);
        }
        CBranchLine& line = topic.branchLine;
        if (std::equal(bend->points.begin(), bend->points.end(), line.points) &&
            std::equal(bend->anchors.begin(), bend->anchors.end(), line.anchors))
            continue;
        std::copy(bend->points.begin(), bend->points.end(), line.points);
        std::copy(bend->anchors.begin(), bend->anchors.end(), line.anchors);
        line.RebuildPath();
    }
}

// Undoing a text change: the old text, the old rectangle, and the siblings and ancestors back where the
// change had moved them.
void RestoreText(CTopic& topic, const TextRecord& record)
{
    CTextLabel* label = topic.GetLabel();
    if (!label)
        throw tw::InvalidArgument("edit record names a topic without text");
    if (topic.parent)
        topic.parent->BeginLayoutChange();
    const tw::Rect noted = topic.rect;
    label->SetText(record.oldText);
    label->FitOwner(true);
    label->RecalcLayout(nullptr);
    // Committing a move sorts the topic among its siblings by where it lies, which need not be where it
    // stood: it goes back to its recorded place before the siblings move by that order.
    const auto commit = [&topic, &record] {
        topic.newRect = record.rectBefore;
        topic.CommitMove(1, 0);
        topic.SetBaseRect(topic.rect.left, topic.rect.top, topic.rect.right, topic.rect.bottom);
        ReturnToPosition(topic, record.position);
    };
    topic.rect = noted;
    commit();
    const LayoutShift& shift = record.shift;
    topic.ShiftSiblings(-shift.dx, -shift.dy, 3, -shift.cx, -shift.cy);
    if (topic.parent && topic.parent->parent)
        topic.parent->parent->PropagateLayoutChanges(record.deltas, 0);
    commit();
}

// Expanding and collapsing again as a record of either kind says, with the snapshot it carries.
void ExpandAgain(CTopic& topic, const CollapseRecord& record)
{
    topic.BeginLayoutChange();
    if (topic.SetExpanded(1) && topic.parent) {
        topic.StoreCollapseSnapshot(false, record.snapshot);
        topic.parent->PropagateLayoutChanges(record.snapshot, 0);
    }
}

// Collapsing again. Undoing an expansion applies the shifts it made backwards: measuring the collapsed
// extents instead would move the neighbours by what they measure now, which the layout's rules for a
// shrinking subtree need not make the same.
void CollapseAgain(CTopic& topic, const CollapseRecord& record, bool reverseExpansion)
{
    topic.BeginLayoutChange();
    if (!topic.SetExpanded(0)) {
        // A topic without children cannot be collapsed, but one that lost its children while collapsed
        // was expanded as it is (its collapse mark went, and the neighbours moved): it goes back to how
        // it was.
        if (!topic.expanded || !topic.children.IsEmpty())
            return;
        topic.expanded = 0;
    }
    if (!topic.parent)
        return;
    topic.StoreCollapseSnapshot(false, record.snapshot);
    if (!reverseExpansion || record.applied.empty()) {
        topic.parent->PropagateLayoutChanges({}, 0);
        return;
    }
    // Replaying shifts as a snapshot moves the neighbours back by them: measured shifts are replayed as
    // they are, a replayed snapshot with every value negated.
    std::vector<LayoutDelta> reversed(record.applied);
    if (!record.snapshot.empty())
        for (LayoutDelta& delta : reversed)
            delta = {-delta.left, -delta.top, -delta.right, -delta.bottom, -delta.centreX, -delta.centreY};
    topic.parent->PropagateLayoutChanges(reversed, 0);
}


// Undoing a move under another parent: out of the new parent with its gap closed as it opened, back
// into the old parent (or the top level) where it stood, with its branch line as it was.
void ReturnToOldParent(CMapSheet& sheet, const ReparentRecord& record)
{
    CTopic& topic = TopicAt(sheet, record.topicIndex);
    CTopic* oldParent = record.oldParentIndex < 0 ? nullptr : &TopicAt(sheet, record.oldParentIndex);
    CTopic* newParent = topic.parent;
    if (!newParent)
        throw tw::InvalidArgument("edit record moves a topic that has no parent");
    // Mirrored back while it still has the parent that mirrored it: a topic returning to the top level
    // could not be mirrored once it is a root.
    if (record.mirrorStyle != 0)
        topic.MirrorToSide(newParent->childStyle, 1);

    newParent->BeginLayoutChange();
    const LayoutShift& made = record.newParentShift;
    topic.ShiftSiblings(-made.dx, -made.dy, 3, -made.cx, -made.cy);
    newParent->children.Remove(&topic);
    if (newParent->parent)
        newParent->parent->PropagateLayoutChanges(record.newParentDeltas, 0);

    if (!oldParent) {
        topic.parent = nullptr;
        topic.SetDepth(0, true);
        sheet.topLevel.InsertUnique(record.oldPosition, &topic);
        int32_t dx = record.offsetFromOldParent.x - topic.rect.left;
        int32_t dy = record.offsetFromOldParent.y - topic.rect.top;
        topic.MoveSubtreeBy(dx, dy);
    } else {
        topic.parent = oldParent;
        topic.SetDepth(uint16_t(oldParent->depth + 1), true);
        if (oldParent->children.Find(&topic) < 0) {
            oldParent->BeginLayoutChange();
            oldParent->children.InsertUnique(record.oldPosition, &topic);
            int32_t dx = oldParent->rect.left - record.offsetFromOldParent.x - topic.rect.left;
            int32_t dy = oldParent->rect.top - record.offsetFromOldParent.y - topic.rect.top;
            topic.MoveSubtreeBy(dx, dy);
            const LayoutShift& gap = record.oldParentShift;
            topic.ShiftSiblings(gap.dx, gap.dy, 3, -gap.cx, -gap.cy);
            if (oldParent->parent && (gap.dx != 0 || gap.dy != 0))
                oldParent->parent->PropagateLayoutChanges(record.oldParentDeltas, 0);
        }
    }

    CBranchLine& line = topic.branchLine;
    line.color = record.color;
    line.color2 = record.color2;
    line.lineWidth = record.lineWidth;
    line.arrowMode = record.arrowMode;
    line.dashStyle = record.dashStyle;
    std::copy(record.points, record.points + 4, line.points);
    std::copy(std::begin(record.ratios), std::end(record.ratios), line.ratios);
    line.lastMidPoint = record.lastMidPoint;
    line.anchors[0] = record.startAnchor;
    line.anchors[1] = record.endAnchor;
    std::copy(std::begin(record.taper), std::end(record.taper), line.taper);
    line.joinMode = record.joinMode;
    line.SetLineShape(record.lineShape, 0);
    line.RebuildPath();
    for (size_t i = 0; i < record.childEndAnchors.size() && int32_t(i) < topic.children.GetSize(); ++i)
        if (CTopic* child = topic.ChildAt(int32_t(i)))
            child->branchLine.SetAnchor(1, record.childEndAnchors[i], 1);
}

// Undoing a resize or move: the siblings and the ancestors' neighbours back where the re-layout had
// moved them, in the order the re-layout found them, then the topic back in its old rectangle.
void RestoreRect(CTopic& topic, const SetRectRecord& record)
{
    if (CTopic* parent = topic.parent) {
        parent->BeginLayoutChange();
        ReturnToPosition(topic, record.position);
        const LayoutShift& shift = record.shift;
        topic.ShiftSiblings(-shift.dx, -shift.dy, 3, -shift.cx, -shift.cy);
        if (parent->parent && !record.deltas.empty())
            parent->parent->PropagateLayoutChanges(record.deltas, 0);
    }
    topic.newRect = record.oldRect;
    topic.CommitMove(1, 0);
    topic.SetBaseRect(topic.rect.left, topic.rect.top, topic.rect.right, topic.rect.bottom);
    ReturnToPosition(topic, record.position);
}

} // namespace

namespace {

void TakeSnapshots(const CTopic& topic, SubtreeSnapshots& snapshots)
{
    const std::span<const LayoutDelta> held = topic.GetCollapseSnapshot();
    snapshots.emplace_back(held.begin(), held.end());
    for (void* entry : topic.children)
        if (entry)
            TakeSnapshots(*static_cast<const CTopic*>(entry), snapshots);
}

void RestoreSnapshots(CTopic& topic, const SubtreeSnapshots& snapshots, size_t& next)
{
    if (next >= snapshots.size())
        return;
    if (const std::vector<LayoutDelta>& held = snapshots[next++]; !held.empty())
        topic.StoreCollapseSnapshot(false, held);
    for (void* entry : topic.children)
        if (entry)
            RestoreSnapshots(*static_cast<CTopic*>(entry), snapshots, next);
}

} // namespace

SubtreeSnapshots TakeSubtreeSnapshots(const CTopic& topic)
{
    SubtreeSnapshots snapshots;
    TakeSnapshots(topic, snapshots);
    return snapshots;
}

void AppendAttachRecord(CUndoStep* step, const CTopic& topic, const tw::Rect& rectBefore,
                        const CMapContainer* holderBefore, int32_t positionBefore)
{
    if (!step)
        return;
    auto* record = new (std::nothrow) AttachRecord;
    if (!record)
        return;
    record->topicIndex = topic.GetListIndex();
    record->rect = rectBefore;
    if (holderBefore) {
        record->position = positionBefore;
        record->holderKind = holderBefore->kind;
        record->holderIndex = holderBefore->GetListIndex();
    } else if (topic.sheet) {
        record->holderIndex = topic.sheet->topLevel.Find(&topic);
    }
    step->Append(record);
}

void RestoreSubtreeSnapshots(CTopic& topic, const SubtreeSnapshots& snapshots)
{
    size_t next = 0;
    RestoreSnapshots(topic, snapshots, next);
}

void ExchangeLayoutState(TopicStyleRecord& record, const CUndoStep& step)
{
    CTopic* topic = record.topic;
    if (!topic)
        return; // the topic has left memory with the step that held it
    const tw::Rect rect = topic->rect;
    const uint8_t style = topic->childStyle;
    const uint8_t startAnchor = topic->branchLine.anchors[0];
    const uint8_t endAnchor = topic->branchLine.anchors[1];
    tw::Point points[4];
    std::copy(topic->branchLine.points, topic->branchLine.points + 4, points);
    int32_t ratios[6];
    std::copy(std::begin(topic->branchLine.ratios), std::end(topic->branchLine.ratios), ratios);
    BranchBends bends; // the places to put back once the lines are rebuilt
    if (!record.rect.IsNull()) {
        // A style change leaves the children in their order; committing a move would sort the topic
        // among its siblings by where it now lies.
        CObjectList* siblings = topic->parent ? &topic->parent->children : nullptr;
        const int32_t at = siblings ? siblings->Find(topic) : -1;
        bends = layout::SubtreeBranchBends(*topic);
        topic->newRect = record.rect;
        topic->CommitMove(1, record.keepSide);
        if (siblings && at >= 0) {
            const int32_t now = siblings->Find(topic);
            if (now >= 0 && now != at)
                siblings->Move(now, at);
        }
        std::swap(record.bends, bends);
        record.rect = rect;
    }
    topic->SetLayoutStyle(uint8_t(record.style));
    CBranchLine& line = topic->branchLine;
    // The points as they were before the move above, which placed the ends anew, go into the record.
    std::copy(record.points, record.points + 4, line.points);
    std::copy(points, points + 4, record.points);
    std::copy(std::begin(record.ratios), std::end(record.ratios), line.ratios);
    std::copy(std::begin(ratios), std::end(ratios), record.ratios);
    // The anchors go back as they were, without placing the ends anew: the points just exchanged are
    // where the ends were (a root's unused start included).
    line.anchors[0] = record.startAnchor;
    line.anchors[1] = record.endAnchor;
    line.RebuildPath();
    if (topic->childStyle != style && topic->sheet) {
        // Rebuilding the children's lines carries what hangs from them along their midpoints. A child
        // with a record of its own in the step has those places kept there, which its replay puts back
        // (before this record when undoing, after it when redoing): they stay where they are.
        BranchBends hanging;
        for (void* entry : topic->children)
            if (auto* child = static_cast<CTopic*>(entry); child && HasStyleRecord(step, *child)) {
                BranchBends bends = layout::LineHangingBends(child->branchLine);
                hanging.insert(hanging.end(), bends.begin(), bends.end());
            }
        RebuildChildLines(*topic);
        RestoreBranchBends(*topic->sheet, hanging);
    }
    // The subtree and what hangs from it go back last: rebuilding the topic's line and its children's
    // moves the topics hanging from them after the lines' midpoints, which the kept places already give.
    if (!bends.empty() && topic->sheet)
        RestoreBranchBends(*topic->sheet, bends);
    record.style = style;
    record.startAnchor = startAnchor;
    record.endAnchor = endAnchor;
}

void ExchangeNote(CMapSheet& sheet, NoteRecord& record)
{
    CTopic& topic = TopicAt(sheet, record.topicIndex);
    std::swap(topic.note, record.note);
    topic.UpdateNoteIndicator();
    // The note pane takes up the restored text when the sheet next updates its command state.
}

void ExchangeHyperlinks(CMapSheet& sheet, HyperlinksRecord& record)
{
    CTopic& topic = TopicAt(sheet, record.topicIndex);
    std::vector<HyperlinkEntry> stored = std::exchange(record.links, topic.links);
    topic.SetHyperlinks(stored.data(), int32_t(stored.size()));
    topic.UpdateHyperlinkIndicator();
}

void ExchangeBodyPart(CMapSheet& sheet, PicturePartRecord& record)
{
    CTopic& topic = TopicAt(sheet, record.topicIndex);
    CMapObject* current = nullptr;
    for (uint16_t bodyKind : {KIND_METAFILE, KIND_NODE_SHAPE, KIND_PICTURE, KIND_OLE_ITEM})
        if ((current = topic.FindPart(bodyKind)))
            break;
    if (current)
        topic.parts.Remove(current);
    if (record.part)
        topic.parts.InsertUnique(0, record.part);
    record.part = current;
}

void PicturePartRecord::ReleaseHeld(CMapSheet& sheet, bool)
{
    // Taken first: forgetting the part reaches this record too when its step is still on a stack.
    CMapObject* held = std::exchange(part, nullptr);
    if (!held)
        return;
    sheet.ForgetObjects({held});
    delete held;
}

void PicturePartRecord::CollectHeld(std::vector<CMapObject*>& held) const
{
    if (part)
        held.push_back(part);
}

void PicturePartRecord::Forget(const ObjectSet& gone)
{
    if (gone.count(part))
        part = nullptr;
}

void PutIconBack(CMapSheet& sheet, IconPartRecord& record)
{
    CTopic& topic = TopicAt(sheet, record.topicIndex);
    if (!record.part || topic.parts.Find(record.part) >= 0 || record.position < 0 ||
        record.position > topic.parts.GetSize())
        throw tw::InvalidArgument("edit record names an icon that cannot go back into its topic");
    topic.SetIconFlag(record.part->value, 1);
    topic.parts.InsertUnique(record.position, record.part);
    topic.WidenBy(CTopicBase::kIconWidening, nullptr, false);
}

void TakeIconOut(CMapSheet& sheet, IconPartRecord& record)
{
    CTopic& topic = TopicAt(sheet, record.topicIndex);
    if (!record.part || topic.parts.GetAt(record.position) != record.part)
        throw tw::InvalidArgument("edit record names an icon that is not at its position");
    topic.SetIconFlag(record.part->value, 0);
    topic.parts.RemoveAt(record.position);
    topic.WidenBy(-CTopicBase::kIconWidening, nullptr, false);
}

void IconPartRecord::ReleaseHeld(CMapSheet& sheet, bool onRedoStack)
{
    const bool held = onRedoStack ? code == UNDO_PART_ADDED : code == UNDO_PART_REMOVED;
    if (!held)
        return;
    // Taken first: forgetting the icon reaches this record too when its step is still on a stack.
    CIndicatorIcon* icon = std::exchange(part, nullptr);
    if (!icon)
        return;
    sheet.ForgetObjects({icon});
    delete icon;
}

void IconPartRecord::CollectHeld(std::vector<CMapObject*>& held) const
{
    if (part)
        held.push_back(part);
}

void IconPartRecord::Forget(const ObjectSet& gone)
{
    if (gone.count(part))
        part = nullptr;
}

void TopicSubtreeRecord::CollectHeld(std::vector<CMapObject*>& held) const
{
    if (topic)
        held.push_back(topic);
}

void TopicSubtreeRecord::Forget(const ObjectSet& gone)
{
    if (gone.count(topic))
        topic = nullptr;
}

void TopicCreatedRecord::ReleaseHeld(CMapSheet& sheet, bool onRedoStack)
{
    if (onRedoStack && topic && sheet.topics.Find(topic) < 0)
        sheet.DestroyTopic(topic);
}

void TopicDeletedRecord::ReleaseHeld(CMapSheet& sheet, bool onRedoStack)
{
    if (!onRedoStack && topic && sheet.topics.Find(topic) < 0)
        sheet.DestroyTopic(topic);
}

int32_t CMapSheet::UndoRecord(CEditRecord* record, CUndoStep* step, int32_t* index, uint16_t* code)
{
    switch (*code) {
    case UNDO_GROUP:
    case UNDO_UNGROUP:
    case UNDO_ZORDER:
        ReplayArrangeRecord(*record, *step, *index, true);
        return 1;
    case UNDO_REPARENT: {
        auto& moved = RecordAs<ReparentRecord>(*record);
        ReturnToOldParent(*this, moved);
        RestoreBranchBends(*this, moved.bends);
        // The snapshots go to the subtree's topics in their order, which the bends have just put back.
        RestoreSubtreeSnapshots(TopicAt(*this, moved.topicIndex), moved.snapshots);
        return 1;
    }
    case UNDO_TOPIC_CREATED: {
        auto& created = RecordAs<TopicCreatedRecord>(*record);
        TakeCreatedOut(*this, created);
        RestoreBranchBends(*this, created.bends);
        return 1;
    }
    case UNDO_TOPIC_DELETED: {
        auto& deleted = RecordAs<TopicDeletedRecord>(*record);
        RestoreDeleted(*this, deleted);
        RestoreBranchBends(*this, deleted.bends);
        return 1;
    }
    case UNDO_TOPIC_TO_ROOT:
        *code = UNDO_TOPIC_REATTACHED;
        return RedoRecord(record, step, index, code);
    case UNDO_PART_ADDED:
        *code = UNDO_PART_REMOVED;
        return RedoRecord(record, step, index, code);
    case UNDO_PART_REMOVED:
        *code = UNDO_PART_ADDED;
        return RedoRecord(record, step, index, code);
    case UNDO_SET_RECT: {
        auto& moved = RecordAs<SetRectRecord>(*record);
        RestoreRect(TopicAt(*this, moved.topicIndex), moved);
        RestoreBranchBends(*this, moved.bends);
        return 1;
    }
    case UNDO_DROP_SNAPSHOT: {
        auto& dropped = RecordAs<DropSnapshotRecord>(*record);
        TopicAt(*this, dropped.topicIndex).StoreCollapseSnapshot(false, dropped.snapshot);
        return 1;
    }
    case UNDO_TEXT: {
        auto& text = RecordAs<TextRecord>(*record);
        RestoreText(TopicAt(*this, text.topicIndex), text);
        RestoreBranchBends(*this, text.bends);
        return 1;
    }
    case UNDO_EXPAND: {
        auto& expanded = RecordAs<CollapseRecord>(*record);
        CollapseAgain(TopicAt(*this, expanded.topicIndex), expanded, true);
        RestoreBranchBends(*this, expanded.bends);
        return 1;
    }
    case UNDO_COLLAPSE: {
        auto& collapsed = RecordAs<CollapseRecord>(*record);
        CTopic& topic = TopicAt(*this, collapsed.topicIndex);
        ExpandAgain(topic, collapsed);
        // The snapshot the collapse took has done its work; the topic keeps what it had before.
        if (topic.parent)
            topic.StoreCollapseSnapshot(false, collapsed.previous);
        RestoreBranchBends(*this, collapsed.bends);
        return 1;
    }
    case UNDO_DETACH:
        ReattachDetached(*this, RecordAs<DetachRecord>(*record));
        return 1;
    case UNDO_ATTACH:
        ExchangeAttachment(*this, RecordAs<AttachRecord>(*record));
        return 1;
    case UNDO_BRANCH_MODE_ON:
    case UNDO_BRANCH_MODE_OFF:
        RestoreJoinMode(*this, RecordAs<JoinModeRecord>(*record));
        return 1;
    case UNDO_DETACH_TO_ROOT: {
        auto& detached = RecordAs<DetachToRootRecord>(*record);
        ReturnToParent(*this, TopicAt(*this, detached.topicIndex), detached.parentIndex, detached.position,
                       detached.snapshots);
        return 1;
    }
    default:
        return ReplayLineRecord(*this, *record, true);
    }
}

int32_t CMapSheet::RedoRecord(CEditRecord* record, CUndoStep* step, int32_t* index, uint16_t* code)
{
    switch (*code) {
    case UNDO_GROUP:
    case UNDO_UNGROUP:
    case UNDO_ZORDER:
        ReplayArrangeRecord(*record, *step, *index, false);
        return 1;
    case UNDO_REPARENT: {
        auto& moved = RecordAs<ReparentRecord>(*record);
        CTopic& topic = TopicAt(*this, moved.topicIndex);
        TopicAt(*this, moved.newParentIndex).AttachChild(&topic, uint8_t(moved.side), moved.newPosition,
                                                           moved.requestedPosition, 0, 0, nullptr);
        return 1;
    }
    case UNDO_TOPIC_CREATED: {
        auto& created = RecordAs<TopicCreatedRecord>(*record);
        RestoreCreated(*this, created);
        RestoreBranchBends(*this, created.bendsAfter);
        return 1;
    }
    case UNDO_PART_ADDED:
        PutIconBack(*this, RecordAs<IconPartRecord>(*record));
        return 1;
    case UNDO_PART_REMOVED:
        TakeIconOut(*this, RecordAs<IconPartRecord>(*record));
        return 1;
    case UNDO_TOPIC_DELETED: {
        CTopic& topic = TopicAt(*this, RecordAs<TopicDeletedRecord>(*record).topicIndex);
        ClearSelection();
        topic.Select(1, 0, 0);
        selection.Add(&topic);
        DeleteSelection(UNDO_TOPIC_DELETED, nullptr);
        return 1;
    }
    case UNDO_SET_RECT: {
        auto& moved = RecordAs<SetRectRecord>(*record);
        CTopic& topic = TopicAt(*this, moved.topicIndex);
        topic.newRect = moved.newRect;
        topic.ResizeToTracked(nullptr);
        return 1;
    }
    case UNDO_DROP_SNAPSHOT:
        TopicAt(*this, RecordAs<DropSnapshotRecord>(*record).topicIndex).StoreCollapseSnapshot(false, {});
        return 1;
    case UNDO_TEXT: {
        auto& text = RecordAs<TextRecord>(*record);
        TopicAt(*this, text.topicIndex).SetTextAndRelayout(text.newText, nullptr, nullptr);
        return 1;
    }
    case UNDO_EXPAND: {
        auto& expanded = RecordAs<CollapseRecord>(*record);
        ExpandAgain(TopicAt(*this, expanded.topicIndex), expanded);
        return 1;
    }
    case UNDO_COLLAPSE: {
        auto& collapsed = RecordAs<CollapseRecord>(*record);
        CollapseAgain(TopicAt(*this, collapsed.topicIndex), collapsed, false);
        return 1;
    }
    case UNDO_TOPIC_REATTACHED: {
        auto& rooted = RecordAs<TopicToRootRecord>(*record);
        CTopic& topic = TopicAt(*this, rooted.topicIndex);
        TopicAt(*this, rooted.parentIndex); // both must be there before anything changes
        topic.kind = rooted.kindBefore;
        ReturnToParent(*this, topic, rooted.parentIndex, rooted.position, rooted.snapshots);
        return 1;
    }
    case UNDO_TOPIC_TO_ROOT: {
        auto& rooted = RecordAs<TopicToRootRecord>(*record);
        CTopic& topic = TopicAt(*this, rooted.topicIndex);
        CTopic& parent = TopicAt(*this, rooted.parentIndex);
        if (parent.children.GetAt(rooted.position) != &topic)
            throw tw::InvalidArgument("edit record names a topic that is not at its position");
        topic.kind = KIND_TOPIC;
        MakeRoot(topic, parent);
        topLevel.InsertUnique(rooted.topLevelIndex, &topic);
        return 1;
    }
    case UNDO_ATTACH:
        ExchangeAttachment(*this, RecordAs<AttachRecord>(*record));
        return 1;
    case UNDO_DETACH:
        // The topic alone lets go: the step's selection records say what is selected afterwards.
        TopicAt(*this, RecordAs<DetachRecord>(*record).topicIndex).Detach(nullptr);
        return 1;
    case UNDO_BRANCH_MODE_ON:
    case UNDO_BRANCH_MODE_OFF:
        ApplyJoinModeAgain(*this, RecordAs<JoinModeRecord>(*record));
        return 1;
    case UNDO_DETACH_TO_ROOT: {
        auto& detached = RecordAs<DetachToRootRecord>(*record);
        CTopic& topic = TopicAt(*this, detached.topicIndex);
        MakeRoot(topic, TopicAt(*this, detached.parentIndex));
        topic.branchLine.RebuildPath();
        topLevel.AddUnique(&topic);
        return 1;
    }
    default:
        return ReplayLineRecord(*this, *record, false);
    }
}
