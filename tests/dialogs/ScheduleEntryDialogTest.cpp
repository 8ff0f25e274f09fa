// The schedule dialog, driven as the user drives it: plan and actual dates kept consistent, numbers
// corrected in their edits, colours and pattern, mixed values and the letter keys.
#include "SchedulePickerSupport.h"

#include "dialogs/ScheduleDialogControls.h"
#include "dialogs/ScheduleEntryDlg.h"
#include "model/NodeSchedule.h"
#include "platform/UpDownControl.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace dialogtest {
namespace {

// Opens a CScheduleEntryDlg with prepared values, changes its controls as a user would and reads
// back the getters, public fields and shown texts. Plan dates, duration and actual dates are
// linked, and the progress decides in which direction: plan edits carry the actual dates along,
// while actual edits move the plan only at zero progress. Each value also has a state, shared or
// mixed, which tells whether it holds for the whole selection. Values, states and progress are set
// before Create, so tests that need other starting states build the dialog themselves instead of
// calling Open.
constexpr uint32_t kDuration = 1151;
constexpr uint32_t kProgress = 1152;
constexpr uint32_t kPlanStart = 1154;
constexpr uint32_t kPlanEnd = 1155;
constexpr uint32_t kDurationSpin = 1156;
constexpr uint32_t kActualStart = 1157;
constexpr uint32_t kActualEnd = 1159;
constexpr uint32_t kPlanColour = 1277;
constexpr uint32_t kActualColour = 1279;
constexpr uint32_t kPattern = 1295;
constexpr uint32_t kDone = 1304;

// Month and day count from 1, matching the QDate that Pick builds from the same fields.
CCalendarDate Date(int32_t year, int32_t month, int32_t day)
{
    return CCalendarDate({year, month, day, 1, 0, 0, 0});
}

class ScheduleEntryDialog : public SchedulePickerFixture {
protected:
    // A dialog for one task from 2 to 6 May 2007 with the given progress, built and shown.
    void Open(int32_t progress = 0)
    {
        dialog.SetPlanStart(Date(2007, 5, 2), CScheduleEntryDlg::VALUE_SHARED);
        dialog.SetPlanEnd(Date(2007, 5, 6), CScheduleEntryDlg::VALUE_SHARED);
        dialog.SetActualStart(Date(2007, 5, 2), CScheduleEntryDlg::VALUE_SHARED);
        dialog.SetActualEnd(Date(2007, 5, 6), CScheduleEntryDlg::VALUE_SHARED);
        dialog.SetPlanBarColor(0xC08040, CScheduleEntryDlg::VALUE_SHARED);
        dialog.SetActualBarColor(0xFFC080, CScheduleEntryDlg::VALUE_SHARED);
        dialog.SetBarPattern(3, CScheduleEntryDlg::VALUE_SHARED);
        dialog.SetProgress(progress, CScheduleEntryDlg::VALUE_SHARED);
        // The duration counts both end days: 2 to 6 May is 5 days, in agreement with the dates
        // above.
        dialog.duration = 5;
        ASSERT_TRUE(dialog.Create());
    }
    // QDateEdit signals a change only when the date differs from the one shown, so a test has to
    // pick a new date for the dialog to react.
    void Pick(uint32_t id, const CCalendarDate& date)
    {
        dialog.ControlAs<QDateEdit>(id)->setDate(QDate(date.rec.year, date.rec.month, date.rec.day));
    }
    // Replaces the whole text in one change, so "150" reaches the dialog as one value and not as
    // 1, 15 and 150.
    void Type(uint32_t id, const QString& text) { dialog.ControlAs<QLineEdit>(id)->setText(text); }
    QString Shown(uint32_t id) const { return dialog.ControlAs<QLineEdit>(id)->text(); }
    bool Enabled(uint32_t id) const { return dialog.Control(id)->isEnabled(); }
    QAbstractButton* Button(uint32_t id) const { return dialog.ControlAs<QAbstractButton>(id); }

