#pragma once
// A node shape with one adjust point that the user drags with a yellow handle to change a proportion of
// the outline. The point is kept as displayed (oriented), relative to the rectangle's top-left corner.
#include "shapes/AdjustPoint.h"
#include "shapes/NodeShape.h"

class CAdjustableShape : public CNodeShape {
public:
    // The kind's default point in the upright frame for a rectangle of width w and height h.
    using DefaultPointFn = tw::Point (*)(int32_t w, int32_t h);

    CAdjustableShape(MapViewServices* ownerView, CMapObject* ownerTopic, int32_t kindNumber,
                     int32_t constraintCode, DefaultPointFn defaultPoint);

    void LayoutRect(const tw::Rect& r) override;
    void DrawSelection(tw::DeviceContext& dc, tw::Point scroll) override;
    void GrabHandle(uint32_t flags, tw::Point p) override;
    int32_t DragHandle(uint32_t flags, tw::Point p) override;
    CMapObject* HitTestHandle(tw::Point p) override;
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    int32_t ReadRecord(tw::BinaryReader& in, int32_t bodySize) override;
    void CopyValues(const CMapObject& other) override;
    CNodeShape& CopyFrom(const CNodeShape& source) override;

    int32_t GetRecordSize() const override;
    void ResetAdjustPoint(const tw::Rect& r) override;
    void SetAdjustPoint(int32_t index, int32_t x, int32_t y) override;
    tw::Point GetAdjustPoint(int32_t index) const override { return adjustPoint; }
    void SetActiveHandle(int32_t index) override { activeHandle = index; }
    int32_t GetActiveHandle() const override { return activeHandle; }
    void ComposeOrientation(uint8_t command) override;
    void SetOrientation(uint8_t state) override;

    // Upright frame to display frame for the current orientation (the saved point follows), and back.
    void OrientAdjustPoint();
    void UnorientAdjustPoint();
    // Turns the constraint code, which belongs to the upright frame, by a state.
    void OrientConstraint(uint8_t state) { constraint = TurnConstraint(constraint, state); }

    tw::Point adjustPoint;
    tw::Point savedPoint;
    tw::Size referenceSize{1, 1};
    int32_t activeHandle = -1;
    int32_t constraint = 0;

    // Half the side of the square the hit test and the grab look in around the handle.
    static constexpr int32_t kHitReach = 4;
    static constexpr int32_t kGrabReach = 6;
    // The yellow handle is a circle of this radius in pixels at every zoom.
    static constexpr int32_t kHandleRadius = 4;
    static constexpr uint32_t kHandleColor = 0x00FFFF;

protected:
    tw::Point GetDrawingAdjustPoint() const override;
    // Reads the points that follow the base record within the remaining body bytes; their byte count,
    // or -1 when they do not fit.
    virtual int32_t ReadAdjustPoints(tw::BinaryReader& in, int32_t remaining);
    // Runs a change of orientation with the point taken to the upright frame and back.
    virtual void ChangeOrientation(uint8_t state);

private:
    tw::Point HandleCentre() const { return {rect.left + adjustPoint.x, rect.top + adjustPoint.y}; }

    DefaultPointFn m_defaultPoint;
};
