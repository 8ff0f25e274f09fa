// The schedule report editor and its three pages, driven as the user drives them.
#include "SchedulePickerSupport.h"

#include "app/AppState.h"
#include "dialogs/ReportEditorDlg.h"
#include "dialogs/ReportPages.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>

namespace dialogtest {
namespace {

// Runs a CReportEditorDlg without its modal loop: each test prepares the settings, opens the
// editor, works its widgets by numeric control id and reads the outcome. Edits in progress are
// read from GetSettings, while the result of closing is read from g_scheduleReport in the shell.
// That report is shared beyond a single test, so the fixture saves it and puts it back. Dialogs
// and boxes the editor raises are answered and recorded through the modal helper, which needs its
// answers queued before the click that asks for them.
constexpr uint32_t kBarType = 1084;
constexpr uint32_t kReportKind = 1085;

// Month and day count from 1, as in QDate, so Date(2007, 2, 10) is 10 February 2007.
CCalendarDate Date(int32_t year, int32_t month, int32_t day)
{
    return CCalendarDate({year, month, day, 1, 0, 0, 0});
}

class ReportEditor : public SchedulePickerFixture {
protected:
    // The stored report is copied by value, so a test that closes the editor with OK can overwrite
    // g_scheduleReport without losing what was there before.
    void SetUp() override
    {
        SchedulePickerFixture::SetUp();
        InitScheduleReportSettings(settings, nullptr);
        savedReport = Shell().g_scheduleReport;
    }
    // Mirrors SetUp in reverse: the report goes back first and the base class tears down last.
    void TearDown() override
    {
        Shell().g_scheduleReport = savedReport;
        SchedulePickerFixture::TearDown();
    }
    // Settings and period go in before Create, so a test has to change the settings before it
    // calls Open. The return type is void because ASSERT_TRUE can only be used in a function that
    // returns nothing.
    void Open()
    {
        editor.SetSettings(settings);
        // This span is what the whole-project period must show: 10 February to 20 June 2007.
        editor.SetProjectPeriod(Date(2007, 2, 10), Date(2007, 6, 20));
        ASSERT_TRUE(editor.Create());
    }
    // The page has to be given along with the id because ids repeat between pages: 1070 is the
    // column list on the body page but a check box on the top and bottom pages.
    template <class T>
    T* OnPage(int32_t page, uint32_t id) const
    {
        return editor.Page(page)->ControlAs<T>(id);
    }
    // The start and end pickers of the top page.
    std::pair<QDate, QDate> Period() const
    {
        return {OnPage<QDateEdit>(CReportEditorDlg::PAGE_TOP, 1075)->date(),
                OnPage<QDateEdit>(CReportEditorDlg::PAGE_TOP, 1077)->date()};
    }

