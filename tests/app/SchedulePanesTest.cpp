// The schedule row of a map's window driven for real: shown by its command, rows selected in the list
// select topics in the map and back, a bar dragged by whole days as one undo step, the time scale zoomed
// to its limits.
#include "MapViewTestSupport.h"

#include "app/ChildFrame.h"
#include "model/CommandIds.h"
#include "model/NodeSchedule.h"
#include "schedule/PHListView.h"
#include "schedule/PHScheduleView.h"
#include "schedule/ScheduleSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace apptest {
namespace {

class SchedulePanes : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        // Schedules show their indicator picture from the installation.
        QDir(installDir).mkpath(QStringLiteral("Icons"));
        const QString staged = QFileInfo(StagedModule()).dir().filePath(QStringLiteral("../Icons/schedule.emf"));
        ASSERT_TRUE(QFile::copy(staged, installDir + QStringLiteral("/Icons/schedule.emf")));
        Shell().g_scheduleReport.barType = BARS_ACTUAL;
        Shell().g_scheduleReport.cellHeight = 20;
        Select({root});
        first = InsertWithText(ID_INSERT_CHILD, "First");
        Select({root});
        second = InsertWithText(ID_INSERT_CHILD, "Second");
        ASSERT_TRUE(first && second);
        // Both tasks from today: the first for 5 days, the second for 2.
        Plan(first, 0, 4);
        Plan(second, 1, 2);
        ASSERT_TRUE(Run(ID_SCHEDULE_PANE));
        Flush();
        list = view->GetFrame()->ScheduleListView();
        chart = view->GetFrame()->ScheduleView();
        ASSERT_TRUE(list->isVisible() && chart->isVisible());
    }

    static CNodeSchedule* Plan(CTopic* topic, int32_t fromDay, int32_t toDay)
    {
        EXPECT_EQ(topic->AddScheduleIndicator(), 1);
        CNodeSchedule* schedule = FindNodeSchedule(topic);
        const CCalendarDate today = CCalendarDate::GetToday();
        schedule->SetPlanStart(today + fromDay);
        schedule->SetPlanEnd(today + toDay);
        schedule->SetActualStart(today + fromDay);
        schedule->SetActualEnd(today + toDay);
        schedule->body.planDays = toDay - fromDay + 1;
        return schedule;
    }
    // The middle of the topic's actual bar in the chart.
    QPoint BarMiddle(const CTopic* topic) const
    {
        const tw::Rect bar = chart->GetRowBarRects(topic).actual;
        return {(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2};
    }

    CTopic* first = nullptr;
    CTopic* second = nullptr;
    CPHListView* list = nullptr;
    CPHScheduleView* chart = nullptr;
};

TEST_F(SchedulePanes, TheCommandShowsAndHidesTheRowWithTheScheduledTopics)
{
    EXPECT_EQ(document->file.scheduleView.panesShown, 1);
    EXPECT_EQ(Checked(ID_SCHEDULE_PANE), true);
    // The central topic sums up its tasks: it leads the rows of both panes.
    const std::vector<CTopic*> rows{root, first, second};
    EXPECT_EQ(list->Rows(), rows);
    EXPECT_EQ(chart->Rows(), rows);
    ASSERT_TRUE(Run(ID_SCHEDULE_PANE));
    Flush();
    EXPECT_FALSE(chart->isVisible());
    EXPECT_EQ(document->file.scheduleView.panesShown, 0);
    EXPECT_FALSE(Enabled(ID_SCHEDULE_VIEW_PLAN));
}

TEST_F(SchedulePanes, ARowPickedInTheListSelectsItsTopicInTheMapAndBack)
{
    // Row 2 (the second task) lies 41 + 2 x 20 pixels down.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(30, 41 + 2 * 20 + 5));
    ASSERT_EQ(sheet->selection.GetSize(), 1);
    EXPECT_EQ(sheet->selection.GetAt(0), second);
    EXPECT_EQ(list->Selection(), std::vector<CTopic*>{second});
    EXPECT_EQ(list->GetFocusedRow(), 2);

    // Ctrl adds the first task; the map selects both, the focused one last.
    QTest::mouseClick(list, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 41 + 20 + 5));
    ASSERT_EQ(sheet->selection.GetSize(), 2);
    EXPECT_EQ(sheet->selection.GetAt(1), first);

    // A click on the first task in the map makes its row current in both panes.
    QTest::mouseClick(view, Qt::LeftButton, {}, ClientCentre(view, first));
    ASSERT_EQ(sheet->selection.GetAt(sheet->selection.GetSize() - 1), first);
    EXPECT_EQ(list->GetFocusedRow(), 1);
    EXPECT_EQ(chart->GetCurrentRow(), 1);
}

TEST_F(SchedulePanes, DraggingABarTwoDaysMovesItsDatesAsOneUndoStep)
{
    const CCalendarDate start = FindNodeSchedule(first)->GetActualStart();
    const int32_t steps = sheet->undoSteps.GetSize();
    const QPoint from = BarMiddle(first);
    QTest::mousePress(chart, Qt::LeftButton, {}, from);
    EXPECT_EQ(sheet->selection.GetAt(0), first); // the map follows the pressed bar
    QTest::mouseMove(chart, from + QPoint(25, 0));
    QTest::mouseMove(chart, from + QPoint(2 * chart->GetDayWidth() + 5, 0));
    EXPECT_FALSE(chart->FeedbackRect().IsEmpty());
    QTest::mouseRelease(chart, Qt::LeftButton, {}, from + QPoint(2 * chart->GetDayWidth() + 5, 0));

    const CNodeSchedule* moved = FindNodeSchedule(first);
    EXPECT_EQ(moved->GetActualStart(), start + 2);
    EXPECT_EQ(moved->GetPlanStart(), start + 2); // no progress yet: the plan follows
    EXPECT_EQ(moved->body.planDays, 5);
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps + 1);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(chart->FeedbackRect().IsEmpty());

    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(FindNodeSchedule(first)->GetActualStart(), start);
    EXPECT_EQ(FindNodeSchedule(first)->GetPlanStart(), start);
}

TEST_F(SchedulePanes, DraggingInTheTimeScaleZoomsTheDaysWithinTheirLimits)
{
    const int32_t width = chart->GetChartRect().Width();
    QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(10, 10));
    // A tenth of the chart's width: 20 pixels a day become 22.
    QTest::mouseMove(chart, QPoint(10 + width / 10, 10));
    EXPECT_EQ(chart->GetDayWidth(), 22);
    EXPECT_EQ(chart->GetVisibleDays(), width / 22);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(10 + width / 10, 10));
    // Drags of half the width, again and again, stop at 60 pixels a day going up and 10 going down.
    const auto drag = [this](int from, int to) {
        QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(from, 10));
        QTest::mouseMove(chart, QPoint(to, 10));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(to, 10));
    };
    for (int step = 0; step < 4; ++step)
        drag(10, 10 + width / 2);
    EXPECT_EQ(chart->GetDayWidth(), CPHScheduleView::kMaxDayWidth);
    for (int step = 0; step < 4; ++step)
        drag(width - 10, width / 2 - 10);
    EXPECT_EQ(chart->GetDayWidth(), CPHScheduleView::kMinDayWidth);
    EXPECT_EQ(chart->GetVisibleDays(), width / CPHScheduleView::kMinDayWidth);
    EXPECT_TRUE(document->IsModified());
}

} // namespace
} // namespace apptest
