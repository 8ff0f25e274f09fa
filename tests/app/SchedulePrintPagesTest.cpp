// The schedule print pages: the report period of each kind, the page grid of a sheet and a bar-chart
// report, what a page of the grid shows, the page number of the bottom table, and a schedule report
// printed to a PDF file.
#include "PrintTestSupport.h"
#include "SchedulePanesSupport.h"

#include "app/AppState.h"
#include "app/MapPrintPages.h"
#include "app/SchedulePrintPages.h"
#include "platform/DialogBuilder.h"
#include "schedule/ReportPeriod.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace apptest {
namespace {

// Checks schedule printing in two stages: first the period computed from report settings on an
// empty sheet, then the page grid, rendered pages and PDF output of a map with tasks. The second
// stage shares state through the global report settings, the last print options and the view, so a
// test changes the settings first and calls Layout afterwards to have the grid computed from them.
// LayoutPage measures a single page and can be asked without a print job.
DateText Text(int32_t year, int32_t month, int32_t day)
{
    return DateToText(year, month, day, 1, 0, 0, 0);
}

CCalendarDate Day(int32_t year, int32_t month, int32_t day)
{
    CCalendarDate date;
    date.SetFromText(Text(year, month, day));
    return date;
}

TEST(ReportPeriods, EachKindCoversItsDays)
{
    // The month cases cover a plain February (17 February 2026 gives the 1st to the 28th), a leap
    // year ending on the 29th and the roll over the year's end in December. An empty end is enough
    // for a month or a week; the custom kind takes both dates as given.
    struct Case {
        int32_t kind;
        DateText start;
        DateText end;
        CCalendarDate first;
        CCalendarDate last;
    };
    // 17 December 2026 is a Thursday; its week runs from Sunday the 13th to Saturday the 19th.
    const Case cases[] = {
        {PERIOD_MONTH, Text(2026, 2, 17), {}, Day(2026, 2, 1), Day(2026, 2, 28)},
        {PERIOD_MONTH, Text(2024, 2, 29), {}, Day(2024, 2, 1), Day(2024, 2, 29)},
        {PERIOD_MONTH, Text(2026, 12, 1), {}, Day(2026, 12, 1), Day(2026, 12, 31)},
        {PERIOD_WEEK, Text(2026, 12, 17), {}, Day(2026, 12, 13), Day(2026, 12, 19)},
        {PERIOD_CUSTOM, Text(2026, 3, 5), Text(2026, 7, 2), Day(2026, 3, 5), Day(2026, 7, 2)},
    };
    // The sheet has no schedules, so these periods come from the settings alone.
    CMapSheet sheet;
    for (const Case& c : cases) {
        CScheduleReportSettings report = CScheduleReportSettings::BuiltIn();
        report.periodKind = c.kind;
        report.periodStart = c.start;
        report.periodEnd = c.end;
        const ReportPeriod period = ComputeReportPeriod(sheet, report);
        EXPECT_EQ(period.start, c.first) << c.kind << " " << c.start.data();
        EXPECT_EQ(period.end, c.last) << c.kind << " " << c.start.data();
    }
}

TEST(ReportPeriods, AWholeProjectWithoutSchedulesIsTodayAndThreeDaysEachSide)
{
    CMapSheet sheet;
    CScheduleReportSettings report = CScheduleReportSettings::BuiltIn();
    report.periodKind = PERIOD_WHOLE_PROJECT;
    const ReportPeriod period = ComputeReportPeriod(sheet, report);
    EXPECT_EQ(period.start, CCalendarDate::GetToday() - 3);
    EXPECT_EQ(period.end, CCalendarDate::GetToday() + 3);
    // Both ends count: 3 days before, today itself and 3 days after.
    EXPECT_EQ(period.Days(), 7);
}

class SchedulePrint : public SchedulePanes {
protected:
    // The base builds the map and sets its own report values, so it has to run before the
    // overrides here. The printer factory reads metrics when it is called, not when it is
    // installed. With both tables off, tests start from a page without them.
    void SetUp() override
    {
        SchedulePanes::SetUp();
        metrics = FakeA4(100, true);
        Shell().printerFactory = [this](const tw::PageSetup&, const QString&) {
            return std::make_unique<RecordingPrinter>(metrics);
        };
        document->file.style.pageRect = {0, 0, 0, 0};
        CScheduleReportSettings& report = Shell().g_scheduleReport;
        report.topTableCells = report.bottomTableCells = 0;
        report.cellHeight = 20;
        LastPrint().options = {PRINT_SCHEDULE, 0, 0, 0};
    }
    void TearDown() override
    {
        // The last print options are shared between tests; left alone, the schedule kind would
        // carry over into the next one.
        LastPrint() = {};
        SchedulePanes::TearDown();
    }
    SchedulePrintPages& Pages() { return view->PrintPages().SchedulePages(); }
    // Begins printing as a real job would, leaving the grid in the view's maxColumns, maxRows,
    // pageColumns and pageRows and the page count in the job. Fit mode and ratio go to the view
    // before OnBeginPrinting, which has to find them there. The returned reference lasts until the
    // next call, which replaces the job.
    CPrintJobInfo& Layout(int32_t fitMode = FIT_NONE, int32_t ratio = 100)
    {
        job = std::make_unique<CPrintJobInfo>();
        job->options = {PRINT_SCHEDULE, 0, 0, 0};
        job->metrics = metrics;
        view->fitMode = fitMode;
        view->printRatio = ratio;
        PrintMeasuringContext measuring(metrics);
        view->OnBeginPrinting(measuring.Dc(), *job);
        return *job;
    }
    // A custom period from today of that many days.
    static void CustomPeriod(int32_t days)
    {
        CScheduleReportSettings& report = Shell().g_scheduleReport;
        report.periodKind = PERIOD_CUSTOM;
        report.periodStart = CCalendarDate::GetToday().ToText();
        // The end day belongs to the period: for 1 day it is today, for 400 days today + 399.
        report.periodEnd = (CCalendarDate::GetToday() + (days - 1)).ToText();
    }
    // More scheduled tasks under the root, each of one day from today.
    void AddTasks(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            // Inserting a child works on the selection, so the root is selected anew for each
            // task.
            Select({root});
            CTopic* task = InsertWithText(ID_INSERT_CHILD, "Task");
            ASSERT_NE(task, nullptr);
            Plan(task, 0, 0);
        }
        // Plan writes the dates straight into the schedule, past the commands, so both panes are
        // told to rebuild their rows.
        list->RebuildRows();
        chart->RebuildRows();
    }
    // The days one page column of the chart shows at 100 %.
    int32_t DaysPerPage() { return Pages().LayoutPage(metrics, {metrics.dpiX, metrics.dpiY}).daysPerPage; }

