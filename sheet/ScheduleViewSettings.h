#pragma once
// The document's schedule window settings: the size of the schedule panes beside the map, the five
// columns of the schedule list, the row colours, the three tiers of the Gantt time scale, the header
// colours and the grid lines. The document file stores the record whole, 424 bytes, after the print
// block; the bytes it does not use are kept as they were read.
#include <array>
#include <cstdint>

namespace tw {
class BinaryReader;
class BinaryWriter;
}

// What a schedule list column shows.
enum ScheduleColumnKind : int32_t {
    COLUMN_TOPIC_NAME = 1,
    COLUMN_START = 2,
    COLUMN_END = 3,
    COLUMN_DURATION = 4,
    COLUMN_PROGRESS = 5,
};

// The bands of the Gantt chart's time scale.
enum TimeScaleUnit : int32_t { SCALE_NONE = 0, SCALE_YEAR = 1, SCALE_QUARTER = 2, SCALE_MONTH = 3, SCALE_WEEK = 4,
                               SCALE_DAY = 5 };

// How grid lines are drawn.
enum ScheduleLineType : int32_t { LINE_NONE = 0, LINE_SOLID = 1, LINE_DOTTED = 2 };

// One column of the schedule list, laid out alike in the document's settings and the report's.
struct CScheduleColumn {
    static constexpr int32_t kSize = 48;
    static constexpr int32_t kTitleSize = 32;
    // Cells are centred on one line both ways.
    static constexpr int32_t kCellFormat = 37;
    static constexpr int32_t FLAG_SHOWN = 0x4;
    // Every column made by the program carries bit 0x1 besides being shown; nothing reads that bit.
    static constexpr int32_t kDefaultFlags = 0x1 | FLAG_SHOWN;

    std::array<char, kTitleSize> title = {}; // CP949, zero-terminated; bytes after the zero are kept
    int32_t width = 0;  // relative: only its share of the shown columns' widths counts
    int32_t format = 0; // text drawing flags of the cells
    int32_t kind = 0;   // ScheduleColumnKind
    int32_t flags = 0;

    bool IsShown() const { return (flags & FLAG_SHOWN) != 0; }
    bool Write(tw::BinaryWriter& out) const;
    bool Read(tw::BinaryReader& in);

    friend bool operator==(const CScheduleColumn&, const CScheduleColumn&) = default;
};

struct CScheduleViewSettings {
    static constexpr int32_t kSize = 424;
    static constexpr int32_t kColumnCount = 5;
    static constexpr int32_t kTierCount = 3;
    static constexpr int32_t kReservedSize = 60;
    static constexpr int32_t kTailReservedSize = 64;
    // The panes' size in pixels until the user changes it.
    static constexpr int32_t kDefaultListWidth = 240;
    static constexpr int32_t kDefaultUpperHeight = 150;

    int32_t size = 0;
    int32_t panesShown = 0; // 1 while the schedule list and Gantt panes are shown above the map
    int32_t listWidth = 0;  // pixels
    int32_t upperHeight = 0;
    std::array<CScheduleColumn, kColumnCount> columns = {};
    uint32_t centralColor = 0;    // row background of central topics, 0x00BBGGRR
    uint32_t firstLevelColor = 0; // row background of their children
    std::array<int32_t, kTierCount> tiers = {}; // TimeScaleUnit, top band first
    int32_t hLineType = 0;                      // ScheduleLineType of the row lines
    std::array<uint8_t, kReservedSize> reserved = {};
    uint32_t headerTextColor = 0;
    uint32_t headerBackColor = 0;
    uint32_t hLineColor = 0;
    int32_t vLineType = 0; // ScheduleLineType of the chart's grid
    uint32_t vLineColor = 0;
    std::array<uint8_t, kTailReservedSize> tailReserved = {};

    bool Write(tw::BinaryWriter& out) const;
    // Reads all 424 bytes; false and the record unchanged when fewer arrive.
    bool Read(tw::BinaryReader& in);
    std::array<uint8_t, kSize> ToBytes() const;
    static CScheduleViewSettings FromBytes(const std::array<uint8_t, kSize>& bytes);

    friend bool operator==(const CScheduleViewSettings&, const CScheduleViewSettings&) = default;
};
