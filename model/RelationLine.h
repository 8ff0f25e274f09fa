#pragma once
// A relationship line: joins two places of a map, each end attached to a topic or free. Drawn as a
// curve, a straight segment or an elbow routed around the objects it joins. Topics can hang from it and
// follow its midpoint. The sheet owns it in its lines list.
#include "model/BranchLine.h"
#include "model/LineGeometry.h"
#include "model/MapObject.h"
#include "platform/GraphicsPaths.h"

#include <array>
#include <cstdint>

class CMapSheet;
class CUndoStep;
struct CEditRecord;

class CRelationLine : public CMapContainer {
public:
    // The flat record's body after its tag and size field, and the older body without the second colour.
    static constexpr int32_t kRecordSize = 88;
    static constexpr int32_t kOldRecordSize = 83;
    static constexpr int32_t kPointCount = 6;
    // Handles: the two ends; a curve's two control points; an elbow's middle segments from 2 on.
    enum Handle { HANDLE_END0 = 0, HANDLE_END1 = 1, HANDLE_CONTROL1 = 2, HANDLE_CONTROL2 = 3 };
    enum PathIndex { PATH_LINE = 0, PATH_START_ARROW = 1, PATH_END_ARROW = 2 };
    // Arrow modes: which ends carry an arrowhead.
    enum ArrowMode : uint8_t { ARROW_NONE = 0, ARROW_AT_END1 = 1, ARROW_AT_END0 = 2, ARROW_BOTH = 3 };
    // The anchor byte of an end whose point lies on none of the anchor places.
    static constexpr uint8_t kAnchorOffPlace = 255;
    // Flags of the route rebuild and the path build.
    static constexpr int32_t kKeepCurve = 0;
    static constexpr int32_t kResetCurve = 1;
    static constexpr int32_t kNoBuild = 0;
    static constexpr int32_t kBuild = 1;

    CRelationLine(MapViewServices* view, CMapSheet* sheet);
    ~CRelationLine() override;

    // Root operations.
    int32_t GetListIndex() const override;
    void MoveBy(int32_t& dx, int32_t& dy) override;
    void SetFormatProperty(int32_t id, const void* value, CUndoStep* step, int32_t flag) override;
    int32_t GetFormatProperty(int32_t id) const override;
    void DrawClipped(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip) override;
    void DrawOverviewLines(tw::DeviceContext& dc, tw::Point origin) override;
    void DrawSelection(tw::DeviceContext& dc, tw::Point origin) override;
    void DrawAttachLink(tw::DeviceContext& dc, tw::Point origin) override;
    void GrabHandle(uint32_t flags, tw::Point p) override { grabbedHandle = HandleAtPoint(p); }
    int32_t DragHandle(uint32_t flags, tw::Point p) override;
    void DragMove(tw::Point p) override;
    void DragEnd() override;
    int32_t IsInsideRect(const tw::Rect& r) const override;
    int32_t HitTest(tw::Point p) const override;
    void Select(int32_t flag, int32_t x, int32_t y) override;
    int32_t IsSelected() const override { return selected; }
    void CommitMove(int32_t, int32_t) override;
    void SetPrimary(int32_t flag) override { primary = flag; }
    CMapObject* HitTestHandle(tw::Point p) override;
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    int32_t ReadRecord(tw::BinaryReader& in) override;
    int32_t WriteTree(tw::BinaryWriter& out, CObjectList& linesWritten) override;
    int32_t ReadTree(tw::BinaryReader& in, CObjectList& created) override;
    void ReleaseContent() override;
    CMapSheet* GetSheet() const override { return sheet; }
    std::array<CMapObject*, 2> GetLineEnds() const override { return {ends[0], ends[1]}; }
    void ForgetEnd(const CMapObject* end) override;

    // Ends. ConnectEndAt puts an end at (x, y) on the object (or frees it, keeping its anchor) and takes
    // the anchor from the point; ConnectEndToObject takes it from the object's connect box under the
    // point. Both re-route and snapshot the points.
    void ConnectEndAt(int32_t end, int32_t x, int32_t y, CMapObject* object, int32_t resetCurve, int32_t build);
    void ConnectEndToObject(CMapObject* object, tw::Point p, int32_t end, int32_t resetCurve);
    void SetEndAnchor(CMapObject* object, uint8_t anchor, int32_t reroute);
    // The object the line ends at changed side, reflected about the axis: the end there (the whole line
    // when nothing else holds it) is reflected with its anchor, top and bottom swapped when vertical.
    void MirrorEndAt(const CMapObject& object, const tw::Point& axis, bool vertical);
    // Where the end lies on the rectangle by its anchor code; its stored end point for other codes.
    tw::Point GetEndPoint(int32_t end, const tw::Rect& r) const;
    // The anchor code whose place on the rectangle is exactly the point, or -1.
    static int32_t AnchorAtPoint(const tw::Rect& r, tw::Point p);
    int32_t EndIndexOf(const CMapObject* object) const;
    // An object the line ends at has moved by (dx, dy).
    void FollowEndObject(CMapObject* object, int32_t dx, int32_t dy);
    // The end at the object leaves it; with a step the detachment is recorded.
    void DetachFromObject(CMapObject* object, CUndoStep* step);

    // Handles and route.
    void SetControlPoint(int32_t handle, int32_t x, int32_t y, int32_t reroute);
    tw::Point GetControlPoint(int32_t handle) const;
    int32_t HandleAtPoint(tw::Point p) const;
    bool IsEndHandleGrabbed() const { return grabbedHandle == HANDLE_END0 || grabbedHandle == HANDLE_END1; }
    void SetLineShape(uint8_t shape);
    void RebuildRoute(int32_t resetCurve, int32_t build);
    void SnapshotPoints();
    // The exit side (1 right, 2 left, 4 top, 5 bottom) of an end at P with the other end at Q.
    static int32_t ChooseExitSide(tw::Point p, tw::Point q, int32_t anchor);
    // The standoff with which elbow routes leave and enter objects.
    int32_t ElbowStandoff() const;

