/*
 * Decides by date comparison whether a schedule passes. Test picks the bars the mode looks at, and
 * BarPasses holds a bar against the stored period or, for two of the kinds, against today.
 */
#include "schedule/SchedulePeriodFilter.h"

#include "model/NodeSchedule.h"
#include "schedule/ScheduleSettings.h"

CSchedulePeriodFilter::CSchedulePeriodFilter(int32_t kind, const std::optional<CCalendarDate>& start,
                                             const std::optional<CCalendarDate>& end)
    : start_(start.value_or(CCalendarDate::GetToday())), end_(end.value_or(CCalendarDate::GetTodayEnd())), kind_(kind)
{
}

int32_t CSchedulePeriodFilter::Test(const CNodeSchedule* schedule, int32_t barMode) const
{
    if (!schedule)
        return 0;
    // Every bar passes without a period: the dates need not be read, which a repaint would do for every
    // row above the first one shown.
    if (kind_ == PASS_ALL)
        return 1;
    const bool planPasses = BarPasses(schedule->GetPlanStart(), schedule->GetPlanEnd());
    switch (barMode) {
    case BARS_PLAN:
        return planPasses ? 1 : 0;
    case BARS_ACTUAL:
        return BarPasses(schedule->GetActualStart(), schedule->GetActualEnd()) ? 1 : 0;
    default:
        return planPasses || BarPasses(schedule->GetActualStart(), schedule->GetActualEnd()) ? 1 : 0;
    }
}

// Dates compare by calendar day.
bool CSchedulePeriodFilter::BarPasses(const CCalendarDate& barStart, const CCalendarDate& barEnd) const
{
    switch (kind_) {
    case PASS_ALL:
        return true;
    case OVERLAPS:
        // A bar touches the period when its start lies inside, its end lies inside, or it spans
        // the whole of it. For 10 to 12 May, a bar from 8 to 10 May passes by its end and one from
        // 1 to 31 May by the last clause.
        return (start_ <= barStart && barStart <= end_) || (start_ <= barEnd && barEnd <= end_) ||
               (barStart < start_ && barEnd > end_);
    case ENDS_BEFORE:
        return barEnd < start_;
    case STARTS_AFTER:
        return barStart > end_;
    case STARTED_BEFORE_TODAY:
        // Today is read at the time of the test, so the stored period plays no part.
        return barStart < CCalendarDate::GetToday();
    case STARTS_AFTER_TODAY:
        return barStart > CCalendarDate::GetToday();
    default:
        return false;
    }
}
