#pragma once
// The in-place editor's window: a frameless multi-line editor over the map view at the label, growing
// with the text and keeping its caret inside the view. It reports the end of editing to its label.
#include "platform/Geometry.h"

#include <QPlainTextEdit>

class CLabelEdit;

class CLabelEditWindow : public QPlainTextEdit {
public:
    // Child ids: over a new label, over an existing one.
    static constexpr int32_t kNewLabelId = 33208;
    static constexpr int32_t kExistingLabelId = 9000;
    // The edit commands of its context menu.
    static constexpr uint32_t kUndo = 57643;
    static constexpr uint32_t kCopy = 57634;
    static constexpr uint32_t kCut = 57635;
    static constexpr uint32_t kPaste = 57637;
    static constexpr uint32_t kClear = 32783;
    static constexpr uint32_t kSelectAll = 57642;

    CLabelEditWindow(CLabelEdit& editor, QWidget* view, int32_t id);

    int32_t Id() const { return id_; }
    // Runs one of the edit commands above.
    void RunEditCommand(uint32_t command);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CLabelEdit& editor_;
    int32_t id_;
};
