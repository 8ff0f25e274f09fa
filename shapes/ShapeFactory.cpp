/*
 * Turns a numeric shape kind into a new shape object by scanning a constant table that pairs each
 * kind with a maker function. The makers are instances of one template, so classes of different
 * types share a single function pointer type and can stand in the same table. A kind without a row
 * gives null, so a new shape class cannot be created here until it has one.
 */
#include "shapes/BasicShapes.h"
#include "shapes/BlockArrows.h"
#include "shapes/FlowchartShapes.h"

namespace {

using MakeFn = CNodeShape* (*)(MapViewServices*, CMapObject*);

template <class T> CNodeShape* Make(MapViewServices* view, CMapObject* ownerTopic)
{
    // A failed allocation gives null because this is the nothrow form of new; an exception from
    // the constructor itself would still pass through. Nothing here keeps the pointer.
    return new (std::nothrow) T(view, ownerTopic);
}

struct KindClass {
    int32_t kind;
    MakeFn make;
};

constexpr KindClass kClasses[] = {
    {SHAPE_CIRCLE, Make<CShapeCircle>},
    {SHAPE_TRIANGLE, Make<CShapeTriangle>},
    {SHAPE_RECTANGLE, Make<CShapeRectangle>},
    {SHAPE_ROUND_RECT, Make<CShapeRoundRect>},
    {SHAPE_PENTAGON, Make<CShapePentagon>},
    {SHAPE_HEXAGON, Make<CShapeHexagon>},
    {SHAPE_PARALLELOGRAM, Make<CShapeParallelogram>},
    {SHAPE_TRAPEZOID, Make<CShapeTrapezoid>},
    {SHAPE_DIAMOND, Make<CShapeDiamond>},
    {SHAPE_STAR, Make<CShapeStar>},
    {SHAPE_STAR_LEAN_LEFT, Make<CShapeStarLeanLeft>},
    {SHAPE_STAR_LEAN_RIGHT, Make<CShapeStarLeanRight>},
    {SHAPE_ARROW_LEFT, Make<CShapeArrowLeft>},
    {SHAPE_ARROW_RIGHT, Make<CShapeArrowRight>},
    {SHAPE_ARROW_UP, Make<CShapeArrowUp>},
    {SHAPE_ARROW_DOWN, Make<CShapeArrowDown>},
    {SHAPE_ARROW_LEFT_RIGHT, Make<CShapeArrowLeftRight>},
    {SHAPE_ARROW_UP_DOWN, Make<CShapeArrowUpDown>},
    {SHAPE_ARROW_STRIPED, Make<CShapeArrowStriped>},
    {SHAPE_ARROW_NOTCHED, Make<CShapeArrowNotched>},
    {SHAPE_CHEVRON, Make<CShapeChevron>},
    {49, Make<CShapeFlowAlternateProcess>},
    {50, Make<CShapeFlowDocument>},
    {51, Make<CShapeFlowTerminator>},
    {52, Make<CShapeFlowPreparation>},
    {53, Make<CShapeFlowManualInput>},
    {54, Make<CShapeFlowOffPageConnector>},
    {55, Make<CShapeFlowCard>},
    {56, Make<CShapeFlowPunchedTape>},
    {57, Make<CShapeFlowSummingJunction>},
    {58, Make<CShapeFlowOr>},
    {59, Make<CShapeFlowCollate>},
    {60, Make<CShapeFlowSort>},
    {61, Make<CShapeFlowStoredData>},
    {62, Make<CShapeFlowDelay>},
    {SHAPE_FLOW_PROCESS, Make<CShapeFlowProcess>},
    {SHAPE_FLOW_DECISION, Make<CShapeFlowDecision>},
    {65, Make<CShapeFlowData>},
    {66, Make<CShapeFlowPredefinedProcess>},
    {67, Make<CShapeFlowInternalStorage>},
    {68, Make<CShapeFlowMultidocument>},
    {69, Make<CShapeFlowManualOperation>},
    {SHAPE_FLOW_CONNECTOR, Make<CShapeFlowConnector>},
    {71, Make<CShapeFlowExtract>},
    {72, Make<CShapeFlowMerge>},
    {73, Make<CShapeFlowSequentialStorage>},
    {74, Make<CShapeFlowMagneticDisk>},
    {75, Make<CShapeFlowDirectStorage>},
    {76, Make<CShapeFlowDisplay>},
    {SHAPE_CALLOUT_RECT, Make<CShapeCalloutRect>},
    {SHAPE_CALLOUT_ROUND_RECT, Make<CShapeCalloutRoundRect>},
    {SHAPE_CALLOUT_OVAL, Make<CShapeCalloutOval>},
};

} // namespace

// The scan stops at the first match, so the order of rows matters only if a kind is listed twice:
// the later row would never be reached. Null means either an unknown kind or a failed allocation,
// and the caller cannot tell which.
CNodeShape* CreateNodeShape(int32_t kind, MapViewServices* view, CMapObject* ownerTopic)
{
    for (const KindClass& entry : kClasses)
        if (entry.kind == kind)
            return entry.make(view, ownerTopic);
    return nullptr;
}
