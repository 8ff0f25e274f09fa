#pragma once
// The values of a workbook's first worksheet (".xlsx"), read within a window of rows and columns, as
// the cells hold them: numbers, dates (numbers in a date or time format) and texts.
//
//   OfficePackageReader package;
//   if (!package.Open(path)) report(package.ErrorText());
//   QString error;
//   std::optional<SheetCells> cells = ReadFirstWorksheet(package, {255, 16}, error);
//   if (!cells) report(error);
//   QString text = CellText(cells->at({1, 1}), kPadNumbers);
#include <QDate>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

class OfficePackageReader;

struct SheetCellValue {
    enum Kind { kNumber, kDate, kText };
    Kind kind = kText;
    double number = 0;
    QDate date;
    QString text; // texts, and what a true/false or error cell shows
};

// The cells with a value, by row and column (both from 1).
using SheetCells = std::map<std::pair<int32_t, int32_t>, SheetCellValue>;

struct SheetWindow {
    int32_t lastRow = 0;
    int32_t lastColumn = 0;
};

// The first worksheet's cells inside the window (cells outside it are not kept); nothing, with the
// reason in error, for a package that is not a readable workbook.
std::optional<SheetCells> ReadFirstWorksheet(OfficePackageReader& package, const SheetWindow& window, QString& error);

// A cell value as map text: a whole number (within 0.00001) with "%8.0f", any other number with
// "%8.2f", both padded to eight characters; a date as "yyyy-MM-dd"; a text as it is.
QString CellValueText(const SheetCellValue& value);

// The date of a day number of the workbook's calendar (days from 1900, or from 1904); nothing for a
// day before the calendar's start.
std::optional<QDate> SerialDate(double serial, bool from1904);
// Whether a number format shows a date or a time: a built-in date or time format, or a format code
// with day, month, year, hour or second fields outside quoted text.
bool IsDateFormat(int32_t numFmtId, const QString& formatCode);
