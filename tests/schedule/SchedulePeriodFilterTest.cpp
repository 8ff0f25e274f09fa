// Which schedules belong to a period, by kind of test and by the bars the bar mode names.
#include "ScheduleTestSupport.h"
#include "schedule/SchedulePeriodFilter.h"
#include "schedule/ScheduleSettings.h"

#include <gtest/gtest.h>

using namespace schedule_test;

namespace {

// Holds one topic for the schedules under test. Bars puts its schedule on whatever the topic
// member points to at that moment, so a test that needs a second, separate schedule first points
// the member at another topic.
struct SchedulePeriodFilterTest : ScheduleFixture {
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        topic = Root({0, 0, 80, 30});
    }
    // A schedule planned from planStart to planEnd and done from actualStart to actualEnd.
    CNodeSchedule* Bars(const CCalendarDate& planStart, const CCalendarDate& planEnd, const CCalendarDate& actualStart,
                        const CCalendarDate& actualEnd)
    {
        // Schedule takes only the planned dates; the actual ones are set afterwards, so the two
        // bars can lie in different periods.
        CNodeSchedule* schedule = Schedule(topic, planStart, planEnd);
        schedule->SetActualStart(actualStart);
        schedule->SetActualEnd(actualEnd);
        return schedule;
    }
    CTopic* topic = nullptr;
};

TEST_F(SchedulePeriodFilterTest, EachKindTestsThePlanBarAgainstMarch)
{
    // The actual bar lies far from every period and is not tested in plan mode.
    CNodeSchedule* schedule = Bars(Date(2007, 1, 1), Date(2007, 1, 1), Date(2000, 1, 1), Date(2000, 1, 1));
    // The period ends at 23:59:59 of its last day; comparisons are by day all the same.
    struct BarCase {
        CCalendarDate barStart;
        CCalendarDate barEnd;
        // A plain integer, so that the table can also hold values that are not among the filter's
        // kinds, such as 3, 32 and -1.
        int32_t kind;
        int32_t expected;
    };
    const CCalendarDate march1 = Date(2007, 3, 1);
    const CCalendarDate march31 = Date(2007, 3, 31);
    // Overlap counts both end days of the period: a bar ending on 1 March passes, one ending on 28
    // February does not. The before and after kinds are strict: a bar must end by 28 February or
    // start from 1 April. The two today kinds ignore March and compare the bar's start with 3 May
    // 2007, leaving out that day itself.
    const BarCase bars[] = {
        {Date(2007, 2, 20), march1, CSchedulePeriodFilter::OVERLAPS, 1},       // its end is in the period
        {march31, Date(2007, 4, 9), CSchedulePeriodFilter::OVERLAPS, 1},       // its start is
        {Date(2007, 3, 10), Date(2007, 3, 12), CSchedulePeriodFilter::OVERLAPS, 1},
        {Date(2007, 1, 1), Date(2007, 12, 31), CSchedulePeriodFilter::OVERLAPS, 1}, // around it
        {Date(2007, 4, 1), Date(2007, 4, 5), CSchedulePeriodFilter::OVERLAPS, 0},
        {Date(2007, 2, 1), Date(2007, 2, 28), CSchedulePeriodFilter::OVERLAPS, 0},
        {Date(2007, 2, 1), Date(2007, 2, 28), CSchedulePeriodFilter::ENDS_BEFORE, 1},
        {Date(2007, 2, 1), march1, CSchedulePeriodFilter::ENDS_BEFORE, 0}, // ends on the start day
        {Date(2007, 4, 1), Date(2007, 4, 5), CSchedulePeriodFilter::STARTS_AFTER, 1},
        {march31, Date(2007, 4, 5), CSchedulePeriodFilter::STARTS_AFTER, 0}, // starts on the end day
        {Date(2007, 5, 2), Date(2007, 5, 9), CSchedulePeriodFilter::STARTED_BEFORE_TODAY, 1},
        {Date(2007, 5, 3), Date(2007, 5, 9), CSchedulePeriodFilter::STARTED_BEFORE_TODAY, 0}, // today
        {Date(2007, 5, 4), Date(2007, 5, 9), CSchedulePeriodFilter::STARTS_AFTER_TODAY, 1},
        {Date(2007, 5, 3), Date(2007, 5, 9), CSchedulePeriodFilter::STARTS_AFTER_TODAY, 0},
        {Date(1990, 1, 1), Date(1990, 1, 2), CSchedulePeriodFilter::PASS_ALL, 1},
        {Date(2007, 3, 2), Date(2007, 3, 3), 3, 0}, // unlisted kinds pass nothing
        {Date(2007, 3, 2), Date(2007, 3, 3), 32, 0},
        {Date(2007, 3, 2), Date(2007, 3, 3), -1, 0},
    };
    for (const BarCase& c : bars) {
        // One schedule serves all rows, so both planned dates are replaced each time, while the
        // actual bar stays in 2000.
        schedule->SetPlanStart(c.barStart);
        schedule->SetPlanEnd(c.barEnd);
        CSchedulePeriodFilter filter(c.kind, Date(2007, 3, 1), CCalendarDate(Day(2007, 3, 31, 23, 59, 59)));
        EXPECT_EQ(filter.Test(schedule, BARS_PLAN), c.expected)
            << c.kind << ": " << c.barStart.Format("%Y-%mm-%dd") << " to " << c.barEnd.Format("%Y-%mm-%dd");
    }
}

