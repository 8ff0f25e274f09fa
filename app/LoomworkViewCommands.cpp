// The map view's commands: each is a thin call into the sheet followed, where the sheet does not do it
// itself, by a re-render; each update handler reads the command state the sheet last worked out. What
// the sheet hands the view about its commands (the state, context menus, one more level) is here too.
#include "app/LoomworkView.h"

#include "app/ChildFrame.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "model/CommandIds.h"
#include "model/MetafilePart.h"
#include "model/PictureBlock.h"
#include "model/PicturePart.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/Clipboard.h"
#include "platform/CommandActions.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "shapes/NodeShape.h"
#include "sheet/ObjectKinds.h"
#include "sheet/StyleRecord.h"
#include "ui/PHFormatToolBar.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using namespace CommandStateBits;


const char* const kCopyFailureText = "The selection could not be copied; the clipboard is left as it was.";

constexpr uint32_t kObjectNotCreatedString = 102;
constexpr uint32_t kDefaultShapeSetString = 62037;
constexpr int32_t kDefaultFormatResolution = 72;

// The zoom commands with a fixed percent.
constexpr std::array<std::pair<uint32_t, int32_t>, 7> kZoomCommands = {
    {{32801, 100}, {32806, 100}, {32800, 200}, {32799, 400}, {32802, 66}, {32803, 50}, {32804, 33}}};

// Moves the rectangle so that its centre on one axis is where the old one's was.
void Recentre(tw::Rect& r, const tw::Rect& old, bool vertical)
{
    const tw::Point now = r.CenterPoint();
    const tw::Point before = old.CenterPoint();
    if (vertical)
        r.Offset(0, before.y - now.y);
    else
        r.Offset(before.x - now.x, 0);
}

// The rectangle a topic takes to match the reference's height and/or width; its side of the parent
// decides which edge stays, and a topic that its layout keeps centred stays centred.
tw::Rect SameSizeRect(const CTopic& topic, const tw::Rect& reference, bool height, bool width)
{
    const tw::Rect old = topic.rect;
    tw::Rect r = old;
    const uint8_t side = topic.parent ? topic.GetSideOfParent() : uint8_t(ANCHOR_NONE);
    if (height && old.Height() != reference.Height()) {
        const int32_t h = std::max(reference.Height(), topic.minHeight);
        if (side == ANCHOR_TOP) {
            r.top = r.bottom - h;
        } else {
            r.bottom = r.top + h;
            const uint8_t style = topic.parent ? topic.parent->childStyle : 0;
            const bool centred = !topic.parent || (style >= LAYOUT_RADIAL && style <= LAYOUT_LEFT) ||
                                 ((style == LAYOUT_RIGHT_HIERARCHY || style == LAYOUT_LEFT_HIERARCHY) &&
                                  topic.IsFirstOnSide());
            if (side != ANCHOR_BOTTOM && centred)
                Recentre(r, old, true);
        }
    }
    if (width && old.Width() != reference.Width()) {
        const int32_t w = std::max(reference.Width(), topic.minWidth);
        if (side == ANCHOR_LEFT) {
            r.left = r.right - w;
        } else {
            r.right = r.left + w;
            if (side != ANCHOR_RIGHT)
                Recentre(r, old, false);
        }
    }
    return r;
}

// Runs an edit of the selection as one undo step that starts with a selection snapshot. A step that
// recorded nothing beyond the snapshot is dropped: it would only be an undo that does nothing.
template <class Edit>
void EditInOneStep(CMapSheet& sheet, Edit&& edit)
{
    auto* step = new CUndoStep;
    sheet.RecordSelection(step, 0, nullptr, nullptr);
    const int32_t snapshotRecords = step->GetSize();
    edit(step);
    sheet.PushIfChanged(step, snapshotRecords);
}

} // namespace

void CLoomworkView::OnGatedCommand(uint32_t id, uint32_t bits, bool anyOf, Handler handler)
{
    OnCommand(id, std::move(handler));
    OnUpdate(id, [this, bits, anyOf](tw::CommandUpdate& update) { update.Enable(HasStateBits(bits, anyOf)); });
}

