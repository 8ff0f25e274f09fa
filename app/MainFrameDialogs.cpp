// The main window's dialogs: the introduction.
#include "app/MainFrame.h"

#include "app/LoomworkApp.h"
#include "dialogs/IntroDlg.h"
#include "model/CommandIds.h"

#include <QMetaObject>

void CMainFrame::RegisterDialogCommands()
{
}

void CMainFrame::OnShowIntroDialog()
{
    CLoomworkApp* app = TheApp();
    CIntroDlg dialog;
    dialog.dontShowAgain = (app->startTip & CLoomworkApp::kStartTipTemplateChooser) ? 0 : 1;
    if (dialog.DoModal() == tw::IDOK) {
        // The tour starts once the dialog is gone.
        QMetaObject::invokeMethod(this, [this] { Route().Execute(ID_OVERVIEW_PROGRAM); }, Qt::QueuedConnection);
    }
    if (dialog.dontShowAgain)
        app->startTip &= ~CLoomworkApp::kStartTipTemplateChooser;
    else
        app->startTip |= CLoomworkApp::kStartTipTemplateChooser;
}
