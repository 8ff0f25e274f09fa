// The Gantt view's pointer work: picking bars, the cursor, moving a bar or one of its ends by whole days
// with its outline shown over the chart, scrolling on while the outline is held past the chart's side,
// the new dates written as one undo step, and zooming the day width by dragging in the time scale.
#include "schedule/PHScheduleView.h"

#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "schedule/PHListView.h"
#include "schedule/ScheduleSettings.h"
#include "sheet/ScheduleRecords.h"
#include "sheet/UndoStep.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

// These masks are tested with &, so the HIT_ codes have to be distinct bits, and HIT_NONE has to
// be zero because HitTestBars takes a nonzero value for a hit.
constexpr int32_t kPlanCodes = HIT_PLAN_START | HIT_PLAN_END | HIT_PLAN_BODY;
constexpr int32_t kStartCodes = HIT_PLAN_START | HIT_ACTUAL_START;
constexpr int32_t kEndCodes = HIT_PLAN_END | HIT_ACTUAL_END;
// A zoom step waits for a drag of more than this share of the chart's width, in percent.
constexpr int32_t kZoomDeadZone = 4;

tw::Point PointOf(const QMouseEvent* event)
{
    return {int32_t(event->position().x()), int32_t(event->position().y())};
}

// GetRowBarRects takes the plan bar's width from the stored planDays, so the count has to be
// renewed when one end moves alone. Both end days count: 3 to 7 March gives 5.
void RecountPlanDays(CNodeSchedule& schedule)
{
    schedule.body.planDays = DateSpanDaysOf(schedule.GetPlanEnd(), schedule.GetPlanStart());
}

void ActualFollowsPlanDates(CNodeSchedule& schedule)
{
    schedule.SetActualStart(schedule.GetPlanStart());
    schedule.SetActualEnd(schedule.GetPlanEnd());
}

// Moves the dates the hit names by whole days; false when a plan bar may not follow (its actual dates or
// progress are its own).
bool MoveScheduleDates(CNodeSchedule& schedule, int32_t hit, int32_t days)
{
    const bool follows = schedule.ActualFollowsPlan() != 0;
    const bool untouched = schedule.body.progress == 0;
    switch (hit) {
    case HIT_PLAN_START: {
        if (!follows)
            return false;
        const CCalendarDate start = DatePlusDays(schedule.GetPlanStart(), days);
        // An end dragged past the other one stops on it, so the bar never turns round. With a plan
        // of 3 to 7 March, moving the start by 10 days gives 13 March, which is held at 7 March.
        schedule.SetPlanStart(start >= schedule.GetPlanEnd() ? schedule.GetPlanEnd() : start);
        break;
    }
    case HIT_PLAN_END: {
        if (!follows)
            return false;
        const CCalendarDate end = DatePlusDays(schedule.GetPlanEnd(), days);
        schedule.SetPlanEnd(end <= schedule.GetPlanStart() ? schedule.GetPlanStart() : end);
        break;
    }
    case HIT_PLAN_BODY:
        if (!follows)
            return false;
        schedule.SetPlanStart(DatePlusDays(schedule.GetPlanStart(), days));
        schedule.SetPlanEnd(DatePlusDays(schedule.GetPlanEnd(), days));
        break;
    case HIT_ACTUAL_START: {
        const CCalendarDate start = DatePlusDays(schedule.GetActualStart(), days);
        schedule.SetActualStart(start >= schedule.GetActualEnd() ? schedule.GetActualEnd() : start);
        // Without progress the plan takes the moved actual start; once progress is above 0 the
        // plan stays as it was.
        if (untouched)
            schedule.SetPlanStart(schedule.GetActualStart());
        break;
    }
    case HIT_ACTUAL_END: {
        const CCalendarDate end = DatePlusDays(schedule.GetActualEnd(), days);
        schedule.SetActualEnd(end <= schedule.GetActualStart() ? schedule.GetActualStart() : end);
        if (untouched)
            schedule.SetPlanEnd(schedule.GetActualEnd());
        break;
    }
    case HIT_ACTUAL_BODY:
        schedule.SetActualStart(DatePlusDays(schedule.GetActualStart(), days));
        schedule.SetActualEnd(DatePlusDays(schedule.GetActualEnd(), days));
        if (untouched) {
            schedule.SetPlanStart(schedule.GetActualStart());
            schedule.SetPlanEnd(schedule.GetActualEnd());
        }
        break;
    default:
        return false;
    }
    // A moved plan keeps its length; a plan whose end moved is counted anew.
    if (hit == HIT_PLAN_START || hit == HIT_PLAN_END || (!(hit & kPlanCodes) && untouched))
        RecountPlanDays(schedule);
    // A plan hit gets this far only if the actual dates follow the plan, so no separately kept
    // actual dates are overwritten.
    if (hit & kPlanCodes)
        ActualFollowsPlanDates(schedule);
    return true;
}

} // namespace

