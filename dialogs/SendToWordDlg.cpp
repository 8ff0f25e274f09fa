/*
 * Maps sixteen topic and note rows to template styles and collects the export options. TakeStyles
 * fills rowStyles_ with template style indexes by matching default names, and FillStyleList and
 * FillStyleCombo show the result. A double click lays the combo box over a row, then OnStyleChosen
 * stores the new index or OnStyleCancel drops the attempt. Styles are known in two ways, by their
 * template index (in rowStyles_) and by their position in styles_ (in the combo box), and
 * FindStyleRecord converts the first into the second. ApplyMode and ShowOptions adapt title, size
 * and buttons to the mode.
 */
#include "dialogs/SendToWordDlg.h"

#include "interchange/WordStyles.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>

namespace {

constexpr uint32_t kSendToWordDialog = 30734;
constexpr uint32_t kTemplateLabel = 1013;
constexpr uint32_t kTemplateEdit = 1033;
constexpr uint32_t kStyleList = 1004;
constexpr uint32_t kStyleCombo = 1005;
constexpr uint32_t kOptionsButton = 1006;
constexpr uint32_t kRunWhenDoneBox = 1007;
constexpr uint32_t kNotesBox = 1008;
constexpr uint32_t kPicturesBox = 1009;
constexpr uint32_t kLinksBox = 1010;
constexpr uint32_t kBrowseButton = 1329;
constexpr uint32_t kOkButton = 1;
constexpr uint32_t kCancelButton = 2;

constexpr uint32_t kRowLabelsString = 103;
constexpr uint32_t kColumnTitlesString = 104;
constexpr uint32_t kOptionsCollapsedString = 105;
constexpr uint32_t kOptionsExpandedString = 106;
constexpr uint32_t kExportCaptionString = 107;
constexpr uint32_t kImportCaptionString = 108;
constexpr uint32_t kDefaultStyleNamesString = 109;
constexpr uint32_t kHwpCaptionString = 62148;
constexpr uint32_t kHwpTemplateLabelString = 62149;
constexpr uint32_t kHwpRunString = 62150;
constexpr uint32_t kWordTemplateFilterString = 62183;

const QString kHwpTemplateFilter = QStringLiteral("Hangul Word Templates(*.hwt)|*.hwt|All Files(*.*)|*.*||");
const QString kHwpTemplateExtension = QStringLiteral("*.hwt");
const QString kWordTemplateExtension = QStringLiteral("*.dotx");

constexpr int kStyleColumn = 1;
constexpr int kNameColumnPercent = 30;
constexpr int kListMargin = 5;

// Splits a comma-separated resource string. Callers use an entry's position as its row or column
// number, so the order within the string matters.
QStringList ResourceList(uint32_t id)
{
    return tw::LoadResourceString(id).value_or(QString()).split(QLatin1Char(','));
}

} // namespace

CSendToWordDlg::CSendToWordDlg(QWidget* parent) : CSendToWordDlg(kExportMode, parent) {}

CSendToWordDlg::CSendToWordDlg(int32_t mode, QWidget* parent)
    : ResourceDialog(kSendToWordDialog, parent), exportMode(mode)
{
    // Both are set before any caller can map styles: FindDefaultStyleName searches the names, and
    // rowStyles_ has no initialiser of its own.
    defaultStyleNames_ = ResourceList(kDefaultStyleNamesString);
    rowStyles_.fill(kNoStyle);
}

void CSendToWordDlg::SetStyles(const std::vector<TemplateStyle>& styles)
{
    // Only the stored copies are shortened to 255 characters; the caller's records keep their full
    // names.
    styles_ = styles;
    for (TemplateStyle& style : styles_)
        style.name.truncate(TemplateStyle::kMaxNameLength);
}

void CSendToWordDlg::SetRowStyle(int row, int32_t index)
{
    if (row >= 0 && row < kRowCount)
        rowStyles_[size_t(row)] = index;
}

