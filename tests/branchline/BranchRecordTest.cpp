/*
 * Checks the binary record of a branch line: the bytes WriteRecord produces, what ReadRecord makes
 * of the current 80-byte layout and of the older 58-, 59- and 83-byte ones, and that a bad record
 * changes nothing. Current records come from Written, older ones are put together by OlderHead and
 * OlderTail, and Read runs both through an in-memory stream. A record starts with its size, which
 * picks the layout and does not count its own four bytes. Whole lines are compared by writing them
 * again, so what the record does not carry, such as the drawn path, needs checks of its own.
 */
#include "BranchTestSupport.h"

#include "platform/BinaryStream.h"

#include <QBuffer>
#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Little-endian byte fixtures.
struct Bytes {
    QByteArray data;
    // The cast to uint32_t makes the shifts plain bit moves for negative values too: -99 goes out
    // as 9D FF FF FF.
    Bytes& I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.append(char(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& U16(uint16_t v)
    {
        data.append(char(v & 0xFF));
        data.append(char(v >> 8));
        return *this;
    }
    Bytes& U8(uint8_t v)
    {
        data.append(char(v));
        return *this;
    }
};

QByteArray Written(CBranchLine& line)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    EXPECT_EQ(line.WriteRecord(out), 1);
    return bytes;
}

// Returns the result of ReadRecord: the size field on success, -1 on failure. The position is
// stored in both cases, so a test can tell how far a refused record was read.
int32_t Read(CBranchLine& line, const QByteArray& bytes, int64_t* consumed = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    const int32_t result = line.ReadRecord(in);
    if (consumed)
        *consumed = in.Position();
    return result;
}

// memcpy because the offset need not be aligned. The bytes are taken in host order, which matches
// the record on a little-endian machine.
int32_t Int32At(const QByteArray& bytes, int offset)
{
    int32_t v = 0;
    std::memcpy(&v, bytes.constData() + offset, 4);
    return v;
}

uint8_t ByteAt(const QByteArray& bytes, int offset)
{
    return uint8_t(bytes[offset]);
}

// Gives the stored fields recognisable values, so that a field at the wrong offset shows up. The
// coordinates stay small because the reader refuses points far off the map.
void FillDistinct(CBranchLine& line)
{
    line.color = 0x80112233;
    line.color2 = 0x7F445566;
    const tw::Point pts[4] = {{11, 12}, {13, 14}, {15, 16}, {17, 18}};
    std::copy(pts, pts + 4, line.points);
    const int32_t ratios[6] = {-1, 2, -3, 4, -5, 6};
    std::copy(ratios, ratios + 6, line.ratios);
    line.lineShape = LINE_CURVE;
    line.dashStyle = 3;
    line.dashCap = 4;
    line.styleByte4 = 5;
    line.styleByte5 = 6;
    line.lineWidth = 7;
    const uint8_t taper[4] = {21, 22, 23, 24};
    std::copy(taper, taper + 4, line.taper);
    line.arrowMode = 3;
    line.arrowSizeA = 31;
    line.arrowSizeB = 32;
    line.anchors[0] = ANCHOR_BOTTOM_LEFT;
    line.anchors[1] = ANCHOR_TOP_RIGHT;
    line.joinMode = 1;
}

// The shared part of the older layouts: colour, two skipped values, the four points.
Bytes OlderHead(int32_t size)
{
    Bytes b;
    // The head takes 41 bytes after the size: 4 for the colour, 4 + 1 skipped and 8 x 4 for the
    // points. OlderTail adds 17, or 18 with the join byte, which gives 58 and 59; six ratios in
    // between add 24 and give 83. The colour has red in its low byte and no alpha, so 0x00332211
    // must come back as 0xFF112233.
    b.I32(size).I32(0x00332211).I32(-99).U8(0xEE);
    for (int32_t v : {101, 102, 103, 104, 105, 106, 107, 108})
        b.I32(v);
    return b;
}

// The 16-bit style values and the rest of the older layouts.
void OlderTail(Bytes& b, bool joinByte)
{
    // lineShape 3 (its high byte 7 is overwritten), dashStyle 4 and dashCap 2, then lineWidth 5 whose
    // high byte 1 lands on dashStyle.
    b.U16(0x0703).U16(0x0204).U16(0x0105);
    // Each taper byte takes a low byte; the last value's high byte is the join mode.
    b.U16(0x0A01).U16(0x0B02).U16(0x0C03).U16(0x0104);
    b.U8(2).U8(ANCHOR_LEFT).U8(ANCHOR_RIGHT);
    if (joinByte)
        b.U8(0);
}

// Checks only what the three older layouts share; ratios and joinMode differ between them and are
// left to the caller.
void ExpectOlderStyle(const CBranchLine& line, const char* name)
{
    EXPECT_EQ(line.color, 0xFF112233u) << name;
    EXPECT_EQ(line.points[0], (tw::Point{101, 102})) << name;
    EXPECT_EQ(line.points[3], (tw::Point{107, 108})) << name;
    EXPECT_EQ(line.lineShape, 3) << name;
    EXPECT_EQ(line.lineWidth, 5) << name;
    EXPECT_EQ(line.dashStyle, 1) << name;
    EXPECT_EQ(line.dashCap, 2) << name;
    EXPECT_EQ(line.taper[0], 1) << name;
    EXPECT_EQ(line.taper[1], 2) << name;
    EXPECT_EQ(line.taper[2], 3) << name;
    EXPECT_EQ(line.taper[3], 4) << name;
    EXPECT_EQ(line.arrowMode, 2) << name;
    EXPECT_EQ(line.anchors[0], ANCHOR_LEFT) << name;
    EXPECT_EQ(line.anchors[1], ANCHOR_RIGHT) << name;
}

} // namespace

