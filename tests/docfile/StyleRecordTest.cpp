/*
 * Compares style records byte for byte with expected images built by hand, then checks reading.
 * Golden holds such an image: zeros, with fields placed at their file offsets. The new-document
 * style and the initialised style share PutCommonStyle and add their own fields on top. The later
 * tests write a style with unusual values, read it back, cut its bytes at each length and overfill
 * its print text. A picture block, if there is one, follows the 700 fixed bytes.
 */
#include "DocFileTestSupport.h"
#include "sheet/StyleRecord.h"

#include <gtest/gtest.h>

using namespace docfile_test;

namespace {

// Each byte a test does not set stays zero, so comparing with the whole image also checks that the
// record writes zeros there. Numbers are placed little-endian on whatever machine runs the test.
// Offsets are not checked, so a field must lie inside the size given.
class Golden {
public:
    explicit Golden(qsizetype size) : bytes(size, '\0') {}
    void I32(qsizetype offset, int32_t v) { qToLittleEndian(v, bytes.data() + offset); }
    void U16(qsizetype offset, uint16_t v) { qToLittleEndian(v, bytes.data() + offset); }
    void U8(qsizetype offset, uint8_t v) { bytes[offset] = char(v); }
    // Replaces as many bytes as the text has, without its ending zero, so the image keeps its size
    // as long as the text ends inside it.
    void Text(qsizetype offset, const char* text) { bytes.replace(offset, qsizetype(std::strlen(text)), text); }
    QByteArray bytes;
};

// The parts both the new-document style and the older files' style share.
void PutCommonStyle(Golden& g)
{
    g.I32(0, 700);
    const uint32_t palette[12] = {0xFFF16122, 0xFFFBA926, 0xFFFFC20E, 0xFF7BC24A, 0xFF66B04C, 0xFF009B98,
                                  0xFF007AC2, 0xFF0063A9, 0xFF6A4D9F, 0xFF963393, 0xFFC8208E, 0xFFED1860};
    // The palette starts at the odd offset 5. Its twelfth entry sits at 5 + 4 * 11 = 49, and the
    // next field follows directly at 53.
    for (int i = 0; i < 12; ++i)
        g.I32(5 + 4 * i, int32_t(palette[i]));
    g.I32(53, int32_t(0xFF000000));
    g.I32(57, 0xFFFFFF);
    g.U16(64, 20);
    g.U16(66, 10);
    g.U16(68, 60);
    g.U16(70, 40);
    g.U8(209, 2);
    g.U8(213, 20);
    g.U8(214, 20);
    g.U8(217, 1);
    for (int i = 0; i < 4; ++i)
        g.I32(222 + 4 * i, 1500);
    g.I32(238, 2);
    g.U8(625, 1);
    g.I32(626, 4);
    g.U8(630, 1);
    g.I32(631, 4);
}

QByteArray StyleBytes(const CStyleRecord& record)
{
    // ASSERT_TRUE leaves only the lambda, so after a failed write the test is marked as failed but
    // StyleBytes still returns.
    return BytesOf([&](tw::BinaryWriter& out) { ASSERT_TRUE(record.Write(out)); });
}

} // namespace

TEST(StyleRecord, NewDocumentBytes)
{
    FaceString face;
    Golden g(700);
    PutCommonStyle(g);
    g.U8(4, 1);
    g.U8(62, 2);
    g.U8(207, 3);
    g.U8(215, 14);
    g.U8(216, 14);
    g.I32(505, 24);
    g.I32(521, 700);
    g.U8(528, 1);
    g.Text(533, kFace);
    g.I32(565, 9);
    g.I32(581, 400);
    g.U8(588, 1);
    g.Text(593, kFace);
    EXPECT_EQ(StyleBytes(CStyleRecord{}), g.bytes);
}

TEST(StyleRecord, InitStyleRecordBytes)
{
    FaceString face;
    Golden g(700);
    PutCommonStyle(g);
    g.U8(62, 1);
    g.U8(63, 1);
    // The default topic format inside it.
    g.I32(80, -18);
    g.I32(89, 0xFFFFFF);
    g.U8(93, 1);
    g.Text(94, kFace);
    g.I32(126, 1);
    for (int i = 0; i < 4; ++i)
        g.I32(178 + 4 * i, 10);
    g.U8(206, 1);
    g.U8(207, 1);
    g.U8(215, 15);
    g.U8(216, 8);
    g.U8(220, 7);
    g.U8(221, 5);
    CStyleRecord record;
    // Text and picture are set first so that the comparison shows InitStyleRecord clearing what
    // the record held before.
    record.printText = "changed";
    record.nodeFormat.pictureBlock = "xyz";
    InitStyleRecord(record);
    EXPECT_EQ(StyleBytes(record), g.bytes);
}