int32_t CSendToWordDlg::GetRowStyle(int row) const
{
    return row >= 0 && row < kRowCount ? rowStyles_[size_t(row)] : kNoStyle;
}

int CSendToWordDlg::FindDefaultStyleName(const QString& name) const
{
    const qsizetype row = defaultStyleNames_.indexOf(name);
    // A name not found gives -1, which passes the comparison and is returned as it is; entries
    // past row 15 count as not found.
    return row < kRowCount ? int(row) : -1;
}

bool CSendToWordDlg::ReadTemplateStyles()
{
    uint32_t failure = 0;
    // On failure the reader hands back the resource id of the message to show, and returning
    // before TakeStyles preserves the current mapping.
    const std::optional<std::vector<TemplateStyle>> styles = ReadTemplateStyleList(templatePath, failure);
    if (!styles) {
        tw::DialogMessageBox(this, tw::LoadResourceString(failure).value_or(QString()), tw::MB_OK);
        return false;
    }
    TakeStyles(*styles);
    return true;
}

void CSendToWordDlg::TakeStyles(const std::vector<TemplateStyle>& styles)
{
    // Old choices are dropped first, because indexes of a previous template mean nothing in the
    // new one. A style with index 7 whose name is entry 2 of the default names sets rowStyles_[2]
    // to 7. Matching uses the full names, before SetStyles shortens its copies.
    rowStyles_.fill(kNoStyle);
    for (const TemplateStyle& style : styles) {
        const int row = FindDefaultStyleName(style.name);
        if (row >= 0)
            rowStyles_[size_t(row)] = style.index;
    }
    SetStyles(styles);
}

bool CSendToWordDlg::OnInitDialog()
{
    list_ = ControlAs<QTreeWidget>(kStyleList);
    combo_ = ControlAs<QComboBox>(kStyleCombo);
    if (!list_ || !combo_ || !ResourceDialog::OnInitDialog())
        return false;
    // These captions belong to the HWP target alone; ApplyMode later sets the title only for Word,
    // so this one survives.
    if (targetKind == kTargetHwp) {
        setWindowTitle(tw::LoadResourceString(kHwpCaptionString).value_or(QString()));
        if (auto* label = Control(kTemplateLabel))
            label->setProperty("text", tw::LoadResourceString(kHwpTemplateLabelString).value_or(QString()));
        if (auto* run = ControlAs<QAbstractButton>(kRunWhenDoneBox))
            run->setText(tw::LoadResourceString(kHwpRunString).value_or(QString()));
    }
    if (auto* edit = ControlAs<QLineEdit>(kTemplateEdit)) {
        edit->setReadOnly(true);
        edit->installEventFilter(this);
    }
    FillStyleList();
    FillStyleCombo();
    // The combo box is a child of the list while a style is chosen; it loses the choice with the focus.
    combo_->setParent(list_->viewport());
    combo_->hide();
    combo_->installEventFilter(this);
    // The activated signal comes from a user's choice only, so the setCurrentIndex call in
    // OnListDoubleClick does not count as choosing a style.
    connect(combo_, &QComboBox::activated, this, [this] { OnStyleChosen(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnListDoubleClick(list_->indexOfTopLevelItem(item)); });
    OnClicked(kBrowseButton, [this] { OnBrowseTemplate(); });
    OnClicked(kOptionsButton, [this] { OnOptionsButton(); });

    QWidget* options = Control(kOptionsButton);
    QWidget* run = Control(kRunWhenDoneBox);
    // Measured while all options are still visible, so it must precede ApplyMode. With the Options
    // button ending at 300 and the run box at 220 the height is 80; collapsing then lifts the
    // button to end where the run box did.
    if (options && run)
        optionsHeight_ = options->geometry().bottom() - run->geometry().bottom();
    ApplyMode();
    return true;
}

void CSendToWordDlg::DoDataExchange(tw::DataExchange& dx)
{
    dx.Text(kTemplateEdit, templatePath);
    dx.Check(kLinksBox, includeLinks);
    dx.Check(kNotesBox, includeNotes);
    dx.Check(kPicturesBox, includePictures);
    dx.Check(kRunWhenDoneBox, runWhenDone);
}

void CSendToWordDlg::FillStyleList()
{
    list_->clear();
    list_->setColumnCount(2);
    list_->setHeaderLabels(ResourceList(kColumnTitlesString));
    const int scrollBar = list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for a scroll bar is reserved in advance. A list 400 wide with a 15 pixel scroll bar
    // leaves 380: 114 for the names and the remaining 266 for the styles, so rounding loses no
    // pixel.
    const int width = list_->width() - scrollBar - kListMargin;
    list_->setColumnWidth(0, width * kNameColumnPercent / 100);
    list_->setColumnWidth(kStyleColumn, width - width * kNameColumnPercent / 100);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Grid lines between the cells.
    list_->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid palette(mid); "
                                        "border-bottom: 1px solid palette(mid); }"));
    const QStringList labels = ResourceList(kRowLabelsString);
    bool anyStyle = false;
    for (int row = 0; row < kRowCount; ++row) {
        auto* item = new QTreeWidgetItem(list_, {labels.value(row)});
        const int record = FindStyleRecord(rowStyles_[size_t(row)]);
        if (record >= 0 && !styles_[size_t(record)].name.isEmpty()) {
            item->setText(kStyleColumn, styles_[size_t(record)].name);
            anyStyle = true;
        }
    }
    // With no named style in any row the list is disabled and takes no double click, so no combo
    // box opens.
    list_->setEnabled(anyStyle);
    if (auto* edit = Control(kTemplateEdit))
        edit->setFocusPolicy(Qt::ClickFocus);
}

