// The Gantt chart's renderer: bands of the time scale, the grid of the finest band, the shading of today and
// Sundays, the bars of a row and the shared drawing functions.
#include "ScheduleRenderSupport.h"
#include "model/Topic.h"
#include "platform/SystemColors.h"
#include "schedule/ScheduleChartRenderer.h"
#include "schedule/ScheduleDrawing.h"
#include "schedule/ScheduleSettings.h"

#include <gtest/gtest.h>

using namespace schedule_test;

namespace {

constexpr uint32_t kLineColour = 0x0000FF; // red grid lines
constexpr uint32_t kHeaderBack = 0xE0E0E0;
constexpr uint32_t kHeaderText = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
const tw::Rect kHeader{0, 0, 480, 40};
const tw::Rect kBody{0, 40, 480, 160};

struct ChartRenderer : RenderFixture {
    CScheduleChartRenderer chart;

    void SetUp() override
    {
        RenderFixture::SetUp();
        ASSERT_TRUE(resources.IsLoaded());
        chart.headerBackColor = kHeaderBack;
        chart.headerTextColor = kHeaderText;
    }
    // The x of each grid line along the body's middle row.
    std::vector<int> GridLines()
    {
        std::vector<int> xs;
        for (int x = 0; x < image.width(); ++x)
            if (ColourAt(x, 100) == kLineColour)
                xs.push_back(x);
        return xs;
    }
    // The x of each separator along a row of the header that no label reaches.
    std::vector<int> Separators(int y)
    {
        std::vector<int> xs;
        for (int x = 1; x < image.width() - 1; ++x)
            if (ColourAt(x, y) == kHeaderText)
                xs.push_back(x);
        return xs;
    }
};

TEST_F(ChartRenderer, TheFinestBandInUseSetsTheGridLines)
{
    struct Case {
        std::array<int32_t, 3> tiers;
        CCalendarDate first;
        int32_t dayWidth;
        std::vector<int> lines;
    };
    const Case cases[] = {
        // No band: the scale is bare and the grid lines every day.
        {{0, 0, 0}, Date(2007, 5, 1), 60, {60, 120, 180, 240, 300, 360, 420}},
        // Years over months: a line at each first of the month.
        {{1, 3, 0}, Date(2007, 4, 30), 10, {10, 320}},
        // Narrow days: a line after each Saturday only (6 May 2007 is a Sunday).
        {{1, 3, 5}, Date(2007, 5, 6), 15, {105, 210, 315, 420}},
        // Weeks of the month start on Sundays and on each first (Friday 1 June, Sunday 1 July).
        {{0, 0, 4}, Date(2007, 5, 27), 10, {50, 70, 140, 210, 280, 350, 420}},
    };
    for (const Case& c : cases) {
        dc.reset(); // one painter at a time
        dc = std::make_unique<tw::DeviceContext>(&image);
        chart.tiers = c.tiers;
        chart.firstDate = c.first;
        chart.dayWidth = c.dayWidth;
        chart.dayCount = 480 / c.dayWidth;
        chart.DrawGrid(*dc, kBody, LINE_SOLID, kLineColour);
        EXPECT_EQ(GridLines(), c.lines) << c.first.Format("%Y-%m-%d") << " day width " << c.dayWidth;
    }
}

TEST_F(ChartRenderer, WithoutBandsTheScaleIsOnlyItsBackground)
{
    chart.tiers = {0, 0, 0};
    chart.DrawTimeScale(*dc, kHeader);
    EXPECT_TRUE(InkBounds(Finished()).isValid());
    for (int x : {0, 100, 479})
        for (int y : {0, 20, 39})
            EXPECT_EQ(ColourAt(x, y), kHeaderBack) << x << "," << y;
}

TEST_F(ChartRenderer, BandsShareTheHeaderAndSegmentsEndWhereTheirKeyChanges)
{
    // Two bands of 20 pixels: years above months, from 30 December with 10-pixel days. The new year and
    // the new month both begin 2 days in; the months band has its next separator at 1 February.
    chart.tiers = {SCALE_YEAR, SCALE_MONTH, SCALE_NONE};
    chart.firstDate = Date(2006, 12, 30);
    chart.dayWidth = 10;
    chart.dayCount = 48;
    chart.DrawTimeScale(*dc, kHeader);
    EXPECT_EQ(Separators(2), (std::vector<int>{20}));
    EXPECT_EQ(Separators(22), (std::vector<int>{20, 330}));
    // Each band is outlined: the top of the second band runs at y = 20.
    EXPECT_EQ(ColourAt(200, 20), kHeaderText);
    // The three-month quarter band over March and April has one separator, at 1 April.
    image = WhiteImage(480, 160);
    dc = std::make_unique<tw::DeviceContext>(&image);
    chart.tiers = {SCALE_QUARTER, SCALE_NONE, SCALE_NONE};
    chart.firstDate = Date(2007, 3, 1);
    chart.dayWidth = 5;
    chart.dayCount = 61;
    chart.DrawTimeScale(*dc, kHeader);
    EXPECT_EQ(Separators(2), (std::vector<int>{155}));
}

TEST_F(ChartRenderer, DaysOfNarrowColumnsAreLabelledOncePerWeek)
{
    // 15-pixel days from Sunday 6 May: one separator per Sunday-to-Saturday segment.
    chart.tiers = {SCALE_NONE, SCALE_NONE, SCALE_DAY};
    chart.firstDate = Date(2007, 5, 6);
    chart.dayWidth = 15;
    chart.dayCount = 32;
    chart.DrawTimeScale(*dc, kHeader);
    EXPECT_EQ(Separators(1), (std::vector<int>{105, 210, 315, 420}));
}

TEST_F(ChartRenderer, TodayAndSundaysAreShadedWhateverTheGridLines)
{
    chart.firstDate = Date(2007, 5, 1);
    chart.today = CCalendarDate::GetNow(); // Thursday 3 May
    chart.dayWidth = 20;
    chart.dayCount = 24;
    chart.DrawGrid(*dc, kBody, LINE_NONE, kLineColour);
    chart.DrawDayShading(*dc, kBody);
    // Outlines in the shading colour: today at x 40, Sundays 6 and 13 May at x 100 and 240.
    EXPECT_EQ(ColourAt(40, 41), tw::SystemColor(tw::SystemColorRole::ButtonFace));
    EXPECT_EQ(ColourAt(100, 41), 0xC8C8FFu);
    EXPECT_EQ(ColourAt(259, 150), 0xC8C8FFu);
    // No lines: a working day's column stays white.
    EXPECT_EQ(ColourAt(60, 100), kWhite);
    EXPECT_EQ(ColourAt(80, 100), kWhite);
}

TEST(ScheduleDrawing, ClipRectKeepsThePartInsideOrEmpties)
{
    const tw::Rect clip{100, 40, 400, 160};
    struct Case {
        tw::Rect in;
        tw::Rect out;
    };
    const Case cases[] = {
        {{120, 50, 180, 60}, {120, 50, 180, 60}}, // inside
        {{20, 50, 60, 60}, {}},                   // wholly left of the chart
        {{20, 50, 160, 60}, {100, 50, 160, 60}},  // starts before, ends inside
        {{20, 50, 500, 60}, {100, 50, 400, 60}},  // reaches across
        {{20, 10, 500, 30}, {}},                  // across, but above the rows
        {{400, 50, 420, 60}, {}},                 // starts at the exclusive right edge
    };
    for (const Case& c : cases) {
        tw::Rect r = c.in;
        ClipRectTo(clip, r);
        EXPECT_EQ(r, c.out) << c.in.left << "," << c.in.top << "-" << c.in.right << "," << c.in.bottom;
    }
}

TEST(ScheduleDrawing, ColoursShiftAndTurnGrey)
{
    EXPECT_EQ(ShiftColor(0x800000, 128), 0xFF8080u);
    EXPECT_EQ(ShiftColor(0x10F0F0, -32), 0x00D0D0u);
    EXPECT_EQ(ColorToGray(0x800000), 0x0E0E0Eu); // navy blue: 0.11 x 128 = 14
    EXPECT_EQ(ColorToGray(0xFFFFFF), 0xFFFFFFu);
}

TEST_F(ChartRenderer, TextIsCutAtItsEndWithDoubleByteCharactersWhole)
{
    // "일정 편집" in CP949: two double-byte characters, a blank, two more.
    const std::string text = "\xC0\xCF\xC1\xA4 \xC6\xED\xC1\xFD";
    EXPECT_EQ(IsInsideDoubleByteChar(text, 1), 1);
    EXPECT_EQ(IsInsideDoubleByteChar(text, 2), 0);
    EXPECT_EQ(IsInsideDoubleByteChar(text, 4), 0);
    EXPECT_EQ(IsInsideDoubleByteChar(text, 6), 1);

    dc->SelectFont(SchedulePointFont(*dc, 90));
    const int32_t whole = dc->GetTextExtent(text).cx;
    EXPECT_EQ(FitTextToWidth(text, *dc, {0, 0, whole, 10}), text);
    const std::string cut = FitTextToWidth(text, *dc, {0, 0, whole - 1, 10});
    EXPECT_EQ(cut, text.substr(0, 7));
    EXPECT_EQ(FitTextToWidth(text, *dc, {0, 0, 2, 10}), "");
}

} // namespace
