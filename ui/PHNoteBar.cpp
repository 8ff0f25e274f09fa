/*
 * Lets the user read and edit the note of one topic in a dock pane. AttachNote loads a topic's
 * note into the editor, and typing stays there, tracked by the document's modified flag, until
 * CommitTypedText hands it to the sheet. That happens when the editor loses focus, when a topic is
 * attached and when the pane is detached with null. The pane keeps plain pointers to sheet and
 * topic, so DetachNote or ForgetSheet must be called before either goes away.
 */
#include "ui/PHNoteBar.h"

#include "model/CommandIds.h"
#include "model/TopicBase.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "sheet/MapSheet.h"
#include "ui/PaneMenus.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace {

constexpr uint32_t kFaceString = 61626;

bool IsCopyKey(const QKeyEvent& e)
{
    // Modifiers are compared for equality, so Ctrl+Shift+C does not count as copying.
    return (e.modifiers() == Qt::ControlModifier && (e.key() == Qt::Key_Insert || e.key() == Qt::Key_C));
}

bool IsPasteKey(const QKeyEvent& e)
{
    return (e.modifiers() == Qt::ShiftModifier && e.key() == Qt::Key_Insert) ||
           (e.modifiers() == Qt::ControlModifier && e.key() == Qt::Key_V);
}

bool IsCutKey(const QKeyEvent& e)
{
    return (e.modifiers() == Qt::ShiftModifier && e.key() == Qt::Key_Delete) ||
           (e.modifiers() == Qt::ControlModifier && e.key() == Qt::Key_X);
}

// The pane's client: a one-pixel black frame round white, the editor inside it.
class NoteClient : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        // The outline is drawn one pixel past the rectangle's width and height, so it is shrunk by
        // one to stay visible at the right and bottom.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

// ---- Editor ---------------------------------------------------------------------------------------

CNoteEdit::CNoteEdit(CPHNoteBar& pane, QWidget* parent) : QPlainTextEdit(parent), pane_(pane)
{
    // NoteClient draws the frame, so the editor has none of its own.
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    OnCommand(ID_UNDO, [this] { OnEditUndo(); });
    OnCommand(ID_COPY, [this] { OnEditCopy(); });
    OnCommand(ID_CUT, [this] { OnEditCut(); });
    OnCommand(ID_PASTE, [this] { OnEditPaste(); });
    OnCommand(ID_DELETE, [this] { OnEditClear(); });
    OnCommand(ID_SELECT_ALL, [this] { OnEditSelectAll(); });
    // Cutting, copying and deleting need selected text; selecting all needs some text.
    for (uint32_t id : {ID_CUT, ID_COPY, ID_DELETE})
        OnUpdate(id, [this](tw::CommandUpdate& update) { update.Enable(textCursor().hasSelection()); });
    OnUpdate(ID_SELECT_ALL, [this](tw::CommandUpdate& update) { update.Enable(!document()->isEmpty()); });
}

void CNoteEdit::OnEditSelectAll()
{
    selectAll();
    ensureCursorVisible();
}

bool CNoteEdit::event(QEvent* e)
{
    // The editor's own keys and plain typing come before the main window's accelerators; Tab, the
    // function keys and the other Ctrl and Alt combinations still reach them.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        const bool functionKey = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
        // Shift does not count here, so capital letters are plain typing too.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool editorKey = IsCopyKey(*key) || IsPasteKey(*key) || IsCutKey(*key) ||
                               (key->modifiers() == Qt::ControlModifier &&
                                (key->key() == Qt::Key_A || key->key() == Qt::Key_Z));
        if (editorKey || (plain && !functionKey && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)) {
            // Accepting this event makes Qt deliver the key as an ordinary key press instead of
            // firing a shortcut. A plain D is accepted here, while Ctrl+S goes on to the base
            // class.
            e->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(e);
}

void CNoteEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        setPlainText(savedText_);
        // setPlainText resets the modified flag; setting it again makes the next CommitTypedText
        // write the restored text.
        document()->setModified(true);
        return;
    }
    if (IsCopyKey(*e)) {
        OnEditCopy();
    } else if (IsPasteKey(*e)) {
        OnEditPaste();
    } else if (IsCutKey(*e)) {
        OnEditCut();
    } else if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_A) {
        OnEditSelectAll();
    } else if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_Z) {
        OnEditUndo();
    } else {
        QPlainTextEdit::keyPressEvent(e);
    }
}

