// The map view's input: pointer, wheel, keys, typed characters, input-method text and its timers. The
// view converts pointer positions to map units and hands the gestures to the sheet.
#include "app/LoomworkView.h"

#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "dialogs/FindReplaceDlg.h"
#include "model/CommandIds.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "ui/LabelEditWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

// Receives the view's Qt events and sends each to whoever owns the input at that moment: the slide
// show during a presentation, the label editor while a label is edited (for keys and input-method
// text), otherwise the sheet. Pointer handlers pass the sheet both the map position and the client
// position. A key goes through HandleKeyDown, which leaves the event ignored if the map has no use
// for it, and keyPressEvent may then turn it into the first character of a new topic. Press and
// release handlers share mode_, previousMode_ and lastModifierKey_, so a mode begun by holding a
// key ends when it is released.
void CLoomworkView::wheelEvent(QWheelEvent* event)
{
    // The vertical turn has priority; the horizontal one counts only when there is no vertical
    // turn.
    const int32_t delta = int16_t(event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x());
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl turns the wheel into the zoom and does not scroll.
        SetZoom(zoom_ + (delta <= 0 ? -10 : 10), 1, 0);
        event->accept();
        return;
    }
    // A wheel notch scrolls three lines, at most a page.
    const int32_t lines = tw::MulDiv(-(delta + 10), 3, 120);
    // Shift sends an ordinary vertical wheel sideways, and a purely horizontal turn goes sideways
    // without it.
    const bool horizontal = (event->modifiers() & Qt::ShiftModifier) || event->angleDelta().y() == 0;
    const int32_t page = ScrollPageSize(horizontal);
    // For one notch of 120, lines is -130 * 3 / 120 = -3.25, taken as -3, so the displacement is
    // negative and the view moves towards the start. The clamp holds in both directions.
    const int32_t displacement = std::clamp(lines * ScrollLineSize(horizontal), -page, page);
    if (horizontal)
        OnScrollBy(displacement, 0);
    else
        OnScrollBy(0, displacement);
    event->accept();
}

// Scrolls by 10 on each tick while the pointer is within 10 pixels of an edge, and on both axes in
// a corner. In a client area 800 wide, x = 5 gives dx = -10 and x = 795 gives dx = 10. A pointer
// outside the client area scrolls nothing.
void CLoomworkView::EdgeScrollTick()
{
    const tw::Point p = GetCursorClientPos();
    const tw::Rect client = GetClientRect();
    if (!client.Contains(p))
        return;
    int32_t dx = 0;
    int32_t dy = 0;
    if (p.x < client.left + 10)
        dx = -10;
    else if (p.x > client.right - 10)
        dx = 10;
    if (p.y < client.top + 10)
        dy = -10;
    else if (p.y > client.bottom - 10)
        dy = 10;
    if (dx != 0 || dy != 0)
        ScrollByDelta(dx, dy, 1);
}

// The edge timer keeps repeating, while the presentation and long-press timers are stopped as they
// fire and so act once per start.
void CLoomworkView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == edgeTimer_.timerId()) {
        EdgeScrollTick();
    } else if (event->timerId() == presentationTimer_.timerId()) {
        // Stopped before the slide advances, so that a timer started again during Next would keep
        // running.
        presentationTimer_.stop();
        if (Program().g_presentationMode)
            slideShow_.Next();
    } else if (event->timerId() == longPressTimer_.timerId()) {
        longPressTimer_.stop();
        // In the two panning modes a held button is part of the pan, not a long press.
        if (document_ && mode_ != VIEW_SPACE_PAN && mode_ != VIEW_HAND)
            document_->sheet.OnLongPressTimer();
    } else {
        QWidget::timerEvent(event);
    }
}

