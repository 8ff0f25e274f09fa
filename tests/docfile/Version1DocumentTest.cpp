// Documents of the older format version 1: both forms of the default style, the page record, wide
// texts, sized blocks and the header's flags read into the state a current document holds, which then
// saves in the current format.
#include "DocFileTestSupport.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/TextCodec.h"
#include "support/HostileDocuments.h"
#include "support/OlderDocuments.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

using namespace docfile_test;

namespace {

class Version1Document : public ::testing::Test {
protected:
    // The program state is shared by the whole process, so it is reset before and after each test
    // to keep one load from influencing the next.
    void SetUp() override { Program().Reset(); }
    void TearDown() override { Program().Reset(); }

    // Builds the whole set of sample documents on each call and picks one by name. An unknown name
    // marks the test as failed and returns empty bytes; the test itself goes on, so its own check
    // of the load result should follow.
    static QByteArray Named(const std::string& name)
    {
        for (const SeedDocument& seed : older::BuildVersion1Documents())
            if (seed.name == name)
                return seed.bytes;
        ADD_FAILURE() << "no document " << name;
        return {};
    }

    FaceString face_;
};

// The expected texts are written here in UTF-8, while the loaded document holds them in the ANSI
// code page, so they are converted before comparing.
std::string Cp949(const char* utf8)
{
    return tw::ToAnsi(QString::fromUtf8(utf8));
}

} // namespace

TEST_F(Version1Document, FormAReadsTheStyleTextsBlocksAndSlidesAndClearsTheOlderFields)
{
    OpenedDocument opened(Named("version-1-form-a"));
    ASSERT_EQ(opened.result, 0);
    const DocumentFileData& doc = opened.document;
    const CStyleRecord& style = doc.style;
    // The page record came after the style record and changed its background, page and fonts.
    EXPECT_EQ(style.backgroundColor, 0xC0C0C0u);
    EXPECT_EQ(style.pageRect, (tw::Rect{900, 900, 900, 900}));
    EXPECT_EQ(style.pageOrientation, 2);
    EXPECT_EQ(style.font.height, 30);
    EXPECT_EQ(tw::FieldText(style.font.faceName, tw::LogFont::kFaceSize), Cp949("바탕"));
    EXPECT_EQ(style.secondFont.height, 12);
    // The form-A fields the page record leaves alone.
    EXPECT_EQ((std::array<uint16_t, 4>{style.rootSiblingGap, style.siblingGap, style.rootChildGap, style.childGap}),
              (std::array<uint16_t, 4>{25, 15, 70, 45}));
    EXPECT_EQ(style.defaultBranchColor, 0xFF112233u);
    EXPECT_EQ(style.printText, Cp949("머리말"));
    // The text block begins with the font height, little-endian: -20 is EC FF FF FF, so its first
    // byte is 0xEC. The face name follows at byte 14 of the block.
    EXPECT_EQ(style.nodeFormat.text[0], uint8_t(-20 & 0xFF));
    EXPECT_EQ(tw::FieldText(reinterpret_cast<const char*>(&style.nodeFormat.text[14]), 32), Cp949("굴림"));
    EXPECT_EQ(style.nodeFormat.shapeKind, 3);
    EXPECT_EQ(style.nodeFormat.margins, (std::array<int32_t, 4>{8, 6, 8, 6}));
    EXPECT_EQ(style.startAnchor, 14);
    EXPECT_EQ(style.lineWidth, 3);
    EXPECT_EQ(style.size, CStyleRecord::kSize);

    // Wide strings: an empty one stays empty.
    EXPECT_EQ(doc.infoStrings[0], Cp949("제목"));
    EXPECT_EQ(doc.infoStrings[1], "");
    EXPECT_EQ(doc.infoStrings[2], "author");
    // A print block stored with 100 bytes fills those and leaves the rest zero.
    EXPECT_EQ(doc.printBlock[4], 0x5A);
    EXPECT_EQ(doc.printBlock[99], 0x5A);
    EXPECT_EQ(doc.printBlock[100], 0);
    // The size field is expected to be the current one, whatever the older file stored.
    EXPECT_EQ(doc.scheduleView.size, CScheduleViewSettings::kSize);
    EXPECT_EQ(opened.sheet.slides.GetSize(), 2);

    ASSERT_EQ(opened.sheet.topics.GetSize(), 1);
    CTextLabel* label = opened.sheet.topics.ItemAt<CTopic>(0)->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), Cp949("중심 주제"));
    EXPECT_EQ(label->bulletStyle, 2);

    // Saving writes the current format; the document counts as changed until then.
    EXPECT_EQ(doc.header.formatVersion, 0);
    EXPECT_EQ(doc.header.styleRecordCount, 0);
    EXPECT_EQ(doc.header.blockFlags, 0);
    EXPECT_EQ(doc.header.furtherStyleRecordCount, 0);
    EXPECT_EQ(opened.sheet.loadedOlderFormat, 1);
    // The program-wide pointer to the header being loaded must be null again once the load is
    // over. The damage cases below check the same after a failed load.
    EXPECT_EQ(Program().g_loadingHeader, nullptr);
    const QByteArray saved = opened.Saved();
    // Opening the saved bytes shows that they are in the current format, since loadedOlderFormat
    // is now 0, and that style, info strings and label text survive the conversion unchanged.
    OpenedDocument reopened(saved);
    ASSERT_EQ(reopened.result, 0);
    EXPECT_EQ(reopened.sheet.loadedOlderFormat, 0);
    EXPECT_EQ(reopened.document.style, doc.style);
    EXPECT_EQ(reopened.document.infoStrings, doc.infoStrings);
    EXPECT_EQ(reopened.sheet.topics.ItemAt<CTopic>(0)->GetLabel()->GetText(), Cp949("중심 주제"));
}

