#pragma once
// The selectable, movable and resizable part of a topic: a container with eight resize handles, a
// selected state, a primary-selection mark and an XOR drag feedback showing where a move or resize
// will put it. The feedback's connector is the object the frame is attached to.
#include "model/MapObject.h"
#include "sheet/DragFeedback.h"

#include <optional>

class CSizingFrame : public CMapContainer, public CDragFeedback {
public:
    static constexpr int32_t kHandleCount = 8;
    static constexpr int32_t kMinimumSize = 20;
    // Handle codes: 0-7 the handles clockwise from the top-left corner, and these two.
    static constexpr uint16_t HANDLE_NONE = 11;
    static constexpr uint16_t HANDLE_INSIDE = 12;

    CSizingFrame() = default;
    ~CSizingFrame() override = default;

    void SetRectAndTracker(int32_t l, int32_t t, int32_t r, int32_t b);
    void Select(int32_t selected, int32_t x, int32_t y) override;
    int32_t IsSelected() const override { return selected; }
    void SetPrimary(int32_t flag) override { primary = flag; }
    void SetMinSize(int32_t width, int32_t height);
    tw::Rect GetTrackRect(int32_t flag = 0) override;
    void CommitResize(int32_t a, int32_t b) override;

    // Handles, in client pixels.
    void LayoutHandles(const tw::Rect& r);
    uint16_t HitTestHandles(tw::Point p);
    CMapObject* HitTestHandle(tw::Point p) override;
    // Resizes the tracked rectangle by the grabbed handle to the pointer (map units) and redraws.
    void ResizeByHandle(tw::Point p);

    void DrawFrame(tw::DeviceContext& dc, tw::Point origin);
    void DrawConnectTarget(tw::DeviceContext& dc, tw::Point origin) override;
    void DrawAttachLink(tw::DeviceContext& dc, tw::Point origin) override;

    // The centre of a topic's tracked rectangle, where connectors to it start; nothing for objects
    // that are not topics.
    static std::optional<tw::Point> TrackedCentreOf(const CMapObject* object);

    tw::Rect handleRects[kHandleCount];
    int32_t selected = 0;
    int32_t primary = 0;
    uint16_t handleCode = 0;
    int32_t minWidth = kMinimumSize;
    int32_t minHeight = kMinimumSize;

private:
    void KeepBaseRatio(tw::Rect& r) const;
    // Lays the handles out on the zoomed rectangle minus the origin.
    void LayoutZoomed(tw::Point origin);
};
