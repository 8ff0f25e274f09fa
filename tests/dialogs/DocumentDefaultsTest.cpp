// The document properties' default pages: map, topic, branch line and print, what they show of the
// style record and what OK writes back.
#include "DialogTestSupport.h"

#include "app/LoomworkDoc.h"
#include "dialogs/FileInfoMapPages.h"
#include "dialogs/FileInfoNodePages.h"
#include "dialogs/FileInfoSheet.h"
#include "dialogs/GradientDlg.h"
#include "model/LabelFormat.h"
#include "model/MapObject.h"
#include "model/PictureBlock.h"
#include "model/PicturePart.h"
#include "platform/Fonts.h"
#include "platform/ScreenMetrics.h"
#include "platform/TextCodec.h"
#include "platform/UpDownControl.h"
#include "sheet/StyleRecord.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace dialogtest {
namespace {

class DocumentDefaults : public DialogFixture {
protected:
    // The base set-up comes first because it brings in the resources and the scripted modal. The
    // format is then filled in for 96 dots per inch, the resolution the point size examples below
    // use as well.
    void SetUp() override
    {
        DialogFixture::SetUp();
        // A new map's default topic format, as its view makes it.
        InitTextFormatRecord(document.file.style.nodeFormat, 96);
    }

    // A sheet on the document showing the page, its window made.
    std::unique_ptr<CPSFileInfoSheet> Sheet(CPSFileInfoSheet::Page page)
    {
        // The document is loaded before the page is activated, because a page's controls are made
        // when it is first shown and take their content from what was loaded.
        auto sheet = std::make_unique<CPSFileInfoSheet>(QStringLiteral("문서 정보"));
        sheet->LoadFromDocument(document);
        sheet->SetActivePage(page);
        return sheet;
    }

    // OK on the sheet, then the write-back; whether the sheet closed.
    bool Ok(CPSFileInfoSheet& sheet)
    {
        // The two halves are separate: accept() checks the pages and reads their controls, and
        // only SaveToDocument() changes the document. After a refusal the function returns early,
        // so the document keeps its old values and the same sheet can be corrected and tried
        // again.
        sheet.accept();
        if (sheet.result() != QDialog::Accepted)
            return false;
        sheet.SaveToDocument(document);
        return true;
    }

