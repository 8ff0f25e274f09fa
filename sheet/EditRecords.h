#pragma once
// Edit records of changes to topics: their rectangle, text, note, collapse state and snapshot, their
// place in the tree, and their coming into and leaving the map. Topics are named by their index in the
// sheet's topic list; a record that took a topic out of the map holds it until the topic is back or the
// record is freed.
#include "model/Hyperlink.h"
#include "model/LayoutDelta.h"
#include "platform/Geometry.h"
#include "sheet/UndoStep.h"

#include <string>
#include <vector>

class CIndicatorIcon;
class CMapContainer;
class CMapSheet;
class CTopic;

// The topic a record names by its index in the sheet's topic list; a slot outside the list or an empty
// one makes the record invalid.
CTopic& TopicAt(const CMapSheet& sheet, int32_t index);

// The collapse snapshots of a topic and its descendants (children in pre-order), which a change of
// depth drops: records that take a subtree to another depth keep them to put back.
using SubtreeSnapshots = std::vector<std::vector<LayoutDelta>>;
SubtreeSnapshots TakeSubtreeSnapshots(const CTopic& topic);
void RestoreSubtreeSnapshots(CTopic& topic, const SubtreeSnapshots& snapshots);

// UNDO_SET_RECT: a topic was resized or moved to its tracked rectangle.
struct SetRectRecord : CEditRecord {
    SetRectRecord() : CEditRecord(UNDO_SET_RECT) {}
    int32_t topicIndex = -1;
    tw::Rect oldRect;
    tw::Rect newRect;                 // the rectangle applied
    int32_t position = -1;            // among the parent's children before the change
    LayoutShift shift;                // the sibling shift the re-layout reported
    std::vector<LayoutDelta> deltas;   // the parent's and its ancestors'; empty for a root
    BranchBends bends;                 // of the topics the re-layout may move, before it
};

// UNDO_DROP_SNAPSHOT: a topic's collapse snapshot was dropped.
struct DropSnapshotRecord : CEditRecord {
    DropSnapshotRecord() : CEditRecord(UNDO_DROP_SNAPSHOT) {}
    int32_t topicIndex = -1;
    std::vector<LayoutDelta> snapshot;
};

// What records of a topic with its subtree coming into or leaving the map share.
struct TopicSubtreeRecord : CEditRecord {
    using CEditRecord::CEditRecord;
    void CollectHeld(std::vector<CMapObject*>& held) const override;
    void Forget(const ObjectSet& gone) override;

    int32_t topicIndex = -1;
    CTopic* topic = nullptr;
    int32_t parentIndex = -1;
    int32_t position = -1;             // among the parent's children, or in the top-level list
    LayoutShift shift;               // creation: the layout change; deletion: how the gap closed
    std::vector<int32_t> subtree;      // topic-list indexes of the descendants, in pre-order
    std::vector<LayoutDelta> deltas;   // the parent's and its ancestors'; empty for a root
    // Parent left minus topic left, parent top minus topic top, when the topic left its parent: a
    // deletion takes it then; a creation when undoing it.
    tw::Point parentOffset;
    // Of the topics that attaching a new topic, or closing the gap a deleted one left, moved: before.
    BranchBends bends;
};

// UNDO_TOPIC_CREATED: undoing it takes the topic out, so on the redo stack it holds the topic.
struct TopicCreatedRecord : TopicSubtreeRecord {
    TopicCreatedRecord() : TopicSubtreeRecord(UNDO_TOPIC_CREATED) {}
    void ReleaseHeld(CMapSheet& sheet, bool onRedoStack) override;

    // Of the same topics, as the creation left them: noted when it is undone. A new topic whose text is
    // typed is laid out twice (empty, then with its text), and each pass places the moved lines'
    // control points anew; redoing it in one go would round them differently.
    BranchBends bendsAfter;
};

// UNDO_TOPIC_DELETED: on the undo stack it holds the removed topic.
struct TopicDeletedRecord : TopicSubtreeRecord {
    TopicDeletedRecord() : TopicSubtreeRecord(UNDO_TOPIC_DELETED) {}
    void ReleaseHeld(CMapSheet& sheet, bool onRedoStack) override;
};

// UNDO_TOPIC_TO_ROOT: a branch line was deleted (or its topic's parent went), so its topic became a
// free topic with its subtree.
struct TopicToRootRecord : CEditRecord {
    TopicToRootRecord() : CEditRecord(UNDO_TOPIC_TO_ROOT) {}
    int32_t topicIndex = -1;
    uint16_t kindBefore = 0;
    int32_t topLevelIndex = -1; // where the topic went in the top-level list
    int32_t position = -1;      // among the parent's children
    int32_t parentIndex = -1;
    SubtreeSnapshots snapshots; // of the subtree at its depth under the parent
};

// UNDO_TEXT: a topic's text changed.
struct TextRecord : CEditRecord {
    TextRecord() : CEditRecord(UNDO_TEXT) {}
    int32_t topicIndex = -1;
    tw::Rect rectBefore;
    int32_t position = -1; // among the parent's children before the change, which may reorder them
    std::string oldText;
    std::string newText;
    LayoutShift shift;
    std::vector<LayoutDelta> deltas; // empty for a root
    BranchBends bends;               // of the topics the re-layout may move, before it
};

// UNDO_NOTE: a topic's note before the change; each replay exchanges it with the current note.
struct NoteRecord : CEditRecord {
    NoteRecord() : CEditRecord(UNDO_NOTE) {}
    int32_t topicIndex = -1;
    std::string note;
};

