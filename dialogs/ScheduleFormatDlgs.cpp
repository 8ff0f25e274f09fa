/*
 * Runs two format dialogs, one for the three calendar tiers and their line, one for colours and
 * visible columns. Values set before a dialog opens are stored and shown by OnInitDialog. The line
 * and colour getters then read the buttons, whereas the tiers are kept as combo indexes that data
 * exchange refreshes. Column visibility is written straight to the supplied columns at each click,
 * without waiting for the dialog to close.
 */
#include "dialogs/ScheduleFormatDlgs.h"

#include "dialogs/GradientDlg.h"
#include "dialogs/ScheduleDialogControls.h"
#include "platform/DialogBuilder.h"
#include "platform/TextCodec.h"
#include "ui/LineStylePicker.h"

#include <QKeyEvent>
#include <QListWidget>

namespace {

constexpr uint32_t kCalendarFormatDialog = 30738;
// The position is also the index into tierItems_; the combo at position 0 is filled without the
// "없음" item.
constexpr std::array<uint32_t, 3> kTierCombos = {1062, 1064, 1066};
constexpr uint32_t kLineTypeButton = 1069;
constexpr uint32_t kLineColorButton = 1071;
constexpr uint32_t kCalendarHelpTopic = 62091;
constexpr std::array<DialogLetter, 2> kCalendarLetters = {{{kLineTypeButton, 'T', 'L'}, {kLineColorButton, 'C', 'C'}}};

constexpr uint32_t kColumnFormatDialog = 30739;
constexpr uint32_t kColumnList = 1070;
constexpr uint32_t kShowAllButton = 1331;
constexpr uint32_t kColumnHelpTopic = 62090;
constexpr std::array<CColumnFormatDlg::ColourButton, 4> kColourButtons = {
    CColumnFormatDlg::HEADER_TEXT, CColumnFormatDlg::HEADER_BACK, CColumnFormatDlg::CENTRAL_TOPIC,
    CColumnFormatDlg::FIRST_LEVEL};

// The slot is the button's position in kColourButtons and indexes colours_. A button missing from
// that list would give 4, past the last slot, so a new one must be added there.
size_t ColourSlot(CColumnFormatDlg::ColourButton button)
{
    return size_t(std::find(kColourButtons.begin(), kColourButtons.end(), button) - kColourButtons.begin());
}

void ShowColumn(CScheduleColumn& column, bool shown)
{
    column.flags = shown ? column.flags | CScheduleColumn::FLAG_SHOWN : column.flags & ~CScheduleColumn::FLAG_SHOWN;
}

} // namespace

CCalendarFormatDlg::CCalendarFormatDlg(QWidget* parent) : ResourceDialog(kCalendarFormatDialog, parent)
{
    SetHelpTopic(kCalendarHelpTopic);
}

// Only the low four bits select the tier: 0x13 is looked up as 3. A code the combo does not offer
// leaves the item as it was.
void CCalendarFormatDlg::SetTier(int32_t& item, int32_t code, bool withNone)
{
    if (const int32_t found = TierItemOfCode(code & 0xF, withNone); found >= 0)
        item = found;
}

int32_t CCalendarFormatDlg::GetTier1() const { return TierCodeOfItem(tierItems_[0]); }
int32_t CCalendarFormatDlg::GetTier2() const { return TierCodeOfItem(tierItems_[1]); }
int32_t CCalendarFormatDlg::GetTier3() const { return TierCodeOfItem(tierItems_[2]); }

void CCalendarFormatDlg::SetLineType(int32_t type)
{
    lineType_ = type;
    if (auto* button = ControlAs<CHCustomButton>(kLineTypeButton))
        button->SetSelection(type);
}

int32_t CCalendarFormatDlg::GetLineType() const
{
    const auto* button = ControlAs<CHCustomButton>(kLineTypeButton);
    return button ? button->selectedIndex : lineType_;
}

void CCalendarFormatDlg::SetLineColor(uint32_t colour)
{
    lineColor_ = colour;
    if (auto* button = ControlAs<CFillColorButton>(kLineColorButton))
        button->SetColor(colour);
}

