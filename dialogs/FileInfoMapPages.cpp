#include "dialogs/FileInfoMapPages.h"

#include "dialogs/FileInfoPageKeys.h"
#include "dialogs/PageValues.h"
#include "dialogs/GradientDlg.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"
#include "platform/UpDownControl.h"
#include "sheet/StyleRecord.h"
#include "ui/LineStylePicker.h"

#include <QAbstractButton>
#include <QComboBox>

#include <algorithm>

namespace {

constexpr uint32_t kMapPage = 240;
constexpr uint32_t kMapHelpTopic = 62072;
constexpr uint32_t kPaletteRadio = 1181;
constexpr uint32_t kFixedRadio = 1184;
constexpr uint32_t kSchemeCombo = 1351;
constexpr uint32_t kFirstPaletteButton = 1250;
constexpr uint32_t kFixedButton = 1262;
constexpr uint32_t kBackgroundButton = 1263;
constexpr uint32_t kLinesOnlyRadio = 1185;
constexpr uint32_t kLinesAndTextsRadio = 1186;
constexpr uint32_t kAutoFontSizeCheck = 1337;
constexpr uint32_t kCentralSiblingGap = 1311;
constexpr uint32_t kCentralParentGap = 1318;
constexpr uint32_t kChildSiblingGap = 1002;
constexpr uint32_t kChildParentGap = 1003;
constexpr uint32_t kGapSpins[] = {1312, 1319, 1313, 1320};
constexpr int32_t kMaxGap = 200;
constexpr uint32_t kTransparentString = 117;
constexpr uint32_t kSchemeNamesString = 118;

constexpr DialogLetter kMapLetters[] = {{kBackgroundButton, 'G', 'G'}, {kFixedButton, 'X', 'X'}};

constexpr uint32_t kLinePage = 243;
constexpr uint32_t kLineHelpTopic = 62074;
constexpr uint32_t kDirectionCombo = 1336;
constexpr uint32_t kDashPicker = 1040;
constexpr uint32_t kWidthPicker = 1041;
constexpr uint32_t kStartWidthEdit = 1332;
constexpr uint32_t kMiddleWidthEdit = 1002;
constexpr uint32_t kStartWidthSpin = 1047;
constexpr uint32_t kMiddleWidthSpin = 1048;
constexpr uint32_t kRightAngleButton = 1141;
constexpr uint32_t kStraightButton = 1149;
constexpr uint32_t kCurvedButton = 1140;
constexpr uint32_t kStartArrowButton = 1224;
constexpr uint32_t kEndArrowButton = 1133;
constexpr uint32_t kCentralPositionCombo = 1344;
constexpr uint32_t kFirstPositionCombo = 1345;
constexpr uint32_t kUnderlineCheck = 1338;
constexpr int32_t kArrowAtEnd = 1;
constexpr int32_t kArrowAtStart = 2;

constexpr DialogLetter kLineLetters[] = {{kDashPicker, 'P', 'P'},        {kWidthPicker, 'I', 'I'},
                                         {kStartArrowButton, 'T', 'T'},  {kEndArrowButton, 'D', 'D'},
                                         {kRightAngleButton, 'R', 'R'},  {kStraightButton, 'A', 'A'},
                                         {kCurvedButton, 'U', 'U'}};

constexpr tw::ColorRef Rgb(uint32_t hex)
{
    return tw::MakeColorRef(uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex));
}

// An ARGB record colour stored from a button's RGB colour when the colours differ, made opaque.
bool StoreOpaqueWhenDiffers(uint32_t& argb, tw::ColorRef chosen)
{
    if (tw::ColorRefOfArgb(argb) == chosen)
        return false;
    argb = tw::OpaqueArgb(chosen);
    return true;
}

void SetSpinRange(tw::PropertyPage& page, uint32_t spin, int32_t lower, int32_t upper)
{
    if (auto* arrows = page.ControlAs<tw::UpDownControl>(spin))
        arrows->SetRange(lower, upper);
}

} // namespace

// ---- Map page ------------------------------------------------------------------------------------

