// The main window's commands and messages: new and open, pane and bar toggles, help and links, tab
// groups, renaming and tiling, auto-save, dropped files, a second start's hand-over and closing.
#include "app/MainFrame.h"

#include "app/AppPrinter.h"
#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/DocTemplate.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/OpenDocumentsFile.h"
#include "dialogs/MapFileDialogs.h"
#include "dialogs/TemplateDialogs.h"
#include "model/CommandIds.h"
#include "platform/CommandActions.h"
#include "platform/DesktopServices.h"
#include "platform/DocumentTabArea.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "platform/UserSettings.h"
#include "ui/ClipartFolderCombo.h"
#include "ui/PHPictureBar.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

#include <algorithm>

namespace {

constexpr uint32_t kOpenFilterString = 61600;
constexpr const char* kTutorialMap = "HelpMaps/IntroMap.cld";
// Name of the help file, appended to the installation folder by HelpFilePath.
constexpr uint32_t kHelpFileString = 62041;
constexpr uint32_t kContextMenus = 156;
// Position of the tab menu among the popups of menu resource 156, counted from 0.
constexpr int kTabContextMenu = 15;

// Commands of the pane and bar toggles, in the order of the panes and bars.
constexpr std::array<uint32_t, CMainFrame::kPaneCount> kPaneCommands = {33018, 32827, 33231, 32829, 32871};
// Position i here is position i in toolBars_, so kViewToolBar (1) is toggled by 33254 and
// kFormatToolBar (3) by 32832. Change the order in both places or a command toggles the wrong bar.
constexpr std::array<uint32_t, CMainFrame::kToolBarCount> kToolBarCommands = {59392, 33254, 33255, 32832, 32833, 32835};


// The web links: command and the string that holds its address.
constexpr std::array<std::pair<uint32_t, uint32_t>, 5> kWebLinks = {
    {{33063, 62155}, {33066, 62198}, {33064, 62201}, {33089, 62200}, {33086, 62199}}};

// Judges by the extension alone and never opens the file: "/tmp/Photo.JPG" is cut to "jpg" and
// accepted.
bool IsPictureFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // -1 means no dot, 0 a name that starts with its only dot. So ".png" is a hidden file without
    // an extension, not a picture.
    if (dot <= 0)
        return false;
    static const QStringList pictures = {QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("tif"),
                                         QStringLiteral("tiff"), QStringLiteral("emf"), QStringLiteral("wmf")};
    return pictures.contains(name.mid(dot + 1).toLower());
}

} // namespace

