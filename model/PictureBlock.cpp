/*
 * Moves a topic's picture into a format record and back. A raster is encoded as an image file
 * behind a small header of counts, while a metafile's bytes are stored bare. The topic functions
 * find the part that matches the record's picture kind and pass it to the part functions, which
 * choose the raster or metafile path. Both directions return 1 on success and 0 when nothing was
 * transferred.
 */
#include "model/PictureBlock.h"

#include "model/MetafilePart.h"
#include "model/PicturePart.h"
#include "model/Topic.h"
#include "platform/EnhancedMetafile.h"
#include "platform/ImageCodec.h"
#include "platform/MemoryZip.h"
#include "sheet/StyleRecord.h"

#include <cstring>
#include <span>
#include <vector>

namespace {

constexpr int kJpegQuality = 90;
// The header starts with a 32-bit total of header and data. The data's unpacked size, its stored
// size and the compression flag follow at these offsets.
constexpr size_t kDataCountAt = 4;
constexpr size_t kStoredCountAt = 8;
constexpr size_t kCompressedFlagAt = 12;

// Reads a little-endian value whatever the host's byte order: 10 02 00 00 in hex gives 0x210, or
// 528. The uint8_t cast keeps bytes from 0x80 up from being sign-extended. The caller must make
// sure that at + 4 lies within the block.
uint32_t U32At(const std::string& block, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(block[at + i])) << (8 * i);
    return v;
}

void PutU32(std::string& block, size_t at, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        block[at + i] = char(uint8_t(v >> (8 * i)));
}

// Icons, PNG and GIF pictures are kept as PNG, every other picture as a JPEG.
const char* CaptureMimeType(tw::ImageRawFormat format)
{
    switch (format) {
    case tw::ImageRawFormat::Icon:
    case tw::ImageRawFormat::Png:
    case tw::ImageRawFormat::Gif: return "image/png";
    default: return "image/jpeg";
    }
}

// Both topic functions test this before narrowing the kind to 16 bits for FindPart, so a larger
// value can't be cut down to a valid kind.
bool IsPictureKind(int32_t kind)
{
    return kind == NodeFormatRecord::kPictureRaster || kind == NodeFormatRecord::kPictureMetafile;
}

int32_t CaptureRaster(NodeFormatRecord& record, const CPicturePart& part)
{
    if (!part.image)
        return 0;
    const char* mimeType = CaptureMimeType(part.image->rawFormat);
    // The quality applies to JPEG only; other types pass -1. qstrcmp compares the text, so the
    // choice does not rest on two literals sharing an address.
    const std::optional<QByteArray> encoded =
        tw::EncodeImage(part.image->pixels, mimeType, qstrcmp(mimeType, "image/jpeg") == 0 ? kJpegQuality : -1);
    if (!encoded)
        return 0;
    const uint32_t n = uint32_t(encoded->size());
    // The zero fill also leaves the compression flag at 0, so ApplyRaster takes the data as it
    // stands. That is why both counts below are the same n.
    std::string block(CPictureBlock::kHeaderSize + n, '\0');
    PutU32(block, 0, CPictureBlock::kHeaderSize + n);
    PutU32(block, kDataCountAt, n);
    PutU32(block, kStoredCountAt, n);
    std::memcpy(block.data() + CPictureBlock::kHeaderSize, encoded->constData(), n);
    record.pictureBlock = std::move(block);
    return 1;
}

int32_t ApplyRaster(const std::string& block, CPicturePart& part)
{
    // The size test must come first, because the header reads below don't check bounds. A stored
    // total of 0 counts as no picture.
    if (block.size() < size_t(CPictureBlock::kHeaderSize) || U32At(block, 0) == 0)
        return 0;
    const uint32_t dataCount = U32At(block, kDataCountAt);
    const uint32_t storedCount = U32At(block, kStoredCountAt);
    const size_t available = block.size() - CPictureBlock::kHeaderSize;
    const auto* stored = reinterpret_cast<const uint8_t*>(block.data()) + CPictureBlock::kHeaderSize;
    std::vector<uint8_t> data;
    // Counts that run past the block's end are refused rather than read past it.
    if (block[kCompressedFlagAt] != 0) {
        if (storedCount > available)
            return 0;
        // The buffer is sized to the declared unpacked length for the extraction, then cut to the
        // bytes actually produced, so the decoder sees no padding.
        data.resize(dataCount);
        const std::optional<size_t> extracted = tw::ExtractFirstItem(std::span(stored, storedCount), data);
        if (!extracted)
            return 0;
        data.resize(*extracted);
    } else {
        if (dataCount > available)
            return 0;
        data.assign(stored, stored + dataCount);
    }
    // Decoding finishes before the part is touched, so bad data leaves its present image in place.
    std::optional<tw::RasterImage> picture = tw::DecodeImage(data);
    if (!picture)
        return 0;
    part.SetImage(std::make_unique<tw::RasterImage>(std::move(*picture)));
    return 1;
}

} // namespace

int32_t CPictureBlock::CaptureFromPart(NodeFormatRecord* record, CMapObject* part)
{
    if (!record || !part)
        return 0;
    // The record's kind and the part's kind must agree. On a mismatch or a missing picture the
    // function returns 0 and the record keeps whatever block it had.
    if (record->pictureKind == NodeFormatRecord::kPictureMetafile && part->kind == KIND_METAFILE) {
        const auto* metafilePart = static_cast<const CMetafilePart*>(part);
        if (!metafilePart->metafile || metafilePart->metafile->Bytes().empty())
            return 0;
        const std::vector<uint8_t>& bits = metafilePart->metafile->Bytes();
        record->pictureBlock.assign(bits.begin(), bits.end());
        return 1;
    }
    if (record->pictureKind == NodeFormatRecord::kPictureRaster && part->kind == KIND_PICTURE)
        return CaptureRaster(*record, *static_cast<const CPicturePart*>(part));
    return 0;
}

int32_t CPictureBlock::CaptureFromTopic(NodeFormatRecord* record, CTopic* topic)
{
    if (!record || !topic || !IsPictureKind(record->pictureKind))
        return 0;
    // The picture kind doubles as the part kind to look for. When the topic has no such part, the
    // null check in CaptureFromPart turns that into 0.
    return CaptureFromPart(record, topic->FindPart(uint16_t(record->pictureKind)));
}

int32_t CPictureBlock::ApplyToPart(const NodeFormatRecord* record, CMapObject* part)
{
    if (!record || !part || record->pictureBlock.empty())
        return 0;
    if (record->pictureKind == NodeFormatRecord::kPictureMetafile && part->kind == KIND_METAFILE) {
        auto* metafilePart = static_cast<CMetafilePart*>(part);
        const auto* bits = reinterpret_cast<const uint8_t*>(record->pictureBlock.data());
        // The metafile is built first and handed over only on success, so unusable bytes don't
        // cost the part the one it has.
        std::unique_ptr<tw::EnhancedMetafile> made =
            metafilePart->MetafileFromBits(std::span(bits, record->pictureBlock.size()));
        if (!made)
            return 0;
        metafilePart->SetMetafile(std::move(made));
        return 1;
    }
    if (record->pictureKind == NodeFormatRecord::kPictureRaster && part->kind == KIND_PICTURE)
        return ApplyRaster(record->pictureBlock, *static_cast<CPicturePart*>(part));
    return 0;
}

int32_t CPictureBlock::ApplyToTopic(const NodeFormatRecord* record, CTopic* topic)
{
    if (!record || !topic || !IsPictureKind(record->pictureKind))
        return 0;
    return ApplyToPart(record, topic->FindPart(uint16_t(record->pictureKind)));
}
