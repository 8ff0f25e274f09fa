/*
 * Builds, lays out and draws a palette of colour cells and text rows, and passes on what is chosen
 * there. Rebuild makes the cells from the labels and colours, and AdjustLocations gives them
 * rectangles; an empty rectangle keeps a cell out of sight. OnSendCommand sorts the chosen cell to
 * ApplyChoice, ChooseOther or ChooseGradient, which hand the result to the menu button or colour
 * button behind a popup. A torn-off bar has neither, so for a colour it updates the menu buttons
 * of its command itself. Its shape depends on whether and how its tool bar is docked.
 */
#include "ui/HColorBar.h"

#include "dialogs/GradientDlg.h"
#include "platform/ArchiveString.h"
#include "platform/CommandActions.h"
#include "platform/DesktopServices.h"
#include "ui/HColorButton.h"
#include "ui/HColorMenuButton.h"
#include "ui/StandardPalette.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolTip>

#include <cmath>

namespace {

constexpr std::array<int32_t, 3> kDirectionStyles = {CFillStyle::STYLE_HORIZONTAL, CFillStyle::STYLE_VERTICAL,
                                                     CFillStyle::STYLE_CENTRE};

// Rounds up: 40 colours over 3 rows need 14 columns. An empty palette docked in rows has 0
// columns, and dividing by that count gives 0 here.
int CeilDiv(int n, int d)
{
    return d > 0 ? (n + d - 1) / d : 0;
}

// Every torn-off bar that lives, so that a colour menu button's choice reaches those of its command.
std::vector<CHColorBar*>& LiveTornOffBars()
{
    static std::vector<CHColorBar*> bars;
    return bars;
}

CIColorButton SeparatorCell()
{
    CIColorButton cell;
    cell.separator = true;
    return cell;
}

// A raised frame, light at the top left and dark at the bottom right: a cell without its colour.
void DrawRaisedFrame(QPainter& painter, const QRect& rect, const QPalette& colors)
{
    const QRect frame = rect.adjusted(0, 0, -1, -1);
    painter.setPen(colors.color(QPalette::Light));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(colors.color(QPalette::Dark));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
}

} // namespace

// A style that is none of the three counts as horizontal; GradientStyleOfDirection does the same
// for an index out of range.
int GradientDirectionIndex(int32_t style)
{
    const auto* found = std::find(kDirectionStyles.begin(), kDirectionStyles.end(), style);
    return found == kDirectionStyles.end() ? 0 : int(found - kDirectionStyles.begin());
}

int32_t GradientStyleOfDirection(int index)
{
    return index >= 0 && index < int(kDirectionStyles.size()) ? kDirectionStyles[size_t(index)]
                                                               : CFillStyle::STYLE_HORIZONTAL;
}

CHColorBar::CHColorBar(Setup setup, CHColorButton* owner, CHColorMenuButton* menuButton, QWidget* parent)
    : CPickerBar(parent), colors_(std::move(setup.colors)), documentColors_(std::move(setup.documentColors)),
      columns_(setup.columns), selected_(setup.selected), automaticColor_(setup.automaticColor),
      automaticLabel_(setup.automaticLabel), otherLabel_(setup.otherLabel), documentLabel_(setup.documentLabel),
      rowsDocked_(setup.rowsDockedHorizontally), columnsDocked_(setup.columnsDockedVertically),
      commandId_(setup.commandId), useSystemDialog_(setup.useSystemDialog), owner_(owner), menuButton_(menuButton)
{
    Rebuild();
}

// The torn-off copy takes colours, labels and selection, but the transparent and gradient rows are
// not carried over: a caller that wants them enables them on the new bar. With no owner and no
// menu button, its choices take the last branch of ApplyChoice.
CHColorBar::CHColorBar(const CHColorBar& source, uint32_t commandId, QWidget* parent)
    : CPickerBar(parent), colors_(source.colors_), documentColors_(source.documentColors_), columns_(source.columns_),
      selected_(source.selected_), automaticColor_(source.automaticColor_), automaticLabel_(source.automaticLabel_),
      otherLabel_(source.otherLabel_), documentLabel_(source.documentLabel_), rowsDocked_(source.rowsDocked_),
      columnsDocked_(source.columnsDocked_), commandId_(commandId), useSystemDialog_(source.useSystemDialog_),
      tornOff_(true), showDocumentColorsDocked_(false), owner_(nullptr), menuButton_(nullptr)
{
    LiveTornOffBars().push_back(this);
    Rebuild();
}

