// The relationship line: construction, ends and anchors, handles and control points, shape changes,
// format properties, following moved ends and deleting.
#include "model/RelationLine.h"

#include "model/LayoutRules.h"

#include "model/LineStyleProperties.h"
#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "sheet/LineRecords.h"
#include "sheet/MapSheet.h"
#include "sheet/PropertyRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr tw::Point kUnset{-1, -1};
// A handle answers the pointer closer than this, in map units.
constexpr double kHandleReach = 4.0;

bool IsTopic(const CMapObject* object)
{
    return object && object->kind == KIND_TOPIC;
}

tw::Point Offset(tw::Point p, int32_t dx, int32_t dy)
{
    return {p.x + dx, p.y + dy};
}

// The index of the last point before the first unset one, or -1 when p0 is unset.
int32_t LastSetBeforeGap(const tw::Point* points, int32_t count)
{
    int32_t last = -1;
    for (int32_t i = 0; i < count && points[i] != kUnset; ++i)
        last = i;
    return last;
}

} // namespace

CRelationLine::CRelationLine(MapViewServices* lineView, CMapSheet* lineSheet) : sheet(lineSheet)
{
    kind = KIND_RELATION_LINE;
    view = lineView;
    visible = 1;
}

CRelationLine::~CRelationLine()
{
    ReleaseContent();
}

int32_t CRelationLine::GetListIndex() const
{
    return sheet ? sheet->lines.Find(this) : -1;
}

// Unset slots must keep their marker: shifted by (10, 0), (-1, -1) would become (9, -1) and count
// as a real point.
void CRelationLine::MoveSetPoints(tw::Point* route, int32_t dx, int32_t dy)
{
    for (int32_t i = 0; i < kPointCount; ++i)
        if (route[i] != kUnset)
            route[i] = Offset(route[i], dx, dy);
}

void CRelationLine::MoveBy(int32_t& dx, int32_t& dy)
{
    NoteRouteChange();
    MoveSetPoints(points, dx, dy);
    for (tw::Point& e : endPoints)
        e = Offset(e, dx, dy);
    BuildPath(kBuild);
}

void CRelationLine::Select(int32_t flag, int32_t x, int32_t y)
{
    selected = flag;
    if (flag) {
        pressPoint = {x, y};
        SnapshotPoints();
    }
}

int32_t CRelationLine::IsInsideRect(const tw::Rect& r) const
{
    return visible ? CMapObject::IsInsideRect(r) : 0;
}

// CommitMove puts this copy back into points, so a method that settles a new route has to renew
// it, or the next commit brings the old one back.
void CRelationLine::SnapshotPoints()
{
    std::copy(std::begin(points), std::end(points), savedPoints);
}

LineRoute LineRoute::Of(const CRelationLine& line)
{
    LineRoute route;
    std::copy(std::begin(line.points), std::end(line.points), route.points.begin());
    std::copy(std::begin(line.endPoints), std::end(line.endPoints), route.endPoints.begin());
    route.segmentCount = line.segmentCount;
    std::copy(std::begin(line.anchors), std::end(line.anchors), route.anchors.begin());
    return route;
}

// Puts back points, end points, anchors and segment count, but neither the shape nor the objects
// at the ends. The snapshot is renewed so that CommitMove cannot bring back the replaced route.
void LineRoute::ApplyTo(CRelationLine& line) const
{
    std::copy(points.begin(), points.end(), line.points);
    std::copy(endPoints.begin(), endPoints.end(), line.endPoints);
    line.segmentCount = segmentCount;
    std::copy(anchors.begin(), anchors.end(), line.anchors);
    line.SnapshotPoints();
    line.BuildPath(CRelationLine::kBuild);
}

// Shows the sheet the line while it still has its old route, so callers call it before their first
// change.
void CRelationLine::NoteRouteChange()
{
    if (sheet)
        sheet->NoteRouteBeforeChange(*this);
}

