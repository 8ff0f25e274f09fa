// The defaults of the document's schedule window settings and of the schedule report settings.
#include "schedule/ScheduleSettings.h"

#include "platform/BinaryStream.h"
#include "platform/SystemColors.h"
#include "platform/TextCodec.h"
#include "sheet/StringHelpers.h"

#include <QBuffer>

#include <algorithm>

namespace {

constexpr uint32_t kColumnTitlesString = 62103;
constexpr std::array<int32_t, CScheduleViewSettings::kColumnCount> kViewColumnWidths = {180, 100, 100, 60, 60};
// The view widths divided by five, so both sets have the same proportions: 180 to 100 is 36 to 20.
constexpr std::array<int32_t, CScheduleViewSettings::kColumnCount> kReportColumnWidths = {36, 20, 20, 12, 12};
constexpr uint32_t kCentralRowColor = 0xE3C0C0;
constexpr uint32_t kFirstLevelRowColor = 0xFFDCDC;
constexpr uint32_t kGridLineColor = 0xC0C0C0;
constexpr std::array<int32_t, CScheduleViewSettings::kTierCount> kDefaultTiers = {SCALE_YEAR, SCALE_MONTH, SCALE_DAY};
constexpr int32_t kTableHeight = 40;
constexpr int32_t kCellHeight = 20;
constexpr uint32_t kFreshReportHolidayColor = 0xC8C8FF;

// The five columns in kind order with the given widths; titled from the resource module when asked.
enum class Titles { Empty, FromResources };
// With Titles::Empty the names stay empty strings, and the columns differ from the titled ones in
// nothing else.
std::array<CScheduleColumn, CScheduleViewSettings::kColumnCount> DefaultColumns(
    const std::array<int32_t, CScheduleViewSettings::kColumnCount>& widths, Titles titles)
{
    std::array<std::string, CScheduleViewSettings::kColumnCount> names;
    // One resource string holds the titles separated by commas. They are matched to the columns by
    // position, so their order must be the kind order.
    if (titles == Titles::FromResources)
        SplitResourceString(kColumnTitlesString, names.data(), CScheduleViewSettings::kColumnCount, ',');
    std::array<CScheduleColumn, CScheduleViewSettings::kColumnCount> columns;
    for (size_t i = 0; i < columns.size(); ++i) {
        tw::SetFieldText(columns[i].title.data(), CScheduleColumn::kTitleSize, names[i]);
        columns[i].width = widths[i];
        columns[i].format = CScheduleColumn::kCellFormat;
        // The kind follows from the index, which needs the column kinds to be consecutive values
        // starting at the topic name.
        columns[i].kind = COLUMN_TOPIC_NAME + int32_t(i);
        columns[i].flags = CScheduleColumn::kDefaultFlags;
    }
    return columns;
}

// A negative height asks for a character height and a positive one for a cell height, as in a
// Windows LOGFONT. The fields not set here stay zero.
tw::LogFont Arial(int32_t height, int32_t weight)
{
    tw::LogFont font = tw::ZeroLogFont();
    font.height = height;
    font.weight = weight;
    font.charSet = tw::DEFAULT_CHARSET;
    tw::SetFieldText(font.faceName, tw::LogFont::kFaceSize, "Arial");
    return font;
}

} // namespace

void InitScheduleViewSettings(CScheduleViewSettings& settings)
{
    // Starting from a fresh value drops whatever the caller had in the record, so nothing old
    // survives in a field that is not set below.
    settings = CScheduleViewSettings{};
    settings.size = CScheduleViewSettings::kSize;
    settings.panesShown = 0;
    settings.listWidth = CScheduleViewSettings::kDefaultListWidth;
    settings.upperHeight = CScheduleViewSettings::kDefaultUpperHeight;
    settings.columns = DefaultColumns(kViewColumnWidths, Titles::FromResources);
    settings.centralColor = kCentralRowColor;
    settings.firstLevelColor = kFirstLevelRowColor;
    settings.tiers = kDefaultTiers;
    settings.hLineType = LINE_NONE;
    // The system colours are read once, at this moment. The settings hold the values themselves
    // and do not follow a later change of the system's scheme.
    settings.headerTextColor = tw::SystemColor(tw::SystemColorRole::CaptionText);
    settings.headerBackColor = tw::SystemColor(tw::SystemColorRole::ActiveCaption);
    settings.hLineColor = kGridLineColor;
    settings.vLineType = LINE_NONE;
    settings.vLineColor = kGridLineColor;
}

// Takes nothing from a view, the resources, the system colours or the clock, so the values it sets
// are the same on each run. The period and the creation date are not set here, unlike in
// InitScheduleReportSettings.
CScheduleReportSettings CScheduleReportSettings::BuiltIn()
{
    CScheduleReportSettings r;
    r.size = kSize;
    r.barType = BARS_PLAN_AND_ACTUAL;
    r.reportKind = REPORT_BAR_CHART;
    r.topTableCells = r.bottomTableCells = ReportTableCells::kAll;
    r.topTableHeight = r.bottomTableHeight = kTableHeight;
    r.topMainFont = r.bottomMainFont = Arial(-32, tw::FW_BOLD);
    r.topSubFont = r.bottomSubFont = Arial(-12, tw::FW_NORMAL);
    // The map view titles the columns from the document before they are first used.
    r.columns = DefaultColumns(kReportColumnWidths, Titles::Empty);
    r.tiers = kDefaultTiers;
    r.cellHeight = kCellHeight;
    r.headerTextColor = 0xFFFFFF;
    r.headerBackColor = 0x400000;
    r.level1Color = kCentralRowColor;
    r.level2Color = kFirstLevelRowColor;
    r.hLineType = LINE_SOLID;
    r.hLineColor = kGridLineColor;
    r.vLineType = LINE_NONE;
    r.vLineColor = kGridLineColor;
    r.holidayColor = 0xDCDCFF;
    r.pageNumberStyle = PAGE_NUMBER;
    return r;
}