TEST_F(Version1Document, FormBGivesBothLevelsTheFirstRecordsGapsAndTheSecondTheDeeperOnes)
{
    OpenedDocument opened(Named("version-1-form-b"));
    ASSERT_EQ(opened.result, 0);
    const CStyleRecord& style = opened.document.style;
    // The order is root sibling, sibling, root child, child. The first style record sets both
    // levels to its own gaps, 30 and 50; the second then replaces only the deeper pair with 12 and
    // 44.
    EXPECT_EQ((std::array<uint16_t, 4>{style.rootSiblingGap, style.siblingGap, style.rootChildGap, style.childGap}),
              (std::array<uint16_t, 4>{30, 12, 50, 44}));
    EXPECT_EQ(style.defaultBranchColor, 0xFF445566u);
    EXPECT_EQ(style.layoutStyle, 3);
    EXPECT_EQ(style.nodeFormat.margins, (std::array<int32_t, 4>{12, 9, 12, 9}));
    EXPECT_EQ(tw::FieldText(reinterpret_cast<const char*>(&style.nodeFormat.text[14]), 32), Cp949("돋움"));
    // A node-shape picture kind gives the default topic format its shape fields and no picture.
    EXPECT_EQ(style.nodeFormat.shapeKind, 4);
    EXPECT_EQ(style.nodeFormat.shapeLineColor, 0x112233u);
    EXPECT_EQ(style.nodeFormat.shapeLineWidth, 3);
    EXPECT_EQ(style.nodeFormat.fill, (GradientBlock{2, 2, 0, 0xFF0000, 0x00FF00}));
    EXPECT_TRUE(style.nodeFormat.pictureBlock.empty());
    // The absent print block stays zero.
    EXPECT_EQ(opened.document.printBlock, (std::array<uint8_t, DocumentFileData::kPrintBlockSize>{}));
    EXPECT_EQ(opened.document.infoStrings[0], "older map");
}

TEST_F(Version1Document, PictureKindsOfFormBAndFormA)
{
    // Forty bytes are enough to serve as an opaque raster or metafile block, but too few for the
    // shape fields that picture kind 15 expects.
    const QByteArray picture(40, '\x6B');
    struct Case {
        const char* name;
        QByteArray record;
        int32_t pictureKind;
        bool keepsPicture;
    };
    // The stored picture kind is kept in each case, even where the block is dropped. Only raster
    // and metafile blocks are kept; a shape block that is too short and a kind without a picture
    // both end with an empty block and still load without an error.
    const Case cases[] = {
        {"form B raster", older::FormBRecord({30, 50, NodeFormatRecord::kPictureRaster, picture, {}}), 5, true},
        {"form B metafile", older::FormBRecord({30, 50, NodeFormatRecord::kPictureMetafile, picture, {}}), 6, true},
        {"form B shape with a short block", older::FormBRecord({30, 50, 15, picture, {}}), 15, false},
        {"form B other kind", older::FormBRecord({30, 50, 7, picture, {}}), 7, false},
        {"form A raster", older::FormARecord({.picture = picture}), 5, true},
    };
    for (const Case& c : cases) {
        older::Version1 parts;
        // A style record must be followed by its trailing sizes, the first of them not 0; the
        // damage cases below show a load refused without them.
        parts.styleRecords = {c.record + older::TrailingData(4, 0)};
        OpenedDocument opened(older::Document(parts));
        ASSERT_EQ(opened.result, 0) << c.name;
        const NodeFormatRecord& format = opened.document.style.nodeFormat;
        EXPECT_EQ(format.pictureKind, c.pictureKind) << c.name;
        EXPECT_EQ(format.pictureBlock, c.keepsPicture ? picture.toStdString() : std::string()) << c.name;
    }
}

