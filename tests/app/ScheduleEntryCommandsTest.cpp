// The map view's insert-schedule and edit-schedule commands through the real schedule dialog, each
// applying what the dialog holds as one undo step.
#include "SchedulePanesSupport.h"

#include "dialogs/ScheduleEntryDlg.h"
#include "ui/LineStylePicker.h"

#include <QLineEdit>

#include <map>

namespace apptest {
namespace {

// Drives the two schedule commands in a real map window and checks the stored schedule bodies, the
// undo depth and the list rows. Each test installs an answer with Answer and then calls Run, which
// opens the dialog and so sets off that answer. The answer stays in modal until it is replaced.
// Where undo steps are counted, the depth is read after the setup, so only the command under test
// can raise it.
constexpr uint32_t kPattern = 1295;
constexpr uint32_t kPlanColour = 1277;

class ScheduleEntryCommands : public SchedulePanes {
protected:
    // Answers the schedule dialog: the script may change it, then the dialog's own OK decides.
    void Answer(std::function<void(CScheduleEntryDlg&)> script)
    {
        // Another kind of dialog is cancelled and not counted. After the script, accept() leaves
        // the decision to the dialog: the result is read back, so an OK it refuses reaches the
        // command as IDCANCEL. What the script captures by reference must still be alive when the
        // command runs.
        modal.dialogHandler = [this, script](QDialog& shown) {
            auto* dialog = dynamic_cast<CScheduleEntryDlg*>(&shown);
            if (!dialog)
                return int32_t(tw::IDCANCEL);
            ++dialogs;
            script(*dialog);
            dialog->accept();
            return dialog->result() == QDialog::Accepted ? int32_t(tw::IDOK) : int32_t(tw::IDCANCEL);
        };
    }
    int32_t UndoDepth() const { return sheet->undoSteps.GetSize(); }

