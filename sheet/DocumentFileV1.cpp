// Reading documents of format version 1, which the program no longer writes: texts are UTF-16, the
// default style comes in one of two older forms, and optional blocks follow the header's flags. They
// read into the same state as current documents, which the next save writes in the current format.
#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/WideText.h"
#include "platform/BinaryStream.h"
#include "sheet/DocumentFileData.h"
#include "sheet/MapSheet.h"

#include "platform/TextCodec.h"

#include <QBuffer>
#include <QByteArray>
#include <algorithm>
#include <new>

namespace {

// The header's block flags.
constexpr uint8_t BLOCK_PAGE_RECORD = 0x1;
constexpr uint8_t BLOCK_SCHEDULE_VIEW = 0x2;
constexpr uint8_t BLOCK_PRINT = 0x4;
constexpr uint8_t BLOCK_SLIDES = 0x8;

// The first value of a style record of the older form B.
constexpr int32_t kLineStyleRecordSize = 802;
// A form-B record of node-shape kind carries the shape fields of the default topic format in its block.
constexpr int32_t kShapePictureKind = 15;
constexpr int32_t kShapeFieldsSize = 48;
constexpr int32_t kWideTextUnits = CStyleRecord::kTextSize;

int64_t BytesLeft(tw::BinaryReader& in)
{
    return in.Size() - in.Position();
}

// Moves to the position, which must lie within the data.
bool SeekWithin(tw::BinaryReader& in, int64_t position)
{
    return position >= 0 && position <= in.Size() && in.Seek(position);
}

bool SkipWithin(tw::BinaryReader& in, int64_t count)
{
    return count >= 0 && count <= BytesLeft(in) && in.Skip(count) == count;
}

bool PeekI32(tw::BinaryReader& in, int32_t& value)
{
    const int64_t start = in.Position();
    return in.ReadI32(value) && in.Seek(start);
}

bool ReadWidePrintText(tw::BinaryReader& in, std::string& text)
{
    char field[kWideTextUnits] = {};
    if (!ReadWideString(in, field, kWideTextUnits))
        return false;
    text = tw::FieldText(field, kWideTextUnits);
    return true;
}

// The 166-byte default topic format of form A.
bool ReadNodeFormatRecordW(tw::BinaryReader& in, NodeFormatRecord& record, int32_t& pictureByteCount)
{
    uint32_t address = 0;
    return in.ReadI32(record.size) && in.ReadI32(record.version) && ReadTextFormatBlockW(in, record.text) &&
           record.ReadShapeFields(in) && tw::ReadArray(in, record.margins) && in.ReadI32(record.pictureKind) &&
           in.ReadI32(pictureByteCount) && in.ReadU32(address);
}

// Form A, whose first value is 700: the current record's fields with wide texts and fonts, 1056 bytes,
// and the picture block.
bool ReadStyleRecordV1(tw::BinaryReader& in, CStyleRecord& target)
{
    CStyleRecord record = target;
    int32_t pictureByteCount = 0;
    const bool complete =
        in.Skip(4) == 4 && in.ReadU8(record.sameBranchColour) && tw::ReadArray(in, record.levelPalette) &&
        in.ReadU32(record.defaultBranchColor) && in.ReadU32(record.backgroundColor) &&
        in.ReadU8(record.textInBranchColor) && in.ReadU8(record.layoutStyle) && in.ReadU8(record.levelFontRule) &&
        in.ReadU16(record.rootSiblingGap) && in.ReadU16(record.siblingGap) && in.ReadU16(record.rootChildGap) &&
        in.ReadU16(record.childGap) && ReadNodeFormatRecordW(in, record.nodeFormat, pictureByteCount) &&
        record.ReadBranchDefaults(in) && record.ReadPageFields(in) && ReadWidePrintText(in, record.printText) &&
        ReadLogFontW(in, record.font) && ReadLogFontW(in, record.secondFont) && record.ReadOutlineOptions(in) &&
        tw::ReadArray(in, record.reserved);
    record.nodeFormat.pictureBlock.clear();
    if (!complete || !ReadPictureBlock(in, pictureByteCount, record.nodeFormat.pictureBlock))
        return false;
    // Saved again, the record is a current one whatever size the older file gave it.
    record.size = CStyleRecord::kSize;
    target = std::move(record);
    return true;
}

// Form B, an older 802-byte record, read into the fields of a style record that its conversion takes
// from: the gaps of its one level go to the root level's fields. A record of another size stands for
// the defaults older files start from and is passed over.
bool ReadLineStyleRecordV1(tw::BinaryReader& in, CStyleRecord& older)
{
    InitStyleRecord(older);
    const int64_t start = in.Position();
    int32_t size = 0;
    if (!in.ReadI32(size))
        return false;
    if (size != kLineStyleRecordSize)
        return SeekWithin(in, start + size);
    int32_t pictureByteCount = 0;
    int32_t secondByteCount = 0;
    const bool complete =
        in.Skip(4) == 4 && in.ReadU8(older.sameBranchColour) && tw::ReadArray(in, older.levelPalette) &&
        in.ReadU32(older.defaultBranchColor) && in.Skip(4) == 4 && in.ReadU8(older.textInBranchColor) &&
        in.ReadU8(older.layoutStyle) && in.ReadU8(older.levelFontRule) && in.ReadU16(older.rootSiblingGap) &&
        in.ReadU16(older.rootChildGap) && ReadTextFormatBlockW(in, older.nodeFormat.text) &&
        tw::ReadArray(in, older.nodeFormat.margins) && in.ReadI32(older.nodeFormat.pictureKind) &&
        in.ReadI32(pictureByteCount) && in.Skip(8) == 8 && older.ReadBranchDefaults(in) && in.Skip(68) == 68 &&
        in.ReadI32(secondByteCount) && in.Skip(8) == 8 && in.Skip(2 * kWideTextUnits) == 2 * kWideTextUnits;
    // The second block means nothing to the current format; it is read past.
    std::string secondBlock;
    return complete && ReadPictureBlock(in, pictureByteCount, older.nodeFormat.pictureBlock) &&
           ReadPictureBlock(in, secondByteCount, secondBlock);
}

void ConvertLineStyleRecord(const CStyleRecord& older, CStyleRecord& target)
{
    target.sameBranchColour = older.sameBranchColour;
    target.levelPalette = older.levelPalette;
    target.defaultBranchColor = older.defaultBranchColor;
    target.textInBranchColor = older.textInBranchColor;
    target.layoutStyle = older.layoutStyle;
    target.levelFontRule = older.levelFontRule;
    target.rootSiblingGap = target.siblingGap = older.rootSiblingGap;
    target.rootChildGap = target.childGap = older.rootChildGap;
    NodeFormatRecord& format = target.nodeFormat;
    format.text = older.nodeFormat.text;
    format.margins = older.nodeFormat.margins;
    format.pictureKind = older.nodeFormat.pictureKind;
    target.CopyBranchDefaults(older);
    format.pictureBlock.clear();
    const std::string& block = older.nodeFormat.pictureBlock;
    if (format.pictureKind == NodeFormatRecord::kPictureRaster || format.pictureKind == NodeFormatRecord::kPictureMetafile) {
        format.pictureBlock = block;
    } else if (format.pictureKind == kShapePictureKind && block.size() >= size_t(kShapeFieldsSize)) {
        QByteArray fields(block.data(), kShapeFieldsSize);
        QBuffer buffer(&fields);
        buffer.open(QIODevice::ReadOnly);
        tw::BinaryReader shape(buffer);
        format.ReadShapeFields(shape); // all 48 bytes are there
    }
}

// The 330-byte page record of the header's first block flag, taken into the style record; its size
// field tells how much data follows it.
bool ReadPageRecordV1(tw::BinaryReader& in, CStyleRecord& target, int32_t& trailingSize)
{
    CStyleRecord record = target;
    tw::LogFont unusedFont;
    const bool complete = in.Skip(4) == 4 && in.ReadU32(record.backgroundColor) && in.Skip(4) == 4 &&
                          in.ReadI32(trailingSize) && in.Skip(4) == 4 && record.ReadPageFields(in) &&
                          ReadLogFontW(in, record.font) && ReadLogFontW(in, unusedFont) &&
                          ReadLogFontW(in, record.secondFont) && record.ReadOutlineOptions(in);
    if (!complete)
        return false;
    target = std::move(record);
    return true;
}

// After each style record and the page record: two sizes, the second of which, when above 0, is the
// number of bytes to pass over, else the first.
bool SkipTrailingData(tw::BinaryReader& in, int32_t first)
{
    int32_t second = 0;
    return in.ReadI32(second) && SkipWithin(in, second > 0 ? second : first);
}

// A block stored either as a 0 (absent: left zero) or whole, its first value its own size; a block
// stored shorter than ours fills its first bytes, the rest stay zero. The next block starts after all
// size bytes either way.
bool ReadSizedBlock(tw::BinaryReader& in, uint8_t* block, int32_t size)
{
    std::fill(block, block + size, uint8_t(0));
    int32_t stored = 0;
    if (!PeekI32(in, stored))
        return false;
    if (stored == 0)
        return in.Skip(4) == 4;
    if (stored < 0)
        return false;
    const int32_t taken = std::min(stored, size);
    return in.Read(block, taken) == taken && SkipWithin(in, size - taken);
}

} // namespace

