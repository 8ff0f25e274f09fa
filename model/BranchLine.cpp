// The branch line's geometry: anchors, control points from their ratios, restyling after layouts,
// join mode, handles and format properties.
#include "model/BranchLine.h"
#include "model/LineStyleProperties.h"

#include "model/LineGeometry.h"
#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "platform/DrawingTypes.h"
#include "sheet/DocumentFileData.h"
#include "sheet/BranchRecords.h"
#include "sheet/MapSheet.h"
#include "sheet/PropertyRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

namespace {

constexpr double kDegreesPerRadian = 57.29583;
constexpr double kRadiansPerDegree = 0.01745328;

// a + (b - a) scaled by num / den, in 64 bits so large offsets cannot overflow; a zero den keeps a.
int32_t ScaledFrom(int32_t a, int32_t offset, int32_t num, int32_t den)
{
    // The offset is multiplied before it is divided, to keep precision: from 100, an offset of 60
    // scaled by 70 / 120 gives 100 + 4200 / 120 = 135.
    if (den == 0)
        return a;
    return int32_t(a + int64_t(offset) * num / den);
}

int32_t Middle(int32_t a, int32_t b)
{
    return (a + b) / 2;
}

// The direction of p seen from the end, in degrees, y counted upward.
double DirectionFrom(tw::Point end, tw::Point p)
{
    // The result lies between -180 and 180: a point straight above the end gives about 90, one to
    // its right 0. The y difference is reversed because screen y grows downward.
    return std::atan2(double(end.y - p.y), double(p.x - end.x)) * kDegreesPerRadian;
}

// An anchor mapped by a small table of (from, to) pairs; codes not listed stay.
uint8_t Mapped(uint8_t code, std::initializer_list<std::pair<uint8_t, uint8_t>> table)
{
    // The first match is returned at once, so a replacement is not looked up again and a table may
    // safely map both 1 to 2 and 2 to 1.
    for (const auto& [from, to] : table)
        if (code == from)
            return to;
    return code;
}

} // namespace

// The coordinates (-1, -1) mark a point as unset, the same value SetDefaultRatios gives to points
// a shape does not use.
CBranchLine::CBranchLine(CTopic* ownerTopic) : topic(ownerTopic)
{
    kind = KIND_BRANCH_LINE;
    const tw::Point unset{-1, -1};
    std::fill(std::begin(sideA), std::end(sideA), unset);
    std::fill(std::begin(sideB), std::end(sideB), unset);
    std::fill(std::begin(savedPoints), std::end(savedPoints), unset);
}

CBranchLine::~CBranchLine() = default;

// Null for a topic without a parent as well as for a line without a topic. A non-null result
// therefore also proves that topic is set, which other methods rely on when they test only the
// parent.
CTopic* CBranchLine::Parent() const
{
    return topic ? topic->parent : nullptr;
}

uint8_t CBranchLine::ParentStyle() const
{
    const CTopic* up = Parent();
    return up ? up->childStyle : 0;
}

// Collects the settings, apart from the points, that CanTranslatePlacement compares with those of
// the last placement. A new setting that influences the path belongs here too; otherwise MoveBy
// could shift a path made with the old value.
CBranchLine::PlacementInputs CBranchLine::CurrentInputs() const
{
    PlacementInputs inputs;
    inputs.shape = lineShape;
    inputs.width = lineWidth;
    inputs.arrowMode = arrowMode;
    inputs.taper[0] = taper[2];
    inputs.taper[1] = taper[3];
    inputs.bendsAcross = ParentStyle() < LAYOUT_DOWN;
    return inputs;
}

// True only if the points and settings still equal those the path was placed from. placedFrom is
// tested before it is dereferenced, so a line with no recorded placement is simply not
// translatable.
bool CBranchLine::CanTranslatePlacement() const
{
    // Curves, bands and arrowheads are rounded from floating point at absolute coordinates, where a
    // moved copy may round differently: those lines are placed again. An unset bend stays behind.
    return lineShape == LINE_ELBOW && arrowMode == 0 && linegeom::IsSet(points[POINT_CONTROL1]) && placedFrom &&
           *placedFrom == CurrentInputs() && std::equal(points, points + 4, drawPoints);
}

