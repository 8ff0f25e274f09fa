/*
 * Prints the schedule report across a grid of pages, either as a list alone or as a list with a
 * bar chart beside it, between optional tables at the top and bottom. LayoutSchedulePages comes
 * first: it settles the period, the scale and the page grid, and fills in the texts of the tables.
 * PrepareSchedulePage then sets the mapping for a page, and DrawSchedulePage cuts that page's rows
 * and days out of the report. Counting pages and drawing them both use LayoutPage and ReportRows.
 * The steps share period_, the grid fields of the scroll view and MapPrintPages' print extent.
 */
#include "app/SchedulePrintPages.h"

#include "app/AppState.h"
#include "app/LoomworkDoc.h"
#include "app/MapPrintPages.h"
#include "model/MapObject.h"
#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "platform/DeviceContext.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "schedule/PHListView.h"
#include "schedule/PHScheduleView.h"
#include "schedule/ScheduleChartRenderer.h"
#include "schedule/ScheduleDrawing.h"
#include "schedule/ScheduleListRenderer.h"
#include "schedule/ScheduleSettings.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr uint32_t kColumnTitlesString = 62103; // "노드명,시작일,종료일,기간,완료율"
constexpr uint32_t kDateFormatString = 62127;   // "%Y/%mm/%dd"
constexpr uint32_t kTableLabelsString = 62137;  // "부서,작성자,전체기간,인쇄 기간,작성일"
constexpr int32_t kTableLabelCount = 5;
// The items of the label string are asked for by numbers from 1, so the values must follow the
// order of the words in it.
enum TableLabel : int32_t { LABEL_DEPARTMENT = 1, LABEL_AUTHOR, LABEL_PROJECT, LABEL_PERIOD, LABEL_CREATED };
constexpr const char* kPageLabel = "Page.";
// The side blocks of the tables and their label cells, in map units at 100 %.
constexpr int32_t kBlockWidth = 180;
constexpr int32_t kLabelWidth = 50;
constexpr int32_t kCellTextPoints = 7;
constexpr int32_t kTitlePoints = 16;
constexpr int32_t kPointsPerInch = 72;
constexpr uint32_t kBlack = 0;

// Rounds up, so that a part page still gets a page: 60 days at 23 a page give (60 + 22) / 23 = 3.
// An empty report still takes one page, as does a divisor of zero or less, and the clamp comes
// before the cast so that the result fits.
int32_t CeilDiv(int64_t a, int64_t b)
{
    return b > 0 ? int32_t(std::clamp<int64_t>((a + b - 1) / b, 1, kPageCountUnset)) : 1;
}

// True only when all the bits of the cell group are set; a group set in part counts as absent.
bool HasCells(int32_t bits, int32_t cells)
{
    return (bits & cells) == cells;
}

// Passes over null entries, objects of other kinds and topics that another object owns. The kind
// is tested before the cast to CTopic, which is unchecked.
template <typename Visit> void ForEachTopLevelTopic(const CMapSheet& sheet, Visit visit)
{
    for (void* entry : sheet.topLevel) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_TOPIC && !object->IsOwnedByAnotherObject())
            visit(static_cast<CTopic*>(object));
    }
}

// A black frame drawn inside the rectangle, as the raised frames of the schedule panes are.
void DrawBlackFrame(tw::DeviceContext& dc, const tw::Rect& r)
{
    DrawRaisedFrame(dc, {r.left, r.top, r.right - 1, r.bottom - 1}, kBlack, kBlack);
}

// Puts the pen that was selected before back, so that callers need not select theirs again.
void DrawLine(tw::DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const tw::LogPen old = SelectThinPen(dc, tw::PS_SOLID, kBlack);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectPen(old);
}

// Without the string resource the date takes the same pattern from the literal here.
std::string FormattedDate(const CCalendarDate& date)
{
    return date.Format(tw::LoadAnsiResourceString(kDateFormatString).value_or(std::string("%Y/%mm/%dd")));
}

std::string PeriodText(const ReportPeriod& period)
{
    return FormattedDate(period.start) + " ~ " + FormattedDate(period.end);
}

std::string Field(const char* field, size_t size)
{
    return tw::FieldText(field, size);
}

} // namespace

// Holds references only, so the document, the map pages and the scroll view must outlive this
// object.
SchedulePrintPages::SchedulePrintPages(CLoomworkDoc& document, MapPrintPages& pages, CPHScrollView& grid)
    : document_(document), pages_(pages), grid_(grid)
{
}