// Each schedule has one bar on 15 March, inside the period, and the other on 15 June, outside it.
// With both bars named, one overlapping bar is enough to pass; with a single bar named, the other
// is not looked at.
TEST_F(SchedulePeriodFilterTest, TheBarModeChoosesTheBarsTested)
{
    const CCalendarDate inside = Date(2007, 3, 15);
    const CCalendarDate outside = Date(2007, 6, 15);
    CSchedulePeriodFilter filter(CSchedulePeriodFilter::OVERLAPS, Date(2007, 3, 1), Date(2007, 3, 31));

    const CNodeSchedule* actualInside = Bars(outside, outside, inside, inside);
    EXPECT_EQ(filter.Test(actualInside, BARS_PLAN_AND_ACTUAL), 1);
    EXPECT_EQ(filter.Test(actualInside, BARS_PLAN), 0);
    EXPECT_EQ(filter.Test(actualInside, BARS_ACTUAL), 1);

    CTopic* other = Child(topic, {0, 40, 80, 70});
    // Sends the next Bars call to the new topic, so that the second schedule does not disturb the
    // first.
    topic = other;
    const CNodeSchedule* planInside = Bars(inside, inside, outside, outside);
    EXPECT_EQ(filter.Test(planInside, BARS_PLAN_AND_ACTUAL), 1);
    EXPECT_EQ(filter.Test(planInside, BARS_PLAN), 1);
    EXPECT_EQ(filter.Test(planInside, BARS_ACTUAL), 0);

    // A topic without a schedule gives a null pointer, which belongs to no period.
    EXPECT_EQ(filter.Test(nullptr, BARS_PLAN_AND_ACTUAL), 0);
}

// With only a kind given, the period is the single day 3 May 2007. A bar on that day passes; bars
// on 4 May and on 1 to 2 May fall just outside either end.
TEST_F(SchedulePeriodFilterTest, WithoutDatesThePeriodIsToday)
{
    CSchedulePeriodFilter filter(CSchedulePeriodFilter::OVERLAPS);
    CNodeSchedule* schedule = Bars(Date(2007, 5, 3), Date(2007, 5, 3), Date(2007, 5, 3), Date(2007, 5, 3));
    EXPECT_EQ(filter.Test(schedule, BARS_PLAN), 1);
    // Only the plan bar moves. The actual bar stays on today, so the zeros also show that plan
    // mode does not look at it.
    schedule->SetPlanStart(Date(2007, 5, 4));
    schedule->SetPlanEnd(Date(2007, 5, 4));
    EXPECT_EQ(filter.Test(schedule, BARS_PLAN), 0);
    schedule->SetPlanStart(Date(2007, 5, 1));
    schedule->SetPlanEnd(Date(2007, 5, 2));
    EXPECT_EQ(filter.Test(schedule, BARS_PLAN), 0);
}

} // namespace
