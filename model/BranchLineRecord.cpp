// The branch line's flat record, written after its topic's records without a kind tag, and the older
// layouts it is read from.
#include "model/BranchLine.h"

#include "platform/BinaryStream.h"
#include "platform/DrawingTypes.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Coordinates a map can hold. A damaged record with points beyond this would make the path rebuild
// lay millions of hit squares (or overflow) once the line is linked to its parent.
constexpr int32_t kCoordinateLimit = 1 << 20;

// The stored fields of a line, read into a copy so that a record cut short leaves the line untouched.
struct StoredLine {
    uint32_t color = 0;
    uint32_t color2 = 0;
    tw::Point points[4];
    int32_t ratios[6] = {};
    // lineShape, lineWidth, dashStyle, dashCap, styleByte4, styleByte5, arrowMode, arrowSizeA,
    // arrowSizeB, the two anchors, the four taper bytes and joinMode, in the order of the line's fields.
    uint8_t bytes[16] = {};
};

enum ByteSlot {
    SLOT_SHAPE = 0,
    SLOT_WIDTH = 1,
    SLOT_DASH_STYLE = 2,
    SLOT_DASH_CAP = 3,
    SLOT_STYLE4 = 4,
    SLOT_STYLE5 = 5,
    SLOT_ARROW = 6,
    SLOT_ARROW_A = 7,
    SLOT_ARROW_B = 8,
    SLOT_START_ANCHOR = 9,
    SLOT_END_ANCHOR = 10,
    SLOT_TAPER = 11,
    SLOT_JOIN = 15,
};

// Counts the bytes that arrive.
class CountingReader {
public:
    explicit CountingReader(tw::BinaryReader& in) : in_(in) {}
    bool I32(int32_t& v) { return Take(in_.ReadI32(v), 4); }
    bool U32(uint32_t& v) { return Take(in_.ReadU32(v), 4); }
    bool U16(uint16_t& v) { return Take(in_.ReadU16(v), 2); }
    bool U8(uint8_t& v) { return Take(in_.ReadU8(v), 1); }
    bool Point(tw::Point& p) { return I32(p.x) && I32(p.y); }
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

// The older layouts stored some bytes as 16-bit values overlapping the next byte: each value lands at
// its slot, low byte first, and a later value overwrites the byte an earlier one spilled into.
void PutWord(uint8_t* bytes, int32_t slot, uint16_t value)
{
    bytes[slot] = uint8_t(value);
    bytes[slot + 1] = uint8_t(value >> 8);
}

bool ReadCurrentLayout(CountingReader& in, StoredLine& line)
{
    if (!in.U32(line.color) || !in.U32(line.color2))
        return false;
    for (tw::Point& p : line.points)
        if (!in.Point(p))
            return false;
    for (int32_t& r : line.ratios)
        if (!in.I32(r))
            return false;
    for (int32_t slot : {SLOT_SHAPE, SLOT_DASH_STYLE, SLOT_DASH_CAP, SLOT_STYLE4, SLOT_STYLE5, SLOT_WIDTH})
        if (!in.U8(line.bytes[slot]))
            return false;
    for (int32_t i = 0; i < 4; ++i)
        if (!in.U8(line.bytes[SLOT_TAPER + i]))
            return false;
    for (int32_t slot : {SLOT_ARROW, SLOT_ARROW_A, SLOT_ARROW_B, SLOT_START_ANCHOR, SLOT_END_ANCHOR, SLOT_JOIN})
        if (!in.U8(line.bytes[slot]))
            return false;
    return true;
}

bool ReadOlderLayout(CountingReader& in, int32_t size, StoredLine& line)
{
    uint32_t colorRef = 0;
    int32_t skippedValue = 0;
    uint8_t skippedByte = 0;
    if (!in.U32(colorRef) || !in.I32(skippedValue) || !in.U8(skippedByte))
        return false;
    line.color = tw::OpaqueArgb(colorRef);
    line.color2 = 0xFF000000;
    for (tw::Point& p : line.points)
        if (!in.Point(p))
            return false;
    if (size == CBranchLine::kOldRecordSizeWithRatios) {
        for (int32_t& r : line.ratios)
            if (!in.I32(r))
                return false;
    }
    for (int32_t slot : {SLOT_SHAPE, SLOT_DASH_STYLE, SLOT_WIDTH}) {
        uint16_t word = 0;
        if (!in.U16(word))
            return false;
        PutWord(line.bytes, slot, word);
    }
    for (int32_t i = 0; i < 4; ++i) {
        uint16_t word = 0;
        if (!in.U16(word))
            return false;
        PutWord(line.bytes, SLOT_TAPER + i, word);
    }
    if (!in.U8(line.bytes[SLOT_ARROW]) || !in.U8(line.bytes[SLOT_START_ANCHOR]) || !in.U8(line.bytes[SLOT_END_ANCHOR]))
        return false;
    if (in.count < size && !in.U8(line.bytes[SLOT_JOIN]))
        return false;
    return true;
}

} // namespace

