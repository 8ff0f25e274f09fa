/*
 * Keeps one PrintDialogValues struct, held by reference, in step with the print controls. A user
 * action is read into the struct by ReadValues, adjusts the print kind or fit mode, and PostChange
 * then hands the struct to the owner once the current event is over. The owner may rewrite it, and
 * ShowOwnerAnswer puts the result on screen. While the dialog writes its own controls showing_ is
 * true, so the ratio and spin handlers ignore the signals this causes. A printer choice calls the
 * owner directly instead of posting. The page range edits are exchanged in DoDataExchange, not in
 * ReadValues.
 */
#include "dialogs/PrintOptionsDlg.h"

#include "platform/PrintDevice.h"
#include "platform/ResourceStrings.h"
#include "platform/UpDownControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

using D = CPrintOptionsDialog;

constexpr uint32_t kPrintDialog = 1298;
constexpr uint32_t kHelpButton = 1035;
constexpr uint32_t kHelpTopic = 62060;
constexpr uint32_t kRatioLabel = 1000;
constexpr uint32_t kPercentLabel = 1066;
constexpr uint32_t kAcrossLabel = 1013;
constexpr uint32_t kDownLabel = 1001;
constexpr uint32_t kMapDivisionString = 61615;
constexpr uint32_t kScheduleDivisionString = 61616;
constexpr uint32_t kTextDivisionString = 61617;
constexpr uint32_t kRangeString = 61620;
constexpr uint32_t kMaxSplitString = 62052;
constexpr int32_t kMaxPagesAcross = 999;
constexpr int32_t kMaxCopies = 999;

// The division group's controls: the tiling of a schedule, and of a map with its three boxes.
constexpr std::initializer_list<uint32_t> kScheduleOptions = {
    D::kMaxSplitText, kRatioLabel, D::kRatioEdit, D::kRatioSpin, kPercentLabel, kAcrossLabel, D::kAcrossEdit,
    D::kAcrossSpin,   kDownLabel,  D::kDownEdit,  D::kDownSpin};
constexpr std::initializer_list<uint32_t> kMapBoxes = {D::kOnePageCheck, D::kAllNodesCheck, D::kByTopicCheck};
constexpr std::initializer_list<uint32_t> kTilingControls = {D::kRatioEdit, D::kRatioSpin, D::kAcrossEdit,
                                                             D::kAcrossSpin, D::kDownEdit, D::kDownSpin};

QString Text(uint32_t id, const char* fallback)
{
    return tw::LoadResourceString(id).value_or(QString::fromUtf8(fallback));
}

} // namespace

// The values stay the caller's: they must outlive the dialog, and edits reach them while it is
// still open, before OK or Cancel.
CPrintOptionsDialog::CPrintOptionsDialog(PrintDialogValues& values, QWidget* parent)
    : ResourceDialog(kPrintDialog, parent), values_(values)
{
    SetHelpTopic(kHelpTopic);
}

