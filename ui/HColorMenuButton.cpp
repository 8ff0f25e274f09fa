/*
 * Keeps the last colour, transparency and gradient of each command id in process-wide maps and
 * mirrors them on the live buttons of that command. A setter updates the button's own fields and
 * the map, then, with notify, repeats itself on the other buttons with notify off. Each drop-down
 * gets a new bar filled from the button's fields, and paintEvent lays a strip with the choice over
 * the normal tool button. Serialize and Load pass through StoredState, whose Write and Read depend
 * on the same field order.
 */
#include "ui/HColorMenuButton.h"

#include "platform/ArchiveString.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceModule.h"
#include "ui/PickerDrawing.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionToolButton>

#include <algorithm>
#include <map>

namespace {

constexpr int kStripHeight = 5;

// The last choices per command id; they outlive the buttons and the bars.
std::map<uint32_t, tw::ColorRef>& ColorByCmdMap()
{
    // A function-local static is built on the first call, so the map exists whichever code asks
    // for it first.
    static std::map<uint32_t, tw::ColorRef> map;
    return map;
}
std::map<uint32_t, bool>& TransparentByCmdMap()
{
    static std::map<uint32_t, bool> map;
    return map;
}
std::map<uint32_t, GradientBlock>& FillByCmdMap()
{
    static std::map<uint32_t, GradientBlock> map;
    return map;
}

// Every colour menu button that lives, so that a choice shows on all buttons of its command.
std::vector<CHColorMenuButton*>& LiveButtons()
{
    static std::vector<CHColorMenuButton*> buttons;
    return buttons;
}

} // namespace

CHColorMenuButton::CHColorMenuButton(uint32_t commandId, const QString& text, const ColorPalette* palette,
                                     QWidget* parent)
    : QToolButton(parent), commandId_(commandId), colors_(PaletteColors(palette)), popup_(new CHColorPopup(this))
{
    setText(text);
    setToolTip(text);
    if (const tw::ResourceModule* module = tw::CurrentResourceModule())
        setIcon(QIcon(QPixmap::fromImage(module->CommandImage(commandId))));
    setPopupMode(QToolButton::MenuButtonPopup);
    setMenu(popup_);
    // Only the colour is taken over from the command's last choice. Transparency and gradient
    // start from the member defaults until an Enable method, a setter or Load changes them.
    color_ = GetColorByCmdID(commandId);
    // The bar is built as the menu is about to show, so it picks up labels, colours and choices
    // changed since the last drop-down.
    connect(popup_, &QMenu::aboutToShow, this, [this] { popup_->SetBar(CreatePopupBar()); });
    connect(this, &QToolButton::clicked, this, [this] { RunCommand(); });
    LiveButtons().push_back(this);
}

CHColorMenuButton::~CHColorMenuButton()
{
    // LiveButtons holds plain pointers; without this, ForOtherButtons and ButtonsOf would reach a
    // destroyed button.
    std::erase(LiveButtons(), this);
}

// Disabling keeps the earlier label and colour: the strip still paints automaticColor_ while
// color_ is kAutomaticColor, and Serialize still saves both.
void CHColorMenuButton::EnableAutomaticButton(const QString& label, tw::ColorRef automaticColor, bool enable)
{
    showAutomatic_ = enable;
    if (enable) {
        automaticLabel_ = label;
        automaticColor_ = automaticColor;
    }
}

void CHColorMenuButton::EnableOtherButton(const QString& label, bool enable)
{
    showOther_ = enable;
    if (enable)
        otherLabel_ = label;
}

void CHColorMenuButton::EnableDocumentColors(const QString& label, bool enable)
{
    showDocumentColors_ = enable;
    if (enable)
        documentLabel_ = label;
}

// This row has no show flag, so an empty label switches it off. Only this button changes; the
// command's stored choice is written by SetTransparent.
void CHColorMenuButton::EnableTransparentButton(const QString& label, bool chosen, bool enable)
{
    transparentLabel_ = enable ? label : QString();
    transparentChosen_ = chosen;
}

// Like the transparent row, this one is off when its label is empty, and the block stays with this
// button until SetFill stores it for the command.
void CHColorMenuButton::EnableGradientButton(const QString& label, const GradientBlock& block, bool enable)
{
    gradientLabel_ = enable ? label : QString();
    gradient_ = block;
}

template <class Change>
void CHColorMenuButton::ForOtherButtons(Change change)
{
    // The loop runs over a copy of the list, so a change that registers another button does not
    // invalidate the iterators.
    for (CHColorMenuButton* other : std::vector<CHColorMenuButton*>(LiveButtons()))
        if (other != this && other->commandId_ == commandId_)
            change(*other);
}

