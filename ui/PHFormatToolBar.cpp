/*
 * Fills the format tool bar with its font, size, colour and menu controls and carries their state
 * to the active map view. OnReset puts the widgets in place of the bar's buttons and connects the
 * boxes and colour buttons to RunFormatCommand. That method first copies the controls' contents
 * into the view's format choices and then runs the command. In the other direction,
 * SelectFontInCombos shows a given font in the boxes.
 */
#include "ui/PHFormatToolBar.h"

#include "app/ChildFrame.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "model/CommandIds.h"
#include "platform/CommandActions.h"
#include "platform/FontFamilies.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QLineEdit>

#include <algorithm>

namespace {

constexpr uint32_t kOtherColorString = 116;
constexpr uint32_t kTransparentString = 117;
constexpr uint32_t kGradientString = 62044;
constexpr GradientBlock kFirstGradient = {kGradientFill, CFillStyle::STYLE_HORIZONTAL, 1, 0, 0xFFFFFF};

// The drop-down buttons of the outline and line menus, and the popups of the button menus they show.
constexpr uint32_t kOutlineMenuButton = ID_OUTLINE_1;
constexpr int kOutlineMenu = 17;
constexpr std::array<std::pair<uint32_t, int>, 4> kLineMenus = {{{32900, 3}, {33025, 14}, {33038, 15}, {33045, 16}}};

// The colour a colour command applies: the automatic choice stands for the colour the strip shows.
tw::ColorRef ShownColor(const CHColorMenuButton* button)
{
    // A missing button counts as colour 0, so the caller needs no check of its own.
    if (!button)
        return 0;
    const tw::ColorRef color = CHColorMenuButton::GetColorByCmdID(button->CommandId());
    return color == kAutomaticColor ? button->AutomaticColor() : color;
}

} // namespace