// These are the program's shared settings, not a copy: what SyncReportSettings writes through this
// reference is what the drawing methods read later, even though the method is const.
CScheduleReportSettings& SchedulePrintPages::Report() const
{
    return Shell().g_scheduleReport;
}

bool SchedulePrintPages::IsSheet() const
{
    return Report().reportKind == REPORT_SHEET;
}

// Converts a size meant for 100 % into map units at the current scale, so that the tables keep
// their size on paper while the report shrinks. At 600 dpi a block of 180 stays 180 with an extent
// of 600, and becomes 360 with an extent of 300 (50 %). The divisor is kept at 1 or more.
int32_t SchedulePrintPages::Scaled(int32_t units, int32_t dpi, int32_t extent) const
{
    return tw::MulDiv(units, dpi, std::max(extent, 1));
}

// The columns printed beside the chart follow what the list pane has on screen: with 2 fitting
// columns, first column 1 and 5 shown, 2 + 1 + 1 = 4 are printed. The count never exceeds the
// shown columns nor drops below 1, and is 1 when there is no list pane.
int32_t SchedulePrintPages::ListColumnCount() const
{
    const CPHListView* list = FindScheduleListView(&document_);
    if (!list)
        return 1;
    return std::max(std::min(list->GetFittingColumnCount() + list->GetFirstColumn() + 1, list->GetShownColumnCount()), 1);
}

// Adds up the first count columns that are shown. A hidden column is passed over without using up
// the count, so a count larger than the number of shown columns simply gives the width of them
// all.
int32_t SchedulePrintPages::ShownColumnsWidth(int32_t count) const
{
    int32_t width = 0;
    for (const CScheduleColumn& column : Report().columns) {
        if (count <= 0)
            break;
        if (column.IsShown()) {
            width += column.width;
            --count;
        }
    }
    return width;
}

// At least 1, because LayoutPage divides by it.
int32_t SchedulePrintPages::ChartDayWidth() const
{
    const CPHScheduleView* chart = FindScheduleView(&document_);
    return chart ? std::max(chart->GetDayWidth(), 1) : kDefaultDayWidth;
}

// Walks the subtree parent first, which gives the order of the printed rows. A topic without a
// schedule gets no row here, but its children are still visited.
void SchedulePrintPages::AddScheduledTopics(CTopic* topic, std::vector<CTopic*>& rows)
{
    if (!topic)
        return;
    const CNodeSchedule* schedule = FindNodeSchedule(topic);
    // ReportRows has already added the top-level topic before the walk starts there; the search
    // keeps it from getting a second row.
    if (schedule && std::find(rows.begin(), rows.end(), topic) == rows.end())
        rows.push_back(topic);
    // A schedule whose rollUp is not 1 ends the walk: the topic keeps its own row and nothing
    // below it is printed.
    if (schedule && schedule->body.rollUp != 1)
        return;
    for (int32_t i = 0; i < topic->children.GetSize(); ++i)
        AddScheduledTopics(topic->ChildAt(i), rows);
}

// Lists the candidate rows in print order. The top-level topic is a row even without a schedule of
// its own. Rows below it are not yet tested against the period; CountPrintedRows and the drawing
// do that.
std::vector<CTopic*> SchedulePrintPages::ReportRows() const
{
    std::vector<CTopic*> rows;
    ForEachTopLevelTopic(document_.sheet, [&](CTopic* topic) {
        const std::optional<ReportPeriod> span = ReportSpanOf(topic, Report().barType);
        // A branch without a span, or with one wholly outside the period, is left out with
        // everything below it. The bounds are inclusive: a span that ends on the period's first
        // day stays.
        if (!span || span->start > period_.end || span->end < period_.start)
            return;
        rows.push_back(topic);
        AddScheduledTopics(topic, rows);
    });
    return rows;
}

// Counts the rows that take up space on the pages: topics without a schedule, and scheduled ones
// that overlap the period. The test has to match the one in DrawScheduleChart, or the page count
// and the drawn rows drift apart.
int32_t SchedulePrintPages::CountPrintedRows() const
{
    const CSchedulePeriodFilter filter(CSchedulePeriodFilter::OVERLAPS, period_.start, period_.end);
    const std::vector<CTopic*> rows = ReportRows();
    return int32_t(std::count_if(rows.begin(), rows.end(), [&](const CTopic* topic) {
        const CNodeSchedule* schedule = FindNodeSchedule(topic);
        return !schedule || filter.Test(schedule, Report().barType);
    }));
}

