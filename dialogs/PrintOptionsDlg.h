#pragma once
// The print dialog of every print job: the printer, the print kind (map, text, schedule), the tiling of
// a map (ratio, pages across and down, one page, all nodes, by topic), the page range, copies and a
// preview button. It works live: every change goes to its owner, which measures the pages anew on the
// chosen printer and writes the resulting grid back, so the dialog always shows the grid the print
// will have.
#include "app/PrintJob.h"
#include "platform/ResourceDialog.h"

#include <functional>

class CPrintOptionsDialog : public tw::ResourceDialog {
    Q_OBJECT
public:
    // Controls the owner and tests address.
    static constexpr uint32_t kPrinterCombo = 1139;
    static constexpr uint32_t kMaxSplitText = 1002;
    static constexpr uint32_t kDivisionGroup = 1009;
    static constexpr uint32_t kRatioEdit = 1063;
    static constexpr uint32_t kRatioSpin = 1064;
    static constexpr uint32_t kAcrossEdit = 1061;
    static constexpr uint32_t kAcrossSpin = 1065;
    static constexpr uint32_t kDownEdit = 1062;
    static constexpr uint32_t kDownSpin = 1049;
    static constexpr uint32_t kOnePageCheck = 1042;
    static constexpr uint32_t kAllNodesCheck = 1043;
    static constexpr uint32_t kByTopicCheck = 1044;
    static constexpr uint32_t kMapRadio = 1059;
    static constexpr uint32_t kTextRadio = 1060;
    static constexpr uint32_t kScheduleRadio = 1159;
    static constexpr uint32_t kAllPagesRadio = 1056;
    static constexpr uint32_t kPageRangeRadio = 1058;
    static constexpr uint32_t kFromPageEdit = 1152;
    static constexpr uint32_t kToPageEdit = 1153;
    static constexpr uint32_t kCopiesEdit = 1154;
    static constexpr uint32_t kCollateCheck = 1041;
    static constexpr uint32_t kPreviewButton = 1155;

    using ChangeHandler = std::function<void(PrintDialogValues&)>;

    CPrintOptionsDialog(PrintDialogValues& values, QWidget* parent = nullptr);

    // Who measures the pages anew after a change.
    void SetOwner(ChangeHandler owner) { owner_ = std::move(owner); }
    // Called when the preview button ends the dialog.
    void SetPreviewRequest(std::function<void()> request) { previewRequest_ = std::move(request); }
    const PrintDialogValues& Values() const { return values_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    // Shows the division group's controls of the kind and names the group after it.
    void LayoutOptionControls(int32_t kind);
    // The grid caption of the kind, and which controls may be used.
    void UpdateTilingCaption(int32_t kind);
    void EnableTilingControls(bool onePage);
    void ShowCollateControls(bool onePage);
    // Takes what the controls hold without complaining about half-typed numbers.
    void ReadValues();
    // The owner measures the pages anew once the event in hand is over; posted changes queue.
    void PostChange();
    // The owner's answer is shown: controls, caption, enabled states and numbers.
    void ShowOwnerAnswer();
    void OnKindChosen(int32_t kind);
    void OnRatioTextChanged();
    void OnRatioEditFinished();
    void OnPrinterChosen();
    void EnableControls(std::initializer_list<uint32_t> ids, bool enable);
    int32_t EditNumber(uint32_t id, int32_t fallback) const;

    PrintDialogValues& values_;
    ChangeHandler owner_;
    std::function<void()> previewRequest_;
    bool showing_ = false; // the dialog writes its controls: their change signals are not the user's
};
