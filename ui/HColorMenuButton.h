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
    // Makes a tool bar of the popup's bar, torn off where the pointer is.
    using TearOffHost = std::function<void(CHColorPopup& popup, QPoint at)>;

    // What the button keeps in the saved tool-bar state; its colour is not kept.
    struct StoredState {
        std::vector<tw::ColorRef> colors;
        int32_t columns = -1;
        int32_t columnsDockedVertically = -1;
        int32_t rowsDockedHorizontally = -1;
        bool showAutomatic = false;
        bool showOther = false;
        bool showDocumentColors = false;
        QString automaticLabel;
        QString otherLabel;
        QString documentLabel;
        tw::ColorRef automaticColor = 0;
        bool useSystemDialog = false;
        QString transparentLabel;
        bool transparentChosen = false;
        QString gradientLabel;
        GradientBlock gradient = {};

        bool Write(tw::BinaryWriter& out) const;
        // Nothing when the data is cut short or claims more colours than it holds.
        static std::optional<StoredState> Read(tw::BinaryReader& in);
    };

    CHColorMenuButton(uint32_t commandId, const QString& text, const ColorPalette* palette, QWidget* parent = nullptr);
    ~CHColorMenuButton() override;

    uint32_t CommandId() const { return commandId_; }
    void EnableAutomaticButton(const QString& label, tw::ColorRef automaticColor, bool enable);
    void EnableOtherButton(const QString& label, bool enable);
    void EnableDocumentColors(const QString& label, bool enable);
    void EnableTransparentButton(const QString& label, bool chosen, bool enable);
    void EnableGradientButton(const QString& label, const GradientBlock& block, bool enable);
    void SetColumns(int columns) { columns_ = columns; }
    QString Text() const { return text(); }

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
    // With a host, the button's popup can be torn off into a tool bar of its own.
    void SetTearOffHost(TearOffHost host);

    // The state the saved tool bars keep, and the button made again from it: a transparent choice
    // without its row is dropped, and the colour comes from the other buttons of the command.
    StoredState Serialize() const;
    void Load(const StoredState& state);

    // The colour dialog of the other row; none when cancelled.
    virtual std::optional<tw::ColorRef> OpenColorDialog(tw::ColorRef initial);

    // The last choice per command: colour (automatic when none), transparency and gradient block.
    static tw::ColorRef GetColorByCmdID(uint32_t commandId);
    static bool IsTransparentByCmdID(uint32_t commandId);
    static GradientBlock GetFillByCmdID(uint32_t commandId);
    static constexpr GradientBlock kMissingFill = {0, 1, 0, 0, 0xFFFFFF};
    // The buttons of a command on any tool bar.
    static std::vector<CHColorMenuButton*> ButtonsOf(uint32_t commandId);
    // Keeps a choice made without a button (on a torn-off bar) as the command's last.
    static void StoreChoice(uint32_t commandId, tw::ColorRef color, bool transparent, const GradientBlock& fill);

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
    int columnsDocked_ = -1;
    int rowsDocked_ = -1;
    bool useSystemDialog_ = false;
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
    TearOffHost tearOffHost_;
};
