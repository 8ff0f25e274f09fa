#pragma once
// The flowchart symbols (kinds 49-76). Each adds nothing to the node shape but its kind number and its
// outline; process, decision and connector are the rectangle, diamond and circle under flowchart numbers.
#include "shapes/BasicShapes.h"

// The outline of a flowchart symbol of the given kind; kinds without one of their own add nothing.
void BuildFlowchartOutline(int32_t kind, ShapeOutline& outline, const tw::Rect& r);

template <int32_t Kind> class FlowchartShape final : public ShapeClass<FlowchartShape<Kind>> {
public:
    FlowchartShape(MapViewServices* ownerView, CMapObject* ownerTopic)
        : ShapeClass<FlowchartShape<Kind>>(ownerView, ownerTopic)
    {
        this->shapeKind = Kind;
    }
    void BuildOutline(ShapeOutline& outline, const tw::Rect& r, tw::Point) const override
    {
        BuildFlowchartOutline(Kind, outline, r);
    }
};

using CShapeFlowAlternateProcess = FlowchartShape<49>;
using CShapeFlowDocument = FlowchartShape<50>;
using CShapeFlowTerminator = FlowchartShape<51>;
using CShapeFlowPreparation = FlowchartShape<52>;
using CShapeFlowManualInput = FlowchartShape<53>;
using CShapeFlowOffPageConnector = FlowchartShape<54>;
using CShapeFlowCard = FlowchartShape<55>;
using CShapeFlowPunchedTape = FlowchartShape<56>;
using CShapeFlowSummingJunction = FlowchartShape<57>;
using CShapeFlowOr = FlowchartShape<58>;
using CShapeFlowCollate = FlowchartShape<59>;
using CShapeFlowSort = FlowchartShape<60>;
using CShapeFlowStoredData = FlowchartShape<61>;
using CShapeFlowDelay = FlowchartShape<62>;
using CShapeFlowData = FlowchartShape<65>;
using CShapeFlowPredefinedProcess = FlowchartShape<66>;
using CShapeFlowInternalStorage = FlowchartShape<67>;
using CShapeFlowMultidocument = FlowchartShape<68>;
using CShapeFlowManualOperation = FlowchartShape<69>;
using CShapeFlowExtract = FlowchartShape<71>;
using CShapeFlowMerge = FlowchartShape<72>;
using CShapeFlowSequentialStorage = FlowchartShape<73>;
using CShapeFlowMagneticDisk = FlowchartShape<74>;
using CShapeFlowDirectStorage = FlowchartShape<75>;
using CShapeFlowDisplay = FlowchartShape<76>;

class CShapeFlowProcess final : public CShapeRectangle {
public:
    CShapeFlowProcess(MapViewServices* ownerView, CMapObject* ownerTopic);
};

class CShapeFlowDecision final : public CShapeDiamond {
public:
    CShapeFlowDecision(MapViewServices* ownerView, CMapObject* ownerTopic);
};

class CShapeFlowConnector final : public CShapeCircle {
public:
    CShapeFlowConnector(MapViewServices* ownerView, CMapObject* ownerTopic);
};
