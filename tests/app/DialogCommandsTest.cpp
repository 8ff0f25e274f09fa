// The dialogs the main window and the map view open from their commands, and what they do with the
// answers.
#include "MapViewTestSupport.h"

#include "app/AppState.h"
#include "dialogs/CharMapDlg.h"
#include "model/CommandIds.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "platform/DialogBuilder.h"
#include "ui/LabelEditWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace apptest {
namespace {

// Gives the tests a scripted user: Answer sets what happens in a dialog, and the running count
// lets a test prove that its dialogs really opened, since a command that opened none would
// otherwise pass the checks that expect no change.
class DialogCommands : public MapViewFixture {
protected:
    // Answers the next dialog: fills it in with the step, then presses the button.
    void Answer(std::function<void(QDialog&)> fill, uint32_t button)
    {
        // The step and the button id are held by the handler itself, as it runs only later, inside
        // the command under test. It stays in place until the next Answer replaces it. Steps that
        // capture by reference therefore have to be used while those variables live.
        modal.dialogHandler = [this, fill = std::move(fill), button](QDialog& dialog) {
            ++dialogsShown;
            fill(dialog);
            // Clicking comes after the step because it ends the dialog. The return value is taken
            // from the dialog's own result, not from the button asked for, so a press that is not
            // accepted counts as Cancel.
            qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, button))->click();
            return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
        };
    }

    int dialogsShown = 0;
};

TEST_F(DialogCommands, OptionsReArmTheAutoSaveTimerAfterOkOnly)
{
    struct Case {
        bool autoSave;
        const char* minutes;
        uint32_t button;
        bool armed;
        int intervalMs;
    };
    const Case cases[] = {
        {true, "5", tw::IDOK, true, 5 * 60000},
        {false, "5", tw::IDOK, false, 0},
        {true, "9", tw::IDCANCEL, false, 0}, // Cancel: the timer stays as it was (off)
    };
    for (const Case& c : cases) {
        // Each case begins with the timer off. ArmAutoSave has to follow the change, as it is what
        // applies the option to the timer; otherwise a timer left by an earlier case could pass
        // for the result of this one.
        Shell().g_appOptions.autoSave = 0;
        Frame()->ArmAutoSave();
        ASSERT_FALSE(Frame()->IsAutoSaveArmed());
        Answer(
            [&](QDialog& dialog) {
                auto* check = qobject_cast<QCheckBox*>(tw::DialogControl(&dialog, 1265));
                check->setChecked(c.autoSave);
                qobject_cast<QLineEdit*>(tw::DialogControl(&dialog, 1180))->setText(QString::fromLatin1(c.minutes));
                qobject_cast<QPushButton*>(tw::DialogControl(&dialog, 1206))->click(); // reset the names too
            },
            c.button);
        // The first name is overwritten with a marker the reset would replace: "x" still there
        // after the command means the reset was dropped. The real record goes back at the end of
        // the round.
        const IconNames::Record before = Shell().g_iconNames.names[0];
        Shell().g_iconNames.names[0] = {'x', '\0'};
        EXPECT_TRUE(Run(ID_OPTIONS));
        EXPECT_EQ(Frame()->IsAutoSaveArmed(), c.armed) << c.minutes;
        if (c.armed) {
            EXPECT_EQ(Frame()->AutoSaveIntervalMs(), c.intervalMs);
        }
        // The names reset reaches the program only through OK.
        EXPECT_EQ(Shell().g_iconNames.Name(0) == "x", c.button == tw::IDCANCEL);
        Shell().g_iconNames.names[0] = before;
    }
    EXPECT_EQ(dialogsShown, 3);
}

