/*
 * Turns a launch into either a running main window or a hand-over to the copy that already runs,
 * and keeps the recent files and start flags in the settings between runs. InitInstance settles
 * the folders and the module's name first, then asks CheckSingleInstance, and only a copy that
 * passes loads the module and creates the window. The start flags in startTip are read there,
 * changed by the about box and written back by ExitInstance. Documents live in template_, whose
 * list OpenDocumentFile searches before it reads a file.
 */
#include "app/LoomworkApp.h"

#include "app/AppPrinter.h"
#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/FileTypeRegistration.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "app/ProgramResources.h"
#include "dialogs/SpellDictionary.h"
#include "model/CommandIds.h"
#include "model/ProgramState.h"
#include "platform/AppProfile.h"
#include "platform/CommandActions.h"
#include "platform/DesktopServices.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceDialog.h"
#include "platform/InstanceChannel.h"
#include "platform/ProgramLauncher.h"
#include "platform/UpdateFiles.h"
#include "platform/RegistryValueStore.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "platform/ToolkitTranslations.h"
#include "platform/UserSettings.h"
#include "sheet/StringHelpers.h"
#include "ui/SplashWnd.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QThread>

namespace {

// Set by the constructor and cleared by the destructor, so TheApp() answers null outside the
// object's life.
CLoomworkApp* g_theApp = nullptr;

constexpr uint32_t kApplicationIcon = 128;
constexpr uint32_t kAboutDialog = 100;
constexpr uint32_t kAboutIconControl = 128;
constexpr uint32_t kAboutLinkControl = 1025;
constexpr uint32_t kAboutUpdateControl = 1061;
constexpr uint32_t kProductSiteString = 62155;
constexpr int32_t kPointBufferEntries = 500;
// How long a start waits for a copy that is starting to listen, and how often it looks.
constexpr qint64 kStartingCopyWaitMs = 15000;
// With the 15000 ms limit this allows at most about 300 tries; the time each connection attempt
// takes lowers that number.
constexpr unsigned long kHandOverRetryMs = 50;

const QString kRecentFileSection = QStringLiteral("Recent File List");
const char* const kDefaultModule = "tweavekor.dll";

// File names are kept in the settings as the file system's own bytes, so that every name comes back
// as it was.
std::string PathSetting(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString PathFromSetting(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

} // namespace

CLoomworkApp* TheApp()
{
    return g_theApp;
}

QWidget* AppMainWindow()
{
    // Null too before InitInstance creates the frame and after a failed Create, which resets it;
    // boxes shown then have no parent window.
    return TheApp() ? TheApp()->MainFrame() : nullptr;
}

int32_t AppMessageBox(const QString& text, uint32_t style)
{
    return tw::Modal().MessageBox(AppMainWindow(), text, tw::LoadResourceString(61603).value_or(QStringLiteral("Thoughtweaver")),
                                  style);
}

// Takes the first argument without a dash as the file, so the list must not begin with the
// program's own path. For "--print-to lp a.cld" the result is print = true, printer "lp" and
// fileName "a.cld". Unknown flags and further file names are ignored.
CommandLineInfo ParseCommandLine(const QStringList& arguments)
{
    CommandLineInfo info;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(QLatin1Char('-'))) {
            // One or two leading dashes are cut and the rest is lowered, so "-PT" and "--pt" both
            // become "pt"; the printer's name and the file name keep their case.
            const QString flag = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1).toLower();
            if (flag == QLatin1String("unregister") || flag == QLatin1String("unregserver")) {
                info.unregister = true;
            } else if (flag == QLatin1String("p") || flag == QLatin1String("print")) {
                info.print = true;
            } else if ((flag == QLatin1String("pt") || flag == QLatin1String("print-to")) && i + 1 < arguments.size()) {
                info.print = true;
                // Stepping the index here consumes the printer's name, which would otherwise be
                // taken as the file to open. A "-pt" at the very end has no name to consume and is
                // ignored.
                info.printer = arguments[++i];
            }
        } else if (info.fileName.isEmpty()) {
            info.fileName = argument;
        }
    }
    return info;
}

CLoomworkApp::CLoomworkApp()
{
    g_theApp = this;
    // The program's own resources are there from the start; the module replaces them when it loads.
    tw::UseProgramResources(&ProgramResourceTables());
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(ID_APP_EXIT, [this] {
        if (mainFrame_)
            mainFrame_->close();
    });
    // The index is captured by value, so each of the four commands keeps its own slot:
    // kRecentFileFirst + 2 opens entry 2.
    for (uint32_t i = 0; i < kMaxRecentFiles; ++i)
        OnCommand(tw::kRecentFileFirst + i, [this, i] { OnOpenRecentFile(i); });
    // Without an open map the print setup still runs, with a null document.
    OnCommand(ID_FILE_PRINT_SETUP, [this] { 
        CChildFrame* child = mainFrame_ ? mainFrame_->ActiveChild() : nullptr;
        OnFilePrintSetup(child ? child->GetDocument() : nullptr);
     });
}

