#pragma once
// The outline shape a topic wears as its body part (object kind 15), and the factory that makes the
// class of each shape kind.
#include "model/FillStyle.h"
#include "model/MapObject.h"
#include "shapes/ShapeOutline.h"

#include <cstdint>
#include <new>

// The int32 number of a node shape's outline.
enum ShapeKind : int32_t {
    SHAPE_CIRCLE = 1,
    SHAPE_TRIANGLE = 2,
    SHAPE_RECTANGLE = 3,
    SHAPE_ROUND_RECT = 4,
    SHAPE_PENTAGON = 5,
    SHAPE_HEXAGON = 6,
    SHAPE_PARALLELOGRAM = 7,
    SHAPE_TRAPEZOID = 8,
    SHAPE_DIAMOND = 9,
    SHAPE_STAR = 12,
    SHAPE_STAR_LEAN_LEFT = 13,
    SHAPE_STAR_LEAN_RIGHT = 14,
    SHAPE_ARROW_LEFT = 33,
    SHAPE_ARROW_RIGHT = 34,
    SHAPE_ARROW_UP = 35,
    SHAPE_ARROW_DOWN = 36,
    SHAPE_ARROW_LEFT_RIGHT = 37,
    SHAPE_ARROW_UP_DOWN = 38,
    SHAPE_ARROW_STRIPED = 39,
    SHAPE_ARROW_NOTCHED = 40,
    SHAPE_CHEVRON = 41,
    SHAPE_FLOW_FIRST = 49, // alternate process; the flowchart symbols run to 76
    SHAPE_FLOW_PROCESS = 63,
    SHAPE_FLOW_DECISION = 64,
    SHAPE_FLOW_CONNECTOR = 70,
    SHAPE_FLOW_LAST = 76,
    SHAPE_CALLOUT_RECT = 81,
    SHAPE_CALLOUT_ROUND_RECT = 82,
    SHAPE_CALLOUT_OVAL = 83,
};

// Fill style values besides the hatch numbers 0 and above.
constexpr int32_t kFillSolid = -1;
constexpr int32_t kFillNone = -2;

// A shape's gradient block: on flag (0 off), painter (1 horizontal, 2 vertical, 4 path), variant
// (1, 2, 4, 8), colour A and colour B.
constexpr GradientBlock kShapeGradientDefault = {0, 1, 1, 0xFFFFFF, 0};

class CNodeShape : public CMapObject {
public:
    static constexpr int32_t kBodySize = 44;
    static constexpr int32_t kGradientSize = 20;
    static constexpr uint16_t kFlagGradient = 1;

    CNodeShape(MapViewServices* ownerView, CMapObject* ownerTopic);

    // Root operations.
    void Draw(tw::DeviceContext& dc, int32_t scrollX, int32_t scrollY) override;
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    // Reads the record after its tag, body size and shape kind. Every read stays inside the announced
    // body size; the result is the number of bytes consumed, or -1 when the record does not fit it.
    virtual int32_t ReadRecord(tw::BinaryReader& in, int32_t bodySize);
    void CopyValues(const CMapObject& other) override;

    // Operations the node shape adds.
    virtual int32_t GetRecordSize() const;
    virtual void ResetAdjustPoint(const tw::Rect& r) {}
    virtual void SetAdjustPoint(int32_t index, int32_t x, int32_t y) {}
    virtual tw::Point GetAdjustPoint(int32_t index) const { return {}; }
    virtual void SetActiveHandle(int32_t index) {}
    virtual int32_t GetActiveHandle() const { return -1; }
    virtual void ComposeOrientation(uint8_t command);
    virtual void SetOrientation(uint8_t state);
    uint8_t GetOrientation() const { return orientation; }
    // Everything CopyValues copies plus the orientation (and, for adjustable shapes, the handle state).
    virtual CNodeShape& CopyFrom(const CNodeShape& source);

    // The outline for a drawing rectangle and the adjust point in the drawing frame.
    virtual void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point adjust) const {}

    int32_t shapeKind = 0;
    uint32_t lineColor = 0;
    uint32_t fillColor = 0;
    int32_t lineWidth = 0;
    int32_t lineStyle = 0;
    int32_t fillStyle = kFillSolid;
    uint8_t orientation = 0;
    GradientBlock gradient = kShapeGradientDefault;

protected:
    // The drawing-frame adjust point for the outline (none without an adjust point).
    virtual tw::Point GetDrawingAdjustPoint() const { return {}; }
    // False for outlines that look the same in every orientation and are drawn unturned.
    virtual bool TurnsWithOrientation() const { return true; }

    // Turns the graphics about the rectangle's centre for the orientation and, for the quarter turns,
    // replaces the rectangle by its transpose, in which the upright outline is then built.
    void ApplyOrientationTransform(tw::Graphics& graphics, tw::Rect& r) const;

    // Makes a copy of class T owned by the topic and appends it to the topic's parts.
    template <class T> void CloneAs(CMapObject* topic) const;

private:
    // Fills the outline path by the gradient, solid or hatch rule (or not at all).
    void FillOutline(tw::Graphics& graphics, const tw::GraphicsPath& path, const tw::Rect& r) const;
    bool WriteBody(tw::BinaryWriter& out, uint16_t flags, uint16_t extraLength) const;
    // False when fewer than the body's bytes arrived.
    bool ReadBody(tw::BinaryReader& in, uint16_t& flags, uint16_t& extraLength);
};

// A concrete outline class: its copy into a topic makes an object of its own class.
template <class Self, class Base = CNodeShape> class ShapeClass : public Base {
public:
    using Base::Base;
    void CloneInto(CMapObject* topic) override { this->template CloneAs<Self>(topic); }
};

template <class T> void CNodeShape::CloneAs(CMapObject* topic) const
{
    CObjectList* parts = topic ? topic->GetPartList() : nullptr;
    if (!parts)
        return;
    T* copy = new (std::nothrow) T(view, topic);
    if (!copy)
        return;
    copy->CopyFrom(*this);
    parts->AddUnique(copy);
}

// The shape of the class for a kind number, with the view and its topic; null for any other number.
CNodeShape* CreateNodeShape(int32_t kind, MapViewServices* view, CMapObject* ownerTopic);