// Touches the colour alone. A transparent or gradient choice stays in force and still wins in
// paintEvent until SetTransparent or SetFill clears it.
void CHColorMenuButton::SetColor(tw::ColorRef color, bool notify)
{
    color_ = color;
    ColorByCmdMap()[commandId_] = color;
    update();
    if (!notify)
        return;
    // The others are called with notify off; otherwise two buttons of one command would keep
    // calling each other without end.
    ForOtherButtons([color](CHColorMenuButton& other) { other.SetColor(color, false); });
    for (CHColorBar* bar : CHColorBar::TornOffBars(commandId_))
        bar->SetColor(color);
}

void CHColorMenuButton::SetTransparent(bool transparent, bool notify)
{
    transparentChosen_ = transparent;
    TransparentByCmdMap()[commandId_] = transparent;
    // Transparency and gradient exclude each other. Zeroing the first entry switches the gradient
    // off and keeps the rest of the block, so {2, 1, 5, 0, 9} becomes {0, 1, 5, 0, 9}. Passing
    // false leaves the gradient as it is.
    if (transparent && gradient_[0] != 0) {
        gradient_[0] = 0;
        FillByCmdMap()[commandId_] = gradient_;
    }
    update();
    if (notify)
        ForOtherButtons([transparent](CHColorMenuButton& other) { other.SetTransparent(transparent, false); });
}

void CHColorMenuButton::SetFill(const GradientBlock& block, bool notify)
{
    // The counterpart of the rule in SetTransparent: a real gradient ends a transparent choice,
    // while a block starting with 0 leaves the transparent flag alone.
    if (block[0] != 0 && transparentChosen_) {
        transparentChosen_ = false;
        TransparentByCmdMap()[commandId_] = false;
    }
    gradient_ = block;
    FillByCmdMap()[commandId_] = block;
    update();
    if (notify)
        ForOtherButtons([block](CHColorMenuButton& other) { other.SetFill(block, false); });
}

void CHColorMenuButton::RunCommand()
{
    // Without a runner a click does nothing.
    if (runner_)
        runner_(commandId_);
}

std::optional<tw::ColorRef> CHColorMenuButton::OpenColorDialog(tw::ColorRef initial)
{
    QColorDialog dialog(tw::ToQColor(initial), window());
    // Any result but IDOK counts as cancelled. The empty optional keeps that apart from black,
    // whose value of 0 is a valid choice.
    if (tw::Modal().RunDialog(dialog) != tw::IDOK)
        return std::nullopt;
    return tw::FromQColor(dialog.selectedColor());
}

tw::ColorRef CHColorMenuButton::GetColorByCmdID(uint32_t commandId)
{
    // Uses find rather than the index operator, which would insert an entry and turn a mere query
    // into a stored choice of 0.
    const auto found = ColorByCmdMap().find(commandId);
    return found == ColorByCmdMap().end() ? kAutomaticColor : found->second;
}

bool CHColorMenuButton::IsTransparentByCmdID(uint32_t commandId)
{
    const auto found = TransparentByCmdMap().find(commandId);
    return found != TransparentByCmdMap().end() && found->second;
}

GradientBlock CHColorMenuButton::GetFillByCmdID(uint32_t commandId)
{
    const auto found = FillByCmdMap().find(commandId);
    // kMissingFill starts with 0, so callers that test the first entry see no gradient.
    return found == FillByCmdMap().end() ? kMissingFill : found->second;
}

// The buttons come in the order they were created. The pointers are borrowed and hold only as long
// as the buttons live, so don't keep the list.
std::vector<CHColorMenuButton*> CHColorMenuButton::ButtonsOf(uint32_t commandId)
{
    std::vector<CHColorMenuButton*> buttons;
    for (CHColorMenuButton* button : LiveButtons())
        if (button->commandId_ == commandId)
            buttons.push_back(button);
    return buttons;
}

// Writes the three maps and nothing else: live buttons keep their own fields and are not
// repainted. The values are stored as given, without the exclusion that SetTransparent and SetFill
// apply.
void CHColorMenuButton::StoreChoice(uint32_t commandId, tw::ColorRef color, bool transparent, const GradientBlock& fill)
{
    ColorByCmdMap()[commandId] = color;
    TransparentByCmdMap()[commandId] = transparent;
    FillByCmdMap()[commandId] = fill;
}