CLoomworkApp::~CLoomworkApp()
{
    // The check's thread works on this object, so it has to be finished before any member goes;
    // destroying a std::thread that is still joinable would also terminate the program.
    EndUpdateCheck();
    mainFrame_.reset();
    template_.DeleteAll();
    // The pointer and the resource tables are released only when they still belong to this object,
    // so a later application object would keep its own.
    if (g_theApp == this) {
        g_theApp = nullptr;
        tw::UseProgramResources(nullptr);
    }
}

bool CLoomworkApp::ShowReinstallMessage()
{
    // Text and caption are literals and the parent is null because this can appear before the
    // module is loaded and before there is a main window. The result is false so that InitInstance
    // can return it directly.
    tw::Modal().MessageBox(nullptr, QStringLiteral("Please, ReInstall."), QStringLiteral("Thoughtweaver"),
                           tw::MB_OK | tw::MB_ICONERROR);
    return false;
}

bool CLoomworkApp::InitInstance(const QStringList& arguments)
{
    AppState& shell = Shell();
    tw::CRegistryValueStore machine(tw::RegistryRoot::Machine);
    std::string installDir;
    if (!machine.ReadString(tw::kProgramKey, QStringLiteral("Dir"), installDir))
        return ShowReinstallMessage();
    shell.g_installDir = PathFromSetting(installDir);
    // Later paths are built by plain appending, as with "Languages/" below, so the folder must end
    // in a slash.
    if (!shell.g_installDir.endsWith(QLatin1Char('/')))
        shell.g_installDir += QLatin1Char('/');
    Program().g_installDir = shell.g_installDir;

    tw::CRegistryValueStore user;
    std::string language;
    if (!user.ReadString(tw::kProgramKey, QStringLiteral("Language"), language)) {
        language = kDefaultModule;
        // The default is written back, so the next start finds a module name in the settings.
        user.WriteString(tw::kProgramKey, QStringLiteral("Language"), language);
    }
    const QString moduleName = QString::fromStdString(language);
    // The module is a file of the installation's "Languages" folder and nowhere else.
    const bool plainFileName = !moduleName.contains(QLatin1Char('/')) && moduleName != QLatin1String("..");
    const QString modulePath = shell.g_installDir + QStringLiteral("Languages/") + tw::ModuleFileName(moduleName);
    // Kept in lower case because the comparison with kDefaultModule further down is
    // case-sensitive.
    shell.g_languageModule = moduleName.toLower();

    uint32_t flags = kDefaultStartTip;
    startTip = user.ReadDword(tw::kProgramKey, QStringLiteral("StartTip"), flags) ? flags : kDefaultStartTip;
    user.WriteString(tw::kProgramKey, QStringLiteral("StartDate"),
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());

    shell.g_userDataDir = tw::UserDataFolder();
    // Nothing installs per-user folders here, so the program makes its own at the first start.
    QDir().mkpath(shell.g_userDataDir);
    // The spell check reads its dictionary from there.
    if (!ProvideUserDictionary(shell.g_installDir, shell.g_userDataDir, shell.g_languageModule))
        qWarning("Thoughtweaver: the spell check has no dictionary in the per-user folder");

    const CommandLineInfo commandLine = ParseCommandLine(arguments);
    // Comes before the module, the splash and the window, so a start that is handed over loads and
    // shows none of them.
    if (!CheckSingleInstance(commandLine.fileName))
        return false;
    if (!plainFileName || !tw::LoadResourceModule(modulePath))
        return ShowReinstallMessage();
    // Qt's own buttons and file choosers speak the module's language.
    tw::UseToolkitTranslations(tw::CurrentResourceModule()->Version().languageId);
    // The dialogs' help opens pages of the help file the module names.
    tw::SetHelpFile(CMainFrame::HelpFilePath());
    if (!EnsurePointBuffer(kPointBufferEntries))
        return ShowReinstallMessage();
    tw::LoadProxySettings(shell.g_proxy);

    LoadRecentFiles();
    CSplashWnd::EnableSplashScreen(commandLine.showSplash);
    CSplashWnd::ShowSplashScreen(nullptr);
    // However start-up ends, the splash goes with it.
    const struct SplashUntilStarted {
        // Runs at every return below, including the failed window, the unregister run and the
        // print run.
        ~SplashUntilStarted() { CSplashWnd::HideSplashScreen(); }
    } splashUntilStarted;
    mainFrame_ = std::make_unique<CMainFrame>();
    if (!mainFrame_->Create()) {
        mainFrame_.reset();
        return false;
    }
    // Must stay ahead of RegisterFileType, which would find the type unknown and write it again.
    if (commandLine.unregister) {
        filetype::UnregisterForUser();
        return false;
    }
    RegisterFileType();
    mainFrame_->ArmAutoSave();

    if (tw::IsKoreanModule(shell.g_languageModule))
        StartUpdateCheck();
    if (!commandLine.fileName.isEmpty()) {
        CLoomworkDoc* document = OpenDocumentFile(commandLine.fileName);
        if (!document)
            return false;
        // A file named to be printed is printed without the dialog and closed, and the program ends.
        if (commandLine.print) {
            if (CLoomworkView* view = document->FindMapView())
                view->OnFilePrintDirect(commandLine.printer);
            // Closes directly, without SaveModified, so a print run asks no question about saving.
            document->OnCloseDocument();
            return false;
        }
    } else if (startTip & kStartTipTemplateChooser) {
        // Queued, so the chooser opens once the event loop runs, after the window has been shown
        // below. The frame is the context object: if it is destroyed first, the call is dropped.
        QMetaObject::invokeMethod(
            mainFrame_.get(), [frame = mainFrame_.get()] { frame->Actions().Run(ID_NEW_FROM_TEMPLATE); },
            Qt::QueuedConnection);
    }
    if (!mainFrame_->ReloadWindowPlacement())
        mainFrame_->show();
    SetLandscapeDefault();
    // The web storage is offered with the Korean module only.
    if (shell.g_languageModule == QLatin1String(kDefaultModule))
        LoadWebServerSettings(shell.g_webServer, shell.g_userDataDir);
    return true;
}