namespace {

// These are the Win32 mouse-message values; the Shift and Ctrl bits that go with them come from
// CMapSheet.
constexpr uint32_t MK_LBUTTON = 1;
constexpr uint32_t MK_RBUTTON = 2;
constexpr int32_t kLongPressMs = 400;
constexpr int32_t kKeyScroll = 40;

// Rounds Qt's fractional position to whole pixels. The slide show takes this client point without
// conversion to map units.
tw::Point ClientPointOf(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

// The right click uses this list too: in these modes it cancels the mode instead of opening a
// menu.
bool IsCancelledByEscape(int32_t mode)
{
    return mode == VIEW_PLACE_TEXT || mode == VIEW_BIND || mode == VIEW_HAND || mode == VIEW_NEW_LINE ||
           mode == VIEW_NEW_LINE_TARGET || mode == VIEW_CAPTURE;
}

} // namespace

// Packs keys and buttons into one flag word. Qt's buttons() no longer includes the button being
// released, so the left-button bit is set on a press but clear on its release.
uint32_t CLoomworkView::ModifierFlags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) const
{
    uint32_t flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= CMapSheet::MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= CMapSheet::MK_CONTROL;
    return flags;
}

void CLoomworkView::mousePressEvent(QMouseEvent* event)
{
    if (!document_)
        return;
    // During a presentation the map gets nothing: a left press goes to the slide show and other
    // buttons are dropped.
    if (Program().g_presentationMode) {
        if (event->button() == Qt::LeftButton)
            slideShow_.OnLButtonDown(ModifierFlags(event->modifiers(), event->buttons()), ClientPointOf(event));
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Every left press on the map starts the count anew.
    longPressTimer_.start(kLongPressMs, this);
    const tw::Point client{event->position().toPoint().x(), event->position().toPoint().y()};
    tw::Point map = client;
    // Converts in place, which is why the client point is kept in a separate variable.
    ClientPointToMap(map);
    document_->sheet.OnLButtonDown(ModifierFlags(event->modifiers(), event->buttons()), map, client);
    // Must follow OnLButtonDown, because it shows the selection as that press left it.
    ShowSelectionInSchedule();
    // An open search starts again on what the press selected.
    if (CLoomworkApp* app = TheApp(); app && app->MainFrame())
        app->MainFrame()->FindReplaceDialog().OnSelectionChanged();
}

void CLoomworkView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!document_ || event->button() != Qt::LeftButton)
        return;
    if (Program().g_presentationMode) {
        slideShow_.OnLButtonUp(ModifierFlags(event->modifiers(), event->buttons()), ClientPointOf(event));
        return;
    }
    const tw::Point client{event->position().toPoint().x(), event->position().toPoint().y()};
    tw::Point map = client;
    ClientPointToMap(map);
    document_->sheet.OnLButtonUp(ModifierFlags(event->modifiers(), event->buttons()), map, client);
}

void CLoomworkView::mouseMoveEvent(QMouseEvent* event)
{
    if (!document_)
        return;
    if (Program().g_presentationMode) {
        slideShow_.OnMouseMove(ModifierFlags(event->modifiers(), event->buttons()), ClientPointOf(event));
        return;
    }
    // Hidden before the sheet sees the move, so a tip the sheet shows in response stays up.
    if (TipPopup* tip = document_->sheet.tip.get())
        tip->HideTip();
    const tw::Point client{event->position().toPoint().x(), event->position().toPoint().y()};
    tw::Point map = client;
    ClientPointToMap(map);
    document_->sheet.OnMouseMove(ModifierFlags(event->modifiers(), event->buttons()), map, client);
}

// Qt delivers the second press of a double click here instead of to mousePressEvent, so the sheet
// gets no OnLButtonDown for it.
void CLoomworkView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!document_ || Program().g_presentationMode || event->button() != Qt::LeftButton)
        return;
    if (mode_ == VIEW_BIND || mode_ == VIEW_HAND || mode_ == VIEW_NEW_LINE || mode_ == VIEW_NEW_LINE_TARGET ||
        mode_ == VIEW_BRANCH_END) {
        // A double click ends these modes.
        if (previousMode_ == mode_)
            previousMode_ = 0;
        // Had previousMode_ still equalled mode_, this would enter the same mode again; setting it
        // to 0 first makes sure the mode is left.
        SetMode(previousMode_);
        return;
    }
    const tw::Point client{event->position().toPoint().x(), event->position().toPoint().y()};
    tw::Point map = client;
    ClientPointToMap(map);
    document_->sheet.OnLButtonDblClk(ModifierFlags(event->modifiers(), event->buttons()), map, client);
}

