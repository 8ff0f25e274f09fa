#pragma once
// The document's print and page block as the print code reads it: the print-area flag and the page
// header and footer. The block is kept as stored; these read and write its fields in place.
#include "platform/DrawingTypes.h"

#include <array>
#include <cstdint>
#include <string>

struct PageBandText {
    static constexpr uint8_t kBold = 8;
    static constexpr uint8_t kItalic = 4;
    static constexpr uint8_t kUnderline = 2;
    static constexpr uint8_t kStrikeOut = 1;

    int32_t pointSize = 0;
    uint8_t style = 0;
    tw::ColorRef color = 0;
    std::string face;
    uint32_t alignment = 0; // text alignment flags
    int32_t bandHeight = 0; // 0.1 mm
    std::string text;       // CP949
};

using PrintBlockBytes = std::array<uint8_t, 636>;

bool GetPrintAreaFlag(const PrintBlockBytes& block);
void SetPrintAreaFlag(PrintBlockBytes& block, bool on);
// The header (first) or the footer.
PageBandText ReadPageBand(const PrintBlockBytes& block, bool header);
void WritePageBand(PrintBlockBytes& block, bool header, const PageBandText& band);
