/*
 * Draws a preview of one part of the schedule report: the top table, the body as a column list or
 * bar chart, or the bottom table. A paint whitens an off-screen image, lets Draw choose the part
 * by kind, and copies the image to the widget. The settings are reached through a pointer and only
 * read here, so a change to them shows at the next repaint. Both tables share one geometry and the
 * same side-cell helpers. In the body the order of steps matters, because fills cover earlier
 * lines and the outlines are drawn again afterwards.
 */
#include "dialogs/ReportSampleCtrl.h"

#include "model/PicturePart.h"
#include "platform/DeviceContext.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "schedule/ScheduleDrawing.h"
#include "schedule/ScheduleListRenderer.h"
#include "schedule/ScheduleSettings.h"

#include <QPainter>

#include <vector>

namespace {

// DrawTopInfo picks these four items by position, counted from 1, so their number and order must
// stay in step with the code.
constexpr uint32_t kTopLabelsString = 62134;   // "부서,작성자,프로젝트,인쇄"
constexpr uint32_t kDateFormatString = 62127;  // "%Y/%mm/%dd"
constexpr uint32_t kPageLabelString = 62125;   // "페이지"
constexpr uint32_t kCreatedLabelString = 62126; // "작성일"
constexpr uint32_t kDurationSampleString = 62124; // "5 일"
// The month and week items are patterns that receive the cell's number; the year item is drawn as
// it stands.
constexpr uint32_t kTierLabelsString = 62112;  // "2005 년,%d 월,%d 주"

constexpr int32_t kTitlePoints = 90;
constexpr int32_t kCellPoints = 40;
constexpr int32_t kBodyPoints = 60;
// One more than kBodyOffset, so the header's bottom border and the body's top border fall on the
// same pixel row.
constexpr int32_t kHeaderHeight = 31;
constexpr int32_t kBodyOffset = 30;
constexpr int32_t kRowStep = 16;
constexpr int32_t kRowHeight = 17;
// Tied to the three entries of rowColours and to the shade steps of the bars in DrawBody; a larger
// count needs both extended.
constexpr int32_t kSampleRows = 3;
constexpr int32_t kDayWidth = 16;
constexpr int32_t kSampleBarDays = 5;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;

// The cells of a page's top or bottom table, and the two rows of its side cells.
struct TableCells {
    tw::Rect whole, left, centre, right;
    // The y at which a side cell splits into its upper and lower row.
    int32_t mid = 0;
};

// The table's height is a tenth of its width and it is centred vertically, whatever the client's
// height. A client 210 wide and 100 high gives a table from x 5 to 205 and y 40 to 60, side cells
// 5 to 46 and 164 to 205, the centre between them, and mid 50.
TableCells TableGeometry(const tw::Rect& client)
{
    TableCells cells;
    tw::Rect r = client;
    r.Inflate(-5, -5);
    const int32_t height = r.Width() / 10;
    const int32_t middle = r.top + r.Height() / 2;
    r.top = middle - height / 2;
    r.bottom = r.top + height;
    const int32_t fifth = r.Width() / 5;
    cells.whole = r;
    cells.left = {r.left, r.top, r.left + fifth + 1, r.bottom};
    cells.right = {r.right - fifth - 1, r.top, r.right, r.bottom};
    cells.centre = {cells.left.right, r.top, cells.right.left, r.bottom};
    cells.mid = r.top + r.Height() / 2;
    return cells;
}

// Draw3dRect in one colour: the rectangle's own border, right and bottom edges inside it.
void Outline(tw::DeviceContext& dc, const tw::Rect& r, uint32_t colour = kBlack)
{
    DrawRaisedFrame(dc, {r.left, r.top, r.right - 1, r.bottom - 1}, colour, colour);
}

std::string FormattedDate(const CCalendarDate& date)
{
    return date.Format(tw::LoadAnsiResourceString(kDateFormatString).value_or(std::string()));
}

std::string FormattedDate(const DateText& text)
{
    CCalendarDate date;
    date.SetFromText(text);
    return FormattedDate(date);
}

std::string Field(const char* field, size_t size)
{
    return tw::FieldText(field, size);
}

// One label and its value in a row of a side cell, both outlined.
void DrawLabelledRow(tw::DeviceContext& dc, const tw::Rect& cell, int32_t top, int32_t bottom, int32_t labelWidth,
                     std::string_view label, std::string_view value)
{
    const tw::Rect labelRect{cell.left, top, cell.left + labelWidth, bottom};
    // Starts on the label's last pixel column, so the two outlines share one divider instead of
    // drawing a double line.
    const tw::Rect valueRect{labelRect.right - 1, top, cell.right, bottom};
    DrawSpacedText(dc, label, labelRect, SpacedText::kLeftMiddle);
    DrawSpacedText(dc, value, valueRect, SpacedText::kCentreMiddle);
    Outline(dc, labelRect);
    Outline(dc, valueRect);
}

// The two labelled rows of a side cell.
void DrawSideCell(tw::DeviceContext& dc, const TableCells& cells, const tw::Rect& cell,
                  std::pair<std::string_view, std::string_view> upper, std::pair<std::string_view, std::string_view> lower)
{
    // The label is about as wide as a row is high. The texts are views that may point into
    // temporaries of the caller's argument list, so they must be used before this returns and not
    // be kept.
    const int32_t labelWidth = cells.mid - cells.whole.top + 1;
    DrawLabelledRow(dc, cell, cells.whole.top, cells.mid, labelWidth, upper.first, upper.second);
    // Begins one pixel above mid to share the upper row's bottom border.
    DrawLabelledRow(dc, cell, cells.mid - 1, cells.whole.bottom, labelWidth, lower.first, lower.second);
}

// The whole kCentre mask must be set, whereas for a side cell one set bit of its mask is enough.
bool HasCentre(int32_t bits)
{
    return (bits & ReportTableCells::kCentre) == ReportTableCells::kCentre;
}

void FillBarRect(tw::DeviceContext& dc, const tw::Rect& r, uint32_t fill, uint32_t border)
{
    dc.FillSolidRect(r, fill);
    Outline(dc, r, border);
}

void DrawThinLine(tw::DeviceContext& dc, int32_t type, uint32_t colour, tw::Point from, tw::Point to)
{
    // Other line types draw nothing, which is how a report without these lines is shown.
    if (type != LINE_SOLID && type != LINE_DOTTED)
        return;
    const tw::LogPen old = SelectThinPen(dc, type == LINE_SOLID ? tw::PS_SOLID : tw::PS_DOT, colour);
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
    dc.SelectPen(old);
}

// The days between the grid's vertical lines: those of the finest tier in use.
int32_t GridDays(const std::array<int32_t, CScheduleReportSettings::kTierCount>& tiers)
{
    // Goes from the last tier to the first and stops at the first known unit, so it relies on the
    // tiers being stored from coarse to fine. Tiers ending in SCALE_MONTH, SCALE_NONE give 31.
    for (auto tier = tiers.rbegin(); tier != tiers.rend(); ++tier) {
        switch (*tier) {
        case SCALE_DAY: return 1;
        case SCALE_WEEK: return 7;
        case SCALE_MONTH: return 31;
        case SCALE_YEAR: return 365;
        default: break;
        }
    }
    // With no unit in use the step becomes 2000 days, or 32000 pixels, so a chart narrower than
    // that gets no vertical line.
    return 2000;
}

// One band of the chart's time scale: cells of the unit's days, labelled from 1, until the days run out
// or the band reaches the chart's right edge.
void DrawTierBand(tw::DeviceContext& dc, const tw::Rect& band, int32_t unit, int32_t days, uint32_t colour)
{
    const std::string year = ResourceListItem(kTierLabelsString, 1, 3);
    // A year is not divided into cells: one label spans the whole band.
    if (unit == SCALE_YEAR) {
        DrawSpacedText(dc, year, band, SpacedText::kCentreMiddle);
        Outline(dc, band, colour);
        return;
    }
    if (unit != SCALE_MONTH && unit != SCALE_WEEK && unit != SCALE_DAY)
        return;
    const std::string pattern = unit == SCALE_MONTH  ? ResourceListItem(kTierLabelsString, 2, 3)
                                : unit == SCALE_WEEK ? ResourceListItem(kTierLabelsString, 3, 3)
                                                     : std::string("%d");
    const uint32_t align = unit == SCALE_WEEK ? SpacedText::kLeftMiddle : SpacedText::kCentreMiddle;
    int32_t left = band.left;
    // A cell cut at band.right leaves left one pixel short of that edge, so the falling day count
    // is what ends the loop. Every unit must therefore take at least one day per pass.
    for (int32_t label = 1; days > 0 && left < band.right; ++label) {
        // A month takes at most the days that remain, so 40 days give cells of 31 and 9. A week
        // always counts as 7 and is only cut by the band's edge.
        const int32_t cellDays = unit == SCALE_MONTH ? std::min(days, 31) : unit == SCALE_WEEK ? 7 : 1;
        const tw::Rect cell{left, band.top, std::min(left + cellDays * kDayWidth + 1, band.right), band.bottom};
        DrawSpacedText(dc, FormatCount(pattern, label), cell, align);
        Outline(dc, cell, colour);
        days -= cellDays;
        // Steps back one pixel so that neighbouring cells share a border, which also keeps cell
        // edges at whole multiples of the day width, in line with the grid below.
        left = cell.right - 1;
    }
}

} // namespace

