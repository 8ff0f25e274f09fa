#pragma once
// A node of the map's topic tree: the topic base with a parent, ordered children, a depth, an expanded
// flag, the layout style of its children, the branch colour counter, the layout bookkeeping and the
// branch line that joins it to its parent.
#include "model/BranchLine.h"
#include "model/LayoutDelta.h"
#include "model/OutlineTree.h"
#include "model/TopicBase.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>
#include <string_view>

struct CEditRecord;
struct NodeFormatRecord;
struct TextRecord;
struct ReparentRecord;
class CRelationLine;
class ReadForest;
namespace layout {
class LevelRunBends;
class HeldSubtreeMoves;
struct HeldEntry;
struct BendPlacement;
}

// How a topic places its children.
enum LayoutStyle : uint8_t {
    LAYOUT_RADIAL = 1,
    LAYOUT_RIGHT = 2,
    LAYOUT_LEFT = 3,
    LAYOUT_RIGHT_HIERARCHY = 4,
    LAYOUT_LEFT_HIERARCHY = 5,
    LAYOUT_RIGHT_TREE = 6,
    LAYOUT_LEFT_TREE = 7,
    LAYOUT_DOWN = 8,
    LAYOUT_UP = 9,
};

class CTopic : public CTopicBase {
public:
    static constexpr int32_t kPaletteSize = 12;

    CTopic(MapViewServices* ownerView, CMapSheet* ownerSheet);
    ~CTopic() override;

    // Root operations.
    int32_t GetListIndex() const override { return CTopicBase::GetListIndex(); }
    void UnionBounds(tw::Rect& bounds) const override;
    void MoveBy(int32_t& dx, int32_t& dy) override;
    // Branch-line styles (ids 200-205) go to the children's branch lines, and a central topic's own,
    // and only with a step; every other id is the topic base's.
    void SetFormatProperty(int32_t id, const void* value, CUndoStep* step, int32_t flag) override;
    void DrawClipped(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip) override;
    void DrawOverviewLines(tw::DeviceContext& dc, tw::Point origin) override;
    void DrawAttachLink(tw::DeviceContext& dc, tw::Point origin) override;
    void DrawOverviewShape(tw::DeviceContext& dc, tw::Point origin) override;
    int32_t HitTest(tw::Point p) const override;
    int32_t IsWithin(const CMapObject* other) const override;
    void ReleaseContent() override;
    void SetSubtreeVisible(int32_t value) override;
    void UnionVisibleSubtree(tw::Rect& bounds) const override;
    bool IsOwnedByAnotherObject() const override;

    // Records: the flat form of documents and the nested form of the clipboard.
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    // 1, 0 for a damaged record, or kReadRepeated for a record of a topic read before (readBefore, when
    // its record was read on its own), which the caller deletes.
    static constexpr int32_t kReadRepeated = 2;
    int32_t ReadRecord(tw::BinaryReader& in) override;
    int32_t WriteTree(tw::BinaryWriter& out, CObjectList& linesWritten) override;
    int32_t ReadTree(tw::BinaryReader& in, CObjectList& created) override;
    // Turns the indexes a flat record saved into links; 0 when a link was damaged and left out. The topic
    // joins its parent's children or the top-level list at the end, keeping its stored position for
    // OrderReadSiblings, which puts such a list in order once every topic has joined. The forest holds
    // the links made so far; the topics of a sheet are resolved in the order of its list.
    int32_t ResolveLinks(ReadForest& forest);
    static void OrderReadSiblings(CObjectList& list);
    void CountSubtreeObjects(int32_t& count) const;
    void ListSubtreeIndices(std::vector<int32_t>& indexes) const;
    void PairSubtreeIndices(int32_t index, const std::vector<int32_t>& saved, size_t& position,
                            std::vector<std::pair<int32_t, CTopic*>>& pairs);
    // Puts the topic (and, given its descendants' saved indexes, its subtree) back into the topic list.
    void RestoreSubtreeIndices(int32_t index, const std::vector<int32_t>* saved, bool put);
    bool HasAncestor(const CTopic* topic) const;