int32_t CLoomworkApp::ExitInstance()
{
    // Once the thread has ended, updateResult_, updaterReady_ and startTip no longer change under
    // the code below.
    EndUpdateCheck();
    const bool startUpdater = updateResult_ && updaterReady_;
    if (startUpdater)
        startTip |= kStartTipUpdaterRan;
    // Stored before the update program is started, since that program starts this one again and
    // the new copy reads the flags. With the default 7, an update run stores 7 | 16 = 23.
    tw::CRegistryValueStore().WriteDword(tw::kProgramKey, QStringLiteral("StartTip"), startTip);
    // The update program replaces the installed files and starts this program again.
    if (startUpdater)
        tw::StartProgram(Shell().g_userDataDir + QLatin1Char('/') + QLatin1String(tw::kUpdaterFileName));
    return 0;
}

bool CLoomworkApp::CheckSingleInstance(const QString& fileName)
{
    const QString name = QString::fromLatin1(CMainFrame::kWindowClassName);
    // Without a folder that only this user can reach, nothing is handed to anyone: this copy runs on
    // its own.
    if (tw::InstanceChannelFolder().isEmpty()) {
        qWarning("Thoughtweaver: no private folder for the instance channel; this copy runs on its own");
        return UseProgramIcon();
    }
    // The order closes a race: a copy may begin between this failed attempt and the lock, and then
    // TryLock fails and the file goes to that copy once it listens.
    if (HandOverToRunningCopy(name, fileName)) {
        handedOver_ = true;
        return false;
    }
    auto lock = std::make_unique<tw::InstanceLock>(name);
    // Another copy is starting and will be the running one: the file waits until it listens.
    if (!lock->TryLock()) {
        // This copy ends either way; handedOver_ tells whether the other one really took the file.
        handedOver_ = HandOverOnceListening(name, fileName);
        return false;
    }
    // Held as a member for the rest of the run; a local lock would be gone when this method
    // returns, and a second copy could then take it.
    instanceLock_ = std::move(lock);
    return UseProgramIcon();
}

bool CLoomworkApp::HandOverOnceListening(const QString& channel, const QString& fileName)
{
    QElapsedTimer waited;
    waited.start();
    // Tries at least once, and sleeps only after a failed attempt.
    do {
        if (HandOverToRunningCopy(channel, fileName))
            return true;
        QThread::msleep(kHandOverRetryMs);
    } while (waited.elapsed() < kStartingCopyWaitMs);
    qWarning("Thoughtweaver: the copy that is starting does not listen; the file was not handed over");
    return false;
}

bool CLoomworkApp::HandOverToRunningCopy(const QString& channel, const QString& fileName)
{
    tw::RunningInstance running;
    if (!running.Connect(channel))
        return false;
    // A relative name means nothing to the other copy, which has its own working folder. The path
    // travels with the message itself, so starts at the same moment cannot take each other's.
    const QString path = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    // Both messages go in one Send, first the request to come to the front, then the path as
    // file-system bytes. A plain start sends an empty path.
    return running.Send({{tw::InstanceMessage::kBringToFront, 0, 0, {}},
                         {kSecondInstanceMessage, 0, 0, QFile::encodeName(path)}});
}