    // Pictures from here share one size and differ only in colour. EXPECT is used because an
    // ASSERT cannot stand in a function that returns a value.
    QString WritePicture(const QString& name, QColor colour)
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    QTemporaryDir folder;
    // The sheet reads this document and writes back to it, so the tests set its style first and
    // check the same record after OK.
    CLoomworkDoc document;
};

// ---- Map page ----

TEST_F(DocumentDefaults, ASchemeFillsThePaletteAndOkStoresItOpaque)
{
    auto sheet = Sheet(CPSFileInfoSheet::MAP_PAGE);
    CPSFileInfoMap& page = sheet->MapPage();
    auto* schemes = page.ControlAs<QComboBox>(1351);
    ASSERT_NE(schemes, nullptr);
    EXPECT_EQ(schemes->count(), 9);
    EXPECT_EQ(schemes->currentIndex(), 0);
    // QComboBox sends activated() only for a user's choice, not for setCurrentIndex(), so the
    // signal is sent by hand to stand for picking the third scheme after the heading at index 0.
    emit schemes->activated(3);
    EXPECT_EQ(page.ControlAs<CFillColorButton>(1250)->color, tw::MakeColorRef(0xF8, 0xB0, 0x90));
    EXPECT_EQ(page.ControlAs<CFillColorButton>(1261)->color, tw::MakeColorRef(0xF6, 0x8A, 0xAF));
    // Choosing the heading item leaves the colours.
    emit schemes->activated(0);
    EXPECT_EQ(page.ControlAs<CFillColorButton>(1250)->color, tw::MakeColorRef(0xF8, 0xB0, 0x90));
    SavePicture(*sheet, QStringLiteral("document-defaults-map"));

    ASSERT_TRUE(Ok(*sheet));
    // The stored form is alpha, red, green and blue from the top byte down, so the colour F8 B0 90
    // becomes 0xFFF8B090. The buttons checked above, 1250 and 1261, belong to the palette entries
    // 0 and 11.
    EXPECT_EQ(document.file.style.levelPalette[0], 0xFFF8B090u);
    EXPECT_EQ(document.file.style.levelPalette[11], 0xFFF68AAFu);
}

TEST_F(DocumentDefaults, ATransparentFixedColourShowsSoAndAPickedColourIsStoredOpaque)
{
    // A zero top byte marks the colour as transparent, but the remaining 12 34 56 are still kept
    // and shown by the button.
    document.file.style.defaultBranchColor = 0x00123456;
    auto sheet = Sheet(CPSFileInfoSheet::MAP_PAGE);
    auto* fixed = sheet->MapPage().ControlAs<CFillColorButton>(1262);
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(fixed->transparentChosen);
    EXPECT_EQ(fixed->color, tw::MakeColorRef(0x12, 0x34, 0x56));

    // The transparent mark and the colour are separate on the button, so both are set here as a
    // pick would leave them. Storing then gives the full top byte FF.
    fixed->transparentChosen = false;
    fixed->UpdateColor(tw::MakeColorRef(0xAA, 0xBB, 0xCC));
    ASSERT_TRUE(Ok(*sheet));
    EXPECT_EQ(document.file.style.defaultBranchColor, 0xFFAABBCCu);
}

TEST_F(DocumentDefaults, AMapPageWithoutChangesCountsNothingAndKeepsTheMode)
{
    document.file.style.sameBranchColour = 1;
    const CStyleRecord before = document.file.style;
    auto sheet = Sheet(CPSFileInfoSheet::MAP_PAGE);
    // accept() reads the untouched controls back into the page. Save() then compares with a copy
    // of the record, and the result must be no changes counted and a record equal in every field,
    // the mode of 1 included.
    sheet->accept();
    CStyleRecord style = before;
    EXPECT_EQ(sheet->MapPage().Save(style), 0);
    EXPECT_EQ(style, before);
}

TEST_F(DocumentDefaults, GapsOutsideTheirRangeKeepTheSheetOpen)
{
    auto sheet = Sheet(CPSFileInfoSheet::MAP_PAGE);
    // 201 is one past the upper limit and 200 is the limit itself. The second attempt uses the
    // same sheet, which shows that a refusal leaves it usable.
    sheet->MapPage().ControlAs<QLineEdit>(1311)->setText(QStringLiteral("201"));
    EXPECT_FALSE(Ok(*sheet));
    EXPECT_FALSE(modal.boxes.empty());
    sheet->MapPage().ControlAs<QLineEdit>(1311)->setText(QStringLiteral("200"));
    ASSERT_TRUE(Ok(*sheet));
    EXPECT_EQ(document.file.style.rootSiblingGap, 200);
}

TEST_F(DocumentDefaults, PagesNeverShownWriteNothing)
{
    // The gap belongs to the map page, which this sheet never builds. Writing back from an unbuilt
    // page could replace the 77 with a default, so the whole record is compared.
    document.file.style.rootChildGap = 77;
    const CStyleRecord before = document.file.style;
    auto sheet = Sheet(CPSFileInfoSheet::INFO_PAGE);
    ASSERT_TRUE(Ok(*sheet));
    EXPECT_EQ(document.file.style, before);
}

// ---- Branch-line page ----

TEST_F(DocumentDefaults, TheDirectionListMapsToLayoutStyles)
{
    document.file.style.layoutStyle = 1;
    auto sheet = Sheet(CPSFileInfoSheet::LINE_PAGE);
    auto* directions = sheet->LinePage().ControlAs<QComboBox>(1336);
    ASSERT_NE(directions, nullptr);
    // The list is not in the order of the stored numbers: style 1 is shown at index 4, and index 8
    // is stored as style 5. A table has to stand between the two in both directions.
    EXPECT_EQ(directions->currentIndex(), 4);
    EXPECT_EQ(directions->currentText(), QStringLiteral("방사형"));
    directions->setCurrentIndex(8);
    SavePicture(*sheet, QStringLiteral("document-defaults-branch-line"));
    ASSERT_TRUE(Ok(*sheet));
    EXPECT_EQ(document.file.style.layoutStyle, 5);
}

TEST_F(DocumentDefaults, ArrowButtonsMakeTheArrowCode)
{
    // The code is a sum: 1 for an arrow at the end and 2 for one at the start, so both make 3 and
    // neither makes 0. The last column tells whether the buttons give a code other than the stored
    // one, which is what Save() counts.
    const struct {
        uint8_t stored;
        bool start, end;
        uint8_t expected;
        bool counted;
    } cases[] = {
        {0, true, true, 3, true}, {3, false, false, 0, true}, {1, false, true, 1, false}, {2, true, false, 2, false},
    };
    for (const auto& c : cases) {
        // Each case works on its own copy and its own page, without a sheet. The calls must come
        // in this order: Load() takes the record, Create() shows it, UpdateData(true) reads the
        // controls, and Save() compares and writes.
        CStyleRecord style = document.file.style;
        style.arrowMode = c.stored;
        CPSFileInfoLine page;
        page.Load(style);
        ASSERT_TRUE(page.Create());
        page.ControlAs<QAbstractButton>(1224)->setChecked(c.start);
        page.ControlAs<QAbstractButton>(1133)->setChecked(c.end);
        ASSERT_TRUE(page.UpdateData(true));
        EXPECT_EQ(page.Save(style), c.counted ? 1 : 0) << int(c.stored);
        EXPECT_EQ(style.arrowMode, c.expected) << int(c.stored);
    }
}

TEST_F(DocumentDefaults, AnUnderlineFixesTheFirstBranchAtTheLowerSide)
{
    document.file.style.joinMode = 0;
    // Anchor 13 is the first entry of the list and 15 the third, so forcing index 2 changes the
    // stored anchor from 13 to 15.
    document.file.style.startAnchor = 13;
    auto sheet = Sheet(CPSFileInfoSheet::LINE_PAGE);
    CPSFileInfoLine& page = sheet->LinePage();
    auto* first = page.ControlAs<QComboBox>(1345);
    EXPECT_EQ(first->currentIndex(), 0);
    EXPECT_TRUE(first->isEnabled());
    // The underline button both moves the list to its third entry and locks it there. The sheet
    // stores the forced anchor together with the new join mode, and the second click further down
    // only has to unlock the list.
    page.ControlAs<QAbstractButton>(1338)->click();
    EXPECT_EQ(first->currentIndex(), 2);
    EXPECT_FALSE(first->isEnabled());
    ASSERT_TRUE(Ok(*sheet));
    EXPECT_EQ(document.file.style.startAnchor, 15);
    EXPECT_EQ(document.file.style.joinMode, 1);
    page.ControlAs<QAbstractButton>(1338)->click();
    EXPECT_TRUE(first->isEnabled());
}

// The three numbers match no entry of their lists. Load() then leaves the fields as the page's
// constructor set them, so no index outside a list reaches the controls.
TEST_F(DocumentDefaults, ValuesOutsideTheListsLeaveThePagesDefaults)
{
    CStyleRecord style = document.file.style;
    style.layoutStyle = 42;
    style.lineShape = 9;
    style.startAnchor = 99;
    CPSFileInfoLine page;
    page.Load(style);
    EXPECT_EQ(page.directionIndex, 0);
    EXPECT_EQ(page.bendIndex, 0);
    EXPECT_EQ(page.firstPosition, 1);
}

// ---- Topic page ----

TEST_F(DocumentDefaults, PointSizesConvertThroughTheViewsResolution)
{
    NodeFormatRecord format;
    InitTextFormatRecord(format, 96);
    // The text part of the format is kept as a packed block, so changing the font means unpacking
    // it, setting the height and packing it again.
    CLabelFormat text;
    text.FromFileBlock(format.text);
    text.font.height = -16;
    format.text = text.ToFileBlock();
    const NodeFormatRecord before = format;

    CPSFileInfoNode page;
    page.Load(format, 96);
    // A negative height counts pixels of the characters: 16 * 72 / 96 = 12 points.
    EXPECT_EQ(page.pointSize, 12);
    ASSERT_TRUE(page.Create());
    EXPECT_EQ(page.ControlAs<QComboBox>(1126)->currentText(), QStringLiteral("12"));
    ASSERT_TRUE(page.UpdateData(true));
    // Going from pixels to points and back must not shift anything, so an untouched page counts no
    // change and the record stays identical.
    EXPECT_EQ(page.Save(format), 0);
    EXPECT_EQ(format, before);

    // The size follows each edit at once, without UpdateData(). Text after the number is ignored,
    // and text with no number keeps the last good size, so "big" leaves 24.
    page.ControlAs<QComboBox>(1126)->setEditText(QStringLiteral("24pt"));
    EXPECT_EQ(page.pointSize, 24);
    page.ControlAs<QComboBox>(1126)->setEditText(QStringLiteral("big"));
    EXPECT_EQ(page.pointSize, 24);
    EXPECT_EQ(page.Save(format), 1);
    // Save() has replaced the packed block, so it is unpacked again before looking: 24 * 96 / 72 =
    // 32, stored as a negative height.
    text.FromFileBlock(format.text);
    EXPECT_EQ(text.font.height, -32);
}

TEST_F(DocumentDefaults, AnOddMarginPutsTheLargerHalfRightAndBelow)
{
    NodeFormatRecord format;
    InitTextFormatRecord(format, 96);
    CPSFileInfoNode page;
    page.Load(format, 96);
    EXPECT_EQ(page.horizontalMargin, 20);
    ASSERT_TRUE(page.Create());
    page.ControlAs<QLineEdit>(1340)->setText(QStringLiteral("7"));
    page.ControlAs<QLineEdit>(1341)->setText(QStringLiteral("20"));
    ASSERT_TRUE(page.UpdateData(true));
    EXPECT_EQ(page.Save(format), 1);
    // The page shows the sum of two opposite sides and splits it again on saving. 7 gives 7 / 2 =
    // 3 on the left and the remaining 4 on the right; 20 gives 10 above and 10 below.
    EXPECT_EQ(format.margins, (std::array<int32_t, 4>{3, 10, 4, 10}));
}

TEST_F(DocumentDefaults, TheBackgroundKindEnablesItsControls)
{
    auto sheet = Sheet(CPSFileInfoSheet::NODE_PAGE);
    CPSFileInfoNode& page = sheet->NodePage();
    EXPECT_EQ(page.backgroundKind, CPSFileInfoNode::BACKGROUND_SHAPE);
    // The shape list and the picture button belong to different kinds of background, so with a
    // shape chosen only the list can be used.
    EXPECT_TRUE(page.Control(1339)->isEnabled());
    EXPECT_FALSE(page.Control(1061)->isEnabled());
    EXPECT_EQ(page.ControlAs<QComboBox>(1339)->count(), 52);
    SavePicture(*sheet, QStringLiteral("document-defaults-topic"));
    // This choice means no background at all: the shape controls go grey and the stored shape
    // becomes 0.
    page.ControlAs<QAbstractButton>(1100)->click();
    EXPECT_FALSE(page.Control(1339)->isEnabled());
    EXPECT_FALSE(page.Control(1037)->isEnabled());
    ASSERT_TRUE(Ok(*sheet));
    EXPECT_EQ(document.file.style.nodeFormat.shapeKind, 0);
}

TEST_F(DocumentDefaults, ClipArtWithoutAPictureKeepsTheSheetOpenOnTheTopicPage)
{
    auto sheet = Sheet(CPSFileInfoSheet::NODE_PAGE);
    sheet->NodePage().ControlAs<QAbstractButton>(1102)->click();
    EXPECT_TRUE(sheet->NodePage().Control(1061)->isEnabled());
    // Moving to another page first makes the refusal prove two things: the topic page is checked
    // although it is not in front, and the sheet returns to it.
    sheet->SetActivePage(CPSFileInfoSheet::MAP_PAGE);
    EXPECT_FALSE(Ok(*sheet));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("배경 클립아트를 선택하여 주십시오."));
    EXPECT_EQ(sheet->ActivePage(), &sheet->NodePage());
}