const std::array<std::array<tw::ColorRef, 12>, CPSFileInfoMap::kSchemeCount> CPSFileInfoMap::kSchemes = {{
    {Rgb(0xF16122), Rgb(0xFBA926), Rgb(0xFFC20E), Rgb(0x7BC24A), Rgb(0x66B04C), Rgb(0x009B98), Rgb(0x007AC2),
     Rgb(0x0063A9), Rgb(0x6A4D9F), Rgb(0x963393), Rgb(0xC8208E), Rgb(0xED1860)},
    {Rgb(0x008DD1), Rgb(0x12AE5D), Rgb(0xEA8921), Rgb(0xED3594), Rgb(0x6A4D9F), Rgb(0x2A58A8), Rgb(0xDF4427),
     Rgb(0xC61EA8), Rgb(0x00B1CD), Rgb(0x7EBC42), Rgb(0xFCAF17), Rgb(0xAD0C35)},
    {Rgb(0xF8B090), Rgb(0xFDD493), Rgb(0xFFE086), Rgb(0xBDE0A5), Rgb(0xB1D8A6), Rgb(0x7FCDCB), Rgb(0x7FBCE1),
     Rgb(0x7FB0D4), Rgb(0xB4A6CF), Rgb(0xCA99C9), Rgb(0xE38EC6), Rgb(0xF68AAF)},
    {Rgb(0x57B3D7), Rgb(0x27B7EB), Rgb(0x00A3E2), Rgb(0x0494C6), Rgb(0x0081B7), Rgb(0x598AB7), Rgb(0x276FA5),
     Rgb(0x118E9A), Rgb(0x007691), Rgb(0x6B6BB2), Rgb(0x5A4D9A), Rgb(0x0055A7)},
    {Rgb(0xFFCF01), Rgb(0xF2A731), Rgb(0xED8921), Rgb(0xEC6223), Rgb(0xE81E25), Rgb(0xB02429), Rgb(0x882722),
     Rgb(0xA54226), Rgb(0xCB5326), Rgb(0x909328), Rgb(0xA9AA55), Rgb(0xD3D327)},
    {Rgb(0x86804B), Rgb(0x716238), Rgb(0x4A3F2D), Rgb(0x6E675F), Rgb(0x544A43), Rgb(0x5B5B4E), Rgb(0x776364),
     Rgb(0x7A7676), Rgb(0x5C5A5B), Rgb(0x71767A), Rgb(0x647B86), Rgb(0x2F5360)},
    {Rgb(0xC3841E), Rgb(0xC6322C), Rgb(0x861719), Rgb(0x940069), Rgb(0x564E95), Rgb(0x54166E), Rgb(0x2F2F7F),
     Rgb(0x004C80), Rgb(0x006962), Rgb(0x2F7440), Rgb(0x005822), Rgb(0x004517)},
    {Rgb(0x927962), Rgb(0xB29C88), Rgb(0xC7B29D), Rgb(0x09A3C4), Rgb(0x01BBD6), Rgb(0x5BC9E1), Rgb(0xABC178),
     Rgb(0x799754), Rgb(0xFFC64E), Rgb(0xF7931D), Rgb(0xF26921), Rgb(0xE21F26)},
}};

CPSFileInfoMap::CPSFileInfoMap(QWidget* parent) : PropertyPage(kMapPage, parent)
{
    SetHelpTopic(kMapHelpTopic);
}

void CPSFileInfoMap::Load(const CStyleRecord& style)
{
    colourMode = style.sameBranchColour;
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = tw::ColorRefOfArgb(style.levelPalette[i]);
    fixedColor = tw::ColorRefOfArgb(style.defaultBranchColor);
    fixedTransparent = (style.defaultBranchColor >> 24) == 0 ? 1 : 0;
    background = style.backgroundColor;
    colourUse = style.textInBranchColor;
    autoFontSize = style.levelFontRule;
    centralSiblingGap = style.rootSiblingGap;
    childSiblingGap = style.siblingGap;
    centralParentGap = style.rootChildGap;
    childParentGap = style.childGap;
}

int32_t CPSFileInfoMap::Save(CStyleRecord& style) const
{
    if (!IsCreated())
        return 0;
    bool changed = false;
    style.sameBranchColour = uint8_t(colourMode); // the mode alone counts as no change
    for (size_t i = 0; i < palette.size(); ++i)
        changed |= StoreOpaqueWhenDiffers(style.levelPalette[i], palette[i]);
    changed |= StoreOpaqueWhenDiffers(style.defaultBranchColor, fixedColor);
    if (fixedTransparent && (style.defaultBranchColor >> 24) != 0) {
        style.defaultBranchColor &= 0x00FFFFFFu;
        changed = true;
    }
    changed |= StoreChanged(style.backgroundColor, background);
    changed |= StoreChanged(style.textInBranchColor, colourUse);
    changed |= StoreChanged(style.levelFontRule, autoFontSize);
    changed |= StoreChanged(style.rootSiblingGap, centralSiblingGap);
    changed |= StoreChanged(style.siblingGap, childSiblingGap);
    changed |= StoreChanged(style.rootChildGap, centralParentGap);
    changed |= StoreChanged(style.childGap, childParentGap);
    return changed ? 1 : 0;
}

