// A map built back from HWP documents made here paragraph by paragraph, as a word processor would
// have them: the import's cases of styles, levels, notes and hyperlinks, and the documents it refuses.
#include "HwpTestSupport.h"

#include "model/CommandIds.h"

namespace hwptest {
namespace {

// Compared whole with the text of the box that a paragraph in style 0 or 1 brings up.
constexpr char kImproperArgument[] = "Encountered an improper argument.";

// Documents made here paragraph by paragraph, as a word processor would have them.
class HwpImportCases : public HwpInterchange {
protected:
    // One paragraph to be typed: its style number, its text, then its hyperlinks, which follow the
    // text in the order given. The links may be left out, so {2, "A"} is a plain paragraph.
    struct Paragraph {
        int32_t style;
        const char* text;
        // The pointers are borrowed, so the strings behind them must outlive the call to Document.
        std::vector<std::pair<const char*, const char*>> links{}; // visible text, command
    };

    // Types the paragraphs into a copy of the template, ending each with a line break, saves the
    // result in the test's folder and returns its path for Import.
    QString Document(const std::vector<Paragraph>& paragraphs)
    {
        CHwpDocument hwpDocument;
        EXPECT_TRUE(hwpDocument.OpenBytes(CHwpDocument::TemplatePackage(), true));
        for (const Paragraph& paragraph : paragraphs) {
            hwpDocument.ApplyStyle(paragraph.style);
            hwpDocument.InsertText(QString::fromUtf8(paragraph.text));
            for (const auto& [visible, command] : paragraph.links)
                hwpDocument.InsertHyperlink(QString::fromUtf8(visible), QString::fromUtf8(command));
            // Set again so that the break is typed in the paragraph's own style, whatever the
            // hyperlinks left current.
            hwpDocument.ApplyStyle(paragraph.style);
            hwpDocument.InsertText(QStringLiteral("\r\n"));
        }
        // The last break opened one more, empty paragraph; this takes it back, so the file holds
        // just the paragraphs asked for.
        hwpDocument.DeleteBack();
        // The counter gives a test that makes several documents a new file for each: case1.hwpx,
        // case2.hwpx and so on.
        const QString path = folder.filePath(QStringLiteral("case%1.hwpx").arg(++count_));
        EXPECT_TRUE(hwpDocument.SaveAs(path));
        return path;
    }

private:
    int count_ = 0;
};

TEST_F(HwpImportCases, ATreeWithANoteComesBackAsTheSameTree)
{
    // Styles 2 and 3 are topics of levels 0 and 1, and style 11 is a note of level 1. The note
    // goes to B, the latest topic of that level, and C still becomes B's sibling.
    const auto outline = Import(Document({{2, "A"}, {3, "B"}, {11, "n"}, {3, "C"}}));
    ASSERT_TRUE(outline);
    EXPECT_EQ(*outline, (QStringList{QStringLiteral("A"), QStringLiteral("  B [note: n]"), QStringLiteral("  C")}));
}

TEST_F(HwpImportCases, AFileLinkInBracesBecomesAHyperlinkNamedByItsFile)
{
    // Three uses of braces: a text that matches a field's command becomes a link, an opening brace
    // without its partner stays as text, and a closed pair that matches no command is dropped
    // without leaving a link.
    const auto outline =
        Import(Document({{2, "Plan ", {{"{C:\\docs\\x.hwp}", "C:\\docs\\x.hwp;0;0;0"}}},
                         {3, "child {open", {}},
                         {3, "lost", {{"{nothing}", "other;1;0;0"}}}}));
    ASSERT_TRUE(outline);
    // Two blanks stand before the location: one is left over from "Plan " once the braces are cut
    // out, the other comes from Outline's separator.
    EXPECT_EQ(*outline, (QStringList{QStringLiteral("Plan  <C:\\docs\\x.hwp>"), QStringLiteral("  child {open"),
                                     QStringLiteral("  lost")}));
    const CTopic& root = *AsTopic(document.sheet.GetTopLevelTopicFromEnd(0));
    ASSERT_EQ(root.links.size(), 1u);
    // The location keeps the full path, while the description is just the file name.
    EXPECT_EQ(root.links[0].Description(), "x.hwp");
}

TEST_F(HwpImportCases, EveryHyperlinkFieldOfAParagraphIsAttached)
{
    std::vector<std::pair<const char*, const char*>> links;
    std::vector<std::string> texts;
    for (int i = 0; i < 12; ++i)
        texts.push_back("http://www.example.com/" + std::to_string(i));
    std::vector<std::string> visible, command;
    for (const std::string& text : texts) {
        visible.push_back("{" + text + "}");
        command.push_back(text + ";1;0;0");
    }
    // Pointers are taken in a loop of their own, after both vectors are full: a vector that grows
    // moves its strings, and pointers taken earlier could dangle.
    for (size_t i = 0; i < texts.size(); ++i)
        links.emplace_back(visible[i].c_str(), command[i].c_str());
    ASSERT_TRUE(Import(Document({{2, "Many", links}})));
    const CTopic& root = *AsTopic(document.sheet.GetTopLevelTopicFromEnd(0));
    ASSERT_EQ(root.links.size(), texts.size());
    // The last link matching the last text shows that the order is kept as well as the count.
    EXPECT_EQ(root.links.back().Location(), texts.back());
}

TEST_F(HwpImportCases, EmptyParagraphsAreSkippedAndEveryRootGetsItsPlace)
{
    // The empty style 3 paragraph makes no topic, so One has no child, and the next style 2
    // paragraph starts a second root.
    const auto outline = Import(Document({{2, "One"}, {3, ""}, {2, "Two"}, {3, "Under two"}}));
    ASSERT_TRUE(outline);
    EXPECT_EQ(*outline, (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("  Under two")}));
    // The index counts from the end: with two roots, 1 is One and 0 is Two.
    const CTopic* one = AsTopic(document.sheet.GetTopLevelTopicFromEnd(1));
    const CTopic* two = AsTopic(document.sheet.GetTopLevelTopicFromEnd(0));
    // Two starts to the right of One's right edge, so the imported roots do not lie on each other.
    EXPECT_GT(two->rect.left, one->rect.right);
}

TEST_F(HwpImportCases, AStructureThatDoesNotFitFailsAndClosesTheMap)
{
    // Each case breaks the rule that a level needs its parent: style 4 is level 2 right under
    // level 0, style 3 comes with no root before it, and style 12 is a note of level 2 when the
    // deepest topic is level 1.
    const struct {
        const char* what;
        std::vector<Paragraph> paragraphs;
    } cases[] = {
        {"a level jump", {{2, "Root"}, {4, "Grandchild"}}},
        {"a child before any root", {{3, "Child"}}},
        {"a note of a level with no topic", {{2, "Root"}, {3, "Child"}, {12, "note"}}},
    };
    for (const auto& [what, paragraphs] : cases) {
        // Emptied for each case, so the count of one below concerns this import alone.
        modal.boxes.clear();
        EXPECT_FALSE(Import(Document(paragraphs))) << what;
        ASSERT_EQ(modal.boxes.size(), 1u) << what;
        EXPECT_EQ(modal.boxes[0].text, QStringLiteral("아래아 한글파일에서 가져오기에 실패했습니다.")) << what;
        EXPECT_EQ(modal.boxes[0].caption, QStringLiteral("Thoughtweaver")) << what;
    }
}

TEST_F(HwpImportCases, AParagraphInTheNormalStylesEndsTheImportWithTheArgumentError)
{
    // Styles 0 and 1 stand below the topic levels, at -2 and -1, so their text is neither topic
    // nor note. The box differs from the one for a bad structure: no caption, and the error icon.
    for (int32_t style : {0, 1}) {
        modal.boxes.clear();
        EXPECT_FALSE(Import(Document({{2, "Root"}, {style, "plain text"}}))) << style;
        ASSERT_EQ(modal.boxes.size(), 1u);
        EXPECT_EQ(modal.boxes[0].text, QString::fromLatin1(kImproperArgument));
        EXPECT_EQ(modal.boxes[0].caption, QString());
        EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_ICONERROR));
    }
}

TEST_F(HwpImportCases, ADocumentWithoutTopicsOrNotAnHwpPackageIsReported)
{
    // The single paragraph is empty and is skipped, which leaves no topic at all; that is answered
    // with a warning rather than an error.
    EXPECT_FALSE(Import(Document({{2, ""}})));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].caption, QString());
    EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_ICONWARNING));

    modal.boxes.clear();
    const QString garbage = folder.filePath(QStringLiteral("garbage.hwpx"));
    // The bytes begin with a zip entry's signature but hold no entry, so the package cannot be
    // opened, and the box carries the program's caption.
    ASSERT_TRUE(tw::WriteFileAtomically(garbage, QByteArray("PK\x03\x04 not really"), false));
    EXPECT_FALSE(Import(garbage));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].caption, QStringLiteral("Thoughtweaver"));
}

} // namespace
} // namespace hwptest
