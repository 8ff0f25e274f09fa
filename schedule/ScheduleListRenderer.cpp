/*
 * Draws the schedule list as a table: a header, then one row per topic with its name, dates,
 * duration and progress. The caller sets the public fields first; DrawHeader and DrawRows then
 * take their columns from DrawnColumns and advance by column width plus one pixel, which keeps
 * titles above their cells. DrawRows filters and scrolls the topics, lets FillRow set background
 * and text colour, and has DrawCell write the values over it. When plan and actual are shown
 * together, the date and duration columns are split in header and rows alike, plan on the left and
 * actual on the right. Font, colours and pens chosen along the way are undone by the SaveDC and
 * RestoreDC pair around each pass.
 */
#include "schedule/ScheduleListRenderer.h"

#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "platform/ResourceStrings.h"
#include "platform/SystemColors.h"
#include "schedule/ScheduleDrawing.h"
#include "schedule/ScheduleSettings.h"

#include <algorithm>

namespace {

constexpr uint32_t kDateFormat = 62116;     // "%Y-%m-%d"
constexpr uint32_t kProgressFormat = 62117; // "%d %%"
constexpr uint32_t kScaleLabels = 62115;    // its fifth item, "%d 일", counts days
constexpr uint32_t kBarLabels = 62129;      // "실적,계획,전체"
constexpr int32_t kHeaderFontSize = 100;
constexpr int32_t kRowFontSize = 90;
constexpr int32_t kFrameShade = 64;
constexpr int32_t kSelectedLighter = 32;
constexpr int32_t kIndentPerLevel = 16;
constexpr int32_t kLinesEvery = 5;
constexpr uint32_t kColumnLineColour = 0xC0C0C0;
constexpr uint32_t kActualTextColour = 0x606060;
// Shorter date forms for half cells that the full form does not fit.
constexpr const char* kShortDateForms[] = {"%Y/%m/%d", "%y/%m/%d"};

// A string that cannot be loaded becomes empty, so its text is left blank.
std::string LoadText(uint32_t id) { return tw::LoadAnsiResourceString(id).value_or(std::string()); }

std::string DaysText(int32_t days) { return FormatCount(ResourceListItem(kScaleLabels, 5, 5), days); }

std::string TitleOf(const CScheduleColumn& column)
{
    // The title is a fixed array that need not be terminated: the text ends at the first zero
    // character or, without one, at the end of the array.
    const auto end = std::find(column.title.begin(), column.title.end(), '\0');
    return std::string(column.title.begin(), end);
}

bool IsColumnShown(const CScheduleColumn& column)
{
    // All three conditions must hold for a column to get a cell: a kind, a width and the shown
    // flag.
    return column.kind != 0 && column.width > 0 && column.IsShown();
}

// The columns that hold both a plan and an actual value, and so are split when both are shown.
bool IsDateKind(int32_t kind) { return kind == COLUMN_START || kind == COLUMN_END || kind == COLUMN_DURATION; }

void DrawFitted(tw::DeviceContext& dc, const std::string& text, const tw::Rect& r, uint32_t flags)
{
    // Cutting comes first because DrawSpacedText would run on into the next cell.
    DrawSpacedText(dc, FitTextToWidth(text, dc, r), r, flags);
}

} // namespace

// Replaces %d and %% itself instead of handing a resource string to printf, so any other percent
// sign is copied as plain text. The pattern "%d %%" with 45 gives "45 %".
std::string FormatCount(std::string_view pattern, int32_t value)
{
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            out += std::to_string(value);
            // Steps over the second character of the pair, which would otherwise be copied too.
            ++i;
        } else if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

CScheduleListRenderer::CScheduleListRenderer()
    : headerTextColor(tw::SystemColor(tw::SystemColorRole::CaptionText)),
      headerBackColor(tw::SystemColor(tw::SystemColorRole::ActiveCaption)),
      textColor(tw::SystemColor(tw::SystemColorRole::WindowText)),
      selectionTextColor(tw::SystemColor(tw::SystemColorRole::HighlightText)),
      selectionBackColor(tw::SystemColor(tw::SystemColorRole::Highlight)), periodFilter(CSchedulePeriodFilter::PASS_ALL)
{
}

void CScheduleListRenderer::SetColumn(int32_t index, const CScheduleColumn& column)
{
    const int32_t count = CScheduleViewSettings::kColumnCount;
    // Wraps any index into the table. C++ keeps the sign in a remainder, hence the added count: -1
    // selects the last column and count selects the first.
    columns[size_t(((index % count) + count) % count)] = column;
}

