/*
 * Implements the three pages of the report editor, which edit one report settings object through
 * the pointer the editor gives them. Exchange(false) loads the controls from the report and
 * Exchange(true) gathers them back; in between, the handlers write each change straight into the
 * report and repaint the page's sample, which reads the same object. Loading therefore blocks
 * signals or relies on signals that only the user triggers, so that filling a control does not
 * count as an edit. The base class adds letter keys that click controls, except while a text edit
 * has the focus.
 */
#include "dialogs/ReportPages.h"

#include "dialogs/GradientDlg.h"
#include "dialogs/ReportSampleCtrl.h"
#include "platform/DesktopServices.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "schedule/ScheduleSettings.h"
#include "ui/LineStylePicker.h"
#include "ui/SmallControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <array>

namespace {

constexpr uint32_t kTopPage = 30740;
constexpr uint32_t kBodyPage = 30741;
constexpr uint32_t kBottomPage = 30742;
constexpr uint32_t kSample = 1213;

// The cell check boxes of the top and bottom pages; 1069 ("없음") does nothing.
constexpr uint32_t kLeftCheck = 1070;
constexpr uint32_t kCentreCheck = 1071;
constexpr uint32_t kRightCheck = 1072;
// Ties each check box to its bits in the table's cell mask. The top and bottom pages share this
// table but keep separate masks in the report.
constexpr std::array<std::pair<uint32_t, int32_t>, 3> kCellChecks = {
    {{kLeftCheck, ReportTableCells::kLeft}, {kCentreCheck, ReportTableCells::kCentre},
     {kRightCheck, ReportTableCells::kRight}}};

// The top and the bottom page both have a title edit with this number. Each page looks it up among
// its own controls, and the texts go to different report fields.
constexpr uint32_t kTitleEdit = 1054;

constexpr uint32_t kDepartmentEdit = 1055;
constexpr uint32_t kAuthorEdit = 1056;
constexpr uint32_t kDepartmentLabel = 1326;
constexpr uint32_t kAuthorLabel = 1328;
constexpr uint32_t kTitleLabel = 1153;
constexpr uint32_t kPeriodLabel = 1327;
constexpr uint32_t kPeriodStartPicker = 1075;
constexpr uint32_t kPeriodEndPicker = 1077;
constexpr uint32_t kPeriodCombo = 1087;
constexpr uint32_t kPeriodKindsString = 62113;
// Limits in characters for the edits: 30 for the department and the author, 60 for the title on
// both pages that have one.
constexpr int kShortTextLimit = 30;
constexpr int kTitleLimit = 60;
constexpr std::array<uint32_t, 3> kTopEdits = {kDepartmentEdit, kAuthorEdit, kTitleEdit};

// From here to the second colour level the numbers belong to the body page, and some repeat those
// of other pages: 1070 is the column list here but the left check box on the top and bottom pages,
// and 1077 is a line colour here but the period's end picker on the top page.
constexpr uint32_t kColumnList = 1070;
constexpr std::array<uint32_t, 3> kTierCombos = {1062, 1064, 1066};
constexpr uint32_t kHeaderTextColour = 1072;
constexpr uint32_t kHeaderBackColour = 1073;
constexpr uint32_t kHLineType = 1076;
constexpr uint32_t kHLineColour = 1077;
constexpr uint32_t kVLineType = 1069;
constexpr uint32_t kVLineColour = 1071;
constexpr uint32_t kLevel1Colour = 1079;
constexpr uint32_t kLevel2Colour = 1078;
constexpr std::array<uint32_t, 6> kBodyColours = {kHeaderTextColour, kHeaderBackColour, kHLineColour,
                                                  kVLineColour,      kLevel1Colour,     kLevel2Colour};
constexpr std::array<uint32_t, 2> kBodyLineTypes = {kHLineType, kVLineType};

constexpr uint32_t kLogoEdit = 1082;
constexpr uint32_t kBrowseButton = 1083;
constexpr uint32_t kPageStyleCombo = 1080;
constexpr uint32_t kCreationPicker = 1081;
constexpr uint32_t kPageStylesString = 62135;
constexpr uint32_t kPictureFilterString = 61649;
constexpr int kLogoLimit = 250;
constexpr std::array<uint32_t, 2> kBottomEdits = {kLogoEdit, kTitleEdit};

// N is deduced from the array, so the conversion receives the field's own size and no caller has
// to pass it. SetField does the same for writing.
template <size_t N>
QString FieldString(const std::array<char, N>& field)
{
    return tw::FromAnsi(tw::FieldText(field.data(), N));
}

template <size_t N>
void SetField(std::array<char, N>& field, const QString& text)
{
    tw::SetFieldText(field.data(), N, tw::ToAnsi(text));
}

CCalendarDate DateOf(const DateText& text)
{
    CCalendarDate date;
    date.SetFromText(text);
    return date;
}

// Accepts null, so callers can pass a control lookup unchecked. Signals are blocked because
// clearing and filling change the current item.
void FillFromString(QComboBox* combo, uint32_t stringId)
{
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(tw::LoadResourceString(stringId).value_or(QString()).split(QLatin1Char(',')));
}

void Enable(const tw::ResourceHost& host, std::initializer_list<uint32_t> ids, bool enabled)
{
    for (uint32_t id : ids)
        if (QWidget* control = host.Control(id))
            control->setEnabled(enabled);
}

// Blocks textChanged, whose handlers would write the text just loaded back into the report and
// repaint the sample for each edit.
void SetText(QLineEdit* edit, const QString& text)
{
    if (!edit)
        return;
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

} // namespace

// ---- The pages' share ------------------------------------------------------------------------------

void CReportPage::PrepareControls(int32_t sampleKind)
{
    // Call this after the page has replaced its template controls: the filter below goes to the
    // children that exist now, and a control put in later would not pass its keys to HandleLetter.
    sample_ = static_cast<CReportSampleCtrl*>(tw::ReplaceControl(this, kSample, new CReportSampleCtrl));
    if (sample_) {
        sample_->kind = sampleKind;
        sample_->settings = report;
    }
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void CReportPage::RepaintSample()
{
    if (sample_)
        sample_->update();
}

bool CReportPage::HandleLetter(const QKeyEvent& key)
{
    // In a text edit a letter is text to type, so the shortcuts give way to the edits the page
    // lists in TextEdits.
    const QWidget* focus = focusWidget();
    for (uint32_t edit : TextEdits())
        if (focus && focus == Control(edit))
            return false;
    for (const Letter& letter : Letters()) {
        if (!IsLetterKey(key, letter.letter))
            continue;
        QWidget* control = Control(letter.letter.control);
        // A disabled control passes its letter to the alternative, if it has one. On the top page
        // the start picker is disabled for the whole-project period, so its letter then goes to
        // the period combo.
        if (control && !control->isEnabled() && letter.alternative)
            control = Control(letter.alternative);
        ClickControl(control);
        // A matching letter counts as used even when its control does not exist, so the caller
        // stops the key there.
        return true;
    }
    return false;
}

bool CReportPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && HandleLetter(*static_cast<QKeyEvent*>(event)))
        return true;
    return PropertyPage::eventFilter(watched, event);
}

