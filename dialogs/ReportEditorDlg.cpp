/*
 * Runs the schedule report editor on one working copy of the settings, which its three child pages
 * edit through a shared pointer. OnInitDialog hands that pointer to the pages, creates them and
 * shows the top page. From then on ShowPage saves the page being left before it loads the next,
 * and OnOK saves the page on show and copies the result into the program's state. Preview and
 * print go through OnOK first and call the request afterwards.
 */
#include "dialogs/ReportEditorDlg.h"

#include "app/AppPrinter.h"
#include "app/AppState.h"
#include "dialogs/ReportPages.h"
#include "platform/DesktopServices.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTabBar>

namespace {

constexpr uint32_t kReportEditorDialog = 30744;
constexpr uint32_t kBarTypeCombo = 1084;
constexpr uint32_t kReportKindCombo = 1085;
constexpr uint32_t kTabArea = 1083;
constexpr uint32_t kPreviewButton = 1155;
constexpr uint32_t kPrintButton = 1156;
constexpr uint32_t kReportHelpTopic = 62089;
constexpr uint32_t kReportKindsString = 62128;
constexpr uint32_t kBarTypesString = 62129;
constexpr uint32_t kTabsString = 62130;
constexpr uint32_t kAuthorEdit = 1056;
constexpr uint32_t kTitleEdit = 1054;
constexpr uint32_t kAuthorFullString = 62172;
constexpr uint32_t kTitleFullString = 62173;
constexpr uint32_t kProductNameString = 61603;
constexpr int kPageCount = 3;
// The pages lie below the tabs, inside the tab area's frame.
constexpr int kTabsHeight = 20;
constexpr int kPageMargin = 5;

// Splits a comma-separated resource string into list entries. A string that cannot be loaded gives
// one empty entry, not an empty list.
QStringList Items(uint32_t stringId)
{
    return tw::LoadResourceString(stringId).value_or(QString()).split(QLatin1Char(','));
}

// The bar-type combo lists actual, plan and all: the reverse of the bar modes' numbering.
int32_t BarTypeOfItem(int item)
{
    // The mapping is its own inverse, so it also turns a stored bar type into a combo item: item 0
    // is BARS_ACTUAL, and BARS_ACTUAL gives item 0 again.
    return BARS_ACTUAL - item;
}

} // namespace

CReportEditorDlg::CReportEditorDlg(QWidget* parent)
    : ResourceDialog(kReportEditorDialog, parent), top_(new CReportTopInfoPage(this)),
      body_(new CReportBodyPage(this)), bottom_(new CReportBottomInfoPage(this))
{
    SetHelpTopic(kReportHelpTopic);
    InitScheduleReportSettings(working_, nullptr);
    // A child widget appears together with its parent unless it was hidden explicitly, so the
    // pages are hidden until ShowPage picks one.
    for (int32_t i = 0; i < kPageCount; ++i)
        Page(i)->hide();
}

// Gives null for an index outside the pages, including the initial -1 of current_. Callers use
// that to skip saving while no page has been shown.
CReportPage* CReportEditorDlg::Page(int32_t index) const
{
    switch (index) {
    case PAGE_TOP: return top_;
    case PAGE_BODY: return body_;
    case PAGE_BOTTOM: return bottom_;
    default: return nullptr;
    }
}

void CReportEditorDlg::SetProjectPeriod(const CCalendarDate& start, const CCalendarDate& end)
{
    projectStart_ = start;
    projectEnd_ = end;
}

bool CReportEditorDlg::OnInitDialog()
{
    auto* area = static_cast<QFrame*>(tw::ReplaceControl(this, kTabArea, new QFrame));
    if (area) {
        area->setFrameShape(QFrame::StyledPanel);
        // The tab bar exists only when the template has the tab area, which is why later uses of
        // tabs_ test it for null.
        tabs_ = new QTabBar(this);
        tabs_->setGeometry(area->x(), area->y(), area->width(), kTabsHeight);
        tabs_->setDrawBase(false);
        for (const QString& tab : Items(kTabsString).mid(0, kPageCount))
            tabs_->addTab(tab);
        // Connected after the tabs are added, since adding the first tab makes it current and
        // emits this signal.
        connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { ShowPage(index); });
    }
    if (auto* kinds = ControlAs<QComboBox>(kReportKindCombo)) {
        kinds->clear();
        kinds->addItems(Items(kReportKindsString));
        kinds->setCurrentIndex(working_.reportKind);
        // The activated signal comes from the user's choice and not from setCurrentIndex, so
        // setting the initial item does not call the handler.
        connect(kinds, &QComboBox::activated, this, [this](int index) { OnReportKind(index); });
    }
    if (auto* bars = ControlAs<QComboBox>(kBarTypeCombo)) {
        bars->clear();
        bars->addItems(Items(kBarTypesString));
        bars->setCurrentIndex(BarTypeOfItem(working_.barType));
        connect(bars, &QComboBox::activated, this, [this](int index) { OnBarType(index); });
    }
    connect(top_, &CReportTopInfoPage::EditFull, this, [this](uint32_t edit) { OnEditFull(edit); });
    for (int32_t i = 0; i < kPageCount; ++i) {
        CReportPage* page = Page(i);
        // Set before Create, because the page passes this pointer on to its sample while it sets
        // up its controls, and its handlers write through it.
        page->report = &working_;
        page->Create();
        page->hide();
    }
    top_->projectStart = projectStart_;
    top_->projectEnd = projectEnd_;
    PlacePages();
    const bool printable = printRequest_ && DefaultPrinterMetrics().has_value();
    if (auto* preview = ControlAs<QAbstractButton>(kPreviewButton)) {
        preview->setEnabled(printable);
        connect(preview, &QAbstractButton::clicked, this, [this] { OnPreview(); });
    }
    if (auto* print = ControlAs<QAbstractButton>(kPrintButton)) {
        print->setEnabled(printable);
        connect(print, &QAbstractButton::clicked, this, [this] { OnPrint(); });
    }
    ShowPage(PAGE_TOP);
    // The body page enables its own controls by report kind when it loads; the bar combo belongs
    // to the editor, so it is set here and in OnReportKind.
    if (QWidget* bars = Control(kBarTypeCombo))
        bars->setEnabled(working_.reportKind != REPORT_SHEET);
    for (QWidget* control : {Control(kReportKindCombo), Control(kBarTypeCombo), static_cast<QWidget*>(tabs_),
                             Control(kPreviewButton), Control(kPrintButton), Control(tw::IDOK), Control(tw::kHelpButton)})
        if (control)
            control->installEventFilter(this);
    return true;
}

