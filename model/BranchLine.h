#pragma once
// The line from a topic (its start) to the topic's parent (its end): a curve drawn as a band, a
// straight line, wedge or kite, or an elbow. A member of its topic, not of the sheet's lists.
#include "model/MapObject.h"

#include <cstdint>

class CTopic;

// One byte shared by relationship and branch lines.
enum LineShape : uint8_t { LINE_CURVE = 1, LINE_STRAIGHT = 2, LINE_ELBOW = 3 };

// Where a line end meets a rectangle.
enum AnchorCode : uint8_t {
    ANCHOR_NONE = 0,
    ANCHOR_RIGHT = 1,
    ANCHOR_LEFT = 2,
    ANCHOR_TOP = 4,
    ANCHOR_BOTTOM = 5,
    ANCHOR_CENTRE = 8,
    ANCHOR_TOP_LEFT = 9,
    ANCHOR_TOP_RIGHT = 10,
    ANCHOR_BOTTOM_LEFT = 11,
    ANCHOR_BOTTOM_RIGHT = 12,
};

class CBranchLine : public CMapContainer {
public:
    static constexpr int32_t kRecordSize = 80;
    enum PointIndex { POINT_START = 0, POINT_CONTROL1 = 1, POINT_CONTROL2 = 2, POINT_END = 3, POINT_MID = 4 };

    explicit CBranchLine(CTopic* ownerTopic);

    int32_t GetListIndex() const override;
    void MoveBy(int32_t& dx, int32_t& dy) override;
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    int32_t ReadRecord(tw::BinaryReader& in) override;
    int32_t IsInsideRect(const tw::Rect& r) const override;
    int32_t WriteTree(tw::BinaryWriter& out, CObjectList& linesWritten) override;
    int32_t ReadTree(tw::BinaryReader& in, CObjectList& created) override;
    void Select(int32_t flag, int32_t, int32_t) override { selected = flag; }
    int32_t IsSelected() const override { return selected; }
    void SetPrimary(int32_t flag) override { primary = flag; }
    int32_t IsWithin(const CMapObject* other) const override;

    // Geometry used by the topic and the layout.
    void SetLineShape(uint8_t shape, int32_t flag);
    void SetAnchor(int32_t end, uint8_t anchor, int32_t mode);
    void SetEndPoint(int32_t index, tw::Point p, int32_t rebuild);
    void SetDefaultRatios(uint8_t shape);
    void SetJoinMode(uint8_t mode, CUndoStep* step, int32_t flag);
    void RebuildPath();
    tw::Point GetMidPoint() const { return points[POINT_MID]; }
    // Where an anchor code puts a line end on a rectangle; the stored end point for an unknown code.
    tw::Point AnchorPlace(int32_t end, const tw::Rect& r) const;
    void CopyFrom(const CBranchLine& other);
    // Paints the line with its colour, the alpha replaced by alphaOverride unless it is negative.
    void PaintGdiPlus(tw::DeviceContext& dc, tw::Point origin, int32_t alphaOverride);
    // The triangle that marks a collapsed topic's hidden children.
    void PaintCollapseMark(tw::DeviceContext& dc, tw::Point origin, const tw::Rect& clip);

    CTopic* topic;
    uint8_t lineShape = LINE_STRAIGHT;
    uint8_t lineWidth = 1;
    uint8_t dashStyle = 0;
    uint8_t dashCap = 2;
    uint8_t styleByte4 = 0;
    uint8_t styleByte5 = 0;
    uint8_t arrowMode = 0;
    uint8_t arrowSizeA = 20;
    uint8_t arrowSizeB = 20;
    uint8_t anchors[2] = {ANCHOR_NONE, ANCHOR_NONE}; // start (on the topic), end (on the parent)
    uint8_t taper[4] = {};
    uint8_t joinMode = 0;
    uint32_t color = 0xFF000000;  // ARGB; alpha 0 is not painted
    uint32_t color2 = 0xFF000000;
    tw::Point drawPoints[5];
    tw::Point points[5] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    tw::Point sideA[4];
    tw::Point sideB[4];
    tw::Point savedPoints[4];
    int32_t savedTaper[2] = {};
    int32_t ratios[6] = {120, 150, 70, 145, 50, 50};
    tw::Point lastMidPoint{-1, -1};
    int32_t selected = 0;
    int32_t primary = 0;
    int32_t grabbedHandle = -1;
};
