// The map sent to an HWP document: its paragraphs, styles, links and pictures on both of the word
// processor's roads, the file it goes to and the temporary pictures it leaves none of.
#include "HwpTestSupport.h"

#include "model/CommandIds.h"

#include <QUrl>

namespace hwptest {
namespace {

TEST_F(HwpInterchange, ExportThenImportGivesTheSameOutline)
{
    BuildSample();
    const QStringList exported = Outline(document.sheet);
    const QString target = Export(QStringLiteral("sample.hwpx"));
    ASSERT_TRUE(QFile::exists(target));
    // The only question is the desktop's, whether to open a file of a type it does not know.
    EXPECT_EQ(modal.boxes.size(), 1u);
    modal.boxes.clear();

    const std::optional<QStringList> imported = Import(target);
    ASSERT_TRUE(modal.boxes.empty()) << modal.boxes.front().text.toStdString();
    ASSERT_TRUE(imported);
    EXPECT_EQ(*imported, exported);
    EXPECT_EQ(view.sentCommands.back(), ID_FIT_TO_WINDOW);
    // The title of an untitled map is the first root's text.
    EXPECT_EQ(document.GetTitle(), QStringLiteral("계획"));
}

TEST_F(HwpInterchange, TheExportWritesTheParagraphsStylesAndLinksInOrder)
{
    CTopic& root = *Root("A");
    root.links.push_back(Link("http://www.example.com"));
    root.note = "n";
    CTopic* topic = &root;
    for (int depth = 1; depth <= 9; ++depth)
        topic = topic->AddChildWithText(std::to_string(depth), nullptr);
    topic->note = "deep note";

    const CHwpDocument written = Written(Export(QStringLiteral("links.hwpx")));
    const std::vector<HwpParagraph>& paragraphs = written.Paragraphs();
    ASSERT_EQ(paragraphs.size(), 12u);
    EXPECT_EQ(paragraphs[0].style, 2);
    ASSERT_EQ(paragraphs[0].items.size(), 2u);
    EXPECT_EQ(paragraphs[0].items[0].text, QStringLiteral("A"));
    EXPECT_EQ(paragraphs[0].items[1].kind, HwpInline::Hyperlink);
    EXPECT_EQ(paragraphs[0].items[1].text, QStringLiteral("{http://www.example.com}"));
    EXPECT_EQ(paragraphs[0].items[1].command, QStringLiteral("http://www.example.com;1;0;0"));
    EXPECT_EQ(paragraphs[1].style, 10);
    EXPECT_EQ(paragraphs[1].Text(), QStringLiteral("n"));
    // Depths 1 to 9: styles 3 to 9, the deepest folded onto 9, its note onto 17; no empty paragraph
    // is left at the end.
    for (int depth = 1; depth <= 9; ++depth)
        EXPECT_EQ(paragraphs[size_t(depth) + 1].style, std::min(depth + 2, 9)) << depth;
    EXPECT_EQ(paragraphs[11].style, 17);
    EXPECT_EQ(paragraphs[11].Text(), QStringLiteral("deep note"));
}

TEST_F(HwpInterchange, TheControlsRoadKeepsTheLinkKindPutsTheRootPictureAfterItAndLeavesTheLastBreak)
{
    CTopic& root = *Root("Root");
    root.links.push_back(Link("someone@example.com"));
    GivePicture(root);
    GivePicture(*Child(&root, "Child"));

    const CHwpDocument automation = Written(Export(QStringLiteral("automation.hwpx")));
    hwp::SetRoadForTests(hwp::Road::Control);
    const CHwpDocument control = Written(Export(QStringLiteral("control.hwpx")));

    // Automation object: picture, then the text in the same paragraph; the link kind worked out (2).
    const std::vector<HwpParagraph>& a = automation.Paragraphs();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].items.front().kind, HwpInline::Picture);
    EXPECT_EQ(a[0].items.back().command, QStringLiteral("someone@example.com;2;0;0"));
    EXPECT_EQ(a[1].items.front().kind, HwpInline::Picture);
    EXPECT_EQ(a[1].Text(), QStringLiteral("Child"));

    // Control: the root's picture opens the paragraph after it, the kind stays 1, and the final break
    // stays as an empty paragraph.
    const std::vector<HwpParagraph>& c = control.Paragraphs();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].items.front().text, QStringLiteral("Root"));
    EXPECT_EQ(c[0].items.back().command, QStringLiteral("someone@example.com;1;0;0"));
    ASSERT_EQ(c[1].items.size(), 3u);
    EXPECT_EQ(c[1].items[0].kind, HwpInline::Picture);
    EXPECT_EQ(c[1].items[1].kind, HwpInline::Picture);
    EXPECT_EQ(c[1].Text(), QStringLiteral("Child"));
    EXPECT_TRUE(c[2].items.empty());
}

TEST_F(HwpInterchange, TheExportLeavesNoTemporaryPictureAndOpensTheFileWhenAsked)
{
    GivePicture(*Root("Pictured"));
    modal.boxAnswers.push_back(tw::IDYES);
    const QString target = Export(QStringLiteral("pictures.hwp"));
    // An old extension becomes the modern one.
    const QString written = folder.filePath(QStringLiteral("pictures.hwpx"));
    EXPECT_TRUE(QFile::exists(written)) << target.toStdString() << (modal.boxes.empty() ? std::string() : modal.boxes[0].text.toStdString());
    EXPECT_TRUE(Interchange().tempFiles.isEmpty());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(written));
    EXPECT_EQ(Written(written).Paragraphs().at(0).items.front().kind, HwpInline::Picture);
}

TEST_F(HwpInterchange, AnEmptyMapOrACancelledChoiceWritesNothing)
{
    Export(QStringLiteral("empty.hwpx"));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("보내기할 노드 데이타가 없습니다. 노드를 생성한 후 보내기를 하십시오."));
    EXPECT_EQ(modal.boxes[0].caption, QString());
    EXPECT_TRUE(modal.fileRequests.empty());

    modal.fileAnswers.clear();
    Root("Root");
    modal.dialogHandler = [](QDialog&) { return int32_t(tw::IDCANCEL); };
    Export(QStringLiteral("cancelled.hwpx"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("cancelled.hwpx"))));
}

TEST_F(HwpInterchange, ATemplateThatCannotBeOpenedIsReported)
{
    Root("Root");
    QFile::remove(install.filePath(QStringLiteral("Templates/default.hwpx")));
    Export(QStringLiteral("none.hwpx"));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("아래아 한글파일로 보내기에 실패했습니다."));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("none.hwpx"))));
}

} // namespace
} // namespace hwptest
