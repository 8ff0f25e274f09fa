/*
 * Draws the parts of a schedule chart on a device context: the tiered date header, the grid, the
 * day shading and single bars. Header and grid walk from firstDate to EndDate() a day at a time
 * and add up dayWidth, so their lines meet only if these values stay the same between the calls.
 * DrawGrid paints over the whole body and therefore has to come before shading and bars. The
 * period filter draws nothing; it tells whether a schedule counts under the current barMode.
 */
#include "schedule/ScheduleChartRenderer.h"

#include "platform/SystemColors.h"
#include "schedule/ScheduleDrawing.h"
#include "schedule/ScheduleSettings.h"

namespace {

constexpr uint32_t kScaleLabels = 62115; // "%Y 년,%q 분기,%m 월,%w 주,%d 일"
constexpr int32_t kScaleLabelCount = 5;
constexpr int32_t kTimeScaleFontSize = 90;
constexpr uint32_t kBodyColour = 0xFFFFFF;
constexpr uint32_t kSundayColour = 0xC8C8FF;
constexpr int32_t kSaturday = 6;
constexpr int32_t kSunday = 0;
// Narrower days are labelled and lined once a week, after each Saturday.
constexpr int32_t kDailyFrom = 20;

int32_t YearOf(const DateTimeRec& date) { return date.year; }
int32_t MonthOf(const DateTimeRec& date) { return date.month; }

void DrawVerticalLine(tw::DeviceContext& dc, int32_t x, int32_t top, int32_t bottom)
{
    dc.MoveTo(x, top);
    dc.LineTo(x, bottom);
}

void DrawOutline(tw::DeviceContext& dc, const tw::Rect& r)
{
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
}

} // namespace

CScheduleChartRenderer::CScheduleChartRenderer()
    : tiers{SCALE_YEAR, SCALE_MONTH, SCALE_DAY}, headerTextColor(tw::SystemColor(tw::SystemColorRole::CaptionText)),
      headerBackColor(tw::SystemColor(tw::SystemColorRole::ActiveCaption)), firstDate(CCalendarDate::GetToday()),
      today(CCalendarDate::GetNow()), barMode(BARS_ACTUAL), periodFilter(CSchedulePeriodFilter::PASS_ALL)
{
}

// With firstDate on 1 May and days 20 wide, 4 May begins at body.left + 60; an earlier date falls
// left of the body.
int32_t CScheduleChartRenderer::XOf(const tw::Rect& body, const CCalendarDate& date) const
{
    return body.left + DateCompare(date.rec, firstDate.rec) * dayWidth;
}

std::string CScheduleChartRenderer::LabelPattern(int32_t item) const
{
    return ResourceListItem(kScaleLabels, item, kScaleLabelCount);
}

// The label items count from 1: year, quarter, month, week. The last number is the segment width
// from which a label is centred; the week's 0 keeps its labels at the left.
CScheduleChartRenderer::BandUnit CScheduleChartRenderer::UnitOf(int32_t scaleUnit)
{
    switch (scaleUnit) {
    case SCALE_YEAR:
        return {&YearOf, 1, 60};
    case SCALE_QUARTER:
        return {&DateQuarter, 2, 80};
    case SCALE_MONTH:
        return {&MonthOf, 3, 40};
    default:
        return {&DateWeekOfMonth, 4, 0};
    }
}

