#pragma once
// The schedule of one or several topics: the plan period and its length in days, the actual period
// and its progress, and the colours and pattern of the bars. The dialog keeps plan and actual dates
// consistent while the user types; it changes no document data itself. Each value carries a state:
// shared by every topic the dialog edits, or mixed, in which case the caller leaves it untouched.
#include "model/CalendarDate.h"
#include "platform/ResourceDialog.h"

#include <string>

class CScheduleDatePicker;

class CScheduleEntryDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    enum ValueState : int32_t { VALUE_SHARED = 1, VALUE_MIXED = 2 };
    static constexpr int32_t kMaxDuration = 5000;

    explicit CScheduleEntryDlg(QWidget* parent = nullptr);

    void SetPlanStart(const CCalendarDate& date, int32_t state);
    void SetPlanEnd(const CCalendarDate& date, int32_t state);
    void SetActualStart(const CCalendarDate& date, int32_t state);
    void SetActualEnd(const CCalendarDate& date, int32_t state);
    void SetPlanBarColor(uint32_t colour, int32_t state);
    void SetActualBarColor(uint32_t colour, int32_t state);
    void SetBarPattern(int32_t pattern, int32_t state);
    void SetProgress(int32_t percent, int32_t state);

    // The pickers' dates at 00:00:00 and the buttons' current values.
    CCalendarDate GetPlanStart() const;
    CCalendarDate GetPlanEnd() const;
    CCalendarDate GetActualStart() const;
    CCalendarDate GetActualEnd() const;
    uint32_t GetPlanBarColor() const;
    uint32_t GetActualBarColor() const;
    int32_t GetBarPattern() const;

    std::string title; // the topic's text (CP949)
    int32_t duration = -1;
    int32_t progress = -1;
    int32_t done = 0;
    int32_t planStartState = VALUE_SHARED;
    int32_t planEndState = VALUE_SHARED;
    int32_t patternState = VALUE_SHARED;
    int32_t planColorState = VALUE_SHARED;
    int32_t actualColorState = VALUE_SHARED;
    int32_t actualStartState = VALUE_SHARED;
    int32_t actualEndState = VALUE_SHARED;
    int32_t progressState = VALUE_SHARED;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CScheduleDatePicker* Picker(uint32_t id) const;
    CCalendarDate PickerDate(uint32_t id, const CCalendarDate& unbuilt) const;
    void SetPickerDate(uint32_t id, CCalendarDate& kept, const CCalendarDate& date);
    void SetEditNumber(uint32_t id, int32_t value);
    void ReadControls();
    bool PlanFollowsActual() const;
    bool PlanEditable() const;
    void UpdateEnabling();
    void UpdatePlanEnabling();
    void ConnectControls();
    void OnPlanDateChanged();
    void OnActualDateChanged();
    void ApplyDuration();
    void OnDurationChanged();
    void OnProgressChanged();
    void OnDone();
    void OnPlanColor(uint32_t colour);
    void OnActualColor(uint32_t colour);

    // What the setters gave, until the controls exist.
    CCalendarDate planStart_ = CCalendarDate::GetToday();
    CCalendarDate planEnd_ = CCalendarDate::GetTodayEnd();
    CCalendarDate actualStart_ = CCalendarDate::GetToday();
    CCalendarDate actualEnd_ = CCalendarDate::GetTodayEnd();
    uint32_t planColor_ = 0;
    uint32_t actualColor_ = 0;
    int32_t pattern_ = 0;
};