// Gives the size of the whole report in map units before it is split into pages. It needs both
// panes, since the row count comes from the list pane and the day width from the chart pane.
// period_ must be set beforehand.
tw::Rect SchedulePrintPages::MeasureReport() const
{
    CPHListView* list = FindScheduleListView(&document_);
    if (!list || !FindScheduleView(&document_))
        return MeasureReportNoViews();
    const int32_t shown = list->GetShownColumnCount();
    const int32_t width = IsSheet() ? ShownColumnsWidth(shown)
                                    : period_.Days() * ChartDayWidth() + ShownColumnsWidth(ListColumnCount());
    const CSchedulePeriodFilter filter(CSchedulePeriodFilter::OVERLAPS, period_.start, period_.end);
    // The list pane is borrowed for the count. The filter is a local of this method, so it has to
    // be taken out of the pane again before returning.
    list->SetPeriodFilter(&filter);
    const int32_t rows = list->CountRowsInPeriod();
    list->SetPeriodFilter(nullptr);
    return {0, 0, width, CPHListView::kRowHeight * rows};
}

// Stands in when either pane is absent: rows are counted from the schedules in the topic trees,
// without a test against the period, and take the report's own cell height. A chart report is
// measured with a single list column.
tw::Rect SchedulePrintPages::MeasureReportNoViews() const
{
    const int32_t width = IsSheet() ? ShownColumnsWidth(CScheduleReportSettings::kColumnCount)
                                    : ShownColumnsWidth(1) + period_.Days() * kDefaultDayWidth;
    int32_t schedules = 0;
    ForEachTopLevelTopic(document_.sheet, [&](CTopic* topic) { schedules += CountSubtreeSchedules(topic); });
    return {0, 0, width, Report().cellHeight * schedules + kBand};
}

// Divides one page, in map units, into top table, body and bottom table, then works out how many
// rows and days the body holds. A smaller print extent makes the page larger in map units, so more
// fits on it.
SchedulePrintPages::PageLayout SchedulePrintPages::LayoutPage(const tw::PrinterMetrics& metrics,
                                                             tw::Size printExtent) const
{
    const CScheduleReportSettings& report = Report();
    const MapPrintPages::PageMetrics printable = pages_.Metrics(metrics);
    const ScreenResolution& screen = pages_.screen;
    PageLayout layout;
    // With 4800 printable pixels, a screen resolution of 96 and an extent of 600, the right edge
    // is 4800 * 96 / 600 - 1 = 767; at 50 % the extent is 300 and the edge 1535.
    layout.page = {0, 0, tw::MulDiv(printable.width, screen.x, std::max(printExtent.cx, 1)) - 1,
                   tw::MulDiv(printable.height, screen.y, std::max(printExtent.cy, 1)) - 1};
    layout.body = layout.page;
    if (report.topTableCells) {
        layout.topTable = layout.page;
        layout.topTable.bottom = layout.page.top + Scaled(report.topTableHeight, metrics.dpiY, printExtent.cy);
        layout.body.top = layout.topTable.bottom;
    }
    if (report.bottomTableCells) {
        layout.bottomTable = layout.page;
        layout.bottomTable.top = layout.page.bottom - Scaled(report.bottomTableHeight, metrics.dpiY, printExtent.cy);
        layout.body.bottom = layout.bottomTable.top;
    }
    // Only whole rows count: 700 units below the header with cells of 20 give 35 rows. The lower
    // limit of 1 keeps the page count finite when the tables leave no room.
    layout.rowsPerPage = std::max((layout.body.Height() - kHeaderHeight) / std::max(report.cellHeight, 1), 1);
    layout.listColumns = IsSheet() ? CScheduleReportSettings::kColumnCount : ListColumnCount();
    layout.listWidth = ShownColumnsWidth(layout.listColumns);
    layout.dayWidth = ChartDayWidth();
    // The list is repeated on each page column, so its width comes off before the days are
    // counted: a body of 767 with a list of 300 and days of 20 holds 467 / 20 = 23 days. At least
    // one day is kept even if the list fills the page.
    layout.daysPerPage = std::max((layout.body.Width() - layout.listWidth) / layout.dayWidth, 1);
    return layout;
}

// Columns of the result are pages across, rows are pages down. A sheet has no time axis and so
// never spreads sideways. Reads period_, which must be current.
tw::Size SchedulePrintPages::PagesNeeded(const tw::PrinterMetrics& metrics, tw::Size printExtent) const
{
    const PageLayout layout = LayoutPage(metrics, printExtent);
    // Whole days on every page column, so that the days the grid counts are the days the pages draw.
    const int32_t columns = IsSheet() ? 1 : CeilDiv(period_.Days(), layout.daysPerPage);
    return {columns, CeilDiv(CountPrintedRows(), layout.rowsPerPage)};
}