// ---- Top table -------------------------------------------------------------------------------------

CReportTopInfoPage::CReportTopInfoPage(QWidget* parent) : CReportPage(kTopPage, parent) {}

std::span<const CReportPage::Letter> CReportTopInfoPage::Letters() const
{
    // The last number of an entry is the alternative control, with 0 for none; here the start
    // picker alone has one.
    static constexpr Letter letters[] = {{{kLeftCheck, 'L', 'Y'}, 0},
                                         {{kCentreCheck, 'C', 'I'}, 0},
                                         {{kRightCheck, 'R', 'A'}, 0},
                                         {{kPeriodStartPicker, 'P', 'N'}, kPeriodCombo}};
    return letters;
}

std::span<const uint32_t> CReportTopInfoPage::TextEdits() const
{
    return kTopEdits;
}

bool CReportTopInfoPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const auto* edit = qobject_cast<const QLineEdit*>(watched);
        const bool typesCharacter = !key->text().isEmpty() && key->text().front().isPrint();
        // Catches a printable key that finds the edit full. Selected text would be replaced and so
        // makes room, and Backspace is not printable. With 30 characters in the author edit and
        // none selected, typing one more emits EditFull(1056). The key still goes on to the base
        // filter, and the edit's own maximum length rejects the character.
        if (edit && typesCharacter && !edit->hasSelectedText() && edit->text().size() >= edit->maxLength())
            for (uint32_t id : kTopEdits)
                if (Control(id) == edit)
                    emit EditFull(id);
    }
    return CReportPage::eventFilter(watched, event);
}

