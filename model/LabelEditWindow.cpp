/*
 * Turns a plain Qt text editor into the label's in-place editor and ties it to CLabelEdit. Each
 * text change goes to OnEnChange, which fits the window to the text and scrolls the view if the
 * caret comes too near an edge. Enter, a press outside the rectangle or a loss of focus commits
 * through the label, and Escape cancels. CloseWindow may run inside one of these handlers, so it
 * detaches the window first and leaves its deletion to the event loop. Positions in editRect are
 * client pixels of the view, the window's parent.
 */
#include "model/LabelEditWindow.h"

#include "model/LabelEdit.h"
#include "model/LabelFormat.h"
#include "model/LayoutRules.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/MapViewServices.h"
#include "model/TopicBase.h"
#include "platform/DrawingTypes.h"
#include "platform/Fonts.h"
#include "platform/ResourceModule.h"
#include "platform/TextCodec.h"
#include "sheet/StyleRecord.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kEditorMenu = 156;
constexpr Qt::FocusReason kKeepCompositionFocus = Qt::PopupFocusReason;
// A zero-based index, so the menu resource must hold at least 15 entries to be used.
constexpr size_t kEditorSubMenu = 14;

} // namespace

// Frame, scroll bars and document margin are removed so that the text fills the widget, whose size
// OnEnChange computes from font metrics alone. Without wrapping, the lines shown are the ones
// counted there by splitting at line breaks.
CLabelEditWindow::CLabelEditWindow(CLabelEdit& editor, QWidget* view, int32_t id)
    : QPlainTextEdit(view), editor_(editor), id_(id)
{
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    document()->setDocumentMargin(0);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { editor_.OnEnChange(); });
}

// The keyboard shortcuts and the context menu both come through here; an unknown command does
// nothing.
void CLabelEditWindow::RunEditCommand(uint32_t command)
{
    switch (command) {
    case kUndo: undo(); break;
    case kCopy: copy(); break;
    case kCut: cut(); break;
    case kPaste: paste(); break;
    // Removes the selection without putting it on the clipboard, unlike cut.
    case kClear: textCursor().removeSelectedText(); break;
    case kSelectAll:
        selectAll();
        ensureCursorVisible();
        break;
    default: break;
    }
}

// Keys that end the edit or have a fixed command return early. The others go to Qt, and the caret
// is checked afterwards because arrow keys move it without a textChanged signal.
void CLabelEditWindow::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shiftOrCtrl = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!shiftOrCtrl) {
            // The handler returns straight after the commit, as the label may have closed this
            // window by then.
            if (CTextLabel* label = editor_.label)
                label->CommitEdit(1);
            return;
        }
        // Shift or Ctrl with Enter breaks the line.
        textCursor().insertText(QStringLiteral("\n"));
        editor_.KeepCaretVisible();
        return;
    case Qt::Key_Escape:
        if (CTextLabel* label = editor_.label)
            label->Cancel();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return; // a label's text never holds a tab
    case Qt::Key_A:
        if (modifiers & Qt::ControlModifier) {
            RunEditCommand(kSelectAll);
            return;
        }
        break;
    case Qt::Key_Insert:
        // Ctrl is tested before Shift, so Ctrl+Shift+Insert copies.
        if (modifiers & Qt::ControlModifier) {
            RunEditCommand(kCopy);
            return;
        }
        if (modifiers & Qt::ShiftModifier) {
            RunEditCommand(kPaste);
            return;
        }
        break;
    case Qt::Key_Delete:
        if (modifiers & Qt::ShiftModifier) {
            RunEditCommand(kCut);
            return;
        }
        break;
    default:
        break;
    }
    QPlainTextEdit::keyPressEvent(event);
    editor_.KeepCaretVisible();
}

void CLabelEditWindow::mousePressEvent(QMouseEvent* event)
{
    QPlainTextEdit::mousePressEvent(event);
    // A press outside the editor's rectangle (the window may reach beyond it) ends the editing.
    const QPoint inView = mapToParent(event->position().toPoint());
    if (!editor_.editRect.Contains({inView.x(), inView.y()}))
        if (CTextLabel* label = editor_.label; label && Program().g_editingLabel == label)
            label->CommitEdit(1);
}

