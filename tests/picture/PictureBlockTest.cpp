// The default format's picture block: captured from a raster or metafile part and applied back.
#include "PictureTestSupport.h"

#include "model/MetafilePart.h"
#include "model/PictureBlock.h"
#include "platform/EmfWriter.h"
#include "platform/EnhancedMetafile.h"
#include "platform/ImageCodec.h"
#include "platform/MemoryZip.h"
#include "sheet/StyleRecord.h"

#include <QImageReader>

namespace picture_test {
namespace {

// Moves the decoded picture to the heap, since SetImage takes over a unique_ptr. Bytes that do not
// decode give null.
std::unique_ptr<tw::RasterImage> Decoded(const QByteArray& bytes)
{
    auto picture = tw::DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
    return picture ? std::make_unique<tw::RasterImage>(std::move(*picture)) : nullptr;
}

// Reads four bytes, lowest first: 2C 01 00 00 gives 0x12C, or 300. The cast through uint8_t keeps
// bytes from 0x80 up from being sign-extended into the higher ones. The caller must make sure that
// at + 4 lies within the block.
uint32_t U32(const std::string& block, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(block[at + i])) << (8 * i);
    return v;
}

// Copies what follows the header. The block must be at least as long as the header, or the length
// turns negative.
QByteArray StoredBytes(const std::string& block)
{
    return QByteArray(block.data() + CPictureBlock::kHeaderSize, qsizetype(block.size()) - CPictureBlock::kHeaderSize);
}

// The format a picture came in decides how it is stored: GIF and PNG as PNG, TIFF and BMP as JPEG.
// The expected format is read from the stored bytes themselves.
TEST(PictureBlock, RasterCapturesKeepPngFormatsAndMakeJpegsOfTheRest)
{
    const struct {
        QByteArray file;
        QByteArray stored;
    } cases[] = {
        {Encoded(Quartered(), "tiff"), "jpeg"},
        {Encoded(Quartered(), "bmp"), "jpeg"},
        {TinyGif(), "png"},
        {Encoded(Quartered(), "png"), "png"},
    };
    for (const auto& c : cases) {
        CPicturePart part;
        ASSERT_NE(part.SetImage(Decoded(c.file)), nullptr);
        NodeFormatRecord record;
        record.pictureKind = NodeFormatRecord::kPictureRaster;
        ASSERT_EQ(CPictureBlock::CaptureFromPart(&record, &part), 1);
        const std::string& block = record.pictureBlock;
        // The header holds the block's total size at 0, the picture's byte count at 4, the stored
        // byte count at 8 and the compression flag at 12. A capture does not compress, so the flag
        // is 0 and both counts agree.
        EXPECT_EQ(U32(block, 0), uint32_t(block.size()));
        EXPECT_EQ(U32(block, 4), U32(block, 8));
        EXPECT_EQ(uint32_t(block.size()), CPictureBlock::kHeaderSize + U32(block, 4));
        EXPECT_EQ(block[12], 0);
        QByteArray stored = StoredBytes(block);
        QBuffer buffer(&stored);
        EXPECT_EQ(QImageReader(&buffer).format(), c.stored);

        // Applied to a new part the picture comes back at its size, the part's corner kept.
        CPicturePart rebuilt;
        // An empty rectangle with its corner at 3, 4, so that its size after applying can come
        // from the picture alone.
        rebuilt.rect = {3, 4, 3, 4};
        ASSERT_EQ(CPictureBlock::ApplyToPart(&record, &rebuilt), 1);
        EXPECT_EQ(rebuilt.GetImageSize(), part.GetImageSize());
        EXPECT_EQ(rebuilt.rect.TopLeft(), (tw::Point{3, 4}));
    }
}

TEST(PictureBlock, ACompressedBlockReadsBackAndBadCountsAreRefused)
{
    const QByteArray png = Encoded(Quartered(), "png");
    const auto zipped =
        tw::ZipSingleItem("picture", std::span(reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size())));
    ASSERT_TRUE(zipped);
    // Builds a block with a header of the caller's choice. The total follows from s, so it can
    // disagree with the bytes really appended; n, s and the total are written lowest byte first.
    const auto blockOf = [](uint32_t n, uint32_t s, uint8_t flag, const std::string& stored) {
        std::string block(CPictureBlock::kHeaderSize, '\0');
        for (auto [at, v] : {std::pair<size_t, uint32_t>{0, CPictureBlock::kHeaderSize + s}, {4, n}, {8, s}})
            for (size_t i = 0; i < 4; ++i)
                block[at + i] = char(uint8_t(v >> (8 * i)));
        block[12] = char(flag);
        return block + stored;
    };
    const std::string zip(zipped->begin(), zipped->end());
    NodeFormatRecord record;
    record.pictureKind = NodeFormatRecord::kPictureRaster;
    record.pictureBlock = blockOf(uint32_t(png.size()), uint32_t(zip.size()), 1, zip);
    CPicturePart part;
    ASSERT_EQ(CPictureBlock::ApplyToPart(&record, &part), 1);
    // In the 40 by 20 image the point 35, 15 lies in the bottom right quarter, which is yellow.
    EXPECT_EQ(part.image->pixels.pixel(35, 15), kYellow);

