#pragma once
// The application object: start-up (installation folder, resource module, start flags, per-user
// folder, the single running copy, the main window, the map file type, auto-save), the recent files,
// the about box, and what is stored when the program ends.
#include "app/DocTemplate.h"
#include "platform/CommandRouting.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class CLoomworkDoc;
class CMainFrame;
class QWidget;
namespace tw {
class InstanceLock;
}

// What the command line asks for.
struct CommandLineInfo {
    QString fileName;        // the file to open; empty for a plain start
    bool unregister = false; // take the map file type's registration away and end
    bool showSplash = true;  // every start of the program opens its window, so it shows the splash
    bool print = false;      // "-p": print the file without the dialog and end
    QString printer;         // "-pt <printer>": print the file on that printer and end
};
CommandLineInfo ParseCommandLine(const QStringList& arguments);

class CLoomworkApp : public tw::CommandTarget {
public:
    static constexpr uint32_t kSecondInstanceMessage = 1135;
    static constexpr uint32_t kMaxRecentFiles = 4;
    // Start flags: bit 1 offers a new map from a template at a plain start; 4 automatic update.
    static constexpr uint32_t kStartTipTemplateChooser = 1;
    static constexpr uint32_t kStartTipAutomaticUpdate = 4;
    // 8: a new update program waits in the download folder; 16: the update program ran at the last exit.
    static constexpr uint32_t kStartTipUpdaterWaiting = 8;
    static constexpr uint32_t kStartTipUpdaterRan = 16;
    static constexpr uint32_t kDefaultStartTip = 7;
    // What the update check answers when a newer release waits.
    static constexpr int32_t kUpdateFound = 100;

    CLoomworkApp();
    ~CLoomworkApp() override;

    // The start-up sequence; false ends the program (after saying why, unless another copy took over).
    bool InitInstance(const QStringList& arguments);
    // True when start-up ended because the running copy took the start over.
    bool HandedOver() const { return handedOver_; }
    // Stores what the program keeps when it ends; the exit code.
    int32_t ExitInstance();

    CMainFrame* MainFrame() const { return mainFrame_.get(); }
    CMapDocTemplate& DocTemplate() { return template_; }
    // The document of that file: the open one when it is open already, else the file read anew.
    CLoomworkDoc* OpenDocumentFile(const QString& path);

    void AddToRecentFileList(const QString& path);
    QStringList RecentFiles() const { return recentFiles_; }

    // The single-instance guard: false when another copy runs (it was handed the file) or starts.
    bool CheckSingleInstance(const QString& fileName);
    // "Please, ReInstall." with the product caption; false.
    static bool ShowReinstallMessage();
    void OnAppAbout();

    // The start-up update check, run on its own thread: kUpdateFound when a newer release is to be
    // installed, else 0.
    int32_t CheckForUpdate(const QString& versionFolder);
    void RunUpdateCheck();
    int32_t UpdateResult() const { return updateResult_; }
    bool UpdaterReady() const { return updaterReady_; }
    bool UpdateCheckDone() const { return updateCheckDone_; }

    // Written by the update check's thread as well.
    std::atomic<uint32_t> startTip = kDefaultStartTip;

private:
    void StartUpdateCheck();
    // Asks a running check to give up and waits for its thread.
    void EndUpdateCheck();
    // Hands the file (possibly none) to the copy of this user that runs; false when none took it.
    static bool HandOverToRunningCopy(const QString& channel, const QString& fileName);
    // The same, waiting a while for a copy that is starting to listen.
    static bool HandOverOnceListening(const QString& channel, const QString& fileName);
    static bool UseProgramIcon();
    void LoadRecentFiles();
    void SaveRecentFiles() const;
    void OnOpenRecentFile(uint32_t index);
    void RegisterFileType();

    std::unique_ptr<tw::InstanceLock> instanceLock_;
    CMapDocTemplate template_;
    std::unique_ptr<CMainFrame> mainFrame_;
    QStringList recentFiles_;
    bool handedOver_ = false;
    std::thread updateThread_;
    std::atomic<int32_t> updateResult_ = 0;
    std::atomic<bool> updaterReady_ = false;
    std::atomic<bool> updateCheckCancelled_ = false;
    std::atomic<bool> updateCheckDone_ = false;
};

// The update check thread's body.
int UpdateThreadProc(CLoomworkApp* app);

// The one application object, null when none exists.
CLoomworkApp* TheApp();
// The main window, which owns the program's own messages and choosers; null when there is none.
QWidget* AppMainWindow();
// A message box on the main window with the product's caption (string 61603).
int32_t AppMessageBox(const QString& text, uint32_t style);
