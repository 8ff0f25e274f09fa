#pragma once
// The map's side of printing: how the pages of a job are laid out and drawn for the print kinds map
// (the whole map tiled over a grid of pages, or scaled onto one page), map by topic (one page per
// chosen topic) and text (an indented outline of the topics' texts and notes), with the decorations
// every page carries (background, frame, information table, header and footer). The map view owns one
// and hands it its print operations.
#include "app/PrintAreaGeometry.h"
#include "app/PrintJob.h"
#include "platform/DrawingTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CLoomworkDoc;
class CTopic;
namespace tw {
class DeviceContext;
}

// Character wrapping: a character joins the row while the row with it stays narrower than the width,
// else a new row ("\r\n" between rows) starts with it; a double-byte character is never split. The
// line becomes its rows; the result is their number.
int32_t WrapLine(tw::DeviceContext& dc, std::string& line, int32_t width);
// Wraps each of the text's lines ("\r\n" between them); the result is the number of rows.
int32_t WrapText(tw::DeviceContext& dc, std::string& text, int32_t width);
// The widest line's extent and the lines' total height; (0, 0) for an empty text.
tw::Size MeasureText(tw::DeviceContext& dc, const std::string& text);

// The outline number of the next topic at the depth (1 and deeper) of a text print: the counter of
// that depth goes up and the deeper ones start again ("1.", "1.1.", "1.2.", "2.").
std::string NextOutlineNumber(std::vector<int32_t>& counters, size_t depth);

// A topic whose text or note (or, without either, a child's) holds something to print as text.
bool HasPrintableText(const CLoomworkDoc& document);
// A top-level topic's subtree holds a schedule.
bool HasSchedules(const CLoomworkDoc& document);

// The face of the printed tables (string 61626) at a height in logical units.
tw::LogFont PrintTableFont(int32_t height);

class SchedulePrintPages;

class MapPrintPages {
public:
    // The information table's band, in map units.
    static constexpr int32_t kInfoTableBand = 40;

    MapPrintPages(CLoomworkDoc& document, CPHScrollView& grid);
    ~MapPrintPages();

    // What the view supplies: its resolution and zoom, and a refresh of its print-area rectangles.
    ScreenResolution screen;
    int32_t viewZoom = 100;
    std::function<void()> refreshPrintArea;

    // The print fields.
    tw::Size printExtent{300, 300};
    PrintOptions options;
    int32_t expandedForPrint = 0;
    std::vector<CTopic*> printTopics;
    int32_t printKind = PRINT_MAP;
    int32_t currentPage = 1;
    tw::Point pageOffset;
    tw::Rect printContent; // map units
    // The view's page on the map with the print area shown: the page, inside the margins, printable.
    tw::Rect pageRect;
    tw::Rect marginRect;
    tw::Rect printableRect;

    // The view's print operations.
    bool PreparePrinting(CPrintJobInfo& job);
    void BeginPrinting(tw::DeviceContext& dc, CPrintJobInfo& job);
    void PrepareDC(tw::DeviceContext& dc, CPrintJobInfo& job);
    void DrawPrintPage(tw::DeviceContext& dc, CPrintJobInfo& job);
    void EndPrinting(CPrintJobInfo& job);

    // The grid at 100 %; its page count.
    int32_t MeasureMapGrid(const CPrintJobInfo& job);
    // The top-level topics of a by-topic print and their expanded children with children; the count.
    int32_t CollectPrintTopics();
    // The current page carries the information table: the last page of the grid, or every page of a
    // map printed on one page.
    bool PageHasInfoTable(const CPrintJobInfo& job) const;

    // The schedule print kind's pages, made when first printed.
    SchedulePrintPages& SchedulePages();

private:
    // The schedule pages share the page metrics, mapping and scale of the other kinds.
    friend class SchedulePrintPages;

    struct PageMetrics {
        tw::Rect margins; // printer pixels
        int32_t width = 0;  // printable width and height inside the margins
        int32_t height = 0;
        int32_t band = 0;   // the information table's band, printer pixels
    };
    PageMetrics Metrics(const tw::PrinterMetrics& m) const;
    bool InfoTableOn() const;
    bool PrintAreaOn() const;
    tw::Size ToPrinter(const tw::Rect& content, const tw::PrinterMetrics& m) const;
    void ExpandForPrint();
    void PublishScale(int32_t ratio) const;
    void SetPageMapping(tw::DeviceContext& dc, tw::Point viewportOrigin) const;

    void LayoutMapPages(CPrintJobInfo& job);
    void LayoutTopicPages(CPrintJobInfo& job);
    void LayoutTextPages(tw::DeviceContext& dc, CPrintJobInfo& job);
    void PrepareMapPage(tw::DeviceContext& dc, const CPrintJobInfo& job);
    void PrepareTopicPage(tw::DeviceContext& dc, const CPrintJobInfo& job);
    void PrepareTextPage(tw::DeviceContext& dc, const CPrintJobInfo& job);

    // The map rectangle of the current page, before or after the information table's room.
    tw::Rect PrintedPageRect(const CPrintJobInfo& job, bool infoTableRoom) const;
    // Background, frame, information table, and the clip to what remains.
    void DrawPageDecoration(tw::DeviceContext& dc, const CPrintJobInfo& job);
    void DrawPageTexts(tw::DeviceContext& dc, const CPrintJobInfo& job);
    void DrawPageFrame(tw::DeviceContext& dc, const CPrintJobInfo& job);
    void DrawInfoTable(tw::DeviceContext& dc, const tw::Rect& band, const CPrintJobInfo& job);
    void DrawLabelledCell(tw::DeviceContext& dc, const tw::Rect& cell, const QString& label, const std::string& value,
                          int32_t half, const CPrintJobInfo& job);
    void DrawImageCell(tw::DeviceContext& dc, const tw::Rect& cell, const std::string& path, const CPrintJobInfo& job);

    // Text pages.
    int32_t IndentUnit(tw::DeviceContext& dc) const;
    int64_t MeasureTopicText(tw::DeviceContext& dc, CTopic* topic, int32_t width, const CPrintJobInfo& job);
    void DrawTopicText(tw::DeviceContext& dc, int32_t& y, CTopic* topic, const CPrintJobInfo& job);

    CLoomworkDoc& document_;
    CPHScrollView& grid_;
    std::vector<int32_t> numbering_; // the outline numbers of a text print, one per depth
    std::unique_ptr<SchedulePrintPages> schedulePages_;
};

// Draws a rectangle's outline with a black pen of width 0.
void DrawFrameRect(tw::DeviceContext& dc, const tw::Rect& r);
