/*
 * Builds enhanced-metafile records as little-endian bytes in one growing buffer. A caller opens a
 * record with Begin, appends its fields with the typed writers and closes it with End, which pads
 * it and fills in its size. Only the latest record's start is kept, so records can't be nested.
 * Finish adds the end record, puts a header in front from the counters kept along the way, and
 * resets the writer for another metafile. WithDescription edits such finished bytes afterwards.
 */
#include "platform/EmfWriter.h"

#include <algorithm>
#include <cstring>

namespace tw {

namespace {

void PutU32(std::vector<uint8_t>& bytes, std::size_t offset, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = uint8_t(v >> (8 * i));
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, std::size_t offset)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(bytes[offset + i]) << (8 * i);
    return v;
}

} // namespace

EmfWriter::EmfWriter()
{
    handlesInUse_.push_back(true); // index 0 is the metafile itself
}

std::size_t EmfWriter::Begin(emf::RecordType type)
{
    recordStart_ = bytes_.size();
    U32(type);
    // A placeholder for the size, which End overwrites at recordStart_ + 4 once the length is
    // known.
    U32(0);
    return recordStart_;
}

void EmfWriter::U16(uint16_t v)
{
    bytes_.push_back(uint8_t(v));
    bytes_.push_back(uint8_t(v >> 8));
}

void EmfWriter::U32(uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(uint8_t(v >> (8 * i)));
}

void EmfWriter::F32(float v)
{
    uint32_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    U32(raw);
}

void EmfWriter::Bytes(std::span<const uint8_t> bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void EmfWriter::Rectangle(const Rect& r)
{
    I32(r.left);
    I32(r.top);
    I32(r.right);
    I32(r.bottom);
}

void EmfWriter::Point(int32_t x, int32_t y)
{
    I32(x);
    I32(y);
}

void EmfWriter::Transform(const QTransform& t)
{
    for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        F32(float(v));
}

void EmfWriter::End()
{
    // Earlier records end on four-byte boundaries, so aligning the whole buffer aligns this
    // record: 10 bytes become 12. The size written next counts the padding and the eight bytes
    // from Begin.
    while (bytes_.size() % 4 != 0)
        bytes_.push_back(0);
    PutU32(bytes_, recordStart_ + 4, uint32_t(bytes_.size() - recordStart_));
    ++records_;
}

void EmfWriter::PatchI32(std::size_t offset, int32_t v)
{
    // An offset without four written bytes behind it is ignored silently. Offsets count from a
    // buffer that has no header yet, so they hold only until Finish.
    if (offset + 4 <= bytes_.size())
        PutU32(bytes_, offset, uint32_t(v));
}

void EmfWriter::Simple(emf::RecordType type)
{
    Begin(type);
    End();
}

void EmfWriter::Simple(emf::RecordType type, uint32_t a)
{
    Begin(type);
    U32(a);
    End();
}

void EmfWriter::Simple(emf::RecordType type, int32_t a, int32_t b)
{
    Begin(type);
    I32(a);
    I32(b);
    End();
}

uint32_t EmfWriter::AllocateHandle()
{
    // With no free slot, find gives end(), whose index is the table's size, and UseHandle then
    // grows the table by one. Slot 0 stays true, so it is never handed out.
    const auto free = std::find(handlesInUse_.begin(), handlesInUse_.end(), false);
    const uint32_t handle = uint32_t(free - handlesInUse_.begin());
    UseHandle(handle);
    return handle;
}

void EmfWriter::Release(uint32_t handle)
{
    if (handle > 0 && handle < handlesInUse_.size())
        handlesInUse_[handle] = false;
}

void EmfWriter::UseHandle(uint32_t handle)
{
    if (handle >= handlesInUse_.size())
        handlesInUse_.resize(handle + 1, false);
    handlesInUse_[handle] = true;
    // One more than the highest handle ever used; Release doesn't lower it, because the header
    // needs the size of the whole table.
    handleCount_ = std::max(handleCount_, handle + 1);
}

std::vector<uint8_t> EmfWriter::Finish(const Rect& bounds, const Rect& frame, const ReferenceDevice& reference)
{
    Begin(emf::EMR_EOF);
    U32(0);  // no palette entries
    U32(16); // where they would be
    U32(20); // this record's size, repeated last
    End();

    // The records are set aside so that the header starts at offset 0 of an empty buffer and End
    // patches its size there. The field order below fixes the offsets that WithDescription and
    // EnhancedMetafile read.
    std::vector<uint8_t> body;
    body.swap(bytes_);
    Begin(emf::EMR_HEADER);
    Rectangle(bounds);
    Rectangle(frame);
    U32(emf::kSignature);
    U32(emf::kVersion);
    const uint32_t total = uint32_t(emf::kHeaderSizeWithMicrometres + body.size());
    U32(total);
    // The end record is already counted, but the header's own End hasn't run yet, hence the 1.
    U32(records_ + 1);
    U16(uint16_t(std::min<uint32_t>(handleCount_, 0xFFFF)));
    U16(0);
    U32(0); // no description
    U32(0);
    U32(0); // no palette
    Point(reference.pixels.cx, reference.pixels.cy);
    // Whole millimetres, rounded to nearest: 381000 micrometres give 381.
    Point((reference.micrometres.cx + 500) / 1000, (reference.micrometres.cy + 500) / 1000);
    U32(0); // no pixel format
    U32(0);
    U32(0); // no OpenGL
    Point(reference.micrometres.cx, reference.micrometres.cy);
    End();
    bytes_.insert(bytes_.end(), body.begin(), body.end());

    std::vector<uint8_t> result;
    result.swap(bytes_);
    records_ = 0;
    handlesInUse_.assign(1, true);
    handleCount_ = 1;
    return result;
}

std::vector<uint8_t> WithDescription(std::vector<uint8_t> metafile, std::u16string_view description)
{
    constexpr std::size_t kRecordSizeAt = 4;
    constexpr std::size_t kTotalSizeAt = 48;
    constexpr std::size_t kDescriptionLengthAt = 60;
    constexpr std::size_t kDescriptionOffsetAt = 64;
    constexpr uint32_t kHeaderSize = emf::kHeaderSizeWithMicrometres;
    // The length test comes first because GetU32 doesn't check its range.
    if (metafile.size() < kHeaderSize || GetU32(metafile, kRecordSizeAt) != kHeaderSize ||
        GetU32(metafile, kDescriptionLengthAt) != 0)
        return metafile;
    const uint32_t length = uint32_t(description.size() + 1);
    // Two bytes per unit, rounded up to whole words: "ab" has length 3 with its zero, so 6 bytes
    // become 8. The zero fill supplies both terminator and padding.
    const uint32_t padded = (length * 2 + 3) & ~3u;
    std::vector<uint8_t> text(padded, 0);
    for (std::size_t i = 0; i < description.size(); ++i) {
        text[2 * i] = uint8_t(description[i]);
        text[2 * i + 1] = uint8_t(description[i] >> 8);
    }
    // The text goes right behind the fixed fields and becomes part of the header record, so both
    // the record's size and the metafile's total must grow by the padded length.
    metafile.insert(metafile.begin() + kHeaderSize, text.begin(), text.end());
    PutU32(metafile, kRecordSizeAt, kHeaderSize + padded);
    PutU32(metafile, kTotalSizeAt, GetU32(metafile, kTotalSizeAt) + padded);
    PutU32(metafile, kDescriptionLengthAt, length);
    PutU32(metafile, kDescriptionOffsetAt, kHeaderSize);
    return metafile;
}

} // namespace tw