bool CReportTopInfoPage::OnInitDialog()
{
    for (uint32_t id : {kPeriodStartPicker, kPeriodEndPicker})
        if (auto* picker = static_cast<CScheduleDatePicker*>(tw::ReplaceControl(this, id, new CScheduleDatePicker)))
            connect(picker, &CScheduleDatePicker::PickerChanged, this, [this, id] { OnDateChanged(id); });
    PrepareControls(CReportSampleCtrl::SAMPLE_TOP);
    auto* periods = ControlAs<QComboBox>(kPeriodCombo);
    FillFromString(periods, kPeriodKindsString);
    if (periods)
        connect(periods, &QComboBox::activated, this, [this](int kind) {
            // SetPeriodKind itself sets just the pickers and the combo, so the chosen kind is
            // stored separately here.
            SetPeriodKind(kind);
            report->periodKind = kind;
        });
    for (uint32_t id : kTopEdits)
        if (auto* edit = ControlAs<QLineEdit>(id)) {
            // The limit is set before the connection, so applying it cannot call OnTextChanged.
            edit->setMaxLength(id == kTitleEdit ? kTitleLimit : kShortTextLimit);
            connect(edit, &QLineEdit::textChanged, this, [this, id] { OnTextChanged(id); });
        }
    // Uses clicked instead of toggled, because ShowChecks sets the boxes from cells_ and must not
    // call OnCell in turn.
    for (auto [id, bits] : kCellChecks)
        if (auto* box = ControlAs<QCheckBox>(id))
            connect(box, &QCheckBox::clicked, this, [this, bits = bits](bool checked) { OnCell(bits, checked); });
    // The boxes come first, since EnableCells reads them and not cells_.
    ShowChecks();
    EnableCells();
    return true;
}

void CReportTopInfoPage::ShowChecks()
{
    for (auto [id, bits] : kCellChecks)
        if (auto* box = ControlAs<QCheckBox>(id))
            box->setChecked((cells_ & bits) == bits);
}

void CReportTopInfoPage::EnableCells()
{
    const auto checked = [this](uint32_t id) {
        const auto* box = ControlAs<QCheckBox>(id);
        return box && box->isChecked();
    };
    Enable(*this, {kDepartmentLabel, kDepartmentEdit, kAuthorLabel, kAuthorEdit}, checked(kLeftCheck));
    Enable(*this, {kTitleLabel, kTitleEdit}, checked(kCentreCheck));
    const bool right = checked(kRightCheck);
    Enable(*this, {kPeriodLabel, kPeriodStartPicker, kPeriodEndPicker, kPeriodCombo}, right);
    const auto* periods = ControlAs<QComboBox>(kPeriodCombo);
    // The right cell enables both pickers above, then the period kind narrows them again. With no
    // kind selected they both stay enabled.
    if (right && periods && periods->currentIndex() >= 0)
        EnablePeriodPickers(periods->currentIndex());
}