    CTopic* GetRootTopic();
    tw::Point GetCentre() const { return rect.CenterPoint(); }
    void SetDepth(uint16_t value, bool recursive);
    CMapObject* GetParentTopic() const override { return parent; }
    void SetBranchColorIndex(int32_t value) override;
    int32_t TakeBranchColorIndex() override;
    void SetLayoutStyle(uint8_t style);
    // The side of the parent a rectangle (empty: the topic's own) lies on, as an anchor code.
    uint8_t GetSideOfParent(const tw::Rect& r = {}) const;
    int32_t CountChildrenOnSide(uint8_t side) const;
    int32_t SetExpanded(uint8_t value);
    void ExpandSubtree(int32_t value);
    bool IsSubtreeExpanded() const;
    void GetMaxVisibleDepth(int32_t& value) const;
    void GetMaxDepth(int32_t& value) const;
    void GetMinCollapsedDepth(int32_t& value) const;
    // Painting passes: branch lines first, then (for copying as a picture) only what is selected.
    void PaintBranchLines(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip);
    void PaintSelectedBranchLines(tw::DeviceContext& dc, const tw::Rect& visibleRect);
    void PaintSelectedTopics(tw::DeviceContext& dc, const tw::Rect& visibleRect);
    CTopic* TopicAtPoint(tw::Point p);
    CBranchLine* BranchLineAtPoint(tw::Point p);
    // Groups count as one topic: hit through their members.
    void TopicAtPointInGroups(tw::Point p, CTopic*& hit);
    // Also finds a branch line by one of its handles.
    void BranchLineAtPointEx(tw::Point p, CBranchLine*& hit);
    // The member of a group, rather than the group, under the point.
    CTopic* TopicAtPointDeep(tw::Point p);
    CTopic* MemberAtPoint(tw::Point p);
    bool HitTestAsGroup(tw::Point p) const;
    // Rubber-band selection: topics and branch lines, then the objects attached to them.
    void SelectInRect(const tw::Rect& r, int32_t& any);
    void SelectAttachedInRect(const tw::Rect& r, int32_t& any);
    CTopic* GetSelectedAncestor() const;
    CTopic* GetSelectionChainTop() const;
    CMapObject* FindSelectedOwner() const;
    void MoveAttachedObjects(int32_t& dx, int32_t& dy);
    void MoveSubtreeBy(int32_t& dx, int32_t& dy);
    // What moving a subtree does to each of its topics: its branch line, rectangle and attached objects.
    void MoveSubtreeMemberBy(int32_t& dx, int32_t& dy);
    // Moves the topic, its branch line's start, its attached objects and its children's subtrees.
    void MoveWithChildren(int32_t dx, int32_t dy);
    // The same, leaving the children where they are.
    void MoveWithoutChildren(int32_t dx, int32_t dy);
    // Attached topics follow the edge or the centre of the topic they are nearest to.
    void MoveAttachedWithResize(const tw::Rect& oldRect, const tw::Rect& resized);
    int32_t ReorderAmongSiblings();
    using CTopicBase::UnionOwnBounds;
    void UnionOwnBounds(tw::Rect& bounds, bool withBranchLine) const;
    void UnionChildSubtrees(tw::Rect& bounds, int32_t skippedChild) const;
    void MaxBottomOnSide(int32_t side, const tw::Rect& reference, int32_t& value, int32_t childCount) const;
    void MinTopOnSide(int32_t side, const tw::Rect& reference, int32_t& value, int32_t childCount) const;
    void MaxRightOnSide(int32_t side, const tw::Rect& reference, int32_t& value, int32_t childCount) const;
    void MinLeftOnSide(int32_t side, const tw::Rect& reference, int32_t& value, int32_t childCount) const;
    void CollectAncestorDeltas(LayoutDelta* deltas, int32_t& index) const;
    static int32_t FindWholeWord(std::string_view text, std::string_view word, int32_t start);
    void ShowDropZone(tw::Point p, bool centreDropAllowed);
    // Lists the subtree as items under parentItem.
    void FillOutline(OutlineTree& tree, OutlineTree::Item parentItem);
    // Gathers the selected topics of the subtree (newest first) and marks in saved position 4 those the
    // style sends to the other side of their parents.
    void CollectForRestyle(CObjectList& list, uint8_t style);
    void DeleteChildTopics();

