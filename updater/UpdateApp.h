#pragma once
// The update program's application object: it checks for files to update, runs the progress dialog
// while the engine downloads and installs them, records the start flags for the main program and
// starts the main program again.
#include "updater/Updater.h"

#include <cstdint>
#include <memory>

class CUpdateDlg;

class CUpdateApp {
public:
    // Start flags the update program sets for the main program.
    static constexpr uint32_t kStartTipUpdaterRan = 16;
    static constexpr uint32_t kStartTipUpdaterWaiting = 8;
    static constexpr uint32_t kMissingStartTip = 15;

    // Runs the whole program; false, so that it ends afterwards.
    bool InitInstance();
    // Makes the engine; 1 only when the paths are known and files are queued.
    int32_t CreateUpdater(CUpdateDlg& dialog);
    int32_t Result() const { return result_; }
    // Who answers whether the installation's folders may be written; the system by default.
    void SetFolderWritable(CUpdater::FolderWritable writable) { folderWritable_ = std::move(writable); }

private:
    CUpdater::FolderWritable folderWritable_ = CUpdater::SystemSaysWritable;
    std::unique_ptr<CUpdater> updater_;
    int32_t result_ = 0;
};