// A line has no list position of its own and answers with its topic's, or -1 without a topic.
int32_t CBranchLine::GetListIndex() const
{
    return topic ? topic->GetListIndex() : -1;
}

int32_t CBranchLine::IsWithin(const CMapObject* other) const
{
    return topic ? topic->IsWithin(other) : 0;
}

// The children of a collapsed parent are not shown, so their lines count as outside every
// rectangle, as does a line without a parent.
int32_t CBranchLine::IsInsideRect(const tw::Rect& r) const
{
    const CTopic* up = Parent();
    if (!up || !up->expanded)
        return 0;
    return CMapObject::IsInsideRect(r);
}

void CBranchLine::MoveBy(int32_t& dx, int32_t& dy)
{
    // Laying out a map moves each line many times; a line still as it was placed is moved, not placed again.
    const bool movable = CanTranslatePlacement();
    // Whether the path can be shifted has to be settled before this loop: the test compares points
    // with drawPoints, and they differ as soon as points has moved. Unset points are skipped, or
    // the marker would turn into a real position.
    for (int32_t i = 0; i < 4; ++i)
        if (linegeom::IsSet(points[i]))
            points[i] = {points[i].x + dx, points[i].y + dy};
    for (int32_t i = 0; i < 4; ++i) {
        sideA[i] = {sideA[i].x + dx, sideA[i].y + dy};
        sideB[i] = {sideB[i].x + dx, sideB[i].y + dy};
    }
    if (!movable || !TranslatePlacement(dx, dy))
        RebuildPath();
}

// End 0 is the topic's end of the line and uses the start point; any other value means the
// parent's end.
tw::Point CBranchLine::AnchorPlace(int32_t end, const tw::Rect& r) const
{
    const int32_t slot = end == 0 ? 0 : 1;
    return linegeom::AnchorPlace(anchors[slot], r, points[slot == 0 ? POINT_START : POINT_END]);
}

// Divides the rectangle into thirds each way, stores the anchor of the cell holding p and returns
// its place. With a rectangle from (0, 0) to (90, 30), the point (10, 5) gives top left, (45, 15)
// the centre and (80, 15) the right side. Points outside the rectangle fall into the outer cells.
tw::Point CBranchLine::AnchorFromPoint(int32_t end, const tw::Rect& r, tw::Point p)
{
    const int32_t w3 = r.Width() / 3;
    const int32_t h3 = r.Height() / 3;
    uint8_t code;
    if (p.x < r.left + w3)
        code = p.y < r.top + h3 ? ANCHOR_TOP_LEFT : p.y > r.bottom - h3 ? ANCHOR_BOTTOM_LEFT : ANCHOR_LEFT;
    else if (p.x > r.right - w3)
        code = p.y < r.top + h3 ? ANCHOR_TOP_RIGHT : p.y > r.bottom - h3 ? ANCHOR_BOTTOM_RIGHT : ANCHOR_RIGHT;
    else
        code = p.y <= r.top + h3 ? ANCHOR_TOP : p.y >= r.bottom - h3 ? ANCHOR_BOTTOM : ANCHOR_CENTRE;
    anchors[end == 0 ? 0 : 1] = code;
    return AnchorPlace(end, r);
}

// The start attaches to the topic and the end to its parent; other indexes have nothing to snap to
// and return null. Otherwise the anchor is chosen from p, the line is rebuilt and the object it
// snapped to is returned.
CMapObject* CBranchLine::SnapEndToPoint(int32_t index, tw::Point p)
{
    CTopic* object = index == POINT_START ? topic : index == POINT_END ? Parent() : nullptr;
    if (!object || !Parent())
        return nullptr;
    const tw::Point place = AnchorFromPoint(index == POINT_START ? 0 : 1, object->rect, p);
    SetEndPoint(index, place, 1);
    return object;
}

// The six ratios are three x, y pairs measured from the end: the start's reference offset, then
// those of both control points. With 120, 150, 70, 145, 50, 50 and a start 240 right of and 300
// below the end, the first control point lies at end + (140, 290) and the second at end + (100,
// 100). The ratios themselves do not change, so the curve keeps its proportions when an end moves.
void CBranchLine::PlaceCurveControls()
{
    const tw::Point start = points[POINT_START];
    const tw::Point end = points[POINT_END];
    const int32_t ox = start.x - end.x;
    const int32_t oy = start.y - end.y;
    points[POINT_CONTROL1] = {ScaledFrom(end.x, ox, ratios[2], ratios[0]), ScaledFrom(end.y, oy, ratios[3], ratios[1])};
    points[POINT_CONTROL2] = {ScaledFrom(end.x, ox, ratios[4], ratios[0]), ScaledFrom(end.y, oy, ratios[5], ratios[1])};
}