// The route comes from savedPoints, not from the two distances, and whatever points held is
// overwritten. The end points follow from it: slot 0, and the highest set slot, which is 3 for a
// curve.
void CRelationLine::CommitMove(int32_t, int32_t)
{
    std::copy(std::begin(savedPoints), std::end(savedPoints), points);
    endPoints[0] = points[0];
    for (int32_t i = kPointCount - 1; i >= 0; --i)
        if (points[i] != kUnset) {
            endPoints[1] = points[i];
            break;
        }
    BuildPath(kBuild);
}

CMapObject* CRelationLine::HitTestHandle(tw::Point p)
{
    if (HandleAtPoint(p) >= 0) {
        if (view)
            view->SetMode(VIEW_HANDLE);
        return this;
    }
    if (!ends[0] && !ends[1] && HitTest(p)) {
        if (view)
            view->SetMode(VIEW_NORMAL);
        return this;
    }
    return nullptr;
}

// --- Ends ---

tw::Point CRelationLine::GetEndPoint(int32_t end, const tw::Rect& r) const
{
    return linegeom::AnchorPlace(anchors[end], r, endPoints[end]);
}

int32_t CRelationLine::AnchorAtPoint(const tw::Rect& r, tw::Point p)
{
    for (uint8_t code : {ANCHOR_TOP, ANCHOR_BOTTOM, ANCHOR_RIGHT, ANCHOR_LEFT, ANCHOR_CENTRE, ANCHOR_TOP_LEFT,
                         ANCHOR_TOP_RIGHT, ANCHOR_BOTTOM_LEFT, ANCHOR_BOTTOM_RIGHT})
        if (linegeom::AnchorPlace(code, r, kUnset) == p)
            return code;
    return -1;
}

// An object at both ends gives 0, so callers that care about the second end check it themselves.
// Null is refused first, since a free end is null too and would match.
int32_t CRelationLine::EndIndexOf(const CMapObject* object) const
{
    if (!object)
        return -1;
    return ends[0] == object ? 0 : ends[1] == object ? 1 : -1;
}

// Has to run before ends[end] is overwritten, because it reads the old object there. A topic
// holding both ends lists the line once, so it is added or removed only when the other end is
// elsewhere.
void CRelationLine::Reregister(int32_t end, CMapObject* object)
{
    CMapObject* old = ends[end];
    CMapObject* other = ends[1 - end];
    if (old == object)
        return;
    if (IsTopic(old) && other != old)
        static_cast<CMapContainer*>(old)->attached.Remove(this);
    if (IsTopic(object) && other != object)
        static_cast<CMapContainer*>(object)->attached.AddUnique(this);
}

void CRelationLine::ConnectEndAt(int32_t end, int32_t x, int32_t y, CMapObject* object, int32_t resetCurve,
                                 int32_t build)
{
    NoteRouteChange();
    if (end != 0 && end != 1)
        return;
    Reregister(end, object);
    endPoints[end] = {x, y};
    ends[end] = object;
    if (object)
        anchors[end] = uint8_t(AnchorAtPoint(object->rect, {x, y}));
    RebuildRoute(resetCurve, build);
    SnapshotPoints();
}

void CRelationLine::ConnectEndToObject(CMapObject* object, tw::Point p, int32_t end, int32_t resetCurve)
{
    NoteRouteChange();
    if (end != 0 && end != 1)
        return;
    Reregister(end, object);
    ends[end] = object;
    if (object) {
        anchors[end] = uint8_t(object->HitTestResizeHandle(p));
        endPoints[end] = GetEndPoint(end, object->rect);
    } else {
        anchors[end] = ANCHOR_NONE;
        endPoints[end] = p;
    }
    RebuildRoute(resetCurve, kBuild);
    SnapshotPoints();
}

void CRelationLine::SetEndAnchor(CMapObject* object, uint8_t anchor, int32_t reroute)
{
    NoteRouteChange();
    const int32_t end = EndIndexOf(object);
    if (end >= 0)
        SetAnchorOfEnd(end, anchor, reroute);
}

