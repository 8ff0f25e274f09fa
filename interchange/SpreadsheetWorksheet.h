#pragma once
// One worksheet being built for a spreadsheet file (".xlsx"): cell texts, cell formats and column
// widths, changed range by range the way a spreadsheet program changes them (a later change to a cell
// wins), then written as the parts of a workbook package.
//
//   SpreadsheetWorksheet sheet;
//   sheet.SetText(1, 1, u"A"_s);
//   sheet.ChangeFormat({1, 1, 3, 3}, [](CellFormat& f) { f.bold = true; });
//   for (const auto& [name, bytes] : sheet.PackageParts()) writer.Add(name, bytes);
#include "platform/DrawingTypes.h"

#include <QByteArray>
#include <QString>

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// What a cell looks like; the default is the workbook's normal style.
struct CellFormat {
    std::optional<tw::ColorRef> fill; // a solid fill, as a Windows colour
    int32_t fontSize = 0;             // points; 0 keeps the normal font's size
    bool bold = false;
    bool wrapText = false;
    bool thinBorders = false; // a thin line on all four sides
    auto operator<=>(const CellFormat&) const = default;
};

// The rectangle between two corner cells, given in either order.
struct CellRange {
    int32_t firstRow = 1;
    int32_t firstColumn = 1;
    int32_t lastRow = 1;
    int32_t lastColumn = 1;
};

class SpreadsheetWorksheet {
public:
    // The normal style's font: Calibri at 11 points, whose widest digit is 7 pixels wide.
    static constexpr int32_t kNormalFontSize = 11;
    static constexpr int32_t kNormalDigitWidth = 7;

    void SetText(int32_t row, int32_t column, const QString& text);
    // Sets the width, in characters of the normal font, of every column the range spans.
    void SetColumnWidth(const CellRange& range, double characters);
    void ChangeFormat(const CellRange& range, const std::function<void(CellFormat&)>& change);

    // The last column holding a text or a format, 0 for an empty sheet.
    int32_t LastUsedColumn() const;

    // The parts of a workbook holding this sheet as its only worksheet, named as in the package.
    std::vector<std::pair<QString, QByteArray>> PackageParts() const;

private:
    // The height in points a row needs for its texts (wrapped where their cells wrap); nothing when the
    // normal height does.
    std::optional<double> RowHeight(int32_t row) const;

    using CellKey = std::pair<int32_t, int32_t>; // row, column: the order rows and cells are written
    QByteArray WorksheetPart(const std::map<CellFormat, int32_t>& styleIds,
                             const std::map<QString, int32_t>& stringIds) const;

    std::map<CellKey, QString> texts_;
    std::map<CellKey, CellFormat> formats_;
    std::map<int32_t, double> columnWidths_;
};
