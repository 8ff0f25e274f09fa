/*
 * Maps are exported to and imported from an outline in plain text, and the tests compare exact
 * bytes or the resulting topic tree. Exports start from topics made through the fixture; imports
 * start from files that a helper writes into a temporary folder, and the imported tree is then
 * walked from its roots. Messages, file requests and opened addresses are recorded by the fixture
 * and add up during a test, so expected counts include earlier steps. In the format a root and its
 * children stand without a tab, deeper topics get one tab per further level, notes stand between
 * blank lines, and a line of hyphens parts two roots.
 */
#include "interchange/DocumentInterchange.h"
#include "support/InterchangeFixture.h"
#include "support/RelationLines.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr const char* kNothingToExport = "보내기할 노드 데이타가 없습니다. 노드를 생성한 후 보내기를 하십시오.";

// A file that cannot be opened yields a marker instead of empty bytes, so a missing export shows
// up as such in the failed comparison and cannot pass for an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

struct PlainTextTest : InterchangeFixture {
    QTemporaryDir folder;

    QString PathOf(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QString Write(const char* name, const QByteArray& bytes) const
    {
        // The file is closed when this object goes out of scope, after the returned name has been
        // made, so the bytes are on disk before a caller imports them.
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // The sample map: "A" with child "B" (note "x" CR LF "y") and grandchild "C", then the root "D".
    void MakeSampleMap()
    {
        CTopic* a = Root("A");
        CTopic* b = Child(a, "B");
        b->note = "x\r\ny";
        Child(b, "C");
        Root("D", {900, 500});
    }
    // The cast keeps a null result null, which lets tests check that no further root exists.
    CTopic* RootAt(int32_t n) const { return static_cast<CTopic*>(document.sheet.GetRootTopic(n)); }
};

TEST_F(PlainTextTest, TheSampleMapIsWrittenLineByLine)
{
    MakeSampleMap();
    const QString path = PathOf("sample.txt");
    Interchange().ExportText(path);
    // Traced: "A" is a root and "B" its child, both without a tab; the note of "B" has a blank
    // line before and after it and one tab per line; "C" at depth 2 gets one tab; the separator
    // comes before "D".
    EXPECT_EQ(ReadAll(path), QByteArray("A\r\nB\r\n\r\n\tx\r\n\ty\r\n\r\n\tC\r\n--------------------\r\nD\r\n"));
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_TRUE(modal.fileRequests.empty()) << "a given path asks nothing";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
}

TEST_F(PlainTextTest, ARootsNoteAndALineBreakInATopicText)
{
    CTopic* root = Root("Root");
    root->note = "first\r\nsecond";
    Child(root, "two\r\nlines");
    const QString path = PathOf("notes.txt");
    Interchange().ExportText(path);
    // One line stands for one topic, so the break inside "two\r\nlines" has to become a space;
    // left in, it would read back as two topics.
    EXPECT_EQ(ReadAll(path), QByteArray("Root\r\n\r\n\tfirst\r\n\tsecond\r\n\r\ntwo lines\r\n"));
}

TEST_F(PlainTextTest, ALineBeforeTheFirstRootMakesTheFileStartWithTheSeparator)
{
    CTopic* from = Root("from");
    CRelationLine* line = AddRelationLine(document.sheet, 2, from, SIDE_RIGHT, nullptr, 0, {}, {700, 700});
    ASSERT_TRUE(line);
    // Moving the line to index 0 pushes the root to index 1. The separator is then expected
    // although no root was written before it.
    document.sheet.topLevel.Move(document.sheet.topLevel.Find(line), 0);
    const QString path = PathOf("line.txt");
    Interchange().ExportText(path);
    EXPECT_EQ(ReadAll(path), QByteArray("--------------------\r\nfrom\r\n"));
}

TEST_F(PlainTextTest, WithoutAPathTheUserChoosesTheFile)
{
    MakeSampleMap();
    document.SetTitle(QStringLiteral("Plan.v2.cld"));
    // An empty optional is the answer of a user who cancels the file dialog.
    modal.fileAnswers.push_back(std::nullopt);
    Interchange().ExportText(QString());
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_FALSE(modal.fileRequests[0].open);
    // Just the last extension is exchanged: "Plan.v2.cld" proposes "Plan.v2.txt", so the dot
    // inside the name survives.
    EXPECT_EQ(modal.fileRequests[0].fileName, QStringLiteral("Plan.v2.txt"));
    EXPECT_EQ(modal.fileRequests[0].filter, QString::fromUtf8("텍스트 파일 (*.txt)|*.txt|모든 파일 (*.*)|*.*||"));
    EXPECT_TRUE(modal.boxes.empty()) << "cancel says nothing";
    EXPECT_TRUE(opened.empty());

    const QString path = PathOf("chosen.txt");
    modal.fileAnswers.push_back(path);
    Interchange().ExportText(QString());
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(PlainTextTest, AnEmptyMapOrAnUnwritableFileIsReported)
{
    Interchange().ExportText(PathOf("empty.txt"));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QString::fromUtf8(kNothingToExport));
    EXPECT_TRUE(modal.boxes[0].caption.isEmpty());
    EXPECT_FALSE(QFile::exists(PathOf("empty.txt")));

    Root("A");
    // A file stands where the folder would have to be.
    Interchange().ExportText(Write("in-the-way", "x") + QStringLiteral("/out.txt"));
    // The box of the first, empty export is still in the list, so the failed write makes it two.
    ASSERT_EQ(modal.boxes.size(), 2u);
    EXPECT_EQ(modal.boxes[1].text, QString::fromUtf8("텍스트 파일로 보내기에 실패했습니다."));
    EXPECT_TRUE(opened.empty());
}

TEST_F(PlainTextTest, TheSampleFileReadsBackAsItsMap)
{
    const QString path =
        Write("Sample.TXT", "A\r\nB\r\n\r\n\tx\r\n\ty\r\n\r\n\tC\r\n--------------------\r\nD\r\n");
    // This root must be gone after the import, since root 0 is expected to be "A" and root 2 to be
    // missing.
    Root("left by the template");
    Interchange().ImportText(path);
    EXPECT_TRUE(modal.boxes.empty());
    CTopic* a = RootAt(0);
    ASSERT_TRUE(a);
    EXPECT_EQ(Text(a), "A");
    ASSERT_EQ(a->children.GetSize(), 1);
    CTopic* b = a->ChildAt(0);
    EXPECT_EQ(Text(b), "B");
    // Reading joins a note's lines without a break, so "x" and "y" come back as "xy".
    EXPECT_EQ(b->note, "xy");
    ASSERT_EQ(b->children.GetSize(), 1);
    EXPECT_EQ(Text(b->ChildAt(0)), "C");
    EXPECT_EQ(Text(RootAt(1)), "D");
    EXPECT_EQ(RootAt(2), nullptr);
    EXPECT_GT(RootAt(1)->rect.left, a->rect.right) << "the second root stands right of the first tree";
    EXPECT_EQ(document.GetTitle(), QStringLiteral("Sample"));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(PlainTextTest, MissingDepthsAreFilledWithEmptyTopics)
{
    // Two tabs mean depth 3, because a root's children already stand without a tab. Depths 1 and 2
    // are missing in the file and are filled with topics whose text is empty.
    Interchange().ImportText(Write("deep.txt", "R\r\n\t\tX\r\n"));
    CTopic* root = RootAt(0);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->children.GetSize(), 1);
    CTopic* first = root->ChildAt(0);
    EXPECT_EQ(Text(first), "");
    ASSERT_EQ(first->children.GetSize(), 1);
    CTopic* second = first->ChildAt(0);
    EXPECT_EQ(Text(second), "");
    ASSERT_EQ(second->children.GetSize(), 1);
    EXPECT_EQ(Text(second->ChildAt(0)), "X");
    EXPECT_EQ(second->ChildAt(0)->depth, 3);
}

TEST_F(PlainTextTest, EmptyLinesBeforeAnyTopicMakeAnEmptyRoot)
{
    // The first line becomes the root even when it is blank, so "A" lands one level below it.
    Interchange().ImportText(Write("blank.txt", "\r\nA\r\n"));
    CTopic* root = RootAt(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(Text(root), "");
    ASSERT_EQ(root->children.GetSize(), 1);
    EXPECT_EQ(Text(root->ChildAt(0)), "A");
}

TEST_F(PlainTextTest, ARootsNoteReadsBackAsTheRootsNote)
{
    // The blank line is what turns "\tfirst" into a note; without it a tabbed line is a topic, as
    // in the test with missing depths.
    Interchange().ImportText(Write("rootnote.txt", "Root\r\n\r\n\tfirst\r\n\r\nChild\r\n"));
    CTopic* root = RootAt(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->note, "first");
    ASSERT_EQ(root->children.GetSize(), 1);
    EXPECT_EQ(Text(root->ChildAt(0)), "Child");
}

TEST_F(PlainTextTest, ExportThenImportKeepsTheOutline)
{
    MakeSampleMap();
    const QString path = PathOf("round.txt");
    Interchange().ExportText(path);
    // The second document is wired to its view and interchange by hand. The view is declared first
    // and therefore destroyed last, so the document's pointer to it stays valid.
    FakeMapView otherView;
    CLoomworkDoc other;
    otherView.document = &other.file;
    other.sheet.view = &otherView;
    other.interchange.document = &other;
    other.interchange.ImportText(path);
    other.interchange.ExportText(PathOf("again.txt"));
    // The second export differs in one place: the two note lines were joined on import, so they
    // come out as a single "\txy".
    EXPECT_EQ(ReadAll(PathOf("again.txt")), ReadAll(path).replace("\tx\r\n\ty", "\txy"));
}

TEST_F(PlainTextTest, AFileWithoutTopicsOrNoFileIsReported)
{
    // Separators alone give no topic. The message text is the one used for an empty export, but
    // here the box has a caption, and the document must stay unmodified.
    Interchange().ImportText(Write("separators.txt", "--------------------\r\n--------------------\r\n"));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QString::fromUtf8(kNothingToExport));
    EXPECT_EQ(modal.boxes[0].caption, QStringLiteral("Thoughtweaver"));
    EXPECT_FALSE(document.IsModified());

    Interchange().ImportText(PathOf("missing.txt"));
    ASSERT_EQ(modal.boxes.size(), 2u);
    EXPECT_EQ(modal.boxes[1].text, QString::fromUtf8("텍스트파일에서 데이타를 가져오지 못했습니다."));
}

TEST_F(PlainTextTest, IndentLinesIndentsEveryPiece)
{
    struct Case {
        int32_t tabs;
        std::string in;
        std::string out;
    };
    // Tabs go before the text and after each CR LF, even a trailing one, so "a\r\n" ends in a tab.
    // A lone CR or LF does not count as a line break.
    const Case cases[] = {{1, "a", "\ta"},
                          {2, "a\r\nb", "\t\ta\r\n\t\tb"},
                          {1, "a\r\n", "\ta\r\n\t"},
                          {1, "a\rb\nc", "\ta\rb\nc"},
                          {0, "a\r\nb", "a\r\nb"}};
    for (const Case& c : cases) {
        // The function edits its argument in place, so it gets a copy and the input stays
        // available for the failure message.
        std::string text = c.in;
        CDocumentInterchange::IndentLines(c.tabs, text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}
