// The map sent to a spreadsheet file: its outline on one worksheet of a new workbook (".xlsx"), which
// the desktop then opens.
#include "interchange/DocumentInterchange.h"

#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "interchange/OfficeConversion.h"
#include "interchange/OfficePackage.h"
#include "interchange/SpreadsheetOutline.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace {

constexpr uint32_t kSpreadsheetFilterString = 61636;
constexpr uint32_t kNothingToExportString = 62049;
constexpr uint32_t kExportFailedString = 61676;

QString ResourceText(uint32_t id)
{
    return tw::LoadResourceString(id).value_or(QString());
}

QWidget* MainWindow()
{
    return TheApp() ? TheApp()->MainFrame() : nullptr;
}

// The proposed name without its extension, as a workbook's name.
QString WorkbookName(const QString& proposed)
{
    const qsizetype dot = proposed.lastIndexOf(u'.');
    return (dot < 0 ? proposed : proposed.left(dot)) + QStringLiteral(".xlsx");
}

// The cursor shows the wait while the workbook is written.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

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
    choice.filter = ResourceText(kSpreadsheetFilterString);
    choice.overwritePrompt = true;
    if (!HasTopicTree(document->sheet)) {
        tw::Modal().MessageBox(MainWindow(), ResourceText(kNothingToExportString), QString(), tw::MB_ICONERROR);
        return;
    }
    if (!CanRunExcel())
        return;
    const std::optional<QString> chosen = tw::Modal().ChooseFile(MainWindow(), choice);
    if (!chosen)
        return;
    const QString path = ModernExportPath(*chosen);

    bool written = false;
    {
        WaitCursor wait;
        if (const std::optional<SpreadsheetWorksheet> outline = BuildOutlineWorksheet(document->sheet)) {
            OfficePackageWriter package;
            for (const auto& [part, bytes] : outline->PackageParts())
                package.Add(part, bytes);
            // The old file is replaced only once the new one is whole.
            written = package.Commit(path);
        }
    }
    if (!written) {
        tw::Modal().MessageBox(MainWindow(), ResourceText(kExportFailedString), QString(), tw::MB_ICONERROR);
        return;
    }
    // The workbook is left open for the user, in the desktop's program for spreadsheets.
    tw::OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