void CScheduleChartRenderer::DrawTimeScale(tw::DeviceContext& dc, const tw::Rect& header)
{
    FillRectWithColor(dc, header, headerBackColor);
    int32_t bands = 0;
    for (int32_t tier : tiers)
        bands += tier != SCALE_NONE ? 1 : 0;
    if (bands == 0)
        return;
    // Whole pixels only: a header 50 high with three bands gives 16 each, and the 2 left at the
    // bottom show just the background.
    const int32_t bandHeight = header.Height() / bands;

    // The RestoreDC at the end puts back the font, pen and text settings changed below. The return
    // for no bands comes before this save, so the pair stays balanced.
    dc.SaveDC();
    dc.SelectFont(SchedulePointFont(dc, kTimeScaleFontSize));
    SelectThinPen(dc, tw::PS_SOLID, headerTextColor);
    dc.SetTextColor(headerTextColor);
    dc.SetBkMode(tw::TRANSPARENT);
    int32_t y = header.top;
    for (int32_t tier : tiers) {
        if (tier == SCALE_NONE)
            continue;
        const tw::Rect band{header.left, y, header.right, y + bandHeight};
        switch (tier) {
        case SCALE_YEAR:
            DrawYearTier(dc, band);
            break;
        case SCALE_QUARTER:
            DrawQuarterTier(dc, band);
            break;
        case SCALE_MONTH:
            DrawMonthTier(dc, band);
            break;
        case SCALE_WEEK:
            DrawWeekTier(dc, band);
            break;
        default:
            DrawDayTier(dc, band);
            break;
        }
        y += bandHeight;
    }
    dc.RestoreDC(-1);
}

void CScheduleChartRenderer::DrawYearTier(tw::DeviceContext& dc, const tw::Rect& band)
{
    DrawKeyedTier(dc, band, UnitOf(SCALE_YEAR));
}

void CScheduleChartRenderer::DrawQuarterTier(tw::DeviceContext& dc, const tw::Rect& band)
{
    DrawKeyedTier(dc, band, UnitOf(SCALE_QUARTER));
}

void CScheduleChartRenderer::DrawMonthTier(tw::DeviceContext& dc, const tw::Rect& band)
{
    DrawKeyedTier(dc, band, UnitOf(SCALE_MONTH));
}

void CScheduleChartRenderer::DrawWeekTier(tw::DeviceContext& dc, const tw::Rect& band)
{
    DrawKeyedTier(dc, band, UnitOf(SCALE_WEEK));
}

void CScheduleChartRenderer::DrawSegmentLabel(tw::DeviceContext& dc, const std::string& label,
                                              const tw::Rect& segment, int32_t centreFrom)
{
    const bool centred = centreFrom > 0 && segment.Width() >= centreFrom;
    DrawSpacedText(dc, FitTextToWidth(label, dc, segment), segment,
                   centred ? SpacedText::kCentreMiddle : SpacedText::kLeftMiddle);
}

// A segment closes when the next day's key differs. Starting on 30 January with days 20 wide, the
// month key changes on 1 February after 40 pixels, so the line stands at band.left + 40 and the
// next label is formatted from 1 February.
void CScheduleChartRenderer::DrawKeyedTier(tw::DeviceContext& dc, const tw::Rect& band, const BandUnit& unit)
{
    const std::string pattern = LabelPattern(unit.labelItem);
    const CCalendarDate end = EndDate();
    int32_t segmentLeft = band.left;
    int32_t width = 0;
    CCalendarDate date = firstDate;
    int32_t key = unit.key(date.rec);
    std::string label = date.Format(pattern);
    while (date < end) {
        date.AddDays(1);
        width += dayWidth;
        const int32_t next = unit.key(date.rec);
        if (next == key)
            continue;
        const int32_t x = segmentLeft + width;
        DrawSegmentLabel(dc, label, {segmentLeft, band.top, x, band.bottom}, unit.centreFrom);
        DrawVerticalLine(dc, x, band.top, band.bottom);
        segmentLeft = x;
        width = 0;
        key = next;
        label = date.Format(pattern);
    }
    // The segment still open when the dates run out gets the rest of the band.
    DrawSegmentLabel(dc, label, {segmentLeft, band.top, band.right, band.bottom}, unit.centreFrom);
    DrawOutline(dc, band);
}

