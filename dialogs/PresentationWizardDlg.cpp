/*
 * Runs a step-by-step dialog that asks how a map is to be presented, then replaces the sheet's
 * slides with a set built from the answers. Attach hands over the sheet and expands its topics,
 * and the destructor undoes that, so the sheet has to outlive the dialog. OnNext turns the checked
 * radio into a stored choice and picks the next page, while ShowPage fills the shared labels,
 * buttons and radios for it. The slides stay untouched until the confirm page is passed, when
 * BuildPresentation reads the stored choices and measures topic areas for the views.
 */
#include "dialogs/PresentationWizardDlg.h"

#include "model/Topic.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "sheet/MapSheet.h"
#include "sheet/PresentationSlide.h"
#include "ui/HoverLinkText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace {

constexpr uint32_t kWizardDialog = 201;
constexpr uint32_t kNextButton = 1330;
constexpr uint32_t kBackButton = 1332;
constexpr uint32_t kCancelButton = 2;
constexpr uint32_t kPicture = 1110;
constexpr uint32_t kPictureBitmap = 227;
constexpr uint32_t kHeaderBand = 1320;
constexpr uint32_t kHeaderLine = 1108;
constexpr uint32_t kHelpTopic = 62087;
constexpr uint32_t kButtonTexts = 62169; // next, create, finish
constexpr uint32_t kSummaryHeading = 62163;
constexpr uint32_t kDoneText = 62164;
constexpr int32_t kAreaMargin = 80;
constexpr int32_t kHeaderLineY = 51;

// Per page: the title string and the choices string (0: none).
struct PageStrings {
    uint32_t title;
    uint32_t choices;
};
// ShowPage indexes this table with the page value, so the rows must stay in the order of the page
// constants. The choice texts of a row stand in the order of the radios, which the radio functions
// below and OnNext depend on.
constexpr std::array<PageStrings, 6> kPages = {{
    {62157, 62165},
    {62158, 62167},
    {62160, 62168},
    {62159, 62166},
    {62161, 0},
    {62162, 0},
}};

QStringList SplitString(uint32_t id)
{
    // The comma separates the parts, so a part cannot itself contain one. A string that fails to
    // load gives a list with one empty part.
    return tw::LoadResourceString(id).value_or(QString()).split(u',');
}

QString Item(uint32_t id, int index)
{
    // An index past the last part gives an empty string, not an error, so a short resource string
    // just leaves its text blank.
    return SplitString(id).value(index);
}

// The radio a choice is shown as, on its page.
int StartRadio(int16_t choice)
{
    // The inverse of the array in OnNext's start page: both must change together, or going back
    // would check a different radio from the one picked. Other values fall to radio 0.
    return choice == CPresentationWizardDlg::START_FIRST_LEVEL ? 1
           : choice == CPresentationWizardDlg::START_ALL       ? 2
                                                               : 0;
}
int ShowRadio(int16_t choice)
{
    return choice == CPresentationWizardDlg::SHOW_LEVEL_BY_LEVEL ? 1 : 0;
}
int EffectRadio(int16_t choice)
{
    // Has to agree with OnNext, which stores EFFECT_APPEAR plus the radio index: index 0 comes
    // back as 0, and EFFECT_PUSH_IN must lie two above EFFECT_APPEAR to come back as 2.
    return choice == CPresentationWizardDlg::EFFECT_APPEAR    ? 0
           : choice == CPresentationWizardDlg::EFFECT_PUSH_IN ? 2
                                                              : 1;
}
int MovementRadio(int16_t choice)
{
    return choice == CPresentationWizardDlg::MOVE_NONE ? 2 : choice == CPresentationWizardDlg::MOVE_PER_CENTRAL ? 0 : 1;
}

// Bit flags: 1 | 2 asks for the branch line and the subtree together, and OWN sets no bit.
enum AreaParts : int { OWN = 0, WITH_BRANCH_LINE = 1, WITH_SUBTREE = 2 };