// A rectangle keeps its default value for a row above the first visible one, a topic without a
// schedule, or a bar the mode hides. Hit tests and dragging both rest on this geometry.
CPHScheduleView::BarRects CPHScheduleView::GetRowBarRects(const CTopic* topic) const
{
    BarRects rects;
    const int32_t row = FindRow(topic);
    const CNodeSchedule* schedule = FindNodeSchedule(topic);
    if (row < firstRow_ || !schedule)
        return rects;
    const int32_t h = rowHeight_;
    const int32_t y = chartRect_.top + kHeaderHeight + (row - firstRow_) * h;
    const auto xOf = [this](const CCalendarDate& date) {
        return chartRect_.left + DateCompare(date.rec, firstVisibleDate_.rec) * dayWidth_;
    };
    if (barMode_ != BARS_ACTUAL) {
        const int32_t left = xOf(schedule->GetPlanStart());
        // With both bars the row is split: at a row height of 20 the plan takes y+1 to y+10 and
        // the actual bar y+9 to y+18. A bar shown alone is 12 pixels high.
        const int32_t top = barMode_ == BARS_PLAN_AND_ACTUAL ? y + 1 : y + 4;
        const int32_t height = barMode_ == BARS_PLAN_AND_ACTUAL ? h / 2 - 1 : h - 8;
        rects.plan = {left, top, left + schedule->body.planDays * dayWidth_, top + height};
    }
    if (barMode_ != BARS_PLAN) {
        const CCalendarDate start = schedule->GetActualStart();
        const int32_t left = xOf(start);
        const int32_t top = barMode_ == BARS_PLAN_AND_ACTUAL ? y + h / 2 - 1 : y + 3;
        const int32_t height = barMode_ == BARS_PLAN_AND_ACTUAL ? h / 2 - 1 : h - 8;
        rects.actual = {left, top, left + DateSpanDaysOf(schedule->GetActualEnd(), start) * dayWidth_, top + height};
        if (schedule->body.progress >= 1) {
            rects.actualProgress = rects.actual;
            rects.actualProgress.right =
                rects.actual.left + tw::MulDiv(rects.actual.Width(), schedule->body.progress, 100);
        }
    }
    return rects;
}

int32_t CPHScheduleView::HitTestBarRect(const tw::Rect& r, tw::Point p, bool plan) const
{
    if (!r.Contains(p))
        return HIT_NONE;
    // Short bars keep a third of their width for each edge.
    int32_t edge = r.Height();
    // A bar 12 high and 60 wide has 12-pixel edges and a 36-pixel body; at 30 wide the edges
    // shrink to 10. Below 3 pixels the edge becomes 0 and the whole bar counts as body.
    if (3 * edge >= r.Width())
        edge = r.Width() / 3;
    if (p.x < r.left + edge)
        return plan ? HIT_PLAN_START : HIT_ACTUAL_START;
    if (p.x >= r.right - edge)
        return plan ? HIT_PLAN_END : HIT_ACTUAL_END;
    return plan ? HIT_PLAN_BODY : HIT_ACTUAL_BODY;
}