CReportSampleCtrl::CReportSampleCtrl(QWidget* parent) : QWidget(parent)
{
    // Tells Qt not to clear the background first; this holds because paintEvent covers the whole
    // widget with the buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CReportSampleCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The size is raised to at least 1 by 1, because a QImage with a zero side is null and cannot
    // be painted on.
    if (buffer_.size() != size())
        buffer_ = QImage(size().expandedTo({1, 1}), QImage::Format_RGB32);
}

void CReportSampleCtrl::paintEvent(QPaintEvent*)
{
    // Checked again so that the buffer fits even if no resize event has come before this paint.
    if (buffer_.size() != size())
        buffer_ = QImage(size().expandedTo({1, 1}), QImage::Format_RGB32);
    // Draw returns at once without settings, so this fill is what leaves a plain white sample in
    // that case.
    buffer_.fill(Qt::white);
    {
        // The block ends the device context's life before the buffer is copied to the widget.
        tw::DeviceContext dc(&buffer_);
        Draw(dc, {0, 0, width(), height()});
    }
    QPainter(this).drawImage(0, 0, buffer_);
}

void CReportSampleCtrl::Draw(tw::DeviceContext& dc, const tw::Rect& client) const
{
    if (!settings)
        return;
    dc.FillSolidRect(client, kWhite);
    // The part drawings select fonts, colours and modes without putting them back; the saved state
    // undoes all of that for the caller.
    const int32_t saved = dc.SaveDC();
    if (kind == SAMPLE_TOP)
        DrawTopInfo(dc, client);
    else if (kind == SAMPLE_BODY)
        DrawBody(dc, client);
    else if (kind == SAMPLE_BOTTOM)
        DrawBottomInfo(dc, client);
    dc.RestoreDC(saved);
}