// Called after an end has moved. A curve is placed afresh from its ratios, while an elbow has just
// one coordinate of its bend centred; the other keeps the value it was given by default or by
// dragging. A straight line has nothing to place.
void CBranchLine::PlaceControlPoints()
{
    if (lineShape == LINE_CURVE) {
        PlaceCurveControls();
    } else if (lineShape == LINE_ELBOW) {
        tw::Point& bend = points[POINT_CONTROL1];
        if (ParentStyle() > LAYOUT_LEFT_TREE)
            bend.x = Middle(points[POINT_START].x, points[POINT_END].x);
        else
            bend.y = Middle(points[POINT_START].y, points[POINT_END].y);
    }
}

void CBranchLine::RecomputeRatios()
{
    const tw::Point end = points[POINT_END];
    tw::Point frame[3] = {points[POINT_START], points[POINT_CONTROL1], points[POINT_CONTROL2]};
    const double a0 = DirectionFrom(end, frame[0]);
    // Near the axes a per-axis ratio loses one of its coordinates; the ratios are then taken in a
    // frame turned so that the start lies on a diagonal.
    const bool nearAxis = (a0 > -10 && a0 < 10) || (a0 > 80 && a0 < 110) || (a0 > -110 && a0 < -90) || a0 > 170 ||
                          a0 < -170;
    // With a start level with the end, ratios[1] would be 0 and ScaledFrom would pin both control
    // points to the end's y. Turning all three points about the end by one angle keeps their
    // distances and relative directions. A start 100 to the right has a0 = 0 and h = 315, and so
    // becomes the offset (-70, 70).
    if (nearAxis) {
        const double h = (a0 > 90 && a0 < 180) || (a0 > -90 && a0 < 0) ? 225.0 : 315.0;
        for (tw::Point& p : frame) {
            const double d = std::hypot(double(p.x - end.x), double(p.y - end.y));
            const double b = (DirectionFrom(end, p) + h - a0) * kRadiansPerDegree;
            p = {end.x + int32_t(d * std::sin(b)), end.y + int32_t(d * std::cos(b))};
        }
    }
    ratios[0] = frame[0].x - end.x;
    ratios[1] = frame[0].y - end.y;
    ratios[2] = frame[1].x - end.x;
    ratios[3] = frame[1].y - end.y;
    ratios[4] = frame[2].x - end.x;
    ratios[5] = frame[2].y - end.y;
}

// Moves one point and whatever depends on it, and does nothing for a line without a parent. With
// rebuild 0 the path still shows the old points until the caller rebuilds it.
void CBranchLine::SetEndPoint(int32_t index, tw::Point p, int32_t rebuild)
{
    if (!topic || !Parent())
        return;
    switch (index) {
    case POINT_START:
    case POINT_END:
        points[index] = p;
        PlaceControlPoints();
        break;
    // Index -1 carries the start and the set control points along by the same distance, while the
    // end stays where it is.
    case -1: {
        const int32_t dx = p.x - points[POINT_START].x;
        const int32_t dy = p.y - points[POINT_START].y;
        points[POINT_START] = p;
        for (int32_t i : {POINT_CONTROL1, POINT_CONTROL2})
            if (linegeom::IsSet(points[i]))
                points[i] = {points[i].x + dx, points[i].y + dy};
        break;
    }
    case POINT_CONTROL1:
    case POINT_CONTROL2:
        points[index] = p;
        // Without new ratios, the next move of an end would put a dragged control point back in
        // its old proportion. An elbow's bend is kept as a plain position and needs none.
        if (lineShape == LINE_CURVE)
            RecomputeRatios();
        break;
    default:
        return;
    }
    if (rebuild)
        RebuildPath();
}

