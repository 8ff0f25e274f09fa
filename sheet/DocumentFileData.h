#pragma once
// What a document file holds besides the map's objects: the header, the five information strings, the
// default style, and the print and schedule view blocks. The document keeps one; the open-file preview
// keeps one of its own to read a file into.
#include "sheet/DocFileHeader.h"
#include "sheet/StyleRecord.h"

#include <array>
#include <cstdint>
#include <string>

struct DocumentFileData {
    static constexpr int32_t kInfoStringCount = 5;
    static constexpr int32_t kPrintBlockSize = 636;
    static constexpr int32_t kScheduleBlockSize = 424;

    // Information strings in their stored order; an empty string is an absent one.
    enum InfoString { TITLE, KEYWORDS, AUTHOR, DEPARTMENT, DESCRIPTION };

    CDocFileHeader header;
    std::array<std::string, kInfoStringCount> infoStrings;
    CStyleRecord style;
    // The view's printing values and the schedule views' settings, kept exactly as stored.
    std::array<uint8_t, kPrintBlockSize> printBlock = {};
    std::array<uint8_t, kScheduleBlockSize> scheduleBlock = {};

    // The schedule view block's second value: non-zero when the schedule pane is shown.
    bool IsSchedulePaneShown() const;

    friend bool operator==(const DocumentFileData&, const DocumentFileData&) = default;
};
