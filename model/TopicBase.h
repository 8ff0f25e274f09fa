#pragma once
// The content side of a topic: its parts (body part, text label, icons, indicators), hyperlinks, note,
// icon flags and sheet; their layout in a row, drawing, hit testing and records.
#include "model/Hyperlink.h"
#include "model/SizingFrame.h"

#include <string>
#include <vector>

class CIndicatorIcon;
class CNodeShape;
class LibraryItem;
class CTextLabel;
class CUndoStep;

class CTopicBase : public CSizingFrame {
public:
    static constexpr int32_t kIconCount = 99;
    static constexpr int32_t kIndicatorSize = 13;   // hyperlink, note and schedule indicators
    static constexpr int32_t kIndicatorWidening = 14;
    static constexpr int32_t kIconWidening = 25;     // user icons are 24 by 24
    static constexpr int32_t kCollapseMargin = 10;
    static constexpr int32_t kTopicBaseFixedSize = 46; // record bytes besides the links and the note

    CTopicBase() = default;
    CTopicBase(MapViewServices* ownerView, CMapSheet* ownerSheet);
    ~CTopicBase() override;

    void Attach(MapViewServices* ownerView, CMapSheet* ownerSheet);

    // Root operations.
    int32_t GetListIndex() const override;
    void UnionBounds(tw::Rect& bounds) const override;
    void UnionOwnBounds(tw::Rect& bounds) const override { CTopicBase::UnionBounds(bounds); }
    void LayoutRect(const tw::Rect& r) override;
    void MoveBy(int32_t& dx, int32_t& dy) override;
    // The format properties (TopicProperties.h): the label's, the node shape's and the orientation of
    // the shape, picture or metafile. Given a step the change records what it replaces; a value equal
    // to the current one, or a property whose part is missing, changes and records nothing.
    void SetFormatProperty(int32_t id, const void* value, CUndoStep* step, int32_t flag) override;
    int32_t GetFormatProperty(int32_t id) const override;
    // The label's face name; null without a label.
    const char* GetTextFormat() const override;
    void DrawClipped(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip) override;
    void DrawSelection(tw::DeviceContext& dc, tw::Point origin) override;
    void DrawOverviewShape(tw::DeviceContext& dc, tw::Point origin) override;
    void GrabHandle(uint32_t flags, tw::Point p) override;
    void CommitResize(int32_t, int32_t) override {}
    void PartHook(uint32_t flags, tw::Point p) override;
    int32_t DragHandle(uint32_t flags, tw::Point p) override;
    void DragMove(tw::Point p) override;
    void DragBegin() override;
    void DragEnd() override;
    int32_t HitTest(tw::Point p) const override;
    int32_t HitTestResizeHandle(tw::Point p) const override;
    void CommitMove(int32_t, int32_t) override;
    CMapObject* HitTestHandle(tw::Point p) override;
    void DoubleClick(uint32_t flags, tw::Point p) override;
    // A click on the hyperlink indicator follows the first link, one on the note indicator asks the
    // frame for the note pane: 1 when handled.
    int32_t ClickIndicator(uint32_t flags, tw::Point p) override;
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    int32_t ReadRecord(tw::BinaryReader& in) override;
    void ReleaseContent() override;
    CObjectList* GetPartList() override { return &parts; }
    CMapSheet* GetSheet() const override { return sheet; }
    bool IsOwnedByAnotherObject() const override { return connector != nullptr; }
    // The object it hangs from is going: the topic no longer hangs there.
    void ForgetEnd(const CMapObject* end) override
    {
        if (connector == end)
            connector = nullptr;
    }

    // Parts.
    CMapObject* FindPart(uint16_t partKind) const;
    CTextLabel* GetLabel() const;
    CNodeShape* GetNodeShape() const;
    void DeletePart(CMapObject* part);
    CMapObject* IndicatorAt(tw::Point p) const;
    std::string GetText(bool keepLineBreaks) const;
    tw::Size GetPartsExtent() const;
    static bool IsBodyKind(uint16_t partKind);
    // A part run's first entry is a topic: this is a group and its parts are its members.
    bool IsGroup() const;

    // Icons 1-99.
    void SetIconFlag(int32_t icon, uint8_t value);
    int32_t GetIconFlag(int32_t icon) const;

    void SetHyperlinks(const HyperlinkEntry* entries, int32_t count);

