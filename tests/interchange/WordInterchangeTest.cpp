// Maps sent to a word-processing document and built back from one, through the send-to dialog run by
// a script: the outline, notes and links survive the round trip, and the import's cases hold.
#include "WordInterchangeSupport.h"

#include "dialogs/SendToWordDlg.h"
#include "interchange/OfficePackage.h"
#include "interchange/WordDocumentReader.h"
#include "interchange/WordPackage.h"
#include "platform/TextCodec.h"
#include "support/WordDocuments.h"

#include <QFile>
#include <QImage>

namespace wordtest {
namespace {

using Row = OutlineRow;

// The two empty classes share the fixture and only give export and import tests their own suite
// names.
class WordExport : public WordInterchangeTest {};
class WordImport : public WordInterchangeTest {};

// Level styles of the test documents: S1 Normal, S2 Central Title, S3 Level 1, ... as the names say.
const QStringList kStyleNames = {QStringLiteral("Normal"),       QStringLiteral("Central Title"),
                                 QStringLiteral("Level 1"),      QStringLiteral("Level 2"),
                                 QStringLiteral("Level 3"),      QStringLiteral("Note Title"),
                                 QStringLiteral("Note Level 1"), QStringLiteral("Body")};

// The runs go in as finished XML. A style id is S plus the position in kStyleNames counted from 1,
// so S3 is "Level 1".
QByteArray Paragraph(const char* styleId, const QByteArray& runs)
{
    return "<w:p><w:pPr><w:pStyle w:val=\"" + QByteArray(styleId) + "\"/></w:pPr>" + runs + "</w:p>";
}
// The preserve attribute keeps blanks at the ends of a run, which "unmapped " and the title made
// of blanks depend on. The text is not escaped, so markup characters must arrive as entities.
QByteArray TextRun(const QByteArray& text)
{
    return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
// The id has to match a LinkTarget handed to Document along with the body; the address is kept
// there and not in the paragraph.
QByteArray Link(const char* id, const QByteArray& text)
{
    return "<w:hyperlink r:id=\"" + QByteArray(id) + "\">" + TextRun(text) + "</w:hyperlink>";
}
QByteArray LinkTarget(const char* id, const char* target)
{
    return "<Relationship Id=\"" + QByteArray(id) +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" Target=\"" +
           QByteArray(target) + "\" TargetMode=\"External\"/>";
}

// The import runs on the same document that was exported, and six rows are expected, not twelve,
// so the imported map has to take the place of the old one.
TEST_F(WordExport, AMapGoesThereAndBackWithItsOutlineNotesAndLinks)
{
    CTopic* root = Root("계획");
    root->note = tw::ToAnsi(QStringLiteral("중심 노트"));
    CTopic* a = AddChild(root, "A", "line one\r\nline two", {{"www.Example.com", "Example"}});
    CTopic* b = AddChild(root, "B");
    CTopic* b1 = AddChild(b, "B1", {}, {{"mailto:me@example.com", "Mail"}, {"http://second.example", "Second"}});
    AddChild(b1, "B1a", "deep note\r\n");
    // Added after B on purpose: the walk still has to place it directly below A.
    AddChild(a, "A1");
    const QString path = Export();
    ASSERT_FALSE(path.isEmpty());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes.front().text.toStdString();

    Import(path);
    const std::vector<Row> outline = Outline(document);
    const std::vector<Row> expected = {
        {0, "계획", "중심 노트", {}},
        {1, "A", "line one\r\nline two", {{"http://www.Example.com", "Example"}}},
        {2, "A1", "", {}},
        {1, "B", "", {}},
        // Only the first link of a topic goes along.
        {2, "B1", "", {{"mailto:me@example.com", "Mail"}}},
        {3, "B1a", "deep note\r\n", {}},
    };
    EXPECT_EQ(outline, expected);
    EXPECT_EQ(document.GetTitle(), QStringLiteral("계획"));
    EXPECT_TRUE(document.IsModified());
}

// A loses its style through row 1. Its note and its child A1 go with it, although their own rows
// keep their styles, and only the root is left.
TEST_F(WordExport, RowsWithoutAStyleLeaveTheirTopicsOutWithEverythingBelow)
{
    CTopic* root = Root("Root");
    CTopic* a = AddChild(root, "A", "a note");
    AddChild(a, "A1");
    dialogRows = [](CSendToWordDlg& dialog) {
        dialog.SetRowStyle(1, CSendToWordDlg::kNoStyle);
        dialog.SetRowStyle(8, CSendToWordDlg::kNoStyle); // the central topic's note
    };
    root->note = "root note";
    const QString path = Export();
    const std::vector<WordParagraph> paragraphs = Paragraphs(path);
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(paragraphs[0].text, QStringLiteral("Root"));
    EXPECT_EQ(paragraphs[0].styleName, QStringLiteral("Central Title"));
}

TEST_F(WordExport, AllRowsWithoutAStyleWriteNoTopic)
{
    AddChild(Root("Root"), "A");
    // Goes over every row of the dialog, so neither a topic nor a note keeps a style.
    dialogRows = [](CSendToWordDlg& dialog) {
        for (int row = 0; row < CSendToWordDlg::kRowCount; ++row)
            dialog.SetRowStyle(row, CSendToWordDlg::kNoStyle);
    };
    const std::vector<WordParagraph> paragraphs = Paragraphs(Export());
    ASSERT_EQ(paragraphs.size(), 1u); // the one paragraph every document body holds
    EXPECT_TRUE(paragraphs[0].text.isEmpty());
}

// The root and A make two paragraphs. With notes on, A's note would add a third.
TEST_F(WordExport, NotesAndLinksStayOutWhenTheirBoxesAreCleared)
{
    CTopic* root = Root("Root");
    AddChild(root, "A", "a note", {{"http://example.com", "Example"}});
    dialogRows = [](CSendToWordDlg& dialog) { dialog.includeNotes = dialog.includeLinks = 0; };
    const std::vector<WordParagraph> paragraphs = Paragraphs(Export());
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[1].text, QStringLiteral("A"));
    EXPECT_TRUE(paragraphs[1].links.empty());
}

TEST_F(WordExport, LinkAddressesFollowTheWebAndRelativeRules)
{
    const QString mapFolder = folder.filePath(QStringLiteral("maps"));
    // The path only gives relative links a base. The test does not create the folder, as the
    // address is worked out from the names: ".\notes.txt" becomes the map's folder plus
    // "/notes.txt".
    document.SetPathName(mapFolder + QStringLiteral("/plan.cld"), false);
    CTopic* root = Root("Root");
    AddChild(root, "web", {}, {{"WWW.example.com/x", ""}});
    AddChild(root, "relative", {}, {{".\\notes.txt", "Notes"}});
    AddChild(root, "mail", {}, {{"someone@example.com", "Mail"}});
    const std::vector<WordParagraph> paragraphs = Paragraphs(Export());
    ASSERT_EQ(paragraphs.size(), 4u);
    ASSERT_EQ(paragraphs[1].links.size(), 1u);
    EXPECT_EQ(paragraphs[1].links[0].address, QStringLiteral("http://WWW.example.com/x"));
    // A link without a description shows its address.
    EXPECT_EQ(paragraphs[1].links[0].text, QStringLiteral("http://WWW.example.com/x"));
    ASSERT_EQ(paragraphs[2].links.size(), 1u);
    EXPECT_EQ(paragraphs[2].links[0].address, mapFolder + QStringLiteral("/notes.txt"));
    ASSERT_EQ(paragraphs[3].links.size(), 1u);
    EXPECT_EQ(paragraphs[3].links[0].address, QStringLiteral("someone@example.com"));
}

TEST_F(WordExport, DepthsPastSevenTakeTheLevelSevenStyles)
{
    CTopic* topic = Root("Root");
    // Only the deepest topic gets a note with text; the empty notes above it must add no
    // paragraphs.
    for (int depth = 1; depth <= 9; ++depth)
        topic = AddChild(topic, std::to_string(depth).c_str(), depth == 9 ? "deep" : "");
    const std::vector<WordParagraph> paragraphs = Paragraphs(Export());
    // One root, nine topics and one note make 11, so a topic's index equals its depth and the note
    // has index 10.
    ASSERT_EQ(paragraphs.size(), 11u);
    EXPECT_EQ(paragraphs[8].styleName, QStringLiteral("Level 7"));
    EXPECT_EQ(paragraphs[9].styleName, QStringLiteral("Level 7"));
    EXPECT_EQ(paragraphs[9].text, QStringLiteral("9"));
    EXPECT_EQ(paragraphs[10].styleName, QStringLiteral("Note Level 7"));
}

TEST_F(WordExport, APictureGoesInSixtyPointsWideAndItsTemporaryFileGoes)
{
    CTopic* root = Root("Root");
    // 160 x 106 pixels at 96 dots per inch: 120 x 79.5 points, truncated to 79.
    QImage image(160, 106, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(GivePicture(root, image));
    const QString path = Export();
    // The picture passes through a temporary file, and the list must be empty again once the
    // export has returned.
    EXPECT_TRUE(document.interchange.tempFiles.isEmpty());
    OfficePackageReader package;
    ASSERT_TRUE(package.Open(path));
    // Word counts an extent in units of 1/12700 point, so 60 points are 762000 and 40 points are
    // 508000.
    const std::optional<QByteArray> xml = package.Read(QStringLiteral("word/document.xml"));
    ASSERT_TRUE(xml);
    // 60 points wide, 79 x 60 / 120 = 39.5, rounded to 40 points high.
    EXPECT_TRUE(xml->contains("<wp:extent cx=\"762000\" cy=\"508000\"/>")) << xml->toStdString();
    // The picture was given to the topic as PNG but goes into the package as a bitmap.
    EXPECT_TRUE(package.Contains(QStringLiteral("word/media/image1.bmp")));
}

TEST_F(WordExport, AnEmptyMapIsRefusedBeforeAnythingIsAsked)
{
    // Called directly, since the Export helper would queue a file answer. The last check shows
    // that no file name was asked for.
    document.interchange.ExportWord({});
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, Text(62049));
    EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_ICONERROR));
    EXPECT_TRUE(modal.fileRequests.empty());
}