TEST_F(DocumentDefaults, APictureOfTheSameSizeButOtherContentIsStored)
{
    CPicturePart old;
    ASSERT_NE(old.LoadFromFile(WritePicture(QStringLiteral("red.bmp"), Qt::red)), nullptr);
    // This is a reference into the document, so after Ok() it shows what was written back. The old
    // block is copied below for the same reason, as the reference alone would lose it.
    NodeFormatRecord& format = document.file.style.nodeFormat;
    format.shapeKind = 0;
    format.pictureKind = NodeFormatRecord::kPictureRaster;
    ASSERT_EQ(CPictureBlock::CaptureFromPart(&format, &old), 1);
    const std::string oldBlock = format.pictureBlock;

    auto sheet = Sheet(CPSFileInfoSheet::NODE_PAGE);
    CPSFileInfoNode& page = sheet->NodePage();
    EXPECT_EQ(page.backgroundKind, CPSFileInfoNode::BACKGROUND_CLIPART);
    ASSERT_NE(page.Preview(), nullptr);
    // The same picture again is no change.
    CStyleRecord unchanged = document.file.style;
    // The record is copied and saved into on the side, so this check cannot alter the document
    // before the real change is made.
    page.UpdateData(true);
    EXPECT_EQ(page.Save(unchanged.nodeFormat), 0);

    // The answer has to be queued before the click, because the file question is asked and
    // answered inside it.
    modal.fileAnswers.push_back(WritePicture(QStringLiteral("blue.bmp"), Qt::blue));
    page.ControlAs<QAbstractButton>(1061)->click();
    ASSERT_TRUE(modal.boxes.empty());
    SavePicture(*sheet, QStringLiteral("document-defaults-topic-clipart"));
    ASSERT_TRUE(Ok(*sheet));
    EXPECT_EQ(format.pictureKind, NodeFormatRecord::kPictureRaster);
    // Both pictures are 24 by 16, so their blocks have the same length. The size alone cannot
    // reveal the change, and the contents must be compared.
    EXPECT_EQ(format.pictureBlock.size(), oldBlock.size());
    EXPECT_NE(format.pictureBlock, oldBlock);
    CPicturePart back;
    ASSERT_EQ(CPictureBlock::ApplyToPart(&format, &back), 1);
    // The middle of the 24 by 16 picture is read back. Limits are used instead of the exact blue,
    // so small colour shifts on the way through the block do not matter.
    const QColor middle = back.GetImage()->pixels.pixelColor(12, 8);
    EXPECT_GT(middle.blue(), 200);
    EXPECT_LT(middle.red(), 50);
}

