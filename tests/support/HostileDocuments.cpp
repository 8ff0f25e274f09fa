#include "support/HostileDocuments.h"

#include "platform/BinaryStream.h"
#include "platform/EmfWriter.h"
#include "support/RecordBytes.h"

#include <QBuffer>
#include <QtEndian>

namespace hostile {

namespace {

constexpr int32_t kTopicBaseSize = 46;    // a topic-base record without links or note
constexpr int32_t kFlatTopicSize = 30;    // the fields of a flat topic record after its size
constexpr int32_t kNestedTopicSize = 26;  // the fixed fields of a nested topic record after its size
constexpr int32_t kBranchLineSize = 80;

// The topic's state fields, the same in both forms: expanded, right layout, depth, colour index, set-up
// mark, visible.
void State(Bytes& out, uint16_t depth)
{
    out.I8(1).I8(2).I16(int16_t(depth)).I8(0).I32(0).I8(1);
}

// A topic-base record up to its parts: rectangle, relative rectangle, minimum sizes, counts and note.
void TopicBaseHead(Bytes& out, const tw::Rect& rect, uint8_t partCount)
{
    out.I32(kTopicBaseSize).Rect(rect).Rect({}).I32(0).I32(0).I8(partCount).I8(0).I32(0);
}

QByteArray BranchLineRecord(uint8_t shape, const tw::Point (&line)[4])
{
    Bytes out;
    out.I32(kBranchLineSize).U32(0xFF000000).U32(0xFF000000);
    for (const tw::Point& p : line)
        out.I32(p.x).I32(p.y);
    for (int32_t ratio : {120, 150, 70, 145, 50, 50})
        out.I32(ratio);
    // Shape, dash style, dash cap, two kept bytes, width, the four taper bytes, arrows, arrow sizes,
    // anchors and join mode.
    out.I8(shape).I8(0).I8(2).I8(0).I8(0).I8(1).I8(0).I8(0).I8(0).I8(0).I8(0).I8(20).I8(20).I8(0).I8(0).I8(0);
    return out.Get();
}

// The flat record up to the parts' records.
QByteArray TopicPrefix(const TopicFields& topic)
{
    Bytes out;
    out.I16(KIND_TOPIC).I32(kFlatTopicSize).I32(topic.own).I32(topic.parent).I32(topic.position);
    out.I16(topic.holderKind).I32(topic.holder);
    State(out, topic.depth);
    out.I16(0); // no collapse snapshot
    TopicBaseHead(out, topic.rect, topic.partCount);
    return out.Get();
}

QByteArray SmallMetafile()
{
    tw::EmfWriter writer;
    const std::vector<uint8_t> bits = writer.Finish({0, 0, 12, 12}, {0, 0, 317, 317}, tw::kDefaultReferenceDevice);
    return QByteArray(reinterpret_cast<const char*>(bits.data()), qsizetype(bits.size()));
}

// A metafile part's body after its tag: length, sizes, the uncompressed flag, the bytes, orientation.
QByteArray MetafileBody()
{
    const QByteArray bits = SmallMetafile();
    Bytes out;
    out.I32(int32_t(10 + bits.size())).U32(uint32_t(bits.size())).U32(uint32_t(bits.size())).I8(0);
    out.Append(bits).I8(0);
    return out.Get();
}

// An indicator's fields after its metafile body: their length, the value and the rectangle.
QByteArray IndicatorFields(int16_t value, const tw::Rect& place)
{
    return Bytes().I32(18).I16(value).Rect(place).Get();
}

} // namespace

QByteArray TopicRecord(const TopicFields& topic)
{
    return TopicPrefix(topic) + topic.parts + BranchLineRecord(topic.lineShape, topic.line);
}

QByteArray LineRecord(const LineFields& line)
{
    Bytes out;
    out.I16(KIND_RELATION_LINE).I32(88).I32(line.own).I32(line.topLevel);
    for (int32_t end = 0; end < 2; ++end)
        out.I16(line.endKinds[end]).I32(line.endIndexes[end]);
    out.I8(1).U32(0xFF000000).U32(0xFF000000);
    for (const tw::Point& p : line.points)
        out.I32(p.x).I32(p.y);
    // Shape, dash style, dash cap, two kept bytes, width, arrows, arrow sizes, anchors.
    for (uint8_t b : {line.shape, uint8_t(0), uint8_t(2), uint8_t(0), uint8_t(0), uint8_t(1), uint8_t(0), uint8_t(20),
                      uint8_t(20), uint8_t(0), uint8_t(0)})
        out.I8(b);
    return out.Get();
}

QByteArray Document(const QByteArray& objectRecords)
{
    // A saved map without objects: the header, the end tag and the trailer.
    OpenedDocument empty{QByteArray()};
    InitTextFormatRecord(empty.document.style.nodeFormat, 96);
    empty.sheet.AttachView(&empty.view, 1, 0);
    const QByteArray saved = empty.Saved();
    return saved.left(CDocFileHeader::kSize) + objectRecords + saved.mid(CDocFileHeader::kSize);
}

QByteArray ScheduleRecord(int32_t bodySize, const char* planStart)
{
    const auto date = [](const char* text) { return QByteArray(text, 15) + QByteArray(1, '\0'); };
    Bytes schedule;
    schedule.I32(bodySize).I32(1).I32(0).Append(date(planStart)).Append(date("20070510+000000"));
    schedule.I32(8).U32(0x800000).U32(0xFFDCDC).I32(0);
    schedule.Append(date("20070504+000000")).Append(date("20070511+000000")).I32(40);
    return Bytes().I16(KIND_SCHEDULE).Append(MetafileBody()).Append(IndicatorFields(0, {0, 0, 13, 13}))
        .Append(schedule.Get()).Get();
}

QByteArray EmbeddedObjectRecord()
{
    // The program's item data, then the container item's marker and its five pairs: position, icon
    // display size and extent, content display size and extent.
    Bytes item;
    item.Append("item bytes!!").I16(0x5500).I32(10).I32(-10).I32(0).I32(0).I32(0).I32(0);
    item.I32(200).I32(-100).I32(5080).I32(2540);
    return Bytes().I16(KIND_OLE_ITEM).I32(int32_t(item.Get().size())).Append(item.Get()).Get();
}

QByteArray HyperlinkIndicatorRecord(const tw::Rect& place)
{
    return Bytes().I16(KIND_HYPERLINK_INDICATOR).Append(MetafileBody()).Append(IndicatorFields(1, place)).Get();
}

QByteArray NestedMembers(int32_t levels)
{
    // Each member's record holds the next one as its only part: all the heads, then all the lines.
    QByteArray records;
    for (int32_t level = 0; level <= levels; ++level) {
        TopicFields member;
        member.own = level;
        member.parent = level - 1;
        member.position = level == 0 ? 0 : -1;
        member.rect = {100, 100, 200, 160};
        member.partCount = level < levels ? 1 : 0;
        records += TopicPrefix(member);
    }
    const tw::Point unset[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    const QByteArray line = BranchLineRecord(LINE_STRAIGHT, unset);
    records.reserve(records.size() + line.size() * (levels + 1));
    for (int32_t level = 0; level <= levels; ++level)
        records += line;
    return Document(records);
}

QByteArray ChildrenAt(const std::vector<std::pair<int32_t, int32_t>>& ownAndPosition)
{
    TopicFields central;
    central.rect = {1000, 1000, 1100, 1040};
    QByteArray records = TopicRecord(central);
    int32_t row = 0;
    for (auto [own, position] : ownAndPosition) {
        TopicFields child;
        child.own = own;
        child.parent = 0;
        child.position = position;
        child.depth = 1;
        child.rect = {1200, 900 + 60 * row, 1260, 930 + 60 * row};
        child.line[0] = {child.rect.left, child.rect.top + 15};
        child.line[3] = {central.rect.right, central.rect.top + 20};
        ++row;
        records += TopicRecord(child);
    }
    return Document(records);
}

QByteArray LongBranchLines(int32_t count)
{
    const int32_t far = tw::kMapCoordinateLimit;
    TopicFields central;
    QByteArray records = TopicRecord(central);
    for (int32_t i = 1; i <= count; ++i) {
        TopicFields child;
        child.own = i;
        child.parent = 0;
        child.position = i - 1;
        child.depth = 1;
        child.rect = {far - 100, far - 40 * i, far, far - 40 * i + 30};
        child.lineShape = i % 2 ? LINE_STRAIGHT : LINE_CURVE;
        child.line[0] = {far - 100, far - 40 * i + 15};
        child.line[1] = {far / 2, -far};
        child.line[2] = {0, far};
        child.line[3] = {far / 4 - i, 0};
        records += TopicRecord(child);
    }
    return Document(records);
}

QByteArray LargeListIndexes(int32_t bytes)
{
    // Each topic names its own index and sibling position as large as the file allows, so that a reader
    // padding lists to them would grow every child list to the largest.
    const int32_t recordSize = int32_t(TopicRecord({}).size());
    const int32_t count = std::max(2, bytes / recordSize);
    // The reader allows an own index below the file's size.
    const int32_t largest = bytes - 1;
    QByteArray records;
    records.reserve(qsizetype(count) * recordSize);
    for (int32_t i = 0; i < count; ++i) {
        TopicFields topic;
        topic.own = i == 0 ? 0 : largest - count + i;
        topic.parent = i == 0 ? -1 : (i == 1 ? 0 : largest - count + (i - 1) / 8 + 1);
        topic.position = i == 0 ? 0 : largest - 1;
        records += TopicRecord(topic);
    }
    return Document(records);
}

QByteArray Chain(int32_t count, bool rootLast)
{
    QByteArray records;
    for (int32_t i = 0; i < count; ++i) {
        TopicFields topic;
        topic.own = i;
        const int32_t level = rootLast ? count - 1 - i : i;
        topic.parent = level == 0 ? -1 : (rootLast ? i + 1 : i - 1);
        topic.depth = uint16_t(level);
        records += TopicRecord(topic);
    }
    return Document(records);
}

QByteArray SameOwnIndex(int32_t count)
{
    QByteArray records;
    for (int32_t i = 0; i < count; ++i) {
        TopicFields topic;
        topic.position = i;
        records += TopicRecord(topic);
    }
    return Document(records);
}

QByteArray PastedTopicWithDamagedHangingTopic()
{
    const tw::Point line[4] = {{300, 215}, {-1, -1}, {-1, -1}, {200, 220}};
    // A nested topic record up to its branch line's objects: fixed fields, an empty topic base and the
    // line's record.
    const auto head = [&](Bytes& out, int32_t children, int32_t attached, int32_t own) {
        out.I32(kNestedTopicSize).I32(children).I32(attached).I32(own).I32(-1);
        State(out, 0);
        TopicBaseHead(out, {300, 200, 360, 230}, 0);
        out.Append(BranchLineRecord(LINE_STRAIGHT, line));
    };
    Bytes out;
    out.I32(1).I16(KIND_TOPIC);
    // The pasted topic, whose branch line holds one topic...
    head(out, 0, 0, 0);
    out.I32(1).I16(KIND_TOPIC);
    // ...which has a child...
    head(out, 1, 0, 1);
    out.I32(0);
    // ...holding a topic whose topic-base record announces no size.
    head(out, 0, 1, 2);
    out.I32(0).I16(KIND_TOPIC).I32(kNestedTopicSize).I32(0).I32(0).I32(3).I32(-1);
    State(out, 0);
    out.I32(0);
    return out.Get();
}

std::vector<SeedDocument> BuildHostileDocuments()
{
    const auto withParts = [](std::initializer_list<QByteArray> parts) {
        TopicFields topic;
        for (const QByteArray& part : parts)
            topic.parts += part;
        topic.partCount = uint8_t(parts.size());
        return Document(TopicRecord(topic));
    };
    const auto orphan = [](int32_t parent) {
        TopicFields central, lost;
        lost.own = 2;
        lost.parent = parent;
        lost.depth = 1;
        return Document(TopicRecord(central) + TopicRecord(lost));
    };
    const int32_t near = INT32_MAX - 10;
    std::vector<SeedDocument> seeds;
    seeds.push_back({"kept-parts", withParts({ScheduleRecord(), EmbeddedObjectRecord()})});
    seeds.push_back({"schedule-wrong-size", withParts({ScheduleRecord(100)})});
    seeds.push_back({"schedule-date-not-a-day", withParts({ScheduleRecord(96, "20070230+000000")})});
    seeds.push_back({"indicator-near-32-bit-limits", withParts({HyperlinkIndicatorRecord({near - 20, near - 20, near, near})})});
    seeds.push_back({"parent-past-the-end", orphan(3)});
    seeds.push_back({"parent-slot-empty", orphan(1)});
    seeds.push_back({"long-branch-lines", LongBranchLines(4)});
    seeds.push_back({"nested-members", NestedMembers(12)});
    seeds.push_back({"members-nested-too-deep", NestedMembers(300)});
    seeds.push_back({"sparse-sibling-positions", ChildrenAt({{1, 2}, {2, 0}})});
    seeds.push_back({"large-list-indexes", LargeListIndexes(4096)});

    // Lines whose ends name a topic the file does not hold, and lines ending at each other.
    TopicFields central;
    LineFields lost;
    lost.topLevel = 1;
    lost.endKinds[0] = KIND_TOPIC;
    lost.endIndexes[0] = 7;
    seeds.push_back({"line-end-not-in-file", Document(TopicRecord(central) + LineRecord(lost))});
    LineFields first, second;
    first.endKinds[1] = second.endKinds[0] = KIND_RELATION_LINE;
    first.endIndexes[1] = 1;
    second.own = 1;
    second.endIndexes[0] = 0;
    seeds.push_back({"lines-ending-at-each-other", Document(TopicRecord(central) + LineRecord(first) + LineRecord(second))});
    LineFields far;
    far.own = 1 << 30;
    seeds.push_back({"line-index-past-the-file", Document(TopicRecord(central) + LineRecord(far))});
    return seeds;
}

} // namespace hostile
