/*
 * Builds the controls of the four format pages and turns clicks on them into the values and field
 * states the sheet reads back. The sheet sets states and values before a page shows its controls,
 * so each OnInitDialog starts its buttons from members that are already loaded. The text, shape
 * and line pages hand most of their work to shared field groups, while the direction buttons and
 * the position buttons are handled here. A click there updates an index into a fixed button order,
 * and a parallel table turns that index into a layout style or side code.
 */
#include "dialogs/PropertyPages.h"

#include "dialogs/FormatFields.h"
#include "model/BranchLine.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"

#include <QPushButton>

using formatfields::LetterButton;

namespace {

constexpr uint32_t kFontPage = 146;
constexpr uint32_t kDirectionPage = 147;
constexpr uint32_t kObjectPage = 148;
constexpr uint32_t kLinePage = 149;
constexpr uint32_t kFontTopic = 62066;
constexpr uint32_t kDirectionTopic = 62067;
constexpr uint32_t kObjectTopic = 62068;
constexpr uint32_t kLineTopic = 62069;

constexpr LetterButton kFontLetters[] = {{Qt::Key_X, 1211}, {Qt::Key_G, 1212}};
constexpr LetterButton kDirectionLetters[] = {{Qt::Key_I, 1137}, {Qt::Key_G, 1142}, {Qt::Key_H, 1143},
                                              {Qt::Key_T, 1240}, {Qt::Key_R, 1008}, {Qt::Key_B, 1141},
                                              {Qt::Key_L, 1242}, {Qt::Key_E, 1145}, {Qt::Key_F, 1144}};
constexpr LetterButton kObjectLetters[] = {{Qt::Key_O, 1037}, {Qt::Key_F, 1038}, {Qt::Key_W, 1039},
                                           {Qt::Key_T, 1240}, {Qt::Key_R, 1137}, {Qt::Key_L, 1242},
                                           {Qt::Key_B, 1141}, {Qt::Key_C, 1241}};
constexpr LetterButton kLineLetters[] = {{Qt::Key_C, 1218}, {Qt::Key_P, 1220}, {Qt::Key_I, 1219},
                                         {Qt::Key_R, 1141}, {Qt::Key_A, 1149}, {Qt::Key_U, 1140},
                                         {Qt::Key_T, 1224}, {Qt::Key_D, 1133}};
// The side code of each position button, in the order of their index.
constexpr std::array<int32_t, 5> kSideCodes = {ANCHOR_TOP, ANCHOR_RIGHT, ANCHOR_LEFT, ANCHOR_BOTTOM,
                                               CMapSheet::kCentreMenuCode};
constexpr CLineFormatFields::Controls kLineControls = {1218, 1220, 1219, false, true};

// The icons of the position buttons in the strip: right, top, centre, left, bottom; the turns from 6.
constexpr std::array<std::pair<uint32_t, int>, 10> kObjectIcons = {{
    {1137, 0}, {1240, 1}, {1241, 2}, {1242, 3}, {1141, 4}, {1050, 6}, {1051, 7}, {1053, 8}, {1052, 9}, {1054, 10}}};

} // namespace

CPHPropertyPage1::CPHPropertyPage1(QWidget* parent) : PropertyPage(kFontPage, parent)
{
    SetHelpTopic(kFontTopic);
}

// A failed Attach ends the setup with false before the letter keys are added; the object and line
// pages do the same.
bool CPHPropertyPage1::OnInitDialog()
{
    if (!fields.Attach(*this, *this))
        return false;
    new formatfields::LetterKeys(*this, *this, kFontLetters);
    return true;
}

// The order must match kButtons, since one index serves both: index 4 is button 1008 and
// LAYOUT_RADIAL, index 7 is button 1145 and LAYOUT_LEFT_TREE.
const std::array<uint8_t, 9>& CPHPropertyPage2::Styles()
{
    static const std::array<uint8_t, 9> styles = {LAYOUT_RIGHT,  LAYOUT_RIGHT_TREE, LAYOUT_RIGHT_HIERARCHY,
                                                  LAYOUT_UP,     LAYOUT_RADIAL,     LAYOUT_DOWN,
                                                  LAYOUT_LEFT,   LAYOUT_LEFT_TREE,  LAYOUT_LEFT_HIERARCHY};
    return styles;
}