void CLabelEditWindow::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    // Its own context menu takes the focus for a moment without ending the editing.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // Any other reason for losing the focus commits, including a switch to another application's
    // window.
    if (CTextLabel* label = editor_.label; label && Program().g_editingLabel == label)
        label->CommitEdit(1);
}

void CLabelEditWindow::contextMenuEvent(QContextMenuEvent* event)
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    const std::vector<tw::MenuNode> menus = module ? module->Menu(kEditorMenu) : std::vector<tw::MenuNode>{};
    // With no resource module or too short a menu list no menu appears, but the focus is still
    // taken at the end.
    if (menus.size() > kEditorSubMenu) {
        QMenu menu(this);
        const QTextCursor cursor = textCursor();
        const bool selected = cursor.hasSelection();
        for (const tw::MenuNode& node : menus[kEditorSubMenu].children) {
            if (node.separator) {
                menu.addSeparator();
                continue;
            }
            QAction* action = menu.addAction(node.caption);
            const uint32_t command = node.command;
            // Cut, copy and clear need a selection, undo needs something to undo and select all
            // needs text. Paste stays enabled whatever the clipboard holds.
            if (command == kCut || command == kCopy || command == kClear)
                action->setEnabled(selected);
            else if (command == kUndo)
                action->setEnabled(document()->isUndoAvailable());
            else if (command == kSelectAll)
                action->setEnabled(!document()->isEmpty());
            // The command is captured by value because the loop variable is gone by the time the
            // action fires.
            connect(action, &QAction::triggered, this, [this, command] { RunEditCommand(command); });
        }
        // exec returns only when the menu has closed, so the menu can live on the stack.
        menu.exec(event->globalPos());
    }
    setFocus(Qt::OtherFocusReason);
}

bool CLabelEditWindow::focusNextPrevChild(bool)
{
    return false; // Tab stays in the editor, which swallows it
}

// Colours are taken from the format at each paint, so a change of format shows at the next one.
void CLabelEditWindow::paintEvent(QPaintEvent* event)
{
    if (const CLabelFormat* format = editor_.format) {
        // A transparent label's editor paints no background: the map beneath shows through it.
        QPalette colours = palette();
        colours.setColor(QPalette::Text, tw::ToQColor(format->textColor));
        colours.setColor(QPalette::Base, format->transparent ? QColor(Qt::transparent) : tw::ToQColor(format->bkColor));
        // Setting a palette asks for another repaint; doing it only on a difference keeps painting
        // from triggering itself endlessly.
        if (colours != palette())
            setPalette(colours);
    }
    QPlainTextEdit::paintEvent(event);
}

// ---- The editor's window half -------------------------------------------------------------------

CLabelEdit::~CLabelEdit()
{
    delete window.data();
}

MapViewServices* CLabelEdit::View() const
{
    return label ? label->view : nullptr;
}

// Writes the zoomed height into the label's own format, where it stays until MeasureLines computes
// it again from pointSize. A line height of 20 gives a margin of 40.
void CLabelEdit::PrepareFont(int32_t height)
{
    format->font.height = height;
    MapViewServices* view = View();
    const int32_t line = view->GetTextLineHeight(height);
    margin = 2 * line;
}

bool CLabelEdit::CreateWindow(int32_t id)
{
    MapViewServices* view = View();
    delete window.data();
    // As a child of the view's window the editor is placed in the same client coordinates as
    // editRect.
    window = new CLabelEditWindow(*this, view->LiveWindow(), id);
    window->setFont(tw::FontFromLogFont(format->font, 1.0));
    window->setGeometry(editRect.left, editRect.top, std::max(editRect.Width(), 1), std::max(editRect.Height(), 1));
    return true;
}