// The end must hold an object, whose rectangle gives the place. Without reroute only the end
// itself moves and no path is built; that is left to the caller, as in MirrorEndAt.
void CRelationLine::SetAnchorOfEnd(int32_t end, uint8_t anchor, int32_t reroute)
{
    anchors[end] = anchor;
    const tw::Point place = GetEndPoint(end, ends[end]->rect);
    if (reroute) {
        SetControlPoint(end, place.x, place.y, 1);
        return;
    }
    points[end == 0 ? 0 : LastPointIndex()] = place;
    endPoints[end] = place;
}

// The object's rectangle must already be the mirrored one, since the ends on it are placed from it
// afterwards. A straight or elbow line held elsewhere is routed anew through its mirrored anchor
// instead of having its points turned.
void CRelationLine::MirrorEndAt(const CMapObject& object, const tw::Point& axis, bool vertical)
{
    const int32_t end = EndIndexOf(&object);
    if (end < 0)
        return;
    NoteRouteChange();
    const CMapObject* other = ends[1 - end];
    bool mirrored = false;
    if (!other || other == &object) {
        // Nothing holds the line elsewhere: all of it turns.
        for (tw::Point& p : points)
            if (linegeom::IsSet(p))
                p = layout::MirrorPoint(p, axis);
        for (tw::Point& p : endPoints)
            if (linegeom::IsSet(p))
                p = layout::MirrorPoint(p, axis);
        mirrored = true;
    } else if (lineShape == LINE_CURVE) {
        // A curve held elsewhere turns its end and that end's control point.
        const int32_t first = end == 0 ? 0 : 2;
        for (int32_t i = first; i < first + 2; ++i)
            points[i] = layout::MirrorPoint(points[i], axis);
        mirrored = true;
    }
    // Both ends may sit on the object. Mirrored points are not rerouted, so only the slot at the
    // end is set to the anchor's place.
    for (int32_t e = 0; e < 2; ++e)
        if (ends[e] == &object)
            SetAnchorOfEnd(e, layout::MirrorAnchor(anchors[e], vertical), mirrored ? 0 : 1);
    if (mirrored) {
        SnapshotPoints();
        BuildPath(kBuild);
    }
}

// Clears the pointers only and leaves the object's own list alone. An object that goes away before
// the line has to be let go of first, or LeaveEnds would later reach into it.
void CRelationLine::ForgetEnd(const CMapObject* end)
{
    for (CMapObject*& e : ends)
        if (e == end)
            e = nullptr;
}

// The object has already moved when this runs, as its current rectangle places the end. A free
// other end goes along, so (200, 50) moved by (10, 0) becomes (210, 50); an end on a different
// object stays.
void CRelationLine::FollowEndObject(CMapObject* object, int32_t dx, int32_t dy)
{
    NoteRouteChange();
    const int32_t end = EndIndexOf(object);
    if (end >= 0) {
        endPoints[end] = GetEndPoint(end, object->rect);
        const int32_t other = 1 - end;
        if (!ends[other])
            endPoints[other] = Offset(endPoints[other], dx, dy);
        else if (ends[other] == object)
            endPoints[other] = GetEndPoint(other, object->rect);
    }
    RebuildRoute(kKeepCurve, kNoBuild);
    BuildPath(kBuild);
}

// The records are written before anything is cleared, because they note the line's position in the
// object's list. An object at both ends gives two records with the same position but one removal.
// The line's points stay where they are.
void CRelationLine::DetachFromObject(CMapObject* object, CUndoStep* step)
{
    if (!object || EndIndexOf(object) < 0)
        return;
    auto* holder = static_cast<CMapContainer*>(object);
    for (int32_t end = 0; end < 2; ++end) {
        if (ends[end] != object)
            continue;
        if (step) {
            auto* record = new LineDetachRecord;
            record->lineIndex = GetListIndex();
            record->end = end;
            record->position = holder->attached.Find(this);
            record->endKind = object->kind;
            record->endIndex = object->GetListIndex();
            step->Append(record);
        }
        ends[end] = nullptr;
    }
    holder->attached.Remove(this);
}

