#pragma once
// The line from a topic (its start) to the topic's parent (its end): a curve drawn as a band, a
// straight line, wedge or kite, or an elbow. A member of its topic, not of the sheet's lists.
#include "model/LineGeometry.h"
#include "model/MapObject.h"
#include "platform/GraphicsPaths.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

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

// Format property ids of lines.
enum LineProperty : int32_t {
    LINE_PROP_DASH_STYLE = 200,
    LINE_PROP_WIDTH = 201,
    LINE_PROP_SHAPE = 202,
    LINE_PROP_COLOR = 203,
    LINE_PROP_ALPHA = 204,
    LINE_PROP_ARROW_FIRST = 205,
    LINE_PROP_ARROW = 206,
    LINE_PROP_ARROW_LAST = 207,
};

class CBranchLine : public CMapContainer {
public:
    // The record's body after its int32 size; with the size the record takes 84 bytes.
    static constexpr int32_t kRecordSize = 80;
    // Older record bodies: with the control-point ratios (83), without them (58, or 59 with join mode).
    static constexpr int32_t kOldRecordSizeWithRatios = 83;
    static constexpr int32_t kOldRecordSize = 58;
    static constexpr int32_t kOldRecordSizeWithJoin = 59;
    enum PointIndex { POINT_START = 0, POINT_CONTROL1 = 1, POINT_CONTROL2 = 2, POINT_END = 3, POINT_MID = 4 };
    // Handles: the four points and the width handle at the midpoint.
    static constexpr int32_t kWidthHandle = 4;
    // The width handle moves within this many units of the midpoint each way.
    static constexpr int32_t kWidthHandleReach = 50;
    enum PathIndex { PATH_LINE = 0, PATH_END_ARROW = 1, PATH_START_ARROW = 2 };

    explicit CBranchLine(CTopic* ownerTopic);
    ~CBranchLine() override;

    // Root operations.
    int32_t GetListIndex() const override;
    void MoveBy(int32_t& dx, int32_t& dy) override;
    void SetFormatProperty(int32_t id, const void* value, CUndoStep* step, int32_t flag) override;
    int32_t GetFormatProperty(int32_t id) const override;
    void DrawClipped(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip) override;
    void DrawOverviewLines(tw::DeviceContext& dc, tw::Point origin) override;
    void DrawSelection(tw::DeviceContext& dc, tw::Point origin) override;
    void GrabHandle(uint32_t flags, tw::Point p) override;
    int32_t DragHandle(uint32_t flags, tw::Point p) override;
    int32_t IsInsideRect(const tw::Rect& r) const override;
    int32_t HitTest(tw::Point p) const override;
    void Select(int32_t flag, int32_t, int32_t) override { selected = flag; }
    int32_t IsSelected() const override { return selected; }
    int32_t IsWithin(const CMapObject* other) const override;
    void SetPrimary(int32_t flag) override { primary = flag; }
    CMapObject* HitTestHandle(tw::Point p) override;
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    int32_t ReadRecord(tw::BinaryReader& in) override;
    int32_t WriteTree(tw::BinaryWriter& out, CObjectList& linesWritten) override;
    int32_t ReadTree(tw::BinaryReader& in, CObjectList& created) override;

    // Style and geometry.
    void SetLineShape(uint8_t shape, int32_t flag);
    // Sets the anchor of end 0 (on the topic) or 1 (on the parent) and moves that end to its place.
    // Mode 0 only stores; otherwise the control points follow, and with mode 1 the path is rebuilt.
    void SetAnchor(int32_t end, uint8_t anchor, int32_t mode);
    // Index 0 or 3 moves an end and places the control points from the ratios; 1 or 2 moves a
    // control point and takes the ratios from it; -1 moves the start with both control points.
    void SetEndPoint(int32_t index, tw::Point p, int32_t rebuild);
    // The anchor code of the rectangle's ninth under the point, stored as that end's anchor (end 0 on
    // the topic, 1 on the parent); returns the anchor's place.
    tw::Point AnchorFromPoint(int32_t end, const tw::Rect& r, tw::Point p);
    // Snaps the start (index 0, on the topic) or the end (3, on the parent) to the anchor under the
    // point; returns the object snapped to, or null.
    CMapObject* SnapEndToPoint(int32_t index, tw::Point p);
    void SetDefaultRatios(uint8_t shape);
    // Changes the join mode; with the flag the children's ends move to the matching corners or sides.
    void SetJoinMode(uint8_t mode, CUndoStep* step, int32_t flag);
    // Fits the anchors to the parent's layout style and the topic's side; with the flag the default
    // control points are placed and the path rebuilt.
    void Restyle(int32_t flag);
    // Takes the anchors of a newly attached topic from a model line (normally the previous sibling's).
    void RestyleChild(const CTopic* model);
    // Moves the control points to the other side of the parent after the topic changed side.
    void MirrorGeometry(uint8_t layoutStyle);
    void InitForNewTopic(tw::Point p);
    void RebuildPath();
    tw::Point GetMidPoint() const;
    // Where an anchor code puts a line end on a rectangle; the stored end point for an unknown code.
    tw::Point AnchorPlace(int32_t end, const tw::Rect& r) const;
    // The two edges of the band at point i.
    void SidePoints(int32_t i);
    // With an index 0-4 stores that one point (4: the two width bytes); otherwise saves the four
    // points, the width bytes and the control-point proportions.
    void SaveGeometry(int32_t index = -1, tw::Point p = {});
    void UnionWithPoints(tw::Rect& bounds) const;
    void CopyFrom(const CBranchLine& other);
    void SelectAttachedInRect(const tw::Rect& r, int32_t& any);
    // The handle within reach of the point, or -1; never for a root topic's line.
    int32_t HandleAtPoint(tw::Point p) const;
    // False for a root's line, under a collapsed parent, or when nothing of the line meets the rectangle.
    bool TouchesRect(const tw::Rect& clip) const;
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
    uint8_t arrowMode = 0; // 1 at the start (the topic), 2 at the end (the parent), 3 both
    uint8_t arrowSizeA = 20;
    uint8_t arrowSizeB = 20;
    uint8_t anchors[2] = {ANCHOR_NONE, ANCHOR_NONE}; // start (on the topic), end (on the parent)
    uint8_t taper[4] = {};                           // [2] and [3]: the band's width
    uint8_t joinMode = 0;
    uint32_t color = 0xFF000000; // ARGB; alpha 0 is not painted
    uint32_t color2 = 0xFF000000;
    tw::Point drawPoints[5] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    tw::Point points[5] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    tw::Point sideA[4];
    tw::Point sideB[4];
    tw::Point savedPoints[4];
    int32_t savedTaper[2] = {};
    int32_t savedRatios[6] = {};
    int32_t ratios[6] = {120, 150, 70, 145, 50, 50};
    tw::Point lastMidPoint{-1, -1};
    linegeom::HitArea hitArea;
    int32_t selected = 0;
    int32_t primary = 0;
    int32_t grabbedHandle = -1;