bool CLabelEdit::OpenForNewLabel(CTextLabel* ownerLabel, CLabelFormat* labelFormat, int32_t x, int32_t y)
{
    // Both are stored before the checks because View() finds the view through the label; they stay
    // set even when opening fails.
    label = ownerLabel;
    format = labelFormat;
    MapViewServices* view = View();
    if (!view || !view->LiveWindow() || !format)
        return false;
    PrepareFont(tw::MulDiv(format->font.height, view->GetZoomX(), 100));
    const int32_t h = margin / 2;
    textRect = {x, y, x, y};
    editRect = textRect;
    view->MapRectToClient(editRect);
    editRect.right += margin;
    // Half a line is added above and below, which centres the editor's line on the point given.
    editRect.Inflate(0, h / 2);
    CreateWindow(CLabelEditWindow::kNewLabelId);
    window->show();
    // Typing on the map opens this editor in the middle of a composition (a Hangul syllable): the focus
    // moves the way a pop-up takes it, because for any other reason Qt first makes the input method
    // commit, and an input method such as ibus-hangul then starts over, breaking the syllable being
    // typed into loose letters. The input method goes on composing in the editor.
    window->setFocus(kKeepCompositionFocus);
    // Showing the window sends no text change, so the first fitting to the text is asked for here.
    OnEnChange();
    return true;
}

bool CLabelEdit::OpenForExistingLabel()
{
    MapViewServices* view = View();
    if (!view || !view->LiveWindow() || !format)
        return false;
    // The format must hold an unzoomed height at this point, or the zoom would be applied twice;
    // CloseWindow ends with a measuring that sees to this.
    PrepareFont(tw::MulDiv(format->font.height + 1, view->GetZoomX(), 100));
    const int32_t h = margin / 2;
    if (text.empty()) {
        // An empty label's editor opens in the middle of its topic.
        const tw::Rect owner = label->owner ? label->owner->rect : label->rect;
        const tw::Point centre = owner.CenterPoint();
        textRect = {centre.x, centre.y - h / 2, centre.x + margin, centre.y - h / 2 + h};
    }
    // A label with text opens over its last measured rectangle, so textRect has to be up to date.
    editRect = textRect;
    view->MapRectToClient(editRect);
    CreateWindow(CLabelEditWindow::kExistingLabelId);
    SetWindowText(text);
    window->selectAll();
    window->ensureCursorVisible();
    window->show();
    window->setFocus(Qt::OtherFocusReason);
    OnEnChange();
    return true;
}

std::string CLabelEdit::WindowText() const
{
    if (window.isNull())
        return text;
    QString value = window->toPlainText();
    // The editor separates lines with a single LF, the stored text with CR LF. SetWindowText makes
    // the opposite change.
    value.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return tw::ToAnsi(value);
}

void CLabelEdit::SetWindowText(std::string_view value)
{
    if (window.isNull())
        return;
    QString shown = tw::FromAnsi(value);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Blocking the signal keeps filling the window from running OnEnChange; OpenForExistingLabel
    // calls it once after selecting and showing.
    const QSignalBlocker quiet(window.data());
    window->setPlainText(shown);
}

// The width is the widest line plus the margin and the height is the line count times the font
// height: 70 + 40 = 110 by 3 * 18 = 54. An empty last line counts too, so the window grows as soon
// as a line is broken.
void CLabelEdit::OnEnChange()
{
    if (window.isNull())
        return;
    const QFontMetrics metrics(window->font());
    const QStringList lines = window->toPlainText().split(QLatin1Char('\n'));
    int32_t widest = 0;
    int32_t tallest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, int32_t(metrics.horizontalAdvance(line)));
        tallest = std::max(tallest, line.isEmpty() ? 0 : int32_t(metrics.height()));
    }
    if (widest == 0 && tallest == 0) {
        widest = metrics.horizontalAdvance(QStringLiteral("가"));
        tallest = metrics.height();
    }
    tallest = std::max(tallest, int32_t(metrics.height()));
    // Taken before any resizing, because the checks below compare the new geometry with it.
    const QRect before = window->geometry();
    editRect.right = editRect.left + margin + widest;
    editRect.bottom = editRect.top + tallest * int32_t(lines.size());
    if (!KeepCaretVisible()) {
        window->setGeometry(editRect.left, editRect.top, editRect.Width(), editRect.Height());
        if (editRect.Width() < before.width() || editRect.Height() != before.height())
            window->update();
    }
    // The box drawn round a new topic's text follows the editor.
    if (window->geometry() != before && NewTopicBox())
        View()->Redraw();
}