    CScheduleReportSettings settings;
    CScheduleReportSettings savedReport;
    CReportEditorDlg editor;
};

// The editor opens on a bar chart and the sheet case runs first, so both cases really change the
// kind. A sheet turns off the bar type and the three tier controls and turns on the column list
// 1070; a bar chart does the reverse.
TEST_F(ReportEditor, TheReportKindDecidesBetweenBarsAndTiersAndTheColumnList)
{
    settings.reportKind = REPORT_BAR_CHART;
    Open();
    auto* kinds = editor.ControlAs<QComboBox>(kReportKind);
    ASSERT_EQ(kinds->count(), 2);
    auto bodyEnabled = [this](uint32_t id) { return editor.Page(CReportEditorDlg::PAGE_BODY)->Control(id)->isEnabled(); };
    struct Case {
        int32_t kind;
        bool bars;
    };
    for (const Case& c : {Case{REPORT_SHEET, false}, Case{REPORT_BAR_CHART, true}}) {
        kinds->setCurrentIndex(c.kind);
        // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the test
        // emits it by hand. The combo index doubles as the report kind.
        emit kinds->activated(c.kind);
        EXPECT_EQ(editor.Control(kBarType)->isEnabled(), c.bars) << c.kind;
        for (uint32_t tier : {1062u, 1064u, 1066u})
            EXPECT_EQ(bodyEnabled(tier), c.bars) << c.kind;
        EXPECT_EQ(bodyEnabled(1070), !c.bars) << c.kind;
        EXPECT_EQ(editor.GetSettings().reportKind, c.kind);
    }
}

TEST_F(ReportEditor, TheBarTypeComboListsActualPlanAndAll)
{
    const std::pair<int32_t, QString> cases[] = {
        {BARS_ACTUAL, QStringLiteral("실적")}, {BARS_PLAN, QStringLiteral("계획")}, {BARS_PLAN_AND_ACTUAL, QStringLiteral("전체")}};
    for (const auto& [type, shown] : cases) {
        // Each bar type gets a new editor, because the point here is the text the combo shows
        // straight after Create.
        CReportEditorDlg each;
        settings.barType = type;
        each.SetSettings(settings);
        ASSERT_TRUE(each.Create());
        EXPECT_EQ(each.ControlAs<QComboBox>(kBarType)->currentText(), shown) << type;
    }
    // The loop leaves barType at BARS_PLAN_AND_ACTUAL, so choosing index 1 below is a real change
    // to BARS_PLAN.
    Open();
    auto* bars = editor.ControlAs<QComboBox>(kBarType);
    bars->setCurrentIndex(1);
    emit bars->activated(1);
    EXPECT_EQ(editor.GetSettings().barType, BARS_PLAN);
}

// One start date gives a different span for each period kind. 15 March 2007 widens to 1 to 31
// March for a month and to Sunday 11 to Saturday 17 March for a week.
TEST_F(ReportEditor, MonthAndWeekPeriodsFollowTheStoredStart)
{
    settings.periodStart = Date(2007, 3, 15).ToText(); // a Thursday
    settings.periodEnd = Date(2007, 3, 20).ToText();
    settings.topTableCells = ReportTableCells::kAll;
    struct Case {
        int32_t kind;
        QDate start, end;
        bool startEnabled, endEnabled;
    };
    // The custom case comes last on purpose: it must bring back 15 and 20 March although the month
    // and week cases have shown other dates. The end can be edited only there, since the other
    // kinds derive it.
    const Case cases[] = {
        {PERIOD_WHOLE_PROJECT, QDate(2007, 2, 10), QDate(2007, 6, 20), false, false},
        {PERIOD_MONTH, QDate(2007, 3, 1), QDate(2007, 3, 31), true, false},
        {PERIOD_WEEK, QDate(2007, 3, 11), QDate(2007, 3, 17), true, false},
        {PERIOD_CUSTOM, QDate(2007, 3, 15), QDate(2007, 3, 20), true, true},
    };
    Open();
    auto* kinds = OnPage<QComboBox>(CReportEditorDlg::PAGE_TOP, 1087);
    ASSERT_EQ(kinds->count(), 4);
    for (const Case& c : cases) {
        kinds->setCurrentIndex(c.kind);
        emit kinds->activated(c.kind);
        EXPECT_EQ(Period(), std::make_pair(c.start, c.end)) << c.kind;
        EXPECT_EQ(OnPage<QDateEdit>(CReportEditorDlg::PAGE_TOP, 1075)->isEnabled(), c.startEnabled) << c.kind;
        EXPECT_EQ(OnPage<QDateEdit>(CReportEditorDlg::PAGE_TOP, 1077)->isEnabled(), c.endEnabled) << c.kind;
    }
    // A new start moves a month period with it.
    kinds->setCurrentIndex(PERIOD_MONTH);
    // The loop ended on the custom period, so the month has to be chosen again before the start is
    // moved.
    emit kinds->activated(PERIOD_MONTH);
    // Any day stands for its month: 9 February 2008 snaps back to the 1st, and the end becomes the
    // 29th because 2008 is a leap year. setDate sends the change signal itself, so nothing is
    // emitted by hand.
    OnPage<QDateEdit>(CReportEditorDlg::PAGE_TOP, 1075)->setDate(QDate(2008, 2, 9));
    EXPECT_EQ(Period(), std::make_pair(QDate(2008, 2, 1), QDate(2008, 2, 29)));
}

// A sheet report is needed because the column list is disabled for a bar chart. List rows and
// entries of the columns array share their index.
TEST_F(ReportEditor, TheTopicNameColumnCannotBeLeftOut)
{
    settings.reportKind = REPORT_SHEET;
    Open();
    editor.ShowPage(CReportEditorDlg::PAGE_BODY);
    auto* list = OnPage<QListWidget>(CReportEditorDlg::PAGE_BODY, 1070);
    ASSERT_EQ(list->count(), 5);
    // Toggle flips a row as a click would. Row 0 must come out selected all the same, while row 2,
    // toggled in the same way, loses its selection and its column.
    list->setCurrentRow(0, QItemSelectionModel::Toggle);
    EXPECT_TRUE(list->item(0)->isSelected());
    list->setCurrentRow(2, QItemSelectionModel::Toggle);
    EXPECT_FALSE(list->item(2)->isSelected());
    EXPECT_TRUE(editor.GetSettings().columns[0].IsShown());
    EXPECT_FALSE(editor.GetSettings().columns[2].IsShown());
}

// The starting colour and line type differ from the ones picked, so a match can only come from the
// pickers. The values are checked once in the open editor and again in the shell after OK.
TEST_F(ReportEditor, TheBodysPickersChooseTheReportsColoursAndLineTypes)
{
    settings.level1Color = 0x00FF00;
    settings.hLineType = LINE_NONE;
    Open();
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.ShowPage(CReportEditorDlg::PAGE_BODY);
    ChooseOtherColour(OnPage<QAbstractButton>(CReportEditorDlg::PAGE_BODY, 1079), QColor(0x40, 0x80, 0xC0));
    // The stored colour keeps red in the lowest byte and blue in the highest, so red 40, green 80,
    // blue C0 in hex reads as 0xC08040.
    EXPECT_EQ(editor.GetSettings().level1Color, 0xC08040u);
    // Lets events left over from the first popup run before the second one opens.
    QTest::qWait(0);
    ChooseSample(OnPage<QAbstractButton>(CReportEditorDlg::PAGE_BODY, 1076), LINE_DOTTED);
    EXPECT_EQ(editor.GetSettings().hLineType, LINE_DOTTED);
    EXPECT_EQ(Press(editor, tw::IDOK), tw::IDOK);
    EXPECT_EQ(Shell().g_scheduleReport.level1Color, 0xC08040u);
    EXPECT_EQ(Shell().g_scheduleReport.hLineType, LINE_DOTTED);
}

// Edits on two different pages must both reach the stored report with one OK, although only the
// bottom page is in front at that moment. A second editor then shows that cancelling leaves the
// stored report alone.
TEST_F(ReportEditor, CloseKeepsEveryPagesEditsAndEscapeDiscardsThem)
{
    settings.topTableCells = ReportTableCells::kAll;
    settings.bottomTableCells = ReportTableCells::kAll;
    Open();
    OnPage<QLineEdit>(CReportEditorDlg::PAGE_TOP, 1055)->setText(QStringLiteral("기획팀"));
    editor.findChild<QTabBar*>()->setCurrentIndex(CReportEditorDlg::PAGE_BOTTOM);
    EXPECT_EQ(editor.CurrentPage(), CReportEditorDlg::PAGE_BOTTOM);
    // Queued before the click on 1083, because that click asks for the file at once.
    modal.fileAnswers.push_back(QStringLiteral("/pictures/logo.png"));
    editor.Page(CReportEditorDlg::PAGE_BOTTOM)->ControlAs<QAbstractButton>(1083)->click();
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_TRUE(modal.fileRequests[0].filter.contains(QStringLiteral("*.png")));
    OnPage<QCheckBox>(CReportEditorDlg::PAGE_BOTTOM, 1070)->click(); // the left cell goes
    EXPECT_FALSE(OnPage<QLineEdit>(CReportEditorDlg::PAGE_BOTTOM, 1082)->isEnabled());
    SavePicture(editor, QStringLiteral("report-editor-bottom"));

    EXPECT_EQ(Press(editor, tw::IDOK), tw::IDOK);
    // A reference, not a copy, so the last check of this test sees the shell's report as it is
    // after the cancelled editor.
    const CScheduleReportSettings& stored = Shell().g_scheduleReport;
    // The texts are stored in fixed-size character fields. FieldText takes the text out of the
    // field, and FromAnsi decodes it for the comparison with Korean text; the plain ASCII path
    // below needs no decoding.
    EXPECT_EQ(tw::FromAnsi(tw::FieldText(stored.department.data(), stored.department.size())), QStringLiteral("기획팀"));
    EXPECT_EQ(tw::FieldText(stored.logoPath.data(), stored.logoPath.size()), "/pictures/logo.png");
    // All cells less the left one, whose box was clicked off above.
    EXPECT_EQ(stored.bottomTableCells, ReportTableCells::kCentre | ReportTableCells::kRight);

    CReportEditorDlg cancelled;
    cancelled.SetSettings(settings);
    ASSERT_TRUE(cancelled.Create());
    cancelled.Page(CReportEditorDlg::PAGE_TOP)->ControlAs<QLineEdit>(1055)->setText(QStringLiteral("x"));
    EXPECT_EQ(Press(cancelled, tw::IDCANCEL), tw::IDCANCEL);
    EXPECT_EQ(tw::FromAnsi(tw::FieldText(stored.department.data(), stored.department.size())), QStringLiteral("기획팀"));
}

// A letter typed while a combo has the focus acts on the page's controls, but the same letter
// typed in an edit is text. "Plan" contains an l, the letter that has just cleared the left cell's
// box.
TEST_F(ReportEditor, PageLettersWorkFromTheEditorsControls)
{
    settings.topTableCells = ReportTableCells::kAll;
    Open();
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QWidget* kinds = editor.Control(kReportKind);
    kinds->setFocus();
    QTest::keyClick(kinds, Qt::Key_L); // the top page's left cell
    EXPECT_FALSE(OnPage<QCheckBox>(CReportEditorDlg::PAGE_TOP, 1070)->isChecked());
    EXPECT_EQ(editor.GetSettings().topTableCells, ReportTableCells::kCentre | ReportTableCells::kRight);
    QLineEdit* title = OnPage<QLineEdit>(CReportEditorDlg::PAGE_TOP, 1054);
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Plan"));
    EXPECT_EQ(title->text(), QStringLiteral("Plan")); // letters typed into an edit stay text
    EXPECT_TRUE(OnPage<QCheckBox>(CReportEditorDlg::PAGE_TOP, 1071)->isChecked());
    SavePicture(editor, QStringLiteral("report-editor-top"));
    editor.ShowPage(CReportEditorDlg::PAGE_BODY);
    SavePicture(editor, QStringLiteral("report-editor-body"));
}

// Each edit is filled to one short of its limit, takes one more character and must refuse the
// next. For the title that is 59 letters, a 60th that fits and a 61st that is dropped with message
// 62173.
TEST_F(ReportEditor, AFullAuthorOrTitleEditSaysWhyAndKeepsTheFocus)
{
    settings.topTableCells = ReportTableCells::kAll;
    Open();
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    struct Case {
        uint32_t edit;
        int length;
        uint32_t message; // 0: the edit fills up silently
    };
    const Case cases[] = {{1056, 30, 62172}, {1054, 60, 62173}, {1055, 30, 0}};
    for (const Case& c : cases) {
        // The recorder keeps boxes from earlier cases, and the count of one below is meant for
        // this edit alone.
        modal.boxes.clear();
        QLineEdit* edit = OnPage<QLineEdit>(CReportEditorDlg::PAGE_TOP, c.edit);
        edit->setFocus();
        edit->setText(QString(c.length - 1, QLatin1Char('a')));
        QTest::keyClick(edit, Qt::Key_B); // the last character that fits
        EXPECT_TRUE(modal.boxes.empty()) << c.edit;
        // With the body page in front, the check of CurrentPage shows that the editor returns to
        // the top page, and it must do so even for the edit that gives no message.
        editor.ShowPage(CReportEditorDlg::PAGE_BODY);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_C); // one too many
        EXPECT_EQ(edit->text().size(), c.length) << c.edit;
        EXPECT_EQ(editor.CurrentPage(), CReportEditorDlg::PAGE_TOP) << c.edit;
        EXPECT_TRUE(edit->hasFocus()) << c.edit;
        if (c.message) {
            ASSERT_EQ(modal.boxes.size(), 1u) << c.edit;
            EXPECT_EQ(modal.boxes[0].text, tw::LoadResourceString(c.message).value_or(QString()));
            // If the string could not be loaded, value_or would give an empty text and an empty
            // box would match it. This check rules that out.
            EXPECT_FALSE(modal.boxes[0].text.isEmpty());
        } else {
            EXPECT_TRUE(modal.boxes.empty()) << c.edit;
        }
    }
}

// 1155 asks for a preview and 1156 for printing; both hand over a flag, true for the preview, and
// close the editor with IDOK.
TEST_F(ReportEditor, PreviewAndPrintHandTheReportOverAndClose)
{
    // Without anyone to print for it the buttons are unavailable.
    Open();
    EXPECT_FALSE(editor.Control(1155)->isEnabled());
    EXPECT_FALSE(editor.Control(1156)->isEnabled());

    for (bool preview : {true, false}) {
        CReportEditorDlg printing;
        std::vector<bool> requests;
        // Set before Create, since the buttons are checked for being enabled as soon as the dialog
        // is built.
        printing.SetPrintRequest([&requests](bool asked) { requests.push_back(asked); });
        printing.SetSettings(settings);
        ASSERT_TRUE(printing.Create());
        ASSERT_TRUE(printing.Control(1155)->isEnabled());
        printing.Page(CReportEditorDlg::PAGE_TOP)->ControlAs<QLineEdit>(1054)->setText(QStringLiteral("Q3"));
        EXPECT_EQ(Press(printing, preview ? 1155 : 1156), tw::IDOK);
        // Comparing the whole vector checks the number of requests as well as the flag: a second
        // call would fail here.
        EXPECT_EQ(requests, std::vector<bool>{preview});
        // The settings printed are the editor's, as its close button leaves them.
        const CScheduleReportSettings& stored = Shell().g_scheduleReport;
        EXPECT_EQ(tw::FieldText(stored.title.data(), stored.title.size()), "Q3");
    }
}

} // namespace
} // namespace dialogtest