bool CPrintOptionsDialog::OnInitDialog()
{
    // Filling the ratio edit emits textChanged, which must not count as the user's typing; the
    // flag stays set until UpdateData has written the numbers.
    showing_ = true;
    if (auto* printers = ControlAs<QComboBox>(kPrinterCombo)) {
        printers->addItem(QStringLiteral("PDF"), QString());
        for (const QString& name : tw::SystemPrinterNames())
            printers->addItem(name, name);
        // findData gives -1 for a printer that is not in the list, and max turns that into 0, the
        // PDF entry.
        printers->setCurrentIndex(std::max(printers->findData(values_.printer), 0));
        connect(printers, &QComboBox::activated, this, [this] { OnPrinterChosen(); });
    }
    const std::pair<uint32_t, std::pair<int32_t, int32_t>> ranges[] = {
        {kRatioSpin, {CPHScrollView::kMinRatio, CPHScrollView::kMaxRatio}},
        {kAcrossSpin, {1, kMaxPagesAcross}},
        {kDownSpin, {1, kMaxPagesAcross}}};
    for (const auto& [id, range] : ranges)
        if (auto* spin = ControlAs<tw::UpDownControl>(id)) {
            spin->SetRange(range.first, range.second);
            // The new number goes into the edit first, because ReadValues takes it from there and
            // clamps it: position 1 with delta -1 writes 0, which ReadValues makes 1.
            spin->SetDeltaHandler([this, id](int32_t position, int32_t delta) {
                if (showing_)
                    return;
                if (auto* edit = ControlAs<QLineEdit>(id == kRatioSpin ? kRatioEdit : id == kAcrossSpin ? kAcrossEdit : kDownEdit))
                    edit->setText(QString::number(position + delta));
                ReadValues();
                // The spin's range runs to kMaxPagesAcross, but a step may not pass the measured
                // grid: with 4 columns a step from 4 to 5 is brought back to 4. This must follow
                // ReadValues, which would put the edit's 5 back.
                if (id == kAcrossSpin)
                    values_.pagesAcross = std::min(values_.pagesAcross, values_.maxColumns);
                if (id == kDownSpin)
                    values_.pagesDown = std::min(values_.pagesDown, values_.maxRows);
                // The number stepped last rules: the ratio, or the page counts.
                values_.fitMode = id == kRatioSpin ? FIT_RATIO : FIT_PAGES;
                PostChange();
            });
        }
    const std::pair<uint32_t, int32_t> kinds[] = {{kMapRadio, PRINT_MAP}, {kTextRadio, PRINT_TEXT},
                                                  {kScheduleRadio, PRINT_SCHEDULE}};
    for (auto [id, kind] : kinds)
        OnClicked(id, [this, kind] { OnKindChosen(kind); });
    // textChanged takes a ratio in range while it is typed; editingFinished deals with a number
    // left out of range when the edit loses focus or Enter is pressed.
    if (auto* ratio = ControlAs<QLineEdit>(kRatioEdit)) {
        connect(ratio, &QLineEdit::textChanged, this, [this] { OnRatioTextChanged(); });
        connect(ratio, &QLineEdit::editingFinished, this, [this] { OnRatioEditFinished(); });
    }
    OnClicked(kOnePageCheck, [this] {
        ReadValues();
        PostChange();
    });
    // ReadValues has to run before the caption is renewed, since the caption's wording and the
    // lock on the one-page box both follow the stored byTopic.
    OnClicked(kByTopicCheck, [this] {
        ReadValues();
        UpdateTilingCaption(values_.options.printKind);
        PostChange();
    });
    OnClicked(kCollateCheck, [this] { ReadValues(); });
    OnClicked(kAllPagesRadio, [this] { EnableControls({kFromPageEdit, kToPageEdit}, false); });
    OnClicked(kPageRangeRadio, [this] { EnableControls({kFromPageEdit, kToPageEdit}, true); });
    // The numbers are read first so that the request finds them current; it runs while the dialog
    // is still open, and OnOK then ends it.
    OnClicked(kPreviewButton, [this] {
        ReadValues();
        if (previewRequest_)
            previewRequest_();
        OnOK();
    });
    OnClicked(kHelpButton, [this] { OnHelp(); });
    LayoutOptionControls(values_.options.printKind);
    UpdateTilingCaption(values_.options.printKind);
    ShowCollateControls(values_.options.onePage != 0);
    // A fromPage of 0 stands for all pages; DoDataExchange stores 0 in both ends for that case.
    const bool ranged = values_.fromPage > 0;
    if (auto* radio = ControlAs<QAbstractButton>(ranged ? kPageRangeRadio : kAllPagesRadio))
        radio->setChecked(true);
    EnableControls({kFromPageEdit, kToPageEdit}, ranged);
    const bool shown = UpdateData(false);
    showing_ = false;
    return shown;
}

// Runs both ways. On loading, the range edits are filled only if a range is set, so the 0 for all
// pages stays out of them; on saving they are read only with the range radio checked, and
// otherwise both ends become 0.
void CPrintOptionsDialog::DoDataExchange(tw::DataExchange& dx)
{
    dx.Int(kRatioEdit, values_.ratio, CPHScrollView::kMinRatio, CPHScrollView::kMaxRatio);
    dx.Int(kAcrossEdit, values_.pagesAcross, 1, kMaxPagesAcross);
    dx.Int(kDownEdit, values_.pagesDown, 1, kMaxPagesAcross);
    dx.Int(kCopiesEdit, values_.copies, 1, kMaxCopies);
    dx.Check(kOnePageCheck, values_.options.onePage);
    dx.Check(kAllNodesCheck, values_.options.allNodes);
    dx.Check(kByTopicCheck, values_.options.byTopic);
    dx.Check(kCollateCheck, values_.collate);
    dx.Radio({kMapRadio, kTextRadio, kScheduleRadio}, values_.options.printKind);
    auto* ranged = ControlAs<QAbstractButton>(kPageRangeRadio);
    if (!dx.Saving()) {
        if (values_.fromPage > 0) {
            dx.Int(kFromPageEdit, values_.fromPage, 1, kPageCountUnset);
            dx.Int(kToPageEdit, values_.toPage, 1, kPageCountUnset);
        }
    } else if (ranged && ranged->isChecked()) {
        dx.Int(kFromPageEdit, values_.fromPage, 1, kPageCountUnset);
        dx.Int(kToPageEdit, values_.toPage, 1, kPageCountUnset);
    } else {
        values_.fromPage = values_.toPage = 0;
    }
}