    tw::PrinterMetrics metrics;
    std::unique_ptr<CPrintJobInfo> job;
};

TEST_F(SchedulePrint, AScheduleReportIsOfferedOnlyForAMapWithSchedules)
{
    CPrintJobInfo offered;
    offered.direct = true;
    ASSERT_TRUE(view->OnPreparePrinting(offered));
    view->OnEndPrinting(offered);
    EXPECT_TRUE(offered.kindMask & kPrintScheduleEnabled);
    EXPECT_EQ(offered.options.printKind, PRINT_SCHEDULE);

    Select({first, second});
    ASSERT_TRUE(Run(ID_DELETE_SCHEDULE));
    // The schedule kind is asked for again, so PRINT_MAP below can only come from the map having
    // no schedules left.
    LastPrint().options.printKind = PRINT_SCHEDULE;
    CPrintJobInfo plain;
    plain.direct = true;
    ASSERT_TRUE(view->OnPreparePrinting(plain));
    view->OnEndPrinting(plain);
    EXPECT_FALSE(plain.kindMask & kPrintScheduleEnabled);
    EXPECT_EQ(plain.options.printKind, PRINT_MAP);
}

TEST_F(SchedulePrint, ABarChartIsCutIntoPageColumnsOfWholeDaysWithTheListOnEveryPage)
{
    Shell().g_scheduleReport.reportKind = REPORT_BAR_CHART;
    Layout(); // the report takes the document's columns
    const int32_t perPage = DaysPerPage();
    ASSERT_GT(perPage, 1);
    struct Case {
        int32_t days;
        int32_t columns;
    };
    // A started page column counts in full: with 10 days a page, 30 days take 3 columns and 31
    // take 4.
    const Case cases[] = {{perPage, 1}, {3 * perPage, 3}, {3 * perPage + 1, 4}};
    for (const Case& c : cases) {
        CustomPeriod(c.days);
        Layout();
        EXPECT_EQ(view->maxColumns, c.columns) << c.days;
        EXPECT_EQ(view->pageColumns, c.columns) << c.days;
        EXPECT_EQ(job->maxPage, view->pageColumns * view->pageRows) << c.days;
    }

    // Three page columns: the third starts at the period's day 2 × D + 1 and shows the last D days.
    CustomPeriod(3 * perPage);
    CPrintJobInfo review;
    review.preview = true;
    ASSERT_TRUE(view->OnPreparePrinting(review));
    const std::vector<QImage> sheets = view->RenderPages(review, 100, 3);
    view->OnEndPrinting(review);
    ASSERT_EQ(sheets.size(), 3u);
    const SchedulePrintPages::PageLayout layout = Pages().LayoutPage(review.metrics, view->PrintPages().printExtent);
    // With 10 days a page the last column runs from start + 20 to start + 29, the final day of a
    // 30-day period.
    EXPECT_EQ(Pages().Period().start + 2 * layout.daysPerPage + layout.daysPerPage - 1, Pages().Period().end);
    // The list's columns head every page, the chart beside them.
    const int32_t listRight = tw::MulDiv(layout.listWidth, review.metrics.dpiX, view->GetScreenDpi());
    // listRight is in printer dots, scaled from screen units: a list 240 wide at 96 dpi ends at
    // dot 250 on a 100 dpi printer.
    for (const QImage& sheet : sheets) {
        EXPECT_TRUE(HasInk(sheet, QRect(2, 2, listRight - 4, 38)));
        EXPECT_TRUE(HasInk(sheet, QRect(listRight + 4, 2, 100, 38)));
    }
    // The first page shows the first task's bar from today, outlined in black.
    const int32_t row = tw::MulDiv(SchedulePrintPages::kHeaderHeight + 20 + 10, review.metrics.dpiY, view->GetScreenDpi());
    // The row's centre lies below the header, the root's 20-unit row and half of the first task's
    // own row.
    EXPECT_TRUE(HasInk(sheets[0], QRect(listRight + 4, row - 12, 40, 24)));
    ASSERT_TRUE(sheets[0].save(QCoreApplication::applicationDirPath() + QStringLiteral("/print-schedule-chart-page1.png")));
}

