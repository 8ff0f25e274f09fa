#pragma once
// What a document file holds besides the map's objects: the header, the five information strings, the
// default style, and the print and schedule view blocks. The document keeps one; the open-file preview
// keeps one of its own to read a file into.
#include "sheet/DocFileHeader.h"
#include "sheet/ScheduleViewSettings.h"
#include "sheet/StyleRecord.h"

#include <array>
#include <cstdint>
#include <string>

struct DocumentFileData {
    static constexpr int32_t kInfoStringCount = 5;
    static constexpr int32_t kPrintBlockSize = 636;

    // Information strings in their stored order; an empty string is an absent one.
    enum InfoString { TITLE, KEYWORDS, AUTHOR, DEPARTMENT, DESCRIPTION };

    CDocFileHeader header;
    std::array<std::string, kInfoStringCount> infoStrings;
    CStyleRecord style;
    // The view's printing values, kept exactly as stored.
    std::array<uint8_t, kPrintBlockSize> printBlock = {};
    CScheduleViewSettings scheduleView;

    bool IsSchedulePaneShown() const { return scheduleView.panesShown != 0; }

    friend bool operator==(const DocumentFileData&, const DocumentFileData&) = default;
};