void CReportEditorDlg::PlacePages()
{
    const QWidget* area = Control(kTabArea);
    if (!area)
        return;
    // For an area at (10, 10) of 200 by 100 the page gets (15, 35) and 190 by 70: 5 off each side,
    // and 20 more off the top for the tabs.
    const QRect display = area->geometry().adjusted(kPageMargin, kTabsHeight + kPageMargin, -kPageMargin, -kPageMargin);
    for (int32_t i = 0; i < kPageCount; ++i) {
        CReportPage* page = Page(i);
        page->setGeometry(display);
        // The pages are raised above the frame, which is their sibling and could cover them; the
        // tabs are raised last to stay on top.
        page->raise();
    }
    if (tabs_)
        tabs_->raise();
}

void CReportEditorDlg::ShowPage(int32_t index)
{
    CReportPage* page = Page(index);
    if (!page || !page->IsCreated())
        return;
    // The top page needs the project's period before it loads, as it shows these dates for the
    // whole-project kind.
    top_->projectStart = projectStart_;
    top_->projectEnd = projectEnd_;
    // Must run while current_ still names the page being left. When the same page is asked for
    // again, it is saved and loaded anew.
    if (CReportPage* current = Page(current_))
        current->Exchange(true);
    for (int32_t i = 0; i < kPageCount; ++i)
        Page(i)->hide();
    current_ = index;
    page->show();
    if (tabs_) {
        // Without the blocker, setCurrentIndex would emit currentChanged and enter ShowPage a
        // second time.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(index);
        QWidget::setTabOrder(tabs_, page);
        if (QWidget* preview = Control(kPreviewButton))
            QWidget::setTabOrder(page, preview);
    }
    page->Exchange(false);
    page->RepaintSample();
    if (tabs_)
        tabs_->setFocus();
}

void CReportEditorDlg::OnReportKind(int index)
{
    working_.reportKind = index;
    // The body page is told even while another page shows, because its column list and tier combos
    // depend on the kind.
    body_->EnableByReportKind(index);
    if (QWidget* bars = Control(kBarTypeCombo))
        bars->setEnabled(index != REPORT_SHEET);
}

void CReportEditorDlg::OnBarType(int index)
{
    working_.barType = BarTypeOfItem(index);
    body_->RepaintSample();
}

void CReportEditorDlg::OnEditFull(uint32_t edit)
{
    ShowPage(PAGE_TOP);
    // Follows ShowPage, which ends by giving the focus to the tabs.
    if (QWidget* full = top_->Control(edit))
        full->setFocus();
    // The author's and the title's limits are told; the department's, as long as the author's, is not.
    const uint32_t message = edit == kAuthorEdit ? kAuthorFullString : edit == kTitleEdit ? kTitleFullString : 0;
    if (message)
        tw::Modal().MessageBox(this, tw::LoadResourceString(message).value_or(QString()),
                               tw::LoadResourceString(kProductNameString).value_or(QStringLiteral("Thoughtweaver")),
                               tw::MB_OK | tw::MB_ICONWARNING);
}

void CReportEditorDlg::OnPreview()
{
    RequestPrint(true);
}

void CReportEditorDlg::OnPrint()
{
    RequestPrint(false);
}

void CReportEditorDlg::RequestPrint(bool preview)
{
    if (!printRequest_)
        return;
    // OnOK saves the page shown; the others were saved when they were left, and a page never shown
    // holds nothing of the report to save.
    OnOK();
    // The request receives nothing but the preview flag, so it runs after OnOK has put the
    // settings into g_scheduleReport.
    printRequest_(preview);
}

void CReportEditorDlg::OnOK()
{
    // Saved before the copy below, so that what the page's controls show is part of the layout
    // handed over.
    if (CReportPage* current = Page(current_))
        current->Exchange(true);
    Shell().g_scheduleReport = working_;
    QDialog::accept();
}

bool CReportEditorDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The page's letters work from the editor's own controls too; the tab bar keeps its arrows.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tabArrow = watched == tabs_ && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right);
        // A handled letter is swallowed here, so a combo in focus does not also use it to search
        // its items.
        if (CReportPage* page = Page(current_); page && !tabArrow && page->HandleLetter(*key))
            return true;
    }
    return ResourceDialog::eventFilter(watched, event);
}
