#include "app/LoomworkDoc.h"

#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/DocTemplate.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "app/OpenDocumentsFile.h"
#include "dialogs/MapFileDialogs.h"
#include "model/CommandIds.h"
#include "model/ImageTypes.h"
#include "platform/AtomicFile.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "platform/UserSettings.h"
#include "schedule/PHListView.h"
#include "schedule/ScheduleSettings.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr uint32_t kCantSaveString = 61604;
constexpr uint32_t kCantOpenString = 61605;
constexpr uint32_t kFirstInfoTextString = 61625;
constexpr uint32_t kSaveFilterString = 61673;


const char* const kSaveCollisionText =
    "Failed to save Document.\nThe file is read-only,the disk is full,or you don't have permissions to access the file.";

// "[file name]" over the message, as every failure of a file names the file first.
QString FileMessage(const QString& fileName, uint32_t messageId)
{
    return QStringLiteral("[%1]\n\n%2").arg(fileName, tw::ResourceText(messageId));
}

bool EndsWithLower(const QString& path, const char* extension)
{
    return path.toLower().endsWith(QLatin1String(extension));
}

} // namespace

CLoomworkDoc::CLoomworkDoc()
{
    InitScheduleViewSettings(file.scheduleView);
    OnCommand(ID_FILE_NEW, [] { TheApp()->MainFrame()->NewMap(); });
    OnCommand(ID_FILE_OPEN, [] { TheApp()->MainFrame()->OpenMap(std::nullopt); });
    OnCommand(ID_FILE_CLOSE, [this] {
        if (SaveModified())
            OnCloseDocument();
    });
    OnCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    OnCommand(ID_FILE_SAVE_ALL, [this] { OnFileSaveAll(); });
    OnCommand(ID_NEW_BLANK_MAP, [] { TheApp()->MainFrame()->NewMap(); });
    for (uint32_t id : {ID_FILE_NEW, ID_FILE_SAVE_AS, ID_FILE_SAVE_ALL})
        OnUpdate(id, [](tw::CommandUpdate& update) { update.Enable(true); });
    RegisterExportCommands();
    RegisterInterchangeCommands();
}

CLoomworkDoc::~CLoomworkDoc()
{
    for (CLoomworkView* view : views_)
        view->DetachDocument();
}

void CLoomworkDoc::RemoveView(CLoomworkView* view)
{
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

void CLoomworkDoc::SetTitle(const QString& title)
{
    title_ = title;
    for (CLoomworkView* view : views_)
        view->GetFrame()->ShowTitle();
}

void CLoomworkDoc::SetPathName(const QString& path, bool addToRecent)
{
    pathName_ = QFileInfo(path).absoluteFilePath();
    if (addToRecent)
        TheApp()->AddToRecentFileList(pathName_);
    SetTitle(QFileInfo(path).fileName());
}

bool CLoomworkDoc::OnNewDocument()
{
    pathName_.clear();
    SetModifiedFlag(false);
    SetTitle(QStringLiteral("Map(%1).cld").arg(++Shell().newDocumentCounter));
    displayName_.clear();
    file.infoStrings[DocumentFileData::TITLE] = tw::LoadAnsiResourceString(kFirstInfoTextString).value_or(std::string());
    file.style.nodeFormat.pictureBlock.clear();
    return true;
}

bool CLoomworkDoc::OnOpenDocument(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        displayName_ = fileName;
        AppMessageBox(FileMessage(displayName_, kCantOpenString), tw::MB_ICONERROR);
        return false;
    }
    displayName_ = fileName;
    probe.close();
    // A map is saved by writing a new file beside it and renaming it over the old one, so a map whose
    // folder takes no new file is as read-only as a file that cannot be written. Templates are never
    // saved over, so they are never read-only.
    if (!EndsWithLower(path, ".clt") && !tw::MayReplaceFile(path))
        readOnly = 1;
    if (!LoadMap(path))
        return false;
    propertiesFlags[0] = 0;
    // An older document is saved in the current format, so it differs from its file from the start.
    SetModifiedFlag(sheet.loadedOlderFormat != 0);
    // A document opened without the program's window (a preview, a test) has no frame to tell.
    if (CMainFrame* main = TheApp() ? TheApp()->MainFrame() : nullptr)
        main->SetCurrentSheet(&sheet);
    return true;
}

bool CLoomworkDoc::LoadMap(const QString& path)
{
    CLoomworkView* view = FindMapView();
    QFile in(path);
    if (!view || !in.open(QIODevice::ReadOnly)) {
        AppMessageBox(FileMessage(displayName_, kCantOpenString), tw::MB_ICONERROR);
        return false;
    }
    const std::array<char, CDocFileHeader::kSize> zeros = {};
    file.header.FromBytes(zeros.data(), CDocFileHeader::kSize);
    DocumentFileData unused;
    const int32_t result = sheet.Load(in, *view, unused);
    if (result == 0) {
        loaded = 1;
        return true;
    }
    // Whatever was read in part goes with the window once the user has been told.
    file.header.FromBytes(zeros.data(), CDocFileHeader::kSize);
    AppMessageBox(FileMessage(displayName_, uint32_t(result)), tw::MB_ICONERROR);
    return false;
}