int32_t CPHScheduleView::HitTestTopicBars(const CTopic* topic, tw::Point p) const
{
    const BarRects rects = GetRowBarRects(topic);
    // The plan bar is asked first, so it wins where the two bars overlap by a pixel.
    const int32_t plan = HitTestBarRect(rects.plan, p, true);
    return plan != HIT_NONE ? plan : HitTestBarRect(rects.actual, p, false);
}

int32_t CPHScheduleView::HitTestBars(tw::Point p) const
{
    const int32_t end = std::min(firstRow_ + GetVisibleRowCount(), int32_t(rows_.size()));
    // The <= lets in one row beyond the visible count, and the size test keeps that extra row
    // inside the list.
    for (int32_t row = std::max(0, firstRow_); row <= end && row < int32_t(rows_.size()); ++row)
        if (const int32_t hit = HitTestTopicBars(rows_[size_t(row)], p))
            return hit;
    return HIT_NONE;
}

int32_t CPHScheduleView::RowFromPoint(tw::Point p) const
{
    // Unlike HitTestBars, this walk goes on to the last row of the list. The result is -1 when no
    // bar lies under the point, even if the point is inside a row.
    for (int32_t row = std::max(0, firstRow_); row < int32_t(rows_.size()); ++row) {
        const BarRects rects = GetRowBarRects(rows_[size_t(row)]);
        if (rects.plan.Contains(p) || rects.actual.Contains(p))
            return row;
    }
    return -1;
}

CTopic* CPHScheduleView::TopicFromPoint(tw::Point p) const
{
    const int32_t row = RowFromPoint(p);
    return row >= 0 ? rows_[size_t(row)] : nullptr;
}

void CPHScheduleView::UpdateCursor(tw::Point p)
{
    // During a drag the cursor keeps its shape, whatever the pointer passes over.
    if (hitCode_ != HIT_NONE)
        return;
    if (!chartRect_.Contains(p)) {
        releaseMouse();
        SetCursorId(0);
        return;
    }
    if (TimeScaleRect().Contains(p)) {
        SetCursorId(kScaleCursor);
        return;
    }
    const int32_t hit = HitTestBars(p);
    if (hit & kStartCodes)
        SetCursorId(kStartEdgeCursor);
    else if (hit & kEndCodes)
        SetCursorId(kEndEdgeCursor);
    else if (hit != HIT_NONE)
        SetCursorId(kMoveCursor);
    else
        SetCursorId(0);
}

void CPHScheduleView::mousePressEvent(QMouseEvent* event)
{
    const tw::Point p = PointOf(event);
    if (event->button() == Qt::RightButton) {
        const int32_t row = RowFromPoint(p);
        if (row < 0)
            return;
        currentRow_ = row;
        if (CPHListView* list = ListView()) {
            list->SetFocusedRow(row);
            list->SetFirstRow(firstRow_);
            list->Redraw();
        }
        if (CLoomworkView* view = MapView())
            view->SelectAndReveal(rows_[size_t(row)], 0);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A press outside the time scale stores -1, which keeps zooming off until the next press.
    BeginZoom(TimeScaleRect().Contains(p) ? p.x : -1);
    BeginBarDrag(p);
}

void CPHScheduleView::mouseMoveEvent(QMouseEvent* event)
{
    const tw::Point p = PointOf(event);
    ZoomTimeScale(p.x);
    UpdateCursor(p);
    TrackBarDrag(p);
    // Leaving the chart ends the zoom, so coming back with the button down does not resume it. A
    // bar drag goes on, since scrolling at the side depends on it.
    if (!chartRect_.Contains(p))
        zoomAnchor_ = -1;
}

void CPHScheduleView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    zoomAnchor_ = -1;
    EndBarDrag();
}

