// The schedule row of a map's window driven for real: shown by its command, rows selected in the list
// select topics in the map and back, a bar dragged by whole days as one undo step, the time scale zoomed
// to its limits.
#include "SchedulePanesSupport.h"

#include "app/ChildFrame.h"
#include "model/CommandIds.h"
#include "ui/PHSplitterWnd.h"

#include <QTest>

namespace apptest {
namespace {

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

TEST_F(SchedulePanes, TheCopiedPictureHoldsTheVisibleColumnsAndTheWholeProject)
{
    // A sample of every kind of row, in Korean: a summary, tasks with progress, names beside the bars.
    Label(first, "설계 검토");
    Label(second, "구현");
    Select({second});
    CTopic* third = InsertWithText(ID_INSERT_CHILD, "Tests");
    ASSERT_NE(third, nullptr);
    Label(third, "단위 시험 작성");
    Plan(third, 2, 9)->body.progress = 40;
    FindNodeSchedule(third)->SetActualEnd(CCalendarDate::GetToday() + 12);
    FindNodeSchedule(first)->body.progress = 100;
    RollUpToAncestors(FindNodeSchedule(third), nullptr);
    Shell().g_scheduleReport.showTopicNames = 1;
    ASSERT_TRUE(Run(ID_SCHEDULE_VIEW_PLAN_ACTUAL));
    list->RebuildRows();
    chart->RebuildRows();

    const QImage picture = chart->RenderImage();
    // One column fits the 240-pixel list beside the name column; the project runs from today to day 12.
    const auto& columns = document->file.scheduleView.columns;
    const int32_t listWidth = columns[0].width + columns[1].width;
    EXPECT_EQ(picture.width(), listWidth + (13 + 6) * chart->GetDayWidth() + 1);
    EXPECT_EQ(picture.height(), 20 * int32_t(chart->Rows().size()) + 40 + 1);
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/schedule-copy.png")));
    view->GetFrame()->resize(1024, 400);
    view->GetFrame()->OuterSplitter()->SetRowInfo(0, 200, 0);
    view->GetFrame()->OuterSplitter()->RecalcLayout();
    Flush();
    EXPECT_TRUE(view->GetFrame()->grab().save(folder + QStringLiteral("/schedule-panes.png")));
}

TEST_F(SchedulePanes, ATopicTheMapDeletedWhileTheRowWasHiddenIsNeverSelectedAgainFromTheList)
{
    // The first task picked in the list, then deleted in the map with the schedule row hidden.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(30, 41 + 20 + 5));
    ASSERT_EQ(list->Selection(), std::vector<CTopic*>{first});
    ASSERT_TRUE(Run(ID_SCHEDULE_PANE));
    Select({first});
    ASSERT_TRUE(Run(ID_DELETE));
    ASSERT_EQ(sheet->topics.Find(first), -1);
    ASSERT_TRUE(Run(ID_SCHEDULE_PANE));
    Flush();
    EXPECT_TRUE(list->Selection().empty());

    // Ctrl adds the remaining task to what the list holds: the deleted one does not come back.
    const int32_t row = list->FindRow(second);
    ASSERT_GE(row, 0);
    QTest::mouseClick(list, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 41 + row * 20 + 5));
    ASSERT_EQ(sheet->selection.GetSize(), 1);
    EXPECT_EQ(sheet->selection.GetAt(0), second);
}

TEST_F(SchedulePanes, RebuiltRowsDropTheSelectionOfTopicsWhoseRowsWentAway)
{
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(30, 41 + 20 + 5));
    QTest::mouseClick(list, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 41 + 2 * 20 + 5));
    ASSERT_EQ(list->Selection().size(), 2u);
    // The schedule goes without the map's selection changing, as an undo takes it away.
    DeleteNodeSchedule(FindNodeSchedule(first), false, nullptr);
    list->RebuildRows();
    EXPECT_EQ(list->FindRow(first), -1);
    EXPECT_EQ(list->Selection(), std::vector<CTopic*>{second});
}

} // namespace
} // namespace apptest