    CScheduleEntryDlg dialog;
};

// An end before the start is pulled up to the start, 2 May, instead of moving the start back.
// Moving the start afterwards keeps the end: 20 April to 2 May is 11 days in April and 2 in May,
// hence 13.
TEST_F(ScheduleEntryDialog, APlanEndBeforeTheStartLeavesOneDayAndTheActualPeriodFollows)
{
    Open();
    Pick(kPlanEnd, Date(2007, 4, 28));
    EXPECT_EQ(dialog.GetPlanEnd(), Date(2007, 5, 2));
    EXPECT_EQ(Shown(kDuration), QStringLiteral("1"));
    EXPECT_EQ(dialog.GetActualStart(), Date(2007, 5, 2));
    EXPECT_EQ(dialog.GetActualEnd(), Date(2007, 5, 2));

    Pick(kPlanStart, Date(2007, 4, 20));
    EXPECT_EQ(Shown(kDuration), QStringLiteral("13"));
    EXPECT_EQ(dialog.GetActualStart(), Date(2007, 4, 20));
    EXPECT_EQ(dialog.GetActualEnd(), Date(2007, 5, 2));
}

TEST_F(ScheduleEntryDialog, DurationsAreKeptWithinTheirRangeAndSetThePlanEnd)
{
    struct Case {
        const char* typed;
        const char* shown;
        CCalendarDate end;
    };
    // The end is the start plus the duration less one, so 31 days from 2 May end on 1 June. Values
    // outside 1 to 5000 are replaced in the edit by the nearest limit, and the end follows the
    // corrected number.
    const Case cases[] = {
        {"0", "1", Date(2007, 5, 2)},
        {"6000", "5000", Date(2007, 5, 2) + 4999},
        {"31", "31", Date(2007, 6, 1)},
    };
    Open();
    for (const Case& c : cases) {
        Type(kDuration, QString::fromLatin1(c.typed));
        EXPECT_EQ(Shown(kDuration), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(dialog.GetPlanEnd(), c.end) << c.typed;
        EXPECT_EQ(dialog.GetActualStart(), Date(2007, 5, 2)) << c.typed;
        EXPECT_EQ(dialog.GetActualEnd(), c.end) << c.typed;
    }
    // Goes on from the 31 days of the last case: one step makes 32, which moves the end from 1 to
    // 2 June.
    dialog.ControlAs<tw::UpDownControl>(kDurationSpin)->Step(1);
    EXPECT_EQ(dialog.GetPlanEnd(), Date(2007, 6, 2));
    Type(kDuration, QString()); // an emptied edit changes nothing yet, and OK asks for a number
    EXPECT_EQ(dialog.GetPlanEnd(), Date(2007, 6, 2));
    // The refused OK shows up as IDCANCEL together with one message box. The same dialog then
    // accepts a number and closes with IDOK.
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDCANCEL);
    EXPECT_EQ(modal.boxes.size(), 1u);
    Type(kDuration, QStringLiteral("32"));
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    EXPECT_EQ(dialog.duration, 32);
}

// At zero progress the plan follows the actual dates: a start on 4 May with the end kept at 6 May
// leaves 3 days. Once there is progress, the actual dates move alone and the plan keeps its
// values.
TEST_F(ScheduleEntryDialog, ActualDatesMoveThePlanOnlyUntilWorkHasStarted)
{
    Open(0);
    Pick(kActualStart, Date(2007, 5, 4));
    EXPECT_EQ(dialog.GetPlanStart(), Date(2007, 5, 4));
    EXPECT_EQ(dialog.GetPlanEnd(), Date(2007, 5, 6));
    EXPECT_EQ(Shown(kDuration), QStringLiteral("3"));
    EXPECT_TRUE(Enabled(kPlanStart));
    Pick(kActualEnd, Date(2007, 5, 1)); // before the start: a single day
    EXPECT_EQ(dialog.GetActualEnd(), Date(2007, 5, 4));
    EXPECT_EQ(dialog.GetPlanEnd(), Date(2007, 5, 4));

    // A second dialog is built so that the progress of 10 is already there at Create; this checks
    // that the plan is frozen from the start and not just after an edit.
    CScheduleEntryDlg started;
    started.SetPlanStart(Date(2007, 5, 2), CScheduleEntryDlg::VALUE_SHARED);
    started.SetPlanEnd(Date(2007, 5, 6), CScheduleEntryDlg::VALUE_SHARED);
    started.SetActualStart(Date(2007, 5, 2), CScheduleEntryDlg::VALUE_SHARED);
    started.SetActualEnd(Date(2007, 5, 6), CScheduleEntryDlg::VALUE_SHARED);
    started.SetProgress(10, CScheduleEntryDlg::VALUE_SHARED);
    started.duration = 5;
    ASSERT_TRUE(started.Create());
    EXPECT_FALSE(started.Control(kPlanStart)->isEnabled()); // work has started: the plan is frozen
    // Both new dates lie beyond the planned end of 6 May, so any leak into the plan would show in
    // the two checks below.
    started.ControlAs<QDateEdit>(kActualStart)->setDate(QDate(2007, 5, 8));
    started.ControlAs<QDateEdit>(kActualEnd)->setDate(QDate(2007, 5, 9));
    EXPECT_EQ(started.GetPlanStart(), Date(2007, 5, 2));
    EXPECT_EQ(started.GetPlanEnd(), Date(2007, 5, 6));
    for (uint32_t id : {kPlanStart, kPlanEnd, kDuration, kDurationSpin})
        EXPECT_FALSE(started.Control(id)->isEnabled()) << id;
    EXPECT_TRUE(started.Control(kActualStart)->isEnabled());
}

// Progress and the done box drive each other. Typing 150 is cut to 100 and ticks the box; clearing
// the box sets 0 and frees the plan; ticking it again sets 100.
TEST_F(ScheduleEntryDialog, ProgressIsKeptWithinAHundredAndTheDoneBoxFollowsIt)
{
    Open();
    auto* done = dialog.ControlAs<QCheckBox>(kDone);
    Type(kProgress, QStringLiteral("150"));
    EXPECT_EQ(Shown(kProgress), QStringLiteral("100"));
    EXPECT_TRUE(done->isChecked());
    EXPECT_FALSE(Enabled(kPlanStart)); // finished work freezes the plan
    done->click();
    EXPECT_EQ(Shown(kProgress), QStringLiteral("0"));
    EXPECT_EQ(dialog.progress, 0);
    EXPECT_TRUE(Enabled(kPlanStart));
    done->click();
    EXPECT_EQ(Shown(kProgress), QStringLiteral("100"));
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    EXPECT_EQ(dialog.progress, 100);
    // The result is kept twice, as a progress of 100 and as a done flag of 1, and the two have to
    // agree after OK.
    EXPECT_EQ(dialog.done, 1);
}

TEST_F(ScheduleEntryDialog, APickedPlanColourGivesTheActualBarALighterShadeClampedAtWhite)
{
    Open();
    ChooseOtherColour(Button(kPlanColour), QColor(0x20, 0xD0, 0xF0)); // red, green, blue
    EXPECT_EQ(dialog.GetPlanBarColor(), 0xF0D020u);
    // Each channel gains 64 and stops at 255: red 20 becomes 60 in hex, while green D0 and blue F0
    // would pass FF and stay there. With blue in the highest byte this reads 0xFFFF60.
    EXPECT_EQ(dialog.GetActualBarColor(), 0xFFFF60u);
    EXPECT_EQ(dialog.GetActualBarColor(), ShiftColor(0xF0D020, 64));

    AnswerColorDialog(std::nullopt); // a cancelled chooser changes nothing
    auto* actual = qobject_cast<CHColorButton*>(Button(kActualColour));
    // The popup has to be opened before Popup can give the bar whose cell is clicked.
    actual->ShowPopup();
    CHColorBar* bar = BarOf(actual->Popup());
    // The cell marked other is the one that leads to the colour chooser, which has been told above
    // to answer with a cancel.
    ClickCell(*bar, CellIndex(*bar, [](const CIColorButton& cell) { return cell.other; }));
    EXPECT_EQ(dialog.GetActualBarColor(), 0xFFFF60u);
    EXPECT_EQ(dialog.actualColorState, CScheduleEntryDlg::VALUE_SHARED);

    // A plain click of the button only opens its popup: no colour is chosen.
    AnswerColorDialog(QColor(0, 0, 0));
    // Black is waiting as the chooser's answer, so if the click did open the chooser, the plan
    // colour would turn to 0 and the next check would fail.
    Button(kPlanColour)->click();
    EXPECT_EQ(dialog.GetPlanBarColor(), 0xF0D020u);
}

// Open is not used here because it marks its values as shared. With mixed values the dates,
// duration, progress and done box are disabled, while the colours and the pattern can still be
// picked, each turning shared on its own.
TEST_F(ScheduleEntryDialog, MixedValuesStayMixedUntilTheUserPicksOne)
{
    const int32_t mixed = CScheduleEntryDlg::VALUE_MIXED;
    dialog.SetPlanStart(Date(2007, 5, 2), mixed);
    dialog.SetPlanEnd(Date(2007, 5, 6), mixed);
    dialog.SetActualStart(Date(2007, 5, 2), mixed);
    dialog.SetActualEnd(Date(2007, 5, 6), mixed);
    dialog.SetPlanBarColor(0x808080, mixed);
    dialog.SetActualBarColor(0xC0C0C0, mixed);
    dialog.SetBarPattern(1, mixed);
    dialog.SetProgress(0, mixed);
    dialog.duration = 5;
    ASSERT_TRUE(dialog.Create());
    for (uint32_t id : {kPlanStart, kPlanEnd, kDuration, kActualStart, kActualEnd, kProgress, kDone})
        EXPECT_FALSE(Enabled(id)) << id;

    ChooseOtherColour(Button(kActualColour), QColor(0, 0, 255));
    EXPECT_EQ(dialog.GetActualBarColor(), 0xFF0000u);
    EXPECT_EQ(dialog.actualColorState, CScheduleEntryDlg::VALUE_SHARED);
    // Picking the actual colour leaves the plan colour mixed; the lighter shade is passed on only
    // from plan to actual.
    EXPECT_EQ(dialog.planColorState, mixed);
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    EXPECT_EQ(dialog.patternState, mixed); // not picked: not applied

    // The dialog object keeps its state after OK, so the pattern can still be picked to show the
    // change from mixed to shared that had not happened before.
    ChooseSample(Button(kPattern), 5);
    EXPECT_EQ(dialog.patternState, CScheduleEntryDlg::VALUE_SHARED);
    EXPECT_EQ(dialog.GetBarPattern(), 5);
    EXPECT_EQ(dialog.planStartState, mixed);
    EXPECT_EQ(dialog.progressState, mixed);
}

// The letters are typed into the progress edit, where they must act as shortcuts and leave the
// number as it is. Progress 10 disables the plan dates but not the actual ones.
TEST_F(ScheduleEntryDialog, LettersClickTheirControlsOnlyWhileEnabled)
{
    Open(10); // the plan is frozen
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QWidget* progress = dialog.Control(kProgress);
    // A colour letter opens its picker's popup, where the colour is chosen; the letter chooses none.
    for (auto [key, id] : {std::pair{Qt::Key_P, kPlanColour}, std::pair{Qt::Key_A, kActualColour}}) {
        // Needed in each round, since the popup of the previous letter took the focus away.
        progress->setFocus();
        QTest::keyClick(progress, key);
        auto* picker = qobject_cast<CHColorButton*>(Button(id));
        ASSERT_NE(picker->Popup(), nullptr) << id;
        picker->ShowPopup(); // closes it
        // Lets the closing of the popup finish before the dialog is made active again; the focus
        // set next depends on an active window.
        QTest::qWait(0);
        dialog.activateWindow(); // the closed popup was the active window
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    EXPECT_EQ(dialog.GetPlanBarColor(), 0xC08040u);
    EXPECT_EQ(dialog.GetActualBarColor(), 0xFFC080u);
    progress->setFocus();
    QTest::keyClick(progress, Qt::Key_S); // the plan start is disabled: the key is still consumed
    EXPECT_EQ(Shown(kProgress), QStringLiteral("10"));
    // Unlike the plan start, the actual start is enabled, so its letter moves the focus there.
    QTest::keyClick(progress, Qt::Key_T);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Control(kActualStart));
}

TEST_F(ScheduleEntryDialog, IsLaidOutFromItsTable)
{
    // The title appears in label 1153 and not in the window caption, which keeps its own text.
    dialog.title = "Kick-off";
    Open();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("일정"));
    EXPECT_EQ(dialog.ControlAs<QLabel>(1153)->text(), QStringLiteral("Kick-off"));
    EXPECT_EQ(Shown(kDuration), QStringLiteral("5"));
    EXPECT_EQ(dialog.ControlAs<QDateEdit>(kPlanStart)->date(), QDate(2007, 5, 2));
    EXPECT_EQ(dialog.ControlAs<CHCustomButton>(kPattern)->selectedIndex, 3);
    const QFontMetrics metrics(dialog.font());
    // Positions in the table are dialog units: a quarter of the average character width across and
    // an eighth of the font height down. With a font 8 wide and 16 high, 60 and 35 give pixel 120,
    // 70. Multiplying before dividing keeps the rounding small: at width 7, 60 * 7 / 4 is 105, but
    // 7 / 4 alone would already be cut to 1.
    EXPECT_EQ(dialog.Control(kPlanStart)->pos(),
              QPoint(60 * metrics.averageCharWidth() / 4, 35 * metrics.height() / 8));
    SavePicture(dialog, QStringLiteral("schedule-entry"));
}