CPHPropertyPage2::CPHPropertyPage2(QWidget* parent) : PropertyPage(kDirectionPage, parent)
{
    SetHelpTopic(kDirectionTopic);
}

void CPHPropertyPage2::LoadDirection(uint8_t style)
{
    // The position found becomes the index, so LAYOUT_DOWN gives 5. Because an unlisted style
    // changes nothing, the index stays one that GetDirection can look up.
    const auto* found = std::find(Styles().begin(), Styles().end(), style);
    if (found != Styles().end())
        index = int32_t(found - Styles().begin());
}

bool CPHPropertyPage2::OnInitDialog()
{
    for (size_t i = 0; i < kButtons.size(); ++i) {
        // The loop index also picks the picture, so the icon strip has to follow the order of
        // kButtons.
        QPushButton* button =
            formatfields::MakePictureButton(*this, kButtons[i], formatfields::kLayoutAndBendIcons, int(i), true);
        if (!button)
            return false;
        button->setChecked(int32_t(i) == index);
        tw::SetControlState(button, state);
        connect(button, &QAbstractButton::clicked, this, [this] { OnDirection(); });
    }
    new formatfields::LetterKeys(*this, *this, kDirectionLetters);
    return true;
}

void CPHPropertyPage2::OnDirection()
{
    // Runs from the last button to the first, so the highest checked index wins; with none checked
    // the old index stays.
    for (size_t i = kButtons.size(); i-- > 0;)
        if (auto* button = ControlAs<QAbstractButton>(kButtons[i]); button && button->isChecked()) {
            index = int32_t(i);
            break;
        }
    // Choosing a direction settles a mixed selection, so the field will be applied. Other states
    // are left as the sheet set them.
    if (state == tw::FIELD_MIXED)
        state = tw::FIELD_APPLY;
}

CPHPropertyPage3::CPHPropertyPage3(QWidget* parent) : PropertyPage(kObjectPage, parent)
{
    SetHelpTopic(kObjectTopic);
}

int32_t CPHPropertyPage3::GetPosition() const
{
    // Index 2 gives ANCHOR_LEFT; the initial -1, or an index of 5 and above, gives -1 instead of
    // reading past the table.
    return positionIndex >= 0 && size_t(positionIndex) < kSideCodes.size() ? kSideCodes[size_t(positionIndex)] : -1;
}

bool CPHPropertyPage3::OnInitDialog()
{
    for (const auto& [id, icon] : kObjectIcons) {
        // Membership in kPositionButtons splits the ten buttons: five follow positionState and
        // report clicks to OnPosition, the other five follow rotationState and get no click
        // handler here.
        const bool position = std::find(kPositionButtons.begin(), kPositionButtons.end(), id) != kPositionButtons.end();
        QPushButton* button = formatfields::MakePictureButton(*this, id, formatfields::kPositionIcons, icon, position);
        if (!button)
            return false;
        tw::SetControlState(button, position ? positionState : rotationState);
        if (position)
            connect(button, &QAbstractButton::clicked, this, [this] { OnPosition(); });
    }
    if (!shapes.Attach(*this, *this, false))
        return false;
    new formatfields::LetterKeys(*this, *this, kObjectLetters);
    return true;
}

void CPHPropertyPage3::OnPosition()
{
    // The index counts in the order of kPositionButtons, which kSideCodes repeats. Unlike
    // OnDirection, a click here sets the state to apply whatever it was before.
    positionIndex = formatfields::FirstChecked(*this, kPositionButtons);
    positionState = tw::FIELD_APPLY;
}

CPHPropertyPage4::CPHPropertyPage4(QWidget* parent) : PropertyPage(kLinePage, parent)
{
    SetHelpTopic(kLineTopic);
}

bool CPHPropertyPage4::OnInitDialog()
{
    if (!lines.Attach(*this, *this, kLineControls))
        return false;
    new formatfields::LetterKeys(*this, *this, kLineLetters);
    return true;
}