TEST_F(SchedulePrint, ASheetReportIsOnePageWideAndItsRowsContinueDown)
{
    Shell().g_scheduleReport.reportKind = REPORT_SHEET;
    CustomPeriod(400);
    AddTasks(60);
    const SchedulePrintPages::PageLayout layout = Pages().LayoutPage(metrics, {metrics.dpiX, metrics.dpiY});
    Layout();
    // The 400 days do not widen the report: a sheet lists rows and has no time axis to cut.
    EXPECT_EQ(view->maxColumns, 1);
    // The root's row and the 62 tasks.
    EXPECT_EQ(view->maxRows, (63 + layout.rowsPerPage - 1) / layout.rowsPerPage);
    EXPECT_GT(view->maxRows, 1);

    // At half the size twice the rows fit a page.
    Layout(FIT_RATIO, 50);
    const SchedulePrintPages::PageLayout half = Pages().LayoutPage(metrics, {metrics.dpiX / 2, metrics.dpiY / 2});
    // At least twice, since only whole rows count: room for 10.6 rows holds 10, and twice that
    // room holds 21.
    EXPECT_GE(half.rowsPerPage, 2 * layout.rowsPerPage);
    EXPECT_EQ(view->pageColumns, 1);
    EXPECT_EQ(view->pageRows, (63 + half.rowsPerPage - 1) / half.rowsPerPage);
}