    void SetRelativeRect(tw::Point origin);
    CMapObject* TrackConnectTarget(uint32_t flags, tw::Point p);
    void CopyContentFrom(const CTopicBase& source);
    // Copies the content and every part into target; member topics are copied with their subtrees,
    // and the new objects that hang from them join created.
    void CloneTree(CTopicBase* target, CObjectList& created) const;

    // Group walks: members in list order, each member's own members before the next.
    void CountGroupMembers(int32_t& count) const;
    void CollectGroupMemberIndexes(std::vector<int32_t>& indexes) const;
    void RemoveGroupMembersFromSheet();

    // Records.
    int32_t ReadParts(tw::BinaryReader& in, uint16_t& count);
    int32_t ReadShapeRecord(tw::BinaryReader& in);
    int32_t ReadRecordUtf16(tw::BinaryReader& in);

    // The node shape of that kind for this topic, or null when the number is no shape kind.
    CNodeShape* CreateShape(int32_t shapeKind);

    // The body part. Replacing it puts the new part first, in the topic's rectangle; given an undo step
    // the part taken out goes to an UNDO_PICTURE_PART record, which owns it, otherwise it is deleted.
    // Both return 1, or 0 when no new part could be made and the topic is unchanged.
    CMapObject* GetBodyPart() const;
    // A node-shape prototype is first given the current shape's colours, line, gradient and orientation.
    int32_t ReplaceBodyPart(CMapObject* prototype, CUndoStep* step);
    int32_t SetBodyFromLibraryItem(const LibraryItem* item, CUndoStep* step);

    // User icons (kind 8). AddIcon puts the icon where the icon-position setting wants it and returns
    // its index; with a step it records UNDO_PART_ADDED and widens the topic by an icon's width, without
    // one it only lays the row out again. RemoveIcon takes the first icon of that number out of the row
    // and returns its former index, -1 when the topic does not wear it; with a step an UNDO_PART_REMOVED
    // record owns the icon and the topic narrows, without one the icon is deleted. The caller keeps the
    // icon flags.
    int32_t AddIcon(CIndicatorIcon* icon, CUndoStep* step);
    int32_t RemoveIcon(int32_t iconNumber, CUndoStep* step);

    // The hyperlink and note indicators follow the topic's links and note; 1 when one was added. An
    // indicator picture that does not load leaves the topic as it was.
    int32_t UpdateHyperlinkIndicator();
    int32_t UpdateNoteIndicator();
    // Gives the topic a new schedule after its hyperlink and note indicators; 1 when added, 0 when it
    // has one already or the picture does not load.
    int32_t AddScheduleIndicator();

    // Deletes the first part of that kind and narrows the topic by an indicator's width.
    void RemovePartsOfKind(uint16_t partKind);
    // Without a step and without force only lays the parts out again; otherwise the widen step.
    void WidenBy(int32_t dx, CUndoStep* step, bool force);
    // The widen step: the topic's right edge moves by dx and the topic applies that rectangle as a
    // resize (recorded with a step), its parent's layout following.
    void WidenStep(int32_t dx, CUndoStep* step);

    // Opens the label's in-place editor over a clean background: the label is hidden while the view
    // renders the topic's rectangle again.
    void EditLabel(CTextLabel& label);

    CObjectList parts;          // owned, in layout and drawing order
    tw::Rect relRect;           // a group member's rectangle relative to the group's origin
    tw::Rect savedExtent;       // the topic's layout bookkeeping
    uint8_t iconFlags[kIconCount] = {};
    CMapSheet* sheet = nullptr;
    std::vector<HyperlinkEntry> links;
    std::string note;           // CP949

protected:
    // Deletes the parts; a member topic first leaves the sheet's lists.
    void DeleteParts();

private:
    // The format properties by part: true when the label changed.
    bool SetLabelProperty(CTextLabel& label, int32_t id, const void* value, CUndoStep* step);
    void SetShapeProperty(CNodeShape& shape, int32_t id, const void* value, CUndoStep* step);
    void SetOrientationProperty(uint8_t value, CUndoStep* step);
    // The label measures itself again and the topic, whose rectangle was before, fits it: recorded as a
    // resize with a step, kept at before in a replay.
    void FitAfterLabelChange(CTextLabel& label, const tw::Rect& before, CUndoStep* step);
    // Puts the part first in the topic's rectangle in place of the current body part.
    void InstallBodyPart(CMapObject* part, CUndoStep* step);
    // Where a new user icon goes in the row.
    int32_t IconInsertPosition() const;
    // Puts a loaded indicator into the row at index and widens the topic by an indicator's width.
    void InsertIndicator(CIndicatorIcon* indicator, int32_t index);
};