    // The outline of the line (PATH_LINE) or of an arrowhead, as the line was last placed; built when
    // first drawn or hit-tested, since laying out a map places a line many times before it is drawn.
    const tw::GraphicsPath& Outline(PathIndex which) const;
    // The arrowhead at the end (on the parent) or at the start, as last placed: tip, the two corners, then
    // the base centre twice. Unset points until a placement first shows that arrowhead.
    const tw::Point* EndArrow() const;
    const tw::Point* StartArrow() const;

private:
    struct ArrowHeads {
        tw::Point end[5];
        tw::Point start[5];
    };

    // What the outline is built from, kept each time the line is placed.
    struct OutlineSource {
        uint8_t shape = 0;
        bool wideAtMiddle = false; // the band's width bytes
        bool wideAtEnd = false;
        bool endArrow = false;
        bool startArrow = false;
        tw::Point sideA[4];
        tw::Point sideB[4];
        tw::Point corners[4]; // the elbow's
        // The smallest rectangle, right and bottom edges included, holding every point the outline is
        // built from. A Bezier stays within its control points, so no part of the outline lies beyond.
        tw::Rect reach;
    };

    // What a placement is computed from, besides its points and the attached objects it moves. Only a
    // placement without arrowheads is ever moved, and such a placement draws the points themselves: the
    // drawn points tell which points it was made from.
    struct PlacementInputs {
        uint8_t shape = 0;
        uint8_t width = 0;
        uint8_t arrowMode = 0;
        uint8_t taper[2] = {};
        bool bendsAcross = false; // the elbow's corners: turned for a row or for a column
        bool operator==(const PlacementInputs&) const = default;
    };

    CTopic* Parent() const;
    uint8_t ParentStyle() const;
    PlacementInputs CurrentInputs() const;
    // Whether moving the last placement with the line, before its points move, gives exactly what
    // placing it again would: an elbow without arrowheads, placed from the points it has now, with a
    // bend that moves along; its hit boxes, corners and reach are integer sums.
    bool CanTranslatePlacement() const;
    // Moves the last placement by the move its points just made; false when the line has to be placed
    // again (an end moved off the map's coordinates, or the line lost its parent).
    bool TranslatePlacement(int32_t dx, int32_t dy);
    // Objects hanging from the line follow a moved midpoint.
    void FollowMidPoint();
    // Step 1 of placing points: the curve's control points from the ratios, the elbow's bend halfway.
    void PlaceControlPoints();
    void PlaceCurveControls();
    void RecomputeRatios();
    // The elbow's polyline: start, the two corners, end.
    void ElbowPolyline(const tw::Point ends[5], tw::Point out[4]) const;
    void BuildLinePath(tw::GraphicsPath& path) const;
    tw::Rect OutlineReach() const;
    void MoveAttachedBy(int32_t dx, int32_t dy);
    void ApplyWidthDrag(tw::Point p);

    // Where the width handle's pointer would stand after the grab had put it on the current width,
    // less where the pointer really was: the drag is confined and followed from there, so the pointer
    // itself never has to move.
    tw::Point widthGrabOffset;
    OutlineSource outlineSource;
    // Set by each complete placement, cleared by one that leaves the line unplaced.
    std::optional<PlacementInputs> placedFrom;
    tw::Rect placedBounds; // its bounds, which other objects' copies may overwrite in rect
    mutable std::unique_ptr<std::array<tw::GraphicsPath, 3>> outline;
    // Most lines never show an arrowhead: the heads take room once a placement shows one.
    std::unique_ptr<ArrowHeads> arrowHeads;
    ArrowHeads& PlacedArrowHeads();
};
