// The map view's commands that open a dialog and apply what it returns.
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"

#include "dialogs/BulletFormatDlg.h"
#include "dialogs/CharMapDlg.h"
#include "dialogs/FileInfoSheet.h"
#include "dialogs/FontDlg.h"
#include "dialogs/LineColorDlg.h"
#include "dialogs/MultiNodeInputDlg.h"
#include "dialogs/PropertyDlg.h"
#include "dialogs/ZoomRatioDlg.h"
#include "model/CommandIds.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/TopicProperties.h"
#include "model/Topic.h"
#include "platform/ResourceStrings.h"
#include "ui/LabelEditWindow.h"

#include <QCursor>

using namespace CommandStateBits;

// Each handler here runs a modal dialog and changes nothing unless it ends with OK, except that
// the bullet dialog goes by what was picked and the character map stays open beside the editor.
// Handlers that change the map redraw it through UpdateBackBuffer or leave that to the zoom and
// format calls they make. The gated ones use document_ without a test, relying on HasStateBits,
// which reports no bits when there is no document.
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
        // OK with no lines counts as a cancel, so neither an insertion nor a redraw follows.
        if (dialog.DoModal() != tw::IDOK || dialog.GetLines().empty())
            return;
        document_->sheet.InsertMultipleTopics(dialog.GetLines());
        UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    });
    OnGatedCommand(ID_SYMBOL, kDocument, all, [this] { ShowCharacterMap(); });
    OnGatedCommand(ID_SCREEN_CAPTURE, kDocument, all, [this] { StartScreenCapture(); });
    OnGatedCommand(ID_DOCUMENT_PROPERTIES, kDocument, all, [this] { ShowDocumentProperties(); });
    OnGatedCommand(ID_BULLET_FORMAT, kTopics, all, [this] { ShowBulletFormat(); });
    // The format dialogs write what the user changed into the selection themselves, after OK.
    OnGatedCommand(ID_FONT_DIALOG, kTopics, all, [this] {
        CPHFontDlg dialog;
        // The dialog gets a pointer to the sheet's live selection, not a copy, so UpdateSelection
        // works on the objects selected when it runs.
        dialog.selection = &document_->sheet.selection;
        dialog.SetResolution(GetScreenDpi());
        if (dialog.DoModal() != tw::IDOK)
            return;
        dialog.UpdateSelection(true);
        UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    });
    OnGatedCommand(ID_LINE_COLOR_DIALOG, kLineColour, all, [this] {
        CPHLineColorDlg dialog;
        dialog.selection = &document_->sheet.selection;
        if (dialog.DoModal() != tw::IDOK)
            return;
        dialog.UpdateSelection(true);
        UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    });
    constexpr bool any = true;
    // One of the three bits is enough here; with all, a selection of topics alone would leave the
    // command disabled.
    OnGatedCommand(ID_FORMAT_PROPERTIES, kTopics | kBranchLines | kLines, any, [this] {
        CPHPropertyDlg sheet(tw::LoadResourceString(CPHPropertyDlg::kCaptionString).value_or(QString()));
        sheet.SetSelection(&document_->sheet.selection);
        sheet.SetResolution(GetScreenDpi());
        if (sheet.DoModal() != tw::IDOK)
            return;
        sheet.UpdateSelection(true);
        UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    });
}