TEST_F(DocumentDefaults, AFileThatIsNoPictureIsRefused)
{
    auto sheet = Sheet(CPSFileInfoSheet::NODE_PAGE);
    CPSFileInfoNode& page = sheet->NodePage();
    page.ControlAs<QAbstractButton>(1102)->click();
    const QString path = folder.filePath(QStringLiteral("note.txt"));
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // The file exists and can be read, so the refusal comes from its content. The page must say so
    // and go on without a preview.
    modal.fileAnswers.push_back(path);
    page.ControlAs<QAbstractButton>(1061)->click();
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("그림을 삽입할수 없습니다."));
    EXPECT_EQ(page.Preview(), nullptr);
}

// ---- Print page ----

TEST_F(DocumentDefaults, AShorterLogoPathLeavesNoTraceOfTheLongerOne)
{
    document.file.style.printText = "/pictures/a-rather-long-logo-name.png";
    auto sheet = Sheet(CPSFileInfoSheet::PRINT_PAGE);
    modal.fileAnswers.push_back(QStringLiteral("/p/l.bmp"));
    sheet->PrintPage().ControlAs<QAbstractButton>(1038)->click();
    EXPECT_EQ(sheet->PrintPage().ControlAs<QLineEdit>(1021)->text(), QStringLiteral("/p/l.bmp"));
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_EQ(modal.fileRequests[0].defaultExtension, QStringLiteral("bmp"));
    SavePicture(*sheet, QStringLiteral("document-defaults-print"));
    ASSERT_TRUE(Ok(*sheet));
    // The whole string is compared, so a tail of the longer path left after the new one would fail
    // here.
    EXPECT_EQ(document.file.style.printText, "/p/l.bmp");
}