TEST_F(SchedulePrint, TablesTakeTheirRoomAndThePageNumberCountsThePrintedGrid)
{
    CScheduleReportSettings& report = Shell().g_scheduleReport;
    const SchedulePrintPages::PageLayout bare = Pages().LayoutPage(metrics, {metrics.dpiX, metrics.dpiY});
    report.topTableCells = report.bottomTableCells = ReportTableCells::kAll;
    report.topTableHeight = 60;
    report.bottomTableHeight = 50;
    const SchedulePrintPages::PageLayout tabled = Pages().LayoutPage(metrics, {metrics.dpiX, metrics.dpiY});
    EXPECT_EQ(tabled.topTable.Height(), 60);
    EXPECT_EQ(tabled.bottomTable.Height(), 50);
    EXPECT_EQ(tabled.body.Height(), bare.body.Height() - 110);
    // At half the size the tables keep their size on paper: twice as many map units.
    const SchedulePrintPages::PageLayout half = Pages().LayoutPage(metrics, {metrics.dpiX / 2, metrics.dpiY / 2});
    EXPECT_EQ(half.topTable.Height(), 120);

    // The grid is set by hand without Layout, so the total comes from these two numbers: 3 x 2 =
    // 6.
    view->pageColumns = 3;
    view->pageRows = 2;
    report.pageNumberStyle = PAGE_OF_TOTAL;
    EXPECT_EQ(Pages().PageNumberText(2), "2/6");
    report.pageNumberStyle = PAGE_NUMBER;
    EXPECT_EQ(Pages().PageNumberText(2), "2");
}

TEST_F(SchedulePrint, PrintingSyncsTheReportWithTheDocument)
{
    document->file.infoStrings[DocumentFileData::TITLE] = "Plan";
    document->file.infoStrings[DocumentFileData::AUTHOR] = "Kim";
    CScheduleReportSettings& report = Shell().g_scheduleReport;
    report.periodKind = PERIOD_MONTH;
    report.periodStart = Text(2026, 5, 20);
    Layout();
    EXPECT_EQ(tw::FieldText(report.title.data(), report.title.size()), "Plan");
    EXPECT_EQ(tw::FieldText(report.author.data(), report.author.size()), "Kim");
    EXPECT_EQ(report.columns, document->file.scheduleView.columns);
    // The month chosen stays the month printed, from its first day.
    EXPECT_EQ(CCalendarDate(DateFromText(report.periodStart)), Day(2026, 5, 1));
    EXPECT_EQ(CCalendarDate(DateFromText(report.periodEnd)), Day(2026, 5, 31));
    // The second run starts from the dates the first one wrote back, and the month must not drift.
    Layout();
    EXPECT_EQ(CCalendarDate(DateFromText(report.periodStart)), Day(2026, 5, 1));
}

TEST_F(SchedulePrint, AScheduleReportPrintsToAPdfFile)
{
    Shell().printerFactory = nullptr; // the real printer: a PDF file
    CScheduleReportSettings& report = Shell().g_scheduleReport;
    report.reportKind = REPORT_BAR_CHART;
    report.topTableCells = report.bottomTableCells = ReportTableCells::kAll;
    report.topTableHeight = report.bottomTableHeight = 40;
    Label(first, "설계");
    Label(second, "Build");
    AddTasks(3);
    const QString pdf = Path(QStringLiteral("schedule.pdf"));
    modal.fileAnswers = {pdf};
    int32_t pagesShown = 0;
    // The grid is read while the print dialog is open, before its button is clicked, and later
    // compared with the pages in the file.
    modal.dialogHandler = [&](QDialog& dialog) {
        pagesShown = view->pageColumns * view->pageRows;
        qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, 1))->click();
        return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
    };
    ASSERT_TRUE(Run(ID_FILE_PRINT));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GE(pagesShown, 1);
    // The line break in the pattern keeps the page tree's "/Type /Pages" entry out of the count.
    EXPECT_EQ(bytes.count("/Type /Page\n"), pagesShown);

    // The first page rendered for review beside the test program, where poppler's renderer is installed.
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The PDF checks above have already run; a skip leaves out only the rendered picture.
    if (renderer.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // No extension here: pdftoppm adds ".png" itself, and -singlefile keeps it from adding a page
    // number.
    const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/print-schedule-pdf-page1");
    ASSERT_EQ(QProcess::execute(renderer, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png}),
              0);
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(HasInk(page, page.rect()));
}

} // namespace
} // namespace apptest