// For a month or a week the user picks a start date and the end follows from it, so the end picker
// opens for the custom kind alone. For the whole project both dates are given and both pickers are
// closed.
void CReportTopInfoPage::EnablePeriodPickers(int32_t kind)
{
    Enable(*this, {kPeriodStartPicker}, kind != PERIOD_WHOLE_PROJECT);
    Enable(*this, {kPeriodEndPicker}, kind == PERIOD_CUSTOM);
}

void CReportTopInfoPage::OnCell(int32_t bits, bool checked)
{
    // A checked box adds its bits and an unchecked one removes them, leaving the other cells as
    // they were. EnableCells does not depend on the mask, since it reads the boxes.
    cells_ = checked ? cells_ | bits : cells_ & ~bits;
    EnableCells();
    report->topTableCells = cells_;
    RepaintSample();
}

void CReportTopInfoPage::OnTextChanged(uint32_t edit)
{
    const QString text = ControlAs<QLineEdit>(edit)->text();
    // Serves both the textChanged signal and the save in Exchange; an edit that is neither
    // department nor author is taken as the title.
    if (edit == kDepartmentEdit)
        SetField(report->department, text);
    else if (edit == kAuthorEdit)
        SetField(report->author, text);
    else
        SetField(report->title, text);
    RepaintSample();
}

// Works out the dates to show for a kind from the start date stored in the report, not from what
// the start picker shows, so a newly picked date has to be stored before the call. The custom kind
// keeps both stored dates. It sets the pickers, their enabled state and the combo; the dates reach
// the report through OnDateChanged or Exchange(true).
void CReportTopInfoPage::SetPeriodKind(int32_t kind)
{
    auto* start = ControlAs<CScheduleDatePicker>(kPeriodStartPicker);
    auto* end = ControlAs<CScheduleDatePicker>(kPeriodEndPicker);
    if (!start || !end)
        return;
    const CCalendarDate stored = DateOf(report->periodStart);
    CCalendarDate first = stored;
    CCalendarDate last = DateOf(report->periodEnd);
    if (kind == PERIOD_WHOLE_PROJECT) {
        first = projectStart;
        last = projectEnd;
    } else if (kind == PERIOD_MONTH) {
        // A stored start of 14 February 2024 gives 1 to 29 February: the first day is set to 1,
        // and the end is the stored date with its day moved to the month's last.
        first.rec.day = 1;
        last = stored;
        last.rec.day = DateDaysInMonthOf(stored.rec);
    } else if (kind == PERIOD_WEEK) {
        // Back to the first day of the week the stored start lies in.
        const int32_t week = DateWeekOfYear(stored.rec);
        // Steps back one day at a time while the week number stays the same. The second condition
        // ends the loop if subtracting a day no longer gives an earlier date.
        for (CCalendarDate before = first - 1; DateWeekOfYear(before.rec) == week && before < first; before = first - 1)
            first = before;
        // Six days on, so that the period covers seven days with the first one counted.
        last = first + 6;
    }
    start->ShowDate(first);
    end->ShowDate(last);
    // While the right cell is unchecked the pickers stay disabled, as EnableCells left them.
    if (const auto* box = ControlAs<QCheckBox>(kRightCheck); box && box->isChecked())
        EnablePeriodPickers(kind);
    if (auto* periods = ControlAs<QComboBox>(kPeriodCombo)) {
        const QSignalBlocker quiet(periods);
        // A kind the combo does not list clears the selection; OnDateChanged then ignores the
        // pickers until a kind is chosen.
        periods->setCurrentIndex(kind >= 0 && kind < periods->count() ? kind : -1);
    }
}

void CReportTopInfoPage::OnDateChanged(uint32_t picker)
{
    const auto* periods = ControlAs<QComboBox>(kPeriodCombo);
    if (!periods || periods->currentIndex() < 0)
        return;
    const DateText chosen = GetDateFromDateTimeCtrl(*ControlAs<CScheduleDatePicker>(picker));
    if (picker == kPeriodStartPicker) {
        // Stored first, because SetPeriodKind calculates from it. With the month kind, picking 10
        // March shows 1 to 31 March.
        report->periodStart = chosen;
        SetPeriodKind(periods->currentIndex());
    } else {
        report->periodEnd = chosen;
    }
    RepaintSample();
}