bool CLoomworkDoc::OnSaveDocument(const QString& path)
{
    if (readOnly && path == pathName_) {
        AppMessageBox(tw::ResourceText(kCantSaveString), tw::MB_ICONERROR);
        return false;
    }
    // The schedule row's size as the user left it; a row never shown keeps the stored size.
    if (const CPHListView* list = FindScheduleListView(this); list && list->isVisible()) {
        file.scheduleView.listWidth = list->width();
        file.scheduleView.upperHeight = list->height();
    }
    if (!StoreMap(path))
        return false;
    SetModifiedFlag(false);
    SetPathName(path, true);
    return true;
}

bool CLoomworkDoc::StoreMap(const QString& path)
{
    if (!sheet.SaveToFile(path, CMapSheet::SAVE_WHOLE_MAP)) {
        AppMessageBox(tw::ResourceText(kCantSaveString), tw::MB_ICONERROR);
        return false;
    }
    loaded = 1;
    return true;
}

bool CLoomworkDoc::SaveAsDialog(bool inPlace)
{
    // A file of the earlier product is saved with the program's own signature.
    if (file.header.SignatureText() != CDocFileHeader::kSignature) {
        file.header.signature.fill(0);
        file.header.StampSignature();
    }
    if (inPlace) {
        if (!OnSaveDocument(pathName_))
            return false;
        EndUndoHistory();
        return true;
    }

    const QString name = SanitisedFileName(displayName_.isEmpty() ? title_ : displayName_);
    const QString stored = QFile::decodeName(QByteArray::fromStdString(tw::LoadLastFolder(false)));
    tw::FileChoice choice;
    choice.open = false;
    choice.defaultExtension = QStringLiteral("cld");
    // The folder of the last saved file while it exists; without a name the last file is proposed again.
    choice.folder = tw::ChooserStartFolder(stored);
    choice.fileName = choice.folder + QLatin1Char('/') + (name.isEmpty() ? QFileInfo(stored).fileName() : name);
    choice.filter = tw::ResourceText(kSaveFilterString);
    choice.overwritePrompt = true;
    CMainFrame* main = TheApp()->MainFrame();
    CPSSaveAs dialog(choice, main);
    const std::optional<QString> chosen = tw::Modal().RunFileChooser(main, dialog, choice);
    if (!chosen)
        return true;
    tw::SaveLastFolder(false, QFile::encodeName(*chosen).toStdString());

    const QString target = QFileInfo(*chosen).absoluteFilePath();
    for (CLoomworkDoc* other : TheApp()->DocTemplate().Documents())
        if (other != this && other->GetPathName().compare(target, Qt::CaseInsensitive) == 0) {
            AppMessageBox(QString::fromLatin1(kSaveCollisionText), tw::MB_OK);
            return false;
        }
    // A text name writes the map's outline there; the document keeps its own name and file.
    if (EndsWithLower(target, ".txt")) {
        interchange.document = this;
        interchange.ExportText(target);
        return false;
    }
    if (!EndsWithLower(target, ".cld"))
        return false;
    if (!OnSaveDocument(target))
        return false;
    readOnly = 0;
    EndUndoHistory();
    return true;
}

void CLoomworkDoc::EndUndoHistory()
{
    sheet.ClearRedoStack();
    sheet.ClearUndoStack();
    sheet.UpdateCommandState();
}

void CLoomworkDoc::OnFileSave()
{
    if (IsWebDocument()) {
        SaveWebDocument();
        return;
    }
    const bool inPlace = !pathName_.isEmpty() && EndsWithLower(pathName_, ".cld");
    SaveAsDialog(inPlace);
}

void CLoomworkDoc::OnFileSaveAs()
{
    const QString oldPath = pathName_;
    SaveAsDialog(false);
    LeaveWebStorage(oldPath);
}

void CLoomworkDoc::OnFileSaveAll()
{
    // Saving may show dialogs; the list is taken first so that it stays valid while they run.
    const std::vector<CLoomworkDoc*> documents = TheApp()->DocTemplate().Documents();
    for (CLoomworkDoc* document : documents)
        if (!document->readOnly)
            document->OnFileSave();
}

bool CLoomworkDoc::SaveModified()
{
    // Text still being typed into a topic is part of the map: it is committed before the question.
    sheet.CommitTextEditing();
    if (!IsModified())
        return true;
    const QString prompt = QStringLiteral("Save changes to %1?").arg(title_);
    switch (AppMessageBox(prompt, tw::MB_YESNOCANCEL | tw::MB_ICONQUESTION)) {
    case tw::IDNO: return true;
    case tw::IDYES: OnFileSave(); return !IsModified();
    default: return false;
    }
}

void CLoomworkDoc::OnCloseDocument()
{
    if (Shell().g_appClosing && loaded)
        AppendOpenDocumentRecord();
    RemoveWebLocalCopy();
    // The windows go first; the template then deletes the document.
    const std::vector<CLoomworkView*> views = views_;
    for (CLoomworkView* view : views) {
        view->DetachDocument();
        RemoveView(view);
        if (CMainFrame* main = TheApp()->MainFrame())
            main->DestroyChildFrame(view->GetFrame());
    }
    TheApp()->DocTemplate().RemoveDocument(this);
}

void CLoomworkDoc::AppendOpenDocumentRecord() const
{
    CLoomworkView* view = FindMapView();
    if (!view || pathName_.isEmpty())
        return;
    odl::AppendRecord(QFile::encodeName(pathName_), uint16_t(view->GetZoomX()), view->GetHScrollPos(),
                      view->GetVScrollPos(), view->GetClientRect());
}
