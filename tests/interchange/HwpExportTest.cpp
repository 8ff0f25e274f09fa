// The map sent to an HWP document: its paragraphs, styles, links and pictures on both of the word
// processor's roads, the file it goes to and the temporary pictures it leaves none of.
#include "HwpTestSupport.h"

#include "model/CommandIds.h"

#include <QUrl>

namespace hwptest {
namespace {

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