void CRelationLine::DetachAndOffset(int32_t dx, int32_t dy, CUndoStep* step)
{
    NoteRouteChange();
    if (step) {
        auto* record = new LineEndsRecord;
        record->lineIndex = GetListIndex();
        for (int32_t end = 0; end < 2; ++end) {
            record->ends[end] = ends[end];
            record->anchors[end] = anchors[end];
        }
        record->offset = {dx, dy};
        step->Append(record);
    }
    LeaveEnds();
    MoveSetPoints(points, dx, dy);
    for (tw::Point& e : endPoints)
        e = Offset(e, dx, dy);
    BuildPath(kBuild);
}

void CRelationLine::LeaveEnds()
{
    for (int32_t end = 0; end < 2; ++end)
        if (ends[end] && (end == 0 || ends[1] != ends[0]))
            static_cast<CMapContainer*>(ends[end])->attached.Remove(this);
    ends[0] = ends[1] = nullptr;
}

CEditRecord* CRelationLine::AppendCreateRecord(CUndoStep* step)
{
    if (!step)
        return nullptr;
    LineLifeRecord* record = LineLifeRecord::Of(UNDO_LINE_CREATED, *this);
    step->Append(record);
    return record;
}

// --- Handles ---

tw::Point CRelationLine::GetControlPoint(int32_t handle) const
{
    if (handle < 0)
        handle = grabbedHandle;
    if (handle < 0)
        return kUnset;
    if (handle == HANDLE_END0 || handle == HANDLE_END1)
        return endPoints[handle];
    if (lineShape == LINE_CURVE && handle <= HANDLE_CONTROL2)
        return points[handle - 1];
    // Handle n sits halfway along the segment from points[n - 1] to points[n]: between (100, 40)
    // and (100, 120) it is (100, 80). The first and last segments have none, as they hang on the
    // ends.
    if (lineShape == LINE_ELBOW && handle < segmentCount) {
        const tw::Point a = points[handle - 1], b = points[handle];
        if (a.y == b.y && a.x != b.x)
            return {(a.x + b.x) / 2, a.y};
        if (a.x == b.x && a.y != b.y)
            return {a.x, (a.y + b.y) / 2};
        return b;
    }
    return kUnset;
}

int32_t CRelationLine::HandleAtPoint(tw::Point p) const
{
    const auto near = [p](tw::Point h) { return std::hypot(double(h.x - p.x), double(h.y - p.y)) < kHandleReach; };
    switch (lineShape) {
    case LINE_CURVE:
        // Control points are tried first, so one lying on an end can still be pulled away from it.
        for (int32_t handle : {HANDLE_CONTROL1, HANDLE_CONTROL2})
            if (near(points[handle - 1]))
                return handle;
        [[fallthrough]];
    case LINE_STRAIGHT:
        // A straight line keeps its second end in slot 3, with slots 1 and 2 unset, so curve and
        // straight line share these tests.
        if (near(points[0]))
            return HANDLE_END0;
        return near(points[3]) ? HANDLE_END1 : -1;
    case LINE_ELBOW:
        if (near(points[0]))
            return HANDLE_END0;
        if (near(points[segmentCount]))
            return HANDLE_END1;
        for (int32_t n = 2; n < segmentCount; ++n)
            if (points[n - 1] != points[n] && near(GetControlPoint(n)))
                return n;
        return -1;
    default:
        return -1;
    }
}

namespace {

// Moves the elbow segment from a to b across its direction to the point; a segment of length 0 stays.
void MoveElbowSegment(tw::Point& a, tw::Point& b, tw::Point to)
{
    // A level segment from (20, 50) to (80, 50) moved to (60, 70) gets y 70 at both points and
    // keeps its x values, so upright neighbours only grow or shrink and the corners stay square.
    if (a.x != b.x)
        a.y = b.y = to.y;
    else if (a.y != b.y)
        a.x = b.x = to.x;
}

} // namespace

