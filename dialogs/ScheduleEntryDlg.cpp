/*
 * Edits the dates, progress and bar looks of a schedule and keeps them consistent after each
 * change. Setters store a value and show it if its control exists; OnInitDialog builds the
 * controls, shows the stored values and then connects the handlers. From then on the getters read
 * the controls, while ReadControls refreshes duration, progress and done. Date, duration and
 * progress handlers update the dependent fields with signals blocked and end by deciding whether
 * the plan may still be edited.
 */
#include "dialogs/ScheduleEntryDlg.h"

#include "dialogs/GradientDlg.h"
#include "dialogs/ScheduleDialogControls.h"
#include "model/NodeSchedule.h"
#include "platform/DialogBuilder.h"
#include "platform/TextCodec.h"
#include "platform/UpDownControl.h"
#include "ui/LineStylePicker.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace {

constexpr uint32_t kScheduleDialog = 151;
constexpr uint32_t kDurationEdit = 1151;
constexpr uint32_t kProgressEdit = 1152;
constexpr uint32_t kTitleText = 1153;
constexpr uint32_t kPlanStartPicker = 1154;
constexpr uint32_t kPlanEndPicker = 1155;
constexpr uint32_t kDurationSpin = 1156;
constexpr uint32_t kActualStartPicker = 1157;
constexpr uint32_t kProgressSpin = 1158;
constexpr uint32_t kActualEndPicker = 1159;
constexpr uint32_t kPlanColorButton = 1277;
constexpr uint32_t kActualColorButton = 1279;
constexpr uint32_t kPatternButton = 1295;
constexpr uint32_t kDoneCheck = 1304;
constexpr uint32_t kScheduleHelpTopic = 62088;

constexpr int32_t kMaxProgress = 100;

// A letter has to be unique only within its own column: T clicks the actual start with Korean
// resources but the pattern with English ones.
constexpr std::array<DialogLetter, 7> kLetters = {{{kPlanStartPicker, 'S', 'S'},
                                                   {kPlanEndPicker, 'E', 'E'},
                                                   {kActualStartPicker, 'T', 'B'},
                                                   {kActualEndPicker, 'N', 'F'},
                                                   {kPlanColorButton, 'P', 'P'},
                                                   {kActualColorButton, 'A', 'R'},
                                                   {kPatternButton, 'R', 'T'}}};

// The number at the start of the text as atol reads it: 0 when there is none.
int32_t LeadingNumber(const QString& text)
{
    // "12abc" gives 12. Where long has 64 bits, the clamp turns 3000000000 into INT32_MAX instead
    // of letting the cast make it negative.
    return int32_t(std::clamp<long>(std::atol(text.toLatin1().constData()), INT32_MIN, INT32_MAX));
}

void Enable(const tw::ResourceHost& host, std::initializer_list<uint32_t> ids, bool enabled)
{
    for (uint32_t id : ids)
        if (QWidget* control = host.Control(id))
            control->setEnabled(enabled);
}

void Share(int32_t& state)
{
    if (state == CScheduleEntryDlg::VALUE_MIXED)
        state = CScheduleEntryDlg::VALUE_SHARED;
}

} // namespace

CScheduleEntryDlg::CScheduleEntryDlg(QWidget* parent) : ResourceDialog(kScheduleDialog, parent)
{
    SetHelpTopic(kScheduleHelpTopic);
}

CScheduleDatePicker* CScheduleEntryDlg::Picker(uint32_t id) const
{
    return ControlAs<CScheduleDatePicker>(id);
}

CCalendarDate CScheduleEntryDlg::PickerDate(uint32_t id, const CCalendarDate& unbuilt) const
{
    const CScheduleDatePicker* picker = Picker(id);
    return picker ? picker->Date() : unbuilt;
}

// The stored date serves the getters until the picker exists. ShowDate raises no PickerChanged, so
// the handlers can set each other's pickers without a loop.
void CScheduleEntryDlg::SetPickerDate(uint32_t id, CCalendarDate& kept, const CCalendarDate& date)
{
    kept = date;
    if (CScheduleDatePicker* picker = Picker(id))
        picker->ShowDate(date);
}

void CScheduleEntryDlg::SetPlanStart(const CCalendarDate& date, int32_t state)
{
    SetPickerDate(kPlanStartPicker, planStart_, date);
    planStartState = state;
}

void CScheduleEntryDlg::SetPlanEnd(const CCalendarDate& date, int32_t state)
{
    SetPickerDate(kPlanEndPicker, planEnd_, date);
    planEndState = state;
}