    // Creating, copying and deleting. Operations given an undo step append their edit records to it;
    // given none they make the same change and record nothing.
    // A free topic from the document's defaults; 0 when the width buffer cannot take the text.
    int32_t InitFromDefaultStyle(const tw::Rect& r, std::string_view text);
    // Gives the topic the default format's body, its node shape or its picture: 0 when the part cannot
    // be made.
    int32_t ApplyDefaultBody(const NodeFormatRecord& format);
    // The default picture (raster or metafile) as the topic's body; 1 with no picture to wear.
    int32_t ApplyDefaultPicture(const NodeFormatRecord& format);
    CTopic* AddChildWithText(std::string_view text, CUndoStep* step);
    int32_t AddNewChildAndEdit(CTopic* child);
    // Adds an empty label in the document's default text format with that font height.
    CTextLabel* AddDefaultLabel(int32_t fontHeight);
    // A label in the document's default text format at its default size, not yet among the parts.
    CTextLabel* CreateDefaultLabel();
    // This new topic, hung from the first selected topic beside the selection, joined to every selected
    // topic by a line of the shape, its label opened for typing: 0 when no topic is selected or a line
    // could not be made.
    int32_t CreateBindingTopic(const CObjectList& selected, uint8_t lineShape, const NodeFormatRecord& format);
    // A line of the shape from each selected topic, leaving it on the side, to this topic: false, with
    // none of them left, when one could not be made.
    bool JoinByLines(const CObjectList& selected, uint8_t lineShape, uint8_t side);
    // Copies this topic's subtree, with what hangs from it, into target; new objects join created.
    int32_t CopyTreeTo(CTopic* target, CObjectList& created);
    // The change is the layout change of the creation (growth and centring).
    CEditRecord* AppendCreateRecord(CUndoStep* step, const LayoutShift& change);
    void Detach(CUndoStep* step);
    // Takes the topic with its subtree out of the sheet; a record holds it. Given the ancestors' deltas
    // (a replay), the gap closes by the given offsets instead of being measured.
    void DeleteFromSheet(CUndoStep* step, const LayoutShift& gap, std::span<const LayoutDelta> deltas);
    void DeleteAttachedObjects(CUndoStep* step);
    void RemoveSubtreeFromSheet();
    void RemoveDescendantsFromSheet();
    // Gives the label a new text and re-lays the topic; a text record, when given, receives the layout
    // change.
    void SetTextAndRelayout(std::string_view text, CUndoStep* step, TextRecord* record);
    // Takes the tracked rectangle the user dragged (or a format change fitted) and re-lays around it.
    void ResizeToTracked(CUndoStep* step);
    // Drops the collapse snapshots of the subtree and what hangs from it, recording each; 0 without a
    // step, else how many were dropped.
    int32_t DropCollapseSnapshots(CUndoStep* step);
    // Automatic layout. A full pass places a topic's direct children for a style; a sibling shift keeps a
    // column or row stacked and centred when one member's box changes. The incremental layout remembers
    // the extents of a changed topic and its ancestors (the pending queue of the program state), lets the
    // change happen, then moves each level's siblings; a collapse by level keeps the shifts it caused so
    // that expanding replays them backwards.
    // With held moves (a restyle's run), extents are read and subtrees moved through them.
    void ApplyLayoutStyle(uint8_t style, layout::HeldSubtreeMoves* held = nullptr);
    tw::Point ShiftSiblings(int32_t dx, int32_t dy, int32_t mode, int32_t cx, int32_t cy,
                            layout::HeldSubtreeMoves* held = nullptr);
    // The topic's rectangle joined with its visible subtree: the box the layout stacks.
    tw::Rect GetExtent() const;
    // With held moves (a level command's run), extents are read and subtrees moved through them.
    void BeginLayoutChange(layout::HeldSubtreeMoves* held = nullptr);
    void RememberExtents(layout::HeldSubtreeMoves* held = nullptr);
    void RecomputeAncestorExtents();
    // An empty snapshot compares old and new extents; queued topics beyond its end do the same.
    void PropagateLayoutChanges(std::span<const LayoutDelta> snapshot, int32_t accumulate,
                                layout::HeldSubtreeMoves* held = nullptr);
    bool IsFirstOnSide() const;
    // Returns the copy a caller keeps in an edit record (empty: none).
    std::vector<LayoutDelta> StoreCollapseSnapshot(bool build, std::span<const LayoutDelta> given);
    std::span<const LayoutDelta> GetCollapseSnapshot() const;
    // With a run, the records of one level operation keep their branch bends once; without, each record
    // keeps the bends around its parent.
    void CollapseAtDepth(int32_t level, CUndoStep* step, layout::LevelRunBends* run = nullptr);
    void ExpandAtDepth(int32_t level, CUndoStep* step, layout::LevelRunBends* run = nullptr);
    // Expands one level (-1: the shallowest collapsed one) of the subtree, recording.
    void ExpandLevel(CUndoStep* step, int32_t level);
    // Collapses one level (-1: the one above the deepest shown) of the subtree, recording.
    void CollapseLevel(CUndoStep* step, int32_t level);
    // The same as a part of a level operation's run (null: each record on its own).
    void ExpandLevel(CUndoStep* step, int32_t level, layout::LevelRunBends* run);
    void CollapseLevel(CUndoStep* step, int32_t level, layout::LevelRunBends* run);
    // Every level, deepest first or shallowest first; the topic joins the list when the step grew.
    void CollapseAll(CUndoStep* step, CObjectList* changed);
    void ExpandAll(CUndoStep* step, CObjectList* changed);
    // Printing and the presentation show everything, then put each topic back as it was.
    void ExpandAllRemember();
    void RestoreExpanded();
    // Presentation slides of the subtree: one for the topic, and with perLevel one for each topic below
    // that has children.
    void AppendSlides(int32_t transition, bool perLevel);
    // Find and replace in the text and, when asked, the note; 1 when the last part searched changed.
    int32_t ReplaceText(std::string_view search, std::string_view replacement, bool matchCase, bool wholeWord,
                        bool inNote, int32_t* counter, CUndoStep* step);
    LayoutShift ResizeAndRelayout(tw::Rect& oldRect);
    // When the step holds records, grows the canvas to the root's whole tree, recording.
    void GrowCanvasToTree(CUndoStep* step);
    void CommitTextChange(const tw::Rect& oldRect, CUndoStep* step);
    void PlaceAfterFirstText(const tw::Rect& oldRect, int32_t lineHeight, CUndoStep* step);
    void SaveLayoutState();
    bool IsLayoutUnchanged() const;
    int32_t AppendLayoutUndoRecords(CUndoStep* step);
    // Children joining and leaving, moves and changes of side.
    LayoutShift AttachChild(CTopic* child, uint8_t side, int32_t position, int32_t reference, int32_t colourFlag,
                            uint32_t colour, ReparentRecord* record);
    tw::Point PlaceNewChild(CTopic* child, uint8_t side, int32_t position, int32_t reference, ReparentRecord* record);
    LayoutShift CloseGapInParent();
    void CommitMove(int32_t moveChildren, int32_t keepSide) override;
    // The same, with the children's subtrees moved through held moves (null: at once).
    void CommitMove(int32_t moveChildren, int32_t keepSide, layout::HeldSubtreeMoves* held);
    int32_t MirrorToSide(uint8_t parentStyle, int32_t recurse);
    // The same, with the subtree reflected through held moves where they can carry it (null: at once).
    int32_t MirrorToSide(uint8_t parentStyle, int32_t recurse, layout::HeldSubtreeMoves* held);
    void MirrorSubtree(uint8_t parentStyle, const tw::Point& axis);
    // The same, with the reflection of its subtree, or of subtrees further down, held where held moves
    // can carry it (null: at once).
    void MirrorSubtree(uint8_t parentStyle, const tw::Point& axis, layout::HeldSubtreeMoves* held);
    // Objects hang from this topic or its branch line.
    bool HoldsAttached() const;
    // A descendant's own share of a reflection: its style and anchors turned across each reflected axis,
    // its rectangle moved to `placed`, its line's ends put on their anchors (the parent's end on
    // `parentRect`) and its bends placed by `bends`.
    void TakeReflectedPlace(bool acrossX, bool acrossY, const tw::Rect& placed, const tw::Rect& parentRect,
                            const layout::BendPlacement& bends);
    void MirrorAttached(uint8_t parentStyle, const tw::Point& axis, int32_t branchLineList);
    // This topic, hanging from something that changed side, is reflected about the axis and turned.
    void MirrorHanging(uint8_t parentStyle, const tw::Point& axis);
    // A line ending at the holder (this topic or its branch line) turns that end, and the topics
    // hanging from the line are reflected about its midpoint.
    void MirrorLineEnd(CRelationLine& line, CMapContainer& holder, uint8_t parentStyle, const tw::Point& axis);