// Gives a box only while the editor is open over a topic whose rectangle still has width 0.
// Without a document style the margins are 0 and the outline takes the text colour.
std::optional<CLabelEdit::Box> CLabelEdit::NewTopicBox() const
{
    MapViewServices* view = View();
    const auto* topic = label ? dynamic_cast<const CTopicBase*>(label->owner) : nullptr;
    // Only a topic made for this text lacks a box of its own until the text is taken.
    if (window.isNull() || !view || !topic || topic->rect.Width() != 0)
        return std::nullopt;
    // The topic will take the text with the document's margins round it, the side margins both on
    // the right, as the commit sizes it.
    const CStyleRecord* style = layout::DocumentStyle(view);
    const std::array<int32_t, 4> margins = style ? style->nodeFormat.margins : std::array<int32_t, 4>{};
    const int32_t zoomX = view->GetZoomX();
    const int32_t zoomY = view->GetZoomY();
    Box box;
    // The left edge stays at the text. Side margins scale with the horizontal zoom, top and bottom
    // margins with the vertical one.
    box.rect = {editRect.left, editRect.top - tw::MulDiv(margins[1], zoomY, 100),
                editRect.right - margin + tw::MulDiv(margins[0] + margins[2], zoomX, 100),
                editRect.bottom + tw::MulDiv(margins[3], zoomY, 100)};
    box.outline = style && style->nodeFormat.shapeKind != 0 ? style->nodeFormat.shapeLineColor : label->format.textColor;
    return box;
}

// Returns true only if it scrolled, in which case the window has its new geometry already and the
// caller must not set it again.
bool CLabelEdit::KeepCaretVisible()
{
    MapViewServices* view = View();
    if (window.isNull() || !view)
        return false;
    // At 50% zoom this is 30. With client.bottom at 600, a caret at y = 560 reaches 590, past the
    // limit of 570, so dy is 20.
    const int32_t a = tw::MulDiv(60, view->GetZoomY(), 100);
    const QRect caret = window->cursorRect();
    // A caret above or left of the editor's own area gives no usable position, so nothing scrolls.
    if (caret.x() < 0 || caret.y() < 0)
        return false;
    const int32_t x = caret.x() + editRect.left;
    const int32_t y = caret.y() + editRect.top;
    const tw::Rect client = view->GetClientRect();
    int32_t dx = 0;
    int32_t dy = 0;
    if (x < 30)
        dx = x - 30;
    else if (x > client.right - 30)
        dx = x - (client.right - 30);
    if (y < 30)
        dy = y - 30;
    else if (y + a > client.bottom - 30)
        dy = y + a - (client.bottom - 30);
    if (dx == 0 && dy == 0)
        return false;
    // The editor moves against the scroll delta, by the same number of pixels.
    editRect.Offset(-dx, -dy);
    window->setGeometry(editRect.left, editRect.top, editRect.Width(), editRect.Height());
    view->ScrollByDelta(dx, dy, 1);
    return true;
}

void CLabelEdit::CloseWindow()
{
    if (window.isNull())
        return;
    previousText = text;
    text = WindowText();
    CLabelEditWindow* closing = window.data();
    // Cleared before hide(), because hiding a focused window sends it a focus-out event; a
    // CloseWindow reached from there finds no window and returns.
    window.clear();
    // The window may be closing from inside one of its own handlers: it goes once they have returned.
    closing->hide();
    closing->deleteLater();
    if (MapViewServices* view = View()) {
        tw::Rect r = editRect;
        // The margin was only room for typing and is no part of the label's text.
        r.right -= margin;
        view->ClientRectToMap(r);
        textRect = {textRect.left, r.top, textRect.left + r.Width(), r.bottom};
        if (QWidget* host = view->LiveWindow())
            host->setFocus(Qt::OtherFocusReason);
    }
    // Runs last, so the size comes from the new text; the converted width remains only where the
    // text measures 0 wide.
    MeasureText();
}

bool CLabelEdit::IsOpen() const
{
    return !window.isNull();
}