TEST_F(DocumentDefaults, FontDescriptionsNameFaceSizeAndStyles)
{
    tw::LogFont font;
    tw::SetFace(font, QStringLiteral("굴림"));
    font.height = -16;
    font.weight = tw::FW_BOLD;
    font.italic = 1;
    // A negative height is in pixels and is turned into points, 16 * 72 / 96 = 12. The styles
    // follow the size with commas and no spaces.
    EXPECT_EQ(CPSFileInfoPrint::FontDescription(font, 96), QStringLiteral("굴림 12pt,굵게,이탈릭"));
    font.weight = 600; // bold only at exactly 700
    font.italic = 0;
    font.underline = 1;
    font.strikeOut = 1;
    // A positive height is taken as points already, so 10 is shown as 10 whatever resolution is
    // passed.
    font.height = 10; // points as stored
    EXPECT_EQ(CPSFileInfoPrint::FontDescription(font, 96), QStringLiteral("굴림 10pt,밑줄,취소선"));
}

TEST_F(DocumentDefaults, IndentAmountsRunRoundAndFollowTheirChecks)
{
    // The amounts start at the two ends of the range 1 to 100. One step up from 100 gives 1, and
    // one step down from 1 gives 100, unlike a plain up-down, which stops at its limits.
    document.file.style.outlineValue1 = 100;
    document.file.style.outlineValue2 = 1;
    document.file.style.outlineOption2 = 0;
    auto sheet = Sheet(CPSFileInfoSheet::PRINT_PAGE);
    CPSFileInfoPrint& page = sheet->PrintPage();
    EXPECT_TRUE(page.Control(1049)->isEnabled());
    EXPECT_FALSE(page.Control(1050)->isEnabled());
    page.ControlAs<tw::UpDownControl>(1270)->Step(1);
    // The second amount is still disabled here, since its check is off, yet its arrows change the
    // number. The click on 1044 then enables the edit, and both the amount and the check are
    // stored.
    page.ControlAs<tw::UpDownControl>(1271)->Step(-1);
    EXPECT_EQ(page.ControlAs<QLineEdit>(1049)->text(), QStringLiteral("1"));
    EXPECT_EQ(page.ControlAs<QLineEdit>(1050)->text(), QStringLiteral("100"));
    page.ControlAs<QAbstractButton>(1044)->click();
    EXPECT_TRUE(page.Control(1050)->isEnabled());
    ASSERT_TRUE(Ok(*sheet));
    EXPECT_EQ(document.file.style.outlineValue1, 1);
    EXPECT_EQ(document.file.style.outlineValue2, 100);
    EXPECT_EQ(document.file.style.outlineOption2, 1);
}