TEST_F(ScheduleEntryDialog, TheEnglishModuleHasLettersOfItsOwn)
{
    // The same tables loaded as the English module.
    tw::UnloadResourceModule();
    // The staged module is copied under the English module's file name, and UsingEnglishResources
    // must then report English although the content is the same.
    const QString english = dir_.path() + QStringLiteral("/Languages/") + tw::ModuleFileName("tweaveEng.dll");
    ASSERT_TRUE(QFile::copy(resourcetest::StagedModule(), english));
    ASSERT_TRUE(tw::LoadResourceModule(english));
    ASSERT_TRUE(UsingEnglishResources());
    // The dialog object has existed since the fixture was built, but it is created only now, with
    // the English module in place.
    Open();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    struct Case {
        Qt::Key key;
        uint32_t focused; // the control the letter leaves with the focus; 0: the progress edit keeps it
        uint32_t picker;  // the picker whose popup the letter opens; 0: none
    };
    const Case cases[] = {
        {Qt::Key_S, kPlanStart, 0}, {Qt::Key_E, kPlanEnd, 0}, {Qt::Key_B, kActualStart, 0},
        {Qt::Key_F, kActualEnd, 0}, {Qt::Key_P, 0, kPlanColour}, {Qt::Key_R, 0, kActualColour},
        {Qt::Key_N, 0, 0}, // the Korean module's letters of the actual end and colour do nothing here
        {Qt::Key_A, 0, 0},
        {Qt::Key_T, 0, kPattern}, // the pattern samples, where the Korean module has the actual start
    };
    QWidget* progress = dialog.Control(kProgress);
    for (const Case& c : cases) {
        // Every case starts from the progress edit, so a letter that does nothing is recognised by
        // the focus still being there.
        progress->setFocus();
        QTest::keyClick(progress, c.key);
        if (c.picker) {
            // CPickerButton serves here for the colour pickers and the pattern picker alike, so
            // one branch handles all three.
            auto* picker = dialog.ControlAs<CPickerButton>(c.picker);
            ASSERT_NE(picker->Popup(), nullptr) << c.key;
            picker->ShowPopup(); // closes it
            QTest::qWait(0);
            dialog.activateWindow(); // the closed popup was the active window
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // Opening and closing the popup has disturbed the focus, so a picker's case is settled
            // by its popup and skips the focus check.
            continue;
        }
        EXPECT_TRUE(dialog.Control(c.focused ? c.focused : kProgress)->hasFocus()) << c.key;
    }
    // T was the last letter sent, so this confirms that it did not also move to the actual start,
    // as it does with the Korean module.
    EXPECT_FALSE(dialog.Control(kActualStart)->hasFocus());
}

} // namespace
} // namespace dialogtest