int32_t CMapSheet::ReadStyleRecordsV1(tw::BinaryReader& in, int32_t count, CStyleRecord* target)
{
    CStyleRecord scratch;
    InitStyleRecord(scratch);
    CStyleRecord& style = target ? *target : scratch;
    for (int32_t i = 0; i < count; ++i) {
        int32_t first = 0;
        if (!PeekI32(in, first))
            return 0;
        if (first == CStyleRecord::kSize) {
            // A current-form record anywhere but first is read into a scratch record, so the sizes
            // after it are its own.
            CStyleRecord later;
            if (!ReadStyleRecordV1(in, i == 0 ? style : later))
                return 0;
        } else {
            CStyleRecord older;
            if (!ReadLineStyleRecordV1(in, older))
                return 0;
            if (i == 0) {
                ConvertLineStyleRecord(older, style);
            } else if (i == 1) {
                // The second record gives the deeper levels' gaps.
                style.siblingGap = older.rootSiblingGap;
                style.childGap = older.rootChildGap;
            }
        }
        int32_t trailing = 0;
        if (!in.ReadI32(trailing) || trailing <= 0 || !SkipTrailingData(in, trailing)) {
            style.nodeFormat.pictureBlock.clear();
            return 0;
        }
    }
    return 1;
}

int32_t CMapSheet::LoadV1(QIODevice& file, MapViewServices& window, DocumentFileData& owner)
{
    struct WideTextsWhileReading {
        explicit WideTextsWhileReading(CDocFileHeader* header) { Program().g_loadingHeader = header; }
        ~WideTextsWhileReading() { Program().g_loadingHeader = nullptr; }
    };

    tw::BinaryReader in(file, tw::BinaryReader::kReadInBlocks);
    if (const int32_t refused = OpenHeader(in, window, owner.header, CDocFileHeader::kOlderFormatVersion))
        return refused;
    loadedOlderFormat = 1;
    const WideTextsWhileReading wideTexts(&owner.header);

    CDocFileHeader& header = owner.header;
    try {
        if (header.styleRecordCount != 0 && !ReadStyleRecordsV1(in, header.styleRecordCount, &owner.style))
            return kLoadDamaged;
        if (header.blockFlags & BLOCK_PAGE_RECORD) {
            int32_t trailing = 0;
            if (!ReadPageRecordV1(in, owner.style, trailing) || (trailing > 0 && !SkipTrailingData(in, trailing)))
                return kLoadDamaged;
        }
        if (header.furtherStyleRecordCount != 0 && !ReadStyleRecordsV1(in, header.furtherStyleRecordCount, nullptr))
            return kLoadDamaged;
    } catch (const std::bad_alloc&) {
        return kLoadDamaged;
    }
    return ReadMapBody(in, window, owner);
}

