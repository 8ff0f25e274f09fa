#pragma once
// What the colour and line-style pickers share: cells that light up under the pointer and with the
// arrow keys, a choice on release or Enter, and the popup that holds the bar below its button.
#include <QMenu>
#include <QWidget>

#include <functional>

class CHColorBar;
class QAbstractButton;
class QMainWindow;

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

// The strip across the top of a popup that can be torn off: a click or a drag that ends on it or
// elsewhere tears the popup off where the pointer is let go.
class CTearOffHandle : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 8;
    explicit CTearOffHandle(std::function<void(QPoint at)> tearOff, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(QPoint)> tearOff_;
};

// The popup that holds one picker bar. It closes on Escape and on a press outside, which it swallows.
class CHColorPopup : public QMenu {
    Q_OBJECT
public:
    using TearOffHandler = std::function<void(QPoint at)>;

    explicit CHColorPopup(QWidget* parent = nullptr);
    // With a handler the popup shows a tear-off handle above its bar.
    void SetTearOffHandler(TearOffHandler handler) { tearOff_ = std::move(handler); }
    CTearOffHandle* TearOffHandle() const { return handle_; }
    // A colour menu button's popup torn off: a copy of its bar serving the button's command, on a tool
    // bar of its own in the frame with the id and the name. Null for any other popup.
    CHColorBar* CreateTearOffBar(QMainWindow& frame, int id, const QString& name);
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
    CTearOffHandle* handle_ = nullptr;
    TearOffHandler tearOff_;
    bool deleteOnHide_ = false;
};
// The line-style picker's popup is the same.
using CHCustomPopup = CHColorPopup;

// Opens a popup for one drop-down below the button with the bar, which takes the keyboard; once the
// popup is gone the keyboard goes back to the button.
CHColorPopup* OpenPickerPopup(QAbstractButton* button, CPickerBar* bar);
