// The edge cases of the Gantt chart and the schedule list: scrolling at the ends of the 730-day window,
// the wheel, bar hit zones, drags of less than a day, plan bars that may not follow, scrolling on past the
// chart's side, column scrolling and resizing, Shift with no focused row, rows past the last.
#include "SchedulePanesSupport.h"

#include <QTest>

namespace apptest {
namespace {

using ScheduleView = SchedulePanes;

// At either end a line step has no bar position left, so it shifts the range's origin by one day
// and the bar's value stays put. A page step at the end changes nothing.
TEST_F(ScheduleView, LineStepsAtTheEndsSlideTheWindowAndPageStepsStayInside)
{
    // The highest bar position. A larger one would leave fewer days in the range than the chart
    // shows.
    const int32_t last = CPHScheduleView::kRangeDays - chart->GetVisibleDays();
    EXPECT_EQ(chart->GetFirstVisibleDate(), CCalendarDate::GetToday() - 3);

    chart->OnHScroll(SB_BOTTOM, 0);
    const CCalendarDate origin = chart->GetRangeOrigin();
    const CCalendarDate firstDate = chart->GetFirstVisibleDate();
    // The bar already stands at its last position, so the date gains its day from the origin:
    // origin + 1 plus an unchanged value.
    chart->OnHScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(chart->GetRangeOrigin(), origin + 1);
    EXPECT_EQ(chart->GetFirstVisibleDate(), firstDate + 1);
    EXPECT_EQ(chart->HorizontalBar()->value(), last);
    chart->OnHScroll(SB_PAGEDOWN, 0);
    EXPECT_EQ(chart->GetFirstVisibleDate(), firstDate + 1);

    chart->OnHScroll(SB_TOP, 0);
    // The step up from position 0 takes back the day gained at the far end, so the range begins at
    // the old origin again.
    chart->OnHScroll(SB_LINEUP, 0);
    EXPECT_EQ(chart->GetRangeOrigin(), origin);
    EXPECT_EQ(chart->GetFirstVisibleDate(), origin);

    chart->GoToToday();
    EXPECT_EQ(chart->GetFirstVisibleDate(), CCalendarDate::GetToday() - 3);
    // Going to today leaves room to scroll both ways: the bar stands at half its travel, rounded
    // down.
    EXPECT_EQ(chart->HorizontalBar()->value(), last / 2);
}

TEST_F(ScheduleView, AWheelTurnOfTwoNotchesScrollsOneRowAndTheBarShowsOnlyWhenRowsOverflow)
{
    // Three rows fit the chart: no vertical bar.
    ASSERT_GE(chart->GetVisibleRowCount(), 3);
    EXPECT_FALSE(chart->VerticalBar()->isVisible());
    const int32_t wide = chart->GetChartRect().Width();
    // Runs from the present row count up to and including the visible count, so that one row too
    // many results. With 3 rows and room for 10, i goes from 3 to 10 and adds 8, making 11.
    for (int i = int(chart->Rows().size()); i <= chart->GetVisibleRowCount(); ++i) {
        Select({root});
        Plan(InsertWithText(ID_INSERT_CHILD, "More"), 0, 1);
    }
    chart->RebuildRows();
    EXPECT_TRUE(chart->VerticalBar()->isVisible());
    // The bar takes its width out of the chart's own area, so code that converts x to dates must
    // ask for the rectangle again once the bar appears.
    EXPECT_EQ(chart->GetChartRect().Width(), wide - chart->VerticalBar()->width());

    // Qt counts 120 per wheel notch, negative towards the user, so -240 is two notches down. The
    // event goes to the chart alone, and the list has to follow it.
    QWheelEvent wheel(QPointF(50, 80), chart->mapToGlobal(QPointF(50, 80)), {}, QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &wheel);
    EXPECT_EQ(chart->GetFirstRow(), 1);
    EXPECT_EQ(list->GetFirstRow(), 1);
}

// The edge zone is the smaller of the bar's height and a third of its width. A 30 by 12 bar has
// zones of 10: 0 to 9 is the start, 20 to 29 the end. A 12 by 12 bar has zones of 4. At 60 wide a
// third would be 20, but the height caps it at 12, so the end begins at 48 and 47 is still body.
// The right side itself is outside the bar.
TEST_F(ScheduleView, EdgeZonesAreAsDeepAsTheBarIsHighOrAThirdOfAShortBar)
{
    struct Case {
        tw::Rect bar;
        int x;
        int32_t hit;
    };
    const Case cases[] = {
        {{0, 0, 30, 12}, 9, HIT_PLAN_START},  {{0, 0, 30, 12}, 10, HIT_PLAN_BODY},
        {{0, 0, 30, 12}, 20, HIT_PLAN_END},   {{0, 0, 30, 12}, 30, HIT_NONE},
        {{0, 0, 12, 12}, 3, HIT_PLAN_START},  {{0, 0, 12, 12}, 4, HIT_PLAN_BODY},
        {{0, 0, 12, 12}, 8, HIT_PLAN_END},    {{0, 0, 60, 12}, 47, HIT_PLAN_BODY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart->HitTestBarRect(c.bar, {c.x, 5}, true), c.hit) << c.bar.right << " at " << c.x;
    // The last argument tells a plan bar from an actual bar. The zones are the same, only the
    // family of hit codes differs: 25 lies in the end zone that begins at 20.
    EXPECT_EQ(chart->HitTestBarRect({0, 0, 30, 12}, {25, 5}, false), HIT_ACTUAL_END);
}

// The pointer's travel is cut to whole days towards zero in both directions: one pixel short of a
// day moves nothing, whether to the right or to the left.
TEST_F(ScheduleView, OnlyWholeDaysMoveABar)
{
    const CCalendarDate start = FindNodeSchedule(first)->GetActualStart();
    const QPoint from = BarMiddle(first);
    const int32_t day = chart->GetDayWidth();
    struct Case {
        int dx;
        int32_t days;
    };
    // Each drag starts from where the one before left the bar, so the expected shift adds up: 0,
    // then 1, then still 1.
    int32_t moved = 0;
    for (const Case& c : {Case{day - 1, 0}, Case{day, 1}, Case{-(day - 1), 0}}) {
        // Read anew for each drag, because the second one moves the bar away from the first
        // position.
        const QPoint at = BarMiddle(first);
        QTest::mousePress(chart, Qt::LeftButton, {}, at);
        QTest::mouseMove(chart, at + QPoint(c.dx, 0));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, at + QPoint(c.dx, 0));
        moved += c.days;
        EXPECT_EQ(FindNodeSchedule(first)->GetActualStart(), start + moved) << c.dx;
    }
    // The drawn bar has to move along with the stored date.
    EXPECT_NE(from, BarMiddle(first));
}

// Progress of 30 is enough to pin the plan bar. The refusal shows in three places: no outline
// during the drag, an unchanged schedule body and no new undo step.
TEST_F(ScheduleView, APlanBarWithItsOwnActualDatesOrProgressStaysPut)
{
    ASSERT_TRUE(Run(ID_SCHEDULE_VIEW_PLAN));
    CNodeSchedule* schedule = FindNodeSchedule(first);
    schedule->body.progress = 30;
    const ScheduleBody before = schedule->body;
    const int32_t steps = sheet->undoSteps.GetSize();
    const tw::Rect bar = chart->GetRowBarRects(first).plan;
    const QPoint at((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
    QTest::mousePress(chart, Qt::LeftButton, {}, at);
    // Three days of travel, well over the single day that moves a bar which may follow.
    QTest::mouseMove(chart, at + QPoint(3 * chart->GetDayWidth(), 0));
    EXPECT_TRUE(chart->FeedbackRect().IsEmpty());
    QTest::mouseRelease(chart, Qt::LeftButton, {}, at + QPoint(3 * chart->GetDayWidth(), 0));
    EXPECT_EQ(schedule->body, before);
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps);
}

// The start is held at the end date rather than crossing it. Start and end days both count, so a
// plan that begins and ends on the same day is 1 day long, not 0.
TEST_F(ScheduleView, AStartEdgeDraggedPastTheEndLeavesADayAndThePlanFollows)
{
    const CNodeSchedule* schedule = FindNodeSchedule(first);
    const CCalendarDate end = schedule->GetActualEnd();
    const tw::Rect bar = chart->GetRowBarRects(first).actual;
    // Two pixels inside the bar, within the start zone. Nearer the middle the press would take
    // hold of the whole bar.
    const QPoint edge(bar.left + 2, (bar.top + bar.bottom) / 2);
    EXPECT_EQ(chart->HitTestBars({edge.x(), edge.y()}), HIT_ACTUAL_START);
    QTest::mousePress(chart, Qt::LeftButton, {}, edge);
    // Eight days is more than the task's length, so the pointer goes past the end date and the
    // limit comes into play.
    QTest::mouseMove(chart, edge + QPoint(8 * chart->GetDayWidth(), 0));
    QTest::mouseRelease(chart, Qt::LeftButton, {}, edge + QPoint(8 * chart->GetDayWidth(), 0));
    EXPECT_EQ(schedule->GetActualStart(), end);
    EXPECT_EQ(schedule->GetPlanStart(), end);
    EXPECT_EQ(schedule->body.planDays, 1);
}

TEST_F(ScheduleView, HoldingABarPastTheRightSideScrollsAndLengthensTheDrag)
{
    const CCalendarDate end = FindNodeSchedule(first)->GetActualEnd();
    const CCalendarDate firstDate = chart->GetFirstVisibleDate();
    const tw::Rect bar = chart->GetRowBarRects(first).actual;
    // The right side is not part of the bar, so the press goes two pixels to the left of it, into
    // the end zone.
    const QPoint edge(bar.right - 2, (bar.top + bar.bottom) / 2);
    // Up to the inner zone's edge the outline follows the pointer; beyond it the chart scrolls instead.
    const QPoint near(chart->GetChartRect().right - 25, edge.y());
    // Still 10 pixels within the chart, but past the inner zone, and that is what starts the
    // scrolling.
    const QPoint outside(chart->GetChartRect().right - 10, edge.y());
    QTest::mousePress(chart, Qt::LeftButton, {}, edge);
    QTest::mouseMove(chart, near);
    QTest::mouseMove(chart, outside);
    EXPECT_TRUE(chart->IsAutoScrolling());
    // A day every 50 ms; a loaded machine may take longer for three.
    EXPECT_TRUE(QTest::qWaitFor([&] { return DateCompare(chart->GetFirstVisibleDate().rec, firstDate.rec) >= 3; },
                                5000));
    QTest::mouseRelease(chart, Qt::LeftButton, {}, outside);
    EXPECT_FALSE(chart->IsAutoScrolling());
    // Counted after the release has stopped the scrolling. Further days may pass between the
    // wait's end and the release, so the figure may exceed three.
    const int32_t scrolled = DateCompare(chart->GetFirstVisibleDate().rec, firstDate.rec);
    EXPECT_GE(scrolled, 3);
    // The end moved by the days the pointer went in the zone plus every day scrolled.
    const int32_t pointerDays = (near.x() - edge.x()) / chart->GetDayWidth();
    // With days 20 pixels wide and 95 pixels from edge to near, the pointer gives 4 days. Three
    // scrolled days then move the end by 7.
    EXPECT_EQ(FindNodeSchedule(first)->GetActualEnd(), end + (pointerDays + scrolled));
}

// Deletion takes the schedule, not the topic, so undo can bring the row back to its old place
// between the others. The chart is checked after the deletion and the list after the undo.
TEST_F(ScheduleView, DeletingASchedulesTakesItsTopicOutOfThePanesUntilUndone)
{
    Select({first});
    ASSERT_TRUE(Enabled(ID_DELETE_SCHEDULE));
    ASSERT_TRUE(Run(ID_DELETE_SCHEDULE));
    EXPECT_EQ(FindNodeSchedule(first), nullptr);
    EXPECT_EQ(chart->Rows(), (std::vector<CTopic*>{root, second}));
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_NE(FindNodeSchedule(first), nullptr);
    EXPECT_EQ(list->Rows(), (std::vector<CTopic*>{root, first, second}));
}

TEST_F(ScheduleView, HiddenColumnsGiveWayAndResizedColumnsKeepTheirLimits)
{
    auto& columns = document->file.scheduleView.columns;
    // The flag is changed directly in the document's columns, so the list is told to work out its
    // scroll bar again before it scrolls.
    columns[0].flags &= ~CScheduleColumn::FLAG_SHOWN;
    list->UpdateScrollBar();
    list->OnHScroll(SB_TOP, 0);
    EXPECT_EQ(list->GetFirstColumn(), 1);
    columns[0].flags |= CScheduleColumn::FLAG_SHOWN;
    // Back to the first column, because the separator positions below hold only while the name
    // column stands at the left side.
    list->OnHScroll(SB_TOP, 0);

    // The name column's separator is dragged far left, then far right.
    const int separator = columns[0].width + 1;
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(separator, 10));
    EXPECT_TRUE(list->IsResizingColumn());
    QTest::mouseMove(list, QPoint(5, 10));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(columns[0].width, CPHListView::kMinColumnWidth);
    // The column now has its least width, so its separator has moved and must be gripped there.
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(CPHListView::kMinColumnWidth + 1, 10));
    QTest::mouseMove(list, QPoint(list->width() - 1, 10));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(list->width() - 1, 10));
    // The pointer went nearly to the list's right side, but the width stops kRightMargin short of
    // the client width.
    EXPECT_EQ(columns[0].width, list->GetClientRect().Width() - CPHListView::kRightMargin);
}

