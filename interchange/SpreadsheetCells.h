#pragma once
// Cell references of a worksheet ("A1", "AB5"): rows and columns count from 1.
#include <QString>

#include <cstdint>
#include <optional>

// The last column a two-letter reference can name ("ZZ").
inline constexpr int32_t kLastNamedColumn = 702;

// The column letters followed by the row number; empty for a column past kLastNamedColumn (or below 1).
QString CellName(int32_t row, int32_t column);

struct CellPosition {
    int32_t row = 0;
    int32_t column = 0;
};
// The row and column of a reference of up to three letters and a row number ("XFD1048576"); nothing
// for anything else.
std::optional<CellPosition> ParseCellName(QStringView reference);