CHColorBar::CHColorBar()
    : CPickerBar(nullptr), columns_(0), selected_(kAutomaticColor), automaticColor_(kAutomaticColor), commandId_(0),
      tornOff_(true), owner_(nullptr), menuButton_(nullptr)
{
    LiveTornOffBars().push_back(this);
    Rebuild();
}

CHColorBar::~CHColorBar()
{
    // Without this a destroyed torn-off bar would stay listed as a dangling pointer. A popup bar
    // was not listed, and nothing happens for it.
    std::erase(LiveTornOffBars(), this);
}

std::vector<CHColorBar*> CHColorBar::TornOffBars(uint32_t commandId)
{
    // A list of its own, so a bar created while the caller walks it does not upset the loop.
    // tornOff_ is tested because Load can clear it on a listed bar.
    std::vector<CHColorBar*> bars;
    for (CHColorBar* bar : LiveTornOffBars())
        if (bar->tornOff_ && bar->commandId_ == commandId)
            bars.push_back(bar);
    return bars;
}

// Has a value just for a torn-off bar whose direct parent is a docked tool bar; a popup, a
// floating bar and a bar not yet hosted give none. Columns, Rows and ShowsDocumentSection depend
// on it.
std::optional<Qt::Orientation> CHColorBar::DockedOrientation() const
{
    const auto* host = tornOff_ ? qobject_cast<const QToolBar*>(parentWidget()) : nullptr;
    if (!host || host->isFloating())
        return std::nullopt;
    return host->orientation();
}

void CHColorBar::EnableTransparentButton(const QString& label, bool chosen, bool enable)
{
    // An empty label stands for "no such row" throughout the class, so switching the row off
    // clears it. chosen counts only when switching on.
    transparentLabel_ = enable ? label : QString();
    if (enable)
        transparentChosen_ = chosen;
    Rebuild();
}

void CHColorBar::EnableGradientButton(const QString& label, const GradientBlock& block, bool enable)
{
    gradientLabel_ = enable ? label : QString();
    if (enable)
        gradient_ = block;
    Rebuild();
}

// Docked counts come first, then the fixed count, then a nearly square grid. 40 colours docked
// horizontally in 2 rows give 20 columns; undocked and without a fixed count they give floor(6.32)
// + 1 = 7.
int CHColorBar::Columns() const
{
    if (const std::optional<Qt::Orientation> docked = DockedOrientation()) {
        if (*docked == Qt::Horizontal && rowsDocked_ > 0)
            return CeilDiv(int(colors_.size()), rowsDocked_);
        if (columnsDocked_ > 0)
            return columnsDocked_;
    }
    if (columns_ >= 1)
        return columns_;
    return int(std::floor(std::sqrt(double(colors_.size())))) + 1;
}

int CHColorBar::Rows() const
{
    if (DockedOrientation() == Qt::Horizontal && rowsDocked_ > 0)
        return rowsDocked_;
    return CeilDiv(int(colors_.size()), Columns());
}

bool CHColorBar::HasDocumentSection() const
{
    return !documentLabel_.isEmpty() && !documentColors_.empty();
}

// Rebuild makes the document cells either way; this decides whether they get a place, so docking
// can hide them without building the cells anew.
bool CHColorBar::ShowsDocumentSection() const
{
    return HasDocumentSection() && (showDocumentColorsDocked_ || !DockedOrientation());
}