TEST_F(BranchFixture, RecordLayoutAndRoundTrip)
{
    CBranchLine line(nullptr);
    FillDistinct(line);
    const QByteArray bytes = Written(line);
    // 4 bytes of size, then 80: two colours (8), four points (32), six ratios (24) and 16 single
    // bytes.
    ASSERT_EQ(bytes.size(), 84);
    EXPECT_EQ(Int32At(bytes, 0), 80);
    EXPECT_EQ(uint32_t(Int32At(bytes, 4)), 0x80112233u);
    EXPECT_EQ(uint32_t(Int32At(bytes, 8)), 0x7F445566u);
    EXPECT_EQ(Int32At(bytes, 12), 11);
    // The points fill offsets 12 to 43, so 40 is the y of the last one.
    EXPECT_EQ(Int32At(bytes, 40), 18);
    EXPECT_EQ(Int32At(bytes, 44), -1);
    EXPECT_EQ(Int32At(bytes, 64), 6);
    const uint8_t tail[16] = {LINE_CURVE, 3, 4, 5, 6, 7, 21, 22, 23, 24, 3, 31, 32, ANCHOR_BOTTOM_LEFT, ANCHOR_TOP_RIGHT, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ByteAt(bytes, 68 + i), tail[i]) << "offset " << 68 + i;

    CBranchLine copy(nullptr);
    int64_t consumed = 0;
    EXPECT_EQ(Read(copy, bytes, &consumed), 80);
    EXPECT_EQ(consumed, 84);
    EXPECT_EQ(Written(copy), bytes);
}

TEST_F(BranchFixture, RecordOf83BytesCarriesRatiosAndJoinMode)
{
    Bytes b = OlderHead(83);
    for (int32_t v : {201, 202, 203, 204, 205, 206})
        b.I32(v);
    OlderTail(b, true);
    ASSERT_EQ(b.data.size(), 4 + 83);

    CBranchLine line(nullptr);
    // Set to 1 beforehand, so the 0 expected below has to come from the record.
    line.joinMode = 1;
    int64_t consumed = 0;
    EXPECT_EQ(Read(line, b.data, &consumed), 83);
    EXPECT_EQ(consumed, 87);
    ExpectOlderStyle(line, "83");
    const int32_t ratios[6] = {201, 202, 203, 204, 205, 206};
    EXPECT_TRUE(std::equal(line.ratios, line.ratios + 6, ratios));
    EXPECT_EQ(line.joinMode, 0); // the last byte overrides the spilled high byte
    // This layout has a single colour; the second one ends up opaque black.
    EXPECT_EQ(line.color2, 0xFF000000u);
}