TEST_F(WordExport, TheProposedNameEndsAtTheFirstDotAndAnOldExtensionIsModernised)
{
    Root("Root");
    // Two dots tell the rules apart: cutting at the first leaves "plan", while cutting at the last
    // would leave "plan.v2".
    document.SetTitle(QStringLiteral("plan.v2.cld"));
    const QString chosen = folder.filePath(QStringLiteral("old.doc"));
    const QString path = Export(chosen);
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_EQ(modal.fileRequests[0].fileName, QStringLiteral("plan.docx"));
    // The chosen old.doc is written as old.docx, and nothing may appear under the chosen name.
    EXPECT_EQ(path, chosen + QLatin1Char('x'));
    EXPECT_FALSE(QFile::exists(chosen));
}

TEST_F(WordExport, TheWrittenFileIsNotOpenedWhenNotAsked)
{
    Root("Root");
    dialogRows = [](CSendToWordDlg& dialog) { dialog.runWhenDone = 0; };
    EXPECT_FALSE(Export().isEmpty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(WordExport, CancellingTheOptionsWritesNothing)
{
    Root("Root");
    cancelDialog = true;
    // The file name is queued all the same, so a missing file is due to the cancelled dialog and
    // not to a missing answer.
    const QString target = folder.filePath(QStringLiteral("never.docx"));
    Export(target);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(modal.boxes.empty());
}

// No script is set, so this also checks that opening the file is on by default.
TEST_F(WordExport, TheWrittenFileIsOpenedWhenAsked)
{
    Root("Root");
    const QString path = Export();
    ASSERT_EQ(opened.size(), 1u);
    // The canonical path resolves links, which the path of a temporary folder may contain.
    EXPECT_EQ(opened[0].toLocalFile(), QFileInfo(path).canonicalFilePath());
}

// A paragraph hangs from the latest topic one level up, even when other topics came in between:
// "Three" goes below "Two", although "Uno" was made after it. The two Note Title paragraphs join
// into one note with a line break between them.
TEST_F(WordImport, ParagraphsBecomeTopicsByTheirStylesRows)
{
    // S2 Central Title, S3 Level 1, S4 Level 2, S5 Level 3, S6 Note Title, S7 Note Level 1, S8 Body.
    const QString path = Document(
        Paragraph("S2", TextRun("Root")) + Paragraph("S6", TextRun("first note line")) + Paragraph("S6", TextRun("second")) +
            Paragraph("S3", TextRun("One")) + Paragraph("S8", TextRun("unmapped ") + Link("rIdA", "held link")) +
            // A level-3 paragraph under level 1 hangs from the level-2 topic made last before.
            Paragraph("S5", TextRun("dropped: no level 2 yet")) + Paragraph("S4", TextRun("Two")) +
            Paragraph("S3", TextRun("Uno")) + Paragraph("S5", TextRun("Three")) +
            Paragraph("S3", Link("rIdB", "Only a link")) + Paragraph("S7", TextRun("note of the link topic")) +
            Paragraph("S3", "<w:r><w:drawing/></w:r>" + TextRun("Pictured")),
        LinkTarget("rIdA", "http://held.example") + LinkTarget("rIdB", "http://only.example"));
    Import(path);
    // The rows follow the paragraphs and not the walk of the map, which would visit "Two" before
    // "Uno". So the list is not compared as a whole; its size and single rows are used, with "Uno"
    // at 2, "Two" at 3 and the link topic at 5.
    const std::vector<Row> expected = {
        {0, "Root", "first note line\r\nsecond", {}},
        {1, "One", "", {}},
        {1, "Uno", "", {}},
        // The link of the unmapped paragraph waits for the next paragraph that gets a topic.
        {2, "Two", "", {{"http://held.example", "held link"}}},
        {3, "Three", "", {}},
        {1, "Only a link", "note of the link topic", {{"http://only.example", "Only a link"}}},
        {1, "Pictured", "", {}},
    };
    // The children keep the order of the paragraphs under each parent.
    std::vector<Row> outline = Outline(document);
    // Seven topics show that neither the dropped level-3 paragraph nor the unmapped one became a
    // topic.
    EXPECT_EQ(outline.size(), expected.size());
    EXPECT_EQ(outline[0], expected[0]);
    EXPECT_EQ(ChildTextsOf("Root"), (std::vector<std::string>{"One", "Uno", "Only a link", "Pictured"}));
    EXPECT_EQ(ChildTextsOf("One"), (std::vector<std::string>{"Two"}));
    EXPECT_EQ(ChildTextsOf("Two"), (std::vector<std::string>{"Three"}));
    EXPECT_EQ(RowOf("Uno"), expected[2]);
    EXPECT_EQ(RowOf("Two"), expected[3]);
    EXPECT_EQ(RowOf("Only a link"), expected[5]);
}

TEST_F(WordImport, CentralTitleLinesMakeRootsSideBySideAndTheFirstNamesTheMap)
{
    // Three runs parted by breaks form a single paragraph, and each of its lines becomes a root.
    const QString path = Document(Paragraph("S2", TextRun("North") + "<w:r><w:br/></w:r>" + TextRun("South") +
                                                      "<w:r><w:br/></w:r>" + TextRun("East")));
    Import(path);
    std::vector<CTopic*> roots = Roots(document);
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(TextOf(roots[0]), "North");
    EXPECT_EQ(TextOf(roots[1]), "South");
    EXPECT_EQ(TextOf(roots[2]), "East");
    EXPECT_EQ(document.GetTitle(), QStringLiteral("North"));
    // Starts at 1 because each root is measured against the one before it: 50 units from its right
    // edge to the next left edge.
    for (size_t i = 1; i < roots.size(); ++i)
        EXPECT_EQ(roots[i]->rect.left - roots[i - 1]->rect.right, 50) << i;
}

TEST_F(WordImport, ARootOfBlanksOnlyTitlesTheMapTopic)
{
    // The blanks count as a title paragraph, so the map is kept, but its name comes from a string
    // resource instead.
    Import(Document(Paragraph("S2", TextRun("   "))));
    EXPECT_EQ(document.GetTitle(), Text(61625));
}

TEST_F(WordImport, ADocumentWithNoMappedParagraphClosesTheNewMap)
{
    // S8 is "Body", which the dialog's default rows leave unmapped, so no topic is made.
    Import(Document(Paragraph("S8", TextRun("only body text"))));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, Text(61665));
    // A damaged file shows the same string with the error icon; here the icon is a warning, as the
    // file itself could be read.
    EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_ICONWARNING));
    EXPECT_EQ(document.sheet.topLevel.GetSize(), 0);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(WordImport, CancellingTheStylesLeavesTheMapUntouched)
{
    // This topic is there before the import, and both its text and the unmodified state must
    // outlast the cancelled dialog.
    Root("Kept");
    cancelDialog = true;
    Import(Document(Paragraph("S2", TextRun("Root"))));
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_FALSE(document.IsModified());
    ASSERT_EQ(Roots(document).size(), 1u);
    EXPECT_EQ(TextOf(Roots(document)[0]), "Kept");
}

TEST_F(WordImport, ADamagedFileIsRefusedWithTheImportMessage)
{
    // The second sample starts with the signature of a zip entry and then breaks off, so it gets
    // past a look at the first bytes. Its length is given explicitly because the zero byte would
    // otherwise end the array.
    for (const QByteArray& bytes : {QByteArray("not a zip at all"), QByteArray("PK\x03\x04\x14\x00truncated", 14)}) {
        const QString path = folder.filePath(QStringLiteral("damaged.docx"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // Both rounds share the fixture, so the boxes of the first are cleared; otherwise the
        // second would count two.
        modal.boxes.clear();
            Import(path);
        ASSERT_EQ(modal.boxes.size(), 1u);
        // Only the beginning is compared, which leaves room for details after the message.
        EXPECT_TRUE(modal.boxes[0].text.startsWith(Text(61665)));
        EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_ICONERROR));
        EXPECT_FALSE(document.IsModified());
        // The counter is not reset between rounds, so zero means that neither file got as far as
        // the dialog.
        EXPECT_EQ(dialogsRun, 0);
    }
}

} // namespace
} // namespace wordtest
