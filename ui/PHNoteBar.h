#pragma once
// The note pane: the note text of the one topic selected in the active map, in a multi-line editor.
// The sheet attaches the pane to a topic and lets it go as the selection changes; what the user typed
// is written back into the topic, as one undo step, when the pane moves on, is cleared, or the editor
// loses the focus. The pane never writes the topic on every keystroke.
#include "platform/CommandRouting.h"

#include <QDockWidget>
#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <string>

class CMapSheet;
class CTopicBase;
class CPHNoteBar;
class QMenu;

class CNoteEdit : public QPlainTextEdit, public tw::CommandTarget {
public:
    CNoteEdit(CPHNoteBar& pane, QWidget* parent);

    // The edit requests of the commands 57643, 57634, 57635, 57637, 32783 and 57642.
    void OnEditUndo() { undo(); }
    void OnEditCopy() { copy(); }
    void OnEditCut() { cut(); }
    void OnEditPaste() { paste(); }
    void OnEditClear() { textCursor().removeSelectedText(); }
    void OnEditSelectAll();

    // The context menu, its items greyed by the selection and the text.
    std::unique_ptr<QMenu> BuildContextMenu();
    const QString& SavedText() const { return savedText_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CPHNoteBar& pane_;
    QString savedText_; // what the edit held when it last took the focus
};

class CPHNoteBar : public QDockWidget {
public:
    static constexpr int32_t kEditId = 33205;
    static constexpr int32_t kPointSize = 10;

    CPHNoteBar(const QString& caption, QWidget* parent);
    ~CPHNoteBar() override;

    // Shows the topic's note; a text typed for the topic shown before is first written back into it.
    // A null topic lets go as DetachNote(null) does.
    void AttachNote(CMapSheet* sheet, CTopicBase* topic);
    // Null: writes a typed text back, then shows nothing. The shown topic: shows nothing without
    // writing back (it is losing its note or going away). Any other topic: nothing happens.
    void DetachNote(CTopicBase* topic);
    // The sheet is going away: the pane forgets it without writing anything into it.
    void ForgetSheet(const CMapSheet* sheet);
    // Writes what was typed since the note was shown back into the topic, as one undo step.
    void CommitTypedText();

    CNoteEdit* Edit() const { return edit_; }
    CMapSheet* AttachedSheet() const { return sheet_; }
    CTopicBase* AttachedObject() const { return object_; }
    // Where the focus goes when the empty pane is clicked: the active map view.
    std::function<QWidget*()> activeView;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Clear();

    QWidget* client_ = nullptr;
    CNoteEdit* edit_ = nullptr;
    CMapSheet* sheet_ = nullptr;
    CTopicBase* object_ = nullptr;
};