bool CPSFileInfoMap::OnInitDialog()
{
    const uint32_t colourButtons[] = {kFixedButton, kBackgroundButton};
    for (uint32_t i = 0; i < palette.size(); ++i)
        tw::ReplaceControl(this, kFirstPaletteButton + i, new CFillColorButton);
    for (uint32_t id : colourButtons)
        tw::ReplaceControl(this, id, new CFillColorButton);
    if (auto* fixed = ControlAs<CFillColorButton>(kFixedButton)) {
        fixed->EnableTransparentButton(tw::LoadResourceString(kTransparentString).value_or(QString()),
                                       fixedTransparent != 0, true);
        connect(fixed, &QAbstractButton::clicked, this, [this, fixed] { fixedTransparent = fixed->transparentChosen; });
    }
    for (uint32_t spin : kGapSpins)
        SetSpinRange(*this, spin, 0, kMaxGap);
    if (auto* schemes = ControlAs<QComboBox>(kSchemeCombo)) {
        schemes->addItems(tw::LoadResourceString(kSchemeNamesString).value_or(QString()).split(QLatin1Char(',')));
        schemes->setCurrentIndex(0);
        connect(schemes, &QComboBox::activated, this, [this](int item) { ChooseScheme(item); });
    }
    WatchPageLetters(*this);
    return UpdateData(false);
}

void CPSFileInfoMap::ChooseScheme(int32_t scheme)
{
    if (scheme < 1 || scheme > kSchemeCount)
        return;
    for (uint32_t i = 0; i < palette.size(); ++i)
        if (auto* button = ControlAs<CFillColorButton>(kFirstPaletteButton + i))
            button->SetColor(kSchemes[size_t(scheme - 1)][i]);
}

void CPSFileInfoMap::DoDataExchange(tw::DataExchange& dx)
{
    dx.Radio({kPaletteRadio, kFixedRadio}, colourMode);
    const auto exchangeColour = [&](uint32_t id, tw::ColorRef& value) {
        if (auto* button = ControlAs<CFillColorButton>(id)) {
            if (dx.Saving())
                value = button->color;
            else
                button->SetColor(value);
        }
    };
    for (uint32_t i = 0; i < palette.size(); ++i)
        exchangeColour(kFirstPaletteButton + i, palette[i]);
    exchangeColour(kFixedButton, fixedColor);
    exchangeColour(kBackgroundButton, background);
    dx.Radio({kLinesOnlyRadio, kLinesAndTextsRadio}, colourUse);
    dx.Check(kAutoFontSizeCheck, autoFontSize);
    dx.Int(kCentralSiblingGap, centralSiblingGap, 0, kMaxGap);
    dx.Int(kCentralParentGap, centralParentGap, 0, kMaxGap);
    dx.Int(kChildSiblingGap, childSiblingGap, 0, kMaxGap);
    dx.Int(kChildParentGap, childParentGap, 0, kMaxGap);
}

bool CPSFileInfoMap::eventFilter(QObject* watched, QEvent* event)
{
    return PressPageLetter(*this, event, kMapLetters) || PropertyPage::eventFilter(watched, event);
}

// ---- Branch-line page ----------------------------------------------------------------------------

CPSFileInfoLine::CPSFileInfoLine(QWidget* parent) : PropertyPage(kLinePage, parent)
{
    SetHelpTopic(kLineHelpTopic);
}

void CPSFileInfoLine::Load(const CStyleRecord& style)
{
    directionIndex = IndexIn(kDirections, style.layoutStyle, directionIndex);
    widthIndex = IndexIn(kThicknessValues, style.lineWidth, widthIndex);
    dashIndex = style.dashStyle < kDashStyles.size() ? style.dashStyle : dashIndex;
    startWidth = style.taper[3];
    middleWidth = style.taper[2];
    bendIndex = IndexIn(kBends, style.lineShape, bendIndex);
    arrowAtStart = (style.arrowMode & kArrowAtStart) && style.arrowMode <= 3 ? 1 : 0;
    arrowAtEnd = (style.arrowMode & kArrowAtEnd) && style.arrowMode <= 3 ? 1 : 0;
    centralPosition = IndexIn(kAttachments, style.endAnchor, 1);
    firstPosition = IndexIn(kAttachments, style.startAnchor, 1);
    underline = style.joinMode;
}