void CScheduleChartRenderer::DrawDayTier(tw::DeviceContext& dc, const tw::Rect& band)
{
    static constexpr std::string_view kDayPattern = "%d";
    const CCalendarDate end = EndDate();
    int32_t segmentLeft = band.left;
    int32_t width = 0;
    CCalendarDate date = firstDate;
    std::string label = date.Format(kDayPattern);
    while (date < end) {
        width += dayWidth;
        // A narrow day only adds its width until Saturday closes the week. Starting on a Wednesday
        // with days 10 wide, the line comes after 40 pixels and the next label is Sunday's date.
        if (dayWidth < kDailyFrom && DateDayOfWeek(date.rec) != kSaturday) {
            date.AddDays(1);
            continue;
        }
        int32_t x = segmentLeft + width;
        // A segment running over the edge is cut there; with fewer than kDailyFrom pixels left the
        // loop ends, and the label drawn after it takes the rest.
        if (x > band.right) {
            x = band.right;
            if (band.right - segmentLeft < kDailyFrom)
                break;
        }
        DrawSpacedText(dc, FitTextToWidth(label, dc, {segmentLeft, band.top, x, band.bottom}),
                       {segmentLeft, band.top, x, band.bottom}, SpacedText::kLeftMiddle);
        DrawVerticalLine(dc, x, band.top, band.bottom);
        segmentLeft = x;
        date.AddDays(1);
        width = 0;
        label = date.Format(kDayPattern);
    }
    const tw::Rect last{segmentLeft, band.top, band.right, band.bottom};
    DrawSpacedText(dc, FitTextToWidth(label, dc, last), last, SpacedText::kLeftMiddle);
    DrawOutline(dc, band);
}

int32_t CScheduleChartRenderer::FinestUnit() const
{
    // The search runs from the last tier backward, so the grid follows the lowest band drawn. It
    // counts on the tiers being ordered from coarse to fine.
    for (auto tier = tiers.rbegin(); tier != tiers.rend(); ++tier)
        if (*tier != SCALE_NONE)
            return *tier;
    return SCALE_DAY;
}

void CScheduleChartRenderer::DrawGrid(tw::DeviceContext& dc, const tw::Rect& body, int32_t lineType,
                                      uint32_t lineColour)
{
    // The fill comes before the LINE_NONE return, so a chart without lines still gets a cleared
    // body.
    FillRectWithColor(dc, body, kBodyColour);
    if (lineType == LINE_NONE)
        return;
    const tw::LogPen oldPen = SelectThinPen(dc, lineType == LINE_SOLID ? tw::PS_SOLID : tw::PS_DOT, lineColour);
    switch (FinestUnit()) {
    case SCALE_YEAR:
        DrawYearLines(dc, body);
        break;
    case SCALE_QUARTER:
        DrawQuarterLines(dc, body);
        break;
    case SCALE_MONTH:
        DrawMonthLines(dc, body);
        break;
    case SCALE_WEEK:
        DrawWeekLines(dc, body);
        break;
    default:
        DrawDayLines(dc, body);
        break;
    }
    dc.SelectPen(oldPen);
}

void CScheduleChartRenderer::DrawYearLines(tw::DeviceContext& dc, const tw::Rect& body)
{
    DrawKeyedLines(dc, body, UnitOf(SCALE_YEAR));
}

void CScheduleChartRenderer::DrawQuarterLines(tw::DeviceContext& dc, const tw::Rect& body)
{
    DrawKeyedLines(dc, body, UnitOf(SCALE_QUARTER));
}

void CScheduleChartRenderer::DrawMonthLines(tw::DeviceContext& dc, const tw::Rect& body)
{
    DrawKeyedLines(dc, body, UnitOf(SCALE_MONTH));
}

void CScheduleChartRenderer::DrawWeekLines(tw::DeviceContext& dc, const tw::Rect& body)
{
    DrawKeyedLines(dc, body, UnitOf(SCALE_WEEK));
}