// Does nothing without a report or either picker. The editor calls it with true when the page is
// left or the editor closes, and with false after the page is shown.
void CReportTopInfoPage::Exchange(bool save)
{
    auto* start = ControlAs<CScheduleDatePicker>(kPeriodStartPicker);
    auto* end = ControlAs<CScheduleDatePicker>(kPeriodEndPicker);
    if (!report || !start || !end)
        return;
    if (save) {
        // The mask is built anew from the boxes, so it matches what the page shows whatever cells_
        // held.
        cells_ = 0;
        for (auto [id, bits] : kCellChecks)
            if (const auto* box = ControlAs<QCheckBox>(id); box && box->isChecked())
                cells_ |= bits;
        report->topTableCells = cells_;
        for (uint32_t id : kTopEdits)
            OnTextChanged(id);
        // Takes the dates as shown, including those SetPeriodKind worked out for a month, a week
        // or the project. The kind needs no saving here, as the combo's handler has already stored
        // it.
        report->periodStart = GetDateFromDateTimeCtrl(*start);
        report->periodEnd = GetDateFromDateTimeCtrl(*end);
        return;
    }
    SetText(ControlAs<QLineEdit>(kDepartmentEdit), FieldString(report->department));
    SetText(ControlAs<QLineEdit>(kAuthorEdit), FieldString(report->author));
    SetText(ControlAs<QLineEdit>(kTitleEdit), FieldString(report->title));
    // The order matters: ShowChecks needs the mask and EnableCells needs the boxes. SetPeriodKind
    // comes after both because it reads the right box and sets the pickers for the loaded kind,
    // while EnableCells still went by the combo's previous item.
    cells_ = report->topTableCells;
    ShowChecks();
    EnableCells();
    SetPeriodKind(report->periodKind);
    if (sample_)
        sample_->settings = report;
}

// ---- Body -----------------------------------------------------------------------------------------

CReportBodyPage::CReportBodyPage(QWidget* parent) : CReportPage(kBodyPage, parent) {}

std::span<const CReportPage::Letter> CReportBodyPage::Letters() const
{
    static constexpr Letter letters[] = {
        {{kHeaderTextColour, 'T', 'L'}, 0}, {{kHeaderBackColour, 'B', 'G'}, 0}, {{kHLineType, 'Y', 'R'}, 0},
        {{kHLineColour, 'C', 'C'}, 0},      {{kVLineType, 'P', 'O'}, 0},        {{kVLineColour, 'O', 'E'}, 0},
        {{kLevel1Colour, 'E', 'F'}, 0},     {{kLevel2Colour, ':', 'D'}, 0}};
    return letters;
}

namespace {

// Returns a reference, so one mapping from control to field serves loading and saving. Callers
// pass numbers from kBodyColours; a number without its own case ends at the second level's colour,
// so a new colour button needs a case here.
uint32_t& ColourField(CScheduleReportSettings& report, uint32_t id)
{
    switch (id) {
    case kHeaderTextColour: return report.headerTextColor;
    case kHeaderBackColour: return report.headerBackColor;
    case kHLineColour: return report.hLineColor;
    case kVLineColour: return report.vLineColor;
    case kLevel1Colour: return report.level1Color;
    default: return report.level2Color;
    }
}

int32_t& LineTypeField(CScheduleReportSettings& report, uint32_t id)
{
    // Any number but the horizontal line's means the vertical line's type.
    return id == kHLineType ? report.hLineType : report.vLineType;
}

} // namespace