int32_t CPSFileInfoLine::Save(CStyleRecord& style) const
{
    if (!IsCreated())
        return 0;
    bool changed = false;
    changed |= StoreChanged(style.layoutStyle, kDirections[size_t(std::clamp(directionIndex, 0, 8))]);
    changed |= StoreChanged(style.lineWidth, kThicknessValues[size_t(std::clamp(widthIndex, 0, 5))]);
    changed |= StoreChanged(style.dashStyle, std::clamp(dashIndex, 0, int32_t(kDashStyles.size()) - 1));
    changed |= StoreChanged(style.taper[3], startWidth);
    changed |= StoreChanged(style.taper[2], middleWidth);
    changed |= StoreChanged(style.lineShape, kBends[size_t(std::clamp(bendIndex, 0, 2))]);
    changed |= StoreChanged(style.arrowMode, (arrowAtStart ? kArrowAtStart : 0) + (arrowAtEnd ? kArrowAtEnd : 0));
    // The attachment points are stored without counting as a change.
    style.endAnchor = kAttachments[size_t(std::clamp(centralPosition, 0, 3))];
    style.startAnchor = kAttachments[size_t(std::clamp(firstPosition, 0, 3))];
    changed |= StoreChanged(style.joinMode, underline);
    return changed ? 1 : 0;
}

bool CPSFileInfoLine::OnInitDialog()
{
    auto* dash = static_cast<CHCustomButton*>(tw::ReplaceControl(this, kDashPicker, new CHCustomButton(SAMPLE_DASH)));
    auto* width =
        static_cast<CHCustomButton*>(tw::ReplaceControl(this, kWidthPicker, new CHCustomButton(SAMPLE_THICKNESS)));
    if (dash)
        connect(dash, &QAbstractButton::clicked, this, [this, dash] { dashIndex = std::max(dash->selectedIndex, 0); });
    if (width)
        connect(width, &QAbstractButton::clicked, this, [this, width] { widthIndex = std::max(width->selectedIndex, 0); });
    SetSpinRange(*this, kStartWidthSpin, 0, kMaxWidth);
    SetSpinRange(*this, kMiddleWidthSpin, 0, kMaxWidth);
    OnClicked(kUnderlineCheck, [this] { FollowUnderline(); });
    WatchPageLetters(*this);
    if (!UpdateData(false))
        return false;
    FollowUnderline();
    return true;
}

void CPSFileInfoLine::FollowUnderline()
{
    auto* check = ControlAs<QAbstractButton>(kUnderlineCheck);
    auto* first = ControlAs<QComboBox>(kFirstPositionCombo);
    if (!check || !first)
        return;
    underline = check->isChecked() ? 1 : 0;
    if (underline) {
        firstPosition = kLowerSide;
        first->setCurrentIndex(kLowerSide);
    }
    first->setEnabled(!underline);
}

void CPSFileInfoLine::DoDataExchange(tw::DataExchange& dx)
{
    dx.ComboIndex(kDirectionCombo, directionIndex);
    const auto exchangePicker = [&](uint32_t id, int32_t& index) {
        if (auto* picker = ControlAs<CHCustomButton>(id)) {
            if (dx.Saving())
                index = std::max(picker->selectedIndex, 0);
            else
                picker->SetSelection(index);
        }
    };
    exchangePicker(kDashPicker, dashIndex);
    exchangePicker(kWidthPicker, widthIndex);
    dx.Int(kStartWidthEdit, startWidth, 0, kMaxWidth);
    dx.Int(kMiddleWidthEdit, middleWidth, 0, kMaxWidth);
    dx.Radio({kRightAngleButton, kStraightButton, kCurvedButton}, bendIndex);
    dx.Check(kStartArrowButton, arrowAtStart);
    dx.Check(kEndArrowButton, arrowAtEnd);
    dx.ComboIndex(kCentralPositionCombo, centralPosition);
    dx.ComboIndex(kFirstPositionCombo, firstPosition);
    dx.Check(kUnderlineCheck, underline);
}

bool CPSFileInfoLine::eventFilter(QObject* watched, QEvent* event)
{
    return PressPageLetter(*this, event, kLineLetters) || PropertyPage::eventFilter(watched, event);
}