// Fills the window's command table. The handlers read panes_, toolBars_ and tabs_ when they run,
// not here, so those must be set before the first command or state update arrives.
void CMainFrame::RegisterCommands()
{
    auto always = [](tw::CommandUpdate& update) { update.Enable(true); };
    auto never = [](tw::CommandUpdate& update) { update.Enable(false); };

    // Each handler keeps its own copy of i, since the loop variable is gone when it runs. The
    // check mark is read from the pane itself, so it stays right when the pane was closed by other
    // means than this command.
    for (int i = 0; i < kPaneCount; ++i) {
        const uint32_t id = kPaneCommands[size_t(i)];
        OnCommand(id, [this, i] { panes_[size_t(i)]->setVisible(!panes_[size_t(i)]->isVisible()); });
        OnUpdate(id, [this, i](tw::CommandUpdate& update) { update.SetCheck(panes_[size_t(i)]->isVisible()); });
    }
    for (int i = 0; i < kToolBarCount; ++i) {
        const uint32_t id = kToolBarCommands[size_t(i)];
        OnCommand(id, [this, i] { toolBars_[size_t(i)]->setVisible(!toolBars_[size_t(i)]->isVisible()); });
        OnUpdate(id, [this, i](tw::CommandUpdate& update) { update.SetCheck(toolBars_[size_t(i)]->isVisible()); });
    }
    OnCommand(ID_FILE_NEW, [this] { NewMap(); });
    OnUpdate(ID_FILE_NEW, always);
    // New from a template: the chooser opens the chosen template, or a blank map on OK alone.
    OnCommand(ID_NEW_FROM_TEMPLATE, [this] { NewFromTemplate(); });
    OnUpdate(ID_NEW_FROM_TEMPLATE, always);
    OnCommand(ID_FILE_OPEN, [this] { OpenMap(std::nullopt); });
    OnCommand(ID_HELP_INDEX, [this] { OpenHelp(); });
    OnCommand(ID_HELP_FINDER, [this] { OpenHelp(); });
    // Greying concerns only the command's state. Both commands still have handlers, the tour's in
    // RegisterDialogCommands and the tutorial's below, and the introduction starts the tour by
    // calling ShowOverviewProgram directly.
    OnUpdate(ID_OVERVIEW_PROGRAM, never);
    OnUpdate(ID_TUTORIAL, never);
    // The handler keeps the string's id, not the address, which is looked up at the click. The id
    // is copied under its own name because C++17 lambdas cannot capture a structured binding.
    for (const auto& [command, address] : kWebLinks)
        OnCommand(command, [this, address = address] { OpenWebLink(address); });
    OnCommand(ID_NEW_HORIZONTAL_GROUP, [this] { tabs_->NewGroup(false); });
    OnCommand(ID_NEW_HORIZONTAL_GROUP_2, [this] { tabs_->NewGroup(false); });
    OnCommand(ID_NEW_VERTICAL_GROUP, [this] { tabs_->NewGroup(true); });
    OnCommand(ID_MOVE_TO_NEXT_GROUP, [this] { tabs_->MoveToGroup(true); });
    OnCommand(ID_MOVE_TO_PREVIOUS_GROUP, [this] { tabs_->MoveToGroup(false); });
    OnCommand(ID_TILE_SIDE_BY_SIDE, [this] { ArrangeSideBySide(); });
    OnCommand(ID_RENAME_TAB, [this] { StartTabRename(); });
    OnCommand(ID_FULL_SCREEN, [this] { ToggleFullScreen(); });
    OnUpdate(ID_FULL_SCREEN, [this](tw::CommandUpdate& update) { update.SetCheck(fullScreen_); });
    // A new blank map is the document's command; with no map open the frame makes the map itself.
    OnCommand(ID_NEW_BLANK_MAP, [this] { NewMap(); });
    OnCommand(ID_HELP, [this] { OpenHelp(); });
    // The tutorial takes the ordinary road through OpenMap, so a map already open under that path
    // is brought forward rather than opened twice. No separator is added here: g_installDir has to
    // end with one.
    OnCommand(ID_TUTORIAL, [this] { OpenMap(Shell().g_installDir + QLatin1String(kTutorialMap)); });
    OnCommand(ID_PAGE_SETUP, [this] { OnPageSetup(); });
    // Page set-up needs a printer to measure by, so the command is greyed while there are no
    // metrics for a default printer.
    OnUpdate(ID_PAGE_SETUP, [](tw::CommandUpdate& update) { update.Enable(DefaultPrinterMetrics().has_value()); });
    OnCommand(ID_WINDOW_CASCADE, [this] { tabs_->GatherIntoOneGroup(); });
    // The clip-art folder commands placed on a bar are the folder tree's own.
    for (uint32_t id : {ID_NEW_FOLDER_BESIDE, ID_NEW_FOLDER_INSIDE})
        OnCommand(id, [this, id] { clipartPane_->FolderCombo()->Tree()->RunCommandHandler(id); });
    RegisterDialogCommands();
    RegisterWebStorageCommands();
    RegisterImportCommands();
}

// An empty path makes the document template create a blank map. The result may be null, which the
// imports check before they use it.
CLoomworkDoc* CMainFrame::NewMap()
{
    return TheApp()->DocTemplate().OpenDocumentFile(QString());
}

// The chosen template goes through OpenMap, whose .clt branch makes a fresh map each time. Leaving
// the dialog by anything but OK changes nothing.
void CMainFrame::NewFromTemplate()
{
    CPHTemplateDlg dialog(this);
    if (dialog.DoModal() != tw::IDOK)
        return;
    if (dialog.chosenPath.isEmpty())
        NewMap();
    else
        OpenMap(dialog.chosenPath);
}

