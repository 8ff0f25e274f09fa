// Find and replace from the map view's command over a map of Korean and English topics, and the guided
// tour's command.
#include "MapViewTestSupport.h"
#include "support/DialogDriving.h"
#include "support/TopicTexts.h"

#include "dialogs/FindReplaceDlg.h"
#include "model/CommandIds.h"
#include "model/TextLabel.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>

namespace apptest {
namespace {

class FindReplaceCommand : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        Select({root});
        // Typing goes through the keyboard in ASCII; the Korean texts are given to the labels.
        for (const QString& text : {QStringLiteral("Plan 계획"), QStringLiteral("abc"), QStringLiteral("ABCD"),
                                    QStringLiteral("계획표 and 계획")}) {
            Select({root});
            CTopic* child = InsertWithText(ID_INSERT_CHILD, "x");
            ASSERT_TRUE(child && child->GetLabel());
            child->GetLabel()->SetText(tw::ToAnsi(text));
        }
        Select({root});
    }
    CFindReplaceDlg& Dialog() { return Frame()->FindReplaceDialog(); }
    void Type(uint32_t combo, const QString& text)
    {
        qobject_cast<QComboBox*>(tw::DialogControl(&Dialog(), combo))->setEditText(text);
    }
    void Press(uint32_t button) { testsupport::PressDialogButton(Dialog(), button); }
    // The text of the one selected topic, empty when not exactly one topic is selected.
    std::string Selected() const
    {
        return sheet->selection.GetSize() == 1 ? TextOf(static_cast<CTopic*>(sheet->selection.GetAt(0))) : "";
    }
    std::vector<std::string> Texts() const { return ChildTexts(root); }
};

TEST_F(FindReplaceCommand, FindNextWalksTheMatchesAndOffersToStartAgainAtTheEnd)
{
    ASSERT_TRUE(Run(ID_FIND_REPLACE));
    ASSERT_TRUE(Dialog().HasWindow());
    EXPECT_TRUE(Run(ID_FIND_REPLACE)); // open already: nothing changes
    Type(1059, QStringLiteral("abc"));
    std::vector<std::string> found;
    for (int i = 0; i < 2; ++i) {
        Press(1016);
        found.push_back(Selected());
    }
    EXPECT_EQ(found, (std::vector<std::string>{"abc", "ABCD"}));
    EXPECT_TRUE(modal.boxes.empty());

    // Past the last match the user is asked; Yes starts again at the first topic.
    modal.boxAnswers = {tw::IDYES};
    Press(1016);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("문서에서 찾기가 끝났습니다. 문서의 처음부터 찾으시겠습니까?"));
    Flush();
    EXPECT_EQ(Selected(), "abc");

    // Whole word alone restarts the search and leaves abcd out.
    qobject_cast<QCheckBox*>(tw::DialogControl(&Dialog(), 1071))->setChecked(true);
    Press(1016);
    EXPECT_EQ(Selected(), "abc");
    modal.boxes.clear();
    Press(1016);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_YESNO | tw::MB_ICONQUESTION));

    modal.boxes.clear();
    Type(1059, QStringLiteral("없는말"));
    Press(1016);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("\"없는말\"을 찾을수 없습니다."));
    Dialog().DestroyWindow();
}

TEST_F(FindReplaceCommand, APressInTheMapStartsTheSearchAgain)
{
    ASSERT_TRUE(Run(ID_FIND_REPLACE));
    Type(1059, QStringLiteral("abc"));
    Press(1016);
    Press(1016);
    EXPECT_EQ(Selected(), "ABCD");
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, ClientCentre(view, root));
    EXPECT_EQ(Selected(), TextOf(root));
    Press(1016);
    EXPECT_EQ(Selected(), "abc");
    Dialog().DestroyWindow();
}

TEST_F(FindReplaceCommand, ReplaceAllChangesKoreanTextAsOneUndoStep)
{
    const std::vector<std::string> before = Texts();
    ASSERT_TRUE(Run(ID_FIND_REPLACE));
    Type(1059, QStringLiteral("계획"));
    Type(1060, QStringLiteral("일정"));
    Press(1063);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("2 개가 변경되었습니다."));
    const std::string plan = tw::ToAnsi(QStringLiteral("Plan 일정"));
    const std::string chart = tw::ToAnsi(QStringLiteral("일정표 and 일정"));
    EXPECT_EQ(Texts(), (std::vector<std::string>{plan, "abc", "ABCD", chart}));
    Dialog().DestroyWindow();

    // One step takes every change back, and brings them all again.
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(Texts(), before);
    ASSERT_TRUE(Run(ID_REDO));
    EXPECT_EQ(Texts(), (std::vector<std::string>{plan, "abc", "ABCD", chart}));
}

TEST_F(FindReplaceCommand, ReplaceChangesTheLastMatchThenFindsTheNext)
{
    ASSERT_TRUE(Run(ID_FIND_REPLACE));
    Type(1059, QStringLiteral("ABC"));
    Type(1060, QStringLiteral("xyz"));
    qobject_cast<QCheckBox*>(tw::DialogControl(&Dialog(), 1070))->setChecked(true); // match case
    Press(1016);
    EXPECT_EQ(Selected(), "ABCD");
    Press(1163);
    EXPECT_EQ(Texts()[2], "xyzD");
    EXPECT_EQ(Texts()[1], "abc");
    Dialog().DestroyWindow();
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(Texts()[2], "ABCD");
}

TEST_F(FindReplaceCommand, TheTourIsGreyedAndHandedToTheDesktopFromTheIntroduction)
{
    EXPECT_FALSE(Enabled(ID_OVERVIEW_PROGRAM));
    Frame()->ShowOverviewProgram();
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_TRUE(modal.boxes[0].text.contains(QStringLiteral("OverView.exe")));
    EXPECT_TRUE(modal.boxes[0].text.contains(QStringLiteral("을 찾을수 없습니다."))) << "the program's own message";
    EXPECT_TRUE(opened.empty());

    ASSERT_TRUE(QDir().mkpath(Shell().g_installDir + QStringLiteral("Documents")));
    QFile tour(Shell().g_installDir + QStringLiteral("Documents/OverView.exe"));
    ASSERT_TRUE(tour.open(QIODevice::WriteOnly));
    tour.close();
    modal.dialogHandler = [](QDialog& dialog) { return testsupport::PressDialogButton(dialog, tw::IDOK); };
    modal.boxAnswers = {tw::IDYES}; // the desktop opener asks before handing over a file of no known kind
    Frame()->OnShowIntroDialog();
    Flush();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(tour.fileName()));
}

} // namespace
} // namespace apptest
