#pragma once
// XOR outlines drawn straight onto the view's window while the user drags, so that drawing the same
// outline again removes it: where a moved or resized object will go (with a connector line from the
// object it is attached to), and the rubber band of a selection or capture area.
#include "platform/Geometry.h"

#include <cstdint>

class CMapObject;
class MapViewServices;
namespace tw {
class DeviceContext;
}

class CDragFeedback {
public:
    CDragFeedback() = default;
    CDragFeedback(const CDragFeedback&) = delete;
    CDragFeedback& operator=(const CDragFeedback&) = delete;
    virtual ~CDragFeedback() = default;

    // Where the object will go. A sizing frame first applies its minimum size when flag is 1.
    virtual tw::Rect GetTrackRect(int32_t flag = 0) { return newRect; }
    // Both rectangles become the empty rectangle at the point, which is the new last point.
    void SetStartPoint(int32_t x, int32_t y);
    // Moves the rectangle with the pointer and redraws; nothing when the pointer has not moved.
    void MoveTo(int32_t x, int32_t y);
    // The rectangle spanned by the last point and (x, y), redrawn; the last point stays.
    void SetRect(int32_t x, int32_t y);
    // Erases the old outline and draws the new one; nothing when they are the same.
    void Redraw();
    // Removes the outline on the screen.
    void Erase();

    MapViewServices* feedbackView = nullptr; // the window drawn into
    int32_t drawn = 0;
    tw::Rect oldRect; // map units
    tw::Rect newRect; // map units
    tw::Point lastPoint;
    CMapObject* connector = nullptr;
    int32_t repainted = 0;

private:
    void DrawXor(tw::DeviceContext& dc, const tw::Rect& mapRect, bool connectorLine);
};

class CRubberBandRect {
public:
    CRubberBandRect() = default;
    CRubberBandRect(const CRubberBandRect&) = delete;
    CRubberBandRect& operator=(const CRubberBandRect&) = delete;
    virtual ~CRubberBandRect() = default;

    tw::Rect GetRect() const { return newRect; }
    // Erases the old rectangle and draws the new one; nothing when they are the same.
    void Draw();
    // Moves the rectangle with the pointer and redraws.
    void Move(int32_t x, int32_t y);

    MapViewServices* view = nullptr;
    int32_t drawn = 0;
    tw::Rect oldRect; // client pixels
    tw::Rect newRect; // client pixels
    tw::Point lastPoint;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
};
