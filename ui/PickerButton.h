#pragma once
// What the dialogs' picker buttons share: a sample part on the left, a drop-down arrow part on the right,
// and a popup that a click, Space or Down opens, where the choice is made; a click is no choice.
#include "ui/PickerBar.h"

#include <QPointer>
#include <QPushButton>

#include <functional>

class CPickerButton : public QPushButton {
    Q_OBJECT
public:
    explicit CPickerButton(QWidget* parent = nullptr);
    // Opens the picker below the button, or closes the open one.
    virtual void ShowPopup() = 0;
    QSize sizeHint() const override;
    CHColorPopup* Popup() const { return popup_; }
    // Keeps the button drawn pushed in, as a dialog marks a value the selection holds differently.
    void SetPushed(bool pushed);
    bool IsPushed() const { return pushed_; }

protected:
    // Closes the open popup, or opens one below the button with the bar that makeBar builds.
    void TogglePopup(const std::function<CPickerBar*()>& makeBar);
    QRect SamplePart() const;
    QRect ArrowPart() const;
    // The button's face and its arrow part; the sample is the subclass's.
    void DrawFace(QPainter& painter);
    void DrawFocus(QPainter& painter);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QPointer<CHColorPopup> popup_;
    bool pushed_ = false;
};