void CHColorBar::Rebuild()
{
    cells_.clear();
    SetHotCell(-1);
    // found says that the selection already shows in an earlier choice. While it is false, a
    // document colour equal to the selection is highlighted, and so is the custom cell further
    // down.
    bool found = transparentChosen_;
    if (!transparentLabel_.isEmpty()) {
        cells_.push_back(SeparatorCell());
        CIColorButton row;
        row.transparent = true;
        row.text = transparentLabel_;
        row.highlighted = transparentChosen_;
        cells_.push_back(row);
    }
    if (!automaticLabel_.isEmpty()) {
        CIColorButton row;
        row.automatic = true;
        row.color = automaticColor_;
        row.text = automaticLabel_;
        row.highlighted = selected_ == kAutomaticColor;
        found = found || row.highlighted;
        cells_.push_back(row);
    }
    for (const tw::ColorRef color : colors_) {
        CIColorButton cell;
        cell.color = color;
        cell.highlighted = color == selected_;
        found = found || cell.highlighted;
        cells_.push_back(cell);
    }
    // The gradient row is added last, but a chosen gradient (first entry not 0) must be known
    // here, before the document and custom cells decide on their highlight.
    if (!gradientLabel_.isEmpty() && gradient_[0] != 0)
        found = true;
    if (HasDocumentSection()) {
        cells_.push_back(SeparatorCell());
        CIColorButton title;
        title.label = true;
        title.document = true;
        title.text = documentLabel_;
        cells_.push_back(title);
        for (const tw::ColorRef color : documentColors_) {
            CIColorButton cell;
            cell.color = color;
            cell.document = true;
            cell.highlighted = !found && color == selected_;
            cells_.push_back(cell);
        }
    }
    if (!otherLabel_.isEmpty()) {
        cells_.push_back(SeparatorCell());
        CIColorButton row;
        row.other = true;
        row.text = otherLabel_;
        cells_.push_back(row);
        CIColorButton custom;
        custom.lastCustom = true;
        custom.color = selected_;
        custom.highlighted = !found;
        cells_.push_back(custom);
    }
    if (!gradientLabel_.isEmpty()) {
        cells_.push_back(SeparatorCell());
        CIColorButton row;
        row.gradient = true;
        row.text = gradientLabel_;
        row.highlighted = gradient_[0] != 0;
        cells_.push_back(row);
    }
    // The new cells need the current state put on them here: OnUpdateCmdUI returns early while the
    // command's state is unchanged and would not grey them.
    for (CIColorButton& cell : cells_)
        cell.disabled = !lastEnabled_;
    Relayout();
}

// Enough when the bar's shape changes but its cells do not, as on docking or floating. The fixed
// size is set anew because the column and row counts depend on the docking state.
void CHColorBar::Relayout()
{
    AdjustLocations();
    setFixedSize(CalcSize());
    update();
}

// AdjustLocations takes its right edge from this width, so the two must agree on the columns.
// Hidden document cells add nothing; shown ones add a title, two margins and their rows, so 10
// document colours in 8 columns take 2 rows of cells. The selection plays no part, so choosing a
// colour does not resize the bar.
QSize CHColorBar::CalcSize() const
{
    const int columns = Columns();
    int extra = 0;
    if (!transparentLabel_.isEmpty())
        extra += textRowHeight_;
    if (!automaticLabel_.isEmpty())
        extra += textRowHeight_;
    else if (!otherLabel_.isEmpty())
        extra += kMargin;
    if (!otherLabel_.isEmpty())
        extra += textRowHeight_;
    if (ShowsDocumentSection())
        extra += CeilDiv(int(documentColors_.size()), columns) * cellHeight_ + kMargin + textRowHeight_ + kMargin;
    if (!gradientLabel_.isEmpty())
        extra += textRowHeight_;
    return {columns * cellWidth_ + 2 * kMargin, extra + Rows() * cellHeight_ + 2 * kMargin};
}