int32_t CMapSheet::ReadTrailerV1(tw::BinaryReader& in, DocumentFileData& owner)
{
    uint16_t stringCount = 0;
    in.ReadU16(stringCount); // a count cut short counts as no strings
    for (int32_t i = 0; i < stringCount; ++i) {
        uint32_t byteLength = 0;
        if (!in.ReadU32(byteLength))
            return kLoadDamaged;
        const int64_t units = byteLength / 2;
        if (units == 0)
            continue;
        std::string raw;
        if (2 * units > BytesLeft(in) || !in.ReadBytes(raw, 2 * units))
            return kLoadDamaged;
        // Strings beyond the five the document holds are read past.
        if (i < DocumentFileData::kInfoStringCount)
            owner.infoStrings[size_t(i)] = Utf16UntilNul(raw);
    }
    CDocFileHeader& header = owner.header;
    if ((header.blockFlags & BLOCK_PRINT) &&
        !ReadSizedBlock(in, owner.printBlock.data(), DocumentFileData::kPrintBlockSize))
        return kLoadDamaged;
    if (header.blockFlags & BLOCK_SCHEDULE_VIEW) {
        std::array<uint8_t, CScheduleViewSettings::kSize> block;
        if (!ReadSizedBlock(in, block.data(), CScheduleViewSettings::kSize))
            return kLoadDamaged;
        owner.scheduleView = CScheduleViewSettings::FromBytes(block);
    }
    if (header.blockFlags & BLOCK_SLIDES)
        ReadSlides(in);
    // The next save writes the current format.
    header.formatVersion = 0;
    header.styleRecordCount = 0;
    header.blockFlags = 0;
    header.furtherStyleRecordCount = 0;
    return 0;
}