// Relies on Draw having checked settings for null, as do the other two part drawings.
void CReportSampleCtrl::DrawTopInfo(tw::DeviceContext& dc, const tw::Rect& client) const
{
    const int32_t bits = settings->topTableCells;
    if (bits == 0)
        return;
    const TableCells cells = TableGeometry(client);
    dc.SelectFont(SchedulePointFont(dc, kTitlePoints));
    dc.SetBkMode(tw::TRANSPARENT);
    Outline(dc, cells.whole);
    if (HasCentre(bits))
        DrawSpacedText(dc, Field(settings->title.data(), settings->title.size()), cells.centre,
                       SpacedText::kCentreMiddle);
    // The title above uses the larger font, so the smaller one is selected only after it.
    dc.SelectFont(SchedulePointFont(dc, kCellPoints));
    auto label = [](int32_t item) { return ResourceListItem(kTopLabelsString, item, 4); };
    if (bits & ReportTableCells::kLeft)
        DrawSideCell(dc, cells, cells.left,
                     {label(1), Field(settings->department.data(), settings->department.size())},
                     {label(2), Field(settings->author.data(), settings->author.size())});
    if (bits & ReportTableCells::kRight) {
        // The project's dates are a fixed sample, 1 to 31 January 2000; only the print period
        // below comes from the settings.
        CCalendarDate projectStart({2000, 1, 1, 1, 0, 0, 0});
        CCalendarDate projectEnd({2000, 1, 31, 1, 0, 0, 0});
        DrawSideCell(dc, cells, cells.right, {label(3), FormattedDate(projectStart) + "~" + FormattedDate(projectEnd)},
                     {label(4), FormattedDate(settings->periodStart) + "~" + FormattedDate(settings->periodEnd)});
    }
}