// No value and an empty path differ: without a value the user is asked, while an empty path opens
// nothing. After that the extension decides, whatever its case: "Notes.TXT" is imported as text,
// "Plan.clt" becomes a new map, and other files are first looked for among the open maps.
CLoomworkDoc* CMainFrame::OpenMap(const std::optional<QString>& requested)
{
    QString path;
    if (requested) {
        path = *requested;
    } else {
        tw::FileChoice choice;
        choice.open = true;
        // The remembered place is stored as bytes in the file system's encoding, hence decodeName
        // here and encodeName when it is saved below.
        choice.folder = tw::ChooserStartFolder(QFile::decodeName(QByteArray::fromStdString(tw::LoadLastFolder(true))));
        choice.filter = tw::LoadResourceString(kOpenFilterString).value_or(QString());
        choice.overwritePrompt = true;
        CPSOpenFile dialog(choice, this);
        const std::optional<QString> chosen = tw::Modal().RunFileChooser(this, dialog, choice);
        if (!chosen)
            return nullptr;
        // Reached only after a choice, so a cancelled chooser leaves the remembered place as it
        // was. The chosen file's full path is handed over, not just its folder.
        tw::SaveLastFolder(true, QFile::encodeName(*chosen).toStdString());
        path = *chosen;
    }
    CMapDocTemplate& documents = TheApp()->DocTemplate();
    // Nothing to open; the views of the first document, if there is one, are repainted instead.
    if (path.isEmpty()) {
        if (!documents.Documents().empty())
            for (CLoomworkView* view : documents.Documents().front()->Views())
                view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        return nullptr;
    }
    const QString lower = path.toLower();
    // Text files are imported into a new map made from a template.
    if (lower.endsWith(QLatin1String(".txt")))
        return ImportTextFile(path);
    // A template always opens as a new map, as often as asked.
    if (lower.endsWith(QLatin1String(".clt")))
        return documents.OpenDocumentFile(path);
    // A relative path must be made absolute first, or it could not match the path of an open
    // document.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (CLoomworkDoc* document : documents.Documents())
        if (document->GetPathName().toUpper() == absolute.toUpper()) {
            // The open document is returned as it stands, without reading the file again. If it
            // has no map view, no window is activated but the caller still gets the document.
            if (CLoomworkView* view = document->FindMapView())
                view->GetFrame()->ActivateFrame();
            return document;
        }
    return TheApp()->OpenDocumentFile(path);
}

// Stops the timer before looking at the options, so that switching auto-save off takes effect at
// once. The options dialog calls this after each OK.
void CMainFrame::ArmAutoSave()
{
    autoSaveTimer_.stop();
    const CAppOptions& options = Shell().g_appOptions;
    // An interval below one minute would save without pause; it arms nothing.
    if (options.autoSave == 1 && options.autoSaveMinutes > 0)
        autoSaveTimer_.start(std::min(options.autoSaveMinutes, INT32_MAX / 60000) * 60000);
}

void CMainFrame::OnAutoSaveTimer()
{
    // A copy of the list, so the loop stays valid should the template's own list change during a
    // save.
    const std::vector<CLoomworkDoc*> documents = TheApp()->DocTemplate().Documents();
    for (CLoomworkDoc* document : documents) {
        CLoomworkView* view = document->FindMapView();
        if (!view || document->GetPathName().isEmpty() || document->readOnly)
            continue;
        // A save empties the undo steps, so a map with none has nothing new to save.
        if (document->sheet.undoSteps.GetSize() == 0)
            continue;
        // Runs the ordinary save command through the map's window, the active one or not.
        view->GetFrame()->RunCommand(ID_FILE_SAVE);
    }
}

void CMainFrame::OnSecondInstance(const QByteArray& handedPath)
{
    // Only a file of this computer is opened: an absolute path, never an address.
    const QString path = QFile::decodeName(handedPath);
    if (path.isEmpty() || path.contains(QLatin1String("://")) || !path.startsWith(QLatin1Char('/')))
        return;
    OpenMap(path);
}