TEST_F(BranchFixture, RecordsOf58And59BytesHaveNoRatios)
{
    for (int32_t size : {58, 59}) {
        Bytes b = OlderHead(size);
        OlderTail(b, size == 59);
        ASSERT_EQ(b.data.size(), 4 + size);
        CBranchLine line(nullptr);
        EXPECT_EQ(Read(line, b.data), size);
        ExpectOlderStyle(line, size == 58 ? "58" : "59");
        const int32_t defaults[6] = {120, 150, 70, 145, 50, 50};
        EXPECT_TRUE(std::equal(line.ratios, line.ratios + 6, defaults)) << size;
        EXPECT_EQ(line.joinMode, size == 58 ? 1 : 0) << size; // the high byte of the last 16-bit value
    }
}

TEST_F(BranchFixture, DamagedRecordsFailAndLeaveTheLineAlone)
{
    CBranchLine source(nullptr);
    FillDistinct(source);
    const QByteArray current = Written(source);
    Bytes old83 = OlderHead(83);
    for (int32_t v : {1, 2, 3, 4, 5, 6})
        old83.I32(v);
    OlderTail(old83, true);
    Bytes old59 = OlderHead(59);
    OlderTail(old59, true);

    for (const QByteArray& whole : {current, old83.data, old59.data}) {
        // The cuts fall inside the size field, right after it, inside the first colour (5), among
        // the points (40) and just before the last byte. Fields stored while reading would make
        // the second write differ from the first.
        for (int cut : {0, 3, 4, 5, 12, 40, int(whole.size()) - 1}) {
            CBranchLine line(nullptr);
            const QByteArray before = Written(line);
            EXPECT_EQ(Read(line, whole.left(cut)), -1) << "size " << whole.size() << " cut at " << cut;
            EXPECT_EQ(Written(line), before) << "size " << whole.size() << " cut at " << cut;
        }
    }

    // Sizes of no known layout are refused before anything is read.
    for (int32_t size : {0, -80, 57, 60, 81, 82, 84, 1 << 30}) {
        // Only the size field changes. A position of 4 afterwards shows that a size such as 1 <<
        // 30 is turned down before its data is touched.
        QByteArray bytes = current;
        std::memcpy(bytes.data(), &size, 4);
        CBranchLine line(nullptr);
        int64_t consumed = 0;
        EXPECT_EQ(Read(line, bytes, &consumed), -1) << size;
        EXPECT_EQ(consumed, 4) << size;
    }
}

TEST_F(BranchFixture, RecordsWithPointsFarOffTheMapAreDamaged)
{
    CBranchLine source(nullptr);
    FillDistinct(source);
    // One step past the limit on either side, and INT32_MIN, which has no positive counterpart, so
    // a check by absolute value would overflow.
    for (int32_t far : {tw::kMapCoordinateLimit + 1, -tw::kMapCoordinateLimit - 1, INT32_MIN}) {
        source.points[2] = {5, far};
        // The writer accepts such points; the limit is enforced on reading.
        const QByteArray bytes = Written(source);
        CBranchLine line(nullptr);
        EXPECT_EQ(Read(line, bytes), -1) << far;
        EXPECT_EQ(line.points[2], (tw::Point{-1, -1})) << far;
    }
    // A new line holds -1, -1, so this has to pass although it is negative.
    source.points[2] = {-1, -1};
    CBranchLine line(nullptr);
    EXPECT_EQ(Read(line, Written(source)), 80);
}

TEST_F(BranchFixture, ReadingRebuildsThePathOfALinkedLine)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 5, 360, 35}, LINE_STRAIGHT);
    // Set after the path was built: the record carries the mode and not the path, so the reading
    // line has to lay out the arrowhead.
    child->branchLine.arrowMode = 2;
    const QByteArray bytes = Written(child->branchLine);

    CTopic* other = Child(root, {300, 100, 360, 130});
    ASSERT_EQ(Read(other->branchLine, bytes), 80);
    // The child's centre is at y = 20, that of other at y = 115: the points come from the record,
    // not from the topic read into.
    EXPECT_EQ(other->branchLine.points[0], (tw::Point{300, 20}));
    EXPECT_EQ(other->branchLine.drawPoints[3], other->branchLine.EndArrow()[3]);
    // Halfway between the root's edge at x = 100 and the start at x = 300; it is hit only if the
    // hit area was rebuilt too.
    EXPECT_EQ(other->branchLine.HitTest({200, 20}), 1);
}