bool CReportBodyPage::OnInitDialog()
{
    // The click handler is attached only after the template control has been replaced, so that the
    // number leads to the new button.
    for (uint32_t id : kBodyColours)
        if (tw::ReplaceControl(this, id, new CFillColorButton))
            OnClicked(id, [this, id] { OnPickerChanged(id); });
    for (uint32_t id : kBodyLineTypes)
        if (tw::ReplaceControl(this, id, new CHCustomButton(SAMPLE_PEN)))
            OnClicked(id, [this, id] { OnPickerChanged(id); });
    PrepareControls(CReportSampleCtrl::SAMPLE_BODY);
    if (auto* list = ControlAs<QListWidget>(kColumnList)) {
        // In this mode a click toggles one row and leaves the others, so the selection works as a
        // set of shown columns.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { OnColumnList(); });
    }
    for (size_t tier = 0; tier < kTierCombos.size(); ++tier)
        if (auto* combo = ControlAs<QComboBox>(kTierCombos[tier])) {
            // The same tier > 0 flag goes to TierItemOfCode on loading. The two calls must agree,
            // or a stored code could select the wrong item.
            FillTierCombo(*combo, tier > 0);
            connect(combo, &QComboBox::activated, this, [this, tier](int item) { OnTier(tier, item); });
        }
    return true;
}

// A bar chart opens the tier combos and a sheet opens the column list; any other kind closes both.
// The editor calls this when the kind changes, and Exchange(false) calls it after loading.
void CReportBodyPage::EnableByReportKind(int32_t kind)
{
    for (uint32_t id : kTierCombos)
        Enable(*this, {id}, kind == REPORT_BAR_CHART);
    Enable(*this, {kColumnList}, kind == REPORT_SHEET);
    RepaintSample();
}

void CReportBodyPage::OnColumnList()
{
    auto* list = ControlAs<QListWidget>(kColumnList);
    // Only the current row is brought up to date here; Exchange(true) later goes through every
    // row. With no current row, or one beyond the report's columns, nothing changes.
    const int row = list ? list->currentRow() : -1;
    if (!report || row < 0 || size_t(row) >= report->columns.size())
        return;
    CScheduleColumn& column = report->columns[size_t(row)];
    if (row == 0) {
        // The topic names always show.
        const QSignalBlocker quiet(list);
        list->item(0)->setSelected(true);
        column.flags |= CScheduleColumn::FLAG_SHOWN;
    } else if (list->item(row)->isSelected()) {
        column.flags |= CScheduleColumn::FLAG_SHOWN;
    } else {
        column.flags &= ~CScheduleColumn::FLAG_SHOWN;
    }
    RepaintSample();
}

void CReportBodyPage::OnTier(size_t tier, int item)
{
    // The code depends on the item alone, so the same item index means the same code in all three
    // combos.
    report->tiers[tier] = TierCodeOfItem(item);
    RepaintSample();
}

void CReportBodyPage::OnPickerChanged(uint32_t id)
{
    // The control's type decides which field is written: a colour button goes to ColourField, a
    // line button to LineTypeField. A number that leads to neither leaves the report alone and
    // just repaints.
    if (const auto* colour = ControlAs<CFillColorButton>(id))
        ColourField(*report, id) = colour->color;
    else if (const auto* type = ControlAs<CHCustomButton>(id))
        LineTypeField(*report, id) = type->selectedIndex;
    RepaintSample();
}