    // Drawing and hit testing.
    void BuildPath(int32_t build);
    void RebuildHitRects();
    bool TouchesRect(const tw::Rect& clip) const;
    void PaintGdiPlus(tw::DeviceContext& dc, tw::Point origin, int32_t alphaOverride);
    void PaintSelected(tw::DeviceContext& dc, tw::Point origin);
    tw::Point GetMidPoint() const;
    void FollowMidPoint();
    void MoveAttachedBy(int32_t dx, int32_t dy);
    CMapObject* TopicAtPoint(tw::Point p) const;

    // Copying, pasting and loading.
    void CopyFrom(const CRelationLine& other);
    // The saved end kinds and indexes become links to topics of the sheet: false when an end named an
    // object that is not there, which leaves it free.
    bool ResolveEndLinks();
    int32_t DuplicateInto(CRelationLine* copy, CObjectList& created);
    void OffsetAndReconnect(int32_t dx, int32_t dy, CMapObject* end0, CMapObject* end1, uint8_t anchor0,
                            uint8_t anchor1);
    void DetachAndOffset(int32_t dx, int32_t dy, CUndoStep* step);

    // Creating and deleting: with a step the line's coming into or leaving the map is recorded, and a
    // deleted line belongs to the record from then on.
    CEditRecord* AppendCreateRecord(CUndoStep* step);
    void DetachAll(CUndoStep* step);
    void DeleteFromSheet(CUndoStep* step);

    bool HasArrowAtEnd0() const { return arrowMode == ARROW_AT_END0 || arrowMode == ARROW_BOTH; }
    bool HasArrowAtEnd1() const { return arrowMode == ARROW_AT_END1 || arrowMode == ARROW_BOTH; }
    // The last route point: p3 for curves and straight lines, p(segmentCount) for elbows.
    int32_t LastPointIndex() const { return lineShape == LINE_ELBOW ? segmentCount : 3; }

    CMapObject* ends[2] = {nullptr, nullptr};
    linegeom::HitArea hitArea;
    uint8_t lineShape = LINE_CURVE;
    uint8_t lineWidth = 1;
    uint8_t dashStyle = 0;
    uint8_t dashCap = 2;
    uint8_t styleByte5 = 0;
    uint8_t styleByte6 = 0;
    uint8_t arrowMode = ARROW_NONE;
    uint8_t arrowSizeA = 20;
    uint8_t arrowSizeB = 20;
    uint8_t anchors[2] = {ANCHOR_NONE, ANCHOR_NONE};
    uint32_t color = 0xFF000000; // ARGB; alpha 0 hides the line
    uint32_t color2 = 0xFF000000;
    tw::Point endPoints[2] = {{-1, -1}, {-1, -1}};
    tw::Point points[kPointCount] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    tw::Point savedPoints[kPointCount] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    tw::Point drawPoints[kPointCount] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    tw::Point lastMidPoint{-1, -1};
    tw::Point startArrow[5] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    tw::Point endArrow[5] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    int32_t segmentCount = 3;
    int32_t grabbedHandle = -1;
    int32_t selected = 0;
    int32_t primary = 0;
    int32_t feedbackShown = 0;
    tw::Point pressPoint{0, 0};
    tw::GraphicsPath paths[3];
    CMapSheet* sheet = nullptr;

private:
    // The route is about to change: the sheet keeps the one it had before the operation under way.
    void NoteRouteChange();
    // The route for each combination of attached ends; each sets p1..pn and segmentCount.
    void RouteBetweenEnds();
    void RouteFromOneEnd(int32_t attachedEnd);
    void RouteFreeEnds();
    // The attached end takes the anchor and its place, re-routed or stored into the route as it is.
    void SetAnchorOfEnd(int32_t end, uint8_t anchor, int32_t reroute);
    // Leaves the old end object's list and enters the new one's, keeping the line listed once per
    // distinct topic it ends at.
    void Reregister(int32_t end, CMapObject* object);
    // Both ends let go of their objects and become free.
    void LeaveEnds();
    void MoveSetPoints(tw::Point* route, int32_t dx, int32_t dy);
    // The route through the given points with the device context's pen, in the line's shape.
    void DrawRouteGdi(tw::DeviceContext& dc, const tw::Point route[kPointCount]) const;
    // The XOR route of the saved points on the view's window, for the move feedback.
    void DrawSavedRouteXor();
};

// What a line's route is stored as: enough to put a route back exactly, whatever history shaped it (an
// elbow's dragged segment and a curve's bends are not derived from the ends alone).
struct LineRoute {
    static LineRoute Of(const CRelationLine& line);
    void ApplyTo(CRelationLine& line) const;
    bool operator==(const LineRoute&) const = default;

    std::array<tw::Point, CRelationLine::kPointCount> points;
    std::array<tw::Point, 2> endPoints;
    int32_t segmentCount = 3;
    // The sides its ends leave their objects from: a topic turned to the other side of its parent turns
    // the anchor of a line ending at it along with the points.
    std::array<uint8_t, 2> anchors{};
};

// Reads one entry of a nested record's attached objects, after its tag: a topic hung from the holder (tag
// 4) or a relationship line (tag 7, which ends where its nested record says). The new object joins the
// created list before it is read, so a damaged entry leaves it owned. 1 when read, 0 when damaged, -1 for
// a tag that names neither.
int32_t ReadAttachedEntry(int16_t tag, tw::BinaryReader& in, CObjectList& created, CMapContainer& holder,
                          MapViewServices* view, CMapSheet* sheet);
