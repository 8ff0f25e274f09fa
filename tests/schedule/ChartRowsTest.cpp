// The rows of the Gantt chart: bar geometry per bar mode, progress overlays, summary bars, names beside
// the bars, and rows that the period filter rejects.
#include "ScheduleRenderSupport.h"
#include "model/Topic.h"
#include "schedule/ScheduleChartRenderer.h"
#include "schedule/ScheduleDrawing.h"
#include "schedule/ScheduleSettings.h"

#include <gtest/gtest.h>

using namespace schedule_test;

namespace {

const tw::Rect kBody{0, 40, 480, 160};

struct ChartRows : RenderFixture {
    CScheduleChartRenderer chart;
    CTopic* root = nullptr;
    CTopic* task = nullptr;

    void SetUp() override
    {
        RenderFixture::SetUp();
        ASSERT_TRUE(resources.IsLoaded());
        root = Root({0, 0, 80, 30});
        task = Child(root, {100, 0, 180, 30});
        chart.firstDate = Date(2007, 5, 1);
        chart.dayWidth = 20;
        // Planned 2-6 May, done 3-8 May, 50 % done.
        CNodeSchedule* schedule = Schedule(task, Date(2007, 5, 2), Date(2007, 5, 6));
        schedule->SetActualStart(Date(2007, 5, 3));
        schedule->SetActualEnd(Date(2007, 5, 8));
        schedule->body.progress = 50;
    }
};

TEST_F(ChartRows, BarsArePlacedByBarMode)
{
    struct Case {
        int32_t mode;
        tw::Rect plan;
        tw::Rect actual;
        tw::Rect progress;
    };
    // Plan: 1 day in, 5 days long; actual: 2 days in, 6 days long; row top 40.
    const Case cases[] = {
        {BARS_PLAN_AND_ACTUAL, {20, 42, 120, 50}, {40, 49, 160, 57}, {40, 51, 100, 55}},
        {BARS_PLAN, {20, 44, 120, 56}, {}, {}},
        {BARS_ACTUAL, {}, {40, 43, 160, 55}, {40, 45, 100, 53}},
    };
    for (const Case& c : cases) {
        chart.barMode = c.mode;
        const auto rects = chart.GetBarRects(40, task, kBody);
        EXPECT_EQ(rects.plan, c.plan) << "mode " << c.mode;
        EXPECT_EQ(rects.actual, c.actual) << "mode " << c.mode;
        EXPECT_EQ(rects.actualProgress, c.progress) << "mode " << c.mode;
    }
    FindNodeSchedule(task)->body.progress = 0;
    chart.barMode = BARS_ACTUAL;
    EXPECT_TRUE(chart.GetBarRects(40, task, kBody).actualProgress.IsEmpty());
    EXPECT_TRUE(chart.GetBarRects(40, root, kBody).plan.IsEmpty());
}

TEST_F(ChartRows, ProgressShadesTheBarWithinItsMarginsAndPlanOnlyKeepsIt)
{
    chart.barMode = BARS_PLAN;
    FindNodeSchedule(task)->body.progress = 100;
    int32_t y = 40;
    chart.DrawRow(*dc, kBody, y, task);
    EXPECT_EQ(y, 60);
    const uint32_t plan = FindNodeSchedule(task)->body.planColour;
    // The overlay covers the whole width 2 pixels inside top and bottom; the bar's outline is black.
    EXPECT_EQ(ColourAt(21, 47), ShiftColor(plan, -64));
    EXPECT_EQ(ColourAt(118, 50), ShiftColor(plan, -64));
    EXPECT_EQ(ColourAt(20, 44), 0u);
    EXPECT_EQ(ColourAt(119, 55), 0u);
    // No actual bar in plan-only mode: its days beyond the plan stay white.
    EXPECT_EQ(ColourAt(140, 50), 0xFFFFFFu);
}

TEST_F(ChartRows, BarsBeforeTheChartAreCutOrLeftOut)
{
    chart.barMode = BARS_ACTUAL;
    chart.firstDate = Date(2007, 5, 5); // the actual bar began two days earlier
    int32_t y = 40;
    chart.DrawRow(*dc, kBody, y, task);
    // Cut at the chart's left edge: the outline is drawn there, the rest goes on to 8 May.
    EXPECT_EQ(ColourAt(0, 50), 0u);
    EXPECT_EQ(ColourAt(79, 50), 0u);
    EXPECT_EQ(ColourAt(81, 50), 0xFFFFFFu);

    image = WhiteImage(480, 160);
    dc = std::make_unique<tw::DeviceContext>(&image);
    chart.firstDate = Date(2007, 6, 1); // wholly before the chart
    y = 40;
    chart.DrawRow(*dc, kBody, y, task);
    EXPECT_EQ(y, 60);
    EXPECT_FALSE(HasInk(Finished(), {}));
}

TEST_F(ChartRows, RowsTheFilterRejectsTakeNoRoomAndTopicsWithoutScheduleDo)
{
    chart.SetPeriodFilter(CSchedulePeriodFilter::OVERLAPS, Date(2007, 6, 1), Date(2007, 6, 30));
    int32_t y = 40;
    chart.DrawRow(*dc, kBody, y, task);
    EXPECT_EQ(y, 40);
    CTopic* bare = Child(root, {0, 0, 10, 10});
    chart.DrawRow(*dc, kBody, y, bare);
    EXPECT_EQ(y, 60);
    chart.SetPeriodFilter(CSchedulePeriodFilter::OVERLAPS, Date(2007, 5, 1), std::nullopt);
    chart.DrawRow(*dc, kBody, y, task); // May overlaps; the end stays 30 June
    EXPECT_EQ(y, 80);
}

TEST_F(ChartRows, ATopicAboveScheduledTasksShowsSummaryBars)
{
    CTopic* group = Child(root, {0, 0, 10, 10});
    CTopic* first = Child(group, {0, 0, 10, 10});
    Schedule(first, Date(2007, 5, 2), Date(2007, 5, 3));
    CTopic* second = Child(group, {0, 0, 10, 10});
    Schedule(second, Date(2007, 5, 6), Date(2007, 5, 7));
    chart.barMode = BARS_PLAN;
    int32_t y = 40;
    chart.DrawRow(*dc, kBody, y, group);
    EXPECT_EQ(y, 60);
    // From 2 to 7 May: x 20 to 140, rows y + 4 to y + 16.
    EXPECT_EQ(ColourAt(20, 50), 0u);
    EXPECT_EQ(ColourAt(139, 50), 0u);
    EXPECT_NE(ColourAt(80, 50), 0xFFFFFFu);
    EXPECT_EQ(ColourAt(141, 50), 0xFFFFFFu);
}

TEST_F(ChartRows, NamesGoWhereTheyFitInAColourThatStandsOut)
{
    Label(task)->SetText("Build");
    chart.showNames = 1;
    chart.barMode = BARS_PLAN;
    int32_t y = 40;
    chart.DrawRow(*dc, kBody, y, task);
    // Right of the plan bar, 128 lighter than the navy plan colour.
    const QRect right(121, 40, 359, 20);
    const QRect left(0, 40, 20, 20);
    EXPECT_TRUE(HasInk(Finished(), right));
    EXPECT_FALSE(HasInk(image, left));
    // Smoothed glyphs blend 0xFF8080 (blue 255, green and red 128) into white: every inked pixel is
    // blue, and the strongest ones reach down to its red and green.
    int strongest = 255;
    for (int x = right.left(); x <= right.right(); ++x)
        for (int yy = right.top(); yy <= right.bottom(); ++yy) {
            const uint32_t c = ColourAt(x, yy);
            EXPECT_EQ(tw::BlueOf(c), 255) << x << "," << yy;
            strongest = std::min<int>(strongest, tw::RedOf(c));
        }
    EXPECT_LE(strongest, 150);
}

} // namespace
