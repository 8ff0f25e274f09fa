/*
 * Works out the first and last day a schedule report covers. ComputeReportPeriod reads the start
 * date from the settings' text and turns it into a month, a week or a custom range; any other kind
 * goes to WholeProjectPeriod, which merges what ReportSpanOf finds for the top-level topics.
 * Nothing is kept between calls.
 */
#include "schedule/ReportPeriod.h"

#include "model/MapObject.h"
#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "schedule/ScheduleSettings.h"
#include "sheet/MapSheet.h"

#include <algorithm>

namespace {

// The whole project's period reaches this far beyond its first and last scheduled day.
constexpr int32_t kWholeProjectMarginDays = 3;

ReportPeriod WholeProjectPeriod(const CMapSheet& sheet, int32_t barType)
{
    ReportPeriod period{CCalendarDate::GetToday(), CCalendarDate::GetTodayEnd()};
    bool found = false;
    for (int32_t i = 0; i < sheet.topLevel.GetSize(); ++i) {
        auto* object = sheet.topLevel.ItemAt<CMapObject>(i);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        const std::optional<ReportPeriod> span = ReportSpanOf(static_cast<const CTopic*>(object), barType);
        if (!span)
            continue;
        // The first span found replaces today instead of merging with it; otherwise a project
        // wholly in the past or future would be stretched to today.
        period.start = found ? std::min(period.start, span->start) : span->start;
        period.end = found ? std::max(period.end, span->end) : span->end;
        found = true;
    }
    period.start = period.start - kWholeProjectMarginDays;
    period.end = period.end + kWholeProjectMarginDays;
    return period;
}

} // namespace

int32_t ReportPeriod::Days() const
{
    return DateSpanDaysOf(end, start);
}

std::optional<ReportPeriod> ReportSpanOf(const CTopic* topic, int32_t barType)
{
    ReportPeriod span;
    if (!topic || !GetSubtreeSpan(topic, span.start, span.end, barType != BARS_ACTUAL))
        return std::nullopt;
    // The first call only proves there is a plan; this one writes the actual span over its result.
    if (barType == BARS_PLAN_AND_ACTUAL && !GetSubtreeSpan(topic, span.start, span.end, false))
        return std::nullopt;
    return span;
}

ReportPeriod ComputeReportPeriod(const CMapSheet& sheet, const CScheduleReportSettings& report)
{
    CCalendarDate start;
    start.SetFromText(report.periodStart);
    switch (report.periodKind) {
    case PERIOD_MONTH: {
        // A start of 17 February 2023 becomes the 1st, and adding 28 - 1 days gives the 28th.
        start.rec.day = 1;
        // The month's last day, as the report editor shows it: the period never reaches into the next month.
        return {start, start + (DateDaysInMonthOf(start.rec) - 1)};
    }
    case PERIOD_WEEK: {
        CCalendarDate first = start;
        CCalendarDate last = start;
        // The helpers change a record in place, so each gets its own copy.
        DateStartOfWeek(first.rec, 0);
        DateEndOfWeek(last.rec, 0);
        return {first, last};
    }
    case PERIOD_CUSTOM: {
        CCalendarDate end;
        end.SetFromText(report.periodEnd);
        return {start, end};
    }
    default:
        return WholeProjectPeriod(sheet, report.barType);
    }
}
