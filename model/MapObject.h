#pragma once
// The root of every map object, and the container that other objects are attached to.
#include "model/ObjectList.h"
#include "platform/Geometry.h"

#include <array>
#include <cstdint>
#include <optional>

class CMapSheet;
class CTopic;
class CUndoStep;
class MapViewServices;
class QScreen;
namespace tw {
class BinaryReader;
class BinaryWriter;
class DeviceContext;
}

// The 16-bit kind of a map object; also the tag of its record in documents and on the clipboard.
enum ObjectKind : uint16_t {
    KIND_PLAIN = 1,
    KIND_GROUP = 2,
    KIND_TEXT_LABEL = 3,
    KIND_TOPIC = 4,
    KIND_PICTURE = 5,
    KIND_METAFILE = 6,
    KIND_RELATION_LINE = 7,
    KIND_ICON_INDICATOR = 8,
    KIND_HYPERLINK_INDICATOR = 9,
    KIND_NOTE_INDICATOR = 10,
    KIND_SCHEDULE = 11,
    KIND_OLE_ITEM = 13,
    KIND_BRANCH_LINE = 14,
    KIND_NODE_SHAPE = 15,
    KIND_NO_OBJECT = 71,        // slide records: the slide shows no object
    KIND_OLD_NODE_SHAPE = 2002, // an older node-shape record, only read
};

// Where a line end meets a rectangle.
enum AnchorSide : int32_t { SIDE_RIGHT = 1, SIDE_LEFT = 2, SIDE_TOP = 4, SIDE_BOTTOM = 5 };

class CMapObject {
public:
    CMapObject() = default;
    CMapObject(const CMapObject&) = delete;
    CMapObject& operator=(const CMapObject&) = delete;
    virtual ~CMapObject();