// Passing the printer's own dpi as the extent means 100 %, so maxColumns and maxRows hold the grid
// at full size whatever ratio is chosen afterwards.
int32_t SchedulePrintPages::MeasureScheduleGrid(const CPrintJobInfo& job)
{
    const tw::Size grid = PagesNeeded(job.metrics, {job.metrics.dpiX, job.metrics.dpiY});
    grid_.maxColumns = grid.cx;
    grid_.maxRows = grid.cy;
    grid_.fixedGrid = 1;
    return grid_.maxColumns * grid_.maxRows;
}

// Fixes the scale and page grid for the whole job and writes them into the scroll view, the job
// and the map pages, where the later steps find them.
void SchedulePrintPages::LayoutSchedulePages(CPrintJobInfo& job)
{
    if (pages_.PrintAreaOn() && pages_.refreshPrintArea)
        pages_.refreshPrintArea();
    const tw::PrinterMetrics& m = job.metrics;
    // Must come before MeasureReport and MeasureScheduleGrid, which both read period_.
    period_ = ComputeReportPeriod(document_.sheet, Report());
    const MapPrintPages::PageMetrics page = pages_.Metrics(m);
    pages_.printContent = MeasureReport();
    const tw::Size size = pages_.ToPrinter(pages_.printContent, m);
    const int32_t tables = (Report().topTableCells ? 1 : 0) + (Report().bottomTableCells ? 1 : 0);
    // One band is set aside for each table in use and one more besides, so a report with both
    // tables loses three. This height only serves to find the ratio; the page count comes from
    // LayoutPage.
    const int32_t bodyHeight = std::max(page.height - (tables + 1) * page.band, 1);
    MeasureScheduleGrid(job);
    int32_t ratio = 100;
    if (grid_.fitMode == FIT_NONE) {
        grid_.pageColumns = grid_.maxColumns;
        grid_.pageRows = grid_.maxRows;
    } else {
        if (grid_.fitMode == FIT_PAGES) {
            // The percentage at which the report fills the requested pages, computed in 64 bits so
            // that the products cannot overflow. Two columns of 4800 pixels for a report 12000
            // wide give 2 * 4800 * 100 / 12000 = 80; if the height would allow 95, the smaller 80
            // is taken so that both directions fit.
            const int64_t byWidth = int64_t(grid_.pageColumns) * page.width * 100 / size.cx;
            const int64_t byHeight = int64_t(grid_.pageRows) * bodyHeight * 100 / size.cy;
            ratio = int32_t(std::clamp<int64_t>(std::min(byWidth, byHeight), CPHScrollView::kMinRatio,
                                                CPHScrollView::kMaxRatio));
        } else {
            ratio = std::clamp(grid_.printRatio, CPHScrollView::kMinRatio, CPHScrollView::kMaxRatio);
        }
        // The pages the report takes at the ratio; never fewer than the user asked for, and never so few
        // that rows or days are left off.
        const tw::Size needed = PagesNeeded(m, {m.dpiX * ratio / 100, m.dpiY * ratio / 100});
        grid_.pageColumns = grid_.fitMode == FIT_PAGES ? std::max(grid_.pageColumns, needed.cx) : needed.cx;
        grid_.pageRows = grid_.fitMode == FIT_PAGES ? std::max(grid_.pageRows, needed.cy) : needed.cy;
    }
    // The ratio used is stored back because PrepareSchedulePage reads it for each page; it may
    // differ from the one the user set, through the clamp or the fit.
    grid_.printRatio = ratio;
    job.minPage = 1;
    job.maxPage = grid_.pageColumns * grid_.pageRows;
    pages_.printExtent = {m.dpiX * ratio / 100, m.dpiY * ratio / 100};
    pages_.pageOffset = {};
    pages_.PublishScale(ratio);
    SyncReportSettings();
}

// Sets up one page from the grid and ratio that LayoutSchedulePages left behind. Period, content
// and extent are worked out afresh, and DrawSchedulePage relies on them.
void SchedulePrintPages::PrepareSchedulePage(tw::DeviceContext& dc, const CPrintJobInfo& job)
{
    const tw::PrinterMetrics& m = job.metrics;
    const MapPrintPages::PageMetrics page = pages_.Metrics(m);
    period_ = ComputeReportPeriod(document_.sheet, Report());
    pages_.printContent = MeasureReport();
    // Without fitting, the stored ratio is ignored and the page is drawn at 100 %.
    const int32_t ratio = grid_.fitMode == FIT_NONE ? 100 : grid_.printRatio;
    pages_.printExtent = {m.dpiX * ratio / 100, m.dpiY * ratio / 100};
    // Every page is drawn at the margin; the page's place in the grid chooses what it shows.
    pages_.SetPageMapping(dc, {page.margins.left - m.offsetX, page.margins.top - m.offsetY});
    pages_.PublishScale(ratio);
}

