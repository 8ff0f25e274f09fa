/*
 * Keeps a colour, a transparent flag and a gradient block as public fields, paints them on the
 * button face and hands them to a new CHColorBar each time MakePopupBar runs. The Enable methods
 * only store labels and values, and an empty label stands for a row that is switched off. SetColor
 * changes the shown colour silently, while UpdateColor goes through it and then emits clicked.
 */
#include "ui/HColorButton.h"

#include "ui/PickerDrawing.h"

#include <QPainter>

CHColorButton::CHColorButton(QWidget* parent) : CPickerButton(parent) {}

void CHColorButton::EnableOtherButton(const QString& label, bool enable)
{
    otherLabel_ = enable ? label : QString();
}

// The colour is stored even when the row is disabled, because paintEvent still needs it to show
// kAutomaticColor.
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

// A block whose first entry is not 0 is previewed on the face whether or not the row is enabled,
// so pass 0 there to show a plain colour.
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
    // Stored before the signal goes out, so a slot connected to clicked already reads the new
    // value from color.
    SetColor(newColor);
    emit clicked(false);
}

void CHColorButton::ShowPopup()
{
    TogglePopup([this] { return MakePopupBar(); });
}

CHColorBar* CHColorButton::MakePopupBar()
{
    PreparePopup();
    // Tested after PreparePopup, which may fill colors_ in a subclass. The default colours stay in
    // colors_ for later openings.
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
    return bar;
}

void CHColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawFace(painter);

    QRect sample = SamplePart();
    const auto drawLabel = [&](const QRect& where, const QString& text) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(where, Qt::AlignCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, where.width()));
    };
    const bool showTransparent = transparentChosen && !transparentLabel_.isEmpty();
    // When automaticColor_ is itself still kAutomaticColor, shown keeps that marker and the fill
    // below is skipped.
    const tw::ColorRef shown = color == kAutomaticColor ? automaticColor_ : color;
    if (showTransparent) {
        drawLabel(sample, transparentLabel_);
    } else if (color == kAutomaticColor && !automaticLabel_.isEmpty()) {
        // The swatch shrinks to a square and the label takes the rest: a sample 60 wide and 16
        // high gives a 16 by 16 square and 44 pixels of text.
        const QRect square(sample.left(), sample.top(), sample.height(), sample.height());
        drawLabel(QRect(square.right() + 1, sample.top(), sample.width() - square.width(), sample.height()),
                  automaticLabel_);
        sample = square;
    }
    if (!showTransparent || transparentLabel_.isEmpty()) {
        // A 16 by 16 sample becomes a 12 by 12 dark frame, a 10 by 10 light one and an 8 by 8
        // fill. The extra -1 is there because drawRect with a thin pen covers one pixel more than
        // the rectangle's width and height.
        sample.adjust(2, 2, -2, -2);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(sample.adjusted(0, 0, -1, -1));
        sample.adjust(1, 1, -1, -1);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(sample.adjusted(0, 0, -1, -1));
        sample.adjust(1, 1, -1, -1);
        // A gradient wins over the flat colour and is drawn on a disabled button too, whereas the
        // flat colour is left out there.
        if (gradient[0] != 0)
            DrawGradientPreview(painter, sample, gradient);
        else if (!transparentChosen && shown != kAutomaticColor && isEnabled())
            painter.fillRect(sample, tw::ToQColor(shown));
    }
    DrawFocus(painter);
}