// toInt leaves ok false for empty text, for text that is no whole number and for a number too
// large for an int, so the fallback covers these as well as a missing control.
int32_t CPrintOptionsDialog::EditNumber(uint32_t id, int32_t fallback) const
{
    auto* edit = ControlAs<QLineEdit>(id);
    bool ok = false;
    const int32_t number = edit ? edit->text().trimmed().toInt(&ok) : 0;
    return ok ? number : fallback;
}

// Each number falls back to its stored value and is then clamped: an emptied copies edit keeps the
// last count, and 5000 copies become 999.
void CPrintOptionsDialog::ReadValues()
{
    values_.ratio = std::clamp(EditNumber(kRatioEdit, values_.ratio), CPHScrollView::kMinRatio, CPHScrollView::kMaxRatio);
    values_.pagesAcross = std::clamp(EditNumber(kAcrossEdit, values_.pagesAcross), 1, kMaxPagesAcross);
    values_.pagesDown = std::clamp(EditNumber(kDownEdit, values_.pagesDown), 1, kMaxPagesAcross);
    values_.copies = std::clamp(EditNumber(kCopiesEdit, values_.copies), 1, kMaxCopies);
    const std::pair<uint32_t, int32_t*> checks[] = {{kOnePageCheck, &values_.options.onePage},
                                                    {kAllNodesCheck, &values_.options.allNodes},
                                                    {kByTopicCheck, &values_.options.byTopic},
                                                    {kCollateCheck, &values_.collate}};
    for (auto [id, value] : checks)
        if (auto* box = ControlAs<QAbstractButton>(id))
            *value = box->isChecked() ? 1 : 0;
    const std::pair<uint32_t, int32_t> kinds[] = {{kMapRadio, PRINT_MAP}, {kTextRadio, PRINT_TEXT},
                                                  {kScheduleRadio, PRINT_SCHEDULE}};
    for (auto [id, kind] : kinds)
        if (auto* radio = ControlAs<QAbstractButton>(id); radio && radio->isChecked())
            values_.options.printKind = kind;
}

// Queueing matters because the caller may be inside a signal of the very edit that ShowOwnerAnswer
// rewrites. The lambda reads values_ when it runs, so it passes on the state of that moment, not
// of the posting. With the dialog as context object, Qt drops calls still pending when it is
// destroyed.
void CPrintOptionsDialog::PostChange()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!owner_)
                return;
            owner_(values_);
            ShowOwnerAnswer();
        },
        Qt::QueuedConnection);
}

void CPrintOptionsDialog::ShowOwnerAnswer()
{
    showing_ = true;
    LayoutOptionControls(values_.options.printKind);
    UpdateTilingCaption(values_.options.printKind);
    EnableTilingControls(values_.options.onePage != 0);
    UpdateData(false);
    showing_ = false;
}

void CPrintOptionsDialog::OnKindChosen(int32_t kind)
{
    ReadValues();
    values_.options.printKind = kind;
    LayoutOptionControls(kind);
    UpdateTilingCaption(kind);
    if (kind == PRINT_SCHEDULE) {
        // Set after ReadValues, which would take the old ratio from the edit. A schedule thus
        // starts at 100, and the edit shows it once the owner has answered.
        values_.ratio = 100;
        values_.fitMode = FIT_RATIO;
    }
    PostChange();
}

// The ratio spin's setText arrives here too. A number equal to the stored ratio changes nothing,
// so no new measuring is posted for it.
void CPrintOptionsDialog::OnRatioTextChanged()
{
    if (showing_ || !IsCreated())
        return;
    bool ok = false;
    const int32_t typed = ControlAs<QLineEdit>(kRatioEdit)->text().trimmed().toInt(&ok);
    // Half-typed ratios outside the range wait for the rest of the number.
    if (!ok || typed == values_.ratio || typed < CPHScrollView::kMinRatio || typed > CPHScrollView::kMaxRatio)
        return;
    values_.ratio = typed;
    values_.fitMode = FIT_RATIO;
    PostChange();
}

// A ratio in range was already stored by OnRatioTextChanged and equals values_.ratio here, so a
// number that gets past the comparison is out of range. One above kMaxRatio becomes kMaxRatio, and
// the owner's answer writes that into the edit. Text that is no number falls back to the stored
// ratio and posts nothing.
void CPrintOptionsDialog::OnRatioEditFinished()
{
    if (showing_)
        return;
    const int32_t typed = EditNumber(kRatioEdit, values_.ratio);
    if (typed == values_.ratio)
        return;
    values_.ratio = std::clamp(typed, CPHScrollView::kMinRatio, CPHScrollView::kMaxRatio);
    values_.fitMode = FIT_RATIO;
    PostChange();
}