// Brings the report's settings in line with the document: columns, table texts, period and
// creation date. The tables draw from these fields, so this has to run before the first page.
void SchedulePrintPages::SyncReportSettings()
{
    CScheduleReportSettings& report = Report();
    CScheduleViewSettings& view = document_.file.scheduleView;
    for (int32_t i = 0; i < CScheduleViewSettings::kColumnCount; ++i) {
        // A reference, so the title is replaced in the document's own view settings as well,
        // before the column is copied to the report.
        CScheduleColumn& column = view.columns[size_t(i)];
        tw::SetFieldText(column.title.data(), column.title.size(),
                         ResourceListItem(kColumnTitlesString, i + 1, CScheduleViewSettings::kColumnCount));
        report.columns[size_t(i)] = column;
    }
    const auto& info = document_.file.infoStrings;
    tw::SetFieldText(report.title.data(), report.title.size(), info[DocumentFileData::TITLE]);
    tw::SetFieldText(report.department.data(), report.department.size(), info[DocumentFileData::DEPARTMENT]);
    tw::SetFieldText(report.author.data(), report.author.size(), info[DocumentFileData::AUTHOR]);
    tw::SetFieldText(report.logoPath.data(), report.logoPath.size(), document_.file.style.printText);
    // The period's texts hold the period printed: a month or week from its first day. The start is not
    // moved to today, which would lose the month, week or custom period the user chose.
    period_ = ComputeReportPeriod(document_.sheet, report);
    report.periodStart = period_.start.ToText();
    report.periodEnd = period_.end.ToText();
    tw::SetFieldText(report.bottomTitle.data(), report.bottomTitle.size(),
                     tw::ToAnsi(QFileInfo(document_.GetTitle()).completeBaseName()));
    // The file's creation time where the file system keeps one, else its last change; today without a file.
    const QFileInfo file(document_.GetPathName());
    QDateTime created = file.exists() ? file.birthTime() : QDateTime();
    if (!created.isValid() && file.exists())
        created = file.lastModified();
    const QDate day = created.isValid() ? created.date() : QDate::currentDate();
    report.creationDate = DateToText(day.year(), day.month(), day.day(), 1, 0, 0, 0);
}

// Page numbers start at 1 and run across each page row before going down: with 3 columns, page 5
// has column 4 % 3 = 1 and row 4 / 3 = 1, so at 35 rows a page it starts after row 35.
void SchedulePrintPages::DrawSchedulePage(tw::DeviceContext& dc, const CPrintJobInfo& job)
{
    const tw::Size extent = pages_.printExtent;
    const PageLayout layout = LayoutPage(job.metrics, extent);
    const int32_t columns = std::max(grid_.pageColumns, 1);
    const int32_t column = (job.currentPage - 1) % columns;
    const int32_t row = (job.currentPage - 1) / columns;
    const int32_t firstRow = layout.rowsPerPage * row;
    const std::vector<CTopic*> rows = ReportRows();

    // Pairs with RestoreDC at the end, so that the background mode set here does not outlast the
    // page.
    dc.SaveDC();
    dc.SetBkMode(tw::TRANSPARENT);
    if (!layout.topTable.IsEmpty())
        DrawTopTable(dc, {layout.topTable.left, layout.topTable.top, layout.topTable.right, layout.topTable.bottom + 1},
                     job);
    if (IsSheet()) {
        DrawScheduleList(dc, layout.body, rows, firstRow, layout.listColumns);
    } else {
        const tw::Rect list{layout.body.left, layout.body.top, layout.body.left + layout.listWidth, layout.body.bottom};
        DrawScheduleList(dc, list, rows, firstRow, layout.listColumns);
        const int32_t skipped = layout.daysPerPage * column;
        // 60 days at 23 a page leave 23, 23 and 14 days for the three page columns. When the user
        // asked for more pages than the report needs, the clamp gives 0 days and the chart area is
        // drawn with the width meant for an empty chart.
        const int32_t days = std::clamp(period_.Days() - skipped, 0, layout.daysPerPage);
        const tw::Rect chart{list.right, layout.body.top, layout.body.right, layout.body.bottom};
        // One day width on every page column, so that the last, shorter page keeps the chart's scale.
        const int32_t dayWidth = days > 0 ? chart.Width() / layout.daysPerPage : kEmptyChartDayWidth;
        DrawScheduleChart(dc, chart, rows, period_.start + skipped, days, dayWidth, firstRow,
                          row == grid_.pageRows - 1);
    }
    if (!layout.bottomTable.IsEmpty())
        DrawBottomTable(dc, layout.bottomTable, job);
    dc.RestoreDC(-1);
}