void CScheduleEntryDlg::SetActualStart(const CCalendarDate& date, int32_t state)
{
    SetPickerDate(kActualStartPicker, actualStart_, date);
    actualStartState = state;
}

void CScheduleEntryDlg::SetActualEnd(const CCalendarDate& date, int32_t state)
{
    SetPickerDate(kActualEndPicker, actualEnd_, date);
    actualEndState = state;
}

void CScheduleEntryDlg::SetPlanBarColor(uint32_t colour, int32_t state)
{
    planColor_ = colour;
    if (auto* button = ControlAs<CFillColorButton>(kPlanColorButton))
        button->SetColor(colour);
    planColorState = state;
}

void CScheduleEntryDlg::SetActualBarColor(uint32_t colour, int32_t state)
{
    actualColor_ = colour;
    if (auto* button = ControlAs<CFillColorButton>(kActualColorButton))
        button->SetColor(colour);
    actualColorState = state;
}

void CScheduleEntryDlg::SetBarPattern(int32_t pattern, int32_t state)
{
    pattern_ = pattern;
    if (auto* button = ControlAs<CHCustomButton>(kPatternButton))
        button->SetSelection(pattern);
    patternState = state;
}

// The edit is written with signals blocked, so OnProgressChanged does not run; the tick box gets
// its state from progress in OnInitDialog.
void CScheduleEntryDlg::SetProgress(int32_t percent, int32_t state)
{
    progress = percent;
    SetEditNumber(kProgressEdit, percent);
    progressState = state;
}

CCalendarDate CScheduleEntryDlg::GetPlanStart() const { return PickerDate(kPlanStartPicker, planStart_); }
CCalendarDate CScheduleEntryDlg::GetPlanEnd() const { return PickerDate(kPlanEndPicker, planEnd_); }
CCalendarDate CScheduleEntryDlg::GetActualStart() const { return PickerDate(kActualStartPicker, actualStart_); }
CCalendarDate CScheduleEntryDlg::GetActualEnd() const { return PickerDate(kActualEndPicker, actualEnd_); }

uint32_t CScheduleEntryDlg::GetPlanBarColor() const
{
    const auto* button = ControlAs<CFillColorButton>(kPlanColorButton);
    return button ? button->color : planColor_;
}

uint32_t CScheduleEntryDlg::GetActualBarColor() const
{
    const auto* button = ControlAs<CFillColorButton>(kActualColorButton);
    return button ? button->color : actualColor_;
}

int32_t CScheduleEntryDlg::GetBarPattern() const
{
    const auto* button = ControlAs<CHCustomButton>(kPatternButton);
    return button ? button->selectedIndex : pattern_;
}

bool CScheduleEntryDlg::OnInitDialog()
{
    // The replacements must come before the setters below, which look each control up by its type
    // and would otherwise have nothing to show the value in.
    for (uint32_t id : {kPlanStartPicker, kPlanEndPicker, kActualStartPicker, kActualEndPicker})
        tw::ReplaceControl(this, id, new CScheduleDatePicker);
    for (uint32_t id : {kPlanColorButton, kActualColorButton})
        tw::ReplaceControl(this, id, new CFillColorButton);
    tw::ReplaceControl(this, kPatternButton, new CHCustomButton(SAMPLE_PATTERN));
    SetPlanStart(planStart_, planStartState);
    SetPlanEnd(planEnd_, planEndState);
    SetActualStart(actualStart_, actualStartState);
    SetActualEnd(actualEnd_, actualEndState);
    SetPlanBarColor(planColor_, planColorState);
    SetActualBarColor(actualColor_, actualColorState);
    SetBarPattern(pattern_, patternState);
    if (auto* label = ControlAs<QLabel>(kTitleText))
        label->setText(tw::FromAnsi(title));

    // The tick is derived from progress, whatever the caller put in done, and must be settled
    // before UpdateData writes it to the box.
    done = progress == kMaxProgress ? 1 : 0;
    UpdateData(false);
    UpdatePlanEnabling();
    if (auto* spin = ControlAs<tw::UpDownControl>(kDurationSpin))
        spin->SetRange(1, kMaxDuration);
    if (auto* spin = ControlAs<tw::UpDownControl>(kProgressSpin))
        spin->SetRange(0, kMaxProgress);
    UpdateEnabling();
    // Connected only now, so that showing the caller's values is not taken for the user's change.
    ConnectControls();
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    return true;
}

