#pragma once
// The period a schedule report covers, and the spans of the map's topics the report counts. The report
// editor shows the whole project's period and the print pages print the chosen one; both ask here.
#include "model/CalendarDate.h"

#include <cstdint>
#include <optional>

class CMapSheet;
class CTopic;
struct CScheduleReportSettings;

struct ReportPeriod {
    CCalendarDate start;
    CCalendarDate end;
    // The period's days, its first and last day counted.
    int32_t Days() const;
};

// The schedule span of a top-level topic's subtree as the report's bars (ScheduleBarMode) count it:
// the plan or the actual span; with both bars only a subtree with a plan counts, by its actual span.
std::optional<ReportPeriod> ReportSpanOf(const CTopic* topic, int32_t barType);

// The report period by the settings' period kind: the whole project (the counting spans of the
// top-level topics, today without any, widened by three days each side), the month or week of the
// period start, or the custom start and end.
ReportPeriod ComputeReportPeriod(const CMapSheet& sheet, const CScheduleReportSettings& report);
