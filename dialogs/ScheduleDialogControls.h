#pragma once
// The controls the schedule dialogs share: a date picker that shows the date only, a colour button
// that shows its colour and lets the user choose another, a button that offers bar patterns or grid
// line types as small samples, and the letter keys with which those dialogs click their controls.
// Each reports a change the user makes (never one the program makes) through PickerChanged.
#include "model/CalendarDate.h"
#include "ui/LineStylePicker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

#include <cstdint>
#include <span>

class QKeyEvent;

// The date of the picker at 00:00:00; a picker without a valid date gives year, month and day -1.
CCalendarDate GetDateFromDateTimeCtrl(const QDateEdit& picker);
// Shows the date without reporting it as the user's change.
void SetDateToDateTimeCtrl(QDateEdit& picker, const CCalendarDate& date);

class CScheduleDatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit CScheduleDatePicker(QWidget* parent = nullptr);

signals:
    void PickerChanged();
};

class CScheduleColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CScheduleColorButton(QWidget* parent = nullptr);
    // A Windows colour, 0x00BBGGRR.
    uint32_t GetColor() const { return colour_; }
    void SetColor(uint32_t colour);

signals:
    void PickerChanged(uint32_t colour);

private:
    void ChooseColor();

    uint32_t colour_ = 0;
};

// The bar fill patterns (SAMPLE_PATTERN) or none, solid and dotted lines (SAMPLE_PEN).
class CScheduleSampleButton : public QComboBox {
    Q_OBJECT
public:
    explicit CScheduleSampleButton(QWidget* parent = nullptr);
    void SetSampleKind(int32_t kind);
    int32_t GetSelection() const { return currentIndex(); }
    void SetSelection(int32_t index);

signals:
    void PickerChanged(int32_t index);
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
