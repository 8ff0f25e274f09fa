// The main window's dialogs: the introduction and the options.
#include "app/MainFrame.h"

#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "dialogs/IntroDlg.h"
#include "dialogs/OptionsDlg.h"
#include "model/CommandIds.h"

#include <QMetaObject>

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
}

void CMainFrame::OnShowIntroDialog()
{
    CLoomworkApp* app = TheApp();
    CIntroDlg dialog;
    dialog.dontShowAgain = (app->startTip & CLoomworkApp::kStartTipTemplateChooser) ? 0 : 1;
    if (dialog.DoModal() == tw::IDOK) {
        // The tour starts once the dialog is gone.
        QMetaObject::invokeMethod(
            this, [this] { Route().Execute(ID_OVERVIEW_PROGRAM); }, Qt::QueuedConnection);
    }
    if (dialog.dontShowAgain)
        app->startTip &= ~CLoomworkApp::kStartTipTemplateChooser;
    else
        app->startTip |= CLoomworkApp::kStartTipTemplateChooser;
}