// A topic grown by its parts (and branch line, and visible subtree, as asked), not yet inflated.
tw::Rect TopicArea(const CTopic& topic, int parts)
{
    tw::Rect area = topic.rect;
    topic.UnionOwnBounds(area, (parts & WITH_BRANCH_LINE) != 0);
    // Only what is visible counts, so the result depends on which topics are expanded at the time
    // of the call.
    if (parts & WITH_SUBTREE)
        topic.UnionVisibleSubtree(area);
    return area;
}

tw::Rect Inflated(tw::Rect r)
{
    r.Inflate(kAreaMargin, kAreaMargin);
    return r;
}

// A central topic with the first level of its children, each child with its branch line.
tw::Rect FirstLevelArea(const CTopic& topic)
{
    // Children are measured without their own subtrees, so deeper levels do not widen the view. A
    // topic without children gives just its own area.
    tw::Rect area = TopicArea(topic, OWN);
    for (void* entry : topic.children)
        if (const auto* child = static_cast<const CTopic*>(entry))
            area.Union(area, TopicArea(*child, WITH_BRANCH_LINE));
    return Inflated(area);
}

} // namespace

CPresentationWizardDlg::CPresentationWizardDlg(QWidget* parent) : ResourceDialog(kWizardDialog, parent)
{
    SetHelpTopic(kHelpTopic);
}

CPresentationWizardDlg::~CPresentationWizardDlg()
{
    // Runs after finishing as well as after cancelling, so the expansion made by Attach is undone
    // either way. Without an attached sheet there is nothing to restore.
    if (!sheet_)
        return;
    for (void* entry : sheet_->topLevel)
        if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_TOPIC)
            static_cast<CTopic*>(object)->RestoreExpanded();
}

void CPresentationWizardDlg::Attach(CMapSheet* sheet)
{
    sheet_ = sheet;
    if (!sheet_)
        return;
    // The top level also holds objects that are not topics, so the kind is checked before the cast
    // to CTopic. Each topic treated here gets its matching RestoreExpanded in the destructor.
    for (void* entry : sheet_->topLevel)
        if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_TOPIC)
            static_cast<CTopic*>(object)->ExpandAllRemember();
}

bool CPresentationWizardDlg::OnInitDialog()
{
    auto* picture = qobject_cast<QLabel*>(Control(kPicture));
    QWidget* band = Control(kHeaderBand);
    QWidget* line = Control(kHeaderLine);
    QWidget* back = Control(kBackButton);
    // The later code uses these controls without checking them again, so a dialog template that
    // lacks one stops the setup here.
    if (!picture || !band || !line || !back || !Control(kNextButton) || !Control(kCancelButton))
        return false;
    const int width = this->width();
    if (const tw::ResourceModule* module = tw::ResourcesInUse())
        picture->setPixmap(QPixmap::fromImage(module->Image(TwImageBitmap, kPictureBitmap, picture->size())));
    if (picture->width() < width)
        picture->move(width - picture->width(), picture->y());
    // Placed after the picture has moved to the right edge, because the band fills exactly the
    // space left of it. Lowering it keeps the titles in front.
    band->setGeometry(0, picture->y(), picture->x(), picture->height());
    band->setAutoFillBackground(true);
    band->setBackgroundRole(QPalette::Base);
    band->lower();
    line->setGeometry(0, kHeaderLineY, width, 2);
    back->setEnabled(false);

    const int fontHeight = QFontInfo(font()).pixelSize();
    title_ = new CHoverLinkText(this);
    title_->setGeometry(15, 7, width - 30, 18);
    title_->SetBold(1);
    title_->SetTextHeight(fontHeight + 1);
    subtitle_ = new CHoverLinkText(this);
    subtitle_->setGeometry(37, 30, width - 74, 18);
    subtitle_->SetTextHeight(fontHeight);
    body_ = new CHoverLinkText(this);
    body_->setGeometry(19, 62, width - 38, 128);
    body_->SetTextHeight(fontHeight);
    body_->hide();
    // The radios are created once and shared by the pages; ShowPage gives them new texts and hides
    // those without one. The dialog is their parent and deletes them.
    for (int i = 0; i < kChoiceCount; ++i) {
        choices_[size_t(i)] = new QRadioButton(this);
        choices_[size_t(i)]->setFont(font());
    }
    title_->show();
    subtitle_->show();

    OnClicked(kNextButton, [this] { OnNext(); });
    OnClicked(kBackButton, [this] { OnBack(); });
    ShowPage(PAGE_START);
    return true;
}