void CReportBodyPage::Exchange(bool save)
{
    auto* list = ControlAs<QListWidget>(kColumnList);
    if (!report || !list)
        return;
    if (save) {
        // Row n stands for columns[n]. The loop stops at the shorter of the two, so a list that is
        // still empty changes no flags.
        for (int row = 0; row < list->count() && size_t(row) < report->columns.size(); ++row) {
            CScheduleColumn& column = report->columns[size_t(row)];
            column.flags = list->item(row)->isSelected() ? column.flags | CScheduleColumn::FLAG_SHOWN
                                                         : column.flags & ~CScheduleColumn::FLAG_SHOWN;
        }
        // A combo without a selection keeps the tier's stored code.
        for (size_t tier = 0; tier < kTierCombos.size(); ++tier)
            if (const auto* combo = ControlAs<QComboBox>(kTierCombos[tier]); combo && combo->currentIndex() >= 0)
                report->tiers[tier] = TierCodeOfItem(combo->currentIndex());
        // Saving reuses the click handler, which reads each picker's present value into its field.
        for (uint32_t id : kBodyColours)
            OnPickerChanged(id);
        for (uint32_t id : kBodyLineTypes)
            OnPickerChanged(id);
        return;
    }
    {
        // Clearing and selecting rows would otherwise call OnColumnList, which writes the flags of
        // the very columns being read here.
        const QSignalBlocker quiet(list);
        list->clear();
        for (const CScheduleColumn& column : report->columns) {
            // Added in column order, which makes the row number the column index that OnColumnList
            // and the save rely on.
            list->addItem(FieldString(column.title));
            list->item(list->count() - 1)->setSelected(column.IsShown());
        }
    }
    for (size_t tier = 0; tier < kTierCombos.size(); ++tier)
        if (auto* combo = ControlAs<QComboBox>(kTierCombos[tier]))
            if (const int32_t item = TierItemOfCode(report->tiers[tier], tier > 0); item >= 0)
                combo->setCurrentIndex(item);
    for (uint32_t id : kBodyColours)
        if (auto* button = ControlAs<CFillColorButton>(id))
            button->SetColor(ColourField(*report, id));
    for (uint32_t id : kBodyLineTypes)
        if (auto* button = ControlAs<CHCustomButton>(id))
            button->SetSelection(LineTypeField(*report, id));
    if (sample_)
        sample_->settings = report;
    // Comes last and also repaints the sample, now that it points at the loaded report.
    EnableByReportKind(report->reportKind);
}

// ---- Bottom table ----------------------------------------------------------------------------------

CReportBottomInfoPage::CReportBottomInfoPage(QWidget* parent) : CReportPage(kBottomPage, parent) {}

std::span<const CReportPage::Letter> CReportBottomInfoPage::Letters() const
{
    static constexpr Letter letters[] = {{{kLeftCheck, 'E', 'O'}, 0},
                                         {{kCentreCheck, 'C', 'I'}, 0},
                                         {{kRightCheck, 'R', 'N'}, 0},
                                         {{kCreationPicker, 'W', 'D'}, 0}};
    return letters;
}

std::span<const uint32_t> CReportBottomInfoPage::TextEdits() const
{
    return kBottomEdits;
}

bool CReportBottomInfoPage::OnInitDialog()
{
    if (auto* picker = static_cast<CScheduleDatePicker*>(
            tw::ReplaceControl(this, kCreationPicker, new CScheduleDatePicker)))
        connect(picker, &CScheduleDatePicker::PickerChanged, this, [this, picker] {
            // Like the other handlers of this page, writes directly into the report, so the sample
            // can repaint from it at once.
            report->creationDate = GetDateFromDateTimeCtrl(*picker);
            RepaintSample();
        });
    PrepareControls(CReportSampleCtrl::SAMPLE_BOTTOM);
    auto* styles = ControlAs<QComboBox>(kPageStyleCombo);
    // Filled before the handler is connected and before Exchange checks the stored style against
    // the number of items.
    FillFromString(styles, kPageStylesString);
    if (styles)
        connect(styles, &QComboBox::activated, this, [this](int style) {
            report->pageNumberStyle = style;
            RepaintSample();
        });
    if (auto* logo = ControlAs<QLineEdit>(kLogoEdit)) {
        logo->setMaxLength(kLogoLimit);
        connect(logo, &QLineEdit::textChanged, this, [this](const QString& text) {
            SetField(report->logoPath, text);
            RepaintSample();
        });
    }
    if (auto* title = ControlAs<QLineEdit>(kTitleEdit)) {
        title->setMaxLength(kTitleLimit);
        connect(title, &QLineEdit::textChanged, this, [this](const QString& text) {
            SetField(report->bottomTitle, text);
            RepaintSample();
        });
    }
    for (auto [id, bits] : kCellChecks)
        if (auto* box = ControlAs<QCheckBox>(id))
            connect(box, &QCheckBox::clicked, this, [this, bits = bits](bool checked) { OnCell(bits, checked); });
    OnClicked(kBrowseButton, [this] { OnBrowseLogo(); });
    ShowChecks();
    EnableCells();
    return true;
}

