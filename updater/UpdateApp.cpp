/*
 * Runs the update from start to end: builds the engine, shows the dialog only when there is
 * something to fetch, stores the start flags and launches the main program whether or not an
 * update took place.
 */
#include "updater/UpdateApp.h"

#include "platform/RegistryValueStore.h"
#include "updater/UpdateDlg.h"

namespace {

const QString kProgramKey = QStringLiteral("Software\\Thoughtweaver");
const QString kStartTipValue = QStringLiteral("StartTip");

} // namespace

int32_t CUpdateApp::CreateUpdater(CUpdateDlg& dialog)
{
    updater_ = std::make_unique<CUpdater>();
    updater_->SetFolderWritable(folderWritable_);
    dialog.SetUpdater(updater_.get());
    return updater_->InitPaths() && updater_->CheckForUpdates() ? 1 : 0;
}

bool CUpdateApp::InitInstance()
{
    {
        // The block destroys the dialog before the engine is released, since the dialog's
        // destructor may still cancel the engine and join the worker using it.
        CUpdateDlg dialog;
        if (CreateUpdater(dialog) == 1) {
            updater_->SetLog(&dialog);
            dialog.DoModal();
            result_ = dialog.Result();
        }
        // The dialog ends its worker before it goes; the engine reports to nothing from now on.
        if (updater_) {
            updater_->SetLog(nullptr);
            updater_->SetNotifyWindow(nullptr);
        }
    }
    tw::CRegistryValueStore user;
    uint32_t startTip = kMissingStartTip;
    if (!user.ReadDword(kProgramKey, kStartTipValue, startTip))
        startTip = kMissingStartTip;
    // The other stored bits are kept: a stored 0 becomes 16, or 24 after a successful update.
    startTip |= kStartTipUpdaterRan;
    if (result_ == 1)
        startTip |= kStartTipUpdaterWaiting;
    user.WriteDword(kProgramKey, kStartTipValue, startTip);
    if (updater_) {
        updater_->LaunchMainProgram();
        updater_->ResetLists();
        updater_.reset();
    }
    return false;
}
