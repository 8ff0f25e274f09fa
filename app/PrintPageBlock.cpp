/*
 * Reads and writes the print-area flag and the header and footer records inside the stored print
 * block. Each access turns a fixed byte offset into a value, so the layout depends on neither the
 * compiler's structure padding nor the machine's byte order. The band functions pick the header or
 * footer record first and then add the same field offsets to it. Bytes that no field covers keep
 * their stored values.
 */
#include "app/PrintPageBlock.h"

#include <algorithm>
#include <cstring>

namespace {

// Offsets in the block: its size, the print-area flag, then the header and the footer records, each
// laid out as point size, style byte (three bytes of padding), colour, face name, alignment, band
// height and text.
constexpr size_t kPrintAreaOffset = 4;
constexpr size_t kHeaderOffset = 8;
// The text field ends the record: 52 + 260 = 312. The footer therefore starts at 8 + 312 = 320 and
// ends at 632, inside the 636-byte block.
constexpr size_t kBandRecordSize = 312;
constexpr size_t kStyleField = 4;
constexpr size_t kColorField = 8;
constexpr size_t kFaceField = 12;
constexpr size_t kFaceSize = 32;
constexpr size_t kAlignmentField = 44;
constexpr size_t kBandHeightField = 48;
constexpr size_t kTextField = 52;
constexpr size_t kTextSize = 260;

uint32_t ReadU32(const PrintBlockBytes& block, size_t at)
{
    // The lowest byte comes first: bytes 2C 01 00 00 read as 300.
    return uint32_t(block[at]) | uint32_t(block[at + 1]) << 8 | uint32_t(block[at + 2]) << 16 |
           uint32_t(block[at + 3]) << 24;
}

void WriteU32(PrintBlockBytes& block, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        block[at + i] = uint8_t(value >> (8 * i));
}

// A zero-terminated text of a fixed field; an unterminated one ends with the field.
std::string ReadField(const PrintBlockBytes& block, size_t at, size_t size)
{
    const auto* start = reinterpret_cast<const char*>(block.data() + at);
    return std::string(start, strnlen(start, size));
}

void WriteField(PrintBlockBytes& block, size_t at, size_t size, const std::string& text)
{
    // Clearing the whole field first leaves no remains of a longer old text behind a shorter one.
    std::fill_n(block.begin() + ptrdiff_t(at), size, uint8_t(0));
    // One byte stays zero as the terminator, so a face name keeps at most 31 bytes and a band text
    // at most 259.
    std::memcpy(block.data() + at, text.data(), std::min(text.size(), size - 1));
}

size_t BandOffset(bool header)
{
    return header ? kHeaderOffset : kHeaderOffset + kBandRecordSize;
}

} // namespace

bool GetPrintAreaFlag(const PrintBlockBytes& block)
{
    return ReadU32(block, kPrintAreaOffset) != 0;
}

void SetPrintAreaFlag(PrintBlockBytes& block, bool on)
{
    WriteU32(block, kPrintAreaOffset, on ? 1 : 0);
}

PageBandText ReadPageBand(const PrintBlockBytes& block, bool header)
{
    const size_t at = BandOffset(header);
    PageBandText band;
    band.pointSize = int32_t(ReadU32(block, at));
    band.style = block[at + kStyleField];
    band.color = ReadU32(block, at + kColorField);
    band.face = ReadField(block, at + kFaceField, kFaceSize);
    band.alignment = ReadU32(block, at + kAlignmentField);
    band.bandHeight = int32_t(ReadU32(block, at + kBandHeightField));
    band.text = ReadField(block, at + kTextField, kTextSize);
    return band;
}

void WritePageBand(PrintBlockBytes& block, bool header, const PageBandText& band)
{
    const size_t at = BandOffset(header);
    WriteU32(block, at, uint32_t(band.pointSize));
    // Only the style byte is written; the three padding bytes after it stay as stored.
    block[at + kStyleField] = band.style;
    WriteU32(block, at + kColorField, band.color);
    WriteField(block, at + kFaceField, kFaceSize, band.face);
    WriteU32(block, at + kAlignmentField, band.alignment);
    WriteU32(block, at + kBandHeightField, uint32_t(band.bandHeight));
    WriteField(block, at + kTextField, kTextSize, band.text);
}
