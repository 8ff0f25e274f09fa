// The options dialog of the presentation export, driven as the user drives it.
#include "DialogTestSupport.h"

#include "dialogs/SendToPowerPointDlg.h"

#include <QCheckBox>
#include <QLineEdit>

namespace dialogtest {
namespace {

using SendToPowerPointDialog = DialogFixture;

// Sets the dialog's public members, creates it, works its controls and reads the members back.
// Create() carries the members into the controls and OK carries the check boxes back, but the
// use-template box and a browsed path reach their members at once. File choices come from the
// fixture's modal script: an answer is queued before the click that asks for it, and the request
// is recorded for checking.
constexpr uint32_t kTemplateEdit = 1033;
constexpr uint32_t kBrowseButton = 1329;
constexpr uint32_t kUseTemplateCheck = 1031;
constexpr uint32_t kAutoNumberingCheck = 1011;

bool IsChecked(const CSendToPowerPointDlg& dialog, uint32_t id)
{
    return dialog.ControlAs<QCheckBox>(id)->isChecked();
}

TEST_F(SendToPowerPointDialog, ShowsItsMembersAndReadsThemBackOnOk)
{
    CSendToPowerPointDlg dialog;
    dialog.useTemplate = 1;
    dialog.includeNotes = 1;
    dialog.includeLinks = 1;
    dialog.templatePath = QStringLiteral("/opt/tw/Templates/default.potx");
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("파워포인트 보내기"));
    EXPECT_TRUE(IsChecked(dialog, kUseTemplateCheck));
    // The boxes without a named constant are 1008 for the notes, 1009 for the pictures, 1010 for
    // the links and 1030 for running when done.
    EXPECT_TRUE(IsChecked(dialog, 1008));
    EXPECT_FALSE(IsChecked(dialog, 1009));
    EXPECT_TRUE(IsChecked(dialog, 1010));
    EXPECT_FALSE(IsChecked(dialog, 1030));
    auto* edit = dialog.ControlAs<QLineEdit>(kTemplateEdit);
    EXPECT_EQ(edit->text(), dialog.templatePath);
    // The path cannot be typed and the Tab key skips it; it changes through the browse button.
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(edit->focusPolicy() & Qt::TabFocus);

    // Three boxes are flipped while the links and template boxes stay, so the read-back shows both
    // changed and unchanged values.
    dialog.ControlAs<QCheckBox>(1008)->setChecked(false);
    dialog.ControlAs<QCheckBox>(1009)->setChecked(true);
    dialog.ControlAs<QCheckBox>(1030)->setChecked(true);
    EXPECT_EQ(Press(dialog, 1), tw::IDOK);
    EXPECT_EQ(dialog.useTemplate, 1);
    EXPECT_EQ(dialog.includeNotes, 0);
    EXPECT_EQ(dialog.includePictures, 1);
    EXPECT_EQ(dialog.includeLinks, 1);
    EXPECT_EQ(dialog.runWhenDone, 1);
    SavePicture(dialog, QStringLiteral("send-to-powerpoint"));
}

TEST_F(SendToPowerPointDialog, AutomaticNumberingIsShownTickedAndDisabled)
{
    CSendToPowerPointDlg dialog;
    ASSERT_TRUE(dialog.Create());
    // No member was set, so the tick comes from the dialog itself.
    EXPECT_TRUE(IsChecked(dialog, kAutoNumberingCheck));
    EXPECT_FALSE(dialog.Control(kAutoNumberingCheck)->isEnabled());
}

TEST_F(SendToPowerPointDialog, UsingATemplateEnablesItsPathAndBrowseButton)
{
    CSendToPowerPointDlg dialog;
    ASSERT_TRUE(dialog.Create());
    auto* use = dialog.ControlAs<QCheckBox>(kUseTemplateCheck);
    use->click();
    // Checked without pressing OK: the member must follow the click, as the path and the browse
    // button are enabled along with it.
    EXPECT_EQ(dialog.useTemplate, 1);
    EXPECT_TRUE(dialog.Control(kTemplateEdit)->isEnabled());
    EXPECT_TRUE(dialog.Control(kBrowseButton)->isEnabled());
    use->click();
    EXPECT_EQ(dialog.useTemplate, 0);
    EXPECT_FALSE(dialog.Control(kTemplateEdit)->isEnabled());
    EXPECT_FALSE(dialog.Control(kBrowseButton)->isEnabled());
    // Enabling and disabling the path must not bring it back into the Tab order.
    EXPECT_FALSE(dialog.Control(kTemplateEdit)->focusPolicy() & Qt::TabFocus);
}

TEST_F(SendToPowerPointDialog, BrowsingOffersBothTemplateKindsAndKeepsThePathOnCancel)
{
    CSendToPowerPointDlg dialog;
    dialog.useTemplate = 1;
    dialog.templatePath = QStringLiteral("/t/default.potx");
    ASSERT_TRUE(dialog.Create());

    // An empty optional stands for a cancelled file dialog. It is queued first because the click
    // asks for the file before it returns.
    modal.fileAnswers.push_back(std::nullopt);
    dialog.ControlAs<QAbstractButton>(kBrowseButton)->click();
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    // This reference points into the request vector, so it is used only before the second click,
    // which may add a request and move the elements.
    const tw::FileChoice& asked = modal.fileRequests[0];
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.fileName, QStringLiteral("/t/default.potx"));
    // Description and patterns are separated by a bar, several patterns by semicolons, and a
    // double bar ends the list.
    EXPECT_EQ(asked.filter, QStringLiteral("마이크로소프트 파워 포인트 서식 파일 (*.potx;*.pot)|*.potx;*.pot||"));
    EXPECT_EQ(dialog.templatePath, QStringLiteral("/t/default.potx"));

    modal.fileAnswers.push_back(QStringLiteral("/home/u/mine.potx"));
    dialog.ControlAs<QAbstractButton>(kBrowseButton)->click();
    EXPECT_EQ(dialog.templatePath, QStringLiteral("/home/u/mine.potx"));
    EXPECT_EQ(dialog.ControlAs<QLineEdit>(kTemplateEdit)->text(), QStringLiteral("/home/u/mine.potx"));
}

TEST_F(SendToPowerPointDialog, TheTemplatePathGivesItsFocusToTheBrowseButton)
{
    CSendToPowerPointDlg dialog;
    dialog.useTemplate = 1;
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // focusWidget() answers for the active window, so being shown is not enough.
    dialog.activateWindow();
    // The path has no Tab focus, so the focus is given as a mouse click would give it.
    dialog.Control(kTemplateEdit)->setFocus(Qt::MouseFocusReason);
    // Lets a hand-over that was queued rather than done inside the focus event take place before
    // the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.Control(kBrowseButton));
}

} // namespace
} // namespace dialogtest
