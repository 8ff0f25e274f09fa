#pragma once
// The colour commands' split buttons on the format tool bar: the left part runs the command with the
// colour last chosen for it, the arrow drops down a colour picker, and a strip under the picture shows
// the colour, transparency or gradient. The last choice per command is kept process-wide, where the map
// view's colour commands read it.
#include "ui/HColorBar.h"
#include "ui/StandardPalette.h"

#include <QToolButton>

#include <functional>

class CHColorMenuButton : public QToolButton {
    Q_OBJECT
public:
    using CommandRunner = std::function<void(uint32_t id)>;

    CHColorMenuButton(uint32_t commandId, const QString& text, const ColorPalette* palette, QWidget* parent = nullptr);
    ~CHColorMenuButton() override;

    uint32_t CommandId() const { return commandId_; }
    void EnableAutomaticButton(const QString& label, tw::ColorRef automaticColor, bool enable);
    void EnableOtherButton(const QString& label, bool enable);
    void EnableDocumentColors(const QString& label, bool enable);
    void EnableTransparentButton(const QString& label, bool chosen, bool enable);
    void EnableGradientButton(const QString& label, const GradientBlock& block, bool enable);
    void SetColumns(int columns) { columns_ = columns; }

    // Each setter keeps the choice for the command; with notify, the other buttons of the command
    // show it too.
    virtual void SetColor(tw::ColorRef color, bool notify);
    void SetTransparent(bool transparent, bool notify);
    void SetFill(const GradientBlock& block, bool notify);
    tw::ColorRef Color() const { return color_; }
    tw::ColorRef AutomaticColor() const { return automaticColor_; }
    bool Transparent() const { return transparentChosen_; }
    const GradientBlock& Fill() const { return gradient_; }

    // Runs the button's command through the runner the tool bar gave it.
    void SetCommandRunner(CommandRunner runner) { runner_ = std::move(runner); }
    void RunCommand();
    CHColorPopup* Popup() const { return popup_; }

    // The colour dialog of the other row; none when cancelled.
    virtual std::optional<tw::ColorRef> OpenColorDialog(tw::ColorRef initial);

    // The last choice per command: colour (automatic when none), transparency and gradient block.
    static tw::ColorRef GetColorByCmdID(uint32_t commandId);
    static bool IsTransparentByCmdID(uint32_t commandId);
    static GradientBlock GetFillByCmdID(uint32_t commandId);
    static constexpr GradientBlock kMissingFill = {0, 1, 0, 0, 0xFFFFFF};

    // The strip under the picture, in the button's coordinates.
    QRect StripRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picker bar of a drop-down, made anew each time from the button's state.
    CHColorBar* CreatePopupBar();
    template <class Change>
    void ForOtherButtons(Change change);

    uint32_t commandId_;
    tw::ColorRef color_ = kAutomaticColor;
    tw::ColorRef automaticColor_ = 0;
    std::vector<tw::ColorRef> colors_;
    int columns_ = -1;
    bool showAutomatic_ = false;
    bool showOther_ = false;
    bool showDocumentColors_ = false;
    QString automaticLabel_;
    QString otherLabel_;
    QString documentLabel_;
    QString transparentLabel_;
    bool transparentChosen_ = false;
    QString gradientLabel_;
    GradientBlock gradient_ = {0, CFillStyle::STYLE_HORIZONTAL, 1, 0, 0xFFFFFF};
    CHColorPopup* popup_;
    CommandRunner runner_;
};