// Copies the report's settings into a fresh renderer for each page, so nothing carries over
// between pages; firstRow alone says where the page starts.
void SchedulePrintPages::DrawScheduleList(tw::DeviceContext& dc, const tw::Rect& r, const std::vector<CTopic*>& rows,
                                          int32_t firstRow, int32_t columns)
{
    const CScheduleReportSettings& report = Report();
    CScheduleListRenderer list;
    list.SetModeAndFilter(report.barType, CSchedulePeriodFilter::OVERLAPS, period_.start, period_.end);
    for (int32_t i = 0; i < CScheduleReportSettings::kColumnCount; ++i)
        list.SetColumn(i, report.columns[size_t(i)]);
    list.headerHeight = kHeaderHeight;
    list.rowHeight = std::max(report.cellHeight, 1);
    list.headerTextColor = report.headerTextColor;
    list.headerBackColor = report.headerBackColor;
    // The renderer counts levels from 0 and the report from 1, hence the shift by one in the
    // names.
    list.level0Color = report.level1Color;
    list.level1Color = report.level2Color;
    list.hLineType = report.hLineType;
    list.hLineColor = report.hLineColor;
    list.columnCount = columns;
    list.firstRow = firstRow;
    // No row has index -1, so none is drawn as the focused one.
    list.focusedRow = -1;
    list.DrawHeader(dc, {r.left, r.top, r.right, r.top + kHeaderHeight});
    list.DrawRows(dc, {r.left, r.top + kHeaderHeight, r.right, r.bottom}, rows);
    DrawBlackFrame(dc, {r.left, r.top, r.right, r.bottom + 1});
}

// Draws the time scale, the grid and the day shading before the bars, so that the bars lie on top.
void SchedulePrintPages::DrawScheduleChart(tw::DeviceContext& dc, const tw::Rect& r, const std::vector<CTopic*>& rows,
                                           const CCalendarDate& firstDay, int32_t days, int32_t dayWidth,
                                           int32_t firstRow, bool lastPageRow)
{
    const CScheduleReportSettings& report = Report();
    CScheduleChartRenderer chart;
    for (size_t i = 0; i < chart.tiers.size(); ++i)
        chart.tiers[i] = report.tiers[i];
    // The filter takes the whole printed period, not just the days on this page. Otherwise a row
    // with no bar in these days would drop out on one page column and the rows would no longer
    // line up with the list.
    chart.SetPeriodFilter(CSchedulePeriodFilter::OVERLAPS, period_.start, period_.end);
    chart.barMode = report.barType;
    chart.showNames = report.showTopicNames;
    chart.firstDate = firstDay;
    chart.dayCount = days;
    chart.dayWidth = std::max(dayWidth, 1);
    chart.rowHeight = std::max(report.cellHeight, 1);
    chart.headerTextColor = report.headerTextColor;
    chart.headerBackColor = report.headerBackColor;
    const tw::Rect header{r.left, r.top, r.right, r.top + kHeaderHeight};
    const tw::Rect body{r.left, header.bottom, r.right, r.bottom};
    chart.DrawTimeScale(dc, header);
    chart.DrawGrid(dc, body, report.vLineType, report.vLineColor);
    chart.DrawDayShading(dc, body);

    // The rows are passed over as the list beside the chart passes over them, so that each bar stays
    // level with its row in the list on every page row.
    int32_t y = body.top;
    int32_t skipped = 0;
    for (size_t j = 0; j < rows.size(); ++j) {
        CTopic* topic = rows[j];
        if (!topic)
            continue;
        // Stops before a row that would not fit whole; it belongs to the next page row.
        if (y + chart.rowHeight > body.bottom)
            break;
        if (const CNodeSchedule* schedule = FindNodeSchedule(topic)) {
            // A scheduled row outside the period is neither drawn nor counted, so it leaves no gap
            // and does not shift the start of later pages.
            if (!chart.IsInPeriod(schedule))
                continue;
            // If the rows all have schedules and firstRow is 35, the first 35 in the period are
            // counted and passed over, and the next one is drawn at the top of the body.
            if (skipped < firstRow) {
                ++skipped;
                continue;
            }
        } else if (firstRow != 0 && int32_t(j) < firstRow) {
            ++skipped;
            continue;
        } else {
            ++skipped;
        }
        chart.DrawRow(dc, body, y, topic);
    }
    // Only the last page row gets this closing line under its rows. A style that is neither none
    // nor solid is drawn dotted.
    if (lastPageRow && report.hLineType != LINE_NONE) {
        const tw::LogPen old =
            SelectThinPen(dc, report.hLineType == LINE_SOLID ? tw::PS_SOLID : tw::PS_DOT, report.hLineColor);
        dc.MoveTo(body.left, y - 1);
        dc.LineTo(body.right, y - 1);
        dc.SelectPen(old);
    }
    DrawBlackFrame(dc, {r.left, r.top, r.right, r.bottom + 1});
}

