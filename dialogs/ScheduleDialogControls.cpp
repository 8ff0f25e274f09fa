/*
 * Shows calendar dates in a date-only picker, maps tier combo items to tier codes, and turns
 * letter keys into clicks. Dates enter and leave the picker as text. The tier functions share one
 * ordered code table, so an item index means the same to each of them. For keys, LetterControl
 * looks up the control id in a dialog's own table, and ClickControl then acts by the type of the
 * widget it is given.
 */
#include "dialogs/ScheduleDialogControls.h"

#include "platform/DesktopServices.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "sheet/ScheduleViewSettings.h"
#include "ui/PickerButton.h"
#include "ui/SmallControls.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <array>

namespace {

// The calendar's own years bound what a picker offers.
const QDate kFirstDate(kCalendarFirstYear, 1, 1);
const QDate kLastDate(kCalendarLastYear, 12, 31);

constexpr uint32_t kTierItemsString = 62114;
// The tier codes of the combo items, in order; the last is "없음".
constexpr std::array<int32_t, 5> kTierCodes = {SCALE_YEAR, SCALE_MONTH, SCALE_WEEK, SCALE_DAY, SCALE_NONE};

} // namespace

CScheduleDatePicker::CScheduleDatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setDateRange(kFirstDate, kLastDate);
    connect(this, &QDateEdit::dateChanged, this, [this] { emit PickerChanged(); });
}

CCalendarDate CScheduleDatePicker::Date() const
{
    CCalendarDate date;
    date.SetFromText(GetDateFromDateTimeCtrl(*this));
    return date;
}

void CScheduleDatePicker::ShowDate(const CCalendarDate& date)
{
    // dateChanged would otherwise fire and be passed on as PickerChanged, as if the user had
    // picked the date.
    const QSignalBlocker quiet(this);
    SetDateToDateTimeCtrl(*this, date.ToText());
}

void FillTierCombo(QComboBox& combo, bool withNone)
{
    const QStringList items = tw::LoadResourceString(kTierItemsString).value_or(QString()).split(QLatin1Char(','));
    const qsizetype count = std::min<qsizetype>(items.size(), withNone ? qsizetype(kTierCodes.size()) : 4);
    combo.clear();
    for (qsizetype i = 0; i < count; ++i)
        combo.addItem(items[i]);
}

int32_t TierCodeOfItem(int32_t item)
{
    return item >= 0 && size_t(item) < kTierCodes.size() ? kTierCodes[size_t(item)] : SCALE_NONE;
}

// An item is its index in kTierCodes: SCALE_WEEK gives 2, and SCALE_NONE gives 4 with withNone but
// -1 without it.
int32_t TierItemOfCode(int32_t code, bool withNone)
{
    const size_t offered = withNone ? kTierCodes.size() : kTierCodes.size() - 1;
    for (size_t i = 0; i < offered; ++i)
        if (kTierCodes[i] == code)
            return int32_t(i);
    return -1;
}

bool UsingEnglishResources()
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    return module && QFileInfo(module->FilePath()).fileName().compare(tw::ModuleFileName(QStringLiteral("tweaveEng.dll")),
                                                                      Qt::CaseInsensitive) == 0;
}

bool IsLetterKey(const QKeyEvent& key, const DialogLetter& letter)
{
    // Qt reports a letter key by its capital's code with or without Shift, so the table's letters
    // must be capitals.
    return key.key() == (UsingEnglishResources() ? letter.englishLetter : letter.letter);
}

// The first match wins, and since 0 means no match, no control in a table may have the id 0.
uint32_t LetterControl(const QKeyEvent& key, std::span<const DialogLetter> letters)
{
    for (const DialogLetter& letter : letters)
        if (IsLetterKey(key, letter))
            return letter.control;
    return 0;
}

void ClickControl(QWidget* control)
{
    if (!control || !control->isEnabled())
        return;
    if (auto* picker = qobject_cast<CPickerButton*>(control))
        picker->ShowPopup(); // a picker's click is no choice: its popup offers them
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->click();
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->showPopup();
    else
        control->setFocus();
}
