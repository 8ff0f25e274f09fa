#pragma once
// The schedule report editor: the report's kind and bars, and three pages in tabs for its top table,
// body and bottom table, all editing one working copy of the report settings that becomes the
// program's report layout when the editor closes with its close button.
#include "model/CalendarDate.h"
#include "platform/ResourceDialog.h"
#include "schedule/ScheduleSettings.h"

#include <array>
#include <functional>

class QTabBar;
class CReportPage;
class CReportTopInfoPage;
class CReportBodyPage;
class CReportBottomInfoPage;

class CReportEditorDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    enum PageIndex : int32_t { PAGE_TOP = 0, PAGE_BODY = 1, PAGE_BOTTOM = 2 };

    explicit CReportEditorDlg(QWidget* parent = nullptr);

    void SetSettings(const CScheduleReportSettings& settings) { working_ = settings; }
    const CScheduleReportSettings& GetSettings() const { return working_; }
    void SetProjectPeriod(const CCalendarDate& start, const CCalendarDate& end);
    // Who previews (true) or prints (false) the report for the editor; without one, and without a
    // printer, the preview and print buttons are unavailable.
    void SetPrintRequest(std::function<void(bool preview)> request) { printRequest_ = std::move(request); }
    // The preview and print buttons: the report's settings as they stand are handed over and the
    // editor closes as with its close button.
    void OnPreview();
    void OnPrint();
    // Saves the current page into the working copy, then shows and loads page n.
    void ShowPage(int32_t index);
    int32_t CurrentPage() const { return current_; }
    CReportPage* Page(int32_t index) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnReportKind(int index);
    void OnBarType(int index);
    void PlacePages();
    void RequestPrint(bool preview);
    // An edit of the top page is full: the page is shown with the edit in focus, and why is told.
    void OnEditFull(uint32_t edit);

    QTabBar* tabs_ = nullptr;
    CScheduleReportSettings working_;
    CCalendarDate projectStart_ = CCalendarDate::GetToday();
    CCalendarDate projectEnd_ = CCalendarDate::GetTodayEnd();
    CReportTopInfoPage* top_;
    CReportBodyPage* body_;
    CReportBottomInfoPage* bottom_;
    int32_t current_ = -1;
    std::function<void(bool preview)> printRequest_;
};
