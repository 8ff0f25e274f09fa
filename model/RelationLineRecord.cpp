// The relationship line's stored forms: the flat record of documents (and its older layout), the nested
// record that carries the topics and lines hanging from it on the clipboard; duplicating a line with a
// copied subtree, linking its ends after a read and reconnecting it when pasted.
#include "model/RelationLine.h"

#include "model/RecordNesting.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"
#include "platform/DrawingTypes.h"
#include "sheet/MapSheet.h"

#include <algorithm>
#include <new>

namespace {

constexpr tw::Point kUnset{-1, -1};
// The saved list positions a read line keeps until its links are made.
enum SavedSlot { SAVED_LINE = 0, SAVED_TOP_LEVEL = 1, SAVED_END0_KIND = 2, SAVED_END0_INDEX = 3 };
// The smallest nested record: a tag, an old flat body with its size, and an attached count.
constexpr int32_t kSmallestNestedRecord = 2 + 4 + CRelationLine::kOldRecordSize + 4;

// Counts the bytes that arrive.
class CountingReader {
public:
    explicit CountingReader(tw::BinaryReader& in) : in_(in) {}
    bool I32(int32_t& v) { return Take(in_.ReadI32(v), 4); }
    bool U32(uint32_t& v) { return Take(in_.ReadU32(v), 4); }
    bool I16(int16_t& v) { return Take(in_.ReadI16(v), 2); }
    bool U16(uint16_t& v) { return Take(in_.ReadU16(v), 2); }
    bool U8(uint8_t& v) { return Take(in_.ReadU8(v), 1); }
    bool Point(tw::Point& p) { return I32(p.x) && I32(p.y) && tw::IsMapPoint(p); }
    int64_t count = 0;

private:
    bool Take(bool ok, int64_t size)
    {
        if (ok)
            count += size;
        return ok;
    }
    tw::BinaryReader& in_;
};

void WriteEnd(tw::BinaryWriter& out, const CMapObject* end, bool& ok)
{
    ok = ok && out.WriteI16(int16_t(end ? end->kind : 0)) && out.WriteI32(end ? end->GetListIndex() : 0);
}

} // namespace

int32_t CRelationLine::WriteRecord(tw::BinaryWriter& out)
{
    bool ok = out.WriteI16(int16_t(KIND_RELATION_LINE)) && out.WriteI32(kRecordSize) &&
              out.WriteI32(GetListIndex()) && out.WriteI32(sheet ? sheet->topLevel.Find(this) : -1);
    WriteEnd(out, ends[0], ok);
    WriteEnd(out, ends[1], ok);
    ok = ok && out.WriteU8(uint8_t(visible)) && out.WriteU32(color) && out.WriteU32(color2);
    for (const tw::Point& p : points)
        ok = ok && out.WriteI32(p.x) && out.WriteI32(p.y);
    for (uint8_t b : {lineShape, dashStyle, dashCap, styleByte5, styleByte6, lineWidth, arrowMode, arrowSizeA,
                      arrowSizeB, anchors[0], anchors[1]})
        ok = ok && out.WriteU8(b);
    return ok ? 1 : 0;
}

