// The multi-node input and introduction dialogs.
#include "DialogTestSupport.h"

#include "dialogs/IntroDlg.h"
#include "dialogs/MultiNodeInputDlg.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace dialogtest {
namespace {

using SmallDialogs = DialogFixture;

// Types into, clicks and closes two small dialogs, then reads their results from the dialog
// object, which stays usable after closing. Both keep what was entered on cancel as well as on OK,
// so the tests repeat a case for each button with a fresh dialog. The input dialog splits its text
// into lines in the ANSI code page, and the introduction dialog keeps its check box as 0 or 1.
TEST_F(SmallDialogs, MultiNodeInputKeepsEachLineThatHoldsSomething)
{
    struct Case {
        QString text;
        std::vector<std::string> lines;
    };
    // In the first case the blank line is dropped, the ends are trimmed and the tab becomes a
    // space, which with the space after it leaves two between b and c. The third case has nothing
    // but white space and gives no lines at all.
    const Case cases[] = {
        {QStringLiteral("a\r\n\r\n  b\t c  "), {"a", "b  c"}},
        {QStringLiteral("one\ntwo"), {"one", "two"}}, // a last line without a break counts
        {QStringLiteral("  \n\t\n\n"), {}},
        {QStringLiteral("가나\n다"), {tw::ToAnsi(QStringLiteral("가나")), tw::ToAnsi(QStringLiteral("다"))}},
    };
    for (const Case& c : cases) {
        // Button 1000 closes with the result of OK. Cancel changes the result only: the lines are
        // the same.
        for (uint32_t button : {1000u, uint32_t(tw::IDCANCEL)}) {
            CMultiNodeInputDlg dialog;
            ASSERT_TRUE(dialog.Create());
            dialog.ControlAs<QPlainTextEdit>(1001)->setPlainText(c.text);
            EXPECT_EQ(Press(dialog, button), button == 1000 ? tw::IDOK : tw::IDCANCEL);
            EXPECT_EQ(dialog.GetLines(), c.lines) << c.text.toStdString();
        }
    }
}

TEST_F(SmallDialogs, MultiNodeInputTakesEnterAsANewLine)
{
    CMultiNodeInputDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("멀티 노드 입력"));
    auto* edit = dialog.ControlAs<QPlainTextEdit>(1001);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("first"));
    // Return must reach the text instead of pressing a default button, which would close the
    // dialog before the second word.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("second"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("first\nsecond"));
    SavePicture(dialog, QStringLiteral("multi-node-input"));
}

TEST_F(SmallDialogs, IntroductionKeepsItsBoxWhicheverWayItCloses)
{
    for (uint32_t button : {uint32_t(tw::IDOK), uint32_t(tw::IDCANCEL)}) {
        CIntroDlg dialog;
        ASSERT_TRUE(dialog.Create());
        auto* box = dialog.ControlAs<QCheckBox>(1042);
        EXPECT_FALSE(box->isChecked());
        box->click();
        Press(dialog, button);
        EXPECT_EQ(dialog.dontShowAgain, 1) << button;
    }
    // The other direction: a member set before Create() must tick the box.
    CIntroDlg dialog;
    dialog.dontShowAgain = 1;
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.ControlAs<QCheckBox>(1042)->isChecked());
    EXPECT_EQ(dialog.ControlAs<QCheckBox>(1042)->text(), QStringLiteral("다음부터 열리지 않습니다.(&O)"));
    EXPECT_FALSE(dialog.ControlAs<QLabel>(128)->pixmap().isNull());
    SavePicture(dialog, QStringLiteral("introduction"));
}

} // namespace
} // namespace dialogtest