TEST_F(ScheduleView, ShiftWithoutAFocusedRowSelectsFromTheTopAndRowsPastTheEndSelectNothing)
{
    list->SetFocusedRow(-1);
    // The rows begin at y 41 and are 20 high, so 41 + 2 * 20 + 5 = 86 falls in the third row. With
    // no focused row as anchor, the range begins at row 0.
    QTest::mouseClick(list, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 41 + 2 * 20 + 5));
    EXPECT_EQ(list->Selection(), (std::vector<CTopic*>{root, first, second}));
    EXPECT_EQ(sheet->selection.GetSize(), 3);

    // Below the last row: the pane's selection empties, the map keeps the focused row's topic alone.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(30, 41 + 3 * 20 + 5));
    EXPECT_TRUE(list->Selection().empty());
    ASSERT_EQ(sheet->selection.GetSize(), 1);
    // The Shift click left the focus on the third row, which is the topic second.
    EXPECT_EQ(sheet->selection.GetAt(0), second);
}

// The pane sizes reach the document's view record on saving, taken from the list as it stands on
// the screen.
TEST_F(ScheduleView, SavingKeepsTheSizeOfTheShownScheduleRow)
{
    modal.fileAnswers.push_back(Path(QStringLiteral("sized.cld")));
    ASSERT_TRUE(document->OnSaveDocument(Path(QStringLiteral("sized.cld"))));
    EXPECT_EQ(document->file.scheduleView.listWidth, list->width());
    EXPECT_EQ(document->file.scheduleView.upperHeight, list->height());
}

} // namespace
} // namespace apptest