void CReportBottomInfoPage::ShowChecks()
{
    for (auto [id, bits] : kCellChecks)
        if (auto* box = ControlAs<QCheckBox>(id))
            box->setChecked((cells_ & bits) == bits);
}

// The left cell holds the logo, the centre one the title, and the right one the page number style
// and creation date. Each group can be edited only while its box is checked.
void CReportBottomInfoPage::EnableCells()
{
    const auto checked = [this](uint32_t id) {
        const auto* box = ControlAs<QCheckBox>(id);
        return box && box->isChecked();
    };
    Enable(*this, {kLogoEdit, kBrowseButton}, checked(kLeftCheck));
    Enable(*this, {kTitleEdit}, checked(kCentreCheck));
    Enable(*this, {kPageStyleCombo, kCreationPicker}, checked(kRightCheck));
}

void CReportBottomInfoPage::OnCell(int32_t bits, bool checked)
{
    // Works as on the top page, but the mask goes to bottomTableCells.
    cells_ = checked ? cells_ | bits : cells_ & ~bits;
    EnableCells();
    report->bottomTableCells = cells_;
    RepaintSample();
}

void CReportBottomInfoPage::OnBrowseLogo()
{
    auto* logo = ControlAs<QLineEdit>(kLogoEdit);
    if (!logo)
        return;
    tw::FileChoice choice;
    choice.defaultExtension = QStringLiteral("*.bmp");
    // The dialog starts from the path now in the edit.
    choice.fileName = logo->text();
    choice.filter = tw::LoadResourceString(kPictureFilterString).value_or(QString());
    choice.overwritePrompt = true;
    // Signals are not blocked here on purpose: textChanged stores the path in the report and
    // repaints the sample. When no file is chosen the edit keeps its text.
    if (const std::optional<QString> chosen = tw::Modal().ChooseFile(this, choice))
        logo->setText(*chosen);
}

void CReportBottomInfoPage::Exchange(bool save)
{
    auto* picker = ControlAs<CScheduleDatePicker>(kCreationPicker);
    auto* styles = ControlAs<QComboBox>(kPageStyleCombo);
    if (!report || !picker || !styles)
        return;
    if (save) {
        cells_ = 0;
        for (auto [id, bits] : kCellChecks)
            if (const auto* box = ControlAs<QCheckBox>(id); box && box->isChecked())
                cells_ |= bits;
        report->bottomTableCells = cells_;
        SetField(report->logoPath, ControlAs<QLineEdit>(kLogoEdit)->text());
        SetField(report->bottomTitle, ControlAs<QLineEdit>(kTitleEdit)->text());
        // With no style selected this stores -1, which the load below turns back into no
        // selection.
        report->pageNumberStyle = styles->currentIndex();
        report->creationDate = GetDateFromDateTimeCtrl(*picker);
        return;
    }
    SetText(ControlAs<QLineEdit>(kLogoEdit), FieldString(report->logoPath));
    SetText(ControlAs<QLineEdit>(kTitleEdit), FieldString(report->bottomTitle));
    {
        const QSignalBlocker quiet(styles);
        // A stored style outside the list selects nothing: with four items, 7 gives -1. The
        // blocker keeps the change from being signalled.
        styles->setCurrentIndex(report->pageNumberStyle >= 0 && report->pageNumberStyle < styles->count()
                                    ? report->pageNumberStyle
                                    : -1);
    }
    picker->ShowDate(DateOf(report->creationDate));
    // The mask, then the boxes, then the enabled state: each step reads what the one before it
    // set.
    cells_ = report->bottomTableCells;
    ShowChecks();
    EnableCells();
    if (sample_)
        sample_->settings = report;
}