void CScheduleListRenderer::SetModeAndFilter(int32_t mode, int32_t filterKind, const std::optional<CCalendarDate>& start,
                                             const std::optional<CCalendarDate>& end)
{
    barMode = mode;
    periodFilter.SetKind(filterKind);
    // A missing date leaves the one the filter already holds; it does not clear it.
    if (start)
        periodFilter.SetStart(*start);
    if (end)
        periodFilter.SetEnd(*end);
}

bool CScheduleListRenderer::IsSelected(const CTopic* topic) const
{
    // Compares topics by address, and a null selection means that none is selected.
    return selection && std::find(selection->begin(), selection->end(), topic) != selection->end();
}

// firstColumn is an index into all columns, hidden ones included, while columnCount limits the
// shown ones. With firstColumn 1, columnCount 2 and column 2 hidden, the result is 1 and 3.
std::vector<int32_t> CScheduleListRenderer::DrawnColumns() const
{
    std::vector<int32_t> drawn;
    for (int32_t c = std::max(firstColumn, 0); c < CScheduleViewSettings::kColumnCount; ++c) {
        if (int32_t(drawn.size()) >= columnCount)
            break;
        if (IsColumnShown(columns[size_t(c)]))
            drawn.push_back(c);
    }
    return drawn;
}

void CScheduleListRenderer::DrawHeader(tw::DeviceContext& dc, const tw::Rect& header)
{
    const uint32_t light = ShiftColor(headerBackColor, kFrameShade);
    const uint32_t dark = ShiftColor(headerBackColor, -kFrameShade);
    FillRectWithColor(dc, header, headerBackColor);
    dc.SaveDC();
    dc.SelectFont(SchedulePointFont(dc, kHeaderFontSize));
    dc.SetBkMode(tw::TRANSPARENT);
    dc.SetTextColor(headerTextColor);
    int32_t x = header.left;
    for (int32_t c : DrawnColumns()) {
        if (x >= header.right)
            break;
        const CScheduleColumn& column = columns[size_t(c)];
        // Stops a pixel short of the header's right edge because DrawRaisedFrame draws its dark
        // line at cell.right itself, not before it.
        const tw::Rect cell{x, header.top, std::min(x + column.width, header.right - 1), header.bottom};
        if (barMode == BARS_PLAN_AND_ACTUAL && IsDateKind(column.kind)) {
            DrawSplitHeader(dc, TitleOf(column), cell);
        } else {
            DrawRaisedFrame(dc, cell, light, dark);
            DrawFitted(dc, TitleOf(column), cell, SpacedText::kCentreMiddle);
        }
        // Skips the pixel column of that dark line.
        x = cell.right + 1;
    }
    dc.RestoreDC(-1);
}

void CScheduleListRenderer::DrawSplitHeader(tw::DeviceContext& dc, const std::string& title, const tw::Rect& cell)
{
    const uint32_t light = ShiftColor(headerBackColor, kFrameShade);
    const uint32_t dark = ShiftColor(headerBackColor, -kFrameShade);
    const int32_t middleY = cell.top + cell.Height() / 2;
    // Halved in the same way as in DrawDateCells, so that the labels stand above their values.
    const int32_t middleX = cell.left + cell.Width() / 2;
    const tw::Rect upper{cell.left, cell.top, cell.right, middleY};
    const tw::Rect plan{cell.left, middleY, middleX, cell.bottom};
    const tw::Rect actual{middleX, middleY, cell.right, cell.bottom};
    DrawRaisedFrame(dc, upper, light, dark);
    DrawFitted(dc, title, upper, SpacedText::kCentreMiddle);
    // The lower frames come after the upper one, so their light top edges replace its dark bottom
    // line.
    DrawRaisedFrame(dc, plan, light, dark);
    // The label string lists actual before plan, hence item 2 here and item 1 on the right.
    DrawFitted(dc, ResourceListItem(kBarLabels, 2, 3), plan, SpacedText::kCentreMiddle);
    DrawRaisedFrame(dc, actual, light, dark);
    DrawFitted(dc, ResourceListItem(kBarLabels, 1, 3), actual, SpacedText::kCentreMiddle);
}

// The index is the topic's position in the whole rows vector, counting filtered and scrolled rows,
// and focusedRow has to be counted the same way.
void CScheduleListRenderer::FillRow(tw::DeviceContext& dc, const tw::Rect& row, const CTopic& topic, int32_t index)
{
    if (topic.depth <= 1)
        FillRectWithColor(dc, row, topic.depth == 0 ? level0Color : level1Color);
    // Set again for each row, since the row before may have left the selection's text colour.
    dc.SetTextColor(textColor);
    tw::Rect inner = row;
    // The inset leaves a one-pixel rim, so the level colour of a focused or selected row still
    // shows around it.
    inner.Inflate(-1, -1);
    // The focus fill wins over the lighter selection fill.
    if (index == focusedRow) {
        FillRectWithColor(dc, inner, selectionBackColor);
        dc.SetTextColor(selectionTextColor);
    } else if (IsSelected(&topic)) {
        FillRectWithColor(dc, inner, ShiftColor(selectionBackColor, kSelectedLighter));
        dc.SetTextColor(selectionTextColor);
    }
}