void CLoomworkView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!document_)
        return;
    if (Program().g_presentationMode) {
        const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? QCursor::pos() : event->globalPos();
        event->accept();
        slideShow_.OnContextMenu({at.x(), at.y()});
        return;
    }
    CMapSheet& sheet = document_->sheet;
    // A right click during a drag with the left button is ignored, so the drag is not interrupted.
    if (sheet.buttonDown)
        return;
    // The right click ends an edit in progress first.
    sheet.CommitTextEditing();
    if (IsCancelledByEscape(mode_)) {
        sheet.CancelMode();
        return;
    }
    // Any other mode is dropped before the menu opens, so its commands start from the normal mode.
    SetMode(VIEW_NORMAL);
    // The menu key opens the menu where the pointer is.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? QCursor::pos() : event->globalPos();
    event->accept();
    sheet.OnContextMenu({at.x(), at.y()});
}

bool CLoomworkView::event(QEvent* event)
{
    // During a presentation every key is the slide show's, even one a menu item has as its shortcut.
    if (event->type() == QEvent::ShortcutOverride && Program().g_presentationMode) {
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // triggering the shortcut.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool CLoomworkView::focusNextPrevChild(bool)
{
    return false; // Tab is a key of the map, never a move to another window
}

void CLoomworkView::ForwardToEditor(QEvent* event)
{
    // What the editor leaves unhandled comes back to its parent, the view: it stops there.
    event->accept();
    // An event the editor leaves unhandled arrives here again through the view's own handler.
    // Without this guard it would be sent back to the editor endlessly.
    if (forwarding_)
        return;
    if (CLabelEditWindow* editor = Program().g_editingLabel ? EditWindowOf(Program().g_editingLabel->editor) : nullptr) {
        // sendEvent returns only after delivery, so the flag covers exactly the nested calls.
        forwarding_ = true;
        QCoreApplication::sendEvent(editor, event);
        forwarding_ = false;
    }
}

// Returns true only if a topic was inserted and its label is now being edited. The caller then
// forwards the same event, and its text becomes the start of the label.
bool CLoomworkView::StartTopicFromTyping()
{
    if (!document_ || Program().g_editingLabel)
        return false;
    if (!document_->sheet.InsertTopic(1))
        return false;
    // An insertion can succeed without opening a label, and then there is no editor to receive the
    // character.
    if (!Program().g_editingLabel)
        return false;
    pastePending_ = 1;
    return true;
}

void CLoomworkView::keyPressEvent(QKeyEvent* event)
{
    if (!document_)
        return;
    if (Program().g_presentationMode) {
        slideShow_.OnKeyDown(event->key(), event->modifiers() & Qt::ShiftModifier);
        return;
    }
    // While a label is edited the keys are the editor's.
    if (Program().g_editingLabel) {
        ForwardToEditor(event);
        return;
    }
    HandleKeyDown(event);
    // Still accepted means that the map used the key, so it must not be typed as well.
    if (event->isAccepted())
        return;
    // Typing a printable character starts a child topic whose text begins with it; "+", "-" and "="
    // zoom instead, and nothing is typed with Ctrl.
    const QString text = event->text();
    if (text.size() == 1 && !(event->modifiers() & Qt::ControlModifier)) {
        const QChar c = text.front();
        // Limits typing to ASCII from "!" to "~". Space falls outside because it pans, as do
        // control characters such as those of Escape or Tab.
        if (c.unicode() >= u'!' && c.unicode() <= u'~' && c != u'+' && c != u'-' && c != u'=' &&
            StartTopicFromTyping())
            ForwardToEditor(event);
    }
}

// Accepts the event at the start and ignores it only in the last default case, which tells
// keyPressEvent that the key is free for typing. The first dispatch mostly returns once it has
// acted; what passes through it reaches the switch. Needs a document, which keyPressEvent checks.
void CLoomworkView::HandleKeyDown(QKeyEvent* event)
{
    CMapSheet& sheet = document_->sheet;
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const uint32_t flags = ModifierFlags(modifiers, QApplication::mouseButtons());
    event->accept();

    // First dispatch.
    if (key == Qt::Key_Escape) {
        // Escape undoes one thing at a time: full screen, then in normal mode the selection, then
        // a cancellable mode, and in other modes it sends the close command. It does not return,
        // so it ends in the default case as ignored; its control character starts no topic.
        if (!sheet.buttonDown) {
            CMainFrame* main = TheApp() ? TheApp()->MainFrame() : nullptr;
            if (main && main->IsFullScreenMode()) {
                main->ToggleFullScreen();
            } else if (mode_ == VIEW_NORMAL) {
                if (!sheet.selection.IsEmpty()) {
                    sheet.ClearSelection();
                    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
                }
            } else if (IsCancelledByEscape(mode_)) {
                sheet.CancelMode();
            } else {
                SendCommand(ID_CLOSE_IN_PLACE);
            }
            UpdateCommandState();
        }
    } else if (ctrl && sheet.selection.IsEmpty() &&
               (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)) {
        // Reached only with nothing selected; with a selection, Ctrl and an arrow go on to the
        // sheet in the switch. Left gives dx = -40 and dy = 0.
        const int32_t dx = key == Qt::Key_Left ? -kKeyScroll : key == Qt::Key_Right ? kKeyScroll : 0;
        const int32_t dy = key == Qt::Key_Up ? -kKeyScroll : key == Qt::Key_Down ? kKeyScroll : 0;
        ScrollByDelta(dx, dy, 1);
        return;
    } else if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
        // At the limit nothing is zoomed, yet the key is still used up and is not typed.
        if (zoom_ != kMaxZoom)
            SetZoom(zoom_ + 10, 1, 0);
        return;
    } else if (key == Qt::Key_Minus) {
        if (zoom_ != kMinZoom)
            SetZoom(zoom_ - 10, 1, 0);
        return;
    }

    if (key == Qt::Key_Space) {
        // Panning lasts while Space is held, so repeats are skipped, and keyReleaseEvent returns
        // to the earlier mode. It does not begin while a button is down or in the modes listed.
        if (!event->isAutoRepeat() && mode_ != VIEW_OVER_HYPERLINK && mode_ != VIEW_OVER_NOTE &&
            mode_ != VIEW_LONG_PRESS && mode_ != VIEW_SPACE_PAN && mode_ != VIEW_HAND && !sheet.buttonDown)
            SetMode(VIEW_SPACE_PAN);
        return;
    }
    if (shift && !ctrl && (key == Qt::Key_Down || key == Qt::Key_Right)) {
        SendCommand(key == Qt::Key_Down ? ID_SELECT_CHILDREN : ID_SELECT_SIBLINGS);
        return;
    }
    if (ctrl && !shift) {
        const uint32_t command = key == Qt::Key_PageUp     ? ID_HIDE_ONE_LEVEL
                                 : key == Qt::Key_PageDown ? ID_SHOW_ONE_LEVEL
                                 : key == Qt::Key_End      ? ID_SHOW_ALL_LEVELS
                                 : key == Qt::Key_Home     ? ID_HIDE_ALL_LEVELS
                                                           : 0;
        // 0 means that none of the four keys matched, and the key goes on to the tests below.
        if (command) {
            SendCommand(command);
            return;
        }
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!shift && !ctrl && (enter || key == Qt::Key_Insert)) {
        // Enter passes 1, the same argument typing uses, and Insert passes 0. As with typing,
        // pastePending_ is set only if a label is really open.
        if (sheet.InsertTopic(enter ? 1 : 0) && Program().g_editingLabel)
            pastePending_ = 1;
        return;
    }
    if (ctrl && !shift && enter) {
        SendCommand(ID_MULTI_NODE_INPUT);
        return;
    }

    // Second dispatch.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter alone and Ctrl+Enter have returned above, so this is Shift+Enter; with both
        // modifiers nothing happens. The bind bit decides between joining and inserting.
        if (shift && !ctrl)
            SendCommand(commandState_.bits & CommandStateBits::kBind ? ID_BIND_STRAIGHT : ID_INSERT_LINKED);
        break;
    case Qt::Key_Shift:
        if (mode_ == VIEW_HANDLE || mode_ == VIEW_BRANCH_WIDTH) {
            SetMode(VIEW_NORMAL);
        } else if (lastModifierKey_ != 16 && sheet.buttonDown && mode_ == VIEW_RESIZE) {
            // The drag feedback reacts to Shift at once, not at the next movement.
            const tw::Point client = GetCursorClientPos();
            tw::Point map = client;
            ClientPointToMap(map);
            sheet.OnMouseMove(flags, map, client);
        }
        // Remembers that Shift is down, so its key repeats do not replay the move; the release
        // sets it back to 0.
        lastModifierKey_ = 16;
        break;
    case Qt::Key_Control:
        // The drag becomes a copy while Ctrl is held, and keyReleaseEvent turns it back into a
        // move.
        if (mode_ == VIEW_DRAG)
            SetMode(VIEW_DRAG_COPY);
        else if (mode_ == VIEW_HANDLE || mode_ == VIEW_BRANCH_WIDTH)
            SetMode(VIEW_NORMAL);
        break;
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Shift with one of these keys is used up without effect, apart from Shift+Down and
        // Shift+Right, which were handled above.
        if (!shift)
            sheet.OnKeyDown(uint32_t(key), flags);
        break;
    case Qt::Key_Insert:
        if (ctrl)
            SendCommand(ID_COPY);
        else if (shift)
            SendCommand(ID_PASTE);
        break;
    case Qt::Key_Delete:
        // Shift is tested first, so Ctrl+Shift+Delete cuts.
        SendCommand(shift ? ID_CUT : ctrl ? ID_DELETE_TOPIC_ONLY : ID_DELETE);
        break;
    case Qt::Key_F12:
        // F12 goes back and forth: from the map to the note pane, and from elsewhere back to the
        // map.
        if (hasFocus())
            ShowNotePane(true);
        else
            setFocus(Qt::OtherFocusReason);
        break;
    default:
        if (ctrl && shift) {
            const uint32_t command = key == Qt::Key_B       ? 33002
                                     : key == Qt::Key_I     ? 33003
                                     : key == Qt::Key_U     ? 33004
                                     : key == Qt::Key_E     ? 33005
                                     : key == Qt::Key_L     ? 33006
                                     : key == Qt::Key_C     ? 33007
                                     : key == Qt::Key_R     ? 33008
                                     : key == Qt::Key_Comma ? ID_FONT_SMALLER
                                     : key == Qt::Key_Period ? ID_FONT_LARGER
                                                             : 0;
            if (command) {
                SendCommand(command);
                // Leaves the switch before the ignore below, so the event stays accepted.
                break;
            }
        }
        event->ignore(); // not a key of the map: it may be typed
        break;
    }
}

