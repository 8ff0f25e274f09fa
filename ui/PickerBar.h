#pragma once
// What the colour and line-style pickers share: cells that light up under the pointer and with the
// arrow keys, a choice on release or Enter, and the popup that holds the bar below its button.
#include <QMenu>
#include <QWidget>

class QAbstractButton;

class CPickerBar : public QWidget {
    Q_OBJECT
public:
    explicit CPickerBar(QWidget* parent = nullptr);

    int HotCell() const { return hot_; }
    void SetHotCell(int index);
    // Chooses the cell; false for one that cannot be chosen.
    virtual bool OnSendCommand(int index) = 0;
    // While a dialog opened from the bar runs, its hidden popup stays.
    bool InCommand() const { return inCommand_; }

protected:
    virtual int CellCount() const = 0;
    virtual QRect CellRect(int index) const = 0;
    virtual bool IsChoosable(int index) const = 0;

    int CellAt(const QPoint& point) const;
    void ClosePopup();
    // Hides the popup while a dialog opened from the bar runs.
    void HidePopup();
    void EndCommand() { inCommand_ = false; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MoveHot(int key);

    int hot_ = -1;
    bool inCommand_ = false;
};

// The popup that holds one picker bar. It closes on Escape and on a press outside, which it swallows.
class CHColorPopup : public QMenu {
    Q_OBJECT
public:
    explicit CHColorPopup(QWidget* parent = nullptr);
    // Puts the bar in the popup in place of any earlier one; the popup owns it.
    void SetBar(QWidget* bar);
    QWidget* Bar() const { return bar_; }
    // A popup that lives for one drop-down goes once it is hidden.
    void SetDeleteOnHide(bool on) { deleteOnHide_ = on; }
    // Hides the popup, or lets a hidden one that lives for one drop-down go.
    void Dismiss();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* bar_ = nullptr;
    bool deleteOnHide_ = false;
};
// The line-style picker's popup is the same.
using CHCustomPopup = CHColorPopup;

// Opens a popup for one drop-down below the button with the bar, which takes the keyboard; once the
// popup is gone the keyboard goes back to the button.
CHColorPopup* OpenPickerPopup(QAbstractButton* button, CPickerBar* bar);