TEST(StyleRecord, InitTextFormatRecordBytes)
{
    FaceString face;
    // The heights fit 14 points at each resolution, rounded to the nearest pixel: 14 * 96 / 72 =
    // 18.67 gives 19, and 14 * 120 / 72 = 23.33 gives 23. The minus sign is the LOGFONT way of
    // asking for character height.
    for (const auto& [resolution, height] : {std::pair{96, -19}, std::pair{72, -14}, std::pair{120, -23}}) {
        Golden g(134);
        g.I32(0, 134);
        g.I32(4, 1);
        g.I32(8, height);
        g.I32(17, 0xFFFFFF);
        g.U8(21, 1);
        g.Text(22, kFace);
        g.I32(58, 3);
        g.I32(62, 0x666666);
        g.I32(66, 0xFFFFFF);
        g.I32(74, 1);
        g.I32(78, -1);
        g.I32(90, 1);
        g.I32(94, 1);
        g.I32(102, 0xFFFFFF);
        for (int i = 0; i < 4; ++i)
            g.I32(106 + 4 * i, 10);
        NodeFormatRecord record;
        record.shapeKind = 9;
        record.pictureKind = 5;
        record.pictureBlock = "old picture";
        InitTextFormatRecord(record, resolution);
        EXPECT_EQ(BytesOf([&](tw::BinaryWriter& out) { record.Write(out); }), g.bytes) << resolution;
        EXPECT_TRUE(record.pictureBlock.empty());
    }
}

namespace {

CStyleRecord UnusualStyle()
{
    CStyleRecord record;
    InitTextFormatRecord(record.nodeFormat, 96);
    record.sameBranchColour = 0;
    // The last palette entry here and the last reserved byte below are set so that a copy stopping
    // one element short is noticed.
    record.levelPalette[11] = 0x12345678;
    record.childGap = 65535;
    CLabelFormat label;
    label.font.weight = tw::FW_BOLD;
    label.font.strikeOut = 1;
    label.SetFaceName("Face");
    label.flags = 6;
    record.nodeFormat.text = label.ToFileBlock();
    record.nodeFormat.fill = {1, 4, 2, 0x112233, 0x445566};
    record.nodeFormat.pictureKind = NodeFormatRecord::kPictureRaster;
    // The zero inside the block and the explicit length of 8 catch code that treats the picture as
    // a zero-terminated string, which would keep only "pic".
    record.nodeFormat.pictureBlock = std::string("pic\0ture", 8);
    record.taper = {1, 2, 3, 4};
    record.pageRect = {-1, 2, -3, 4};
    record.printText = "header text";
    record.font.italic = 1;
    record.secondFont.pitchAndFamily = 34;
    record.outlineValue2 = -7;
    record.reserved[63] = 0xAB;
    return record;
}

} // namespace

TEST(StyleRecord, RoundTripKeepsEveryFieldAndThePictureBlock)
{
    const CStyleRecord record = UnusualStyle();
    QByteArray bytes = StyleBytes(record);
    ASSERT_EQ(bytes.size(), 700 + 8);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 198), 8); // the picture byte count
    EXPECT_EQ(ValueAt<int32_t>(bytes, 202), 0); // the block's address is never stored
    EXPECT_EQ(bytes.mid(700), QByteArray("pic\0ture", 8));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    CStyleRecord back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back, record);
    // Nothing may be left over: the read has to take the 700 fixed bytes and the 8 picture bytes
    // exactly.
    EXPECT_TRUE(in.AtEnd());
}

TEST(StyleRecord, ShortOrOversizedDataLeavesTheRecordUnchanged)
{
    QByteArray full = StyleBytes(UnusualStyle());
    // Every cut, in the fixed part and in the picture block.
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        QByteArray bytes = full.left(cut);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        tw::BinaryReader in(buffer);
        CStyleRecord record;
        ASSERT_FALSE(record.Read(in)) << cut;
        // A read that fails must not leave half the fields filled in. For cuts from 700 to 707 the
        // fixed part is complete and only the picture is short, so even then nothing may be taken
        // over.
        ASSERT_EQ(record, CStyleRecord{}) << cut;
    }
    // A picture count far beyond the data is refused before anything is allocated for it.
    qToLittleEndian<int32_t>(0x7FFFFFFF, full.data() + 198);
    QBuffer buffer(&full);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    CStyleRecord record;
    EXPECT_FALSE(record.Read(in));
}

TEST(StyleRecord, PrintTextIsCutWithoutSplittingACharacter)
{
    CStyleRecord record;
    record.printText = std::string(258, 'a') + kFace; // the last character would need bytes 259 and 260
    const QByteArray bytes = StyleBytes(record);
    // The print text takes 260 bytes from offset 245. A two-byte character after the 258 letters
    // would fill the field to its last byte and leave no ending zero, so the whole character is
    // dropped and both bytes stay zero.
    EXPECT_EQ(bytes.mid(245, 260), QByteArray(258, 'a') + QByteArray(2, '\0'));
}