// Gives the line the default geometry of a shape, worked out from the current start and end, so
// both must be in place first. The path is not rebuilt here; that is left to the caller.
void CBranchLine::SetDefaultRatios(uint8_t shape)
{
    const CTopic* up = Parent();
    const tw::Point start = points[POINT_START];
    const tw::Point end = points[POINT_END];
    if (shape == LINE_CURVE) {
        // The second table is the first with x and y exchanged in each pair, so vertical layouts
        // get the same curve turned on its side.
        static constexpr int32_t kAcross[6] = {120, 150, 70, 145, 50, 50};
        static constexpr int32_t kDownward[6] = {150, 120, 145, 70, 50, 50};
        const uint8_t style = ParentStyle();
        const bool horizontal = up && style >= LAYOUT_RADIAL && style <= LAYOUT_LEFT_TREE;
        std::copy(std::begin(horizontal ? kAcross : kDownward), std::end(horizontal ? kAcross : kDownward), ratios);
        PlaceCurveControls();
    } else if (shape == LINE_STRAIGHT) {
        points[POINT_CONTROL1] = points[POINT_CONTROL2] = {-1, -1};
    } else if (shape == LINE_ELBOW) {
        const tw::Point middle{Middle(start.x, end.x), Middle(start.y, end.y)};
        tw::Point bend = middle;
        if (up) {
            // A default-constructed record supplies the gaps when there is no view or no document.
            CStyleRecord defaults;
            const CStyleRecord* style = &defaults;
            if (view)
                if (DocumentFileData* document = view->GetDocumentFile())
                    style = &document->style;
            const int32_t gap = topic->depth < 2 ? style->rootChildGap : style->childGap;
            // In the layouts that are not trees the bend lies half the gap away from the parent's
            // end, so siblings with the same end point and side turn at the same distance. A gap
            // of 40 and a child on the right put it at end.x + 20, halfway in y.
            const int32_t h = gap / 2;
            const uint8_t side = topic->GetSideOfParent();
            switch (up->childStyle) {
            case LAYOUT_RIGHT_TREE:
            case LAYOUT_LEFT_TREE:
                // In a tree the line first runs straight down or up from the parent's end and then
                // turns towards the child.
                bend = {end.x, middle.y};
                break;
            case LAYOUT_DOWN:
            case LAYOUT_UP:
                bend = {middle.x, side == ANCHOR_BOTTOM ? end.y + h : end.y - h};
                break;
            default:
                if (up->childStyle < LAYOUT_RIGHT_TREE)
                    bend = {side == ANCHOR_RIGHT ? end.x + h : end.x - h, middle.y};
                break;
            }
        }
        points[POINT_CONTROL1] = bend;
        points[POINT_CONTROL2] = points[POINT_MID] = {-1, -1};
    }
}

// With flag 0 only the shape is stored, and the points and the path still belong to the old one.
void CBranchLine::SetLineShape(uint8_t shape, int32_t flag)
{
    lineShape = shape;
    if (!flag)
        return;
    SetDefaultRatios(shape);
    RebuildPath();
}

// Mode 0 stores the anchor and moves that end only; mode 1 also places the control points and
// rebuilds the path; other modes place the control points without rebuilding. The parent's end
// needs a parent, the topic's end only a topic.
void CBranchLine::SetAnchor(int32_t end, uint8_t anchor, int32_t mode)
{
    if (!topic)
        return;
    if (end == 1) {
        const CTopic* up = Parent();
        if (!up)
            return;
        anchors[1] = anchor;
        const tw::Point place = AnchorPlace(1, up->rect);
        if (mode == 0)
            points[POINT_END] = place;
        else
            SetEndPoint(POINT_END, place, mode == 1);
        return;
    }
    if (end != 0)
        return;
    anchors[0] = anchor;
    points[POINT_START] = AnchorPlace(0, topic->rect);
    if (mode == 0)
        return;
    PlaceControlPoints();
    if (mode == 1)
        RebuildPath();
}