TEST_F(Version1Document, StringsOfOddOrEmptyLengthAndABlockStoredLargerThanOurs)
{
    older::Version1 parts;
    parts.flags = older::kPrintBlockFlag;
    // Byte length 1 holds no character: the string keeps its value. A text that begins with a zero
    // code unit becomes empty.
    parts.strings = {Bytes().I32(1).Get(), Bytes().I32(4).I16(0).I16(0x41).Get()};
    // The stored size of 700 is larger than the document's own print block. The load must still
    // succeed and fill the block as far as index 635, which is checked below.
    parts.printBlock = older::SizedBlock(700, 636, '\x11');
    QByteArray bytes = older::Document(parts);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DocumentFileData document;
    // The strings are preset so that one left alone can be told from one that was emptied: "kept"
    // must survive and "replaced" must become empty. That is why this test calls Load itself with
    // its own document.
    document.infoStrings = {"kept", "replaced", "", "", ""};
    FakeMapView view{{1, 1}};
    // The strings and the print block arrive in the document the view points to, so the checks
    // look there and not at the one passed as the last argument.
    view.document = &document;
    CMapSheet sheet;
    DocumentFileData unused;
    ASSERT_EQ(sheet.Load(buffer, view, unused), 0);
    EXPECT_EQ(document.infoStrings[0], "kept");
    EXPECT_EQ(document.infoStrings[1], "");
    EXPECT_EQ(document.printBlock[635], 0x11);
}

TEST_F(Version1Document, DamageInEachOlderBlockIsReported)
{
    // Where form A stores the byte count of the default topic format's picture.
    constexpr qsizetype kPictureCountOffset = 230;
    // A well-formed record with its sizes, the base for cases that are meant to fail elsewhere.
    // Were it damaged itself, those cases would pass for the wrong reason.
    const QByteArray formA = older::FormARecord({}) + older::TrailingData(8, 0);
    // Builds a whole document from the given style records, with flags and a page record only
    // where a case needs them.
    const auto document = [](std::vector<QByteArray> styles, uint8_t flags = 0, QByteArray page = {}) {
        older::Version1 parts;
        parts.styleRecords = std::move(styles);
        parts.flags = flags;
        parts.pageRecord = std::move(page);
        return older::Document(parts);
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        int32_t result;
    };
    QByteArray version2 = document({formA});
    // Byte 36 of the file is the low byte of the format version. Only this byte changes, so the
    // refusal must come from the version and has its own result code.
    version2[36] = 2;
    // Each case breaks one thing in an otherwise good document. The sizes of 1 << 30 are positive
    // 32-bit numbers far past the end of these small files, so a check for negative sizes alone
    // would not stop them. The form B record of 12 bytes is the exception in the list: it is
    // expected to load with result 0, so an unfamiliar record size does not count as damage.
    const Case cases[] = {
        {"format version 2", version2, CMapSheet::kLoadWrongVersion},
        {"style record without its sizes", document({older::FormARecord({})}), CMapSheet::kLoadDamaged},
        {"first size 0", document({older::FormARecord({}) + older::TrailingData(0, 0)}), CMapSheet::kLoadDamaged},
        {"skip beyond the file", document({older::FormARecord({}) + Bytes().I32(4).I32(1 << 30).Get()}),
         CMapSheet::kLoadDamaged},
        {"picture block beyond the file",
         document({older::FormARecord({}).replace(kPictureCountOffset, 4, Bytes().I32(1 << 30).Get())}),
         CMapSheet::kLoadDamaged},
        {"form B of another size",
         document({Bytes().I32(12).I32(0).I32(0).Get() + older::TrailingData(4, 0)}), 0},
        {"page record cut short", document({formA}, older::kPageRecordFlag, older::PageRecord(0, 0).left(200)),
         CMapSheet::kLoadDamaged},
        {"a label whose size is not its bytes",
         [] {
             hostile::TopicFields topic;
             topic.partCount = 1;
             topic.parts = older::WideLabelRecord(QStringLiteral("abc"), {110, 110, 170, 130});
             // Raising the size by 2 claims one UTF-16 code unit more than the label holds, while
             // the text itself stays intact.
             topic.parts[2] = char(topic.parts[2] + 2); // the size after the tag
             older::Version1 parts;
             parts.objects = hostile::TopicRecord(topic);
             return older::Document(parts);
         }(),
         CMapSheet::kLoadDamaged},
    };
    for (const Case& c : cases) {
        OpenedDocument opened(c.bytes);
        EXPECT_EQ(opened.result, c.result) << c.name;
        // Checked for each case, refused or not: the sheet stays attached to its view, and no
        // pointer to a header remains.
        EXPECT_EQ(opened.sheet.view, &opened.view) << c.name;
        EXPECT_EQ(Program().g_loadingHeader, nullptr) << c.name;
    }
}

TEST_F(Version1Document, TextsCp949CannotHoldBecomeQuestionMarks)
{
    hostile::TopicFields topic;
    topic.partCount = 1;
    // The letter in the middle has no place in code page 949. It turns into exactly one question
    // mark, so the text keeps its length of three and the letters around it.
    topic.parts = older::WideLabelRecord(QStringLiteral("a\u0E01b"), {110, 110, 170, 130}); // a Thai letter
    older::Version1 parts;
    parts.objects = hostile::TopicRecord(topic);
    // Info strings are read from a different block than labels, so the replacement is checked for
    // them as well.
    parts.strings = {older::WideString(QStringLiteral("x\u0E01"))};
    OpenedDocument opened(older::Document(parts));
    ASSERT_EQ(opened.result, 0);
    EXPECT_EQ(opened.sheet.topics.ItemAt<CTopic>(0)->GetLabel()->GetText(), "a?b");
    EXPECT_EQ(opened.document.infoStrings[0], "x?");
}