CPHFontComboButton::CPHFontComboButton(QWidget* parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

bool CPHFontComboButton::IsListed(const QString& face)
{
    static const QString kMarks = QStringLiteral("@&%#$");
    return !face.isEmpty() && std::none_of(face.begin(), face.end(), [](QChar c) { return kMarks.contains(c); });
}

bool CPHFontComboButton::ComesBefore(const QString& a, const QString& b)
{
    // The order is that of the ANSI bytes, not of the Unicode characters. When both or neither
    // name starts with a high byte, the bytes decide, so "Z" (0x5A) comes before "a" (0x61).
    const std::string left = tw::ToAnsi(a);
    const std::string right = tw::ToAnsi(b);
    const auto high = [](const std::string& s) { return !s.empty() && (uint8_t(s.front()) & 0x80) != 0; };
    if (high(left) != high(right))
        return high(left);
    // Bytes are compared unsigned, because with a signed char those from 0x80 up would sort below
    // ASCII.
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

void CPHFontComboButton::FillFaces()
{
    std::vector<QString> faces;
    for (const tw::FontFamily& family : tw::InstalledFontFamilies())
        if (family.trueType && IsListed(family.name))
            faces.push_back(family.name);
    std::sort(faces.begin(), faces.end(), ComesBefore);
    clear();
    for (const QString& face : faces)
        addItem(face);
    // With no face to list, the box is left without a choice.
    setCurrentIndex(faces.empty() ? -1 : 0);
}

CPHFontComboButton* CPHFormatToolBar::FontCombo() const
{
    // The cast gives null when the button's widget is missing or of another type, so callers check
    // the result before using it.
    return qobject_cast<CPHFontComboButton*>(ButtonWidget(ID_FONT_FACE));
}

QComboBox* CPHFormatToolBar::SizeCombo() const
{
    return qobject_cast<QComboBox*>(ButtonWidget(ID_FONT_SIZE));
}

CHColorMenuButton* CPHFormatToolBar::ColorButton(uint32_t id) const
{
    return qobject_cast<CHColorMenuButton*>(ButtonWidget(id));
}

CHColorMenuButton* CPHFormatToolBar::MakeColorButton(uint32_t id, const char* text)
{
    // Each colour button gets the address of the bar's single palette_, so they share one set of
    // colours and the palette must live as long as they do.
    auto* button = new CHColorMenuButton(id, QString::fromLatin1(text), &palette_);
    button->setIconSize(iconSize());
    button->EnableOtherButton(tw::ResourceText(kOtherColorString), true);
    button->EnableDocumentColors(QStringLiteral("Document's Colors"), true);
    button->SetColumns(kColorColumns);
    // A command from the picker goes through RunFormatCommand, so the view has the new colour
    // before the command runs.
    button->SetCommandRunner([this](uint32_t command) { RunFormatCommand(command); });
    // The main window makes a tool bar of a picker torn off from the button.
    button->SetTearOffHost([this](CHColorPopup& popup, QPoint at) {
        // The main window is looked up at the moment of tearing off, as window() depends on where
        // the bar then sits. Under any other window nothing happens.
        if (auto* frame = dynamic_cast<CMainFrame*>(window()))
            frame->TearOffColorBar(popup, at);
    });
    return button;
}

void CPHFormatToolBar::OnReset(const std::vector<tw::MenuNode>& buttonMenus)
{
    auto* faces = new CPHFontComboButton;
    faces->FillFaces();
    // Qt sends activated for the user's choices only, so SelectFontInCombos can set the box
    // without running the command.
    connect(faces, &QComboBox::activated, this, [this] { RunFormatCommand(ID_FONT_FACE); });
    ReplaceButton(ID_FONT_FACE, faces);

    auto* sizes = new QComboBox;
    // The box takes sizes outside the list, and NoInsert keeps them from being added to it.
    // Without a completer, a typed 1 is not filled up to a listed size such as 10.
    sizes->setEditable(true);
    sizes->setInsertPolicy(QComboBox::NoInsert);
    sizes->setCompleter(nullptr);
    sizes->setFixedWidth(kSizeBoxWidth);
    for (const int points : kPointSizes)
        sizes->addItem(QString::number(points));
    sizes->setCurrentIndex(0);
    connect(sizes, &QComboBox::activated, this, [this] { RunFormatCommand(ID_FONT_SIZE); });
    // Return applies a typed size that no list entry matches.
    connect(sizes->lineEdit(), &QLineEdit::returnPressed, this, [this] { RunFormatCommand(ID_FONT_SIZE); });
    ReplaceButton(ID_FONT_SIZE, sizes);

    // The palette is filled before the buttons that point to it are made.
    CreateStandardPalette(&palette_, &paletteEntries_);
    ReplaceButton(ID_TEXT_COLOR, MakeColorButton(ID_TEXT_COLOR, "Font Color..."));
    CHColorMenuButton* fill = MakeColorButton(ID_FILL_COLOR, "Background Color...");
    fill->EnableTransparentButton(tw::ResourceText(kTransparentString), false, true);
    fill->EnableGradientButton(tw::ResourceText(kGradientString), kFirstGradient, true);
    ReplaceButton(ID_FILL_COLOR, fill);
    ReplaceButton(ID_OUTLINE_COLOR, MakeColorButton(ID_OUTLINE_COLOR, "Outline Color..."));
    ReplaceWithMenuButton(kOutlineMenuButton, buttonMenus, kOutlineMenu);
    CHColorMenuButton* line = MakeColorButton(ID_LINE_COLOR, "Line Color...");
    line->EnableTransparentButton(tw::ResourceText(kTransparentString), false, true);
    ReplaceButton(ID_LINE_COLOR, line);
    for (const auto& [id, popup] : kLineMenus)
        ReplaceWithMenuButton(id, buttonMenus, popup);
}

void CPHFormatToolBar::SelectFontInCombos(const QString& face, int pointSize)
{
    CPHFontComboButton* faces = FontCombo();
    QComboBox* sizes = SizeCombo();
    if (!faces || !sizes)
        return;
    // This box is not editable, so a face that is not in its list leaves the present choice as it
    // is.
    faces->setCurrentText(face);
    // The position in kPointSizes is also the row in the box, since OnReset adds the sizes in that
    // order: 12 selects row 4, while 13 is typed in.
    const auto* listed = std::find(kPointSizes.begin(), kPointSizes.end(), pointSize);
    if (listed != kPointSizes.end())
        sizes->setCurrentIndex(int(listed - kPointSizes.begin()));
    else
        sizes->setEditText(QString::number(pointSize));
}

void CPHFormatToolBar::RunFormatCommand(uint32_t id)
{
    auto* frame = dynamic_cast<CMainFrame*>(window());
    CChildFrame* child = frame ? frame->ActiveChild() : nullptr;
    // Without a main window, child frame or map view the choices are skipped, but the command
    // below still runs.
    if (CLoomworkView* view = child ? child->GetMapView() : nullptr) {
        // The reference writes straight into the view's own choices; a box that is missing leaves
        // its former text there.
        CLoomworkView::FormatChoices& choices = view->GetFormatChoices();
        if (const CPHFontComboButton* faces = FontCombo())
            choices.faceText = faces->currentText();
        if (const QComboBox* sizes = SizeCombo())
            choices.sizeText = sizes->currentText().trimmed();
        choices.textColor = ShownColor(ColorButton(ID_TEXT_COLOR));
        choices.outlineColor = ShownColor(ColorButton(ID_OUTLINE_COLOR));
        choices.fillColor = ShownColor(ColorButton(ID_FILL_COLOR));
        // Transparency and fill are read by command id, separately from the colour, since the
        // colour value alone does not tell them.
        choices.fillTransparent = CHColorMenuButton::IsTransparentByCmdID(ID_FILL_COLOR);
        choices.fill = CHColorMenuButton::GetFillByCmdID(ID_FILL_COLOR);
        choices.lineColor = ShownColor(ColorButton(ID_LINE_COLOR));
        choices.lineTransparent = CHColorMenuButton::IsTransparentByCmdID(ID_LINE_COLOR);
    }
    // Runs last, so that the choices are complete when the command starts.
    Actions().Run(id);
}