int32_t CBranchLine::WriteRecord(tw::BinaryWriter& out)
{
    bool ok = out.WriteI32(kRecordSize) && out.WriteU32(color) && out.WriteU32(color2);
    for (int32_t i = 0; ok && i < 4; ++i)
        ok = out.WriteI32(points[i].x) && out.WriteI32(points[i].y);
    for (int32_t i = 0; ok && i < 6; ++i)
        ok = out.WriteI32(ratios[i]);
    for (uint8_t b : {lineShape, dashStyle, dashCap, styleByte4, styleByte5, lineWidth})
        ok = ok && out.WriteU8(b);
    for (int32_t i = 0; ok && i < 4; ++i)
        ok = out.WriteU8(taper[i]);
    for (uint8_t b : {arrowMode, arrowSizeA, arrowSizeB, anchors[0], anchors[1], joinMode})
        ok = ok && out.WriteU8(b);
    return ok ? 1 : 0;
}

int32_t CBranchLine::ReadRecord(tw::BinaryReader& in)
{
    int32_t size = 0;
    if (!in.ReadI32(size) || size <= 0)
        return -1;
    // Only the known layouts are read: any other size could only fail after reading past the record.
    if (size != kRecordSize && size != kOldRecordSizeWithRatios && size != kOldRecordSize &&
        size != kOldRecordSizeWithJoin)
        return -1;
    // Fields that a layout does not store keep the line's current values.
    StoredLine line;
    line.color2 = color2;
    std::copy(std::begin(ratios), std::end(ratios), line.ratios);
    const uint8_t current[16] = {lineShape, lineWidth, dashStyle, dashCap, styleByte4, styleByte5, arrowMode, arrowSizeA,
                                 arrowSizeB, anchors[0], anchors[1], taper[0], taper[1], taper[2], taper[3], joinMode};
    std::copy(std::begin(current), std::end(current), line.bytes);

    CountingReader counted(in);
    const bool ok = size == kRecordSize ? ReadCurrentLayout(counted, line) : ReadOlderLayout(counted, size, line);
    if (!ok || counted.count != size)
        return -1;
    for (const tw::Point& p : line.points)
        if (std::abs(int64_t(p.x)) > kCoordinateLimit || std::abs(int64_t(p.y)) > kCoordinateLimit)
            return -1;

    color = line.color;
    color2 = line.color2;
    std::copy(std::begin(line.points), std::end(line.points), points);
    std::copy(std::begin(line.ratios), std::end(line.ratios), ratios);
    const uint8_t* b = line.bytes;
    lineShape = b[SLOT_SHAPE];
    lineWidth = b[SLOT_WIDTH];
    dashStyle = b[SLOT_DASH_STYLE];
    dashCap = b[SLOT_DASH_CAP];
    styleByte4 = b[SLOT_STYLE4];
    styleByte5 = b[SLOT_STYLE5];
    arrowMode = b[SLOT_ARROW];
    arrowSizeA = b[SLOT_ARROW_A];
    arrowSizeB = b[SLOT_ARROW_B];
    anchors[0] = b[SLOT_START_ANCHOR];
    anchors[1] = b[SLOT_END_ANCHOR];
    std::copy(b + SLOT_TAPER, b + SLOT_TAPER + 4, taper);
    joinMode = b[SLOT_JOIN];
    RebuildPath();
    return size;
}