void CScheduleEntryDlg::ConnectControls()
{
    for (uint32_t id : {kPlanStartPicker, kPlanEndPicker})
        if (CScheduleDatePicker* picker = Picker(id))
            connect(picker, &CScheduleDatePicker::PickerChanged, this, [this] { OnPlanDateChanged(); });
    for (uint32_t id : {kActualStartPicker, kActualEndPicker})
        if (CScheduleDatePicker* picker = Picker(id))
            connect(picker, &CScheduleDatePicker::PickerChanged, this, [this] { OnActualDateChanged(); });
    if (auto* edit = ControlAs<QLineEdit>(kDurationEdit))
        connect(edit, &QLineEdit::textChanged, this, [this] { OnDurationChanged(); });
    if (auto* edit = ControlAs<QLineEdit>(kProgressEdit))
        connect(edit, &QLineEdit::textChanged, this, [this] { OnProgressChanged(); });
    OnClicked(kDoneCheck, [this] { OnDone(); });
    OnClicked(kPlanColorButton, [this] { OnPlanColor(GetPlanBarColor()); });
    OnClicked(kActualColorButton, [this] { OnActualColor(GetActualBarColor()); });
    OnClicked(kPatternButton, [this] { Share(patternState); });
}

void CScheduleEntryDlg::DoDataExchange(tw::DataExchange& dx)
{
    if (!dx.Saving()) {
        SetEditNumber(kDurationEdit, duration);
        SetEditNumber(kProgressEdit, progress);
        dx.Check(kDoneCheck, done);
        return;
    }
    // A value the user can still correct must be in range; one the dialog holds disabled is taken as it is.
    const auto* durationEdit = ControlAs<QLineEdit>(kDurationEdit);
    const auto* progressEdit = ControlAs<QLineEdit>(kProgressEdit);
    // This unchecked read also covers the disabled edits. A mixed progress may still be -1, which
    // the 0 to 100 range below would not admit.
    ReadControls();
    if (durationEdit && durationEdit->isEnabled())
        dx.Int(kDurationEdit, duration, 1, kMaxDuration);
    if (progressEdit && progressEdit->isEnabled())
        dx.Int(kProgressEdit, progress, 0, kMaxProgress);
}

void CScheduleEntryDlg::SetEditNumber(uint32_t id, int32_t value)
{
    if (auto* edit = ControlAs<QLineEdit>(id)) {
        const QSignalBlocker quiet(edit);
        edit->setText(QString::number(value));
    }
}

void CScheduleEntryDlg::ReadControls()
{
    // An edit the user has emptied keeps the last number it held.
    if (const auto* edit = ControlAs<QLineEdit>(kDurationEdit); edit && !edit->text().isEmpty())
        duration = LeadingNumber(edit->text());
    if (const auto* edit = ControlAs<QLineEdit>(kProgressEdit); edit && !edit->text().isEmpty())
        progress = LeadingNumber(edit->text());
    if (const auto* box = ControlAs<QCheckBox>(kDoneCheck))
        done = box->isChecked() ? 1 : 0;
}

// True while the two periods match and progress is 0 or still its initial -1. With the pickers in
// place both sides are dates at 00:00:00, so a time of day in the stored dates cannot make equal
// days differ.
bool CScheduleEntryDlg::PlanFollowsActual() const
{
    return GetActualStart() == GetPlanStart() && GetActualEnd() == GetPlanEnd() && progress < 1;
}

bool CScheduleEntryDlg::PlanEditable() const
{
    return PlanFollowsActual() && planStartState == VALUE_SHARED && planEndState == VALUE_SHARED;
}

// One mixed date locks both pickers of its pair. No handler changes the date or progress states,
// so after the start only the plan group needs a new decision.
void CScheduleEntryDlg::UpdateEnabling()
{
    const bool plan = PlanEditable();
    Enable(*this, {kPlanStartPicker, kPlanEndPicker, kDurationEdit, kDurationSpin}, plan);
    Enable(*this, {kActualStartPicker, kActualEndPicker},
           actualStartState == VALUE_SHARED && actualEndState == VALUE_SHARED);
    Enable(*this, {kProgressEdit, kDoneCheck, kProgressSpin}, progressState == VALUE_SHARED);
}

void CScheduleEntryDlg::UpdatePlanEnabling()
{
    // PlanEditable tests the progress field, which must first take over the number just typed.
    ReadControls();
    Enable(*this, {kPlanStartPicker, kPlanEndPicker, kDurationEdit, kDurationSpin}, PlanEditable());
}