// Adapts both anchors to the parent's layout and the side the topic is on, then moves the ends to
// them. A line without a parent, or under a layout code of 10 or more, is left alone.
void CBranchLine::Restyle(int32_t flag)
{
    const CTopic* up = Parent();
    if (!up || up->childStyle >= 10)
        return;
    const uint8_t style = up->childStyle;
    uint8_t start = anchors[0];
    uint8_t end = anchors[1];
    const bool onRight = topic->GetSideOfParent() == ANCHOR_RIGHT;
    // Shared by the tree and sideways layouts. In join mode the line meets the topic at the bottom
    // corner facing the parent, whatever the anchor was; otherwise the old anchor is mapped to
    // that side.
    const auto sideStart = [&] {
        if (onRight)
            return joinMode ? uint8_t(ANCHOR_BOTTOM_LEFT)
                            : Mapped(start, {{0, 2}, {1, 2}, {4, 2}, {5, 2}, {10, 9}, {12, 11}});
        return joinMode ? uint8_t(ANCHOR_BOTTOM_RIGHT) : Mapped(start, {{0, 1}, {2, 1}, {4, 1}, {5, 1}, {9, 10}, {11, 12}});
    };
    switch (style) {
    case LAYOUT_DOWN:
        // The parent's end moves to the side its children are on, but an anchor at the centre is
        // kept.
        end = end == ANCHOR_CENTRE ? end : uint8_t(ANCHOR_BOTTOM);
        start = Mapped(start, {{0, 4}, {1, 4}, {2, 4}, {5, 4}, {11, 9}, {12, 10}});
        break;
    case LAYOUT_UP:
        end = end == ANCHOR_CENTRE ? end : uint8_t(ANCHOR_TOP);
        start = Mapped(start, {{0, 5}, {1, 5}, {2, 5}, {4, 5}, {9, 11}, {10, 12}});
        break;
    case LAYOUT_RIGHT_TREE:
    case LAYOUT_LEFT_TREE:
        end = end == ANCHOR_CENTRE ? end : uint8_t(ANCHOR_BOTTOM);
        start = sideStart();
        break;
    default:
        end = onRight ? Mapped(end, {{0, 1}, {2, 1}, {4, 1}, {5, 1}, {9, 10}, {11, 12}})
                      : Mapped(end, {{0, 2}, {1, 2}, {4, 2}, {5, 2}, {10, 9}, {12, 11}});
        start = sideStart();
        break;
    }
    anchors[0] = start;
    anchors[1] = end;
    points[POINT_START] = AnchorPlace(0, topic->rect);
    points[POINT_END] = AnchorPlace(1, up->rect);
    if (!flag)
        return;
    // Comes after both ends are placed, because an elbow's default bend is computed from them.
    SetDefaultRatios(lineShape);
    RebuildPath();
}

// Takes over the anchors of another topic's line, turned to suit the side this topic is on. Code 0
// is in none of the tables here, so it is copied unchanged, though Restyle's tables replace it.
// Only anchors and end points change; control points and path are left to the caller.
void CBranchLine::RestyleChild(const CTopic* model)
{
    const CTopic* up = Parent();
    if (!up || !model)
        return;
    const CBranchLine& other = model->branchLine;
    const uint8_t side = topic->GetSideOfParent();
    const bool tree = up->childStyle == LAYOUT_RIGHT_TREE || up->childStyle == LAYOUT_LEFT_TREE;
    const bool horizontal = side == ANCHOR_RIGHT || side == ANCHOR_LEFT;

    uint8_t end = other.anchors[1];
    // A topic's join mode is kept on its own line and also governs where its children's lines
    // leave it, so the parent's line is asked here. A parent that has no parent itself is passed
    // over.
    if (up->parent && up->branchLine.joinMode) {
        if (horizontal)
            end = side == ANCHOR_RIGHT ? ANCHOR_BOTTOM_RIGHT : ANCHOR_BOTTOM_LEFT;
    } else if (horizontal && tree) {
        end = Mapped(end, {{1, 5}, {2, 5}, {4, 5}, {9, 5}, {10, 5}});
    } else {
        switch (side) {
        case ANCHOR_RIGHT:
            end = Mapped(end, {{2, 1}, {4, 1}, {5, 1}, {9, 10}, {11, 12}});
            break;
        case ANCHOR_LEFT:
            end = Mapped(end, {{1, 2}, {4, 2}, {5, 2}, {10, 9}, {12, 11}});
            break;
        case ANCHOR_BOTTOM:
            end = Mapped(end, {{1, 5}, {2, 5}, {4, 5}, {9, 11}, {10, 12}});
            break;
        case ANCHOR_TOP:
            end = Mapped(end, {{1, 4}, {2, 4}, {5, 4}, {11, 9}, {12, 10}});
            break;
        default:
            break;
        }
    }

    uint8_t start = other.anchors[0];
    // This line's own join mode decides the topic's end. In join mode with the topic above or
    // below its parent, neither branch applies and the model's anchor is taken as it is.
    if (joinMode && horizontal) {
        start = side == ANCHOR_RIGHT ? ANCHOR_BOTTOM_LEFT : ANCHOR_BOTTOM_RIGHT;
    } else if (!joinMode) {
        switch (side) {
        case ANCHOR_RIGHT:
            start = Mapped(start, {{1, 2}, {4, 2}, {5, 2}, {10, 9}, {12, 11}});
            break;
        case ANCHOR_LEFT:
            start = Mapped(start, {{2, 1}, {4, 1}, {5, 1}, {9, 10}, {11, 12}});
            break;
        case ANCHOR_BOTTOM:
            start = Mapped(start, {{1, 4}, {2, 4}, {5, 4}, {11, 9}, {12, 10}});
            break;
        case ANCHOR_TOP:
            start = Mapped(start, {{1, 5}, {2, 5}, {4, 5}, {9, 11}, {10, 12}});
            break;
        default:
            break;
        }
    }
    SetAnchor(1, end, 0);
    SetAnchor(0, start, 0);
}

