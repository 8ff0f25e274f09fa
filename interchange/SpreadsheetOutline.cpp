/*
 * Lays the topic trees of a map out on a worksheet and gives the cells their look by depth.
 * BuildOutlineWorksheet walks the trees twice in the same order: WriteSheetRows fills the cells
 * and settles the number of rows, then FormatSheetRows revisits those rows. Whole columns are
 * formatted between the two walks, so that a row's look replaces that of its columns. Both walks
 * must pass over the same null entries, or a look would land on another topic's row.
 */
#include "interchange/SpreadsheetOutline.h"

#include "interchange/DocumentInterchange.h"
#include "interchange/SpreadsheetCells.h"
#include "model/Topic.h"
#include "platform/TextCodec.h"
#include "sheet/MapSheet.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::array<tw::ColorRef, 7> kDepthColours = {
    tw::MakeColorRef(0xCC, 0x99, 0xFF), tw::MakeColorRef(0x99, 0xCC, 0xFF), tw::MakeColorRef(0xCC, 0xFF, 0xFF),
    tw::MakeColorRef(0xCC, 0xFF, 0xCC), tw::MakeColorRef(0xFF, 0xFF, 0x99), tw::MakeColorRef(0xFF, 0xCC, 0x99),
    tw::MakeColorRef(0xFF, 0x99, 0xCC),
};
constexpr tw::ColorRef kDeepColour = tw::MakeColorRef(0xFF, 0xFF, 0xFF);
constexpr int32_t kTopFontSize = 14;
constexpr int32_t kSmallestFontSize = 10;
constexpr double kTopColumnWidth = 16;
constexpr double kColumnWidth = 14;
// The row pass wraps the texts of its cells; the column pass leaves wrapping as it is.
constexpr bool kWrapText = true;
constexpr bool kKeepWrapping = false;
// An empty label still takes its cell, as a blank.
const QString kBlankLabel = QStringLiteral(" ");

// A label or note as a cell holds it: line breaks are single line feeds.
QString CellText(std::string text)
{
    CDocumentInterchange::ToLineFeeds(text);
    return tw::FromAnsi(text);
}

void GiveDepthLook(SpreadsheetWorksheet& sheet, const CellRange& range, int32_t depth, bool wrapText)
{
    // Wrapping is only ever switched on here, so a pass without it leaves each cell's setting
    // alone.
    sheet.ChangeFormat(range, [depth, wrapText](CellFormat& format) {
        if (wrapText)
            format.wrapText = true;
        format.fontSize = SheetFontSize(depth);
        format.bold = depth == 0;
        format.fill = SheetDepthColour(depth);
    });
}

template <typename Visit>
void ForEachTopicTree(const CMapSheet& map, Visit visit)
{
    // The list holds untyped pointers: the kind is tested before the cast to CTopic, and null
    // entries and other objects are passed over.
    for (void* entry : map.topLevel) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_TOPIC)
            visit(*static_cast<CTopic*>(object));
    }
}

} // namespace

tw::ColorRef SheetDepthColour(int32_t depth)
{
    return depth >= 0 && depth < int32_t(kDepthColours.size()) ? kDepthColours[size_t(depth)] : kDeepColour;
}

int32_t SheetFontSize(int32_t depth)
{
    return std::max(kTopFontSize - 2 * depth, kSmallestFontSize);
}

double SheetColumnWidth(int32_t depth)
{
    return depth == 0 ? kTopColumnWidth : kColumnWidth;
}

void WriteSheetRows(SpreadsheetWorksheet& sheet, const CTopic& topic, int32_t& row)
{
    const int32_t column = topic.depth + 1;
    const QString text = CellText(topic.GetText(true));
    sheet.SetText(row, column, text.isEmpty() ? kBlankLabel : text);
    if (!topic.note.empty())
        sheet.SetText(row, column + 1, CellText(topic.note));
    // A note shares its topic's row while the children start on the next one, so a child, which
    // has the same column as the note, does not overwrite it.
    ++row;
    for (void* entry : topic.children) {
        if (entry)
            WriteSheetRows(sheet, *static_cast<CTopic*>(entry), row);
    }
}

// On entry row is the topic's own row and on return that of its last descendant, not the one below
// it as in WriteSheetRows; hence the step down before each child.
void FormatSheetRows(SpreadsheetWorksheet& sheet, const CTopic& topic, int32_t& row, int32_t lastColumn)
{
    const int32_t depth = topic.depth;
    const CellRange range{row, depth + 1, row, lastColumn};
    sheet.SetColumnWidth(range, SheetColumnWidth(depth));
    GiveDepthLook(sheet, range, depth, kWrapText);
    for (void* entry : topic.children) {
        if (!entry)
            continue;
        ++row;
        FormatSheetRows(sheet, *static_cast<CTopic*>(entry), row, lastColumn);
    }
}

bool HasTopicTree(const CMapSheet& map)
{
    bool found = false;
    ForEachTopicTree(map, [&found](const CTopic&) { found = true; });
    return found;
}

std::optional<SpreadsheetWorksheet> BuildOutlineWorksheet(const CMapSheet& map)
{
    SpreadsheetWorksheet sheet;
    // Write pass: the deepest level shown counts over all trees, so every tree gets the same columns,
    // two more than that level: the deepest topics' column and their notes'.
    int32_t nextRow = 1;
    int32_t deepest = 0;
    int32_t lastColumn = 0;
    ForEachTopicTree(map, [&](const CTopic& root) {
        WriteSheetRows(sheet, root, nextRow);
        root.GetMaxVisibleDepth(deepest);
        lastColumn = std::max(lastColumn, deepest + 1);
    });
    ++lastColumn;
    // Collapsed topics are written too and may reach further right than the visible depth, so the
    // columns really used are checked as well. A nextRow still at 1 means that nothing was
    // written.
    if (nextRow == 1 || std::max(lastColumn, sheet.LastUsedColumn()) > kLastNamedColumn)
        return std::nullopt;

    const int32_t lastRow = nextRow - 1;
    // Cells to the left of a topic keep this column look, because the row pass starts at the
    // topic's own column.
    for (int32_t column = 1; column <= lastColumn; ++column) {
        const int32_t depth = column - 1;
        sheet.SetColumnWidth({1, column, lastRow, column}, SheetColumnWidth(depth));
        GiveDepthLook(sheet, {1, column, lastRow, column}, depth, kKeepWrapping);
    }
    // Starts above the sheet because each tree steps down first: after a first tree of three rows,
    // the next begins at row 4.
    int32_t row = 0;
    ForEachTopicTree(map, [&](const CTopic& root) {
        ++row;
        FormatSheetRows(sheet, root, row, lastColumn);
    });
    // The border block reaches one row past the outline, as it always has.
    sheet.ChangeFormat({1, 1, nextRow, lastColumn}, [](CellFormat& format) { format.thinBorders = true; });
    return sheet;
}
