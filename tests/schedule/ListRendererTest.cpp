// The schedule list's renderer: the split header, row fills and highlights, indents, date forms that fit a
// half cell, row lines every fifth row and the lines of shown columns only.
#include "ScheduleRenderSupport.h"
#include "model/Topic.h"
#include "schedule/ScheduleDrawing.h"
#include "schedule/ScheduleListRenderer.h"
#include "schedule/ScheduleSettings.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace schedule_test;

namespace {

constexpr uint32_t kSelectionBack = 0x804000;
constexpr uint32_t kHeaderBack = 0xA06040;
constexpr uint32_t kWhite = 0xFFFFFF;

CScheduleColumn Column(const char* title, int32_t kind, int32_t width, bool shown = true)
{
    CScheduleColumn column;
    std::strncpy(column.title.data(), title, column.title.size() - 1);
    column.kind = kind;
    column.width = width;
    column.flags = shown ? CScheduleColumn::kDefaultFlags : 0;
    return column;
}

struct ListRenderer : RenderFixture {
    CScheduleListRenderer list;
    CTopic* root = nullptr;
    std::vector<CTopic*> rows;

    void SetUp() override
    {
        RenderFixture::SetUp();
        ASSERT_TRUE(resources.IsLoaded());
        list.headerBackColor = kHeaderBack;
        list.selectionBackColor = kSelectionBack;
        list.SetColumn(0, Column("Name", COLUMN_TOPIC_NAME, 100));
        list.SetColumn(1, Column("Start", COLUMN_START, 150));
        list.SetColumn(2, Column("End", COLUMN_END, 60));
        list.SetColumn(3, Column("Days", COLUMN_DURATION, 0));
        list.SetColumn(4, Column("Done", COLUMN_PROGRESS, 50, false));
        list.SetModeAndFilter(BARS_PLAN, CSchedulePeriodFilter::PASS_ALL, std::nullopt, std::nullopt);
        list.focusedRow = -1;
        root = Root({0, 0, 10, 10});
        rows.push_back(root);
    }
    CTopic* Task(CTopic* parent)
    {
        CTopic* topic = Child(parent, {0, 0, 10, 10});
        Schedule(topic, Date(2007, 5, 2), Date(2007, 5, 6));
        rows.push_back(topic);
        return topic;
    }
    // The rows with a colour along the column at x.
    std::vector<int> RowsWith(int x, uint32_t colour, int from, int to)
    {
        std::vector<int> ys;
        for (int y = from; y < to; ++y)
            if (ColourAt(x, y) == colour)
                ys.push_back(y);
        return ys;
    }
};

TEST_F(ListRenderer, StartEndAndDurationTitlesSplitIntoPlanAndActualInTheTwoBarMode)
{
    list.SetModeAndFilter(BARS_PLAN_AND_ACTUAL, CSchedulePeriodFilter::PASS_ALL, std::nullopt, std::nullopt);
    list.DrawHeader(*dc, {0, 0, 480, 40});
    // The start cell runs from x 101 to 251: its lower half has a frame edge in its middle at 176, the name
    // cell has none in its middle.
    const uint32_t light = ShiftColor(kHeaderBack, 64);
    EXPECT_EQ(ColourAt(176, 30), light);
    EXPECT_EQ(ColourAt(176, 20), light); // the lower half's top edge
    EXPECT_EQ(ColourAt(176, 10), kHeaderBack);
    EXPECT_EQ(ColourAt(50, 30), kHeaderBack);

    image = WhiteImage(480, 160);
    dc = std::make_unique<tw::DeviceContext>(&image);
    list.SetModeAndFilter(BARS_PLAN, CSchedulePeriodFilter::PASS_ALL, std::nullopt, std::nullopt);
    list.DrawHeader(*dc, {0, 0, 480, 40});
    EXPECT_EQ(ColourAt(176, 30), kHeaderBack);
}

TEST_F(ListRenderer, HalfCellsTakeTheFirstDateFormThatFits)
{
    dc->SelectFont(SchedulePointFont(*dc, 90));
    const CCalendarDate date = Date(2007, 2, 6);
    const std::string full = date.Format("%Y-%m-%d");
    const std::string slashed = date.Format("%Y/%m/%d");
    const std::string shortest = date.Format("%y/%m/%d");
    const int32_t fullWidth = dc->GetTextExtent(full).cx;
    const int32_t slashedWidth = dc->GetTextExtent(slashed).cx;
    EXPECT_EQ(list.DateForWidth(*dc, date, fullWidth), full);
    EXPECT_EQ(list.DateForWidth(*dc, date, slashedWidth), fullWidth <= slashedWidth ? full : slashed);
    EXPECT_EQ(list.DateForWidth(*dc, date, dc->GetTextExtent(shortest).cx), shortest);
    EXPECT_EQ(list.DateForWidth(*dc, date, 4), shortest); // cut later when drawn
    EXPECT_EQ(shortest, "07/ 2/ 6");
}

TEST_F(ListRenderer, FocusWinsOverSelectionAndDeepTopicsAreIndented)
{
    CTopic* first = Task(root);
    CTopic* second = Task(first);
    CTopic* deep = Task(second); // depth 3
    Label(deep)->SetText("Deep");
    std::vector<CTopic*> selected{first, second};
    list.selection = &selected;
    list.focusedRow = 1;
    list.DrawRows(*dc, {0, 40, 480, 160}, rows);
    // Row 1 (y 60) focused, row 2 (y 80) selected only, row 3 (y 100) neither.
    EXPECT_EQ(ColourAt(300, 65), kSelectionBack);
    EXPECT_EQ(ColourAt(300, 85), ShiftColor(kSelectionBack, 32));
    EXPECT_EQ(ColourAt(300, 105), kWhite);
    EXPECT_FALSE(HasInk(image, QRect(0, 101, 32, 18)));
    EXPECT_TRUE(HasInk(image, QRect(32, 101, 68, 18)));
    EXPECT_EQ(deep->depth, 3);
}

TEST_F(ListRenderer, OnlyShownColumnsTakeRoomAndDrawLines)
{
    Task(root);
    list.DrawRows(*dc, {0, 40, 480, 160}, rows);
    // Lines after the name (x 100), the start (251) and the end (312); the duration has no width and the
    // progress column is hidden.
    std::vector<int> lines;
    for (int x = 0; x < 480; ++x)
        if (ColourAt(x, 150) == 0xC0C0C0)
            lines.push_back(x);
    EXPECT_EQ(lines, (std::vector<int>{100, 251, 312}));
}

TEST_F(ListRenderer, EveryFifthRowGetsALineAndSummaryRowsALineAbove)
{
    list.hLineType = LINE_SOLID;
    list.hLineColor = 0x00FF00;
    for (int i = 0; i < 5; ++i)
        Task(root);
    list.DrawRows(*dc, {0, 40, 480, 160}, rows);
    // The summary row (the root) at y 40 counts as the first; the fifth row ends at y 139; a line also
    // closes the last row at y 159.
    EXPECT_EQ(RowsWith(420, 0x00FF00, 40, 160), (std::vector<int>{40, 139, 159}));
}

TEST_F(ListRenderer, RowsStopAtTheBodyAndRowsBeforeTheFirstAreSkipped)
{
    for (int i = 0; i < 10; ++i)
        Task(root);
    list.firstRow = 3;
    list.focusedRow = 4;
    list.DrawRows(*dc, {0, 40, 480, 100}, rows);
    // The root and the first two tasks are passed over: row 4 is the second drawn, at y 60.
    EXPECT_EQ(ColourAt(300, 65), kSelectionBack);
    EXPECT_FALSE(HasInk(Finished(), QRect(102, 121, 300, 39)));
}

} // namespace
