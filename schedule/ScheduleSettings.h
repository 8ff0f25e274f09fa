#pragma once
// The schedule subsystem's settings: the defaults of a document's schedule window settings, and the
// program-wide schedule report settings with their ini file.
#include "model/CalendarDate.h"
#include "platform/DrawingTypes.h"
#include "sheet/ScheduleViewSettings.h"

#include <QString>

#include <array>
#include <cstdint>

namespace tw {
class BinaryWriter;
}

// Which bars the schedule views and the report show.
enum ScheduleBarMode : int32_t { BARS_PLAN_AND_ACTUAL = 0, BARS_PLAN = 1, BARS_ACTUAL = 2 };
enum ScheduleReportKind : int32_t { REPORT_BAR_CHART = 0, REPORT_SHEET = 1 };
enum ReportPeriodKind : int32_t { PERIOD_WHOLE_PROJECT = 0, PERIOD_MONTH = 1, PERIOD_WEEK = 2, PERIOD_CUSTOM = 3 };
enum ReportPageNumberStyle : int32_t { PAGE_NUMBER = 0, PAGE_OF_TOTAL = 1 };

// The cells of the report's top and bottom tables; the centre cell counts only with both of its bits.
namespace ReportTableCells {
constexpr int32_t kLeft = 0x1000;
constexpr int32_t kCentre = 0x0110;
constexpr int32_t kRight = 0x0001;
constexpr int32_t kAll = kLeft | kCentre | kRight;
} // namespace ReportTableCells

// Fills the record with a new document's settings: panes hidden, 240 by 150 pixels, the five columns
// titled from the resource module, year, month and day tiers, the desktop's caption colours for the
// headers.
void InitScheduleViewSettings(CScheduleViewSettings& settings);

// The schedule report's layout, shared by every document. Its fields follow one another without gaps,
// 1159 bytes in all. A default-constructed record is all zero; BuiltIn() holds the values the program
// starts with.
struct CScheduleReportSettings {
    static constexpr int32_t kSize = 1159;
    static constexpr int32_t kColumnCount = CScheduleViewSettings::kColumnCount;
    static constexpr int32_t kTierCount = CScheduleViewSettings::kTierCount;
    static constexpr int32_t kLogoPathSize = 255;
    static constexpr int32_t kReservedSize = 60;

    static CScheduleReportSettings BuiltIn();

    int32_t size = 0;
    int32_t barType = 0;    // ScheduleBarMode
    int32_t reportKind = 0; // ScheduleReportKind
    int32_t topTableCells = 0; // ReportTableCells
    int32_t topTableHeight = 0;
    std::array<char, 64> department = {};
    std::array<char, 32> author = {};
    std::array<char, 64> title = {};
    int32_t periodKind = 0; // ReportPeriodKind
    DateText periodStart = {};
    DateText periodEnd = {};
    tw::LogFont topMainFont = tw::ZeroLogFont();
    tw::LogFont topSubFont = tw::ZeroLogFont();
    std::array<CScheduleColumn, kColumnCount> columns = {};
    std::array<int32_t, kTierCount> tiers = {}; // TimeScaleUnit, top band first
    int32_t cellHeight = 0;                     // pixels of a chart row
    uint32_t headerTextColor = 0;
    uint32_t headerBackColor = 0;
    uint32_t level1Color = 0; // rows of central topics
    uint32_t level2Color = 0; // rows of their children
    int32_t hLineType = 0;    // ScheduleLineType
    uint32_t hLineColor = 0;
    int32_t vLineType = 0;
    uint32_t vLineColor = 0;
    uint32_t holidayColor = 0;
    int32_t bottomTableCells = 0;
    int32_t bottomTableHeight = 0;
    std::array<char, kLogoPathSize> logoPath = {};
    std::array<char, 64> bottomTitle = {};
    int32_t pageNumberStyle = 0; // ReportPageNumberStyle
    DateText creationDate = {};
    tw::LogFont bottomMainFont = tw::ZeroLogFont();
    tw::LogFont bottomSubFont = tw::ZeroLogFont();
    int32_t showTopicNames = 0;
    std::array<uint8_t, kReservedSize> reserved = {};

    bool Write(tw::BinaryWriter& out) const;
    std::array<uint8_t, kSize> ToBytes() const;

    friend bool operator==(const CScheduleReportSettings&, const CScheduleReportSettings&) = default;
};

// Fills the record with a fresh report's settings: today's period, a holiday colour, page numbers of
// the total, and the list and chart taken from the document's view settings when given, else from the
// view defaults with report widths. The fonts stay zero.
void InitScheduleReportSettings(CScheduleReportSettings& report, const CScheduleViewSettings* view);

// Where the report settings are read from and written to.
struct ReportIniFiles {
    QString read;
    QString write;
};
// The ini file beside the help file, named like it with ".ini". Where that folder takes no files the
// settings are written to the user's folder, and read from there once they are.
ReportIniFiles LocateReportIni(const QString& helpFilePath, const QString& userFolder);
// Reads section "Schedule Report": a key that is missing, of another size or damaged leaves its field
// as it was.
void LoadScheduleReportSettings(CScheduleReportSettings& report, const QString& iniPath);
// Writes every key of the section; false when a key could not be written.
bool SaveScheduleReportSettings(const CScheduleReportSettings& report, const QString& iniPath);
