#pragma once
// The in-place editor's window: a frameless multi-line editor over the map view at the label, growing
// with the text and keeping its caret inside the view. It reports the end of editing to its label.
#include "model/CommandIds.h"
#include "model/InPlaceEditWindow.h"

#include <QPlainTextEdit>

class CLabelEdit;

class CLabelEditWindow : public QPlainTextEdit, public InPlaceEditWindow {
public:
    CLabelEditWindow(CLabelEdit& editor, QWidget* view, int32_t id);
    ~CLabelEditWindow() override;

    int32_t Id() const { return id_; }
    // Runs one of the edit commands of its context menu: undo, cut, copy, paste, delete, select all.
    void RunEditCommand(uint32_t command);

    // InPlaceEditWindow
    QString Text() const override { return toPlainText(); }
    void SetTextQuietly(const QString& text) override;
    QFont Font() const override { return font(); }
    void SetFont(const QFont& newFont) override { setFont(newFont); }
    QRect Geometry() const override { return geometry(); }
    void SetGeometry(const QRect& r) override { setGeometry(r); }
    QRect CursorRect() const override { return cursorRect(); }
    void Show() override { show(); }
    void SetFocus(Qt::FocusReason reason) override { setFocus(reason); }
    void SelectAll() override { RunEditCommand(ID_SELECT_ALL); }
    void Repaint() override { update(); }
    void Close() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CLabelEdit* editor_; // null once closed
    int32_t id_;
};

// The window the view made for the editor, while it is open.
CLabelEditWindow* EditWindowOf(const CLabelEdit& editor);