void SchedulePrintPages::DrawLabelledHalf(tw::DeviceContext& dc, const tw::Rect& half, int32_t labelWidth,
                                          const std::string& label, const std::string& value,
                                          const CPrintJobInfo& job)
{
    const tw::Rect labelCell{half.left, half.top, half.left + labelWidth, half.bottom};
    DrawCellText(dc, labelCell, label, job);
    DrawCellText(dc, {labelCell.right, half.top, half.right, half.bottom}, value, job);
    DrawLine(dc, labelCell.right, half.top, labelCell.right, half.bottom);
}

// The side blocks are drawn first because each narrows the centre; the title then gets what is
// left, or the full width when neither side block is in use.
void SchedulePrintPages::DrawTopTable(tw::DeviceContext& dc, const tw::Rect& r, const CPrintJobInfo& job)
{
    const CScheduleReportSettings& report = Report();
    const int32_t bits = report.topTableCells;
    if (!bits)
        return;
    const tw::Size extent = pages_.printExtent;
    const int32_t block = Scaled(kBlockWidth, job.metrics.dpiX, extent.cx);
    const int32_t label = Scaled(kLabelWidth, job.metrics.dpiX, extent.cx);
    const int32_t middle = r.top + r.Height() / 2;
    auto labelText = [](int32_t item) { return ResourceListItem(kTableLabelsString, item, kTableLabelCount); };
    tw::Rect centre = r;
    if (HasCells(bits, ReportTableCells::kLeft)) {
        const tw::Rect left{r.left, r.top, r.left + block, r.bottom};
        DrawLabelledHalf(dc, {left.left, left.top, left.right, middle}, label, labelText(LABEL_DEPARTMENT),
                         Field(report.department.data(), report.department.size()), job);
        DrawLabelledHalf(dc, {left.left, middle, left.right, left.bottom}, label, labelText(LABEL_AUTHOR),
                         Field(report.author.data(), report.author.size()), job);
        DrawLine(dc, left.left, middle, left.right, middle);
        DrawLine(dc, left.right, left.top, left.right, left.bottom);
        centre.left = left.right;
    }
    if (HasCells(bits, ReportTableCells::kRight)) {
        const tw::Rect right{r.right - block, r.top, r.right, r.bottom};
        // A copy, because the whole project's period is wanted here for one cell only; changing
        // the shared settings would change the period that is printed.
        CScheduleReportSettings whole = report;
        whole.periodKind = PERIOD_WHOLE_PROJECT;
        DrawLabelledHalf(dc, {right.left, right.top, right.right, middle}, label, labelText(LABEL_PROJECT),
                         PeriodText(ComputeReportPeriod(document_.sheet, whole)), job);
        DrawLabelledHalf(dc, {right.left, middle, right.right, right.bottom}, label, labelText(LABEL_PERIOD),
                         PeriodText(period_), job);
        DrawLine(dc, right.left, middle, right.right, middle);
        DrawLine(dc, right.left, right.top, right.left, right.bottom);
        centre.right = right.left;
    }
    if (HasCells(bits, ReportTableCells::kCentre))
        DrawTitleCell(dc, centre, Field(report.title.data(), report.title.size()), job);
    DrawBlackFrame(dc, r);
}

