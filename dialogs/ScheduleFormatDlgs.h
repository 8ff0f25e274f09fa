#pragma once
// The two format dialogs of the schedule panes: the Gantt chart's calendar format (the three tiers of
// its time scale and its vertical grid lines) and the schedule list's column format (header and row
// colours, and which columns show).
#include "platform/ResourceDialog.h"
#include "sheet/ScheduleViewSettings.h"

#include <array>

class CCalendarFormatDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    explicit CCalendarFormatDlg(QWidget* parent = nullptr);

    // A tier code (TimeScaleUnit) selects its item; a code the combo lacks leaves the item as it was.
    void SetTier1(int32_t code) { SetTier(tierItems_[0], code, false); }
    void SetTier2(int32_t code) { SetTier(tierItems_[1], code, true); }
    void SetTier3(int32_t code) { SetTier(tierItems_[2], code, true); }
    int32_t GetTier1() const;
    int32_t GetTier2() const;
    int32_t GetTier3() const;
    // The vertical lines' type (ScheduleLineType) and colour, set before and read after running.
    void SetLineType(int32_t type);
    int32_t GetLineType() const;
    void SetLineColor(uint32_t colour);
    uint32_t GetLineColor() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void SetTier(int32_t& item, int32_t code, bool withNone);
    void FillTierCombos();

    std::array<int32_t, CScheduleViewSettings::kTierCount> tierItems_ = {};
    int32_t lineType_ = LINE_NONE;
    uint32_t lineColor_ = 0;
};

class CColumnFormatDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    using Columns = std::array<CScheduleColumn, CScheduleViewSettings::kColumnCount>;

    explicit CColumnFormatDlg(QWidget* parent = nullptr);

    // The document's column records, shown or hidden in place as the user picks them in the list, so
    // that a change stays even when the dialog is cancelled.
    Columns* columns = nullptr;

    enum ColourButton : uint32_t { HEADER_TEXT = 1066, HEADER_BACK = 1064, CENTRAL_TOPIC = 1063, FIRST_LEVEL = 1296 };
    void SetColor(ColourButton button, uint32_t colour);
    uint32_t GetColor(ColourButton button) const;

protected:
    bool OnInitDialog() override;

private:
    void FillColumnList();
    void OnColumnList();
    void OnShowAll();

    std::array<uint32_t, 4> colours_ = {};
};