void CPHScheduleView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == autoScroll_.timerId())
        AutoScrollStep();
    else
        QWidget::timerEvent(event);
}

void CPHScheduleView::BeginZoom(int32_t x) { zoomAnchor_ = x; }

void CPHScheduleView::ZoomTimeScale(int32_t x)
{
    if (zoomAnchor_ == -1 || zoomAnchor_ == x || chartRect_.Width() <= 0)
        return;
    const int32_t percent = tw::MulDiv(x - zoomAnchor_, 100, chartRect_.Width());
    if (percent >= -kZoomDeadZone && percent <= kZoomDeadZone)
        return;
    // The next step is measured from here, so one long drag zooms in several steps. In a chart
    // 1000 wide, 50 pixels are 5 percent and turn a day width of 20 into 21, while 40 pixels do
    // nothing yet.
    zoomAnchor_ = x;
    const int32_t width = std::clamp(tw::MulDiv(dayWidth_, 100 + percent, 100), kMinDayWidth, kMaxDayWidth);
    if (width != dayWidth_) {
        dayWidth_ = width;
        visibleDays_ = chartRect_.Width() / width;
        UpdateScrollBars();
        OnDraw();
        repaint();
    }
    if (document_)
        document_->SetModifiedFlag(true);
}

// Works from dragRect_, the bar as picked, and not from the last outline, so repeated moves do not
// add up. The offset is in pixels, and an empty result means there is no outline to show.
tw::Rect CPHScheduleView::FeedbackAt(int32_t offset) const
{
    const CNodeSchedule* schedule = FindNodeSchedule(dragTopic_);
    if (!schedule || dragRect_.IsEmpty() || ((hitCode_ & kPlanCodes) && !schedule->ActualFollowsPlan()))
        return {};
    tw::Rect r = dragRect_;
    if (hitCode_ & kStartCodes) {
        // The outline keeps at least one day, like the limit in MoveScheduleDates: a bar from 100
        // to 200 at 20 pixels a day, its start pulled 120 to the right, is shown from 180.
        r.left = std::min(r.left + offset, r.right - dayWidth_);
    } else if (hitCode_ & kEndCodes) {
        r.right = std::max(r.right + offset, r.left + dayWidth_);
    } else {
        r.Offset(offset, 0);
    }
    r.right = std::min(r.right, chartRect_.right - 1);
    r.bottom = std::min(r.bottom, chartRect_.bottom - 1);
    return r;
}

void CPHScheduleView::BeginBarDrag(tw::Point p)
{
    const int32_t hit = HitTestBars(p);
    CTopic* topic = TopicFromPoint(p);
    if (!topic)
        return;
    currentRow_ = FindRow(topic);
    if (hit == HIT_NONE) {
        ClearDrag();
        return;
    }
    const BarRects rects = GetRowBarRects(topic);
    dragTopic_ = topic;
    hitCode_ = hit;
    dragRect_ = hit & kPlanCodes ? rects.plan : rects.actual;
    pressX_ = currentX_ = p.x;
    // FeedbackAt reads dragTopic_, hitCode_ and dragRect_, so all three are set first.
    feedback_ = FeedbackAt(0);
    update();
    ShowRowInPanes(topic);
}

void CPHScheduleView::ShowRowInPanes(CTopic* topic)
{
    if (CPHListView* list = ListView()) {
        list->SetFirstRow(firstRow_);
        list->SetFocusedRow(currentRow_);
        list->SetPendingSelection({topic});
        list->Redraw();
    }
    if (CLoomworkView* view = MapView())
        view->SelectAndReveal(topic, 0);
}

