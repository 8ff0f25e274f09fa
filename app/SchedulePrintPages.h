#pragma once
// The schedule print kind of the map view: the schedule report of the map's topics over a grid of pages.
// A bar-chart report repeats the list's columns at the left of every page and cuts the Gantt chart of
// the report period into page columns; a sheet report is the list alone, one page wide. Both continue
// their rows over the page rows, between the report's optional top and bottom tables. The layout comes
// from the program's report settings; the list and the chart are drawn by the schedule renderers.
#include "app/PrintJob.h"
#include "platform/Geometry.h"
#include "schedule/ReportPeriod.h"

#include <string>
#include <vector>

class CLoomworkDoc;
class CTopic;
class MapPrintPages;
struct CScheduleReportSettings;
namespace tw {
class DeviceContext;
struct PrinterMetrics;
}

class SchedulePrintPages {
public:
    // Map units the page grid reserves for each table present and for the list's header.
    static constexpr int32_t kBand = 40;
    // The header of the list and of the chart on a page, in map units.
    static constexpr int32_t kHeaderHeight = 40;
    // The day width of a report measured without the document's chart pane, and of a chart of no days.
    static constexpr int32_t kDefaultDayWidth = 20;
    static constexpr int32_t kEmptyChartDayWidth = 28;

    SchedulePrintPages(CLoomworkDoc& document, MapPrintPages& pages, CPHScrollView& grid);

    // The print operations of the schedule kind.
    void LayoutSchedulePages(CPrintJobInfo& job);
    void PrepareSchedulePage(tw::DeviceContext& dc, const CPrintJobInfo& job);
    void DrawSchedulePage(tw::DeviceContext& dc, const CPrintJobInfo& job);

    // Copies the document's columns, title, department, author, logo, the report period and the file's
    // creation date into the report settings.
    void SyncReportSettings();
    // The report's extent in map units, with the document's schedule panes and without them.
    tw::Rect MeasureReport() const;
    tw::Rect MeasureReportNoViews() const;
    // The grid at 100 %: sets max columns, max rows and the fixed grid; returns the page count.
    int32_t MeasureScheduleGrid(const CPrintJobInfo& job);
    // The report's rows: each top-level topic with a span in the period, then its scheduled topics.
    std::vector<CTopic*> ReportRows() const;
    // Adds a scheduled topic once; a summary's children and an unscheduled topic's children are visited.
    static void AddScheduledTopics(CTopic* topic, std::vector<CTopic*>& rows);

    const ReportPeriod& Period() const { return period_; }
    // The bottom table's page text: the page, or the page of the pages printed.
    std::string PageNumberText(int32_t page) const;

    // How one page is cut up at a print extent, in map units.
    struct PageLayout {
        tw::Rect page;
        tw::Rect topTable;    // empty without a top table
        tw::Rect bottomTable; // empty without a bottom table
        tw::Rect body;
        int32_t rowsPerPage = 1;
        int32_t listColumns = 1; // the list's columns beside the chart
        int32_t listWidth = 0;
        int32_t daysPerPage = 1; // of a bar chart
        int32_t dayWidth = kDefaultDayWidth;
    };
    PageLayout LayoutPage(const tw::PrinterMetrics& metrics, tw::Size printExtent) const;

private:
    CScheduleReportSettings& Report() const;
    bool IsSheet() const;
    // The pages a report needs at a print extent: columns across, rows down.
    tw::Size PagesNeeded(const tw::PrinterMetrics& metrics, tw::Size printExtent) const;
    // Rows the list and the chart give room to: those in the period and the unscheduled topics above them.
    int32_t CountPrintedRows() const;
    // The shown report columns beside a chart, and the width of the first count of them.
    int32_t ListColumnCount() const;
    int32_t ShownColumnsWidth(int32_t count) const;
    int32_t ChartDayWidth() const;
    int32_t Scaled(int32_t units, int32_t dpi, int32_t extent) const;

    void DrawTopTable(tw::DeviceContext& dc, const tw::Rect& r, const CPrintJobInfo& job);
    void DrawBottomTable(tw::DeviceContext& dc, const tw::Rect& r, const CPrintJobInfo& job);
    void DrawScheduleList(tw::DeviceContext& dc, const tw::Rect& r, const std::vector<CTopic*>& rows,
                          int32_t firstRow, int32_t columns);
    void DrawScheduleChart(tw::DeviceContext& dc, const tw::Rect& r, const std::vector<CTopic*>& rows,
                           const CCalendarDate& firstDay, int32_t days, int32_t dayWidth, int32_t firstRow,
                           bool lastPageRow);
    // A label cell and its value cell across a half of a table's side block.
    void DrawLabelledHalf(tw::DeviceContext& dc, const tw::Rect& half, int32_t labelWidth, const std::string& label,
                          const std::string& value, const CPrintJobInfo& job);
    void DrawTitleCell(tw::DeviceContext& dc, const tw::Rect& r, const std::string& text, const CPrintJobInfo& job);
    void DrawCellText(tw::DeviceContext& dc, const tw::Rect& r, const std::string& text, const CPrintJobInfo& job);

    CLoomworkDoc& document_;
    MapPrintPages& pages_;
    CPHScrollView& grid_;
    ReportPeriod period_;
};