// Takes the same steps as DrawKeyedTier, so the lines carry on the header's separators; x moves
// only when a unit ends, by the width gathered since the last line.
void CScheduleChartRenderer::DrawKeyedLines(tw::DeviceContext& dc, const tw::Rect& body, const BandUnit& unit)
{
    const CCalendarDate end = EndDate();
    int32_t x = body.left;
    int32_t width = 0;
    CCalendarDate date = firstDate;
    int32_t key = unit.key(date.rec);
    while (date < end) {
        date.AddDays(1);
        width += dayWidth;
        const int32_t next = unit.key(date.rec);
        if (next == key)
            continue;
        x += width;
        DrawVerticalLine(dc, x, body.top, body.bottom);
        width = 0;
        key = next;
    }
}

void CScheduleChartRenderer::DrawDayLines(tw::DeviceContext& dc, const tw::Rect& body)
{
    const CCalendarDate end = EndDate();
    int32_t x = body.left;
    int32_t width = 0;
    for (CCalendarDate date = firstDate; date < end; date.AddDays(1)) {
        width += dayWidth;
        // The same test as in DrawDayTier: narrow days give one line a week, at Saturday's right
        // side, and the skipped days stay summed in width.
        if (dayWidth >= kDailyFrom || DateDayOfWeek(date.rec) == kSaturday) {
            x += width;
            DrawVerticalLine(dc, x, body.top, body.bottom);
            width = 0;
        }
    }
}

void CScheduleChartRenderer::DrawDayShading(tw::DeviceContext& dc, const tw::Rect& body)
{
    const CCalendarDate last = EndDate();
    // EndDate() is included here, unlike in the line loops, so the day at which they stop can be
    // shaded too.
    for (CCalendarDate date = firstDate; date <= last; date.AddDays(1)) {
        uint32_t colour = 0;
        // Today is tested first, so a Sunday that is today takes the colour for today.
        if (date == today)
            colour = tw::SystemColor(tw::SystemColorRole::ButtonFace);
        else if (DateDayOfWeek(date.rec) == kSunday)
            colour = kSundayColour;
        else
            continue;
        const int32_t x = XOf(body, date);
        // Later dates lie further right, so the first column beyond the body ends the loop; a
        // column partly over the edge is cut by the min below.
        if (x >= body.right)
            break;
        FillBar(dc, {x, body.top, std::min(x + dayWidth, body.right), body.bottom}, kShadingPattern, colour, colour);
    }
}

void CScheduleChartRenderer::FillBar(tw::DeviceContext& dc, const tw::Rect& r, int32_t pattern, uint32_t fill,
                                     uint32_t outline)
{
    const QImage tile = SchedulePatternTile(pattern, fill);
    const tw::LogPen oldPen = SelectThinPen(dc, tw::PS_SOLID, outline);
    // The pattern goes inside the outline; a pattern that cannot be made fills solid.
    const tw::LogBrush oldBrush = dc.SelectBrush(tile.isNull() ? tw::MakeSolidBrush(fill) : tw::MakeNullBrush());
    if (!tile.isNull()) {
        // The painter's fill is given device coordinates, while Rectangle below takes the logical
        // ones. The converted corners are put in order before the rectangle shrinks by a pixel on
        // each side to leave room for the outline.
        tw::Rect inside = dc.LPtoDP(r);
        inside.Normalize();
        inside.Inflate(-1, -1);
        if (!inside.IsEmpty())
            dc.Painter().fillRect(QRect(inside.left, inside.top, inside.Width(), inside.Height()), QBrush(tile));
    }
    // Comes after the pattern: with the null brush it adds only the outline, and with the solid
    // brush it fills the bar too.
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

// A missing date leaves the filter's earlier one in place rather than clearing it.
void CScheduleChartRenderer::SetPeriodFilter(int32_t kind, const std::optional<CCalendarDate>& start,
                                             const std::optional<CCalendarDate>& end)
{
    periodFilter.SetKind(kind);
    if (start)
        periodFilter.SetStart(*start);
    if (end)
        periodFilter.SetEnd(*end);
}

bool CScheduleChartRenderer::IsInPeriod(const CNodeSchedule* schedule) const
{
    return periodFilter.Test(schedule, barMode) != 0;
}