uint32_t CCalendarFormatDlg::GetLineColor() const
{
    const auto* button = ControlAs<CFillColorButton>(kLineColorButton);
    return button ? button->color : lineColor_;
}

bool CCalendarFormatDlg::OnInitDialog()
{
    tw::ReplaceControl(this, kLineTypeButton, new CHCustomButton(SAMPLE_PEN));
    tw::ReplaceControl(this, kLineColorButton, new CFillColorButton);
    SetLineType(lineType_);
    SetLineColor(lineColor_);
    // The combos need their items before UpdateData selects one by its index.
    FillTierCombos();
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    return UpdateData(false);
}

void CCalendarFormatDlg::FillTierCombos()
{
    for (size_t tier = 0; tier < kTierCombos.size(); ++tier)
        if (auto* combo = ControlAs<QComboBox>(kTierCombos[tier]))
            FillTierCombo(*combo, tier > 0);
}

// The same call serves both directions. A tier picked in a combo reaches GetTier1 to GetTier3 only
// after a saving exchange, unlike the line settings, which are read live.
void CCalendarFormatDlg::DoDataExchange(tw::DataExchange& dx)
{
    for (size_t tier = 0; tier < kTierCombos.size(); ++tier)
        dx.ComboIndex(kTierCombos[tier], tierItems_[tier]);
}

bool CCalendarFormatDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        if (const uint32_t control = LetterControl(*static_cast<QKeyEvent*>(event), kCalendarLetters)) {
            ClickControl(Control(control));
            return true;
        }
    return ResourceDialog::eventFilter(watched, event);
}

CColumnFormatDlg::CColumnFormatDlg(QWidget* parent) : ResourceDialog(kColumnFormatDialog, parent)
{
    SetHelpTopic(kColumnHelpTopic);
}

void CColumnFormatDlg::SetColor(ColourButton button, uint32_t colour)
{
    colours_[ColourSlot(button)] = colour;
    if (auto* shown = ControlAs<CFillColorButton>(button))
        shown->SetColor(colour);
}

uint32_t CColumnFormatDlg::GetColor(ColourButton button) const
{
    const auto* shown = ControlAs<CFillColorButton>(button);
    return shown ? shown->color : colours_[ColourSlot(button)];
}

bool CColumnFormatDlg::OnInitDialog()
{
    for (ColourButton button : kColourButtons) {
        tw::ReplaceControl(this, button, new CFillColorButton);
        SetColor(button, colours_[ColourSlot(button)]);
    }
    FillColumnList();
    if (auto* list = ControlAs<QListWidget>(kColumnList))
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { OnColumnList(); });
    OnClicked(kShowAllButton, [this] { OnShowAll(); });
    return true;
}

// Rows are added in the order of the columns, without gaps, because OnColumnList uses the row
// number as the column's index.
void CColumnFormatDlg::FillColumnList()
{
    auto* list = ControlAs<QListWidget>(kColumnList);
    if (!list || !columns)
        return;
    const QSignalBlocker quiet(list);
    // This has to be set before the rows are selected: in single-selection mode each selected row
    // would deselect the one before it.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->clear();
    for (const CScheduleColumn& column : *columns) {
        list->addItem(tw::FromAnsi(tw::FieldText(column.title.data(), column.title.size())));
        list->item(list->count() - 1)->setSelected(column.IsShown());
    }
}

// Copies the current row's selection to its column; the bounds check also covers a list with no
// current row, which reports -1.
void CColumnFormatDlg::OnColumnList()
{
    const auto* list = ControlAs<QListWidget>(kColumnList);
    const int row = list ? list->currentRow() : -1;
    if (!columns || row < 0 || size_t(row) >= columns->size())
        return;
    ShowColumn((*columns)[size_t(row)], list->item(row)->isSelected());
}

void CColumnFormatDlg::OnShowAll()
{
    if (!columns)
        return;
    for (CScheduleColumn& column : *columns)
        ShowColumn(column, true);
    // The flags are already set for every column, so the selection only has to catch up;
    // OnColumnList, which handles a single row, is kept out of it.
    if (auto* list = ControlAs<QListWidget>(kColumnList)) {
        const QSignalBlocker quiet(list);
        list->selectAll();
    }
}