// Bit 0 of the flags holds the offer and the box shows its inverse: 7 (binary 111) opens unticked,
// and ticking gives 6 (110). The other two bits come through unchanged, and the first case shows
// that the box counts even on Cancel.
TEST_F(DialogCommands, TheIntroductionKeepsItsOfferInTheStartFlags)
{
    struct Case {
        uint32_t startTip;
        bool tick; // click the box once
        uint32_t button;
        uint32_t after;
    };
    const Case cases[] = {
        {7, true, tw::IDCANCEL, 6}, // ticked and cancelled: not offered again
        {6, false, tw::IDOK, 6},    // opened ticked and left so
        {6, true, tw::IDOK, 7},     // unticked: offered again
    };
    for (const Case& c : cases) {
        app->startTip = c.startTip;
        Answer(
            [&](QDialog& dialog) {
                // A click toggles the box instead of setting it, so the outcome also depends on
                // how the dialog opened it. With 6 it opens ticked, one click unticks it, and 7
                // comes back.
                if (c.tick)
                    qobject_cast<QCheckBox*>(tw::DialogControl(&dialog, 1042))->click();
            },
            c.button);
        Frame()->OnShowIntroDialog();
        EXPECT_EQ(app->startTip, c.after) << c.startTip << " " << c.tick;
    }
}

TEST_F(DialogCommands, ACustomZoomRatioIsApplied)
{
    Answer([](QDialog& dialog) { qobject_cast<QLineEdit*>(tw::DialogControl(&dialog, 1085))->setText("250"); }, 1000);
    EXPECT_TRUE(Run(ID_ZOOM_CUSTOM));
    EXPECT_EQ(view->GetZoomX(), 250);
    // Button 1001 dismisses the dialog where 1000 accepted it. The typed 120 differs from the
    // ratio in force, so a value leaking through would show.
    Answer([](QDialog& dialog) { qobject_cast<QLineEdit*>(tw::DialogControl(&dialog, 1085))->setText("120"); }, 1001);
    EXPECT_TRUE(Run(ID_ZOOM_CUSTOM));
    EXPECT_EQ(view->GetZoomX(), 250);
}

TEST_F(DialogCommands, TheCharacterMapInsertsIntoTheLabelItStartedEditing)
{
    Select({root});
    EXPECT_TRUE(Run(ID_SYMBOL));
    // Nothing was being edited before, so the command itself has to open the root's label for
    // editing; the dialog needs an editor to insert into.
    ASSERT_NE(Program().g_editingLabel, nullptr);
    // This dialog is looked up as a child of the view, not answered through the modal handler,
    // because it stays open beside the editor while the command returns.
    auto* map = view->findChild<CCharMapDlg*>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    CLabelEditWindow* editor = EditWindowOf(Program().g_editingLabel->editor);
    ASSERT_NE(editor, nullptr);
    const QString before = editor->toPlainText();
    qobject_cast<QLineEdit*>(tw::DialogControl(map, 1124))->setText(QStringLiteral("※"));
    qobject_cast<QAbstractButton*>(tw::DialogControl(map, 1064))->click();
    EXPECT_EQ(editor->toPlainText(), before + QStringLiteral("※"));

    // The same dialog comes back at the next command.
    qobject_cast<QAbstractButton*>(tw::DialogControl(map, tw::IDOK))->click();
    EXPECT_FALSE(map->isVisible());
    EXPECT_TRUE(Run(ID_SYMBOL));
    // Comparing pointers shows that OK only hid the dialog: the second command finds the existing
    // child and shows it again, with no second one made.
    EXPECT_EQ(view->findChild<CCharMapDlg*>(), map);
    EXPECT_TRUE(map->isVisible());
}

// With nothing selected the command still counts as handled, but it neither creates the dialog nor
// starts an edit.
TEST_F(DialogCommands, TheCharacterMapNeedsATopicFirstInTheSelection)
{
    Select({});
    EXPECT_TRUE(Run(ID_SYMBOL));
    EXPECT_EQ(view->findChild<CCharMapDlg*>(), nullptr);
    EXPECT_EQ(Program().g_editingLabel, nullptr);
}

} // namespace
} // namespace apptest