void CLoomworkView::keyReleaseEvent(QKeyEvent* event)
{
    if (!document_ || Program().g_presentationMode)
        return;
    if (Program().g_editingLabel) {
        ForwardToEditor(event);
        return;
    }
    // Qt also sends releases for the repeats of a held key; acting on them would end a pan while
    // Space is still down.
    if (event->isAutoRepeat())
        return;
    CMapSheet& sheet = document_->sheet;
    switch (event->key()) {
    case Qt::Key_Space:
        // The mode may have changed while Space was held, and a newer mode must not be replaced by
        // the earlier one.
        if (mode_ == VIEW_SPACE_PAN)
            SetMode(previousMode_);
        break;
    case Qt::Key_Shift:
        if (sheet.buttonDown && mode_ == VIEW_RESIZE) {
            const tw::Point client = GetCursorClientPos();
            tw::Point map = client;
            ClientPointToMap(map);
            // Replays the pointer's position without Shift, so the resize feedback changes at
            // once, as it does on the press.
            sheet.OnMouseMove(ModifierFlags(event->modifiers(), QApplication::mouseButtons()), map, client);
        }
        lastModifierKey_ = 0;
        break;
    case Qt::Key_Control:
        // Only a copying drag is turned back; in other modes releasing Ctrl changes nothing.
        if (mode_ == VIEW_DRAG_COPY)
            SetMode(VIEW_DRAG);
        break;
    default:
        break;
    }
}

void CLoomworkView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!document_ || Program().g_presentationMode) {
        QWidget::inputMethodEvent(event);
        return;
    }
    // The editor gets the whole composition, unfinished text included. With no label open,
    // unfinished text is dropped and only a committed result can start a topic.
    if (Program().g_editingLabel) {
        ForwardToEditor(event);
        return;
    }
    // A composed result with nothing edited starts a child topic whose text begins with it.
    if (!event->commitString().isEmpty() && !(QApplication::keyboardModifiers() & Qt::ControlModifier) &&
        StartTopicFromTyping())
        ForwardToEditor(event);
    event->accept();
}
