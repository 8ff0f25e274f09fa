// The web storage's commands: the account settings and opening a stored map (main window), and saving
// the map of a view to the storage.
#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "dialogs/WebOpenDlg.h"
#include "dialogs/WebSaveDlg.h"
#include "dialogs/WebServerSettingDlg.h"
#include "model/CommandIds.h"
#include "platform/TextCodec.h"

namespace {

// Without an account of this run, the user is asked for one first.
void EnsureWebAccount()
{
    const WebServerSettings& account = Shell().g_webServer;
    if (account.userId.empty() || account.password.empty())
        if (CMainFrame* main = TheApp()->MainFrame())
            main->Route().Execute(ID_WEB_SERVER_SETTINGS);
}

} // namespace

void CMainFrame::RegisterWebStorageCommands()
{
    OnCommand(ID_WEB_SERVER_SETTINGS, [] {
        AppState& shell = Shell();
        CPTWebServerSettingDlg dialog(shell.g_webServer, shell.g_proxy, shell.g_userDataDir, Keyring());
        dialog.DoModal();
    });
    OnCommand(ID_WEB_FILE_OPEN, [this] {
        EnsureWebAccount();
        CPTWebOpenDlg dialog(*this);
        dialog.DoModal();
    });
}

void CLoomworkView::RegisterWebStorageCommands()
{
    OnCommand(ID_WEB_FILE_SAVE, [this] {
        EnsureWebAccount();
        CPTWebSaveDlg dialog(*this);
        if (dialog.DoModal() != tw::IDOK || !document_)
            return;
        // The local copy is the document's file from now on; the title is the stored name.
        document_->SetPathName(dialog.GetLocalPath());
        document_->SetTitle(tw::FromAnsi(dialog.GetName()) + QStringLiteral(".cld"));
        document_->SetWebFileInfo(dialog.GetWebFileInfo());
    });
}