bool CLoomworkApp::UseProgramIcon()
{
    // The main window's class carries the program's own icon: the module is not loaded yet.
    if (const tw::ResourceModule* own = tw::ProgramResources())
        QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(own->Image(TwImageIcon, kApplicationIcon))));
    // True even when there are no resources to take the icon from, since CheckSingleInstance
    // returns this as its own answer.
    return true;
}

void CLoomworkApp::RegisterFileType()
{
    if (!filetype::IsRegistered())
        filetype::RegisterForUser(QCoreApplication::applicationFilePath());
}

CLoomworkDoc* CLoomworkApp::OpenDocumentFile(const QString& path)
{
    // Open documents store absolute paths, so a relative name has to be made absolute before it
    // can match one.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (CLoomworkDoc* document : template_.Documents())
        if (document->GetPathName().compare(absolute, Qt::CaseInsensitive) == 0) {
            if (CLoomworkView* view = document->FindMapView())
                view->GetFrame()->ActivateFrame();
            return document;
        }
    return template_.OpenDocumentFile(absolute);
}

void CLoomworkApp::AddToRecentFileList(const QString& path)
{
    if (path.isEmpty() || path.right(4).compare(QLatin1String(".clt"), Qt::CaseInsensitive) == 0)
        return;
    // Removing before prepending moves a known file to the front without a duplicate: with a, b,
    // c, d, adding c gives c, a, b, d, and adding e instead gives e, a, b, c.
    recentFiles_.removeIf([&path](const QString& entry) { return entry.compare(path, Qt::CaseInsensitive) == 0; });
    recentFiles_.prepend(path);
    while (recentFiles_.size() > int(kMaxRecentFiles))
        recentFiles_.removeLast();
    SaveRecentFiles();
}

void CLoomworkApp::LoadRecentFiles()
{
    recentFiles_.clear();
    for (uint32_t i = 0; i < kMaxRecentFiles; ++i) {
        const std::string entry = tw::GetProfileString(kRecentFileSection, QStringLiteral("File%1").arg(i + 1));
        // Empty slots are skipped, so the list has no gaps even when the stored entries do.
        if (!entry.empty())
            recentFiles_ << PathFromSetting(entry);
    }
}

void CLoomworkApp::SaveRecentFiles() const
{
    // Writes all four slots each time: value() gives an empty string past the end, which clears
    // what a longer list left behind. With three files left, "File4" becomes empty.
    for (uint32_t i = 0; i < kMaxRecentFiles; ++i)
        tw::WriteProfileString(kRecentFileSection, QStringLiteral("File%1").arg(i + 1),
                               PathSetting(recentFiles_.value(int(i))));
}

void CLoomworkApp::OnOpenRecentFile(uint32_t index)
{
    // A copy, not a reference, because opening a file can reorder the list through
    // AddToRecentFileList. An index past the end gives an empty path and nothing happens.
    const QString path = recentFiles_.value(int(index));
    if (path.isEmpty())
        return;
    // A recent file that no longer opens leaves the list.
    if (!OpenDocumentFile(path)) {
        recentFiles_.removeAll(path);
        SaveRecentFiles();
    }
}

void CLoomworkApp::OnAppAbout()
{
    std::unique_ptr<QDialog> dialog = tw::BuildDialog(kAboutDialog, mainFrame_.get());
    if (!dialog)
        return;
    tw::ShowIcon(tw::DialogControl(dialog.get(), kAboutIconControl), kApplicationIcon);
    if (auto* link = qobject_cast<QLabel*>(tw::DialogControl(dialog.get(), kAboutLinkControl))) {
        const QString address = tw::LoadResourceString(kProductSiteString).value_or(QString());
        // Both places of %1 take the address, once as the target and once as the visible text;
        // escaping keeps characters such as & from being read as markup.
        link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
        QObject::connect(link, &QLabel::linkActivated, link, [](const QString& url) { tw::OpenWithDesktop(QUrl(url)); });
    }
    auto* update = qobject_cast<QCheckBox*>(tw::DialogControl(dialog.get(), kAboutUpdateControl));
    if (update)
        update->setChecked(startTip & kStartTipAutomaticUpdate);
    if (auto* ok = qobject_cast<QPushButton*>(tw::DialogControl(dialog.get(), tw::IDOK)))
        QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
    // Leaving the box by anything but OK keeps the flags as they were. A change made here reaches
    // the settings only when ExitInstance stores startTip.
    if (tw::Modal().RunDialog(*dialog) != tw::IDOK || !update)
        return;
    if (update->isChecked())
        startTip |= kStartTipAutomaticUpdate;
    else
        startTip &= ~kStartTipAutomaticUpdate;
}
