#pragma once
// Draws the schedule list into any device context: a header of column titles and a row per topic with its
// name, start, end, duration and progress, in level colours with the selection and focus highlights and
// grid lines. The caller fills a renderer for one paint or one printed page and throws it away.
#include "model/CalendarDate.h"
#include "platform/DeviceContext.h"
#include "schedule/SchedulePeriodFilter.h"
#include "sheet/ScheduleViewSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CNodeSchedule;
class CTopic;

class CScheduleListRenderer {
public:
    CScheduleListRenderer();
    virtual ~CScheduleListRenderer() = default;

    void SetColumn(int32_t index, const CScheduleColumn& column);
    void SetModeAndFilter(int32_t mode, int32_t filterKind, const std::optional<CCalendarDate>& start,
                          const std::optional<CCalendarDate>& end);
    bool IsSelected(const CTopic* topic) const;

    void DrawHeader(tw::DeviceContext& dc, const tw::Rect& header);
    // The rows from the first row on, and the grid lines.
    void DrawRows(tw::DeviceContext& dc, const tw::Rect& body, const std::vector<CTopic*>& rows);
    // A start, end or duration title over its plan and actual halves.
    void DrawSplitHeader(tw::DeviceContext& dc, const std::string& title, const tw::Rect& cell);
    // A start, end or duration cell (kind 2-4) as its plan half and its actual half.
    void DrawDateCells(tw::DeviceContext& dc, const CNodeSchedule& schedule, int32_t kind, const tw::Rect& cell,
                       uint32_t flags);

    // The date in the first of "%Y-%m-%d", "%Y/%m/%d" and "%y/%m/%d" that fits the width, else the last.
    std::string DateForWidth(tw::DeviceContext& dc, const CCalendarDate& date, int32_t width) const;

    int32_t headerHeight = 40;
    int32_t rowHeight = 20;
    int32_t columnCount = 5; // shown columns drawn at most
    int32_t focusedRow = 0;  // -1 for none
    int32_t firstRow = 0;
    int32_t firstColumn = 0;
    uint32_t headerTextColor;
    uint32_t headerBackColor;
    uint32_t textColor;
    uint32_t selectionTextColor;
    uint32_t selectionBackColor;
    uint32_t level0Color = 0xE3C0C0;
    uint32_t level1Color = 0xFFDCDC;
    int32_t hLineType = 0; // ScheduleLineType
    uint32_t hLineColor = 0xC0C0C0;
    std::array<CScheduleColumn, CScheduleViewSettings::kColumnCount> columns = {};
    int32_t barMode = 0; // ScheduleBarMode
    CSchedulePeriodFilter periodFilter;
    const std::vector<CTopic*>* selection = nullptr;

private:
    // The shown columns from the first column on, at most the column count of them.
    std::vector<int32_t> DrawnColumns() const;
    void DrawCell(tw::DeviceContext& dc, const CTopic& topic, const CNodeSchedule& schedule, const CScheduleColumn& column,
                  tw::Rect cell);
    // Level colour, selection and focus fills of a row; sets the text colour.
    void FillRow(tw::DeviceContext& dc, const tw::Rect& row, const CTopic& topic, int32_t index);
    void DrawRowLine(tw::DeviceContext& dc, const tw::Rect& body, int32_t y);
};

// The pattern with its "%d" replaced by the number and "%%" by "%".
std::string FormatCount(std::string_view pattern, int32_t value);