// Printer and controls are both stored before the owner is called, so one call measures with
// everything current, and the lines after it already work with the new grid.
void CPrintOptionsDialog::OnPrinterChosen()
{
    if (auto* printers = ControlAs<QComboBox>(kPrinterCombo))
        values_.printer = printers->currentData().toString();
    ReadValues();
    // A new printer is measured at once, before the caption is renewed.
    if (owner_)
        owner_(values_);
    UpdateTilingCaption(values_.options.printKind);
    ShowCollateControls(values_.options.onePage != 0);
    showing_ = true;
    UpdateData(false);
    showing_ = false;
}

void CPrintOptionsDialog::EnableControls(std::initializer_list<uint32_t> ids, bool enable)
{
    for (uint32_t id : ids)
        if (QWidget* control = Control(id))
            control->setEnabled(enable);
}

// Everything is hidden first and the kind's share shown after: text keeps just the caption label,
// a schedule gets the tiling controls, a map gets those and the three boxes.
void CPrintOptionsDialog::LayoutOptionControls(int32_t kind)
{
    if (auto* group = ControlAs<QGroupBox>(kDivisionGroup))
        group->setTitle(kind == PRINT_TEXT       ? Text(kTextDivisionString, "인쇄 텍스트분할")
                        : kind == PRINT_SCHEDULE ? Text(kScheduleDivisionString, "인쇄 일정분할")
                                                 : Text(kMapDivisionString, "인쇄 맵분할"));
    auto show = [this](std::initializer_list<uint32_t> ids, bool visible) {
        for (uint32_t id : ids)
            if (QWidget* control = Control(id))
                control->setVisible(visible);
    };
    show(kScheduleOptions, false);
    show(kMapBoxes, false);
    if (kind == PRINT_TEXT)
        show({kMaxSplitText}, true);
    else
        show(kScheduleOptions, true);
    show(kMapBoxes, kind == PRINT_MAP);
}

// With 3 columns and 2 rows the text kind reads 1 - 6, a map by topic 1 X 6, and a schedule or any
// other map 3 X 2. These are the limits in maxColumns and maxRows, not the pages chosen.
void CPrintOptionsDialog::UpdateTilingCaption(int32_t kind)
{
    auto* caption = ControlAs<QLabel>(kMaxSplitText);
    const QString maxSplit = Text(kMaxSplitString, "최대 분할");
    const QString range = Text(kRangeString, "범위");
    const bool byTopic = values_.options.byTopic != 0;
    QString text;
    if (kind == PRINT_TEXT)
        text = QStringLiteral("%1 : 1 - %2").arg(range).arg(values_.maxColumns * values_.maxRows);
    else if (kind == PRINT_MAP && byTopic)
        text = QStringLiteral("%1 : 1 X %2").arg(maxSplit).arg(values_.maxColumns * values_.maxRows);
    else
        text = QStringLiteral("%1 : %2 X %3").arg(maxSplit).arg(values_.maxColumns).arg(values_.maxRows);
    if (caption)
        caption->setText(text);
    if (kind == PRINT_MAP) {
        EnableTilingControls(values_.options.onePage != 0);
        if (auto* spin = ControlAs<tw::UpDownControl>(kRatioSpin))
            spin->SetPosition(values_.ratio);
    }
    // A kind whose bit is missing from kindMask cannot be picked.
    EnableControls({kMapRadio}, (values_.kindMask & kPrintMapEnabled) != 0);
    EnableControls({kTextRadio}, (values_.kindMask & kPrintTextEnabled) != 0);
    EnableControls({kScheduleRadio}, (values_.kindMask & kPrintScheduleEnabled) != 0);
    EnableControls({kOnePageCheck}, !byTopic);
    EnableControls(kTilingControls, kind != PRINT_MAP || (!byTopic && !values_.options.onePage));
}

// Text and schedule pass over the one-page box here, as it may still be ticked from a map while it
// is hidden.
void CPrintOptionsDialog::EnableTilingControls(bool onePage)
{
    EnableControls(kTilingControls, values_.options.printKind != PRINT_MAP || !onePage);
}

void CPrintOptionsDialog::ShowCollateControls(bool onePage)
{
    if (QWidget* collate = Control(kCollateCheck)) {
        collate->setEnabled(values_.copies > 1);
        collate->setVisible(!onePage);
    }
}

// A map on one page leaves the caller a grid of 1 by 1, whatever was measured: 3 columns and 2
// rows become 1 and 1.
void CPrintOptionsDialog::OnOK()
{
    if (values_.options.printKind == PRINT_MAP && values_.options.onePage)
        values_.maxRows = values_.maxColumns = 1;
    ResourceDialog::OnOK();
}

// Cancel leaves the same 1 by 1 grid as OK, so the grid agrees with the one-page choice either
// way.
void CPrintOptionsDialog::OnCancel()
{
    if (values_.options.printKind == PRINT_MAP && values_.options.onePage)
        values_.maxRows = values_.maxColumns = 1;
    ResourceDialog::OnCancel();
}