// The meaning of handle depends on reroute. Without it, handle is a plain index into points, and
// snapshot and path are left to the caller. With it, 1 is the line's second end and the middle
// handles lie one above their slot.
void CRelationLine::SetControlPoint(int32_t handle, int32_t x, int32_t y, int32_t reroute)
{
    NoteRouteChange();
    if (handle < 0 || handle >= kPointCount)
        return;
    if (!reroute) {
        points[handle] = {x, y};
        if (handle == 0)
            endPoints[0] = {x, y};
        if (handle == segmentCount)
            endPoints[1] = {x, y};
        return;
    }
    if (handle == HANDLE_END0 || handle == HANDLE_END1) {
        endPoints[handle] = {x, y};
        RebuildRoute(kKeepCurve, kBuild);
    } else if (lineShape == LINE_CURVE && handle <= HANDLE_CONTROL2) {
        points[handle - 1] = {x, y};
    } else if (lineShape == LINE_ELBOW && handle < segmentCount) {
        MoveElbowSegment(points[handle - 1], points[handle], {x, y});
    } else if (lineShape == LINE_STRAIGHT) {
        RebuildRoute(kKeepCurve, kBuild);
    }
    SnapshotPoints();
    BuildPath(kBuild);
}

// Moves only the middle handles and returns 0 for an end. The snapshot stays as it was, so
// savedPoints still hold the earlier route during the drag.
int32_t CRelationLine::DragHandle(uint32_t, tw::Point p)
{
    if (lineShape == LINE_CURVE && (grabbedHandle == HANDLE_CONTROL1 || grabbedHandle == HANDLE_CONTROL2))
        points[grabbedHandle - 1] = p;
    else if (lineShape == LINE_ELBOW && grabbedHandle >= 2 && grabbedHandle < segmentCount)
        MoveElbowSegment(points[grabbedHandle - 1], points[grabbedHandle], p);
    else
        return 0;
    BuildPath(kBuild);
    return 1;
}

// Prepares the slots but does not finish the route: callers follow with RebuildRoute or put stored
// points in. For an elbow only the shape is noted, and the old points and count stay until then.
void CRelationLine::SetLineShape(uint8_t shape)
{
    NoteRouteChange();
    if (shape == LINE_CURVE) {
        // An elbow's end lies in slot segmentCount, a curve's in slot 3. With five segments it
        // moves from 5 to 3, and must do so before slots 4 and 5 are cleared.
        if (lineShape == LINE_ELBOW)
            points[3] = points[segmentCount];
        linegeom::PlaceAtThirds(points);
        points[4] = points[5] = kUnset;
        segmentCount = 3;
    } else if (shape == LINE_STRAIGHT) {
        points[1] = points[2] = points[4] = points[5] = kUnset;
        segmentCount = 1;
    }
    lineShape = shape;
}

// --- Format properties ---

void CRelationLine::SetFormatProperty(int32_t id, const void* value, CUndoStep* step, int32_t flag)
{
    if (!value || linestyle::Set(*this, id, value, step, [this] { BuildPath(kBuild); }))
        return;
    if (id != LINE_PROP_SHAPE)
        return;
    uint16_t shape = 0;
    std::memcpy(&shape, value, sizeof shape);
    if (step) {
        if (shape == lineShape)
            return;
        // Taken before SetLineShape clears slots. Point i fills entries 2i and 2i + 1, so point 2
        // is in 4 and 5, the order the replay reads back.
        int32_t geometry[2 * kPointCount];
        for (int32_t i = 0; i < kPointCount; ++i) {
            geometry[2 * i] = points[i].x;
            geometry[2 * i + 1] = points[i].y;
        }
        PropertyRecord::Append(step, this, LINE_PROP_SHAPE, lineShape, geometry);
        SetLineShape(uint8_t(shape));
        RebuildRoute(kResetCurve, kBuild);
        return;
    }
    // A replay: the shape's slot is followed by the six points before the change.
    SetLineShape(uint8_t(shape));
    // With flag 1 the value must reach past the shape's four bytes to all the stored coordinates.
    // Any other flag brings no points, so the route is worked out anew.
    if (flag == 1) {
        int32_t stored[2 * kPointCount];
        std::memcpy(stored, static_cast<const uint8_t*>(value) + sizeof(int32_t), sizeof stored);
        for (int32_t i = 0; i < kPointCount; ++i)
            points[i] = {stored[2 * i], stored[2 * i + 1]};
        // The points tell the segment count: a curve's four give 3. A straight line has its gap
        // after slot 0, which gives 0 and is raised to 1.
        segmentCount = std::max(1, LastSetBeforeGap(points, kPointCount));
        BuildPath(kBuild);
    } else {
        RebuildRoute(kResetCurve, kBuild);
    }
}