    int32_t dialogs = 0;
};

TEST_F(ScheduleEntryCommands, InsertingOnOneTopicTakesItsBranchColourAndUndoesAsOneStep)
{
    Select({root});
    CTopic* third = InsertWithText(ID_INSERT_CHILD, "Third");
    ASSERT_TRUE(third);
    Select({third});
    ASSERT_TRUE(Enabled(ID_INSERT_SCHEDULE));
    const uint32_t branch = BranchColour(*third).value();
    uint32_t shownPlan = 0;
    Answer([&](CScheduleEntryDlg& dialog) {
        shownPlan = dialog.GetPlanBarColor();
        EXPECT_EQ(dialog.GetActualBarColor(), ShiftColor(branch, 64));
        EXPECT_EQ(dialog.duration, 1);
        EXPECT_EQ(dialog.title, "Third");
        // Days count inclusively: 3 days from today end at today + 2, the plan end expected below.
        dialog.ControlAs<QLineEdit>(1151)->setText(QStringLiteral("3"));
    });
    const int32_t depth = UndoDepth();
    ASSERT_TRUE(Run(ID_INSERT_SCHEDULE));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(shownPlan, branch);
    const CNodeSchedule* added = FindNodeSchedule(third);
    ASSERT_NE(added, nullptr);
    const CCalendarDate today = CCalendarDate::GetToday();
    EXPECT_EQ(added->GetPlanStart(), today);
    EXPECT_EQ(added->GetPlanEnd(), today + 2);
    EXPECT_EQ(added->body.planDays, 3);
    EXPECT_EQ(added->body.planColour, branch);
    EXPECT_EQ(UndoDepth(), depth + 1);
    EXPECT_NE(list->FindRow(third), -1);

    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(FindNodeSchedule(third), nullptr);
    EXPECT_EQ(list->FindRow(third), -1);
    ASSERT_TRUE(Run(ID_REDO));
    // Looked up again, because the undo took the schedule away and the earlier pointer may no
    // longer be valid.
    ASSERT_NE(FindNodeSchedule(third), nullptr);
    EXPECT_EQ(FindNodeSchedule(third)->body.planDays, 3);
}

TEST_F(ScheduleEntryCommands, InsertingOnSeveralTopicsGivesEachItsOwnBranchColour)
{
    Select({root});
    CTopic* third = InsertWithText(ID_INSERT_CHILD, "Third");
    Select({root});
    CTopic* fourth = InsertWithText(ID_INSERT_CHILD, "Fourth");
    ASSERT_TRUE(third && fourth);
    // The palette holds red above blue, a bar colour blue above red: 0xFF102030 loses its top byte
    // and becomes 0x302010. Two distinct entries keep either topic from passing with the other's
    // colour.
    document->file.style.levelPalette[size_t(GetMainBranchIndex(third))] = 0xFF102030;
    document->file.style.levelPalette[size_t(GetMainBranchIndex(fourth))] = 0xFF405060;
    Select({third, fourth});
    Answer([](CScheduleEntryDlg& dialog) {
        EXPECT_TRUE(dialog.title.empty());
        EXPECT_EQ(dialog.GetPlanBarColor(), 0xFFDCDCu);
    });
    ASSERT_TRUE(Run(ID_INSERT_SCHEDULE));
    for (CTopic* topic : {third, fourth}) {
        ASSERT_NE(FindNodeSchedule(topic), nullptr);
        EXPECT_EQ(FindNodeSchedule(topic)->body.planColour, BranchColour(*topic).value());
    }
    EXPECT_EQ(FindNodeSchedule(third)->body.planColour, 0x302010u);
    EXPECT_EQ(FindNodeSchedule(fourth)->body.planColour, 0x605040u);
}

TEST_F(ScheduleEntryCommands, EditingThreeTopicsShowsMixedValuesAndChangesOnlyWhatWasPicked)
{
    Select({root});
    CTopic* third = InsertWithText(ID_INSERT_CHILD, "Third");
    ASSERT_TRUE(third);
    // The three tasks start on days 0, 1 and 3 and end on days 4, 2 and 9, so all their dates
    // differ. Progress and pattern are each set on one task, which is enough to mix those fields.
    Plan(third, 3, 9)->body.progress = 40;
    FindNodeSchedule(first)->body.pattern = 2;
    std::map<CTopic*, ScheduleBody> before;
    for (CTopic* topic : {first, second, third})
        before[topic] = FindNodeSchedule(topic)->body;

    Select({first, second, third});
    ASSERT_TRUE(Enabled(ID_EDIT_SCHEDULE));
    Answer([](CScheduleEntryDlg& dialog) {
        const int32_t mixed = CScheduleEntryDlg::VALUE_MIXED;
        for (int32_t state : {dialog.planStartState, dialog.planEndState, dialog.patternState, dialog.planColorState,
                              dialog.actualColorState, dialog.actualStartState, dialog.actualEndState,
                              dialog.progressState})
            EXPECT_EQ(state, mixed);
        for (uint32_t id : {1154u, 1155u, 1151u, 1157u, 1159u, 1152u})
            EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id;
        dialog.ControlAs<CHCustomButton>(kPattern)->UpdateSelection(6); // as a choice in its popup
    });
    const int32_t depth = UndoDepth();
    ASSERT_TRUE(Run(ID_EDIT_SCHEDULE));
    EXPECT_EQ(UndoDepth(), depth + 1);
    for (CTopic* topic : {first, second, third}) {
        // Starting from the saved body and changing the pattern alone makes the comparison fail if
        // the command writes any other field, such as a mixed value from the dialog.
        ScheduleBody expected = before[topic];
        expected.pattern = 6;
        EXPECT_EQ(FindNodeSchedule(topic)->body, expected) << topic->GetText(false);
    }

    ASSERT_TRUE(Run(ID_UNDO));
    for (CTopic* topic : {first, second, third})
        EXPECT_EQ(FindNodeSchedule(topic)->body, before[topic]) << topic->GetText(false);
}

TEST_F(ScheduleEntryCommands, EditingOneTopicAppliesItsDatesAndAnOkThatChangesNothingAddsNoStep)
{
    Select({second});
    // A copy, not a reference: the command works on the topic's own schedule, which would
    // otherwise be compared with itself.
    const ScheduleBody unchanged = FindNodeSchedule(second)->body;
    Answer([](CScheduleEntryDlg& dialog) {
        EXPECT_EQ(dialog.title, "Second");
        EXPECT_EQ(dialog.duration, 2);
    });
    const int32_t depth = UndoDepth();
    ASSERT_TRUE(Run(ID_EDIT_SCHEDULE));
    EXPECT_EQ(UndoDepth(), depth);
    EXPECT_EQ(FindNodeSchedule(second)->body, unchanged);

    modal.dialogHandler = nullptr; // cancelled
    ASSERT_TRUE(Run(ID_EDIT_SCHEDULE));
    EXPECT_EQ(UndoDepth(), depth);

    Answer([](CScheduleEntryDlg& dialog) { dialog.ControlAs<QLineEdit>(1151)->setText(QStringLiteral("4")); });
    ASSERT_TRUE(Run(ID_EDIT_SCHEDULE));
    const CNodeSchedule* edited = FindNodeSchedule(second);
    const CCalendarDate today = CCalendarDate::GetToday();
    // The start stays at today + 1, so 4 days end at today + 4. The actual end moves along with
    // the plan's, from today + 2.
    EXPECT_EQ(edited->GetPlanEnd(), today + 4);
    EXPECT_EQ(edited->GetActualEnd(), today + 4);
    EXPECT_EQ(edited->body.planDays, 4);
    // Measured from the first reading, so this also covers the unchanged OK and the cancel before
    // it.
    EXPECT_EQ(UndoDepth(), depth + 1);
}

} // namespace
} // namespace apptest