void CSendToWordDlg::FillStyleCombo()
{
    combo_->clear();
    // Items follow the order of styles_, which lets OnStyleChosen use the combo position directly
    // as a position in styles_.
    for (const TemplateStyle& style : styles_)
        combo_->addItem(style.name);
}

void CSendToWordDlg::ApplyMode()
{
    if (targetKind == kTargetWord)
        setWindowTitle(
            tw::LoadResourceString(exportMode ? kExportCaptionString : kImportCaptionString).value_or(QString()));
    if (auto* label = Control(kTemplateLabel))
        label->setEnabled(false);
    if (auto* browse = Control(kBrowseButton))
        browse->setEnabled(exportMode != 0);
    // The dialog opens with every option shown; hiding them is what shortens it.
    const bool show = exportMode ? expanded != 0 : false;
    // Setting expanded to 1 describes what is on screen, so that ShowOptions sees a change. If the
    // caller asked for a collapsed export dialog, expanded is 0 and show is false; without this
    // line the two would agree and the options would stay visible. Import mode always collapses.
    expanded = 1;
    ShowOptions(show);
}

void CSendToWordDlg::ShowOptions(bool show)
{
    // Moves and resizing are relative to the current positions, so repeating the same state would
    // shift the buttons a second time.
    if (show == (expanded != 0))
        return;
    for (uint32_t id : {kRunWhenDoneBox, kNotesBox, kPicturesBox, kLinksBox})
        if (QWidget* box = Control(id))
            box->setVisible(show);
    const int dy = show ? optionsHeight_ : -optionsHeight_;
    for (uint32_t id : {kOptionsButton, kOkButton, kCancelButton})
        if (QWidget* button = Control(id))
            button->move(button->pos() + QPoint(0, dy));
    resize(width(), height() + dy);
    expanded = show ? 1 : 0;
}