// Qt delivers the drop only when the drag was accepted here. Any URL will do at this point;
// dropEvent sorts out the local files.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    QStringList paths;
    // Links to anything but local files are left out. If none remain, OnDropFiles gets an empty
    // list and merely activates the window.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    OnDropFiles(paths);
}

void CMainFrame::OnDropFiles(const QStringList& paths)
{
    activateWindow();
    // Taken once, before any file is opened, because opening one can change the active map. With a
    // map active, dropping a.png, Plan.cld and b.png puts both pictures into that map first and
    // then opens Plan.cld. Without one, pictures join the files to open.
    CLoomworkView* activeView = ActiveChild() ? ActiveChild()->GetMapView() : nullptr;
    QStringList toOpen;
    for (const QString& path : paths) {
        // Pictures dropped while a map is active go into it, each as a topic of its own.
        if (activeView && IsPictureFile(path))
            activeView->InsertDroppedPicture(path);
        else
            toOpen << path;
    }
    for (const QString& path : toOpen) {
        if (path.toLower().endsWith(QLatin1String(".txt")))
            ImportTextFile(path);
        else
            TheApp()->OpenDocumentFile(path);
    }
}

void CMainFrame::ToggleFullScreen()
{
    if (!fullScreen_) {
        // Must be read before showFullScreen changes it, so that a maximised window comes back
        // maximised.
        stateBeforeFullScreen_ = windowState();
        menuBar()->hide();
        showFullScreen();
    } else {
        menuBar()->show();
        setWindowState(stateBeforeFullScreen_);
        actions_->UpdateAll();
    }
    fullScreen_ = !fullScreen_;
}

// When the string is missing, the result is the installation folder alone.
QString CMainFrame::HelpFilePath()
{
    return Shell().g_installDir + tw::LoadResourceString(kHelpFileString).value_or(QString());
}

void CMainFrame::OpenHelp()
{
    tw::OpenWithDesktop(QUrl::fromLocalFile(HelpFilePath()));
}

void CMainFrame::OpenWebLink(uint32_t stringId)
{
    // A link whose string is missing does nothing.
    if (const std::optional<QString> address = tw::LoadResourceString(stringId))
        tw::OpenWithDesktop(QUrl(*address));
}

void CMainFrame::OnPageSetup()
{
    CChildFrame* child = ActiveChild();
    // The leading :: calls the free function of that name; without it the call would find this
    // member, which takes no arguments. Nothing happens without an active map window.
    if (CLoomworkDoc* document = child ? child->GetDocument() : nullptr)
        ::OnPageSetup(*document, minMargin_);
}

// Tiles one window per document, in the order of the document list; documents without a map view
// are left out.
void CMainFrame::ArrangeSideBySide()
{
    std::vector<QWidget*> frames;
    for (CLoomworkDoc* document : TheApp()->DocTemplate().Documents())
        if (CLoomworkView* view = document->FindMapView())
            frames.push_back(view->GetFrame());
    tabs_->ArrangeSideBySide(frames);
}

void CMainFrame::ShowTabContextMenu(QWidget*, QPoint at, int allowed)
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    if (!module)
        return;
    const std::vector<tw::MenuNode> menus = module->Menu(kContextMenus);
    // Index 15 needs at least 16 popups in the resource; with fewer, no menu is shown.
    if (menus.size() <= size_t(kTabContextMenu))
        return;
    // popup() returns at once, so the menu must outlive this function; it deletes itself when it
    // closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    actions_->FillMenu(menu, menus[size_t(kTabContextMenu)].children);
    const std::pair<uint32_t, int> groupItems[] = {
        {ID_NEW_HORIZONTAL_GROUP, tw::DocumentTabArea::NewHorizontalGroup},
        {ID_NEW_VERTICAL_GROUP, tw::DocumentTabArea::NewVerticalGroup},
        {ID_MOVE_TO_NEXT_GROUP, tw::DocumentTabArea::MoveToNextGroup},
        {ID_MOVE_TO_PREVIOUS_GROUP, tw::DocumentTabArea::MoveToPreviousGroup},
    };
    // Takes away the group commands whose bit is missing from allowed. removeAction only detaches
    // the action from this menu and does not delete it, so it remains usable elsewhere.
    for (const auto& [command, bit] : groupItems)
        if (!(allowed & bit))
            menu->removeAction(actions_->Action(command));
    menu->popup(at);
}