// Built like the top table, with the logo on the left and the page number above the creation date
// on the right.
void SchedulePrintPages::DrawBottomTable(tw::DeviceContext& dc, const tw::Rect& r, const CPrintJobInfo& job)
{
    const CScheduleReportSettings& report = Report();
    const int32_t bits = report.bottomTableCells;
    if (!bits)
        return;
    const tw::Size extent = pages_.printExtent;
    const int32_t block = Scaled(kBlockWidth, job.metrics.dpiX, extent.cx);
    const int32_t label = Scaled(kLabelWidth, job.metrics.dpiX, extent.cx);
    const int32_t middle = r.top + r.Height() / 2;
    tw::Rect centre = r;
    if (HasCells(bits, ReportTableCells::kLeft)) {
        const tw::Rect left{r.left, r.top, r.left + block, r.bottom};
        // A logo that cannot be read leaves its cell empty.
        pages_.DrawImageCell(dc, left, Field(report.logoPath.data(), report.logoPath.size()), job);
        DrawLine(dc, left.right, left.top, left.right, left.bottom);
        centre.left = left.right;
    }
    if (HasCells(bits, ReportTableCells::kRight)) {
        const tw::Rect right{r.right - block, r.top, r.right, r.bottom};
        const std::string page = PageNumberText(job.currentPage);
        CCalendarDate created;
        // Reads back the text that SyncReportSettings stored, so the date is the one found when
        // the job was laid out.
        created.SetFromText(report.creationDate);
        DrawLabelledHalf(dc, {right.left, right.top, right.right, middle}, label, kPageLabel, page, job);
        DrawLabelledHalf(dc, {right.left, middle, right.right, right.bottom}, label,
                         ResourceListItem(kTableLabelsString, LABEL_CREATED, kTableLabelCount),
                         FormattedDate(created), job);
        DrawLine(dc, right.left, middle, right.right, middle);
        DrawLine(dc, right.left, right.top, right.left, right.bottom);
        centre.right = right.left;
    }
    if (HasCells(bits, ReportTableCells::kCentre))
        DrawTitleCell(dc, centre, Field(report.bottomTitle.data(), report.bottomTitle.size()), job);
    DrawBlackFrame(dc, r);
}

// Page 5 of a grid of 3 by 2 gives "5/6", or just "5" when the style is PAGE_NUMBER.
std::string SchedulePrintPages::PageNumberText(int32_t page) const
{
    // Of the pages printed, whatever the grid at 100 % would be.
    const int32_t total = grid_.pageColumns * grid_.pageRows;
    return Report().pageNumberStyle != PAGE_NUMBER ? std::to_string(page) + "/" + std::to_string(total)
                                                   : std::to_string(page);
}

void SchedulePrintPages::DrawCellText(tw::DeviceContext& dc, const tw::Rect& r, const std::string& text,
                                      const CPrintJobInfo& job)
{
    const tw::Size extent = pages_.printExtent;
    // 7 points at a screen resolution of 96 make 9 units at 100 %, and 18 at 50 %, so the text
    // keeps its size on paper like the cells around it.
    const int32_t height = Scaled(tw::MulDiv(kCellTextPoints, pages_.screen.y, kPointsPerInch), job.metrics.dpiY, extent.cy);
    const tw::LogFont old = dc.SelectFont(PrintTableFont(height));
    // Measured only after the font is selected, since the size depends on it.
    const tw::Size size = MeasureText(dc, text);
    const int32_t inset = Scaled(1, job.metrics.dpiX, extent.cx);
    const bool oneLine = text.find("\r\n") == std::string::npos;
    tw::Rect area{r.left + inset, r.top, r.right - inset, r.bottom};
    // DT_VCENTER works only together with DT_SINGLELINE, so text with line breaks is centred by
    // hand: 24 units of text in a cell of 40 start 8 below its top.
    if (!oneLine) {
        area.top = r.top + (r.Height() - size.cy) / 2;
        area.bottom = area.top + size.cy;
    }
    dc.DrawText(text, area, oneLine ? tw::DT_SINGLELINE | tw::DT_VCENTER : 0);
    dc.SelectFont(old);
}

void SchedulePrintPages::DrawTitleCell(tw::DeviceContext& dc, const tw::Rect& r, const std::string& text,
                                       const CPrintJobInfo& job)
{
    const tw::Size extent = pages_.printExtent;
    const int32_t height = Scaled(tw::MulDiv(kTitlePoints, pages_.screen.y, kPointsPerInch), job.metrics.dpiY, extent.cy);
    const tw::LogFont old = dc.SelectFont(PrintTableFont(height));
    const tw::Size size = MeasureText(dc, text);
    const bool oneLine = text.find("\r\n") == std::string::npos;
    tw::Rect area = r;
    // Here the text block is centred in both directions by hand, and DT_CENTER then centres the
    // shorter lines within the width of the longest.
    if (!oneLine) {
        area.left = r.left + (r.Width() - size.cx) / 2;
        area.right = area.left + size.cx;
        area.top = r.top + (r.Height() - size.cy) / 2;
        area.bottom = area.top + size.cy;
    }
    dc.DrawText(text, area, oneLine ? tw::DT_SINGLELINE | tw::DT_VCENTER | tw::DT_CENTER : tw::DT_CENTER);
    dc.SelectFont(old);
}