void CLoomworkView::StartScreenCapture()
{
    CCaptureSizeDlg dialog(this);
    if (dialog.DoModal() != tw::IDOK)
        return;
    // When a capture is already in progress, its timer is stopped here and started afresh at the
    // end.
    if (mode_ == VIEW_CAPTURE)
        KillViewTimer(kEdgeTimer);
    // The area starts centred on the pointer; the pointer then jumps to the middle of the window and
    // the area follows it there, as it follows every move until the click that saves it.
    const tw::Point pointer = GetCursorClientPos();
    CRubberBandRect& band = document_->sheet.rubberBand;
    band.view = this;
    band.oldRect.SetEmpty();
    // Right and bottom are derived from the halved left and top, so an odd size survives the
    // integer division: with the pointer at x 300 and a width of 101, left is 250 and right is
    // 351.
    band.newRect = {pointer.x - dialog.width / 2, pointer.y - dialog.height / 2, 0, 0};
    band.newRect.right = band.newRect.left + dialog.width;
    band.newRect.bottom = band.newRect.top + dialog.height;
    band.lastPoint = pointer;
    const tw::Point centre = GetClientRect().CenterPoint();
    // QCursor takes screen coordinates, while the band works in client coordinates.
    QCursor::setPos(mapToGlobal(QPoint(centre.x, centre.y)));
    SetMode(VIEW_CAPTURE);
    band.Move(centre.x, centre.y);
    SetViewTimer(kEdgeTimer, kEdgeTimerMs);
}

void CLoomworkView::ShowDocumentProperties()
{
    constexpr uint32_t kDocumentInfoCaption = 110;
    CPSFileInfoSheet sheet(tw::LoadResourceString(kDocumentInfoCaption).value_or(QString()));
    sheet.LoadFromDocument(*document_);
    // SaveToDocument runs only after OK; when it returns false, the document is neither marked as
    // changed nor redrawn.
    if (sheet.DoModal() != tw::IDOK || !sheet.SaveToDocument(*document_))
        return;
    document_->SetModifiedFlag(true);
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

void CLoomworkView::ShowBulletFormat()
{
    // The style of the last selected topic is shown first.
    const CObjectList& selection = document_->sheet.selection;
    int32_t preset = 0;
    for (int32_t i = selection.GetSize() - 1; i >= 0; --i) {
        const auto* object = selection.ItemAt<CMapObject>(i);
        if (object && object->kind == KIND_TOPIC) {
            // A negative property value is shown as style 0, the same preset as when no topic is
            // selected.
            preset = std::max(object->GetFormatProperty(TOPIC_PROP_BULLETS), 0);
            break;
        }
    }
    CBulletFormatDlg dialog(this);
    dialog.chosen = preset;
    // The result is not consulted: closing without a pick applies nothing, not even the preset.
    dialog.DoModal();
    // Only a style the user picked is applied, as one step that leaves out topics that have it already.
    if (dialog.Picked())
        ApplyFormat(TOPIC_PROP_BULLETS, &dialog.chosen);
}

void CLoomworkView::ShowCharacterMap()
{
    CMapSheet& sheet = document_->sheet;
    auto* first = sheet.selection.IsEmpty() ? nullptr : sheet.selection.ItemAt<CMapObject>(0);
    if (!first || first->kind != KIND_TOPIC)
        return;
    // A label already being edited stays the target, even if it belongs to another topic than the
    // first selected one.
    if (!Program().g_editingLabel)
        if (CTextLabel* label = static_cast<CTopic*>(first)->GetLabel())
            static_cast<CTopic*>(first)->EditLabel(*label);
    // Read again because EditLabel may just have started an edit; it is still null when the topic
    // has no label.
    CTextLabel* editing = Program().g_editingLabel;
    CLabelEditWindow* editor = editing ? EditWindowOf(editing->editor) : nullptr;
    if (!editor)
        return;
    // textCursor returns a copy, so the change takes effect only through setTextCursor. Clearing
    // the selection keeps the caret position and the selected text.
    QTextCursor caret = editor->textCursor();
    caret.clearSelection();
    editor->setTextCursor(caret);
    editor->ensureCursorVisible();
    if (!charMap_) {
        charMap_ = new CCharMapDlg(this);
        charMap_->setAttribute(Qt::WA_DeleteOnClose);
        if (!charMap_->Create()) {
            delete charMap_;
            return;
        }
    }
    // Set on every call, since a window still open from before may point to an earlier editor.
    charMap_->SetTarget(editor);
    charMap_->ShowModeless();
}