// This page uses id 1035 for a check box. It must keep its own text, and a click must tick it and
// reach the stored options instead of opening help.
TEST_F(DocumentDefaults, TheBackgroundCheckIsNoHelpButton)
{
    auto sheet = Sheet(CPSFileInfoSheet::PRINT_PAGE);
    auto* background = sheet->PrintPage().ControlAs<QAbstractButton>(1035);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->text(), QStringLiteral("바탕색(&G)"));
    background->click();
    ASSERT_TRUE(Ok(*sheet));
    EXPECT_EQ(document.file.style.printOptions[1], 1);
}

TEST_F(DocumentDefaults, StoredPointHeightsBecomeCharacterHeights)
{
    // A positive height is a size in points. Showing the page and pressing OK is enough to store
    // it as a negative pixel height, with no edit made.
    document.file.style.font.height = 12;
    document.file.style.font.weight = tw::FW_NORMAL;
    tw::SetFace(document.file.style.font, QStringLiteral("굴림"));
    auto sheet = Sheet(CPSFileInfoSheet::PRINT_PAGE);
    // The screen's own resolution is used, so the test holds on any display; at 96 dots per inch
    // the result is -16. The button still reads 12pt, because the height is turned back into
    // points for its text.
    const int32_t expected = -tw::MulDiv(12, tw::ScreenPixelsPerInchY(), 72);
    ASSERT_TRUE(Ok(*sheet));
    EXPECT_EQ(document.file.style.font.height, expected);
    EXPECT_EQ(sheet->PrintPage().ControlAs<QAbstractButton>(1041)->text(), QStringLiteral("굴림 12pt"));
}

} // namespace
} // namespace dialogtest