    CTopic* ChildAt(int32_t index) const { return children.ItemAt<CTopic>(index); }
    bool IsMemberOf(const CTopic* group) const;

    CTopic* parent = nullptr;
    CTopic* readBefore = nullptr; // set by ReadRecord for a record that repeats a topic
    uint8_t expanded = 1;
    uint8_t childStyle = LAYOUT_RIGHT;
    uint16_t depth = 0;
    uint8_t nextColorIndex = 0;
    LayoutDelta layoutDelta;
    std::unique_ptr<LayoutDelta[]> collapseSnapshot; // depth + 1 records while collapsed by level
    // A new child's neighbours' branch bends as attaching it found them, until its creation is recorded.
    BranchBends bendsBeforeAttach;
    // The subtree's branch bends as its layout state was saved, until the layout records take them.
    BranchBends bendsBeforeLayout;
    int32_t setupMark = 0;
    void* outlineItem = nullptr;
    // The topic's entry in the held subtree moves of a running command, which alone sets and clears it:
    // null outside one.
    layout::HeldEntry* heldEntry = nullptr;
    CObjectList children;
    CBranchLine branchLine;

private:
    void DetachFromParent(CUndoStep* step);
    void ExpandOwnLevel(CUndoStep* step, layout::LevelRunBends* run);
    void CollapseOwnLevel(CUndoStep* step, layout::LevelRunBends* run);
    void MoveOwnAttached(int32_t dx, int32_t dy);
    int32_t PositionInOwnerList() const;
    bool WriteState(tw::BinaryWriter& out) const;
    bool ReadState(tw::BinaryReader& in);
    template <typename Better>
    void ExtentOnSide(int32_t side, const tw::Rect& reference, int32_t& value, int32_t childCount,
                      Better better) const;
};