// The last page has only this button left, relabelled by ShowPage, so pressing it there must count
// as success.
void CPresentationWizardDlg::OnCancel()
{
    // Once the presentation is built, every way out reports it.
    if (page_ == PAGE_DONE)
        QDialog::accept();
    else
        QDialog::reject();
}

void CPresentationWizardDlg::ShowPage(int16_t page)
{
    // Saved before page_ changes, since two paths lead to the confirm page and OnBack needs to
    // know which was taken. Back stays enabled on the confirm page because both pages before it
    // enable it.
    previousPage_ = page_;
    page_ = page;
    const QStringList title = SplitString(kPages[size_t(page)].title);
    title_->SetText(title.value(0));
    subtitle_->SetText(title.value(1));
    auto* next = ControlAs<QPushButton>(kNextButton);
    auto* back = ControlAs<QPushButton>(kBackButton);
    auto* cancel = ControlAs<QPushButton>(kCancelButton);
    if (page <= PAGE_MOVEMENT) {
        body_->hide();
        back->setEnabled(page != PAGE_START);
    } else if (page == PAGE_CONFIRM) {
        ShowSummary();
        body_->show();
    } else {
        body_->SetText(tw::LoadResourceString(kDoneText).value_or(QString()));
        body_->show();
        next->hide();
        back->hide();
        cancel->setText(Item(kButtonTexts, 2));
        cancel->setDefault(true);
        cancel->setFocus();
    }
    if (page != PAGE_DONE) {
        // The same button reads differently on the confirm page, where pressing it builds the
        // slides. On the done page it is hidden, so default and focus have already gone to the
        // cancel button.
        next->setText(Item(kButtonTexts, page == PAGE_CONFIRM ? 1 : 0));
        next->setDefault(true);
        next->setFocus();
    }
    const QStringList texts = kPages[size_t(page)].choices ? SplitString(kPages[size_t(page)].choices) : QStringList();
    for (int i = 0; i < kChoiceCount; ++i) {
        QRadioButton* radio = choices_[size_t(i)];
        radio->setText(texts.value(i));
        radio->setVisible(!texts.value(i).isEmpty());
    }
    LayoutChoices();
    update();
}

void CPresentationWizardDlg::LayoutChoices()
{
    const QFontMetrics metrics(font());
    // The & only marks the shortcut key and is not drawn, so "&Yes" is measured as "Yes". The
    // widest text sets the width of the whole column.
    int widest = 0;
    for (QRadioButton* radio : choices_)
        if (!radio->text().isEmpty())
            widest = std::max(widest, metrics.horizontalAdvance(QString(radio->text()).remove(u'&')));
    // Room for the radio's own mark beside the text.
    const int mark = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 8;
    const int height = std::max(metrics.height(), style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight));
    // Centres the column on its text width: in a dialog 500 wide with a widest text of 200, x is
    // (500 - 200 - 5) / 2 + 5 = 152. The rows then follow at steps of height + 3, and radios
    // without text take no row.
    const int x = (this->width() - widest - 5) / 2 + 5;
    int y = (this->height() - 200) / 2 + 65;
    for (QRadioButton* radio : choices_) {
        if (radio->text().isEmpty())
            continue;
        radio->setGeometry(x, y, widest + 5 + mark, height);
        y += height + 3;
    }
    // Radios of one parent exclude each other: none is checked before the page's own.
    for (QRadioButton* radio : choices_) {
        // Qt does not let the checked radio of an exclusive group be unchecked, so exclusivity is
        // lifted while the old page's mark is cleared.
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
    // Stays -1 on pages without choices, which leaves the radios unchecked. On the others the
    // stored choice is shown again, so going back keeps the earlier answer.
    int checked = -1;
    switch (page_) {
    case PAGE_START: checked = StartRadio(startChoice); break;
    case PAGE_SHOW: checked = ShowRadio(showChoice); break;
    case PAGE_EFFECT: checked = EffectRadio(effectChoice); break;
    case PAGE_MOVEMENT: checked = MovementRadio(movementChoice); break;
    default: break;
    }
    if (checked >= 0)
        choices_[size_t(checked)]->setChecked(true);
}