bool CLoomworkView::HasStateBits(uint32_t bits, bool anyOf) const
{
    const uint32_t state = document_ ? commandState_.bits : 0;
    return anyOf ? (state & bits) != 0 : (state & bits) == bits;
}

void CLoomworkView::RegisterCommands()
{
    // Commands of the menus, bars and keys that the view handles; every other command of the view's
    // table has no handler yet and so stays disabled on the route.
    auto sheet = [this]() -> CMapSheet& { return document_->sheet; };
    auto rerender = [this] { UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow); };
    constexpr bool all = false;
    constexpr bool any = true;

    // Insert.
    OnGatedCommand(ID_INSERT_CHILD, kOneTopic, all, [sheet] { sheet().InsertTopic(1); });
    OnGatedCommand(ID_INSERT_SIBLING, kInsertSibling, all, [sheet] { sheet().InsertTopic(0); });
    OnGatedCommand(ID_INSERT_LINKED, kInsertLinked, all, [sheet] { sheet().InsertLinkedTopic(); });
    OnCommand(ID_PLACE_TEXT, [this] {
        // Text placement: the next click places a new text topic.
        if (mode_ == VIEW_PLACE_TEXT) {
            SetMode(VIEW_NORMAL);
        } else {
            SetMode(VIEW_PLACE_TEXT);
            edgeTimer_.start(kEdgeTimerMs, this);
        }
    });
    OnUpdate(ID_PLACE_TEXT, [this](tw::CommandUpdate& update) {
        update.Enable(HasStateBits(kDocument, all));
        update.SetCheck(mode_ == VIEW_PLACE_TEXT);
    });
    for (const auto& [id, shape] : {std::pair{ID_BIND_CURVE, LINE_CURVE}, std::pair{ID_BIND_STRAIGHT, LINE_STRAIGHT},
                                    std::pair{ID_BIND_ELBOW, LINE_ELBOW}})
        OnGatedCommand(id, kBind, all, [sheet, rerender, shape = shape] {
            sheet().BindTopics(shape);
            rerender();
        });
    // Embedded objects, and the formatted text that is one, need OLE, which this platform does not
    // have: the items stay greyed and say why, in the words a failed insertion uses.
    // The clip organiser is a program of another desktop: clip art comes from the clip-art pane here.
    for (uint32_t id : {ID_INSERT_OLE_OBJECT, ID_INSERT_FORMATTED_TEXT, ID_CLIP_ORGANIZER})
        OnUpdate(id, [](tw::CommandUpdate& update) {
            update.Enable(false);
            update.SetTip(tw::LoadResourceString(kObjectNotCreatedString).value_or(QString()));
        });

    // Edit.
    // Structural edits bring the schedules' summaries and the schedule panes up to date.
    OnGatedCommand(ID_UNDO, kUndo, all, [this, sheet] {
        sheet().UndoRedo(1);
        RecalcScheduleRollup(0);
    });
    OnGatedCommand(ID_REDO, kRedo, all, [this, sheet] {
        sheet().UndoRedo(0);
        RecalcScheduleRollup(0);
    });
    OnGatedCommand(ID_DELETE, kTopics | kBranchLines | kLines, any, [this, sheet] {
        if (!sheet().buttonDown && !Program().g_presentationMode)
            sheet().DeleteSelection(0, nullptr);
        RecalcScheduleRollup(0);
    });
    OnGatedCommand(ID_DELETE_TOPIC_ONLY, kTopics | kBranchLines | kLines, any, [this, sheet] {
        if (!sheet().buttonDown)
            sheet().DeleteSelectedTopicOnly();
        RecalcScheduleRollup(0);
    });
    OnGatedCommand(ID_EDIT_TEXT, kOneTopic, all, [sheet] { sheet().EditSelectedText(); });
    OnGatedCommand(ID_EDIT_NOTE, kOneTopic, all, [this] { ShowNotePane(true); });
    OnGatedCommand(ID_COPY, kCopy, all, [this] { CopySelection(); });
    OnGatedCommand(ID_CUT, kCopy, all, [this] {
        CutSelection();
        RecalcScheduleRollup(0);
    });
    OnGatedCommand(ID_PASTE, kPaste, all, [this] { PasteFromClipboard(); });
    OnGatedCommand(ID_SELECT_ALL, kSelectAll, all, [this, sheet] {
        if (Program().g_presentationMode)
            return;
        sheet().SelectAll();
        OnDraw();
    });
    OnGatedCommand(ID_SELECT_CHILDREN, kCollapse | kSelectAll, all, [this, sheet] {
        // The selection grows while it is walked: walk what it was.
        const std::vector<void*> selected(sheet().selection.begin(), sheet().selection.end());
        for (void* entry : selected)
            if (CTopic* topic = AsTopic(static_cast<CMapObject*>(entry)))
                sheet().SelectChildren(topic);
        UpdateCommandState();
        OnDraw();
    });
    OnGatedCommand(ID_SELECT_SIBLINGS, kSelectSiblings | kSelectAll, all, [this, sheet] {
        sheet().SelectSiblings();
        OnDraw();
    });
    OnGatedCommand(ID_SELECT_CENTRAL, kSelectAll, all, [this, sheet] {
        sheet().SelectNextCentralTopic(ModifierFlags(QApplication::keyboardModifiers(), {}));
        OnDraw();
    });

    // Arrange and format.
    OnGatedCommand(ID_DETACH, kDetach, all, [sheet, rerender] {
        sheet().DetachSelection(0);
        rerender();
    });
    OnGatedCommand(ID_SAME_HEIGHT, kAlign, all, [this] { MakeSameSize(true, false); });
    OnGatedCommand(ID_SAME_WIDTH, kAlign, all, [this] { MakeSameSize(false, true); });
    OnGatedCommand(ID_SAME_SIZE, kAlign, all, [this] { MakeSameSize(true, true); });
    OnGatedCommand(ID_OBJECT_UNDERLINE, kObjectUnderline, all, [this] { ToggleObjectUnderline(); });
    OnGatedCommand(ID_SET_AS_DEFAULT, kOneTopic, all, [this] { SetDefaultFromSelection(); });

    // View.
    for (const auto& [id, percent] : kZoomCommands)
        OnCommand(id, [this, percent = percent] { SetZoom(percent, 1, 0); });
    OnCommand(ID_ZOOM_IN, [this] {
        if (zoom_ != kMaxZoom)
            SetZoom(zoom_ + 10, 1, 0);
    });
    OnCommand(ID_ZOOM_OUT, [this] {
        if (zoom_ != kMinZoom)
            SetZoom(zoom_ - 10, 1, 0);
    });
    OnCommand(ID_FIT_TO_WINDOW, [this] { FitToWindow(); });
    OnCommand(ID_ZOOM_BOX, [this] { ApplyZoomBox(); });
    OnGatedCommand(ID_SHOW_ALL_LEVELS, kExpand, all, [this] { ChangeSelectedLevels(ID_SHOW_ALL_LEVELS); });
    OnGatedCommand(ID_HIDE_ALL_LEVELS, kCollapse, all, [this] { ChangeSelectedLevels(ID_HIDE_ALL_LEVELS); });
    OnGatedCommand(ID_SHOW_ONE_LEVEL, kExpand, all, [this] { ChangeSelectedLevels(ID_SHOW_ONE_LEVEL); });
    OnGatedCommand(ID_HIDE_ONE_LEVEL, kCollapse, all, [this] { ChangeSelectedLevels(ID_HIDE_ONE_LEVEL); });
    OnGatedCommand(ID_CENTRE, kOneTopic, all, [this] { CentreSelection(); });
    OnCommand(ID_HAND, [this] { SetMode(mode_ == VIEW_HAND ? previousMode_ : VIEW_HAND); });
    OnUpdate(ID_HAND, [this](tw::CommandUpdate& update) { update.SetCheck(mode_ == VIEW_HAND); });
    // The main frame answers the check of full screen; during a presentation the slide show owns it.
    OnCommand(ID_FULL_SCREEN, [] {
        CMainFrame* main = TheApp() ? TheApp()->MainFrame() : nullptr;
        if (main && !Program().g_presentationMode)
            main->ToggleFullScreen();
    });
    OnCommand(ID_WINDOWS_DIALOG, [] {
        if (CMainFrame* main = TheApp() ? TheApp()->MainFrame() : nullptr)
            main->ShowWindowsDialog();
    });
    OnCommand(ID_FREE_MOVEMENT, [this] {
        // The sheet writes the flag into the file header, so the document has changed.
        freeMoveAllowed_ = freeMoveAllowed_ ? 0 : 1;
        SetModifiedFlag();
    });
    OnUpdate(ID_FREE_MOVEMENT, [this](tw::CommandUpdate& update) { update.SetCheck(freeMoveAllowed_ == 0); });

    RegisterFormatCommands();
    RegisterArrangeCommands();
    RegisterDialogCommands();
    RegisterPrintCommands();

    // The document saves; the view says when there is something to save.
    OnUpdate(ID_FILE_SAVE, [this](tw::CommandUpdate& update) {
        update.Enable(HasStateBits(kDocument, all) && document_->IsModified() && !document_->readOnly);
    });
    RegisterScheduleCommands();
    RegisterWebStorageCommands();
    RegisterFindCommands();
    RegisterPresentationCommands();
    RegisterLinkCommands();
    RegisterInPlaceCommands();
}

