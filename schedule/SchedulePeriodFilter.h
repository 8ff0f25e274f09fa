#pragma once
// Whether a topic's schedule belongs to a period: the renderers skip the rows that do not, the list
// pane counts the rows that do, and the schedule print pages print the rows of the report's period.
#include "model/CalendarDate.h"

#include <cstdint>
#include <optional>

class CNodeSchedule;

class CSchedulePeriodFilter {
public:
    // Which test a schedule has to pass; any other value passes nothing.
    enum Kind : int32_t {
        PASS_ALL = 0,
        OVERLAPS = 1,       // its bar touches the period
        ENDS_BEFORE = 2,    // it ends before the period's first day
        STARTS_AFTER = 4,   // it starts after the period's last day
        STARTED_BEFORE_TODAY = 8,
        STARTS_AFTER_TODAY = 16,
    };

    // Without dates the period is today, from 00:00:00 to 23:59:59.
    explicit CSchedulePeriodFilter(int32_t kind, const std::optional<CCalendarDate>& start = std::nullopt,
                                   const std::optional<CCalendarDate>& end = std::nullopt);

    void SetKind(int32_t kind) { kind_ = kind; }
    void SetStart(const CCalendarDate& date) { start_ = date; }
    void SetEnd(const CCalendarDate& date) { end_ = date; }
    // 1 when the schedule passes with the bars of the bar mode (ScheduleBarMode), else 0; in mode 0 the
    // plan or the actual bar may pass. No schedule passes nothing.
    int32_t Test(const CNodeSchedule* schedule, int32_t barMode) const;

private:
    bool BarPasses(const CCalendarDate& barStart, const CCalendarDate& barEnd) const;

    CCalendarDate start_;
    CCalendarDate end_;
    int32_t kind_;
};
