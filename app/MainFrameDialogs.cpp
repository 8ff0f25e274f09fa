// The main window's dialogs: the introduction, the options, the bar customisation and the windows list.
#include "app/MainFrame.h"

#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "app/ToolBarCustomizeDlg.h"
#include "app/WindowsDlg.h"
#include "dialogs/IntroDlg.h"
#include "dialogs/OptionsDlg.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"
#include "model/CommandIds.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>

namespace {
// The "cannot find" message, with the missing name in place of its %s.
constexpr uint32_t kCannotFindString = 61652;
} // namespace

void CMainFrame::RegisterDialogCommands()
{
    OnCommand(ID_OPTIONS, [this] {
        AppState& shell = Shell();
        CPSToolOptionIcon dialog(this);
        dialog.SetOptions(shell.g_appOptions);
        dialog.SetIconNames(shell.g_iconNames);
        if (dialog.DoModal() != tw::IDOK)
            return;
        dialog.GetOptions(shell.g_appOptions, shell.g_iconNames);
        ArmAutoSave();
    });
    OnCommand(ID_OVERVIEW_PROGRAM, [this] { ShowOverviewProgram(); });
    OnCommand(ID_CUSTOMIZE_TOOLBARS, [this] {
        CToolBarCustomizeDlg dialog(*this);
        tw::Modal().RunDialog(dialog);
    });
}

void CMainFrame::ShowWindowsDialog()
{
    CWindowsDlg dialog(*this);
    tw::Modal().RunDialog(dialog);
}

void CMainFrame::ShowOverviewProgram()
{
    const QString tour = Shell().g_installDir + QStringLiteral("Documents/OverView.exe");
    if (!QFileInfo(tour).isFile()) {
        AppMessageBox(tw::FormatResourceString(kCannotFindString, tour), tw::MB_ICONWARNING);
        return;
    }
    tw::OpenWithDesktop(QUrl::fromLocalFile(tour));
}

void CMainFrame::OnShowIntroDialog()
{
    CLoomworkApp* app = TheApp();
    CIntroDlg dialog;
    dialog.dontShowAgain = (app->startTip & CLoomworkApp::kStartTipTemplateChooser) ? 0 : 1;
    if (dialog.DoModal() == tw::IDOK) {
        // The tour starts once the dialog is gone; its greyed menu item does not stop it.
        QMetaObject::invokeMethod(this, [this] { ShowOverviewProgram(); }, Qt::QueuedConnection);
    }
    if (dialog.dontShowAgain)
        app->startTip &= ~CLoomworkApp::kStartTipTemplateChooser;
    else
        app->startTip |= CLoomworkApp::kStartTipTemplateChooser;
}
