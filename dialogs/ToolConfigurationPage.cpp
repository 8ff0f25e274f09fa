/*
 * Moves eight key choices and four spacings between the members and the page's combo boxes and
 * edits. The control tables stand in the order of the Key and Spacing enums, so one index serves a
 * member, its control and its reset value. DoDataExchange carries both groups, while
 * ExchangeSpacings can also run alone for the spacing reset.
 */
#include "dialogs/ToolConfigurationPage.h"

#include "platform/UpDownControl.h"

#include <QComboBox>

namespace {

constexpr uint32_t kToolConfigurationPage = 222;
constexpr std::array<uint32_t, CPTToolConfiguration::kKeyCount> kKeyCombos = {1305, 1306, 1307, 1308,
                                                                              1309, 1310, 1317, 1314};
constexpr std::array<uint32_t, CPTToolConfiguration::kSpacingCount> kSpacingEdits = {1311, 1002, 1318, 1003};
constexpr std::array<uint32_t, CPTToolConfiguration::kSpacingCount> kSpacingSpins = {1312, 1313, 1319, 1320};
constexpr uint32_t kPanButtonText = 1316;
constexpr uint32_t kResetKeysButton = 1177;
constexpr uint32_t kResetSpacingButton = 1315;
constexpr int32_t kNoPanKey = 0;

// Sibling on Insert, child on Enter, several on Ctrl+Enter, a child when typing, Space to pan.
constexpr std::array<int32_t, CPTToolConfiguration::kKeyCount> kResetKeys = {0, 2, 0, 0, 2, 0, 1, 1};

} // namespace

CPTToolConfiguration::CPTToolConfiguration(QWidget* parent) : PropertyPage(kToolConfigurationPage, parent)
{}

bool CPTToolConfiguration::OnInitDialog()
{
    for (uint32_t id : kSpacingSpins)
        if (auto* spin = ControlAs<tw::UpDownControl>(id))
            spin->SetRange(kMinSpacing, kMaxSpacing);
    UpdateData(false);
    // Reads the controls back at once, so that keys and spacings hold what the controls show
    // before the pan text is judged by keys.
    UpdateData(true);
    UpdatePanButtonText();
    // activated comes only from a choice by the user, not from UpdateData, so OnInitDialog and
    // OnResetKeys refresh the pan text themselves.
    if (auto* pan = ControlAs<QComboBox>(kKeyCombos[PAN_KEY]))
        connect(pan, &QComboBox::activated, this, [this] {
            UpdateData(true);
            UpdatePanButtonText();
        });
    OnClicked(kResetKeysButton, [this] { OnResetKeys(); });
    OnClicked(kResetSpacingButton, [this] { OnResetSpacing(); });
    return true;
}

void CPTToolConfiguration::DoDataExchange(tw::DataExchange& dx)
{
    for (size_t i = 0; i < keys.size(); ++i)
        dx.ComboIndex(kKeyCombos[i], keys[i]);
    ExchangeSpacings(dx);
}

void CPTToolConfiguration::ExchangeSpacings(tw::DataExchange& dx)
{
    for (size_t i = 0; i < spacings.size(); ++i)
        dx.Int(kSpacingEdits[i], spacings[i], kMinSpacing, kMaxSpacing);
}

void CPTToolConfiguration::UpdatePanButtonText()
{
    if (QWidget* text = Control(kPanButtonText))
        text->setEnabled(keys[PAN_KEY] != kNoPanKey);
}

void CPTToolConfiguration::OnResetKeys()
{
    keys = kResetKeys;
    UpdateData(false);
    UpdateData(true);
    UpdatePanButtonText();
}

void CPTToolConfiguration::OnResetSpacing()
{
    // Only the spacings are shown anew: the keys keep what the user chose.
    spacings = kDefaultSpacings;
    // A full UpdateData(false) would also write keys, which may be older than the choices now in
    // the combo boxes, and so undo them.
    tw::DataExchange show(*this, false);
    ExchangeSpacings(show);
}
