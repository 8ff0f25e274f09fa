#pragma once
// Helpers shared by the node-shape tests: a view that records mode changes, a topic stand-in that owns
// a part list, and builders for expected path operations.
#include "support/FakeMapView.h"
#include "model/MapObject.h"
#include "shapes/NodeShape.h"

#include <memory>
#include <vector>

// The shapes' view: the test fake's mode and zoom are what shapes ask of it.
using RecordingView = FakeMapView;

// Stands in for a topic: something with a part list that deletes its parts.
class PartOwner : public CMapObject {
public:
    ~PartOwner() override
    {
        for (int32_t i = 0; i < parts.GetSize(); ++i)
            delete parts.ItemAt<CMapObject>(i);
    }
    CObjectList* GetPartList() override { return &parts; }
    CObjectList parts;
};

inline std::unique_ptr<CNodeShape> MakeShape(int32_t kind, MapViewServices* view = nullptr)
{
    return std::unique_ptr<CNodeShape>(CreateNodeShape(kind, view, nullptr));
}

inline PathOp Poly(std::vector<tw::Point> points)
{
    ShapeOutline o;
    o.AddPolygon(std::move(points));
    return o.path[0];
}
inline PathOp Lines(std::vector<tw::Point> points)
{
    ShapeOutline o;
    o.AddLines(std::move(points));
    return o.path[0];
}
inline PathOp Curve(std::vector<tw::Point> points, float tension = 0.5f)
{
    ShapeOutline o;
    o.AddCurve(std::move(points), tension);
    return o.path[0];
}
inline PathOp Arc(PathBox box, float start, float sweep)
{
    ShapeOutline o;
    o.AddArc(box, start, sweep);
    return o.path[0];
}
inline PathOp Ellipse(PathBox box)
{
    ShapeOutline o;
    o.AddEllipse(box);
    return o.path[0];
}
inline PathOp Rectangle(PathBox box)
{
    ShapeOutline o;
    o.AddRectangle(box);
    return o.path[0];
}
inline PathOp Outline()
{
    ShapeOutline o;
    o.MakeWindingOutline();
    return o.path[0];
}

// The known shape kinds, in kind order.
inline std::vector<int32_t> AllShapeKinds()
{
    std::vector<int32_t> kinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14};
    for (int32_t k = 33; k <= 41; ++k)
        kinds.push_back(k);
    for (int32_t k = 49; k <= 76; ++k)
        kinds.push_back(k);
    for (int32_t k = 81; k <= 83; ++k)
        kinds.push_back(k);
    return kinds;
}

inline bool IsAdjustableKind(int32_t kind) { return (kind >= 2 && kind <= 8 && kind != 3 && kind != 5) || (kind >= 33 && kind <= 41) || kind >= 81; }