    // Counts beyond the block's end, and a block of no picture, give 0 and leave the part alone.
    for (const std::string& bad :
         {blockOf(uint32_t(png.size()), uint32_t(zip.size()) + 100, 1, zip),
          blockOf(uint32_t(png.size()) + 100, uint32_t(png.size()), 0, png.toStdString()),
          blockOf(4, 4, 0, "text"), std::string(5, '\1')}) {
        // The same part is used throughout, so its 40 by 20 picture from the compressed block must
        // outlast each refusal. The last block, five bytes, ends before the header does.
        record.pictureBlock = bad;
        EXPECT_EQ(CPictureBlock::ApplyToPart(&record, &part), 0);
        EXPECT_EQ(part.GetImageSize(), (tw::Size{40, 20}));
    }
}

// A metafile is stored as its plain bytes, with no header in front, unlike a raster picture. The
// kind in the record must match the part, and a failed capture leaves the earlier block as it was.
TEST(PictureBlock, MetafilesAndMismatchesFailWithoutTouchingTheOldBlock)
{
    tw::EmfWriter writer;
    const std::vector<uint8_t> bits = writer.Finish({0, 0, 19, 9}, {0, 0, 529, 264}, tw::kDefaultReferenceDevice);
    CMetafilePart part(nullptr, nullptr);
    ASSERT_NE(part.SetMetafile(tw::EnhancedMetafile::FromBytes(bits)), nullptr);
    NodeFormatRecord record;
    record.pictureKind = NodeFormatRecord::kPictureMetafile;
    ASSERT_EQ(CPictureBlock::CaptureFromPart(&record, &part), 1);
    EXPECT_EQ(record.pictureBlock, std::string(bits.begin(), bits.end()));
    CMetafilePart rebuilt(nullptr, nullptr);
    ASSERT_EQ(CPictureBlock::ApplyToPart(&record, &rebuilt), 1);
    EXPECT_EQ(rebuilt.metafile->Bytes(), bits);

    // A metafile part without metafile, a part of the other kind, a kind of no picture: 0, block kept.
    const std::string kept = record.pictureBlock;
    CMetafilePart empty(nullptr, nullptr);
    CPicturePart raster;
    EXPECT_EQ(CPictureBlock::CaptureFromPart(&record, &empty), 0);
    EXPECT_EQ(CPictureBlock::CaptureFromPart(&record, &raster), 0);
    EXPECT_EQ(CPictureBlock::CaptureFromPart(nullptr, &part), 0);
    // The part is a good metafile, so the refusal here can come from the record's kind alone.
    record.pictureKind = 0;
    EXPECT_EQ(CPictureBlock::CaptureFromPart(&record, &part), 0);
    EXPECT_EQ(record.pictureBlock, kept);

    // Bytes that are no metafile of any kind apply nothing.
    record.pictureKind = NodeFormatRecord::kPictureMetafile;
    record.pictureBlock = std::string(64, 'x');
    EXPECT_EQ(CPictureBlock::ApplyToPart(&record, &rebuilt), 0);
    // A failed apply keeps the part's earlier metafile too.
    EXPECT_EQ(rebuilt.metafile->Bytes(), bits);
}

} // namespace
} // namespace picture_test