// The plan is editable only while the actual period equals it, so copying it to the actual dates
// loses no separate entry. A new start leaves the end in place and changes the duration; with an
// end of 10 March, a start of 12 March moves the end to 12 March and makes the duration 1.
void CScheduleEntryDlg::OnPlanDateChanged()
{
    const CCalendarDate start = GetPlanStart();
    duration = DateSpanDaysOf(GetPlanEnd(), start);
    if (duration < 1) {
        SetPickerDate(kPlanEndPicker, planEnd_, start);
        duration = 1;
    }
    SetPickerDate(kActualStartPicker, actualStart_, start);
    SetPickerDate(kActualEndPicker, actualEnd_, GetPlanEnd());
    SetEditNumber(kDurationEdit, duration);
    UpdatePlanEnabling();
}

// An end before the start is moved onto the start. At progress 0 the plan takes over both dates;
// at 30 it keeps its own, and once the periods differ its controls are disabled. Going back to
// progress 0 does not enable them until the dates match again, which the next pick of an actual
// date brings about.
void CScheduleEntryDlg::OnActualDateChanged()
{
    const CCalendarDate start = GetActualStart();
    if (DateSpanDaysOf(GetActualEnd(), start) < 1)
        SetPickerDate(kActualEndPicker, actualEnd_, start);
    if (progress == 0) {
        const CCalendarDate end = GetActualEnd();
        SetPickerDate(kPlanStartPicker, planStart_, start);
        SetPickerDate(kPlanEndPicker, planEnd_, end);
        duration = DateSpanDaysOf(end, start);
        SetEditNumber(kDurationEdit, duration);
    }
    UpdatePlanEnabling();
}

// The start day counts, so the end lies duration - 1 days later: 3 days from 1 March end on 3
// March. ReadControls takes the duration from the edit, so a corrected number must be there before
// the call.
void CScheduleEntryDlg::ApplyDuration()
{
    ReadControls();
    const CCalendarDate start = GetPlanStart();
    SetPickerDate(kPlanEndPicker, planEnd_, start + (duration - 1));
    SetPickerDate(kActualStartPicker, actualStart_, start);
    SetPickerDate(kActualEndPicker, actualEnd_, GetPlanEnd());
    UpdatePlanEnabling();
}

// An empty edit changes nothing, which lets the user clear it and type anew. 0 becomes 1 and 6000
// becomes 5000; the correction is written with signals blocked, so this method is not entered
// again.
void CScheduleEntryDlg::OnDurationChanged()
{
    const auto* edit = ControlAs<QLineEdit>(kDurationEdit);
    if (!edit || edit->text().isEmpty())
        return;
    const int32_t typed = LeadingNumber(edit->text());
    if (typed < 1 || typed > kMaxDuration)
        SetEditNumber(kDurationEdit, std::clamp(typed, 1, kMaxDuration));
    if (Picker(kPlanStartPicker))
        ApplyDuration();
}

void CScheduleEntryDlg::OnProgressChanged()
{
    const auto* edit = ControlAs<QLineEdit>(kProgressEdit);
    if (!edit || edit->text().isEmpty())
        return;
    const int32_t typed = LeadingNumber(edit->text());
    const int32_t percent = std::clamp(typed, 0, kMaxProgress);
    if (percent != typed)
        SetEditNumber(kProgressEdit, percent);
    // setChecked emits toggled but not clicked. OnDone must not run from here: with the box
    // unticked it would reset a typed 40 to 0.
    if (auto* box = ControlAs<QCheckBox>(kDoneCheck))
        box->setChecked(percent == kMaxProgress);
    UpdatePlanEnabling();
}

void CScheduleEntryDlg::OnDone()
{
    // This must precede the assignment to progress, because it reloads progress from the edit as
    // well as done from the box. Unticking then gives 0, not the percentage held before the tick.
    ReadControls();
    progress = done ? kMaxProgress : 0;
    SetEditNumber(kProgressEdit, progress);
    UpdatePlanEnabling();
}

// A plan colour also replaces the actual colour with a shifted one, even if that was chosen by
// hand, so both become shared. Picking an actual colour leaves the plan colour alone.
void CScheduleEntryDlg::OnPlanColor(uint32_t colour)
{
    if (auto* actual = ControlAs<CFillColorButton>(kActualColorButton))
        actual->SetColor(ShiftColor(colour, kActualColourShift));
    Share(planColorState);
    Share(actualColorState);
}

void CScheduleEntryDlg::OnActualColor(uint32_t)
{
    Share(actualColorState);
}

// A matching letter is consumed even when its control is disabled, so it is never typed into an
// edit. Digits match no entry and go on to the base class.
bool CScheduleEntryDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        if (const uint32_t control = LetterControl(*static_cast<QKeyEvent*>(event), kLetters)) {
            ClickControl(Control(control));
            return true;
        }
    return ResourceDialog::eventFilter(watched, event);
}