void CHColorMenuButton::SetTearOffHost(TearOffHost host)
{
    tearOffHost_ = std::move(host);
    // An empty host also removes the popup's handler, which switches tearing off again.
    if (!tearOffHost_) {
        popup_->SetTearOffHandler({});
        return;
    }
    popup_->SetTearOffHandler([this](QPoint at) {
        if (tearOffHost_)
            tearOffHost_(*popup_, at);
    });
}

CHColorMenuButton::StoredState CHColorMenuButton::Serialize() const
{
    StoredState state;
    state.colors = colors_;
    state.columns = columns_;
    state.columnsDockedVertically = columnsDocked_;
    state.rowsDockedHorizontally = rowsDocked_;
    state.showAutomatic = showAutomatic_;
    state.showOther = showOther_;
    state.showDocumentColors = showDocumentColors_;
    state.automaticLabel = automaticLabel_;
    state.otherLabel = otherLabel_;
    state.documentLabel = documentLabel_;
    state.automaticColor = automaticColor_;
    state.useSystemDialog = useSystemDialog_;
    state.transparentLabel = transparentLabel_;
    // A choice whose row is off is not saved: with an empty transparentLabel_ a set flag is
    // written as false, and the gradient below gets a 0 first entry. Only the copy is adjusted,
    // not the button.
    state.transparentChosen = !transparentLabel_.isEmpty() && transparentChosen_;
    state.gradientLabel = gradientLabel_;
    state.gradient = gradient_;
    if (gradientLabel_.isEmpty())
        state.gradient[0] = 0;
    return state;
}

void CHColorMenuButton::Load(const StoredState& state)
{
    colors_ = state.colors;
    columns_ = state.columns;
    columnsDocked_ = state.columnsDockedVertically;
    rowsDocked_ = state.rowsDockedHorizontally;
    showAutomatic_ = state.showAutomatic;
    showOther_ = state.showOther;
    showDocumentColors_ = state.showDocumentColors;
    automaticLabel_ = state.automaticLabel;
    otherLabel_ = state.otherLabel;
    documentLabel_ = state.documentLabel;
    automaticColor_ = state.automaticColor;
    useSystemDialog_ = state.useSystemDialog;
    transparentLabel_ = state.transparentLabel;
    transparentChosen_ = !transparentLabel_.isEmpty() && state.transparentChosen;
    // The map is written only for a positive choice, here and for the gradient below, so loading a
    // plain button does not wipe what another button of the command has stored.
    if (transparentChosen_)
        TransparentByCmdMap()[commandId_] = true;
    gradientLabel_ = state.gradientLabel;
    gradient_ = state.gradient;
    // Should the state hold both choices, transparency wins, which keeps the exclusion of the
    // setters.
    if (transparentChosen_)
        gradient_[0] = 0;
    if (!gradientLabel_.isEmpty() && gradient_[0] != 0)
        FillByCmdMap()[commandId_] = gradient_;
    // The colour is the one the command's other buttons show: the last with a colour of its own.
    color_ = kAutomaticColor;
    // Buttons are visited in creation order and a later one overwrites: red, automatic, blue ends
    // as blue. If none has a colour, color_ stays automatic; the command's map is not consulted.
    ForOtherButtons([this](CHColorMenuButton& other) {
        if (other.color_ != kAutomaticColor)
            color_ = other.color_;
    });
    update();
}

// Writes the colour count, the colours and then the fields in a fixed order, with flags as 32-bit
// integers. The first failure stops the rest, so false can leave a partial record behind. A change
// in order or width must be made in Read as well.
bool CHColorMenuButton::StoredState::Write(tw::BinaryWriter& out) const
{
    bool ok = out.WriteI32(int32_t(colors.size()));
    for (const tw::ColorRef color : colors)
        ok = ok && out.WriteU32(color);
    return ok && out.WriteI32(columns) && out.WriteI32(columnsDockedVertically) && out.WriteI32(rowsDockedHorizontally) &&
           out.WriteI32(showAutomatic) && out.WriteI32(showOther) && out.WriteI32(showDocumentColors) &&
           tw::WriteArchiveString(out, automaticLabel) && tw::WriteArchiveString(out, otherLabel) &&
           tw::WriteArchiveString(out, documentLabel) && out.WriteU32(automaticColor) &&
           out.WriteI32(useSystemDialog) && tw::WriteArchiveString(out, transparentLabel) &&
           out.WriteI32(transparentChosen) && tw::WriteArchiveString(out, gradientLabel) && tw::WriteArray(out, gradient);
}

