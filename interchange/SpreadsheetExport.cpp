// The map sent to a spreadsheet file: its outline on one worksheet of a new workbook (".xlsx"), which
// the desktop then opens.
#include "interchange/DocumentInterchange.h"

#include "app/LoomworkDoc.h"
#include "interchange/OfficeConversion.h"
#include "interchange/OfficePackage.h"
#include "interchange/SpreadsheetMessages.h"
#include "interchange/SpreadsheetOutline.h"
#include "platform/DesktopServices.h"
#include "platform/WaitCursor.h"
#include "app/LoomworkApp.h"
#include "platform/ResourceStrings.h"

#include <QFileInfo>
#include <QUrl>

namespace {

constexpr uint32_t kSpreadsheetFilterString = 61636;
constexpr uint32_t kNothingToExportString = 62049;
constexpr uint32_t kExportFailedString = 61676;

// The proposed name without its extension, as a workbook's name.
QString WorkbookName(const QString& proposed)
{
    const qsizetype dot = proposed.lastIndexOf(u'.');
    return (dot < 0 ? proposed : proposed.left(dot)) + QStringLiteral(".xlsx");
}

} // namespace

bool CDocumentInterchange::CanRunExcel()
{
    // The workbook is written and read here; nothing has to be started.
    return true;
}

void CDocumentInterchange::ExportExcel(const QString& proposedName)
{
    if (!document)
        return;
    tw::FileChoice choice;
    choice.open = false;
    choice.defaultExtension = QStringLiteral("xlsx");
    choice.fileName = WorkbookName(proposedName.isEmpty() ? document->GetTitle() : proposedName);
    choice.filter = tw::ResourceText(kSpreadsheetFilterString);
    choice.overwritePrompt = true;
    if (!HasTopicTree(document->sheet)) {
        TellSpreadsheetUser(kNothingToExportString, kNoCaption, tw::MB_ICONERROR);
        return;
    }
    if (!CanRunExcel())
        return;
    const std::optional<QString> chosen = tw::Modal().ChooseFile(AppMainWindow(), choice);
    if (!chosen)
        return;
    const QString path = ModernExportPath(*chosen);

    bool written = false;
    {
        tw::WaitCursor wait;
        if (const std::optional<SpreadsheetWorksheet> outline = BuildOutlineWorksheet(document->sheet)) {
            OfficePackageWriter package;
            for (const auto& [part, bytes] : outline->PackageParts())
                package.Add(part, bytes);
            // The old file is replaced only once the new one is whole.
            written = package.Commit(path);
        }
    }
    if (!written) {
        TellSpreadsheetUser(kExportFailedString, kNoCaption, tw::MB_ICONERROR);
        return;
    }
    // The workbook is left open for the user, in the desktop's program for spreadsheets; without one it
    // stays where the user saved it.
    tw::OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