int CPresentationWizardDlg::CheckedChoice() const
{
    // isHidden reports the radio's own state, so the answer does not depend on the dialog being on
    // screen already.
    for (int i = 0; i < kChoiceCount; ++i)
        if (!choices_[size_t(i)]->isHidden() && choices_[size_t(i)]->isChecked())
            return i;
    return -1;
}

void CPresentationWizardDlg::OnNext()
{
    const int radio = CheckedChoice();
    // The confirm page has no radios and yields -1, so it alone may go on without a choice.
    if (radio < 0 && page_ != PAGE_CONFIRM)
        return;
    switch (page_) {
    case PAGE_START:
        startChoice = std::array<int16_t, 3>{START_CENTRAL_ONLY, START_FIRST_LEVEL, START_ALL}[size_t(radio)];
        // With all topics shown from the start there is nothing to reveal step by step, so the
        // show and effect pages are skipped and the movement page is asked instead.
        ShowPage(startChoice == START_ALL ? PAGE_MOVEMENT : PAGE_SHOW);
        break;
    case PAGE_SHOW:
        showChoice = radio == 0 ? SHOW_ALL_AT_ONCE : SHOW_LEVEL_BY_LEVEL;
        ShowPage(PAGE_EFFECT);
        break;
    case PAGE_EFFECT:
        effectChoice = int16_t(EFFECT_APPEAR + radio);
        ShowPage(PAGE_CONFIRM);
        break;
    case PAGE_MOVEMENT:
        movementChoice = std::array<int16_t, 3>{MOVE_PER_CENTRAL, MOVE_PER_FIRST_LEVEL, MOVE_NONE}[size_t(radio)];
        ShowPage(PAGE_CONFIRM);
        break;
    case PAGE_CONFIRM:
        if (sheet_) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            BuildPresentation();
            QApplication::restoreOverrideCursor();
        }
        ShowPage(PAGE_DONE);
        break;
    default: break;
    }
}

void CPresentationWizardDlg::OnBack()
{
    switch (page_) {
    case PAGE_SHOW:
    case PAGE_MOVEMENT: ShowPage(PAGE_START); break;
    case PAGE_EFFECT: ShowPage(PAGE_SHOW); break;
    // Returns to the effect or the movement page, whichever led here.
    case PAGE_CONFIRM: ShowPage(previousPage_); break;
    default: break;
    }
}

QString CPresentationWizardDlg::SummaryLine(const QString& choiceText) const
{
    QString text = QString(choiceText).remove(u'&');
    // Drops an explanation in brackets: "All (slow)" becomes "All ". A text that starts with a
    // bracket is kept whole, so the line does not end up empty.
    if (const qsizetype bracket = text.indexOf(u'('); bracket > 0)
        text.truncate(bracket);
    return text.isEmpty() ? QString() : QStringLiteral("\r\n\n   - ") + text;
}

void CPresentationWizardDlg::ShowSummary()
{
    QString summary = tw::LoadResourceString(kSummaryHeading).value_or(QString());
    summary += SummaryLine(Item(kPages[PAGE_START].choices, StartRadio(startChoice)));
    // Reads the stored choices, not the radios, and lists only those BuildPresentation will use on
    // the same path.
    if (startChoice == START_ALL) {
        summary += SummaryLine(Item(kPages[PAGE_MOVEMENT].choices, MovementRadio(movementChoice)));
    } else {
        summary += SummaryLine(Item(kPages[PAGE_SHOW].choices, ShowRadio(showChoice)));
        summary += SummaryLine(Item(kPages[PAGE_EFFECT].choices, EffectRadio(effectChoice)));
    }
    body_->SetText(summary);
}