// Reflects the control points about the centre of the parent; the ends must already be in their
// mirrored places. With the centre at x = 100, a bend at 130 goes to 70, and its other coordinate
// is centred between the ends. A curve needs only its ratios, since they follow the ends. The path
// is not rebuilt.
void CBranchLine::MirrorGeometry(uint8_t layoutStyle)
{
    const CTopic* up = Parent();
    if (!up)
        return;
    if (lineShape == LINE_ELBOW) {
        tw::Point& bend = points[POINT_CONTROL1];
        const tw::Point centre = up->rect.CenterPoint();
        if (layoutStyle > LAYOUT_LEFT_TREE) {
            bend.x = Middle(points[POINT_START].x, points[POINT_END].x);
            bend.y = centre.y * 2 - bend.y;
        } else {
            bend.x = centre.x * 2 - bend.x;
            bend.y = Middle(points[POINT_START].y, points[POINT_END].y);
        }
    } else if (lineShape == LINE_CURVE) {
        PlaceCurveControls();
    }
}

void CBranchLine::InitForNewTopic(tw::Point p)
{
    points[POINT_START] = {180, 150};
    points[POINT_CONTROL1] = {230, 155};
    points[POINT_CONTROL2] = {250, 250};
    points[POINT_END] = {300, 300};
    // Has no effect while the topic lacks a parent, in which case the end stays at (300, 300) and
    // the default geometry is computed from that.
    SetEndPoint(POINT_END, p, 0);
    SetDefaultRatios(lineShape);
}

// Switches the mode and moves the parent ends of all the children's lines to match. With flag 0
// only the mode is stored, and the children and the undo step are not touched.
void CBranchLine::SetJoinMode(uint8_t mode, CUndoStep* step, int32_t flag)
{
    const uint8_t before = joinMode;
    joinMode = mode;
    if (!flag || !topic)
        return;
    if (step)
        if (auto* record = new (std::nothrow) JoinModeRecord(mode == 1 ? UNDO_BRANCH_MODE_ON : UNDO_BRANCH_MODE_OFF)) {
            record->topicIndex = topic->GetListIndex();
            record->modeBefore = before;
            record->startAnchor = anchors[0];
            // The children's anchors and points have to be recorded before the loop below, where
            // SetAnchor overwrites them.
            for (void* entry : topic->children) {
                if (!entry)
                    continue;
                const CBranchLine& line = static_cast<CTopic*>(entry)->branchLine;
                record->childEndAnchors.push_back(line.anchors[1]);
                record->childPoints.push_back({line.points[0], line.points[1], line.points[2], line.points[3]});
            }
            step->Append(record);
        }
    const int32_t centreX = topic->rect.CenterPoint().x;
    for (void* entry : topic->children) {
        auto* child = static_cast<CTopic*>(entry);
        if (!child)
            continue;
        // The side is judged by the centres; a child exactly in line with the topic counts as
        // being on the right.
        const bool onRight = child->rect.CenterPoint().x >= centreX;
        const uint8_t anchor = mode == 1 ? (onRight ? ANCHOR_BOTTOM_RIGHT : ANCHOR_BOTTOM_LEFT)
                                         : (onRight ? ANCHOR_RIGHT : ANCHOR_LEFT);
        child->branchLine.SetAnchor(1, anchor, 1);
    }
}

