#pragma once
// The colour picker: a grid of colour cells with full-width rows for the special choices (transparent,
// automatic colour, another colour, gradient, and a title over the document's colours), shown in a popup
// below a dialog's colour button or a tool bar's colour menu button. Choosing a cell reports the choice
// to that button and closes the popup.
#include "model/FillStyle.h"
#include "platform/BinaryStream.h"
#include "platform/DrawingTypes.h"

#include "ui/PickerBar.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class CHColorButton;
class CHColorMenuButton;
class QMainWindow;
class QToolBar;

// The colour that stands for "automatic" in the pickers, and for "no colour" in cells without one.
inline constexpr tw::ColorRef kAutomaticColor = 0xFFFFFFFF;
// A picker's gradient before one is chosen: none, horizontal, first arrangement, black to white.
inline constexpr GradientBlock kNoGradient = {0, CFillStyle::STYLE_HORIZONTAL, 1, 0, 0xFFFFFF};
inline constexpr int32_t kGradientFill = 2;

// One cell of the picker: a colour box, a text row, a title or a separator line.
struct CIColorButton {
    tw::ColorRef color = kAutomaticColor;
    bool highlighted = false; // shows the current choice
    bool automatic = false;
    bool other = false;       // opens the colour dialog
    bool label = false;       // a title that cannot be chosen
    bool document = false;    // belongs to the document's colours
    bool lastCustom = false;  // the box at the right of the other row
    bool transparent = false;
    bool gradient = false;    // opens the gradient dialog
    bool separator = false;
    bool disabled = false;    // the bar's command is disabled
    QString text;
    QRect rect; // empty: not shown

    bool IsTextRow() const { return automatic || other || label || transparent || gradient; }
    bool IsChoosable() const { return !separator && !label && !disabled && !rect.isEmpty(); }
};

class CHColorBar : public CPickerBar {
    Q_OBJECT
public:
    static constexpr int kMargin = 4;
    static constexpr int kMenuImageSize = 16;
    static constexpr uint32_t kNoCommand = 0xFFFFFFFF; // a dialog button's popup serves no command

    // What a popup's bar offers and marks.
    struct Setup {
        std::vector<tw::ColorRef> colors;
        tw::ColorRef selected = kAutomaticColor;
        QString automaticLabel; // empty: no such row
        QString otherLabel;
        QString documentLabel;
        std::vector<tw::ColorRef> documentColors;
        int columns = -1; // below 1: as many as make the grid square
        // Used once the bar is torn off and docked; below 1: not set.
        int rowsDockedHorizontally = -1;
        int columnsDockedVertically = -1;
        tw::ColorRef automaticColor = kAutomaticColor;
        uint32_t commandId = 0;
        bool useSystemDialog = false;
    };
    // Where a torn-off bar sends its command after a choice.
    using CommandRunner = std::function<void(uint32_t id)>;

    // The bar of a dialog button's popup (owner) or of a tool-bar menu button's (menuButton).
    CHColorBar(Setup setup, CHColorButton* owner, CHColorMenuButton* menuButton, QWidget* parent = nullptr);
    // A torn-off copy of a menu button's bar, serving the command: it keeps the colours, counts and labels
    // but neither the transparent and gradient rows nor, while docked, the document's colours.
    CHColorBar(const CHColorBar& source, uint32_t commandId, QWidget* parent = nullptr);
    // An empty torn-off bar, which saved state fills.
    CHColorBar();
    ~CHColorBar() override;

    void EnableTransparentButton(const QString& label, bool chosen, bool enable);
    void EnableGradientButton(const QString& label, const GradientBlock& block, bool enable);
    // Makes a colour the current choice and marks its cell.
    void SetColor(tw::ColorRef color);

    // The cells made anew from the bar's fields, then placed.
    void Rebuild();
    void AdjustLocations();
    QSize CalcSize() const;
    int Columns() const;
    int Rows() const;
    bool IsTornOff() const { return tornOff_; }
    bool ShowsDocumentColorsDocked() const { return showDocumentColorsDocked_; }
    int RowsDockedHorizontally() const { return rowsDocked_; }
    int ColumnsDockedVertically() const { return columnsDocked_; }
    uint32_t CommandId() const { return commandId_; }
    bool UsesSystemDialog() const { return useSystemDialog_; }
    tw::ColorRef AutomaticColor() const { return automaticColor_; }
    const std::vector<tw::ColorRef>& Colors() const { return colors_; }
    const std::vector<tw::ColorRef>& DocumentColors() const { return documentColors_; }
    const QString& AutomaticLabel() const { return automaticLabel_; }
    const QString& OtherLabel() const { return otherLabel_; }
    const QString& DocumentLabel() const { return documentLabel_; }
    const QString& TransparentLabel() const { return transparentLabel_; }
    const QString& GradientLabel() const { return gradientLabel_; }
    // The orientation of the tool bar a torn-off bar is docked on; none while it floats or pops up.
    std::optional<Qt::Orientation> DockedOrientation() const;
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    int TextRowHeight() const { return textRowHeight_; }
    const std::vector<CIColorButton>& Cells() const { return cells_; }
    tw::ColorRef SelectedColor() const { return selected_; }
    bool TransparentChosen() const { return transparentChosen_; }
    const GradientBlock& Gradient() const { return gradient_; }

