// The main window's import commands: each makes a new map from another program's file.
#include "app/MainFrame.h"

#include "app/LoomworkDoc.h"
#include "dialogs/TemplateDialogs.h"
#include "interchange/DocumentInterchange.h"
#include "model/CommandIds.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"

#include <algorithm>
#include <array>

namespace {

// The file chooser of each office import: the filter string (the modern and the old extension) and
// the default extension.
struct ImportChooser {
    // The key by which OnImport finds the row; the order of the rows does not matter.
    uint32_t command;
    uint32_t filterString;
    const char* defaultExtension;
};
constexpr std::array<ImportChooser, 4> kImportChoosers = {{
    {ID_IMPORT_WORD, 61610, "doc"},
    {ID_IMPORT_POWERPOINT, 61611, "ppt"},
    {ID_IMPORT_EXCEL, 61636, "xls"},
    {ID_IMPORT_HWP, 61674, "hwp"},
}};

// The text import has no row above, since it needs no back end check and asks for a template
// before it makes the map.
constexpr uint32_t kTextFilterString = 61612;

} // namespace

// Pairs each office command with the check and the import of its back end. Each of these commands
// also needs a row in kImportChoosers, or OnImport registers nothing for it.
void CMainFrame::RegisterImportCommands()
{
    OnImport(ID_IMPORT_WORD, &CDocumentInterchange::CanRunWord, &CDocumentInterchange::ImportWord);
    OnImport(ID_IMPORT_POWERPOINT, &CDocumentInterchange::CanRunPowerPoint, &CDocumentInterchange::ImportPowerPoint);
    OnImport(ID_IMPORT_HWP, &CDocumentInterchange::CanRunHwp, &CDocumentInterchange::ImportHwp);
    OnImport(ID_IMPORT_EXCEL, &CDocumentInterchange::CanRunExcel, &CDocumentInterchange::ImportExcel);
    OnCommand(ID_IMPORT_TEXT, [this] {
        tw::FileChoice choice;
        choice.open = true;
        choice.defaultExtension = QStringLiteral("txt");
        choice.filter = tw::LoadResourceString(kTextFilterString).value_or(QString());
        choice.overwritePrompt = true;
        if (const std::optional<QString> chosen = tw::Modal().ChooseFile(this, choice))
            ImportTextFile(*chosen);
    });
    OnUpdate(ID_IMPORT_TEXT, [](tw::CommandUpdate& update) { update.Enable(true); });
}

void CMainFrame::OnImport(uint32_t id, bool (CDocumentInterchange::*canRun)(),
                          void (CDocumentInterchange::*import)(const QString&))
{
    const auto chooser = std::find_if(kImportChoosers.begin(), kImportChoosers.end(),
                                      [id](const ImportChooser& entry) { return entry.command == id; });
    if (chooser == kImportChoosers.end())
        return;
    OfficeImportRoad road;
    road.filterString = chooser->filterString;
    road.defaultExtension = QLatin1String(chooser->defaultExtension);
    road.canRun = canRun;
    road.import = import;
    // The handler keeps its own copy of road, which is gone from the stack when the command runs.
    OnCommand(id, [this, road] { RunOfficeImport(road); });
    OnUpdate(id, [](tw::CommandUpdate& update) { update.Enable(true); });
}

// Check, chooser, map and import run in this order, so a failed check or a cancelled chooser
// leaves no empty map behind.
CLoomworkDoc* CMainFrame::RunOfficeImport(const OfficeImportRoad& road)
{
    // The check runs on an interchange of its own, before anything is asked or made.
    {
        // Lives only for the check and is destroyed before the chooser opens.
        CDocumentInterchange scratch;
        if (!road.canRun(scratch))
            return nullptr;
    }
    tw::FileChoice choice;
    choice.open = true;
    choice.defaultExtension = road.defaultExtension;
    choice.filter = tw::LoadResourceString(road.filterString).value_or(QString());
    choice.overwritePrompt = true;
    const std::optional<QString> chosen = tw::Modal().ChooseFile(this, choice);
    if (!chosen)
        return nullptr;
    CLoomworkDoc* document = NewMap();
    if (!document)
        return nullptr;
    // The import's outcome is not looked at: a returned document means that the map was made, not
    // that the file was read.
    document->ImportWith(road.import, *chosen);
    return document;
}

// Asks for the template first; cancelling makes no map and leaves the text file unread. OK without
// a choice imports into a blank map.
CLoomworkDoc* CMainFrame::ImportTextFile(const QString& path)
{
    CPHTemplateDlg dialog(this);
    if (dialog.DoModal() != tw::IDOK)
        return nullptr;
    // A .clt template comes back from OpenMap as a fresh map, so the text does not land in one
    // already open.
    CLoomworkDoc* document = dialog.chosenPath.isEmpty() ? NewMap() : OpenMap(dialog.chosenPath);
    if (!document)
        return nullptr;
    document->ImportWith(&CDocumentInterchange::ImportText, path);
    return document;
}
