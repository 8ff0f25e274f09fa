// The relationship line's records: the flat record's layout and its older form, the nested record with
// what hangs from the line, and a document holding lines saved and reopened.
#include "LineTestSupport.h"

#include "platform/BinaryStream.h"
#include "support/SeedDocuments.h"

#include <QBuffer>
#include <QtEndian>

namespace {

QByteArray FlatRecord(CRelationLine& line)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    EXPECT_EQ(line.WriteRecord(out), 1);
    return bytes;
}

template <typename T> T At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// Reads the record after its kind tag into the line: its result.
int32_t ReadInto(CRelationLine& line, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(2);
    tw::BinaryReader in(buffer);
    return line.ReadRecord(in);
}

} // namespace

using LineRecord = LineFixture;

TEST_F(LineRecord, TheFlatRecordHoldsEndsByKindAndIndexAndReadsBackTheSameLine)
{
    Topic({0, 0, 50, 20});
    CTopic* a = Topic({100, 100, 200, 140});
    CRelationLine* line = Line(LINE_ELBOW, a, ANCHOR_TOP, nullptr, 0, {}, {180, 300});
    line->arrowMode = CRelationLine::ARROW_AT_END1;
    line->color = 0x80112233;
    const QByteArray bytes = FlatRecord(*line);
    ASSERT_EQ(bytes.size(), 2 + 4 + CRelationLine::kRecordSize);
    EXPECT_EQ(At<int16_t>(bytes, 0), KIND_RELATION_LINE);
    EXPECT_EQ(At<int32_t>(bytes, 2), 88);
    EXPECT_EQ(At<int32_t>(bytes, 6), 0);  // in the line list
    EXPECT_EQ(At<int32_t>(bytes, 10), 2); // in the top-level list, after the two topics
    EXPECT_EQ(At<int16_t>(bytes, 14), KIND_TOPIC);
    EXPECT_EQ(At<int32_t>(bytes, 16), 1);
    EXPECT_EQ(At<int16_t>(bytes, 20), 0) << "a free end is written as kind 0, index 0";
    EXPECT_EQ(At<int32_t>(bytes, 22), 0);
    EXPECT_EQ(At<uint32_t>(bytes, 27), 0x80112233u);
    EXPECT_EQ(At<int32_t>(bytes, 35), 150); // p0
    EXPECT_EQ(uint8_t(bytes[83]), LINE_ELBOW);
    EXPECT_EQ(uint8_t(bytes[89]), CRelationLine::ARROW_AT_END1);
    EXPECT_EQ(uint8_t(bytes[92]), ANCHOR_TOP);

    CRelationLine copy(&view, nullptr);
    ASSERT_EQ(ReadInto(copy, bytes), 1);
    EXPECT_EQ(copy.GetSavedListIndex(2), KIND_TOPIC);
    EXPECT_EQ(copy.GetSavedListIndex(3), 1);
    EXPECT_EQ(copy.segmentCount, line->segmentCount);
    EXPECT_EQ(copy.endPoints[1], (tw::Point{180, 300})) << "the free end stays at the route's last point";
    EXPECT_EQ(copy.rect, line->rect);
    // p4 and p5 unset: the elbow has three segments.
    CRelationLine three(&view, nullptr);
    QByteArray shorter = bytes;
    qToLittleEndian<int32_t>(-1, shorter.data() + 35 + 4 * 8);
    qToLittleEndian<int32_t>(-1, shorter.data() + 35 + 4 * 8 + 4);
    qToLittleEndian<int32_t>(-1, shorter.data() + 35 + 5 * 8);
    qToLittleEndian<int32_t>(-1, shorter.data() + 35 + 5 * 8 + 4);
    ASSERT_EQ(ReadInto(three, shorter), 1);
    EXPECT_EQ(three.segmentCount, 3);
    EXPECT_EQ(three.endPoints[1], three.points[3]);
}

