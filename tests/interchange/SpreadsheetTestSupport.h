#pragma once
// Spreadsheet files in the interchange tests: a written workbook read back independently of the
// import (cell texts, their look, column widths), and hand-made workbooks for the import.
#include "support/InterchangeFixture.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <optional>

// What a written cell shows.
struct WrittenCell {
    QString text;
    int32_t fontSize = 0;
    bool bold = false;
    QString fill; // the solid fill as the file keeps it ("FFCC99FF"); empty without one
    bool wrap = false;
    bool thinBorders = false; // thin on all four sides
    friend bool operator==(const WrittenCell&, const WrittenCell&) = default;
};

struct WrittenSheet {
    std::map<QString, WrittenCell> cells; // by reference, "A1"
    // Each column's width as the spreadsheet shows it, in pixels of the normal font's 7-pixel digits.
    std::map<int32_t, int32_t> columnPixels;
};

// The first worksheet of a workbook this program wrote; nothing when a part is missing or unreadable.
std::optional<WrittenSheet> ReadWrittenSheet(const QString& path);

// A worksheet part holding those rows (<row> elements).
QString WorksheetXml(const QString& rows);
// A workbook package whose only worksheet is that part, with the styles part's cellXfs and numFmts
// (empty: a workbook without styles) and shared strings (the <si> items; empty: none), written to path.
bool WriteHandMadeWorkbook(const QString& path, const QString& worksheet, const QString& numFmts = {},
                           const QString& cellXfs = {}, const QString& sharedStrings = {});

// The messages the spreadsheet exchange shows (string resources).
inline constexpr uint32_t kProductNameString = 61603;
inline constexpr uint32_t kImportFailedString = 61675;
inline constexpr uint32_t kExportFailedString = 61676;
inline constexpr uint32_t kNothingToExportString = 62049;

// The interchange fixture with a folder for the workbooks.
class SpreadsheetFixture : public InterchangeFixture {
protected:
    SpreadsheetFixture() { EXPECT_TRUE(folder.isValid()); }

    QString PathOf(const QString& name) const { return folder.filePath(name); }
    // Exactly one message box was shown: that string, with that caption string (0: none) and style.
    void ExpectOneBox(uint32_t text, uint32_t caption, uint32_t style) const;

    QTemporaryDir folder;
};