// An index from 0 to 3 saves p as that one point and kWidthHandle saves its x and y as the taper
// pair. Any other index takes a snapshot of the line's own four points, taper pair and ratios.
void CBranchLine::SaveGeometry(int32_t index, tw::Point p)
{
    if (index >= 0 && index < 4) {
        savedPoints[index] = p;
        return;
    }
    if (index == kWidthHandle) {
        savedTaper[0] = p.x;
        savedTaper[1] = p.y;
        return;
    }
    std::copy(points, points + 4, savedPoints);
    savedTaper[0] = taper[2];
    savedTaper[1] = taper[3];
    std::copy(std::begin(ratios), std::end(ratios), savedRatios);
}

void CBranchLine::UnionWithPoints(tw::Rect& bounds) const
{
    CMapObject::UnionBounds(bounds);
    // Each point counts as a rectangle one unit wide and high: (10, 20) adds (10, 20, 11, 21).
    // Points with a negative coordinate, among them unset ones, are left out.
    for (int32_t i = 0; i < 4; ++i)
        if (points[i].x >= 0 && points[i].y >= 0)
            bounds.Union(bounds, {points[i].x, points[i].y, points[i].x + 1, points[i].y + 1});
}

// Copies appearance and geometry. The topic is not among the fields assigned here, nor are the
// saved points, so a field added to the line has to be added here if copies should carry it.
void CBranchLine::CopyFrom(const CBranchLine& other)
{
    CopyGeometry(other);
    color = other.color;
    color2 = other.color2;
    lineShape = other.lineShape;
    lineWidth = other.lineWidth;
    dashStyle = other.dashStyle;
    dashCap = other.dashCap;
    arrowMode = other.arrowMode;
    arrowSizeA = other.arrowSizeA;
    arrowSizeB = other.arrowSizeB;
    anchors[0] = other.anchors[0];
    anchors[1] = other.anchors[1];
    joinMode = other.joinMode;
    std::copy(other.points, other.points + 4, points);
    std::copy(std::begin(other.taper), std::end(other.taper), taper);
    std::copy(std::begin(other.ratios), std::end(other.ratios), ratios);
}

void CBranchLine::SelectAttachedInRect(const tw::Rect& r, int32_t& any)
{
    if (topic && topic->sheet)
        CMapContainer::SelectAttachedInRect(r, topic->sheet->selection, any);
}

int32_t CBranchLine::HandleAtPoint(tw::Point p) const
{
    if (!Parent())
        return -1;
    // The order decides which handle wins where several overlap: control points before ends, and
    // the middle last. An offset of (3, 2) is about 3.6 away and hits, while (4, 0) is exactly 4
    // away and misses.
    for (int32_t handle : {POINT_CONTROL1, POINT_CONTROL2, POINT_START, POINT_END, POINT_MID}) {
        const tw::Point q = points[handle];
        if (!linegeom::IsSet(q))
            continue;
        if (std::hypot(double(p.x - q.x), double(p.y - q.y)) < 4.0)
            return handle;
    }
    return -1;
}

// A hit also switches the view to handle mode, so this is more than a query.
CMapObject* CBranchLine::HitTestHandle(tw::Point p)
{
    if (HandleAtPoint(p) < 0)
        return nullptr;
    if (view)
        view->SetMode(VIEW_HANDLE);
    return this;
}

void CBranchLine::GrabHandle(uint32_t, tw::Point p)
{
    const int32_t handle = HandleAtPoint(p);
    if (handle == kWidthHandle) {
        if (view)
            view->SetMode(VIEW_BRANCH_WIDTH);
        const tw::Point mid = points[POINT_MID];
        // This is where the pointer would stand for the current taper. Keeping its distance from
        // the real pointer lets the drag continue from the present width without a jump.
        const tw::Point pointer{mid.x + 2 * taper[2] - kWidthHandleReach, mid.y + 2 * taper[3] - kWidthHandleReach};
        widthGrabOffset = {pointer.x - p.x, pointer.y - p.y};
    }
    if (handle >= 0)
        SaveGeometry();
    // A miss is stored as -1 too, which makes DragHandle return 0 and not go on with an earlier
    // handle.
    grabbedHandle = handle;
}