void CNoteEdit::focusInEvent(QFocusEvent* e)
{
    if (!pane_.AttachedObject()) {
        // An empty pane keeps nothing to type into: the map view keeps the keyboard.
        QPlainTextEdit::focusInEvent(e);
        if (QWidget* view = pane_.activeView ? pane_.activeView() : nullptr)
            QTimer::singleShot(0, view, [view] { view->setFocus(Qt::OtherFocusReason); });
        return;
    }
    // Kept for Escape, which puts this text back.
    savedText_ = toPlainText();
    QPlainTextEdit::focusInEvent(e);
}

void CNoteEdit::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    // A context menu of the editor itself keeps the typing open.
    if (e->reason() != Qt::PopupFocusReason)
        pane_.CommitTypedText();
}

std::unique_ptr<QMenu> CNoteEdit::BuildContextMenu()
{
    return BuildPaneMenu(kNoteEditMenu, this, *this);
}

void CNoteEdit::contextMenuEvent(QContextMenuEvent* e)
{
    PopupPaneMenu(BuildContextMenu(), e->globalPos());
}

// ---- Pane -----------------------------------------------------------------------------------------

CPHNoteBar::CPHNoteBar(const QString& caption, QWidget* parent) : QDockWidget(caption, parent)
{
    client_ = new NoteClient(this);
    // Qt's parent chain owns both widgets: the pane owns the client and the client the editor.
    edit_ = new CNoteEdit(*this, client_);
    edit_->setObjectName(QStringLiteral("NoteEdit%1").arg(kEditId));
    edit_->setFont(QFont(tw::LoadResourceString(kFaceString).value_or(QString()), kPointSize));
    // Nothing can be typed until AttachNote supplies a topic.
    edit_->setReadOnly(true);
    setWidget(client_);
}

CPHNoteBar::~CPHNoteBar() = default;

void CPHNoteBar::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    // Leaves the one-pixel frame uncovered: a client of 200 by 100 gives an editor of 198 by 98 at
    // (1, 1).
    edit_->setGeometry(client_->rect().adjusted(1, 1, -1, -1));
}

void CPHNoteBar::CommitTypedText()
{
    if (!sheet_ || !object_ || !edit_->document()->isModified())
        return;
    // A topic removed from the map since (deleted, its creation undone) takes nothing.
    CMapSheet* sheet = sheet_;
    CTopicBase* object = object_;
    // The flag is cleared before the sheet is called, so a commit started from within
    // CommitNoteText finds nothing to write. Sheet and topic are held in locals, so the call does
    // not depend on the members staying the same.
    edit_->document()->setModified(false);
    if (sheet->topics.Find(object) >= 0)
        sheet->CommitNoteText(object, tw::ToAnsi(edit_->toPlainText()));
}

// Drops typed text without committing it; a caller that wants it kept calls CommitTypedText first.
void CPHNoteBar::Clear()
{
    sheet_ = nullptr;
    object_ = nullptr;
    edit_->clear();
    edit_->document()->setModified(false);
    edit_->setReadOnly(true);
}

void CPHNoteBar::AttachNote(CMapSheet* sheet, CTopicBase* topic)
{
    if (!sheet || !topic) {
        DetachNote(nullptr);
        return;
    }
    // Must come before the members change, or text typed for the former topic would go to the new
    // one. It also precedes reading the note, in case the same topic is attached again.
    CommitTypedText();
    sheet_ = sheet;
    object_ = topic;
    const QString note = tw::FromAnsi(topic->note);
    // Equal text is not set again, because setPlainText would reset the caret and the undo
    // history.
    if (edit_->toPlainText() != note)
        edit_->setPlainText(note);
    edit_->document()->setModified(false);
    edit_->setReadOnly(false);
}

void CPHNoteBar::DetachNote(CTopicBase* topic)
{
    // Null stands for whatever is attached and commits its typing first. Naming the attached topic
    // drops the typing, and naming another changes nothing.
    if (!topic) {
        CommitTypedText();
        Clear();
    } else if (topic == object_) {
        Clear();
    }
}

void CPHNoteBar::ForgetSheet(const CMapSheet* sheet)
{
    // The sheet is only compared, not accessed, and uncommitted typing is dropped.
    if (sheet && sheet == sheet_)
        Clear();
}