void CReportSampleCtrl::DrawBottomInfo(tw::DeviceContext& dc, const tw::Rect& client) const
{
    const int32_t bits = settings->bottomTableCells;
    if (bits == 0)
        return;
    const TableCells cells = TableGeometry(client);
    dc.SelectFont(SchedulePointFont(dc, kTitlePoints));
    dc.SetBkMode(tw::TRANSPARENT);
    Outline(dc, cells.whole);
    if (bits & ReportTableCells::kLeft) {
        const std::string logo = Field(settings->logoPath.data(), settings->logoPath.size());
        CPicturePart picture;
        // The picture is loaded anew at each draw, so a changed path shows at the next repaint. An
        // empty path or a failed load leaves just the outlined cell.
        if (!logo.empty() && picture.LoadFromFile(tw::FromAnsi(logo))) {
            tw::Rect area = cells.left;
            area.Inflate(-1, -1);
            const tw::Size size = picture.GetImageSize();
            if (size.cx > 0 && size.cy > 0) {
                // The smaller of the two percentages keeps the proportions and fits both sides;
                // small pictures are enlarged too. An area of 98 by 18 and a picture of 200 by 60
                // give 49 and 30, so 30 is used and the picture becomes 60 by 18.
                const int32_t scale = std::min(tw::MulDiv(area.Width(), 100, size.cx), tw::MulDiv(area.Height(), 100, size.cy));
                const int32_t width = tw::MulDiv(size.cx, scale, 100);
                const int32_t height = tw::MulDiv(size.cy, scale, 100);
                const int32_t x = area.left + (area.Width() - width) / 2;
                const int32_t y = area.top + (area.Height() - height) / 2;
                // The picture is drawn at 0, 0, so the origin is moved to the target spot, added
                // to the origin already in force, and put back afterwards.
                const tw::Point origin = dc.SetViewportOrg(dc.GetViewportOrg().x + x, dc.GetViewportOrg().y + y);
                picture.DrawAt(dc, 0, 0, width, height);
                dc.SetViewportOrg(origin.x, origin.y);
            }
        }
        Outline(dc, cells.left);
    }
    if (HasCentre(bits))
        DrawSpacedText(dc, Field(settings->bottomTitle.data(), settings->bottomTitle.size()), cells.centre,
                       SpacedText::kCentreMiddle);
    if (bits & ReportTableCells::kRight) {
        // Selected only now, because the centre title above still needs the larger font.
        dc.SelectFont(SchedulePointFont(dc, kCellPoints));
        const std::string page = settings->pageNumberStyle == PAGE_OF_TOTAL ? "1/1" : "1";
        DrawSideCell(dc, cells, cells.right, {tw::LoadAnsiResourceString(kPageLabelString).value_or(""), page},
                     {tw::LoadAnsiResourceString(kCreatedLabelString).value_or(""), FormattedDate(settings->creationDate)});
    }
}

