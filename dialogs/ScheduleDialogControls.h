#pragma once
// The controls the schedule dialogs share: a date picker that shows the date only, the time-scale tier
// combos, and the letter keys with which those dialogs click their controls.
#include "model/CalendarDate.h"

#include <QComboBox>
#include <QDateEdit>

#include <cstdint>
#include <span>

class QKeyEvent;

// The platform's date-time control as the schedule dialogs use it: the date only, within the calendar's
// years. PickerChanged reports a date the user picks, never one the program shows.
class CScheduleDatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit CScheduleDatePicker(QWidget* parent = nullptr);
    // The date shown, at 00:00:00; year, month and day -1 when the picker holds no valid date.
    CCalendarDate Date() const;
    // Shows the date without reporting it as the user's change.
    void ShowDate(const CCalendarDate& date);

signals:
    void PickerChanged();
};

// The time-scale tier combos: "년,월,주,일" and, below the top tier, "없음" (string 62114).
void FillTierCombo(QComboBox& combo, bool withNone);
// The tier code (TimeScaleUnit) of a combo item, and the item of a code: -1 for a code no combo offers
// (quarters are not), or "없음" where the combo lacks it.
int32_t TierCodeOfItem(int32_t item);
int32_t TierItemOfCode(int32_t code, bool withNone);

// A dialog letter: the key that clicks the control, with the resource module in use, Korean or English.
struct DialogLetter {
    uint32_t control;
    char letter;
    char englishLetter;
};
// Whether the English resource module is in use, which has letters of its own.
bool UsingEnglishResources();
// Whether the key is the letter, in the letters of the resource module in use.
bool IsLetterKey(const QKeyEvent& key, const DialogLetter& letter);
// The letter of the key among the table's letters: the control it clicks, 0 when none.
uint32_t LetterControl(const QKeyEvent& key, std::span<const DialogLetter> letters);
// Clicks a control as its letter does: buttons are pressed, samples drop down, others take the focus.
void ClickControl(QWidget* control);