void CPHScheduleView::TrackBarDrag(tw::Point p)
{
    const CNodeSchedule* schedule = FindNodeSchedule(dragTopic_);
    if (hitCode_ == HIT_NONE || !schedule)
        return;
    // Nothing changes until the pointer reaches another whole day, counted from the press;
    // currentX_ is the last position taken over.
    if (WholeDays(currentX_ - pressX_) == WholeDays(p.x - pressX_))
        return;
    if ((hitCode_ & kPlanCodes) && !schedule->ActualFollowsPlan())
        return;
    const tw::Rect inner{chartRect_.left + kAutoScrollMargin, chartRect_.top, chartRect_.right - kAutoScrollMargin,
                         chartRect_.bottom};
    if (inner.Contains(p)) {
        StopAutoScroll();
    } else if (!autoScroll_.isActive()) {
        scrollRight_ = p.x >= inner.left;
        autoScroll_.start(kAutoScrollPeriod, this);
    }
    // While the timer runs, currentX_ stays where it was and AutoScrollStep alone changes the day
    // count, by moving pressX_.
    if (autoScroll_.isActive())
        return;
    currentX_ = p.x;
    feedback_ = FeedbackAt(WholeDays(currentX_ - pressX_));
    update();
}

void CPHScheduleView::AutoScrollStep()
{
    if (hitCode_ == HIT_NONE) {
        StopAutoScroll();
        return;
    }
    // The bar's dates run on by a day while the outline stays under the pointer.
    const int32_t step = scrollRight_ ? -dayWidth_ : dayWidth_;
    // Both values shift together. At 20 pixels a day, with the press at 300 and currentX_ at 340,
    // a step to the right puts pressX_ at 280: the distance grows from 2 to 3 days, while the
    // rectangle's shift to the left cancels the larger offset.
    dragRect_.Offset(step, 0);
    pressX_ += step;
    OnHScroll(scrollRight_ ? SB_LINEDOWN : SB_LINEUP, 0);
    feedback_ = FeedbackAt(WholeDays(currentX_ - pressX_));
    update();
}

void CPHScheduleView::StopAutoScroll()
{
    if (!autoScroll_.isActive())
        return;
    autoScroll_.stop();
    OnDraw();
    update();
}

// The other methods take HIT_NONE as no drag, so the code is reset together with the topic and
// rectangle it belongs to.
void CPHScheduleView::ClearDrag()
{
    dragTopic_ = nullptr;
    dragRect_ = {};
    hitCode_ = HIT_NONE;
    pressX_ = currentX_ = -1;
    feedback_ = {};
}

void CPHScheduleView::EndBarDrag()
{
    if (hitCode_ == HIT_NONE)
        return;
    StopAutoScroll();
    // Read before ClearDrag, which sets both positions to -1; topic and hit are copied for the
    // same reason. The division cuts toward zero: at 20 pixels a day, 45 pixels are 2 days and -45
    // are -2.
    const int32_t days = (currentX_ - pressX_) / dayWidth_;
    CTopic* topic = dragTopic_;
    const int32_t hit = hitCode_;
    ClearDrag();
    update();
    CNodeSchedule* schedule = FindNodeSchedule(topic);
    if (!schedule || !document_)
        return;
    // The undo record needs the body as it was, so it is copied before MoveScheduleDates writes
    // into it.
    const ScheduleBody before = schedule->body;
    // A refusal comes before any date is set, so there is nothing to put back and no undo step is
    // made.
    if (!MoveScheduleDates(*schedule, hit, days))
        return;

    CMapSheet& sheet = document_->sheet;
    auto* step = new CUndoStep;
    sheet.RecordSelection(step, 0, nullptr, nullptr);
    // Runs after the move, so the ancestors are worked out from the new dates, and shares the step
    // that holds the bar's own record.
    RecalcAncestorSchedules(schedule, step, schedule->ActualFollowsPlan() != 0);
    AppendScheduleRecord(step, UNDO_SCHEDULE_CHANGED, topic, before);
    sheet.PushUndoStep(step);

    OnDraw();
    repaint();
    document_->SetModifiedFlag(true);
    if (CPHListView* list = ListView()) {
        list->SetFirstRow(firstRow_);
        list->Redraw();
    }
}