// Walks the cells in the order Rebuild made them, with x and y as the next free place. A row of
// colours is closed late: after its last cell x is past left while y still stands on that row, and
// the next separator or text row moves below it.
void CHColorBar::AdjustLocations()
{
    const QSize size = CalcSize();
    const int left = kMargin;
    const int right = size.width() - kMargin; // exclusive
    const int width = right - left;
    int x = left;
    int y = kMargin;
    // The custom cell gets a place when the selection shows nowhere else. A colour cell equal to
    // the selection clears this further down, which works because the colours come before the row
    // that shares its line with the custom cell.
    bool showCustom = automaticLabel_.isEmpty() || selected_ != kAutomaticColor;
    bool afterSeparator = false;
    const bool showDocuments = ShowsDocumentSection();
    for (CIColorButton& cell : cells_) {
        // Skipped without touching afterSeparator: with the document section hidden, the
        // separators before and after it count as neighbours and the second gets no place.
        if (cell.document && !showDocuments) {
            cell.rect = QRect();
            continue;
        }
        if (cell.separator) {
            if (afterSeparator) {
                cell.rect = QRect();
                continue;
            }
            if (x > left) {
                y += cellHeight_ + kMargin;
                x = left;
            }
            cell.rect = QRect(left, y, width, 2);
            y += kMargin;
            afterSeparator = true;
            continue;
        }
        afterSeparator = false;
        if (cell.IsTextRow()) {
            if (x > left) {
                y += cellHeight_ + kMargin;
                x = left;
            }
            const int height = textRowHeight_ - 2;
            cell.rect = QRect(left, y, width, height);
            // The row gives up one cell width at its right end to the custom cell. y moves so that
            // the cell is centred on the line: a row 20 high and a cell 16 high shift it by 2.
            if (cell.other && showCustom) {
                cell.rect.setWidth(width - cellWidth_);
                y += (height - cellHeight_) / 2;
                x = right - cellWidth_;
            } else {
                y += height;
            }
            if (cell.other)
                cell.rect.adjust(2, 2, -2, -2);
            continue;
        }
        if (x + cellWidth_ > right) {
            y += cellHeight_;
            x = left;
        }
        if (cell.lastCustom && !showCustom) {
            cell.rect = QRect();
            continue;
        }
        cell.rect = QRect(x, y, cellWidth_, cellHeight_);
        x += cellWidth_;
        if (!cell.lastCustom && cell.color == selected_)
            showCustom = false;
    }
}

void CHColorBar::SetColor(tw::ColorRef color)
{
    // With a transparent or gradient row the same colour can still be a new choice, since
    // transparent is passed on as kAutomaticColor plus a flag. Such a bar goes through all the
    // steps.
    if (transparentLabel_.isEmpty() && gradientLabel_.isEmpty() && color == selected_)
        return;
    selected_ = color;
    SetHotCell(-1);
    bool match = false;
    bool placed = false;
    for (CIColorButton& cell : cells_) {
        if (cell.separator || cell.other || cell.label)
            continue;
        if (cell.lastCustom) {
            // Kept up to date even while the cell has no place, so that it shows the right colour
            // when it gets one. A non-empty rectangle means that it is on display now.
            cell.color = color;
            placed = !cell.rect.isEmpty();
            continue;
        }
        const bool matches = !cell.automatic && !cell.transparent && !cell.gradient && cell.color == color;
        match = match || matches;
        cell.highlighted = (cell.transparent && transparentChosen_) || (cell.automatic && color == kAutomaticColor) ||
                           matches || cell.gradient;
    }
    const bool needed = !match && (color != kAutomaticColor || automaticColor_ == kAutomaticColor);
    for (CIColorButton& cell : cells_)
        if (cell.lastCustom)
            cell.highlighted = true;
    // The cells are placed anew when the custom cell has to appear or go; otherwise their
    // rectangles still hold.
    if (needed != placed)
        AdjustLocations();
    update();
}

// A cell's own text comes first, then the name of a palette colour that has one. Document colours
// and the custom cell go straight to the numbers: red 255, green 128, blue 0 reads Hex={FF,80,00}.
QString CHColorBar::CellTip(const CIColorButton& cell)
{
    if (!cell.text.isEmpty())
        return cell.text;
    const bool plainColor = !cell.IsTextRow() && !cell.document && !cell.lastCustom;
    if (plainColor)
        if (const std::optional<QString> name = ColorName(cell.color))
            return *name;
    return QString::asprintf("Hex={%02X,%02X,%02X}", tw::RedOf(cell.color), tw::GreenOf(cell.color),
                             tw::BlueOf(cell.color));
}

