#include "ui/HColorButton.h"

#include "ui/PickerDrawing.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

CHColorButton::CHColorButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CHColorButton::EnableOtherButton(const QString& label, bool enable)
{
    otherLabel_ = enable ? label : QString();
}

void CHColorButton::EnableAutomaticButton(const QString& label, tw::ColorRef automaticColor, bool enable)
{
    automaticLabel_ = enable ? label : QString();
    automaticColor_ = automaticColor;
}

void CHColorButton::EnableTransparentButton(const QString& label, bool chosen, bool enable)
{
    transparentLabel_ = enable ? label : QString();
    transparentChosen = chosen;
}

void CHColorButton::EnableGradientButton(const QString& label, const GradientBlock& block, bool enable)
{
    gradientLabel_ = enable ? label : QString();
    gradient = block;
}

void CHColorButton::SetPalette(const ColorPalette* palette)
{
    colors_ = PaletteColors(palette);
}

void CHColorButton::SetColor(tw::ColorRef newColor)
{
    color = newColor;
    repaint();
}

void CHColorButton::UpdateColor(tw::ColorRef newColor)
{
    SetColor(newColor);
    emit clicked(false);
}

void CHColorButton::ShowPopup()
{
    // A second click closes the open popup; a hidden one is on its way out already.
    if (popup_ && popup_->isVisible()) {
        popup_->Dismiss();
        popup_ = nullptr;
        return;
    }
    PreparePopup();
    if (colors_.empty())
        colors_ = SystemDefaultColors();
    CHColorBar::Setup setup;
    setup.colors = colors_;
    setup.selected = color;
    setup.automaticLabel = automaticLabel_;
    setup.otherLabel = otherLabel_;
    setup.columns = columns_;
    setup.automaticColor = automaticColor_;
    auto* bar = new CHColorBar(std::move(setup), this, nullptr);
    if (!transparentLabel_.isEmpty())
        bar->EnableTransparentButton(transparentLabel_, transparentChosen, true);
    if (!gradientLabel_.isEmpty())
        bar->EnableGradientButton(gradientLabel_, gradient, true);
    popup_ = new CHColorPopup(this);
    popup_->SetDeleteOnHide(true);
    popup_->SetBar(bar);
    // Once the popup is gone the keyboard comes back here.
    connect(popup_, &QObject::destroyed, this, [this] { setFocus(Qt::PopupFocusReason); });
    popup_->popup(mapToGlobal(rect().bottomLeft() + QPoint(0, 1)));
    bar->setFocus(Qt::PopupFocusReason);
}

QRect CHColorButton::SamplePart() const
{
    return rect().adjusted(0, 0, -kArrowPartWidth, 0);
}

QRect CHColorButton::ArrowPart() const
{
    return QRect(width() - kArrowPartWidth, 0, kArrowPartWidth, height());
}

QSize CHColorButton::sizeHint() const
{
    return QPushButton::sizeHint() + QSize(CHColorBar::kMenuImageSize, 0);
}

void CHColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    QRect sample = SamplePart();
    const auto drawLabel = [&](const QRect& where, const QString& text) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(where, Qt::AlignCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, where.width()));
    };
    const bool showTransparent = transparentChosen && !transparentLabel_.isEmpty();
    const tw::ColorRef shown = color == kAutomaticColor ? automaticColor_ : color;
    if (showTransparent) {
        drawLabel(sample, transparentLabel_);
    } else if (color == kAutomaticColor && !automaticLabel_.isEmpty()) {
        const QRect square(sample.left(), sample.top(), sample.height(), sample.height());
        drawLabel(QRect(square.right() + 1, sample.top(), sample.width() - square.width(), sample.height()),
                  automaticLabel_);
        sample = square;
    }
    if (!showTransparent || transparentLabel_.isEmpty()) {
        sample.adjust(2, 2, -2, -2);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(sample.adjusted(0, 0, -1, -1));
        sample.adjust(1, 1, -1, -1);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(sample.adjusted(0, 0, -1, -1));
        sample.adjust(1, 1, -1, -1);
        if (gradient[0] != 0)
            DrawGradientPreview(painter, sample, gradient);
        else if (!transparentChosen && shown != kAutomaticColor && isEnabled())
            painter.fillRect(sample, tw::ToQColor(shown));
    }
    DrawDropDownArrow(painter, ArrowPart(), isEnabled());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = SamplePart().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void CHColorButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    ShowPopup();
}

void CHColorButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The press opened the popup; the release is no click.
    event->accept();
}

void CHColorButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Down) {
        ShowPopup();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CHColorButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        return; // Space opened the popup; its release is no click
    QPushButton::keyReleaseEvent(event);
}