void CSendToWordDlg::OnOptionsButton()
{
    // ShowOptions updates expanded, and the caption below is chosen from the new value.
    ShowOptions(expanded == 0);
    if (auto* button = ControlAs<QAbstractButton>(kOptionsButton))
        button->setText(
            tw::LoadResourceString(expanded ? kOptionsExpandedString : kOptionsCollapsedString).value_or(QString()));
}

void CSendToWordDlg::OnTemplateEditFocus()
{
    // The path is chosen through the browse button only.
    if (QWidget* browse = Control(kBrowseButton))
        browse->setFocus();
}

// Turns a template style index into a position: with stored indexes 3, 7 and 9, index 7 gives 1.
// The first match wins.
int CSendToWordDlg::FindStyleRecord(int32_t index) const
{
    for (size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i].index == index)
            return int(i);
    return -1;
}

void CSendToWordDlg::OnListDoubleClick(int row)
{
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!item)
        return;
    // The rectangle is in viewport coordinates, which suit the combo box because the viewport is
    // its parent. Moving the left edge by 30 percent leaves the style column: a row 380 wide
    // starts 114 further right and keeps 266.
    QRect rect = list_->visualItemRect(item);
    rect.setLeft(rect.left() + rect.width() * kNameColumnPercent / 100);
    // A row without a style gives -1, which leaves the combo box with no current item.
    combo_->setCurrentIndex(FindStyleRecord(rowStyles_[size_t(row)]));
    const int height = combo_->sizeHint().height();
    // Centres the combo box on the row: 24 high over a row of 18, it starts 3 pixels above it.
    combo_->setGeometry(rect.left(), rect.top() - (height - rect.height()) / 2, rect.width(), height);
    combo_->raise();
    combo_->show();
    combo_->setFocus();
}

void CSendToWordDlg::OnStyleChosen()
{
    const int chosen = combo_->currentIndex();
    combo_->hide();
    // The row is taken from the selection, which the opening double click has set; the combo box
    // itself does not remember its row.
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (chosen < 0 || selected.isEmpty() || chosen >= int(styles_.size()))
        return;
    QTreeWidgetItem* item = selected.front();
    item->setText(kStyleColumn, styles_[size_t(chosen)].name);
    rowStyles_[size_t(list_->indexOfTopLevelItem(item))] = styles_[size_t(chosen)].index;
}

void CSendToWordDlg::OnStyleCancel()
{
    combo_->hide();
}

void CSendToWordDlg::OnBrowseTemplate()
{
    const bool hwp = targetKind == kTargetHwp;
    tw::FileChoice choice;
    choice.open = true;
    choice.defaultExtension = hwp ? kHwpTemplateExtension : kWordTemplateExtension;
    choice.filter = hwp ? kHwpTemplateFilter : tw::LoadResourceString(kWordTemplateFilterString).value_or(QString());
    choice.fileName = templatePath;
    choice.overwritePrompt = true;
    const std::optional<QString> chosen = tw::Modal().ChooseFile(this, choice);
    if (!chosen)
        return;
    templatePath = *chosen;
    // For HWP the test stops before reading, so its style rows stay as they are. For Word the
    // lists are refilled only after a successful read.
    if (!hwp && ReadTemplateStyles()) {
        FillStyleCombo();
        FillStyleList();
    }
    UpdateData(false);
}

bool CSendToWordDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Control(kTemplateEdit) && event->type() == QEvent::FocusIn) {
        OnTemplateEditFocus();
    } else if (watched == combo_) {
        const bool escape = event->type() == QEvent::KeyPress &&
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        // Opening the drop-down list takes the focus from the combo box as well, so a focus loss
        // counts as cancelling only while that list is hidden. Escape is consumed by returning
        // true, otherwise it would go on and could close the whole dialog; a focus loss is still
        // delivered to the combo box.
        if (escape || (event->type() == QEvent::FocusOut && !combo_->view()->isVisible())) {
            OnStyleCancel();
            return escape;
        }
    }
    return ResourceDialog::eventFilter(watched, event);
}