    // Identity and geometry.
    virtual int32_t GetListIndex() const { return -1; }
    virtual void SetBounds(int32_t l, int32_t t, int32_t r, int32_t b) { rect = {l, t, r, b}; }
    virtual void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) { rect = {l, t, r, b}; }
    virtual tw::Rect GetRect() const { return rect; }
    virtual tw::Rect GetBounds() const { return rect; }
    virtual tw::Point GetAnchorPoint(int32_t side) const;
    virtual void UnionBounds(tw::Rect& bounds) const;
    virtual void LayoutRect(const tw::Rect& r) { SetRect(r.left, r.top, r.right, r.bottom); }
    virtual void MoveBy(int32_t& dx, int32_t& dy);

    // Format properties.
    virtual void SetFormatProperty(int32_t id, const void* value, CUndoStep* step, int32_t flag) {}
    virtual int32_t GetFormatProperty(int32_t id) const { return 0; }
    virtual const char* GetTextFormat() const { return nullptr; }

    // Drawing; the origin is the map point at the device's top-left corner.
    virtual void Draw(tw::DeviceContext& dc, int32_t scrollX, int32_t scrollY) {}
    virtual void DrawClipped(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip) {}
    virtual void DrawOverviewLines(tw::DeviceContext& dc, tw::Point origin) {}
    virtual void DrawSelection(tw::DeviceContext& dc, tw::Point origin) {}
    virtual void DrawAttachLink(tw::DeviceContext& dc, tw::Point origin) {}
    virtual void DrawConnectTarget(tw::DeviceContext& dc, tw::Point origin) {}
    virtual void DrawOverviewShape(tw::DeviceContext& dc, tw::Point origin) {}

    // Handles and dragging; flags are the pointer message's key-state flags, points are in map units.
    virtual void GrabHandle(uint32_t flags, tw::Point p) {}
    virtual void CommitResize(int32_t a, int32_t b) {}
    virtual void DoubleClick(uint32_t flags, tw::Point p) {}
    virtual void PartHook(uint32_t flags, tw::Point p) {}
    virtual int32_t DragHandle(uint32_t flags, tw::Point p) { return 0; }
    virtual int32_t ClickIndicator(uint32_t flags, tw::Point p) { return 0; }
    virtual void DragMove(tw::Point p) {}
    virtual void DragBegin() {}
    virtual void DragEnd() {}

    // Hit testing and selection.
    virtual int32_t IsInsideRect(const tw::Rect& r) const;
    virtual int32_t HitTest(tw::Point p) const { return rect.Contains(p) ? 1 : 0; }
    virtual void Select(int32_t selected, int32_t x, int32_t y) {}
    virtual int32_t IsSelected() const { return 0; }
    virtual int32_t IsWithin(const CMapObject* other) const { return 0; }
    // Copies the object as a part of the given topic (appended to its part list).
    virtual void CloneInto(CMapObject* topic) {}
    virtual int32_t HitTestResizeHandle(tw::Point p) const { return 0; }
    virtual void CommitMove(int32_t flag1, int32_t flag2) {}
    virtual void SetPrimary(int32_t primary) {}
    virtual CMapObject* HitTestHandle(tw::Point p) { return nullptr; }

    // Records: the flat form of documents and the nested form of the clipboard.
    virtual int32_t WriteRecord(tw::BinaryWriter& out) { return 0; }
    // False for a part with nothing to store (an empty picture), which writes no record at all.
    virtual bool HasRecordContent() const { return true; }
    virtual int32_t ReadRecord(tw::BinaryReader& in) { return 0; }
    virtual int32_t WriteTree(tw::BinaryWriter& out, CObjectList& linesWritten) { return 0; }
    // Reading adds every object it creates to the list, which the caller disposes of on failure.
    virtual int32_t ReadTree(tw::BinaryReader& in, CObjectList& created) { return 0; }
    virtual void ReleaseContent() {}
    virtual void CopyValues(const CMapObject& other) { CopyGeometry(other); }
    virtual void CopyGeometry(const CMapObject& other);

    // A topic's own bounds (without its subtree), its visible subtree's bounds, and the visibility
    // of its subtree; other objects have no subtree.
    virtual void UnionOwnBounds(tw::Rect& bounds) const { CMapObject::UnionBounds(bounds); }
    virtual void UnionVisibleSubtree(tw::Rect& bounds) const {}
    virtual void SetSubtreeVisible(int32_t flag) {}
    // A topic's parent (null for a root; other objects have none) and the index of the palette colour its
    // next main branch takes (Take returns it and moves on to the next).
    virtual CMapObject* GetParentTopic() const { return nullptr; }
    virtual int32_t TakeBranchColorIndex() { return 0; }
    virtual void SetBranchColorIndex(int32_t index) {}

    // The sheet an object belongs to directly, for objects that know it.
    virtual CMapSheet* GetSheet() const { return nullptr; }
    // True when another object (a container or a group) owns this one rather than the sheet.
    virtual bool IsOwnedByAnotherObject() const { return false; }
    // A relationship line's two end objects (either may be null); nothing for other objects.
    virtual std::array<CMapObject*, 2> GetLineEnds() const { return {}; }
    // Asked of a relationship line when an object it ends at is destroyed: forget that end.
    virtual void ForgetEnd(const CMapObject* end) {}

    // Sizes that keep the top-left corner.
    int32_t SetSize(int32_t width, int32_t height);
    int32_t GetSizeOut(int32_t& width, int32_t& height) const;
    tw::Size GetSize() const { return {rect.right - rect.left, rect.bottom - rect.top}; }
    // Draws the object into (0, 0)-(width, height) of the device context as if it lay at (x, y) with
    // that size; its own rectangle is left as it was.
    void DrawAt(tw::DeviceContext& dc, int32_t x, int32_t y, int32_t width, int32_t height);

    QScreen* GetOwnerScreen() const;
    void SetBaseRect(int32_t l, int32_t t, int32_t r, int32_t b);
    void SetBaseRectOnly(int32_t l, int32_t t, int32_t r, int32_t b) { baseRect = {l, t, r, b}; }
    // The parts an object carries (a topic's label, shape, pictures, indicators); null when it has none.
    virtual CObjectList* GetPartList() { return nullptr; }

    uint16_t kind = KIND_PLAIN;
    MapViewServices* view = nullptr;
    tw::Rect rect;
    tw::Rect baseRect;
    int32_t visible = 1;
    CMapObject* owner = nullptr;
};

class CMapContainer : public CMapObject {
public:
    static constexpr int32_t kSavedIndexCount = 6;

    CMapContainer() = default;
    ~CMapContainer() override;

    void SetSavedListIndex(int32_t value, int32_t entry);
    int32_t GetSavedListIndex(int32_t entry) const;
    void SetAttachedVisible(int32_t flag);
    void UnionAttachedBounds(tw::Rect& bounds) const;
    // The topmost attached topic under the point (the last one in the list), or null.
    CMapObject* ChildTopicAt(tw::Point p) const;
    // Selects every unselected attached object inside the rectangle, adding it to the selection; any
    // becomes 1 when one was.
    void SelectAttachedInRect(const tw::Rect& r, CObjectList& selection, int32_t& any);

    // Writes the trees of the attached objects, topics tagged with their kind; a line written already
    // (it ends at two objects) is left out. The number written, or nothing when writing failed.
    std::optional<int32_t> WriteAttachedTrees(tw::BinaryWriter& out, CObjectList& linesWritten);

    CObjectList attached;
    int32_t savedIndex[kSavedIndexCount] = {};
};

// Selects the object and adds it to the selection list; any becomes 1.
void SelectInto(CMapObject& object, CObjectList& selection, int32_t& any);
