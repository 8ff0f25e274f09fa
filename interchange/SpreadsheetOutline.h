#pragma once
// A map's outline laid out on a worksheet: one row per topic, the topic's text in the column of its
// depth and its note in the column to its right, coloured, sized and bordered by depth.
#include "interchange/SpreadsheetWorksheet.h"

#include <cstdint>
#include <optional>

class CMapSheet;
class CTopic;

// The look of a depth's cells: a solid colour (white from depth 7 on), the font size (14 points at the
// top, two less a level down to 10) with bold at depth 0 only, and the column width in characters.
tw::ColorRef SheetDepthColour(int32_t depth);
int32_t SheetFontSize(int32_t depth);
double SheetColumnWidth(int32_t depth);

// Writes the topic and, in order, all its descendants (collapsed or not) from the row given, which is
// left one below the last row written.
void WriteSheetRows(SpreadsheetWorksheet& sheet, const CTopic& topic, int32_t& row);
// Gives the topic's row, from its depth's column to lastColumn, its depth's look; then the rows of its
// descendants, each one further down.
void FormatSheetRows(SpreadsheetWorksheet& sheet, const CTopic& topic, int32_t& row, int32_t lastColumn);

// Whether the map holds a topic tree to write.
bool HasTopicTree(const CMapSheet& map);
// Every topic tree of the map written and formatted; nothing when the map holds no topic tree or the
// outline would need a column past the last a reference can name.
std::optional<SpreadsheetWorksheet> BuildOutlineWorksheet(const CMapSheet& map);