int32_t CRelationLine::ReadRecord(tw::BinaryReader& in)
{
    int32_t size = 0;
    if (!in.ReadI32(size) || size <= 0)
        return 0;
    CountingReader r(in);
    int16_t kind0 = 0, kind1 = 0;
    if (!r.I32(savedIndex[SAVED_LINE]) || !r.I32(savedIndex[SAVED_TOP_LEVEL]) || !r.I16(kind0) ||
        !r.I32(savedIndex[SAVED_END0_INDEX]) || !r.I16(kind1) || !r.I32(savedIndex[SAVED_END0_INDEX + 2]))
        return 0;
    savedIndex[SAVED_END0_KIND] = kind0;
    savedIndex[SAVED_END0_KIND + 2] = kind1;

    uint8_t visibleByte = 0;
    if (size == kOldRecordSize) {
        // The older layout: a Windows colour, a byte nobody reads, the points, then three 16-bit values
        // laid over the style bytes, each spilling into the next byte (a later one overwrites it).
        uint32_t colorRef = 0;
        uint8_t skipped = 0;
        if (!r.U32(colorRef) || !r.U8(skipped))
            return 0;
        color = tw::OpaqueArgb(colorRef);
        for (tw::Point& p : points)
            if (!r.Point(p))
                return 0;
        uint16_t shapeWord = 0, dashWord = 0, widthWord = 0;
        if (!r.U16(shapeWord) || !r.U16(dashWord) || !r.U16(widthWord))
            return 0;
        lineShape = uint8_t(shapeWord);
        dashCap = uint8_t(dashWord >> 8);
        lineWidth = uint8_t(widthWord);
        dashStyle = uint8_t(widthWord >> 8);
        if (!r.U8(arrowMode) || !r.U8(anchors[0]) || !r.U8(anchors[1]) || !r.U8(visibleByte))
            return 0;
    } else {
        if (!r.U8(visibleByte) || !r.U32(color) || !r.U32(color2))
            return 0;
        for (tw::Point& p : points)
            if (!r.Point(p))
                return 0;
        for (uint8_t* b : {&lineShape, &dashStyle, &dashCap, &styleByte5, &styleByte6, &lineWidth, &arrowMode,
                           &arrowSizeA, &arrowSizeB, &anchors[0], &anchors[1]})
            if (!r.U8(*b))
                return 0;
    }
    visible = visibleByte;
    if (r.count != size)
        return 0;

    // The end points are not stored: they are where the route starts and ends.
    endPoints[0] = points[0];
    if (lineShape == LINE_ELBOW) {
        const int32_t last = int32_t(std::find(points, points + kPointCount, kUnset) - points) - 1;
        // An elbow needs a start and at least one more point.
        if (last == 0)
            return 0;
        if (last > 0)
            segmentCount = last;
        endPoints[1] = points[segmentCount];
    } else {
        segmentCount = lineShape == LINE_STRAIGHT ? 1 : 3;
        endPoints[1] = points[3];
    }
    BuildPath(kBuild);
    return 1;
}

int32_t CRelationLine::WriteTree(tw::BinaryWriter& out, CObjectList& linesWritten)
{
    if (!WriteRecord(out))
        return 0;
    linesWritten.AddUnique(this);
    const int64_t countAt = out.Position();
    if (!out.WriteI32(0))
        return 0;
    const std::optional<int32_t> count = WriteAttachedTrees(out, linesWritten);
    if (!count)
        return 0;
    const int64_t end = out.Position();
    return out.Seek(countAt) && out.WriteI32(*count) && out.Seek(end) ? 1 : 0;
}

int32_t CRelationLine::ReadTree(tw::BinaryReader& in, CObjectList& created)
{
    const NestingGuard nesting(true);
    if (nesting.TooDeep())
        return 0;
    // A line whose own record is damaged ends the read: what follows it cannot be trusted to be its.
    if (ReadRecord(in) != 1)
        return 0;
    lastMidPoint = kUnset;
    if (sheet)
        sheet->lines.AddUnique(this);
    int32_t count = 0;
    if (!in.ReadI32(count) || count < 0 ||
        int64_t(count) * kSmallestNestedRecord > in.Size() - in.Position())
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        int16_t tag = 0;
        if (!in.ReadI16(tag) || ReadAttachedEntry(tag, in, created, *this, view, sheet) != 1)
            return 0;
    }
    return 1;
}

int32_t ReadAttachedEntry(int16_t tag, tw::BinaryReader& in, CObjectList& created, CMapContainer& holder,
                          MapViewServices* view, CMapSheet* sheet)
{
    CMapObject* object = nullptr;
    if (tag == KIND_TOPIC) {
        auto* topic = new (std::nothrow) CTopic(view, sheet);
        if (!topic)
            return 0;
        // Linked before it is read, so that a damaged record leaves it owned by the holder.
        topic->connector = &holder;
        holder.attached.AddUnique(topic);
        object = topic;
    } else if (tag == KIND_RELATION_LINE) {
        object = new (std::nothrow) CRelationLine(view, sheet);
    } else {
        return -1;
    }
    if (!object)
        return 0;
    created.AddUnique(object);
    return object->ReadTree(in, created) ? 1 : 0;
}

