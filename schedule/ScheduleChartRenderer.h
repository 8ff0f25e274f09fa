#pragma once
// Draws a Gantt chart into any device context: the time scale of up to three bands, the white body with
// its grid, the shading of today and of Sundays, and one row of bars per topic. The caller fills a renderer
// for one paint or one printed page and throws it away; it keeps nothing between paints.
#include "model/CalendarDate.h"
#include "platform/DeviceContext.h"
#include "schedule/SchedulePeriodFilter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class CNodeSchedule;
class CTopic;

// The pattern of a bar's progress overlay and of summary bars.
inline constexpr int32_t kSolidPattern = 0;
// The pattern of the day shading.
inline constexpr int32_t kShadingPattern = 5;

class CScheduleChartRenderer {
public:
    CScheduleChartRenderer();
    virtual ~CScheduleChartRenderer() = default;

    // The time scale's bands in the header rectangle.
    void DrawTimeScale(tw::DeviceContext& dc, const tw::Rect& header);
    // White body and the vertical lines of the finest band (lineType a ScheduleLineType).
    void DrawGrid(tw::DeviceContext& dc, const tw::Rect& body, int32_t lineType, uint32_t lineColour);
    void DrawDayShading(tw::DeviceContext& dc, const tw::Rect& body);
    // One rectangle filled with a pattern (0-7) and outlined.
    void FillBar(tw::DeviceContext& dc, const tw::Rect& r, int32_t pattern, uint32_t fill, uint32_t outline);

    void DrawYearTier(tw::DeviceContext& dc, const tw::Rect& band);
    void DrawQuarterTier(tw::DeviceContext& dc, const tw::Rect& band);
    void DrawMonthTier(tw::DeviceContext& dc, const tw::Rect& band);
    void DrawWeekTier(tw::DeviceContext& dc, const tw::Rect& band);
    void DrawDayTier(tw::DeviceContext& dc, const tw::Rect& band);
    void DrawYearLines(tw::DeviceContext& dc, const tw::Rect& body);
    void DrawQuarterLines(tw::DeviceContext& dc, const tw::Rect& body);
    void DrawMonthLines(tw::DeviceContext& dc, const tw::Rect& body);
    void DrawWeekLines(tw::DeviceContext& dc, const tw::Rect& body);
    void DrawDayLines(tw::DeviceContext& dc, const tw::Rect& body);

    // Rows (ScheduleChartRows.cpp). The bar rectangles of the topic's row at y; each empty when its bar is
    // not shown, the topic has no schedule or (progress) none is made.
    struct BarRects {
        tw::Rect plan;
        tw::Rect actual;
        tw::Rect actualProgress;
    };
    BarRects GetBarRects(int32_t y, const CTopic* topic, const tw::Rect& body) const;
    // Draws the topic's row and moves y down a row, unless the period filter rejects its schedule.
    void DrawRow(tw::DeviceContext& dc, const tw::Rect& body, int32_t& y, CTopic* topic);
    void DrawSummaryBar(tw::DeviceContext& dc, const tw::Rect& body, int32_t y, CTopic* topic);
    // The topic's name beside its bars (nameRect), on the side where it fits.
    void DrawNodeName(tw::DeviceContext& dc, const tw::Rect& body, const tw::Rect& nameRect, const CTopic* topic);
    void SetPeriodFilter(int32_t kind, const std::optional<CCalendarDate>& start,
                         const std::optional<CCalendarDate>& end);
    bool IsInPeriod(const CNodeSchedule* schedule) const;

    std::array<int32_t, 3> tiers; // TimeScaleUnit, top band first; 0 unused
    int32_t dayWidth = 20;
    int32_t rowHeight = 20;
    uint32_t headerTextColor;
    uint32_t headerBackColor;
    CCalendarDate firstDate; // the leftmost column's day
    CCalendarDate today;
    int32_t dayCount = 31;
    int32_t barMode; // ScheduleBarMode
    int32_t showNames = 0;
    CSchedulePeriodFilter periodFilter;

private:
    // A band of segments that end where a key of the date changes.
    struct BandUnit {
        int32_t (*key)(const DateTimeRec&);
        int32_t labelItem;  // item of the scale's label string
        int32_t centreFrom; // segments at least this wide centre their label; 0 never
    };
    static BandUnit UnitOf(int32_t scaleUnit);
    void DrawKeyedTier(tw::DeviceContext& dc, const tw::Rect& band, const BandUnit& unit);
    void DrawKeyedLines(tw::DeviceContext& dc, const tw::Rect& body, const BandUnit& unit);
    void DrawSegmentLabel(tw::DeviceContext& dc, const std::string& label, const tw::Rect& segment, int32_t centreFrom);
    std::string LabelPattern(int32_t item) const;
    CCalendarDate EndDate() const { return firstDate + dayCount; }
    int32_t XOf(const tw::Rect& body, const CCalendarDate& date) const;
    // The finest band in use; days when none is.
    int32_t FinestUnit() const;
};
