/*
 * Gives picker buttons their face, their two parts and their popup handling. A left press, Space
 * or Down calls the subclass's ShowPopup, which can use TogglePopup to open or close the popup,
 * and the releases are swallowed so that QPushButton makes no click of them. DrawFace and
 * DrawFocus are helpers for a subclass's own painting.
 */
#include "ui/PickerButton.h"

#include "ui/PickerDrawing.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

CPickerButton::CPickerButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CPickerButton::TogglePopup(const std::function<CPickerBar*()>& makeBar)
{
    // A second click closes the open popup; a hidden one is on its way out already.
    if (popup_ && popup_->isVisible()) {
        popup_->Dismiss();
        // Dismiss may only schedule the deletion, so the pointer is cleared by hand; when the
        // popup goes by another way, QPointer clears itself.
        popup_ = nullptr;
        return;
    }
    popup_ = OpenPickerPopup(this, makeBar());
}

QRect CPickerButton::SamplePart() const
{
    return rect().adjusted(0, 0, -kArrowPartWidth, 0);
}

QRect CPickerButton::ArrowPart() const
{
    // With the 24 pixel arrow width, a button 100 wide has its sample in columns 0 to 75 and its
    // arrow part from 76 on.
    return QRect(width() - kArrowPartWidth, 0, kArrowPartWidth, height());
}

QSize CPickerButton::sizeHint() const
{
    return QPushButton::sizeHint() + QSize(kArrowPartWidth, 0);
}

void CPickerButton::SetPushed(bool pushed)
{
    pushed_ = pushed;
    update();
}

void CPickerButton::DrawFace(QPainter& painter)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    if (pushed_)
        option.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    DrawDropDownArrow(painter, ArrowPart(), isEnabled());
}

void CPickerButton::DrawFocus(QPainter& painter)
{
    if (!hasFocus())
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // Set after initFrom, which fills in the whole widget's rectangle.
    focus.rect = SamplePart().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void CPickerButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    ShowPopup();
}

void CPickerButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The press opened the popup; the release is no click.
    event->accept();
}

void CPickerButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Down) {
        ShowPopup();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CPickerButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        return; // Space opened the popup; its release is no click
    QPushButton::keyReleaseEvent(event);
}