void CReportSampleCtrl::DrawBody(tw::DeviceContext& dc, const tw::Rect& client) const
{
    tw::Rect r = client;
    r.Inflate(-5, -5);
    const bool barChart = settings->reportKind == REPORT_BAR_CHART;
    // A bar chart leaves the table the left third; a sheet uses the full width. For a client 310
    // wide the table runs from 5 to 106 and the chart from 105 to 305.
    const tw::Rect table{r.left, r.top, barChart ? r.left + r.Width() / 3 + 1 : r.right, r.bottom};
    // A bar chart lists only the first column, and not even that when it is hidden.
    const size_t columnCount = barChart ? 1 : settings->columns.size();

    dc.SelectFont(SchedulePointFont(dc, kBodyPoints));
    dc.SetBkMode(tw::TRANSPARENT);
    dc.SetTextColor(kBlack);
    dc.SetBkColor(kWhite);
    Outline(dc, table);
    const tw::Rect header{table.left, table.top, table.right, table.top + kHeaderHeight};
    const tw::Rect body{table.left, table.top + kBodyOffset, table.right, table.bottom};
    dc.FillSolidRect(header, settings->headerBackColor);

    // The shown columns share the table's width by their widths.
    struct Placed {
        const CScheduleColumn* column;
        int32_t left, right;
    };
    // Holds pointers into the settings' columns, valid for this one drawing.
    std::vector<Placed> placed;
    int32_t widthSum = 0;
    for (size_t i = 0; i < columnCount; ++i)
        if (settings->columns[i].IsShown())
            widthSum += settings->columns[i].width;
    // With every column hidden or of zero width nothing is placed, which also avoids a division by
    // zero.
    if (widthSum > 0) {
        // A whole percentage, so the columns may not fill the table exactly. Widths 100, 200 and
        // 300 in a table 300 wide give 50 percent and columns of 50, 100 and 150.
        const int32_t scale = tw::MulDiv(table.Width(), 100, widthSum);
        int32_t left = table.left;
        for (size_t i = 0; i < columnCount; ++i) {
            const CScheduleColumn& column = settings->columns[i];
            if (!column.IsShown())
                continue;
            const int32_t width = tw::MulDiv(column.width, scale, 100);
            placed.push_back({&column, left, left + width});
            // Neighbours overlap by one pixel to share a border, so the columns in the example end
            // 2 pixels short of the table's edge.
            left += width - 1;
        }
    }
    dc.SetTextColor(settings->headerTextColor);
    for (const Placed& p : placed) {
        const tw::Rect cell{p.left, header.top, p.right, header.bottom};
        Outline(dc, cell, settings->headerTextColor);
        DrawSpacedText(dc, Field(p.column->title.data(), p.column->title.size()), cell, SpacedText::kCentreMiddle);
    }

    dc.SetTextColor(kBlack);
    const uint32_t rowColours[] = {settings->level1Color, settings->level2Color, kWhite};
    const std::string duration = tw::LoadAnsiResourceString(kDurationSampleString).value_or("");
    for (int32_t i = 0; i < kSampleRows; ++i) {
        // A row is one pixel higher than the step, so each overlaps the next by a pixel, and the
        // last visible one is cut at the body's bottom.
        const tw::Rect row{table.left, body.top + kRowStep * i, table.right,
                           std::min(body.top + kRowStep * i + kRowHeight, body.bottom)};
        if (row.top >= body.bottom)
            break;
        dc.FillSolidRect(row, rowColours[i]);
        for (const Placed& p : placed) {
            const tw::Rect cell{p.left, row.top, p.right, row.bottom};
            switch (p.column->kind) {
            case COLUMN_TOPIC_NAME:
                // Each row is indented by one more space to suggest its depth in the topic tree.
                DrawSpacedText(dc, std::string(size_t(i), ' ') + "Sample Data1", cell, SpacedText::kLeftMiddle);
                break;
            case COLUMN_START:
                DrawSpacedText(dc, "20XX/01/01", cell, 0);
                DrawSpacedText(dc, "20XX/01/02", cell, SpacedText::kBottom);
                break;
            case COLUMN_END:
                DrawSpacedText(dc, "20XX/01/25", cell, 0);
                DrawSpacedText(dc, "20XX/01/27", cell, SpacedText::kBottom);
                break;
            case COLUMN_DURATION: DrawSpacedText(dc, duration, cell, SpacedText::kRightMiddle); break;
            case COLUMN_PROGRESS: DrawSpacedText(dc, "10 %", cell, SpacedText::kRightMiddle); break;
            default: break;
            }
        }
    }
    // Two row steps down, where the third row begins. The chart uses the same y below, so the line
    // runs on across both halves.
    const int32_t lineY = body.top + 32;
    DrawThinLine(dc, settings->hLineType, settings->hLineColor, {body.left, lineY}, {body.right, lineY});
    // Drawn after the rows because their fills would cover the separators.
    for (const Placed& p : placed)
        DrawThinLine(dc, LINE_SOLID, kBlack, {p.right - 1, body.top}, {p.right - 1, body.bottom});
    // The header and row fills have painted over the first outline of the table, so the borders
    // are drawn again.
    Outline(dc, header);
    Outline(dc, body);
    if (!barChart)
        return;

    // The time chart beside the topic names, one day 16 pixels wide.
    const tw::Rect chart{table.right - 1, r.top, r.right, r.bottom};
    // Rounded up so that a partly visible day still gets its cell: a width of 200 gives 12 whole
    // days and 8 pixels, hence 13.
    const int32_t days = chart.Width() / kDayWidth + (chart.Width() % kDayWidth ? 1 : 0);
    Outline(dc, chart);
    const tw::Rect chartHeader{chart.left, chart.top, chart.right, chart.top + kHeaderHeight};
    const tw::Rect chartBody{chart.left, chart.top + kBodyOffset, chart.right, chart.bottom};
    dc.FillSolidRect(chartHeader, settings->headerBackColor);
    dc.SetTextColor(settings->headerTextColor);
    std::vector<int32_t> tiers;
    // Unused tiers are dropped so that the remaining ones share the whole header height.
    for (int32_t tier : settings->tiers)
        if (tier != SCALE_NONE)
            tiers.push_back(tier);
    if (!tiers.empty()) {
        // The check above keeps the divisor from being zero. Two tiers give bands of 15 pixels and
        // three give 10, leaving one pixel over at the bottom.
        const int32_t bandHeight = kHeaderHeight / int32_t(tiers.size());
        for (size_t band = 0; band < tiers.size(); ++band) {
            const int32_t top = chartHeader.top + bandHeight * int32_t(band);
            DrawTierBand(dc, {chart.left, top, chart.right, top + bandHeight}, tiers[band], days,
                         settings->headerTextColor);
        }
    }
    DrawThinLine(dc, settings->hLineType, settings->hLineColor, {chartBody.left, lineY}, {chartBody.right, lineY});
    const int32_t gridStep = GridDays(settings->tiers) * kDayWidth;
    // Starts one step in, since the chart's outline already marks its left edge. Weeks give a line
    // every 112 pixels.
    for (int32_t x = chart.left + gridStep; x < chart.right; x += gridStep)
        DrawThinLine(dc, settings->vLineType, settings->vLineColor, {x, chartBody.top}, {x, chartBody.bottom});

    for (int32_t i = 0; i < kSampleRows; ++i) {
        // Each row is 64 darker. The third row subtracts 128, which the smallest component, 172,
        // still allows; a fourth would subtract 192 and wrap around in uint8_t.
        const int32_t shade = 64 * i;
        const uint32_t plan = tw::MakeColorRef(uint8_t(220 - shade), uint8_t(220 - shade), uint8_t(255 - shade));
        const uint32_t planBorder = tw::MakeColorRef(uint8_t(188 - shade), uint8_t(188 - shade), uint8_t(223 - shade));
        const uint32_t actual = tw::MakeColorRef(uint8_t(196 - shade), uint8_t(208 - shade), uint8_t(255 - shade));
        const uint32_t actualBorder = tw::MakeColorRef(uint8_t(172 - shade), uint8_t(172 - shade), uint8_t(207 - shade));
        // Each sample task starts two days after the one above and lasts five days.
        const int32_t left = chart.left + 2 * i * kDayWidth;
        // Two pixels are left free above and below, so a bar is 13 high. The second one runs from
        // 32 to 112 pixels right of the chart's left edge, unless the edge cuts it.
        const tw::Rect bar{left, chartBody.top + kRowStep * i + 2, std::min(left + kSampleBarDays * kDayWidth, chart.right),
                     chartBody.top + kRowStep * i + kRowHeight - 2};
        if (settings->barType == BARS_PLAN_AND_ACTUAL) {
            // The plan takes the upper 6 pixels and the actual bar the lower 7, starting a day
            // later to show a delay.
            const int32_t middle = bar.top + bar.Height() / 2;
            FillBarRect(dc, {bar.left, bar.top, bar.right, middle}, plan, planBorder);
            FillBarRect(dc, {bar.left + kDayWidth, middle, bar.right, bar.bottom}, actual, actualBorder);
        } else if (settings->barType == BARS_PLAN) {
            FillBarRect(dc, {bar.left, bar.top + 2, bar.right, bar.bottom - 2}, plan, planBorder);
        } else {
            // Any other bar type shows the actual bar alone, with the same one-day delay.
            FillBarRect(dc, {bar.left + kDayWidth, bar.top + 2, bar.right, bar.bottom - 2}, actual, actualBorder);
        }
    }
    // Grid lines and bars may have touched the borders, so these are drawn last.
    Outline(dc, chartHeader);
    Outline(dc, chartBody);
}