TEST_F(LineRecord, TheOlderRecordReadsItsColourOpaqueAndItsOverlappingStyleValues)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    out.WriteI16(KIND_RELATION_LINE);
    out.WriteI32(CRelationLine::kOldRecordSize);
    for (int32_t v : {0, -1})
        out.WriteI32(v);
    for (int32_t end = 0; end < 2; ++end)
        out.WriteI16(0), out.WriteI32(0);
    out.WriteU32(0x0000FF); // red as a Windows colour
    out.WriteU8(0);
    for (tw::Point p : {tw::Point{10, 10}, {-1, -1}, {-1, -1}, {90, 50}, {-1, -1}, {-1, -1}})
        out.WriteI32(p.x), out.WriteI32(p.y);
    out.WriteU16(0x0702); // shape 2; its high byte lands on the width, which the third value overwrites
    out.WriteU16(0x0301); // dash style 1, then dash cap 3
    out.WriteU16(0x0405); // width 5, then dash style 4
    for (uint8_t b : {uint8_t(CRelationLine::ARROW_BOTH), uint8_t(ANCHOR_NONE), uint8_t(ANCHOR_NONE), uint8_t(1)})
        out.WriteU8(b);
    ASSERT_EQ(bytes.size(), 2 + 4 + 83);

    CRelationLine line(&view, nullptr);
    ASSERT_EQ(ReadInto(line, bytes), 1);
    EXPECT_EQ(line.color, 0xFFFF0000u);
    EXPECT_EQ(line.lineShape, LINE_STRAIGHT);
    EXPECT_EQ(line.lineWidth, 5);
    EXPECT_EQ(line.dashStyle, 4);
    EXPECT_EQ(line.dashCap, 3);
    EXPECT_EQ(line.arrowMode, CRelationLine::ARROW_BOTH);
    EXPECT_EQ(line.endPoints[1], (tw::Point{90, 50}));

    // Cut short anywhere, or announcing another size than it holds, the record fails.
    for (qsizetype cut : {qsizetype(10), qsizetype(40), bytes.size() - 1}) {
        CRelationLine partial(&view, nullptr);
        EXPECT_EQ(ReadInto(partial, bytes.left(cut)), 0) << cut;
    }
    QByteArray wrongSize = bytes;
    qToLittleEndian<int32_t>(84, wrongSize.data() + 2);
    CRelationLine other(&view, nullptr);
    EXPECT_EQ(ReadInto(other, wrongSize), 0);
}

TEST_F(LineRecord, TheNestedRecordCarriesTheTopicsHungFromTheLine)
{
    CRelationLine* line = Line(LINE_CURVE, nullptr, 0, nullptr, 0, {100, 100}, {300, 200});
    sheet.AddRootTopic({180, 100, 240, 120}, "hung");
    CTopic* hung = sheet.topics.ItemAt<CTopic>(0);
    hung->connector = line;
    line->attached.Add(hung);

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        tw::BinaryWriter out(buffer);
        CObjectList written;
        ASSERT_EQ(line->WriteTree(out, written), 1);
        EXPECT_EQ(written.Find(line), 0);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(2);
    tw::BinaryReader in(buffer);
    auto* copy = new CRelationLine(&view, &sheet);
    CObjectList created;
    ASSERT_NE(copy->ReadTree(in, created), 0);
    EXPECT_EQ(sheet.lines.Find(copy), 1);
    ASSERT_EQ(copy->attached.GetSize(), 1);
    auto* hungCopy = copy->attached.ItemAt<CTopic>(0);
    EXPECT_EQ(hungCopy->connector, copy);
    EXPECT_EQ(hungCopy->rect, hung->rect);
    EXPECT_EQ(created.Find(hungCopy), 0);
    EXPECT_EQ(buffer.pos(), bytes.size());
}

TEST(LineDocument, LinesOfEveryKindAreSavedAndReopenedRecordByRecord)
{
    QByteArray saved;
    for (const SeedDocument& seed : BuildSeedDocuments())
        if (seed.name == "lines")
            saved = seed.bytes;
    OpenedDocument opened(saved);
    ASSERT_EQ(opened.result, 0);
    const CMapSheet& sheet = opened.sheet;
    ASSERT_EQ(sheet.lines.GetSize(), 4);
    const auto line = [&sheet](int32_t i) { return sheet.lines.ItemAt<CRelationLine>(i); };
    const auto topic = [&sheet](int32_t i) { return sheet.topics.ItemAt<CTopic>(i); };
    // The elbow between two children, with arrowheads at both ends.
    EXPECT_EQ(line(0)->ends[0], topic(1));
    EXPECT_EQ(line(0)->ends[1], topic(2));
    EXPECT_EQ(line(0)->arrowMode, CRelationLine::ARROW_BOTH);
    EXPECT_EQ(topic(1)->attached.Find(line(0)), 0);
    // A curve from the central topic to a free point; a line between free points with a hung topic.
    EXPECT_EQ(line(1)->ends[0], topic(0));
    EXPECT_EQ(line(1)->ends[1], nullptr);
    EXPECT_EQ(line(2)->GetLineEnds(), (std::array<CMapObject*, 2>{nullptr, nullptr}));
    ASSERT_EQ(line(2)->attached.GetSize(), 1);
    EXPECT_EQ(line(2)->attached.ItemAt<CTopic>(0)->connector, line(2));
    // A line ending inside the collapsed branch.
    EXPECT_EQ(line(3)->ends[0], topic(3));
    EXPECT_FALSE(topic(2)->expanded);
    // Every line is in the top-level list where it was.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_GE(sheet.topLevel.Find(line(i)), 0);
    EXPECT_EQ(opened.Saved(), saved);
}
