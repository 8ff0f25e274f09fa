// The rows of the Gantt chart: a topic's plan and actual bars with their progress, the summary bars of a
// topic whose descendants are scheduled, and the topic's name beside its bars.
#include "schedule/ScheduleChartRenderer.h"

#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "platform/SystemColors.h"
#include "schedule/ScheduleDrawing.h"
#include "schedule/ScheduleSettings.h"

namespace {

// Black, for the border of topic bars, summary bars and their progress overlays alike.
constexpr uint32_t kOutlineColour = 0;
constexpr int32_t kProgressShade = -64;
constexpr int32_t kSummaryLighter = 128;
constexpr int32_t kActualSummaryLighter = 32;
constexpr int32_t kNameContrast = 128;
// Grey levels up to 63 of 255 count as dark, which decides whether DrawNodeName lightens or
// darkens the name's colour.
constexpr int32_t kDarkGreyLevel = 63;
// In tenths of a point, so names are set at 8 points.
constexpr int32_t kNameFontSize = 80;

// The overlay of a bar: 2 pixels inside at top and bottom, as wide as the share of progress.
tw::Rect ProgressRect(const tw::Rect& bar, int32_t progress)
{
    // A bar left out by the bar mode, or one with no length, gets no overlay either.
    if (bar.IsEmpty())
        return {};
    // A bar 200 pixels wide at 45 percent gives an overlay 90 pixels wide. At 0 percent the width
    // is 0, so the result is empty and the callers draw nothing.
    return {bar.left, bar.top + 2, bar.left + tw::MulDiv(bar.Width(), progress, 100), bar.bottom - 2};
}

} // namespace

// The rectangles are left unclipped and may lie partly or wholly outside the body; DrawRow clips
// them before drawing. A bar that barMode leaves out keeps its empty rectangle. The plan bar's
// progress is not made here but in DrawRow.
CScheduleChartRenderer::BarRects CScheduleChartRenderer::GetBarRects(int32_t y, const CTopic* topic,
                                                                     const tw::Rect& body) const
{
    BarRects rects;
    const CNodeSchedule* schedule = FindNodeSchedule(topic);
    if (!schedule)
        return rects;
    const int32_t h = rowHeight;
    if (barMode != BARS_ACTUAL) {
        const int32_t left = XOf(body, schedule->GetPlanStart());
        // With rowHeight 20 the plan bar of the two-bar layout runs from y + 2 to y + 10; alone it
        // is taller, from y + 4 to y + 16.
        const int32_t top = barMode == BARS_PLAN_AND_ACTUAL ? y + 2 : y + 4;
        const int32_t height = barMode == BARS_PLAN_AND_ACTUAL ? h / 2 - 2 : h - 8;
        rects.plan = {left, top, left + schedule->body.planDays * dayWidth, top + height};
    }
    if (barMode != BARS_PLAN) {
        const CCalendarDate start = schedule->GetActualStart();
        // Days from firstDate to the end of the bar: those up to the actual start plus the length
        // of the actual span. The right edge is therefore measured from body.left, not from the
        // bar's own left edge.
        const int32_t days = DateCompare(start.rec, firstDate.rec) + DateSpanDaysOf(schedule->GetActualEnd(), start);
        // The extra pixel upwards makes the two bars share one outline row: with rowHeight 20 the
        // actual bar runs from y + 9 to y + 17, and y + 9 is also the plan bar's last pixel row.
        const int32_t top = barMode == BARS_PLAN_AND_ACTUAL ? y + 2 + (h / 2 - 2) - 1 : y + 4 - 1;
        const int32_t height = barMode == BARS_PLAN_AND_ACTUAL ? h / 2 - 2 : h - 8;
        rects.actual = {XOf(body, start), top, body.left + days * dayWidth, top + height};
        if (schedule->body.progress >= 1)
            rects.actualProgress = ProgressRect(rects.actual, schedule->body.progress);
    }
    return rects;
}

void CScheduleChartRenderer::DrawRow(tw::DeviceContext& dc, const tw::Rect& body, int32_t& y, CTopic* topic)
{
    // A topic's own schedule takes precedence over a summary of its descendants. A topic with
    // neither still takes an empty row.
    if (const CNodeSchedule* schedule = FindNodeSchedule(topic)) {
        if (!IsInPeriod(schedule))
            return; // a filtered row takes no room
        BarRects rects = GetBarRects(y, topic, body);
        // Progress is taken from the full bar, before clipping. If half of a 200 pixel bar is done
        // and its first 100 pixels lie left of the body, no overlay must show; a share of the
        // clipped bar would wrongly give 50 pixels.
        tw::Rect planProgress = ProgressRect(rects.plan, schedule->body.progress);
        for (tw::Rect* r : {&rects.plan, &planProgress, &rects.actual, &rects.actualProgress})
            ClipRectTo(body, *r);
        const ScheduleBody& values = schedule->body;
        // Each overlay has to follow its own bar, or the bar's fill would cover it.
        if (!rects.plan.IsEmpty())
            FillBar(dc, rects.plan, values.pattern, values.planColour, kOutlineColour);
        if (!planProgress.IsEmpty())
            FillBar(dc, planProgress, kSolidPattern, ShiftColor(values.planColour, kProgressShade), kOutlineColour);
        if (!rects.actual.IsEmpty())
            FillBar(dc, rects.actual, values.pattern, values.actualColour, kOutlineColour);
        if (!rects.actualProgress.IsEmpty())
            FillBar(dc, rects.actualProgress, kSolidPattern, ShiftColor(values.actualColour, kProgressShade),
                    kOutlineColour);

        if (showNames) {
            // A single bar of the two-bar layout names the row over both halves.
            tw::Rect name;
            const bool twoBars = barMode == BARS_PLAN_AND_ACTUAL;
            if (!rects.plan.IsEmpty() && !rects.actual.IsEmpty()) {
                name.Union(rects.plan, rects.actual);
            } else if (!rects.plan.IsEmpty()) {
                name = rects.plan;
                // Doubles the height downwards: a plan bar from y + 2 to y + 10 gives a name
                // rectangle down to y + 18.
                if (twoBars)
                    name.bottom = 2 * name.bottom - name.top;
            } else if (!rects.actual.IsEmpty()) {
                name = rects.actual;
                // Doubles the height upwards: an actual bar from y + 9 to y + 17 gives a name
                // rectangle from y + 1.
                if (twoBars)
                    name.top = 2 * name.top - name.bottom;
            }
            if (!name.IsEmpty())
                DrawNodeName(dc, body, name, topic);
        }
    } else if (SubtreeHasSchedule(topic)) {
        DrawSummaryBar(dc, body, y, topic);
    }
    y += rowHeight;
}