void CHColorBar::ShowCommandMessageString()
{
    // A torn-off bar has neither button and falls back on its owner window. The event goes to the
    // top-level window, where a main window shows it on its status bar.
    QWidget* served = owner_ ? static_cast<QWidget*>(owner_)
                      : menuButton_ ? static_cast<QWidget*>(menuButton_)
                                    : ownerWindow_.data();
    if (!served)
        return;
    const bool hasCommand = commandId_ != 0 && commandId_ != kNoCommand;
    QStatusTipEvent tip(hasCommand ? tw::CommandActions::Prompt(commandId_) : tw::CommandActions::IdleText());
    QCoreApplication::sendEvent(served->window(), &tip);
}

bool CHColorBar::event(QEvent* event)
{
    // Enter on a cell and the pointer leaving the bar put the command's prompt back on the status bar.
    if (event->type() == QEvent::Leave ||
        (event->type() == QEvent::KeyPress && HotCell() >= 0 &&
         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)))
        ShowCommandMessageString();
    // The cells are not widgets, so their tips are found by position. Passing the cell's rectangle
    // makes the tip vanish once the pointer leaves that cell.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = CellAt(help->pos()); // disabled cells are not found: they have no tips
        if (index >= 0)
            QToolTip::showText(help->globalPos(), CellTip(cells_[size_t(index)]), this, cells_[size_t(index)].rect);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void CHColorBar::DrawCell(QPainter& painter, const CIColorButton& cell, bool hot) const
{
    const QPalette& colors = palette();
    const QRect content = cell.rect.adjusted(1, 1, -1, -1);
    // The highlight wins over the hot frame. Both lie on the cell's outer edge, and what follows
    // is drawn at least one pixel further in, so the frame stays visible.
    if (cell.highlighted && !cell.disabled) {
        painter.fillRect(cell.rect, colors.color(QPalette::Midlight));
        painter.setPen(colors.color(QPalette::Highlight));
        painter.drawRect(cell.rect.adjusted(0, 0, -1, -1));
    } else if (hot && !cell.label && !cell.disabled) {
        painter.setPen(colors.color(QPalette::Highlight));
        painter.drawRect(cell.rect.adjusted(0, 0, -1, -1));
    }
    if (cell.IsTextRow()) {
        QRect textRect = content;
        // An automatic row with a colour of its own shows a square sample at its left, and the
        // text gets the rest of the width. With kAutomaticColor there is no particular colour to
        // sample.
        if (cell.automatic && cell.color != kAutomaticColor) {
            const int side = content.height() - 2;
            const QRect sample(content.left() + 1, content.top() + 1, side, side);
            if (cell.disabled) {
                DrawRaisedFrame(painter, sample, colors);
            } else {
                painter.fillRect(sample, tw::ToQColor(cell.color));
                painter.setPen(colors.color(QPalette::Dark));
                painter.drawRect(sample.adjusted(0, 0, -1, -1));
            }
            textRect.setLeft(sample.right() + 2);
        }
        const bool greyed = cell.disabled && !cell.label;
        painter.setPen(colors.color(greyed ? QPalette::Disabled : QPalette::Active, QPalette::Text));
        const Qt::Alignment align = (cell.label ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
        painter.drawText(textRect, int(align) | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(cell.text, Qt::ElideRight, textRect.width()));
    } else if (!cell.disabled) {
        const QRect box = content.adjusted(0, 0, -1, -1);
        painter.fillRect(box, tw::ToQColor(cell.color));
        painter.setPen(Qt::black);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    if (cell.disabled && !cell.other && !cell.label) {
        DrawRaisedFrame(painter, content, colors);
    } else if (!cell.other && !cell.label) {
        painter.setPen(colors.color(QPalette::Dark));
        painter.drawRect(content.adjusted(0, 0, -1, -1));
    }
}

void CHColorBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    for (size_t i = 0; i < cells_.size(); ++i) {
        const CIColorButton& cell = cells_[i];
        if (cell.rect.isEmpty())
            continue;
        if (cell.separator) {
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawLine(cell.rect.left(), cell.rect.top(), cell.rect.right(), cell.rect.top());
            painter.setPen(palette().color(QPalette::Light));
            painter.drawLine(cell.rect.left(), cell.rect.top() + 1, cell.rect.right(), cell.rect.top() + 1);
            continue;
        }
        DrawCell(painter, cell, int(i) == HotCell());
    }
}

// An ordinary colour ends a transparent or gradient choice. Only the first gradient entry is
// reset: the direction, variant and two colours stay, and ChooseGradient opens its dialog with
// them next time.
void CHColorBar::ClearSpecialChoices()
{
    if (!transparentLabel_.isEmpty())
        transparentChosen_ = false;
    if (!gradientLabel_.isEmpty())
        gradient_[0] = 0;
}

std::optional<tw::ColorRef> CHColorBar::OpenColorDialog(tw::ColorRef initial)
{
    if (menuButton_)
        return menuButton_->OpenColorDialog(initial);
    QColorDialog dialog(tw::ToQColor(initial), owner_ ? owner_->window() : nullptr);
    if (tw::Modal().RunDialog(dialog) != tw::IDOK)
        return std::nullopt;
    return tw::FromQColor(dialog.selectedColor());
}

bool CHColorBar::OnSendCommand(int index)
{
    if (index < 0 || index >= int(cells_.size()))
        return false;
    const CIColorButton cell = cells_[size_t(index)]; // choosing may rebuild the cells
    if (cell.label || cell.separator)
        return false;
    if (cell.other) {
        ChooseOther();
        return true;
    }
    if (cell.gradient) {
        ChooseGradient();
        return true;
    }
    if (cell.transparent) {
        if (!gradientLabel_.isEmpty())
            gradient_[0] = 0;
        // Set before ApplyChoice, which passes the flag on: transparent and plain automatic both
        // arrive there as kAutomaticColor.
        transparentChosen_ = true;
        ApplyChoice(kAutomaticColor);
        return true;
    }
    ClearSpecialChoices();
    ApplyChoice(cell.automatic ? kAutomaticColor : cell.color);
    return true;
}

void CHColorBar::ChooseOther()
{
    // The dialog runs its own event loop, during which the bar may be destroyed, so after it no
    // member is touched until alive has been checked.
    const QPointer<CHColorBar> alive(this);
    HidePopup();
    const std::optional<tw::ColorRef> chosen =
        OpenColorDialog(selected_ == kAutomaticColor ? automaticColor_ : selected_);
    if (!alive)
        return;
    EndCommand();
    ClearSpecialChoices();
    if (chosen) {
        ApplyChoice(*chosen);
        return;
    }
    // A cancelled dialog takes back a transparent or gradient choice the button showed, and runs nothing.
    if (!menuButton_ && !owner_) {
        FocusOwnerWindow();
        return;
    }
    if (menuButton_) {
        if (!gradientLabel_.isEmpty()) {
            GradientBlock fill = menuButton_->Fill();
            fill[0] = 0;
            menuButton_->SetFill(fill, false);
        }
        if (!transparentLabel_.isEmpty())
            menuButton_->SetTransparent(false, true);
    } else if (owner_) {
        if (!gradientLabel_.isEmpty())
            owner_->gradient[0] = 0;
        if (!transparentLabel_.isEmpty())
            owner_->transparentChosen = false;
    }
    ClosePopup();
}

void CHColorBar::ChooseGradient()
{
    CGradientDlg dialog(window()->parentWidget());
    // gradient_ holds, in order, the fill type, direction style, variant and two colours. The
    // dialog counts directions by index, so the style is translated here and back again after the
    // dialog is accepted.
    dialog.directionIndex = GradientDirectionIndex(gradient_[1]);
    dialog.variant = gradient_[2];
    dialog.colorA = tw::ColorRef(gradient_[3]);
    dialog.colorB = tw::ColorRef(gradient_[4]);
    if (!transparentLabel_.isEmpty())
        transparentChosen_ = false;
    const QPointer<CHColorBar> alive(this);
    HidePopup();
    const bool accepted = dialog.DoModal() == tw::IDOK;
    if (!alive)
        return;
    EndCommand();
    if (!accepted) {
        // Cancelling the gradient dialog changes nothing and runs no command.
        ClosePopup();
        return;
    }
    gradient_ = {kGradientFill, GradientStyleOfDirection(dialog.directionIndex), dialog.variant,
                 int32_t(dialog.colorA), int32_t(dialog.colorB)};
    if (menuButton_) {
        menuButton_->SetFill(gradient_, false);
        menuButton_->SetTransparent(false, true);
        ClosePopup();
        menuButton_->RunCommand();
    } else if (owner_) {
        owner_->gradient = gradient_;
        owner_->transparentChosen = false;
        ClosePopup();
        owner_->UpdateColor(kAutomaticColor);
    } else {
        FocusOwnerWindow();
    }
}

// transparentChosen_ must be settled before the call. A popup passes the choice to its one button,
// closes and lets that button act; a torn-off bar updates the buttons of its command, stores the
// choice and runs the command through runner_.
void CHColorBar::ApplyChoice(tw::ColorRef color)
{
    if (menuButton_) {
        if (!gradientLabel_.isEmpty())
            menuButton_->SetFill({0, gradient_[1], gradient_[2], gradient_[3], gradient_[4]}, false);
        if (!transparentLabel_.isEmpty())
            menuButton_->SetTransparent(transparentChosen_, true);
        menuButton_->SetColor(color, true);
        // Held in a local, so that running the command needs nothing of the bar once its popup is
        // closed.
        CHColorMenuButton* button = menuButton_;
        ClosePopup();
        button->RunCommand();
    } else if (owner_) {
        if (!gradientLabel_.isEmpty())
            owner_->gradient[0] = 0;
        if (!transparentLabel_.isEmpty())
            owner_->transparentChosen = transparentChosen_;
        CHColorButton* button = owner_;
        ClosePopup();
        button->UpdateColor(color);
    } else {
        // A torn-off bar: the choice becomes its command's on every button and in the maps, then runs.
        const QPointer<CHColorBar> alive(this);
        SetColor(color);
        for (CHColorMenuButton* button : CHColorMenuButton::ButtonsOf(commandId_)) {
            if (!gradientLabel_.isEmpty())
                button->SetFill({0, gradient_[1], gradient_[2], gradient_[3], gradient_[4]}, false);
            if (!transparentLabel_.isEmpty())
                button->SetTransparent(transparentChosen_, false);
            button->SetColor(color, false);
        }
        CHColorMenuButton::StoreChoice(commandId_, color, transparentChosen_, kNoGradient);
        // Calling an empty std::function would throw, so a bar without a runner skips this. The
        // command may also destroy the bar, hence the check of alive before the focus goes back.
        if (runner_)
            runner_(commandId_);
        if (alive)
            FocusOwnerWindow();
    }
}

void CHColorBar::FocusOwnerWindow()
{
    if (!ownerWindow_)
        return;
    ownerWindow_->activateWindow();
    ownerWindow_->setFocus(Qt::OtherFocusReason);
}

void CHColorBar::OnUpdateCmdUI(bool enabled)
{
    if (commandId_ == 0 || commandId_ == kNoCommand || enabled == lastEnabled_)
        return;
    lastEnabled_ = enabled;
    for (CIColorButton& cell : cells_)
        cell.disabled = !enabled;
    if (!enabled)
        SetHotCell(-1);
    update();
}

// Load reads the fields in exactly this order, and the first failed write stops the rest. The
// selection, the document colours and the transparent and gradient rows are not stored, so a
// loaded bar has to be given them separately.
bool CHColorBar::Serialize(tw::BinaryWriter& out) const
{
    bool ok = out.WriteI32(columns_) && out.WriteI32(rowsDocked_) && out.WriteI32(columnsDocked_) &&
              out.WriteU32(automaticColor_) && tw::WriteArchiveString(out, automaticLabel_) &&
              tw::WriteArchiveString(out, otherLabel_) && tw::WriteArchiveString(out, documentLabel_) &&
              out.WriteI32(tornOff_ ? 1 : 0) && out.WriteU32(commandId_) && out.WriteI32(useSystemDialog_ ? 1 : 0) &&
              out.WriteI32(int32_t(colors_.size()));
    for (const tw::ColorRef color : colors_)
        ok = ok && out.WriteU32(color);
    return ok;
}

bool CHColorBar::Load(tw::BinaryReader& in)
{
    // Everything is read into locals first, so a stream that ends early or holds a bad count
    // leaves the bar as it was.
    int32_t columns = 0;
    int32_t rowsDocked = 0;
    int32_t columnsDocked = 0;
    uint32_t automaticColor = 0;
    int32_t tornOff = 0;
    uint32_t commandId = 0;
    int32_t useSystemDialog = 0;
    int32_t count = 0;
    if (!in.ReadI32(columns) || !in.ReadI32(rowsDocked) || !in.ReadI32(columnsDocked) || !in.ReadU32(automaticColor))
        return false;
    const std::optional<QString> automaticLabel = tw::ReadArchiveString(in);
    const std::optional<QString> otherLabel = automaticLabel ? tw::ReadArchiveString(in) : std::nullopt;
    const std::optional<QString> documentLabel = otherLabel ? tw::ReadArchiveString(in) : std::nullopt;
    if (!documentLabel || !in.ReadI32(tornOff) || !in.ReadU32(commandId) || !in.ReadI32(useSystemDialog) ||
        !in.ReadI32(count))
        return false;
    // The count is checked against the bytes there before anything is made for it.
    if (count < 0 || int64_t(count) * 4 > in.Device().bytesAvailable())
        return false;
    std::vector<tw::ColorRef> colors(static_cast<size_t>(count));
    for (tw::ColorRef& color : colors)
        if (!in.ReadU32(color))
            return false;
    columns_ = columns;
    rowsDocked_ = rowsDocked;
    columnsDocked_ = columnsDocked;
    automaticColor_ = automaticColor;
    automaticLabel_ = *automaticLabel;
    otherLabel_ = *otherLabel;
    documentLabel_ = *documentLabel;
    tornOff_ = tornOff != 0;
    commandId_ = commandId;
    useSystemDialog_ = useSystemDialog != 0;
    colors_ = std::move(colors);
    Rebuild();
    return true;
}

namespace {
const QString kTornOffBarPrefix = QStringLiteral("ColorBar");
} // namespace

QString TornOffBarName(int id)
{
    return kTornOffBarPrefix + QString::number(id);
}

// "ColorBar12" gives 12. A name without the prefix gives 0, and so does the prefix with no number
// after it, so 0 cannot serve as a bar's id.
int TornOffBarId(const QToolBar& host)
{
    const QString name = host.objectName();
    return name.startsWith(kTornOffBarPrefix) ? name.mid(kTornOffBarPrefix.size()).toInt() : 0;
}

// The frame owns the new tool bar, and addWidget makes that tool bar the parent of the colour bar,
// which is where DockedOrientation looks.
QToolBar* HostTornOffBar(QMainWindow& frame, CHColorBar* bar, int id, const QString& name)
{
    auto* host = new QToolBar(name, &frame);
    // QMainWindow's saved state finds tool bars by object name, so one id must give the same name
    // in each run.
    host->setObjectName(TornOffBarName(id));
    host->setAllowedAreas(Qt::AllToolBarAreas);
    host->addWidget(bar);
    bar->SetOwnerWindow(&frame);
    // Docked along a side or floating, the bar takes the shape its counts give it there.
    QObject::connect(host, &QToolBar::orientationChanged, bar, [bar] { bar->Relayout(); });
    // bar is the context object, so both connections end when it is destroyed and the lambdas
    // cannot run on a dead bar.
    QObject::connect(host, &QToolBar::topLevelChanged, bar, [bar] { bar->Relayout(); });
    frame.addToolBar(Qt::TopToolBarArea, host);
    // Until it was hosted the bar was laid out as undocked; now its tool bar and docking side are
    // known.
    bar->Relayout();
    return host;
}

// The order matters: once the window flags are set the tool bar counts as floating, so Relayout
// uses the undocked columns, and adjustSize then fits the tool bar to the bar's new fixed size.
// setWindowFlags hides a widget, so show has to follow.
void FloatTornOffBar(QToolBar& host, QPoint at)
{
    // A tool bar that is a window of its own is what the toolkit's layout treats as floating.
    host.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    for (CHColorBar* bar : host.findChildren<CHColorBar*>(Qt::FindDirectChildrenOnly))
        bar->Relayout();
    host.adjustSize();
    host.move(at);
    host.show();
}
