#pragma once
// The colour button of the dialogs: the current colour (or gradient, or the transparent label) on the
// left and a drop-down arrow on the right. A click, Space or Down drops down a colour picker; a choice
// there notifies the dialog once, as a click of the button does.
#include "ui/HColorBar.h"
#include "ui/StandardPalette.h"

#include "ui/PickerButton.h"


class CHColorButton : public CPickerButton {
    Q_OBJECT
public:
    explicit CHColorButton(QWidget* parent = nullptr);

    void EnableOtherButton(const QString& label, bool enable);
    void EnableAutomaticButton(const QString& label, tw::ColorRef automaticColor, bool enable);
    void EnableTransparentButton(const QString& label, bool chosen, bool enable);
    void EnableGradientButton(const QString& label, const GradientBlock& block, bool enable);
    void SetColumns(int columns) { columns_ = columns; }
    // The colours offered: the palette's, or the system's 20 default colours without one.
    void SetPalette(const ColorPalette* palette);
    const std::vector<tw::ColorRef>& Colors() const { return colors_; }

    // Shows a colour without telling the dialog.
    void SetColor(tw::ColorRef newColor);
    // Shows a colour and tells the dialog, as a click would.
    virtual void UpdateColor(tw::ColorRef newColor);
    void ShowPopup() override;

    // The choice, read by the dialog after the notification.
    tw::ColorRef color = 0;
    bool transparentChosen = false;
    GradientBlock gradient = {0, CFillStyle::STYLE_HORIZONTAL, 1, 0, -1};

protected:
    // The popup's colours and columns, before it opens; subclasses offer their own.
    virtual void PreparePopup() {}
    void paintEvent(QPaintEvent* event) override;

    std::vector<tw::ColorRef> colors_;
    int columns_ = -1;

private:
    CHColorBar* MakePopupBar();

    tw::ColorRef automaticColor_ = kAutomaticColor;
    QString otherLabel_;
    QString automaticLabel_;
    QString transparentLabel_;
    QString gradientLabel_;
};