// The order of the calls is the byte layout of the stored record, so moving, adding or resizing a
// field shifts what follows it. Writing stops at the first failure and returns false, with the
// earlier fields already in the stream.
bool CScheduleReportSettings::Write(tw::BinaryWriter& out) const
{
    // Text goes out at the full size of its field with no length in front, unused bytes included,
    // which keeps the later fields at fixed offsets.
    auto text = [&out](const auto& field) { return out.Write(field.data(), int64_t(field.size())); };
    if (!out.WriteI32(size) || !out.WriteI32(barType) || !out.WriteI32(reportKind) || !out.WriteI32(topTableCells) ||
        !out.WriteI32(topTableHeight) || !text(department) || !text(author) || !text(title) ||
        !out.WriteI32(periodKind) || !text(periodStart) || !text(periodEnd) || !tw::WriteLogFont(out, topMainFont) ||
        !tw::WriteLogFont(out, topSubFont))
        return false;
    for (const CScheduleColumn& column : columns)
        if (!column.Write(out))
            return false;
    for (int32_t tier : tiers)
        if (!out.WriteI32(tier))
            return false;
    return out.WriteI32(cellHeight) && out.WriteU32(headerTextColor) && out.WriteU32(headerBackColor) &&
           out.WriteU32(level1Color) && out.WriteU32(level2Color) && out.WriteI32(hLineType) &&
           out.WriteU32(hLineColor) && out.WriteI32(vLineType) && out.WriteU32(vLineColor) &&
           out.WriteU32(holidayColor) && out.WriteI32(bottomTableCells) && out.WriteI32(bottomTableHeight) &&
           text(logoPath) && text(bottomTitle) && out.WriteI32(pageNumberStyle) && text(creationDate) &&
           tw::WriteLogFont(out, bottomMainFont) && tw::WriteLogFont(out, bottomSubFont) &&
           out.WriteI32(showTopicNames) && text(reserved);
}

// The record as Write lays it out, in a block of exactly kSize bytes.
std::array<uint8_t, CScheduleReportSettings::kSize> CScheduleReportSettings::ToBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    Write(out);
    std::array<uint8_t, kSize> image = {};
    // The smaller of the two sizes bounds the copy: a shorter image leaves zeros at the end, and a
    // longer one is cut at kSize.
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), kSize), image.begin());
    return image;
}

// Resets the whole record, then takes columns, tiers, colours and line types from the view when
// there is one and from the defaults when it is null. The remaining values set here are the same
// in both cases.
void InitScheduleReportSettings(CScheduleReportSettings& report, const CScheduleViewSettings* view)
{
    CScheduleReportSettings& r = report;
    r = CScheduleReportSettings{};
    r.size = CScheduleReportSettings::kSize;
    r.barType = BARS_PLAN_AND_ACTUAL;
    r.reportKind = REPORT_BAR_CHART;
    r.topTableCells = r.bottomTableCells = ReportTableCells::kAll;
    r.topTableHeight = r.bottomTableHeight = kTableHeight;
    r.periodKind = PERIOD_WHOLE_PROJECT;
    // The period dates are filled with today's start and end even though the period kind is the
    // whole project.
    r.periodStart = CCalendarDate::GetToday().ToText();
    r.periodEnd = CCalendarDate::GetTodayEnd().ToText();
    r.cellHeight = kCellHeight;
    if (view) {
        // The columns are copied whole, so titles and widths changed in the view carry over to the
        // report.
        r.columns = view->columns;
        r.tiers = view->tiers;
        r.headerTextColor = view->headerTextColor;
        r.headerBackColor = view->headerBackColor;
        r.level1Color = view->centralColor;
        r.level2Color = view->firstLevelColor;
        r.hLineType = view->hLineType;
        r.hLineColor = view->hLineColor;
        r.vLineType = view->vLineType;
        r.vLineColor = view->vLineColor;
    } else {
        // There is no view to supply titles here, so they come from the resources, whereas BuiltIn
        // leaves them empty.
        r.columns = DefaultColumns(kReportColumnWidths, Titles::FromResources);
        r.tiers = kDefaultTiers;
        r.headerTextColor = tw::SystemColor(tw::SystemColorRole::CaptionText);
        r.headerBackColor = tw::SystemColor(tw::SystemColorRole::ActiveCaption);
        r.level1Color = kCentralRowColor;
        r.level2Color = kFirstLevelRowColor;
        // Solid lines apply without a view. A view fresh from InitScheduleViewSettings has
        // LINE_NONE, so a report based on it starts without horizontal lines.
        r.hLineType = LINE_SOLID;
        r.hLineColor = kGridLineColor;
        r.vLineType = LINE_NONE;
        r.vLineColor = kGridLineColor;
    }
    // Set after the branches because the holiday colour is not taken from the view. It differs
    // from the 0xDCDCFF of BuiltIn, as does the page number style below, so the two sets of
    // defaults are not interchangeable.
    r.holidayColor = kFreshReportHolidayColor;
    r.pageNumberStyle = PAGE_OF_TOTAL;
    r.creationDate = CCalendarDate::GetToday().ToText();
}