void CScheduleListRenderer::DrawRowLine(tw::DeviceContext& dc, const tw::Rect& body, int32_t y)
{
    // Any type other than solid is drawn dotted; callers test for LINE_NONE themselves.
    const tw::LogPen old = SelectThinPen(dc, hLineType == LINE_SOLID ? tw::PS_SOLID : tw::PS_DOT, hLineColor);
    dc.MoveTo(body.left, y);
    dc.LineTo(body.right, y);
    dc.SelectPen(old);
}

void CScheduleListRenderer::DrawRows(tw::DeviceContext& dc, const tw::Rect& body, const std::vector<CTopic*>& rows)
{
    dc.SaveDC();
    dc.SelectFont(SchedulePointFont(dc, kRowFontSize));
    dc.SetBkMode(tw::TRANSPARENT);
    const std::vector<int32_t> drawn = DrawnColumns();
    int32_t y = body.top;
    // Starting at firstRow keeps the lines with the same rows while scrolling: with firstRow 3 the
    // first line comes after the second row drawn.
    int32_t counted = firstRow; // rows counted for the line every fifth row
    int32_t skipped = 0;        // rows passed over before the first row
    tw::Rect lastRow;
    for (int32_t j = 0; j < int32_t(rows.size()); ++j) {
        CTopic* topic = rows[size_t(j)];
        if (!topic)
            continue;
        // One pixel shorter than the row's pitch, which leaves room for the line: at rowHeight 20
        // a row from 0 has its line at 19 and the next row starts at 20.
        const tw::Rect row{body.left, y, body.right, y + rowHeight - 1};
        if (row.top > body.bottom)
            break;
        if (const CNodeSchedule* schedule = FindNodeSchedule(topic)) {
            // A filtered schedule moves neither y nor the skip count, so the rows close up over
            // it.
            if (!periodFilter.Test(schedule, barMode))
                continue;
            if (skipped < firstRow) {
                ++skipped;
                continue;
            }
            FillRow(dc, row, *topic, j);
            int32_t x = body.left;
            for (int32_t c : drawn) {
                if (x >= body.right)
                    break;
                const CScheduleColumn& column = columns[size_t(c)];
                const tw::Rect cell{x, row.top, std::min(x + column.width, body.right), row.bottom};
                DrawCell(dc, *topic, *schedule, column, cell);
                x = cell.right + 1;
            }
            y += rowHeight;
            ++counted;
            // The last test keeps the line from being drawn at or below the body's bottom edge.
            if (counted % kLinesEvery == 0 && hLineType != LINE_NONE && row.bottom < body.bottom)
                DrawRowLine(dc, body, row.bottom);
        } else {
            // A topic above scheduled tasks: its name across the row.
            if (firstRow != 0 && j < firstRow) {
                ++skipped;
                continue;
            }
            FillRow(dc, row, *topic, j);
            // With the name column hidden or scrolled away, the row keeps its fill and line but
            // has no text.
            if (!drawn.empty() && columns[size_t(drawn.front())].kind == COLUMN_TOPIC_NAME) {
                // Depths 0 and 1 start at the left edge, depth 2 at 16 pixels and depth 3 at 32.
                const int32_t left = body.left + (topic->depth > 1 ? (topic->depth - 1) * kIndentPerLevel : 0);
                if (left < body.right) {
                    const tw::Rect text{left, row.top, body.right, row.bottom};
                    DrawFitted(dc, topic->GetText(false), text, SpacedText::kLeftMiddle);
                }
            }
            // The line goes above the row here, setting the group off from the rows before it.
            if (hLineType != LINE_NONE)
                DrawRowLine(dc, body, row.top);
            y += rowHeight;
            ++counted;
            ++skipped;
        }
        lastRow = row;
    }
    // Closes the list below the last row drawn, whether or not a fifth-row line falls there.
    if (hLineType != LINE_NONE && !lastRow.IsEmpty() && lastRow.bottom < body.bottom)
        DrawRowLine(dc, body, lastRow.bottom);

    // Column lines come after all rows, as the row fills would cover them. The replaced pen is not
    // kept because RestoreDC brings it back.
    SelectThinPen(dc, tw::PS_SOLID, kColumnLineColour);
    int32_t x = body.left - 1;
    for (int32_t c = std::max(firstColumn, 0); c < CScheduleViewSettings::kColumnCount; ++c) {
        const CScheduleColumn& column = columns[size_t(c)];
        if (column.width <= 0 || !column.IsShown())
            continue;
        // Puts the line in the one-pixel gap between cells: with body.left 0 and widths 100 and
        // 50, the cells are 0 to 100 and 101 to 151, and the lines fall at 100 and 151.
        x += column.width + 1;
        if (x >= body.right)
            break;
        dc.MoveTo(x, body.top);
        dc.LineTo(x, body.bottom);
    }
    dc.RestoreDC(-1);
}