bool CLoomworkView::CopySelection()
{
    if (Program().g_presentationMode)
        return false;
    CMapSheet& sheet = document_->sheet;
    const QByteArray records = sheet.WriteClipboardRecords();
    if (records.isEmpty()) {
        AppMessageBox(QString::fromLatin1(kCopyFailureText), tw::MB_ICONERROR);
        return false;
    }
    // Other programs get the topics' texts, one after the other, each with its line breaks.
    std::string text;
    const int32_t last = sheet.selection.GetUpperBound();
    for (int32_t i = 0; i <= last; ++i) {
        if (const CTopic* topic = AsTopic(sheet.selection.ItemAt<CMapObject>(i))) {
            text += topic->GetText(true);
            if (i != last)
                text += "\r\n";
        }
    }
    // When no picture can be recorded the records and the text still go.
    tw::PutOnClipboard(records, text, sheet.RecordSelectionPicture(screen()));
    return true;
}

void CLoomworkView::CutSelection()
{
    CMapSheet& sheet = document_->sheet;
    // What could not be copied is not deleted.
    if (!sheet.buttonDown && !Program().g_presentationMode && CopySelection())
        sheet.DeleteSelection(0, nullptr);
}

void CLoomworkView::PasteFromClipboard()
{
    if (Program().g_presentationMode)
        return;
    CMapSheet& sheet = document_->sheet;
    // The program's own records win over everything else on the clipboard, even when they paste
    // nothing. Then a metafile, a picture and text of another program, the first that pastes.
    if (const std::optional<QByteArray> records = tw::ClipboardRecords()) {
        tw::Point at = pasteCascade_;
        ClientPointToMap(at);
        sheet.PasteClipboardRecords(*records, at);
    } else if (!PasteForeignData(sheet)) {
        // Anything else would be embedded as an object of its program, which needs OLE: nothing is
        // inserted, and the document counts as changed as it would after a failed embedding.
        document_->SetModifiedFlag(true);
    }
    RollUpPastedSchedules();
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

bool CLoomworkView::PasteForeignData(CMapSheet& sheet)
{
    if (const std::optional<QByteArray> metafile = tw::ClipboardMetafile();
        metafile && sheet.PasteClipboardData(CMapSheet::PASTE_METAFILE, metafile->toStdString()))
        return true;
    if (const std::optional<QImage> bitmap = tw::ClipboardBitmap();
        bitmap && sheet.PasteClipboardData(CMapSheet::PASTE_BITMAP, {}, &*bitmap))
        return true;
    const std::optional<std::string> text = tw::ClipboardText();
    return text && sheet.PasteClipboardData(CMapSheet::PASTE_TEXT, *text);
}

void CLoomworkView::CentreSelection()
{
    if (!document_ || document_->sheet.selection.GetSize() != 1)
        return;
    const tw::Point centre = document_->sheet.selection.ItemAt<CMapObject>(0)->rect.CenterPoint();
    tw::Point client = GetClientRect().CenterPoint();
    ClientPointToMap(client);
    ScrollToPoint(scrollX_ + tw::MulDiv(centre.x - client.x, zoom_, 100),
                  scrollY_ + tw::MulDiv(centre.y - client.y, zoom_, 100), 1);
}

void CLoomworkView::ChangeSelectedLevels(uint32_t command)
{
    CMapSheet& sheet = document_->sheet;
    EditInOneStep(sheet, [&](CUndoStep* step) {
        // A tree whose ancestor is selected too changes through that ancestor only.
        for (void* entry : sheet.selection) {
            CTopic* topic = AsTopic(static_cast<CMapObject*>(entry));
            if (!topic || topic->GetSelectedAncestor())
                continue;
            switch (command) {
            case ID_SHOW_ALL_LEVELS: topic->ExpandAll(step, nullptr); break;
            case ID_HIDE_ALL_LEVELS: topic->CollapseAll(step, nullptr); break;
            case ID_SHOW_ONE_LEVEL: topic->ExpandLevel(step, -1); break;
            default: topic->CollapseLevel(step, -1); break;
            }
        }
        if (command == ID_HIDE_ALL_LEVELS || command == ID_HIDE_ONE_LEVEL) {
            // What went out of sight cannot stay selected.
            for (int32_t i = sheet.selection.GetUpperBound(); i >= 0; --i) {
                auto* object = sheet.selection.ItemAt<CMapObject>(i);
                if (object && !object->visible) {
                    object->Select(0, 0, 0);
                    sheet.selection.RemoveAt(i);
                }
            }
        }
    });
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

void CLoomworkView::MakeSameSize(bool height, bool width)
{
    CMapSheet& sheet = document_->sheet;
    const CTopic* reference = sheet.selection.IsEmpty()
                                  ? nullptr
                                  : AsTopic(sheet.selection.ItemAt<CMapObject>(sheet.selection.GetUpperBound()));
    if (!reference)
        return;
    const tw::Rect target = reference->rect;
    EditInOneStep(sheet, [&](CUndoStep* step) {
        const std::vector<void*> selected(sheet.selection.begin(), sheet.selection.end());
        for (void* entry : selected) {
            CTopic* topic = AsTopic(static_cast<CMapObject*>(entry));
            if (!topic || topic == reference)
                continue;
            const tw::Rect resized = SameSizeRect(*topic, target, height, width);
            if (resized == topic->rect)
                continue;
            topic->newRect = resized;
            topic->ResizeToTracked(step);
        }
    });
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

void CLoomworkView::ToggleObjectUnderline()
{
    CMapSheet& sheet = document_->sheet;
    EditInOneStep(sheet, [&](CUndoStep* step) {
        for (void* entry : sheet.selection) {
            CTopic* topic = AsTopic(static_cast<CMapObject*>(entry));
            if (topic && topic->parent)
                topic->branchLine.SetJoinMode(topic->branchLine.joinMode == 0 ? 1 : 0, step, 1);
        }
    });
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

namespace {

// The topic's raster or metafile picture becomes the default body picture, with its orientation.
void CaptureDefaultPicture(NodeFormatRecord& format, const CTopic& topic)
{
    if (auto* picture = static_cast<CPicturePart*>(topic.FindPart(KIND_PICTURE))) {
        format.pictureKind = NodeFormatRecord::kPictureRaster;
        format.orientation = picture->orientation;
        if (CPictureBlock::CaptureFromPart(&format, picture))
            return;
    } else if (auto* metafile = static_cast<CMetafilePart*>(topic.FindPart(KIND_METAFILE))) {
        format.pictureKind = NodeFormatRecord::kPictureMetafile;
        format.orientation = metafile->orientation;
        if (CPictureBlock::CaptureFromPart(&format, metafile))
            return;
    }
    format.pictureKind = 0;
}

} // namespace

void CLoomworkView::SetDefaultFromSelection()
{
    CMapSheet& sheet = document_->sheet;
    const CTopic* topic = sheet.selection.IsEmpty() ? nullptr : AsTopic(sheet.selection.ItemAt<CMapObject>(0));
    if (!topic)
        return;
    NodeFormatRecord& format = document_->file.style.nodeFormat;
    if (const CTextLabel* label = topic->GetLabel()) {
        CLabelFormat text;
        text.CopyFrom(label->format);
        // The record keeps bold as a yes or no: a weight that has every bit of bold counts as bold.
        text.font.weight = (text.font.weight & tw::FW_BOLD) == tw::FW_BOLD ? tw::FW_BOLD : tw::FW_NORMAL;
        text.flags &= ~(CLabelFormat::FLAG_BASELINE | CLabelFormat::FLAG_BOTTOM);
        format.text = text.ToFileBlock();
        const tw::Rect& inner = label->rect;
        const tw::Rect& outer = topic->rect;
        format.margins = {inner.left - outer.left, inner.top - outer.top, outer.right - inner.right,
                          outer.bottom - inner.bottom};
    } else {
        InitTextFormatRecord(format, kDefaultFormatResolution);
    }
    format.shapeKind = 0;
    format.pictureKind = 0;
    format.pictureBlock.clear();
    if (const auto* shape = static_cast<const CNodeShape*>(topic->FindPart(KIND_NODE_SHAPE))) {
        format.shapeKind = shape->shapeKind;
        format.shapeLineColor = shape->lineColor;
        format.shapeFillColor = shape->fillColor;
        format.shapeLineWidth = shape->lineWidth;
        format.shapeLineStyle = shape->lineStyle;
        format.shapeFillStyle = shape->fillStyle;
        format.orientation = shape->orientation;
        format.fill = shape->gradient;
    }
    CaptureDefaultPicture(format, *topic);
    // A topic whose body is an embedded object leaves new topics without a body: the object cannot be
    // repeated in them, and its kind number 13 taken as a shape kind would dress them as stars.
    AppMessageBox(tw::LoadResourceString(kDefaultShapeSetString).value_or(QString()), tw::MB_ICONINFORMATION);
}

void CLoomworkView::SetCommandState(const CommandState& state)
{
    commandState_ = state;
    CMainFrame* main = TheApp() ? TheApp()->MainFrame() : nullptr;
    if (!main)
        return;
    // The icon pane marks the icons the map uses.
    main->MarkUsedIcons(commandState_.iconUsage.data());
    // The format bar shows the font of the selection's text, for the view the user works in.
    CChildFrame* active = main->ActiveChild();
    if (state.fontFace.empty() || !active || active->GetMapView() != this)
        return;
    if (CPHFormatToolBar* bar = main->FormatToolBar())
        bar->SelectFontInCombos(tw::FromAnsi(state.fontFace), state.pointSize);
}

void CLoomworkView::ShowContextMenu(const tw::MenuNode& menu, tw::Point screenPoint)
{
    // The chosen command runs once the menu has closed; the view may have gone meanwhile.
    QMenu popup;
    tw::FillContextMenu(popup, menu.children, frame_ ? frame_->Route() : tw::CommandRoute({this}));
    QPointer<CLoomworkView> alive(this);
    const QAction* chosen = popup.exec(QPoint(screenPoint.x, screenPoint.y));
    if (!alive)
        return;
    setFocus();
    if (chosen)
        SendCommand(chosen->data().toUInt());
}

void CLoomworkView::ShowOneLevel(CTopic* topic)
{
    if (!document_ || !topic)
        return;
    CMapSheet& sheet = document_->sheet;
    auto* step = new CUndoStep;
    sheet.RecordSelection(step, 0, nullptr, nullptr);
    topic->ExpandLevel(step, -1);
    sheet.PushUndoStep(step);
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}
