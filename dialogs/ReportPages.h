#pragma once
// The three pages of the schedule report editor: the top table, the body and the bottom table. Each
// edits the editor's working copy of the report settings and shows a live sample of its part.
#include "dialogs/ScheduleDialogControls.h"
#include "model/CalendarDate.h"
#include "platform/ResourceDialog.h"

#include <span>

struct CScheduleReportSettings;
class CReportSampleCtrl;

class CReportPage : public tw::PropertyPage {
    Q_OBJECT
public:
    CReportPage(uint32_t layoutId, QWidget* parent) : PropertyPage(layoutId, parent) {}

    CScheduleReportSettings* report = nullptr; // the editor's working copy
    // Controls to the working copy (save) or the working copy to the controls.
    virtual void Exchange(bool save) = 0;
    // A letter of the page clicks its control; true when the key was the page's to take.
    bool HandleLetter(const QKeyEvent& key);
    void RepaintSample();

protected:
    // The page's letters; the letter of a disabled control may click its alternative instead.
    struct Letter {
        DialogLetter letter;
        uint32_t alternative;
    };
    virtual std::span<const Letter> Letters() const = 0;
    // The edits in which typed letters stay text.
    virtual std::span<const uint32_t> TextEdits() const { return {}; }
    // Puts the sample in place of static 1213 and the key handling on every control.
    void PrepareControls(int32_t sampleKind);
    bool eventFilter(QObject* watched, QEvent* event) override;

    CReportSampleCtrl* sample_ = nullptr;
};

class CReportTopInfoPage : public CReportPage {
    Q_OBJECT
public:
    explicit CReportTopInfoPage(QWidget* parent = nullptr);

    CCalendarDate projectStart = CCalendarDate::GetToday();
    CCalendarDate projectEnd = CCalendarDate::GetTodayEnd();

    void Exchange(bool save) override;
    // Shows the period of the kind in the pickers and enables them for it.
    void SetPeriodKind(int32_t kind);

signals:
    // An edit reached its length limit.
    void EditFull(uint32_t edit);

protected:
    bool OnInitDialog() override;
    std::span<const Letter> Letters() const override;
    std::span<const uint32_t> TextEdits() const override;
    // A character typed into a full edit reports the edit (EditFull).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableCells();
    void EnablePeriodPickers(int32_t kind);
    void OnCell(int32_t bits, bool checked);
    void OnTextChanged(uint32_t edit);
    void OnDateChanged(uint32_t picker);
    void ShowChecks();

    int32_t cells_ = 0x1111;
};

class CReportBodyPage : public CReportPage {
    Q_OBJECT
public:
    explicit CReportBodyPage(QWidget* parent = nullptr);

    void Exchange(bool save) override;
    // The tier combos serve bar-chart reports, the column list sheet reports.
    void EnableByReportKind(int32_t kind);

protected:
    bool OnInitDialog() override;
    std::span<const Letter> Letters() const override;

private:
    void OnColumnList();
    void OnTier(size_t tier, int item);
    void OnPickerChanged(uint32_t id);
};

class CReportBottomInfoPage : public CReportPage {
    Q_OBJECT
public:
    explicit CReportBottomInfoPage(QWidget* parent = nullptr);

    void Exchange(bool save) override;

protected:
    bool OnInitDialog() override;
    std::span<const Letter> Letters() const override;
    std::span<const uint32_t> TextEdits() const override;

private:
    void EnableCells();
    void OnCell(int32_t bits, bool checked);
    void OnBrowseLogo();
    void ShowChecks();

    int32_t cells_ = 0x1111;
};
