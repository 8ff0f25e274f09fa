// The options dialog: values in and out, renaming icons in place, the reset and Cancel.
#include "DialogTestSupport.h"

#include "dialogs/OptionsDlg.h"
#include "platform/TextCodec.h"
#include "platform/UpDownControl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace dialogtest {
namespace {

// Each test gets its own options and names, which stand for the caller's copies. The dialog works
// on what it is handed, and the tests check when the caller's copies change.
class OptionsDialog : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        names.LoadDefaults();
        // One name is changed after the defaults are loaded, so a test can tell a name that was
        // kept from one that was reset.
        tw::SetFieldText(names.names[0].data(), IconNames::kRecordSize, "renamed before");
        options.autoSave = 1;
        options.autoSaveMinutes = 7;
        // The radio buttons follow the position from 1207 on: 2 is 1209, 3 is 1210, and 0, the
        // value after a reset, is 1207 itself.
        options.iconPosition = 2;
    }

    // The dialog opened on the options and names.
    void Open(CPSToolOptionIcon& dialog)
    {
        // Options and names are handed over before Create, because the controls are filled from
        // them while the dialog is created.
        dialog.SetOptions(options);
        dialog.SetIconNames(names);
        ASSERT_TRUE(dialog.Create());
    }

    // Renames a row by typing and ending with the key.
    static void Rename(CPSToolOptionIcon& dialog, int row, const QString& typed, Qt::Key end)
    {
        dialog.BeginRename(row);
        IconNameEdit* editor = dialog.NameEditor();
        ASSERT_NE(editor, nullptr);
        // The old name is selected first, so the typed text replaces it instead of being added to
        // it.
        editor->selectAll();
        // Qt's test keys are ASCII only: other text arrives as an input method commits it.
        if (std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(editor, typed);
        else
            editor->insert(typed);
        QTest::keyClick(editor, end);
        // Pending events are handled before the check, since closing the editor may not be
        // finished when the key press returns.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.NameEditor(), nullptr);
    }

    CAppOptions options;
    IconNames names;
};

TEST_F(OptionsDialog, ShowsTheOptionsAndGivesThemBackOnOk)
{
    CPSToolOptionIcon dialog;
    Open(dialog);
    EXPECT_TRUE(dialog.ControlAs<QCheckBox>(1265)->isChecked());
    EXPECT_EQ(dialog.ControlAs<QLineEdit>(1180)->text(), QStringLiteral("7"));
    EXPECT_TRUE(dialog.ControlAs<QRadioButton>(1209)->isChecked());
    QTreeWidget* list = dialog.IconList();
    ASSERT_EQ(list->topLevelItemCount(), CPSToolOptionIcon::kShippedIconCount);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("renamed before"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), tw::FromAnsi(names.Name(1)));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("아이콘"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("설명"));
    SavePicture(dialog, QStringLiteral("options"));

    // Auto-save off greys the interval.
    dialog.ControlAs<QCheckBox>(1265)->click();
    EXPECT_FALSE(dialog.Control(1180)->isEnabled());
    EXPECT_FALSE(dialog.Control(1187)->isEnabled());
    dialog.ControlAs<QRadioButton>(1210)->click();
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    // A copy is taken because GetOptions writes into the same names object, and the comparison
    // needs the state before it.
    const IconNames before = names;
    dialog.GetOptions(options, names);
    EXPECT_EQ(options.autoSave, 0);
    // The interval survives although auto-save is off and its field is disabled, so turning it on
    // again later brings the 7 minutes back.
    EXPECT_EQ(options.autoSaveMinutes, 7);
    EXPECT_EQ(options.iconPosition, 3);
    EXPECT_EQ(names.names, before.names); // nothing renamed: the names stay as they were
}

TEST_F(OptionsDialog, AnIntervalOutsideOneToAHundredKeepsTheDialogOpen)
{
    // The two values lie just outside either end of the range. Each gets a fresh dialog, so the
    // first refusal cannot affect the second.
    for (const char* typed : {"0", "101"}) {
        CPSToolOptionIcon dialog;
        Open(dialog);
        dialog.ControlAs<QLineEdit>(1180)->setText(QString::fromLatin1(typed));
        modal.boxes.clear();
        // Press reports IDCANCEL here because OK was refused and the dialog was not accepted; the
        // single message box tells this apart from a real Cancel.
        EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDCANCEL) << typed;
        EXPECT_EQ(modal.boxes.size(), 1u) << typed;
    }
}

TEST_F(OptionsDialog, RenamingKeepsWhatWasTypedUpToTwentyNineCharacters)
{
    CPSToolOptionIcon dialog;
    Open(dialog);
    // Of 35 typed characters 29 remain. The name field has 30 bytes, and the last one is needed
    // for the terminating zero, which is checked at index 29 below.
    Rename(dialog, 2, QString(35, QLatin1Char('x')), Qt::Key_Return);
    Rename(dialog, 3, QStringLiteral("중요한 일"), Qt::Key_Escape); // Esc keeps the text too
    EXPECT_EQ(dialog.IconList()->topLevelItem(2)->text(1), QString(29, QLatin1Char('x')));
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    dialog.GetOptions(options, names);
    EXPECT_EQ(names.Name(2), std::string(29, 'x'));
    EXPECT_EQ(names.names[2][29], '\0');
    // Names are stored in the ANSI encoding, so the expected Korean text is converted before it is
    // compared.
    EXPECT_EQ(names.Name(3), tw::ToAnsi(QStringLiteral("중요한 일")));
    EXPECT_EQ(names.Name(0), "renamed before");
    // Entries past the listed icons are left empty.
    EXPECT_EQ(names.Name(CPSToolOptionIcon::kShippedIconCount), "");
}

TEST_F(OptionsDialog, ResetRestoresTheDefaultNamesAndCancelDiscardsIt)
{
    const IconNames before = names;
    {
        CPSToolOptionIcon dialog;
        Open(dialog);
        // The reset changes the list and the radio buttons at once, but within the dialog only.
        // The caller's names are still the old ones after Cancel, including the one renamed in
        // SetUp.
        Press(dialog, 1206);
        EXPECT_EQ(dialog.IconList()->topLevelItem(0)->text(1),
                  tw::FromAnsi(tw::FieldText(names.defaults[0].data(), 30)));
        EXPECT_TRUE(dialog.ControlAs<QRadioButton>(1207)->isChecked());
        EXPECT_EQ(Press(dialog, tw::IDCANCEL), tw::IDCANCEL);
        EXPECT_EQ(names.names, before.names); // the opener reads nothing after Cancel
    }
    // The second dialog starts from the same unchanged options and names, so the two halves differ
    // only in how the dialog is closed.
    CPSToolOptionIcon dialog;
    Open(dialog);
    Press(dialog, 1206);
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    dialog.GetOptions(options, names);
    EXPECT_EQ(names.Name(0), tw::FieldText(names.defaults[0].data(), 30));
    // The reset covers the icon position as well as the names: it was 2 in SetUp and comes back as
    // 0.
    EXPECT_EQ(options.iconPosition, 0);
}

} // namespace
} // namespace dialogtest
