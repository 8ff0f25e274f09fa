/*
 * Runs two small dialogs that leave their numbers in public fields for the caller to read after
 * OK. The zoom dialog moves its ratio by hand between the edit, the arrows and the field, passing
 * each change from the controls through Limited. The capture size dialog leaves this to
 * DoDataExchange, and a chosen preset just fills the two fields and pushes them to the edits.
 */
#include "dialogs/ZoomRatioDlg.h"

#include "platform/UpDownControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

constexpr uint32_t kZoomRatioDialog = 139;
constexpr uint32_t kRatioEdit = 1085;
constexpr uint32_t kRatioSpin = 1086;
constexpr uint32_t kZoomOk = 1000;
constexpr uint32_t kZoomCancel = 1001;
constexpr uint32_t kZoomHelpTopic = 62063;

constexpr uint32_t kCaptureSizeDialog = 188;
constexpr uint32_t kWidthEdit = 1042;
constexpr uint32_t kHeightEdit = 1003;
constexpr uint32_t kWidthSpin = 1040;
constexpr uint32_t kHeightSpin = 1041;
constexpr uint32_t kPresetCombo = 1059;
constexpr uint32_t kCaptureHelpTopic = 62077;

// Held longer, the capture size's arrows step faster.
const std::vector<tw::UpDownControl::Acceleration> kCaptureAcceleration = {{1, 10}, {3, 100}};

struct Preset {
    int32_t width;
    int32_t height;
};
// The combo box's index is used directly as an index here, so the order must match the entries of
// the dialog's list.
constexpr std::array<Preset, 4> kPresets = {{{300, 200}, {640, 480}, {800, 600}, {1024, 768}}};

} // namespace

CZoomRatioDlg::CZoomRatioDlg(QWidget* parent) : ResourceDialog(kZoomRatioDialog, parent)
{
    SetHelpTopic(kZoomHelpTopic);
}

CZoomRatioDlg::~CZoomRatioDlg()
{
    // The edit loses the focus as the window goes; by then there is no ratio to read it into.
    if (QWidget* edit = Control(kRatioEdit))
        edit->disconnect(this);
}

// 10 and 400 stay as they are; 401 becomes 400, and so does 9.
int32_t CZoomRatioDlg::Limited(int32_t ratio)
{
    return ratio > kMaxRatio || ratio < kMinRatio ? kMaxRatio : ratio;
}

bool CZoomRatioDlg::OnInitDialog()
{
    auto* edit = ControlAs<QLineEdit>(kRatioEdit);
    if (auto* spin = ControlAs<tw::UpDownControl>(kRatioSpin)) {
        spin->SetRange(kMinRatio, kMaxRatio);
        spin->SetPosition(ratio);
        spin->SetDeltaHandler([this](int32_t position, int32_t delta) { OnDeltaPosSpin(position, delta); });
    }
    if (edit) {
        edit->setText(QString::number(ratio));
        edit->setCursorPosition(int(edit->text().size()));
        edit->setFocus();
        // Connected after the first text is set; editingFinished comes from the user's Return or a
        // loss of focus, not from setText.
        connect(edit, &QLineEdit::editingFinished, this, [this] { OnKillFocusEdit(); });
    }
    OnClicked(kZoomOk, [this] { OnOK(); });
    OnClicked(kZoomCancel, [this] { OnCancel(); });
    return true;
}

void CZoomRatioDlg::OnDeltaPosSpin(int32_t position, int32_t delta)
{
    // The step is added here: position 100 with delta 1 gives 101, while 10 with delta -1 gives 9,
    // which Limited turns into 400.
    ratio = Limited(position + delta);
    if (auto* edit = ControlAs<QLineEdit>(kRatioEdit))
        edit->setText(QString::number(ratio));
}

void CZoomRatioDlg::OnKillFocusEdit()
{
    // toInt gives 0 for an empty or non-numeric text, so such input ends as 400. The edit itself
    // is not rewritten.
    if (auto* edit = ControlAs<QLineEdit>(kRatioEdit))
        ratio = Limited(edit->text().trimmed().toInt());
}

void CZoomRatioDlg::OnOK()
{
    // Pressing OK takes the focus from the edit first, so a typed ratio counts.
    OnKillFocusEdit();
    QDialog::accept();
}

CCaptureSizeDlg::CCaptureSizeDlg(QWidget* parent) : ResourceDialog(kCaptureSizeDialog, parent)
{
    SetHelpTopic(kCaptureHelpTopic);
}

bool CCaptureSizeDlg::OnInitDialog()
{
    for (uint32_t id : {kWidthSpin, kHeightSpin})
        if (auto* spin = ControlAs<tw::UpDownControl>(id)) {
            spin->SetRange(kMinSize, kMaxSize);
            spin->SetAcceleration(kCaptureAcceleration);
        }
    if (auto* presets = ControlAs<QComboBox>(kPresetCombo)) {
        // Starts with no preset chosen, even when the current size equals one of them.
        presets->setCurrentIndex(-1);
        // activated fires only on a choice by the user, also when the same entry is picked again,
        // so setting the index in code never overwrites the size.
        connect(presets, &QComboBox::activated, this, [this](int index) { OnSelChangePreset(index); });
    }
    return UpdateData(false);
}

void CCaptureSizeDlg::DoDataExchange(tw::DataExchange& dx)
{
    // Both sizes are exchanged with the limits 10 and 3000, the same range the arrows get.
    dx.Int(kWidthEdit, width, kMinSize, kMaxSize);
    dx.Int(kHeightEdit, height, kMinSize, kMaxSize);
}

void CCaptureSizeDlg::OnSelChangePreset(int index)
{
    // Index 2 gives 800 by 600; -1 and anything from 4 up leave the size alone.
    if (index < 0 || size_t(index) >= kPresets.size())
        return;
    width = kPresets[size_t(index)].width;
    height = kPresets[size_t(index)].height;
    UpdateData(false);
}
