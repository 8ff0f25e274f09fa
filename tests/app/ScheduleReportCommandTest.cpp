// The map view's report generator command opens the report editor on the program's report settings
// and the map's whole project period.
#include "SchedulePanesSupport.h"

#include "dialogs/ReportEditorDlg.h"
#include "dialogs/ReportPages.h"

#include <QComboBox>

namespace apptest {
namespace {

using ScheduleReportCommand = SchedulePanes;

TEST_F(ScheduleReportCommand, TheEditorShowsTheProjectThreeDaysWiderOnEachSide)
{
    ASSERT_TRUE(Enabled(ID_SCHEDULE_REPORT));
    const CScheduleReportSettings saved = Shell().g_scheduleReport;
    Shell().g_scheduleReport.periodKind = PERIOD_WHOLE_PROJECT;
    Shell().g_scheduleReport.topTableCells = ReportTableCells::kAll;
    QDate start;
    QDate end;
    modal.dialogHandler = [&](QDialog& shown) {
        auto* editor = dynamic_cast<CReportEditorDlg*>(&shown);
        if (!editor)
            return int32_t(tw::IDCANCEL);
        CReportPage* top = editor->Page(CReportEditorDlg::PAGE_TOP);
        start = top->ControlAs<QDateEdit>(1075)->date();
        end = top->ControlAs<QDateEdit>(1077)->date();
        return int32_t(tw::IDCANCEL);
    };
    ASSERT_TRUE(Run(ID_SCHEDULE_REPORT));
    // The tasks run from today to four days on (first) and one to two days on (second).
    const QDate today = QDate::currentDate();
    EXPECT_EQ(start, today.addDays(-3));
    EXPECT_EQ(end, today.addDays(4 + 3));
    EXPECT_EQ(Shell().g_scheduleReport, [&] {
        CScheduleReportSettings expected = saved;
        expected.periodKind = PERIOD_WHOLE_PROJECT;
        expected.topTableCells = ReportTableCells::kAll;
        return expected;
    }());
    Shell().g_scheduleReport = saved;
}

} // namespace
} // namespace apptest