// The plan and actual spans are looked up separately, but both bars show the same rolled-up
// progress. A span that GetSubtreeSpan does not find leaves its bar out without affecting the
// other.
void CScheduleChartRenderer::DrawSummaryBar(tw::DeviceContext& dc, const tw::Rect& body, int32_t y, CTopic* topic)
{
    const int32_t progress = RollUpProgress(topic);
    const uint32_t planColour = ShiftColor(tw::SystemColor(tw::SystemColorRole::ActiveCaption), kSummaryLighter);
    const int32_t h = rowHeight;
    const auto drawSpan = [&](bool usePlan, int32_t top, int32_t bottom, uint32_t colour) {
        CCalendarDate start;
        CCalendarDate end;
        if (!GetSubtreeSpan(topic, start, end, usePlan))
            return;
        const int32_t left = XOf(body, start);
        tw::Rect bar{left, top, left + DateSpanDaysOf(end, start) * dayWidth, bottom};
        // Taken before clipping, for the same reason as in DrawRow.
        tw::Rect done = ProgressRect(bar, progress);
        ClipRectTo(body, bar);
        ClipRectTo(body, done);
        if (!bar.IsEmpty())
            FillBar(dc, bar, kSolidPattern, colour, kOutlineColour);
        if (progress > 0 && !done.IsEmpty())
            FillBar(dc, done, kSolidPattern, ShiftColor(colour, kProgressShade), kOutlineColour);
    };
    if (barMode == BARS_PLAN_AND_ACTUAL) {
        // Half of the row less 4 pixels for each bar; at rowHeight 20 that gives y + 2 to y + 10
        // and y + 9 to y + 17, in line with the bars of ordinary rows.
        drawSpan(true, y + 2, y + 2 + (h - 4) / 2, planColour);
        drawSpan(false, y + 2 + (h - 4) / 2 - 1, y + 2 + (h - 4) - 1, ShiftColor(planColour, kActualSummaryLighter));
    } else if (barMode == BARS_PLAN) {
        drawSpan(true, y + 4, y + 4 + (h - 8), planColour);
    } else {
        drawSpan(false, y + 4, y + 4 + (h - 8), ShiftColor(planColour, kActualSummaryLighter));
    }
}

void CScheduleChartRenderer::DrawNodeName(tw::DeviceContext& dc, const tw::Rect& body, const tw::Rect& nameRect,
                                          const CTopic* topic)
{
    const CNodeSchedule* schedule = FindNodeSchedule(topic);
    const uint32_t planColour = schedule ? schedule->body.planColour : ScheduleBody::kDefaultPlanColour;
    // Pure blue has grey level 28 and is lightened; pure red has 76 and is darkened.
    const bool dark = tw::RedOf(ColorToGray(planColour)) <= kDarkGreyLevel;
    const std::string name = topic->GetText(false);

    dc.SaveDC();
    // The font must be selected before the fitting tests below, which measure with the context's
    // current font.
    dc.SelectFont(SchedulePointFont(dc, kNameFontSize));
    dc.SetBkMode(tw::TRANSPARENT);
    dc.SetTextColor(ShiftColor(planColour, dark ? kNameContrast : -kNameContrast));
    const tw::Rect right{nameRect.right + 1, nameRect.top, body.right - 1, nameRect.bottom};
    const tw::Rect left{body.left, nameRect.top, nameRect.left - 1, nameRect.bottom};
    // An uncut result means that the whole name fits. The right side is tried first, then the
    // left.
    if (FitTextToWidth(name, dc, right) == name) {
        DrawSpacedText(dc, name, right, SpacedText::kLeftMiddle);
    } else if (FitTextToWidth(name, dc, left) == name) {
        DrawSpacedText(dc, name, left, SpacedText::kRightMiddle);
    } else if (nameRect.left - body.left < body.right - nameRect.right) {
        // The name fits on neither side, so it is cut for the wider one. With a body from 0 to 400
        // and bars from 50 to 300, the gaps are 50 and 100 and the name goes right; equal gaps
        // send it left.
        DrawSpacedText(dc, FitTextToWidth(name, dc, right), right, SpacedText::kLeftMiddle);
    } else {
        DrawSpacedText(dc, FitTextToWidth(name, dc, left), left, SpacedText::kRightMiddle);
    }
    dc.RestoreDC(-1);
}