int32_t CRelationLine::GetFormatProperty(int32_t id) const
{
    if (id == LINE_PROP_SHAPE)
        return lineShape;
    return linestyle::Get(*this, id).value_or(0);
}

// --- Hung topics ---

void CRelationLine::FollowMidPoint()
{
    // While no earlier mid-point is set, this one is only remembered. Later a change from (100,
    // 50) to (110, 45) moves the hung objects by (10, -5).
    const tw::Point mid = GetMidPoint();
    if (linegeom::IsSet(lastMidPoint) && mid != lastMidPoint)
        MoveAttachedBy(mid.x - lastMidPoint.x, mid.y - lastMidPoint.y);
    lastMidPoint = mid;
}

void CRelationLine::MoveAttachedBy(int32_t dx, int32_t dy)
{
    // Taken before any of them moves: a committed move may reorder the list.
    const std::vector<void*> entries(attached.begin(), attached.end());
    for (void* entry : entries) {
        auto* object = static_cast<CMapObject*>(entry);
        if (IsTopic(object)) {
            auto* hanging = static_cast<CTopic*>(object);
            hanging->newRect = hanging->rect;
            hanging->newRect.Offset(dx, dy);
            hanging->CommitMove(1, 0);
        } else if (object && object->kind == KIND_RELATION_LINE) {
            static_cast<CRelationLine*>(object)->FollowEndObject(this, dx, dy);
        }
    }
}

CMapObject* CRelationLine::TopicAtPoint(tw::Point p) const
{
    if (!visible)
        return nullptr;
    // Searched from the end, so where topics overlap the one later in the list answers.
    for (int32_t i = attached.GetUpperBound(); i >= 0; --i)
        if (auto* object = attached.ItemAt<CMapObject>(i); IsTopic(object))
            if (CMapObject* member = static_cast<CTopic*>(object)->MemberAtPoint(p))
                return member;
    return nullptr;
}

// --- Deleting ---

void CRelationLine::DetachAll(CUndoStep* step)
{
    for (int32_t i = attached.GetUpperBound(); i >= 0; --i)
        if (auto* object = attached.ItemAt<CMapObject>(i); object && object->kind == KIND_RELATION_LINE)
            static_cast<CRelationLine*>(object)->DetachFromObject(this, step);
    for (int32_t i = attached.GetUpperBound(); i >= 0; --i) {
        // Deleting one topic may take others off the list too: if five entries shrink to two,
        // indexes 3 and 2 are passed over and the loop goes on at 1.
        if (i > attached.GetUpperBound())
            continue;
        if (auto* object = attached.ItemAt<CMapObject>(i); IsTopic(object))
            static_cast<CTopic*>(object)->DeleteFromSheet(step, {}, {});
    }
}

void CRelationLine::DeleteFromSheet(CUndoStep* step)
{
    if (!sheet || sheet->lines.Find(this) < 0)
        return;
    // Hung lines and topics go first, so their records precede this line's in the step. The line's
    // own record is made while its ends and list places still stand.
    DetachAll(step);
    // From here on the record owns the line.
    if (step)
        step->Append(LineLifeRecord::Of(UNDO_LINE_DELETED, *this));
    LeaveEnds();
    sheet->DeleteSlidesShowing(this);
    Select(0, 0, 0);
    sheet->lines.Remove(this);
    sheet->topLevel.Remove(this);
    sheet->selection.Remove(this);
}

void CRelationLine::ReleaseContent()
{
    // Only topics keep the lines ending at them; a line this one ends at is let go of as well.
    LeaveEnds();
    // The destructor runs this too, so a line destroyed while still on the sheet leaves no
    // dangling entry in these lists.
    if (sheet) {
        sheet->lines.Remove(this);
        sheet->topLevel.Remove(this);
        sheet->selection.Remove(this);
    }
    hitArea.Clear();
}