void CPresentationWizardDlg::AddMoveSlide(const tw::Rect& view)
{
    auto* slide = new CPresentationSlide;
    slide->slideKind = 1; // on a click
    slide->values[3] = 3; // the program's step
    slide->viewRect = view;
    // The sheet's list keeps the pointer; nothing here deletes the slide. Slides play in the order
    // they are added, so callers add the move before the slides that belong to the new view.
    sheet_->slides.Add(slide);
}

void CPresentationWizardDlg::BuildPresentation()
{
    // Earlier slides go first, even when the choices lead to no new ones.
    sheet_->ClearSlides();
    auto* first = static_cast<CTopic*>(sheet_->GetRootTopic(0));
    // An empty map, or everything shown without movement, needs no slides: an empty rectangle is
    // set for the whole-map slide and the work ends.
    if (sheet_->topics.IsEmpty() || !first || (startChoice == START_ALL && movementChoice == MOVE_NONE)) {
        sheet_->SetWholeMapSlide({});
        return;
    }
    const auto centralTopics = [this] {
        std::vector<CTopic*> list;
        for (int32_t n = 0; CMapObject* object = sheet_->GetRootTopic(n); ++n)
            list.push_back(static_cast<CTopic*>(object));
        return list;
    }();
    const bool perLevel = showChoice == SHOW_LEVEL_BY_LEVEL;

    if (startChoice == START_ALL && movementChoice == MOVE_PER_CENTRAL) {
        // The first central topic is the opening view, so moves start with the second: three
        // central topics give the opening view and two move slides.
        sheet_->SetWholeMapSlide(Inflated(TopicArea(*first, WITH_SUBTREE)));
        for (size_t n = 1; n < centralTopics.size(); ++n)
            AddMoveSlide(Inflated(TopicArea(*centralTopics[n], WITH_SUBTREE)));
    } else if (startChoice == START_ALL) {
        // Opens on the first central topic, then visits its children one by one before moving to
        // the next central topic. Two central topics with 2 and 3 children give 2 + 1 + 3 = 6 move
        // slides.
        sheet_->SetWholeMapSlide(Inflated(TopicArea(*first, WITH_BRANCH_LINE | WITH_SUBTREE)));
        for (size_t n = 0; n < centralTopics.size(); ++n) {
            if (n > 0)
                AddMoveSlide(Inflated(TopicArea(*centralTopics[n], WITH_SUBTREE)));
            for (void* entry : centralTopics[n]->children)
                if (const auto* child = static_cast<const CTopic*>(entry))
                    AddMoveSlide(Inflated(TopicArea(*child, WITH_SUBTREE)));
        }
    } else if (startChoice == START_CENTRAL_ONLY) {
        first->CollapseAll(nullptr, nullptr);
        sheet_->SetWholeMapSlide(Inflated(TopicArea(*first, OWN)));
        for (size_t n = 0; n < centralTopics.size(); ++n) {
            if (n > 0)
                AddMoveSlide(Inflated(TopicArea(*centralTopics[n], OWN)));
            // Follows the move to this topic, so its contents appear once the view is there. The
            // effect and level choices matter only on this path and the next.
            centralTopics[n]->AppendSlides(effectChoice, perLevel);
        }
    } else {
        first->CollapseAll(nullptr, nullptr);
        // Reopens one level after the full collapse, so that the first-level topics stand on the
        // opening view.
        first->ExpandLevel(nullptr, -1);
        sheet_->SetWholeMapSlide(FirstLevelArea(*first));
        for (size_t n = 0; n < centralTopics.size(); ++n) {
            if (n > 0)
                AddMoveSlide(FirstLevelArea(*centralTopics[n]));
            // The slides are appended per child, not for the central topic, because the first
            // level is already on view and only what lies below it remains to be shown.
            for (void* entry : centralTopics[n]->children)
                if (auto* child = static_cast<CTopic*>(entry))
                    child->AppendSlides(effectChoice, perLevel);
        }
    }
}
