// Find and replace: the view's command opens the main window's one dialog of the run on its map.
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "app/MapFindTarget.h"
#include "dialogs/FindReplaceDlg.h"
#include "model/CommandIds.h"

CFindReplaceDlg& CMainFrame::FindReplaceDialog()
{
    if (!findReplace_)
        findReplace_ = std::make_unique<CFindReplaceDlg>(this);
    return *findReplace_;
}

void CMainFrame::OpenFindReplace(CLoomworkView& view)
{
    CFindReplaceDlg& dialog = FindReplaceDialog();
    if (dialog.HasWindow() || !view.GetDocument())
        return;
    // Every match must be visible to be shown.
    view.GetDocument()->sheet.ExpandAll();
    dialog.SetOptions(0, 0, 0);
    dialog.SetScope(CFindReplaceDlg::FIND_SCOPE_ALL);
    findTarget_ = std::make_unique<CMapFindTarget>(view);
    dialog.Open(findTarget_.get());
}

void CLoomworkView::RegisterFindCommands()
{
    OnCommand(ID_FIND_REPLACE, [this] {
        if (CMainFrame* main = TheApp()->MainFrame())
            main->OpenFindReplace(*this);
    });
}
