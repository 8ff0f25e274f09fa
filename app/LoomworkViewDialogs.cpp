// The map view's commands that open a dialog and apply what it returns.
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"

#include "dialogs/MultiNodeInputDlg.h"
#include "dialogs/ZoomRatioDlg.h"
#include "model/CommandIds.h"

using namespace CommandStateBits;

void CLoomworkView::RegisterDialogCommands()
{
    constexpr bool all = false;
    OnCommand(ID_ZOOM_CUSTOM, [this] {
        CZoomRatioDlg dialog(this);
        dialog.ratio = zoom_;
        if (dialog.DoModal() != tw::IDOK)
            return;
        // A ratio of 1 asks for the whole map in the window.
        if (dialog.ratio == 1)
            FitToWindow();
        else
            SetZoom(dialog.ratio, 1, 0);
    });
    OnGatedCommand(ID_MULTI_NODE_INPUT, kOneTopic, all, [this] {
        CMultiNodeInputDlg dialog(this);
        if (dialog.DoModal() != tw::IDOK || dialog.GetLines().empty())
            return;
        document_->sheet.InsertMultipleTopics(dialog.GetLines());
        UpdateBackBuffer({}, 0, 1);
    });
}