// The cell is taken by value because the name column moves its left edge for the indent. Numbers
// and dates are set right-aligned, names left-aligned.
void CScheduleListRenderer::DrawCell(tw::DeviceContext& dc, const CTopic& topic, const CNodeSchedule& schedule,
                                     const CScheduleColumn& column, tw::Rect cell)
{
    // False selects the actual dates. It is used only for a single value, since the two-bar mode
    // goes to DrawDateCells before it is read.
    const bool plan = barMode == BARS_PLAN;
    std::string text;
    uint32_t flags = SpacedText::kRightMiddle;
    switch (column.kind) {
    case COLUMN_TOPIC_NAME:
        cell.left += (topic.depth - 1) * kIndentPerLevel;
        text = topic.GetText(false);
        flags = SpacedText::kLeftMiddle;
        break;
    case COLUMN_START:
    case COLUMN_END:
    case COLUMN_DURATION:
        if (barMode == BARS_PLAN_AND_ACTUAL) {
            DrawDateCells(dc, schedule, column.kind, cell, flags);
            return;
        }
        if (column.kind == COLUMN_DURATION)
            text = DaysText(DateSpanDaysOf(schedule.GetEnd(plan), schedule.GetStart(plan)));
        else
            text = (column.kind == COLUMN_START ? schedule.GetStart(plan) : schedule.GetEnd(plan))
                       .Format(LoadText(kDateFormat));
        break;
    case COLUMN_PROGRESS:
        text = FormatCount(LoadText(kProgressFormat), schedule.body.progress);
        break;
    // A column of another kind keeps its place in the row but stays blank.
    default:
        return;
    }
    DrawFitted(dc, text, cell, flags);
}

// Tries the forms from longest to shortest, such as 2024-03-05, 2024/03/05 and 24/03/05, and stops
// at the first that fits. The last is returned without being measured; DrawFitted cuts it if it is
// still too wide.
std::string CScheduleListRenderer::DateForWidth(tw::DeviceContext& dc, const CCalendarDate& date, int32_t width) const
{
    std::string text = date.Format(LoadText(kDateFormat));
    for (const char* shorter : kShortDateForms) {
        if (dc.GetTextExtent(text).cx <= width)
            break;
        text = date.Format(shorter);
    }
    return text;
}

void CScheduleListRenderer::DrawDateCells(tw::DeviceContext& dc, const CNodeSchedule& schedule, int32_t kind,
                                          const tw::Rect& cell, uint32_t flags)
{
    // An odd pixel goes to the actual half: a cell from 100 to 181 is split at 140 into 40 and 41.
    const int32_t middle = cell.left + cell.Width() / 2;
    const auto valueText = [&](bool plan, const tw::Rect& half) {
        if (kind == COLUMN_DURATION)
            return DaysText(DateSpanDaysOf(schedule.GetEnd(plan), schedule.GetStart(plan)));
        return DateForWidth(dc, kind == COLUMN_START ? schedule.GetStart(plan) : schedule.GetEnd(plan), half.Width());
    };
    const tw::Rect planHalf{cell.left, cell.top, middle, cell.bottom};
    const tw::Rect actualHalf{middle, cell.top, cell.right, cell.bottom};
    DrawFitted(dc, valueText(true, planHalf), planHalf, flags);
    // The row's own text colour, which may be the selection's, is put back afterwards for the
    // cells that follow.
    const uint32_t oldColour = dc.SetTextColor(kActualTextColour);
    DrawFitted(dc, valueText(false, actualHalf), actualHalf, flags);
    dc.SetTextColor(oldColour);
    const tw::LogPen oldPen = SelectThinPen(dc, tw::PS_SOLID, hLineColor);
    // The divider is drawn after both texts, on the first pixel column of the actual half.
    dc.MoveTo(middle, cell.top);
    dc.LineTo(middle, cell.bottom);
    dc.SelectPen(oldPen);
}
