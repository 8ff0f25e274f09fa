#pragma once
// The colour button of the dialogs: the current colour (or gradient, or the transparent label) on the
// left and a drop-down arrow on the right. A click, Space or Down drops down a colour picker; a choice
// there notifies the dialog once, as a click of the button does.
#include "ui/HColorBar.h"
#include "ui/StandardPalette.h"

#include <QPointer>
#include <QPushButton>

class CHColorButton : public QPushButton {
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
    // Opens the picker below the button, or closes the open one.
    virtual void ShowPopup();
    CHColorPopup* Popup() const { return popup_; }

    // The choice, read by the dialog after the notification.
    tw::ColorRef color = 0;
    bool transparentChosen = false;
    GradientBlock gradient = {0, CFillStyle::STYLE_HORIZONTAL, 1, 0, -1};

    QSize sizeHint() const override;

protected:
    // The popup's colours and columns, before it opens; subclasses offer their own.
    virtual void PreparePopup() {}
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    std::vector<tw::ColorRef> colors_;
    int columns_ = -1;

private:
    QRect SamplePart() const;
    QRect ArrowPart() const;

    tw::ColorRef automaticColor_ = kAutomaticColor;
    QString otherLabel_;
    QString automaticLabel_;
    QString transparentLabel_;
    QString gradientLabel_;
    QPointer<CHColorPopup> popup_;
};