bool CRelationLine::ResolveEndLinks()
{
    bool intact = true;
    for (int32_t end = 0; end < 2; ++end) {
        const int32_t endKind = savedIndex[SAVED_END0_KIND + 2 * end];
        const int32_t endIndex = savedIndex[SAVED_END0_INDEX + 2 * end];
        savedIndex[SAVED_END0_KIND + 2 * end] = savedIndex[SAVED_END0_INDEX + 2 * end] = 0;
        if (endKind == 0)
            continue;
        CMapObject* topic = nullptr;
        if (sheet && endKind == KIND_TOPIC && endIndex >= 0 && endIndex < sheet->topics.GetSize())
            topic = sheet->topics.ItemAt<CMapObject>(endIndex);
        // An end on an object the file does not hold, or on another line (which this program does not
        // restore, so lines can never end at one another in a loop), stays free and the map is damaged.
        if (!topic) {
            intact = false;
            continue;
        }
        ends[end] = topic;
        static_cast<CMapContainer*>(topic)->attached.AddUnique(this);
    }
    return intact;
}

void CRelationLine::CopyFrom(const CRelationLine& other)
{
    CopyGeometry(other);
    visible = other.visible;
    lineShape = other.lineShape;
    lineWidth = other.lineWidth;
    dashStyle = other.dashStyle;
    dashCap = other.dashCap;
    styleByte5 = other.styleByte5;
    styleByte6 = other.styleByte6;
    arrowMode = other.arrowMode;
    arrowSizeA = other.arrowSizeA;
    arrowSizeB = other.arrowSizeB;
    std::copy(std::begin(other.anchors), std::end(other.anchors), anchors);
    color = other.color;
    color2 = other.color2;
    std::copy(std::begin(other.endPoints), std::end(other.endPoints), endPoints);
    std::copy(std::begin(other.points), std::end(other.points), points);
    std::copy(std::begin(other.savedPoints), std::end(other.savedPoints), savedPoints);
    segmentCount = other.segmentCount;
    BuildPath(kBuild);
}

int32_t CRelationLine::DuplicateInto(CRelationLine* copy, CObjectList& created)
{
    const int32_t index = GetListIndex();
    for (void* entry : created) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_RELATION_LINE && static_cast<CMapContainer*>(object)->savedIndex[0] == index)
            return 0; // duplicated already, from its other end
    }
    copy->CopyFrom(*this);
    copy->savedIndex[SAVED_LINE] = index;
    copy->savedIndex[SAVED_TOP_LEVEL] = sheet ? sheet->topLevel.Find(this) : -1;
    for (int32_t end = 0; end < 2; ++end) {
        copy->savedIndex[SAVED_END0_KIND + 2 * end] = ends[end] ? ends[end]->kind : -1;
        copy->savedIndex[SAVED_END0_INDEX + 2 * end] = ends[end] ? ends[end]->GetListIndex() : -1;
    }
    if (sheet)
        sheet->lines.Add(copy);
    for (void* entry : attached) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        auto* hanging = new (std::nothrow) CTopic(view, sheet);
        if (!hanging)
            continue;
        if (!static_cast<CTopic*>(object)->CopyTreeTo(hanging, created)) {
            delete hanging;
            continue;
        }
        hanging->connector = copy;
        copy->attached.Add(hanging);
        created.AddUnique(hanging);
    }
    return 1;
}

void CRelationLine::OffsetAndReconnect(int32_t dx, int32_t dy, CMapObject* end0, CMapObject* end1, uint8_t anchor0,
                                       uint8_t anchor1)
{
    MoveSetPoints(points, dx, dy);
    for (tw::Point& e : endPoints)
        e = {e.x + dx, e.y + dy};
    anchors[0] = anchor0;
    anchors[1] = anchor1;
    ends[0] = end0;
    ends[1] = end1;
    for (CMapObject* end : {end0, end1 != end0 ? end1 : nullptr})
        if (end)
            static_cast<CMapContainer*>(end)->attached.AddUnique(this);
    BuildPath(kBuild);
}
