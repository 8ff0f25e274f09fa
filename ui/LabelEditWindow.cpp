/*
 * Serves as the on-screen text box of a CLabelEdit. It reports text changes and its own
 * destruction to the editor, and ends the editing through the editor's label on Enter, Escape, a
 * press outside or loss of focus. The editor is borrowed, and editor_ is null once Close has run,
 * so the handlers test it before use. Shortcut keys and the context menu share RunEditCommand.
 */
#include "ui/LabelEditWindow.h"

#include "model/LabelEdit.h"
#include "model/LabelFormat.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "platform/DrawingTypes.h"
#include "platform/ResourceModule.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

namespace {

constexpr uint32_t kEditorMenu = 156;
constexpr size_t kEditorSubMenu = 14;

} // namespace

CLabelEditWindow::CLabelEditWindow(CLabelEdit& editor, QWidget* view, int32_t id)
    : QPlainTextEdit(view), editor_(&editor), id_(id)
{
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    // With no frame, scroll bars or document margin, the text starts right at the window's corner.
    document()->setDocumentMargin(0);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (editor_)
            editor_->OnEnChange();
    });
}

CLabelEditWindow::~CLabelEditWindow()
{
    // After Close the pointer is null and the deletion goes unreported; the editor hears only of a
    // window destroyed in another way, such as along with its parent view.
    if (editor_)
        editor_->OnWindowDestroyed();
}

void CLabelEditWindow::SetTextQuietly(const QString& text)
{
    // Blocks this object's signals until the method returns, so textChanged does not reach
    // OnEnChange for text set by the program.
    const QSignalBlocker quiet(this);
    setPlainText(text);
}

void CLabelEditWindow::Close()
{
    // Cleared before hide(), which can take the focus away: focusOutEvent then finds no editor and
    // does not commit. deleteLater lets Close be called from within one of this window's own event
    // handlers.
    editor_ = nullptr;
    hide();
    deleteLater();
}

void CLabelEditWindow::RunEditCommand(uint32_t command)
{
    switch (command) {
    case ID_UNDO: undo(); break;
    case ID_COPY: copy(); break;
    case ID_CUT: cut(); break;
    case ID_PASTE: paste(); break;
    // Does nothing when there is no selection, unlike the plain Delete key, which removes the next
    // character.
    case ID_DELETE: textCursor().removeSelectedText(); break;
    case ID_SELECT_ALL:
        selectAll();
        ensureCursorVisible();
        break;
    default: break;
    }
}

void CLabelEditWindow::keyPressEvent(QKeyEvent* event)
{
    if (!editor_)
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shiftOrCtrl = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!shiftOrCtrl) {
            if (CTextLabel* label = editor_->label)
                label->CommitEdit(1);
            return;
        }
        // Shift or Ctrl with Enter breaks the line.
        textCursor().insertText(QStringLiteral("\n"));
        // This branch returns before the common call at the end of the method, so the caret is
        // brought into view here.
        editor_->KeepCaretVisible();
        return;
    case Qt::Key_Escape:
        if (CTextLabel* label = editor_->label)
            label->Cancel();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return; // a label's text never holds a tab
    case Qt::Key_A:
        if (modifiers & Qt::ControlModifier) {
            RunEditCommand(ID_SELECT_ALL);
            return;
        }
        break;
    case Qt::Key_Insert:
        // Ctrl is tested before Shift, so Ctrl+Shift+Insert copies. Insert with neither goes on to
        // the base class.
        if (modifiers & Qt::ControlModifier) {
            RunEditCommand(ID_COPY);
            return;
        }
        if (modifiers & Qt::ShiftModifier) {
            RunEditCommand(ID_PASTE);
            return;
        }
        break;
    case Qt::Key_Delete:
        if (modifiers & Qt::ShiftModifier) {
            RunEditCommand(ID_CUT);
            return;
        }
        break;
    default:
        break;
    }
    QPlainTextEdit::keyPressEvent(event);
    // Tested again because the base class may have changed the text and so run OnEnChange in the
    // meantime.
    if (editor_)
        editor_->KeepCaretVisible();
}

void CLabelEditWindow::mousePressEvent(QMouseEvent* event)
{
    QPlainTextEdit::mousePressEvent(event);
    if (!editor_)
        return;
    // A press outside the editor's rectangle (the window may reach beyond it) ends the editing.
    const QPoint inView = mapToParent(event->position().toPoint());
    // editRect is compared in the parent view's coordinates: with the window at (100, 50), a press
    // at (10, 5) is tested as (110, 55). The commit goes ahead only if this label is the one the
    // program records as being edited.
    if (!editor_->editRect.Contains({inView.x(), inView.y()}))
        if (CTextLabel* label = editor_->label; label && Program().g_editingLabel == label)
            label->CommitEdit(1);
}

void CLabelEditWindow::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    // Its own context menu takes the focus for a moment without ending the editing.
    if (event->reason() == Qt::PopupFocusReason || !editor_)
        return;
    if (CTextLabel* label = editor_->label; label && Program().g_editingLabel == label)
        label->CommitEdit(1);
}

void CLabelEditWindow::contextMenuEvent(QContextMenuEvent* event)
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    const std::vector<tw::MenuNode> menus = module ? module->Menu(kEditorMenu) : std::vector<tw::MenuNode>{};
    // The submenu is picked by position, so index 14 needs at least 15 top-level entries. With
    // fewer, or without a resource module, no menu opens and only the focus is set.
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
            // Availability is worked out once, as the menu is built. Commands not named here,
            // paste among them, stay enabled.
            if (command == ID_CUT || command == ID_COPY || command == ID_DELETE)
                action->setEnabled(selected);
            else if (command == ID_UNDO)
                action->setEnabled(document()->isUndoAvailable());
            else if (command == ID_SELECT_ALL)
                action->setEnabled(!document()->isEmpty());
            connect(action, &QAction::triggered, this, [this, command] { RunEditCommand(command); });
        }
        menu.exec(event->globalPos());
    }
    // exec returns only after the menu has closed, so this gives the editor back the focus the
    // menu took.
    setFocus(Qt::OtherFocusReason);
}

bool CLabelEditWindow::focusNextPrevChild(bool)
{
    return false; // Tab stays in the editor, which swallows it
}

void CLabelEditWindow::paintEvent(QPaintEvent* event)
{
    if (const CLabelFormat* format = editor_ ? editor_->format : nullptr) {
        // A transparent label's editor paints no background: the map beneath shows through it.
        QPalette colours = palette();
        colours.setColor(QPalette::Text, tw::ToQColor(format->textColor));
        colours.setColor(QPalette::Base, format->transparent ? QColor(Qt::transparent) : tw::ToQColor(format->bkColor));
        // Setting a palette schedules another repaint, so doing it unconditionally here would keep
        // the window painting without end.
        if (colours != palette())
            setPalette(colours);
    }
    QPlainTextEdit::paintEvent(event);
}

CLabelEditWindow* EditWindowOf(const CLabelEdit& editor)
{
    // Gives null when the editor has no window or one of another type, so callers must test the
    // result.
    return dynamic_cast<CLabelEditWindow*>(editor.window);
}