void CMainFrame::StartTabRename()
{
    const QRect active = tabs_->ActiveTabRectOfFirstGroup(this);
    if (active.isNull())
        return;
    // Looks a few pixels inside the tab rather than at its very corner to find the page behind it.
    QWidget* page = tabs_->PageAtTab(active.topLeft() + QPoint(5, 5), this);
    if (!page)
        return;
    // The page is not remembered: FinishTabRename finds it again from where the edit lies, so the
    // edit must stay on the tab's label. Selecting the whole text lets typing replace it. The
    // focus comes last, as its loss ends the renaming.
    renameEdit_->setGeometry(tabs_->TabLabelRect(page, this));
    renameEdit_->setText(tabs_->Label(page));
    renameEdit_->selectAll();
    renameEdit_->show();
    renameEdit_->raise();
    renameEdit_->setFocus();
}

void CMainFrame::FinishTabRename()
{
    // At most 259 characters are kept; a text of 300 loses its last 41. An empty text leaves the
    // old label.
    const QString text = renameEdit_->text().left(259);
    QWidget* page = tabs_->PageAtTab(renameEdit_->geometry().topLeft() + QPoint(1, 1), this);
    renameEdit_->hide();
    if (text.isEmpty() || !page)
        return;
    tabs_->SetLabel(page, text);
    // The tab is relabelled for any page, but only a map window has a document to take the title.
    // The document then counts as modified.
    if (auto* frame = dynamic_cast<CChildFrame*>(page); frame && frame->GetDocument()) {
        frame->GetDocument()->SetTitle(text);
        frame->GetDocument()->SetModifiedFlag(true);
    }
}

// Serves the rename edit while it is visible. Return and Escape are consumed here, while a lost
// focus commits the text as Return does and is still passed on, as the edit needs it too. Events
// that come once the edit is hidden are ignored, so a name is not taken twice.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == renameEdit_ && renameEdit_->isVisible()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                FinishTabRename();
                return true;
            }
            if (key == Qt::Key_Escape) {
                renameEdit_->hide();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            FinishTabRename();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::OnClose()
{
    // Full screen ends first, so that the menu bar and the earlier window state are back before
    // the window's settings are saved.
    if (fullScreen_)
        ToggleFullScreen();
    Shell().g_appClosing = 1;
    autoSaveTimer_.stop();
    const std::vector<CLoomworkDoc*> documents = TheApp()->DocTemplate().Documents();
    CChildFrame* active = ActiveChild();
    // Without an active map the search is for null and finds nothing, which is written as -1. With
    // three maps open and the second active, the header gets 3 and 1. It must be written before
    // the loop below closes the documents.
    const auto activeDocument =
        std::find(documents.begin(), documents.end(), active ? active->GetDocument() : nullptr);
    odl::WriteHeader(int32_t(documents.size()),
                     activeDocument == documents.end() ? -1 : int32_t(activeDocument - documents.begin()));
    // A failed write is only logged and does not hold up the closing.
    if (!SaveScheduleReportSettings(Shell().g_scheduleReport, ScheduleReportIni().write))
        qWarning("Thoughtweaver: the schedule report settings could not be written");
    for (CLoomworkDoc* document : documents) {
        if (!document->SaveModified())
            return false;
        document->OnCloseDocument();
    }
    SaveFrameSettings();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Once OnClose has succeeded, closed_ lets a further close event pass without running it
    // again. Ignoring the event keeps the window open.
    if (closed_ || OnClose()) {
        closed_ = true;
        idleTimer_.stop();
        event->accept();
    } else {
        event->ignore();
    }
}
