// A new map read from a spreadsheet file: in each row of the first worksheet, the first filled cell of
// the first fifteen columns is a topic at the depth of its column, and the cell to its right its note.
#include "interchange/DocumentInterchange.h"

#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "interchange/OfficeConversion.h"
#include "interchange/OfficePackage.h"
#include "interchange/SpreadsheetMessages.h"
#include "interchange/SpreadsheetRead.h"
#include "model/CommandIds.h"
#include "model/Topic.h"
#include "platform/DesktopServices.h"
#include "platform/TextCodec.h"
#include "platform/WaitCursor.h"
#include "platform/ResourceStrings.h"

#include <vector>

namespace {

constexpr int32_t kLastRowRead = 255;
constexpr int32_t kLastTopicColumn = 15;
// Rows above the first topic may be empty; from then on an empty row ends the outline.
constexpr int32_t kLeadingRowsAllowed = 2;

constexpr uint32_t kDefaultTitleString = 61625;
constexpr uint32_t kCannotStartString = 62175;
constexpr uint32_t kImportFailedString = 61675;
constexpr uint32_t kNothingReadString = 62049;

// A cell's text as the map keeps it: CP949 with CR LF line breaks.
std::string MapText(const QString& text)
{
    std::string bytes = tw::ToAnsi(text);
    CDocumentInterchange::ToCrLf(bytes);
    return bytes;
}

// The first worksheet's cells, an old binary workbook converted first; nothing after telling the user.
std::optional<SheetCells> ReadWorkbookCells(const QString& path)
{
    tw::WaitCursor wait;
    OfficeConversion conversion;
    QString source = path;
    if (IsOldOfficeFormat(path)) {
        switch (conversion.Convert(path, QStringLiteral("xlsx"))) {
        case OfficeConversion::kNotAvailable:
            TellSpreadsheetUser(kCannotStartString, kSpreadsheetProductNameString, tw::MB_OK);
            return std::nullopt;
        case OfficeConversion::kFailed:
            qWarning("Thoughtweaver: the old workbook was not converted: %s", qUtf8Printable(conversion.ErrorText()));
            TellSpreadsheetUser(kImportFailedString, kNoCaption, tw::MB_ICONERROR);
            return std::nullopt;
        case OfficeConversion::kConverted: source = conversion.ConvertedPath(); break;
        }
    }
    OfficePackageReader package;
    QString error;
    std::optional<SheetCells> cells;
    if (package.Open(source))
        cells = ReadFirstWorksheet(package, {kLastRowRead, kLastTopicColumn + 1}, error);
    else
        error = package.ErrorText();
    if (!cells) {
        // The user is told the import failed; why is kept for whoever looks into it.
        qWarning("Thoughtweaver: the workbook was not read: %s", qUtf8Printable(error));
        TellSpreadsheetUser(kImportFailedString, kNoCaption, tw::MB_ICONERROR);
    }
    return cells;
}

} // namespace

void CDocumentInterchange::ImportExcel(const QString& path)
{
    if (!document)
        return;
    const std::optional<SheetCells> cells = ReadWorkbookCells(path);
    if (!cells) {
        CloseNewDocument();
        return;
    }
    BuildMapFromCells(*cells);
    if (document->sheet.topLevel.IsEmpty()) {
        TellSpreadsheetUser(kNothingReadString, kSpreadsheetProductNameString, tw::MB_OK);
        CloseNewDocument();
        return;
    }
    ShowImportedMap();
}

void CDocumentInterchange::BuildMapFromCells(const SheetCells& cells)
{
    std::vector<CTopic*> levelChain; // the topic read last at each depth
    document->sheet.DeleteContents();
    for (int32_t row = 1, rowsDone = 0; row <= kLastRowRead; ++row) {
        int32_t column = 1;
        auto cell = cells.find({row, column});
        while (cell == cells.end() && column < kLastTopicColumn)
            cell = cells.find({row, ++column});
        const bool found = cell != cells.end();
        CTopic* made = nullptr;
        if (found) {
            const std::string text = MapText(CellValueText(cell->second).trimmed());
            if (column == 1) {
                made = AddImportedRoot(text);
                if (made && document->GetTitle().isEmpty())
                    document->SetTitle(text.empty() ? tw::ResourceText(kDefaultTitleString) : tw::FromAnsi(text));
            } else if (levelChain.size() >= size_t(column - 1)) {
                made = levelChain[size_t(column - 2)]->AddChildWithText(text, nullptr);
            }
        }
        if (made) {
            if (levelChain.size() < size_t(column))
                levelChain.push_back(made);
            else
                levelChain[size_t(column - 1)] = made;
            const auto note = cells.find({row, column + 1});
            if (note != cells.end()) {
                made->note = MapText(CellValueText(note->second));
                made->UpdateNoteIndicator();
            }
        }
        GrowCanvasAroundNewest();
        if (!found && rowsDone >= kLeadingRowsAllowed)
            break;
        ++rowsDone;
    }
    PlaceNewestRoot();
    GrowCanvasAroundNewest();
}