void CBranchLine::ApplyWidthDrag(tw::Point p)
{
    const tw::Point mid = points[POINT_MID];
    // Limiting the pointer to the handle's reach on both axes also bounds the values that are
    // narrowed to uint8_t below. A pointer level with the middle gives 25.
    const int32_t x = std::clamp(p.x + widthGrabOffset.x, mid.x - kWidthHandleReach, mid.x + kWidthHandleReach);
    const int32_t y = std::clamp(p.y + widthGrabOffset.y, mid.y - kWidthHandleReach, mid.y + kWidthHandleReach);
    taper[2] = uint8_t(tw::HalfShift(x - mid.x) + 25);
    taper[3] = uint8_t(tw::HalfShift(y - mid.y) + 25);
    RebuildPath();
}

int32_t CBranchLine::DragHandle(uint32_t, tw::Point p)
{
    if (grabbedHandle < 0 || grabbedHandle > kWidthHandle || !Parent())
        return 0;
    if (grabbedHandle == kWidthHandle) {
        ApplyWidthDrag(p);
        return 1;
    }
    // An elbow's bend slides along one axis only. The locked coordinate is the one
    // PlaceControlPoints centres between the ends.
    if (lineShape == LINE_ELBOW && grabbedHandle == POINT_CONTROL1) {
        if (ParentStyle() < LAYOUT_DOWN)
            p.y = points[POINT_CONTROL1].y;
        else
            p.x = points[POINT_CONTROL1].x;
    }
    SetEndPoint(grabbedHandle, p, 1);
    return 1;
}

// Properties that linestyle::Set deals with end here, with the rebuild passed in as a callback;
// the line shape is handled below because changing it replaces the geometry as well.
void CBranchLine::SetFormatProperty(int32_t id, const void* value, CUndoStep* step, int32_t flag)
{
    if (!value || linestyle::Set(*this, id, value, step, [this] { RebuildPath(); }))
        return;
    // With a step the value before goes into it first; a value equal to the current one changes nothing
    // and records nothing. Without a step (a replay) a line shape's value is followed by the geometry
    // before the change.
    switch (id) {
    case LINE_PROP_SHAPE: {
        uint16_t shape = 0;
        std::memcpy(&shape, value, sizeof shape);
        if (step) {
            if (shape == lineShape)
                return;
            // Four points of two coordinates and six ratios make 14 numbers. The replay branch
            // reads them back in this same order, so both sides must change together.
            int32_t geometry[14];
            for (int32_t i = 0; i < 4; ++i) {
                geometry[2 * i] = points[i].x;
                geometry[2 * i + 1] = points[i].y;
            }
            std::copy(std::begin(ratios), std::end(ratios), geometry + 8);
            // The record has to be appended before the shape and ratios change, since it takes the
            // old shape from lineShape.
            PropertyRecord::Append(step, this, LINE_PROP_SHAPE, lineShape, geometry);
            lineShape = uint8_t(shape);
            SetDefaultRatios(lineShape);
        } else {
            lineShape = uint8_t(shape);
            if (flag == 1) {
                // An undo hands back the shape's slot followed by the four points and the six proportions
                // before the change. The proportions come back as they were: taken anew from the points
                // they would place the control points elsewhere once the ends move.
                int32_t stored[14];
                // The numbers start after one int32_t slot holding the shape, so with flag 1 the
                // value must point to at least 15 such slots.
                std::memcpy(stored, static_cast<const uint8_t*>(value) + sizeof(int32_t), sizeof stored);
                for (int32_t i = 0; i < 4; ++i)
                    points[i] = {stored[2 * i], stored[2 * i + 1]};
                std::copy(stored + 8, stored + 14, ratios);
            } else {
                SetDefaultRatios(lineShape);
            }
        }
        RebuildPath();
        break;
    }
    default:
        break;
    }
}

// An id that is not known gives 0, which a caller cannot tell from a property whose value is 0.
int32_t CBranchLine::GetFormatProperty(int32_t id) const
{
    if (id == LINE_PROP_SHAPE)
        return lineShape;
    return linestyle::Get(*this, id).value_or(0);
}