// UNDO_HYPERLINKS: a topic's links before the change; each replay exchanges them with the current links.
struct HyperlinksRecord : CEditRecord {
    HyperlinksRecord() : CEditRecord(UNDO_HYPERLINKS) {}
    int32_t topicIndex = -1;
    std::vector<HyperlinkEntry> links;
};

// Exchanges the record's links with the topic's and brings its hyperlink indicator in step.
void ExchangeHyperlinks(CMapSheet& sheet, HyperlinksRecord& record);

// UNDO_PICTURE_PART: a topic's body part (node shape, picture, metafile or OLE item) was replaced or
// taken away. The record holds the body that is out of the topic (null: the topic had none) on either
// stack, and each replay exchanges it with the topic's current body.
struct PicturePartRecord : CEditRecord {
    PicturePartRecord() : CEditRecord(UNDO_PICTURE_PART) {}
    void ReleaseHeld(CMapSheet& sheet, bool onRedoStack) override;
    void CollectHeld(std::vector<CMapObject*>& held) const override;
    void Forget(const ObjectSet& gone) override;

    int32_t topicIndex = -1;
    CMapObject* part = nullptr;
};

// Exchanges the body part a picture-part record holds with the topic's; the topic is not laid out again.
void ExchangeBodyPart(CMapSheet& sheet, PicturePartRecord& record);

// UNDO_PART_ADDED and UNDO_PART_REMOVED: a user icon came into or left a topic's row at the position.
// The record holds the icon while it is out of the row: an added one on the redo stack, a removed one
// on the undo stack.
struct IconPartRecord : CEditRecord {
    explicit IconPartRecord(uint16_t code) : CEditRecord(code) {}
    void ReleaseHeld(CMapSheet& sheet, bool onRedoStack) override;
    void CollectHeld(std::vector<CMapObject*>& held) const override;
    void Forget(const ObjectSet& gone) override;

    int32_t topicIndex = -1;
    CIndicatorIcon* part = nullptr;
    int32_t position = -1;
};

// Puts the record's icon back into the topic's row, with its icon flag.
void PutIconBack(CMapSheet& sheet, IconPartRecord& record);
// Takes the record's icon out of the topic's row again, clearing its icon flag.
void TakeIconOut(CMapSheet& sheet, IconPartRecord& record);

struct TopicStyleRecord;
class CUndoStep;
// Exchanges the layout state a style record holds with the topic's; the step holds the records of the
// topic's restyled children as well.
void ExchangeLayoutState(TopicStyleRecord& record, const CUndoStep& step);

// Exchanges the record's note with the topic's.
void ExchangeNote(CMapSheet& sheet, NoteRecord& record);

// UNDO_DETACH: a topic let go of the object it hung from.
struct DetachRecord : CEditRecord {
    DetachRecord() : CEditRecord(UNDO_DETACH) {}
    int32_t topicIndex = -1;
    int32_t position = -1;   // in the object's attached list
    int32_t holderKind = 0;  // 4 topic, 14 branch line, 7 relationship line
    int32_t holderIndex = 0; // in the list of its kind; a branch line by its topic's index
};

// UNDO_ATTACH: a topic was hung from another object (or let go): where it stood and what it hung from
// before. Undo and redo exchange this with the topic's current place and attachment.
struct AttachRecord : CEditRecord {
    AttachRecord() : CEditRecord(UNDO_ATTACH) {}
    int32_t topicIndex = -1;
    tw::Rect rect;
    int32_t position = -1;   // in the object's attached list; -1 when it hung from nothing
    int32_t holderKind = 0;  // 4 topic, 14 branch line, 7 relationship line; 0 nothing
    int32_t holderIndex = 0; // in the list of its kind; for nothing, the topic's top-level index
};

// Records that the topic, which stood at rectBefore and hung from holderBefore (null: nothing) at
// positionBefore, now hangs where it does. Nothing without a step.
void AppendAttachRecord(CUndoStep* step, const CTopic& topic, const tw::Rect& rectBefore,
                        const CMapContainer* holderBefore, int32_t positionBefore);

// UNDO_DETACH_TO_ROOT: a topic left its parent and became a root.
struct DetachToRootRecord : CEditRecord {
    DetachToRootRecord() : CEditRecord(UNDO_DETACH_TO_ROOT) {}
    int32_t topicIndex = -1;
    int32_t parentIndex = -1;
    int32_t kind = 0;
    int32_t position = -1; // among the parent's children
    SubtreeSnapshots snapshots;
};

// UNDO_EXPAND and UNDO_COLLAPSE: a topic was expanded or collapsed; the snapshot is the one it held
// before it was expanded, or the one taken when it was collapsed (empty: none). A collapse also keeps
// the snapshot the topic held before, which undoing it puts back; an expansion keeps the shifts its
// layout applied at each level, nearest first, which undoing it applies backwards. Both keep the
// branch bends of the topics their layout moved, as they were before; of the records one level
// operation writes, the first keeps those of the whole tree and the others none.
struct CollapseRecord : CEditRecord {
    explicit CollapseRecord(uint16_t code) : CEditRecord(code) {}
    int32_t topicIndex = -1;
    std::vector<LayoutDelta> snapshot;
    std::vector<LayoutDelta> previous;
    std::vector<LayoutDelta> applied;
    BranchBends bends;
};