std::optional<CHColorMenuButton::StoredState> CHColorMenuButton::StoredState::Read(tw::BinaryReader& in)
{
    StoredState state;
    int32_t count = 0;
    // Checked before the resize, so a damaged count cannot cause a huge allocation. Each colour
    // takes 4 bytes, so a count of 1000 needs 4000 bytes still available; the 64-bit product
    // cannot overflow.
    if (!in.ReadI32(count) || count < 0 || int64_t(count) * 4 > in.Device().bytesAvailable())
        return std::nullopt;
    state.colors.resize(size_t(count));
    for (tw::ColorRef& color : state.colors)
        if (!in.ReadU32(color))
            return std::nullopt;
    const auto readFlag = [&in](bool& flag) {
        int32_t value = 0;
        const bool read = in.ReadI32(value);
        // Any value other than 0 counts as true, though Write stores just 0 or 1.
        flag = value != 0;
        return read;
    };
    const auto readText = [&in](QString& text) {
        std::optional<QString> read = tw::ReadArchiveString(in);
        text = read.value_or(QString());
        return read.has_value();
    };
    // The && chain runs strictly left to right, which is what ties each read to its place in the
    // data. One failure drops the whole half-filled state.
    if (in.ReadI32(state.columns) && in.ReadI32(state.columnsDockedVertically) &&
        in.ReadI32(state.rowsDockedHorizontally) && readFlag(state.showAutomatic) && readFlag(state.showOther) &&
        readFlag(state.showDocumentColors) && readText(state.automaticLabel) && readText(state.otherLabel) &&
        readText(state.documentLabel) && in.ReadU32(state.automaticColor) && readFlag(state.useSystemDialog) &&
        readText(state.transparentLabel) && readFlag(state.transparentChosen) && readText(state.gradientLabel) &&
        tw::ReadArray(in, state.gradient))
        return state;
    return std::nullopt;
}

CHColorBar* CHColorMenuButton::CreatePopupBar()
{
    // No window of this program keeps document colours, so that section stays empty.
    CHColorBar::Setup setup;
    setup.colors = colors_;
    setup.selected = color_;
    // The button remembers the label of a hidden row, so the show flags are turned into empty
    // labels here, as with the two rows that have no flag.
    setup.automaticLabel = showAutomatic_ ? automaticLabel_ : QString();
    setup.otherLabel = showOther_ ? otherLabel_ : QString();
    setup.documentLabel = showDocumentColors_ ? documentLabel_ : QString();
    setup.columns = columns_;
    setup.rowsDockedHorizontally = rowsDocked_;
    setup.columnsDockedVertically = columnsDocked_;
    setup.useSystemDialog = useSystemDialog_;
    setup.automaticColor = automaticColor_;
    setup.commandId = commandId_;
    auto* bar = new CHColorBar(std::move(setup), nullptr, this);
    if (!transparentLabel_.isEmpty())
        bar->EnableTransparentButton(transparentLabel_, transparentChosen_, true);
    if (!gradientLabel_.isEmpty())
        bar->EnableGradientButton(gradientLabel_, gradient_, true);
    return bar;
}

QRect CHColorMenuButton::StripRect() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The area without the arrow part, so the strip is centred under the picture and not under the
    // whole split button.
    const QRect button = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this);
    QRect image(QPoint(), iconSize());
    image.moveCenter(button.center());
    // bottom() is the last row inside the image. A 16-pixel icon with its top at 3 has bottom 18,
    // so the strip starts at 15 and covers rows 15 to 19: four rows over the picture and one below
    // it.
    return QRect(image.left(), image.bottom() - kStripHeight + 2, image.width(), kStripHeight);
}

void CHColorMenuButton::paintEvent(QPaintEvent* event)
{
    // The normal button goes first, since the strip has to lie over the icon.
    QToolButton::paintEvent(event);
    QPainter painter(this);
    const QRect strip = StripRect();
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor shown = !isEnabled() ? shadow : tw::ToQColor(color_ == kAutomaticColor ? automaticColor_ : color_);
    // Transparency is tested first, then the flat colour, then the gradient. A gradient block
    // without its label falls back to the flat colour. A disabled button greys only the flat
    // colour.
    if (!transparentLabel_.isEmpty() && transparentChosen_) {
        painter.fillRect(strip, palette().color(QPalette::Button));
        painter.setPen(Qt::black);
        painter.drawRect(strip.adjusted(0, 0, -1, -1));
    } else if (gradientLabel_.isEmpty() || gradient_[0] == 0) {
        painter.fillRect(strip, shown);
    } else {
        DrawGradientPreview(painter, strip, gradient_);
    }
}