    // Chooses the cell; false for a title, which cannot be chosen.
    bool OnSendCommand(int index) override;
    // The colour the user picks in the colour dialog, none when cancelled.
    virtual std::optional<tw::ColorRef> OpenColorDialog(tw::ColorRef initial);

    // A torn-off bar follows its command's enable state: disabled, every cell is drawn disabled and
    // cannot be chosen.
    void OnUpdateCmdUI(bool enabled);
    bool LastEnabled() const { return lastEnabled_; }
    // A torn-off bar's choice runs its command through the runner and gives the keyboard to the window.
    void SetCommandRunner(CommandRunner runner) { runner_ = std::move(runner); }
    void SetOwnerWindow(QWidget* window) { ownerWindow_ = window; }
    // Lays the cells out again for the place the bar's tool bar has now.
    void Relayout();

    // The stored state of a torn-off bar: its counts, automatic colour, labels, command, dialog flag and
    // colours. The choice, the document's colours and the transparent and gradient state are not kept.
    bool Serialize(tw::BinaryWriter& out) const;
    // Reads that state and lays the cells out anew; false (the bar unchanged) on damaged data.
    bool Load(tw::BinaryReader& in);
    // The torn-off bars that serve a command.
    static std::vector<CHColorBar*> TornOffBars(uint32_t commandId);

    // Puts the prompt of the bar's command, or the idle text for a bar without one, on the status bar of
    // the window the bar serves.
    void ShowCommandMessageString();

    // The text of a cell's tool tip: its text, the colour's name, or its red, green and blue in hex.
    static QString CellTip(const CIColorButton& cell);

    QSize sizeHint() const override { return CalcSize(); }

protected:
    int CellCount() const override { return int(cells_.size()); }
    QRect CellRect(int index) const override { return cells_.at(size_t(index)).rect; }
    bool IsChoosable(int index) const override { return cells_.at(size_t(index)).IsChoosable(); }
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The choice C reaches the owner; the transparent and gradient state are already on the bar.
    void ApplyChoice(tw::ColorRef color);
    void ChooseOther();
    void ChooseGradient();
    // The transparent and gradient choices are undone by a plain choice.
    void ClearSpecialChoices();
    bool HasDocumentSection() const;
    // The document's colours are shown in popups and floating bars, and where the bar asks for them.
    bool ShowsDocumentSection() const;
    void FocusOwnerWindow();
    void DrawCell(QPainter& painter, const CIColorButton& cell, bool hot) const;

    std::vector<tw::ColorRef> colors_;
    std::vector<tw::ColorRef> documentColors_;
    int columns_;
    tw::ColorRef selected_;
    tw::ColorRef automaticColor_;
    QString automaticLabel_;
    QString otherLabel_;
    QString documentLabel_;
    QString transparentLabel_;
    QString gradientLabel_;
    bool transparentChosen_ = false;
    GradientBlock gradient_ = kNoGradient;
    int rowsDocked_ = 0;
    int columnsDocked_ = 0;
    uint32_t commandId_;
    bool useSystemDialog_ = false;
    bool lastEnabled_ = true;
    bool tornOff_ = false;
    bool showDocumentColorsDocked_ = true;
    CHColorButton* owner_;
    CHColorMenuButton* menuButton_;
    CommandRunner runner_;
    QPointer<QWidget> ownerWindow_;
    int cellWidth_ = kMenuImageSize + 1;
    int cellHeight_ = kMenuImageSize + 1;
    int textRowHeight_ = (3 * kMenuImageSize + 3) / 2;
    std::vector<CIColorButton> cells_;
};

// The index of a gradient style among horizontal, vertical and centre (0 to 2), and back.
int GradientDirectionIndex(int32_t style);
int32_t GradientStyleOfDirection(int index);

// The name of a torn-off bar's tool bar in the frame's saved layout, by its id.
QString TornOffBarName(int id);
// The id in a torn-off bar's tool-bar name; 0 for any other tool bar.
int TornOffBarId(const QToolBar& host);
// Puts a torn-off bar on a tool bar of its own in the frame, titled with the name and free to dock on
// every side; the tool bar keeps the bar's size in step with where it is.
QToolBar* HostTornOffBar(QMainWindow& frame, CHColorBar* bar, int id, const QString& name);
// Lets a torn-off bar's tool bar float at that place of the screen; dragged onto a side of its frame it
// docks there again.
void FloatTornOffBar(QToolBar& host, QPoint at);
