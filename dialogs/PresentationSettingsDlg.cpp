/*
 * Edits the slides of a sheet's presentation and the part of the map that each one shows, plus a
 * separate frame for the first screen. OnInitDialog copies the slides into slides_ and wholeMap_,
 * the handlers change those copies, and OnOK writes them to the sheet. The rows of list_ and the
 * entries of slides_ must match one to one, while the tree's check boxes tell which topics or
 * lines have a slide. The frame shown lives in ratio_, x_ and y_: LoadFrame takes it from a slide
 * and StoreFrame puts it into the selected ones. While filling_ is set, signals caused by the
 * dialog's own changes to its controls are ignored.
 */
#include "dialogs/PresentationSettingsDlg.h"

#include "app/LoomworkApp.h"
#include "app/MainFrame.h"
#include "app/SlideShow.h"
#include "model/MapViewServices.h"
#include "model/OutlineTree.h"
#include "model/Topic.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "platform/UpDownControl.h"
#include "sheet/DocumentFileData.h"
#include "sheet/MapSheet.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kSettingsDialog = 189;
constexpr uint32_t kUpperTab = 1062;
constexpr uint32_t kLowerTab = 1063;
constexpr uint32_t kTree = 1064;
constexpr uint32_t kList = 1080;
constexpr uint32_t kStartCombo = 1096;
constexpr uint32_t kTimeEdit = 1077;
constexpr uint32_t kTimeSpin = 1076;
constexpr uint32_t kFunctionCombo = 1099;
constexpr uint32_t kEffectCombo = 1101;
constexpr uint32_t kDirectionCombo = 1103;
constexpr uint32_t kRatioEdit = 1079;
constexpr uint32_t kRatioSpin = 1085;
constexpr uint32_t kXEdit = 1090;
constexpr uint32_t kXSpin = 1091;
constexpr uint32_t kYEdit = 1092;
constexpr uint32_t kYSpin = 1093;
constexpr uint32_t kFitButton = 1088;
constexpr uint32_t kPreviousButton = 1089;
constexpr uint32_t kAddViewButton = 1041;
constexpr uint32_t kAddItemButton = 1045;
constexpr uint32_t kDeleteButton = 1040;
constexpr uint32_t kUpButton = 1044;
constexpr uint32_t kDownButton = 1043;
constexpr uint32_t kPreview = 1023;
// In the order of the pictures in the strip: the button at place i gets the picture at i *
// kIconSize.
constexpr std::array<uint32_t, 5> kListButtons = {kAddViewButton, kAddItemButton, kDeleteButton, kUpButton,
                                                  kDownButton};
constexpr uint32_t kListButtonIcons = 190;
constexpr int kIconSize = 16;
constexpr uint32_t kTabTexts = 62078;
constexpr uint32_t kMoveSlideText = 62079;
constexpr uint32_t kTopicFunctions = 62080;
constexpr uint32_t kLineFunctions = 62082;
constexpr uint32_t kEffects = 62083;
constexpr uint32_t kDirections = 62084;
constexpr uint32_t kHelpTopic = 62086;
constexpr uint32_t kDragCursor = 158;
constexpr int32_t kMaxSeconds = 400;
constexpr int32_t kMaxSpinSeconds = 3600;
constexpr int32_t kMinRatio = 10;
constexpr int32_t kMaxRatio = 400;
// FitFrame stops at 100, so it never shows a small map larger than its natural size, though the
// ratio itself may go up to kMaxRatio.
constexpr int32_t kMaxFitRatio = 100;
constexpr int32_t kMaxPosition = 32767;
constexpr int32_t kAreaMargin = 80;
constexpr int kObjectRole = Qt::UserRole;

// A function's place here is its index in the combo box, so these codes and the comma-separated
// texts in the resource must keep the same order. The same holds for the lines' functions and the
// directions below.
constexpr std::array<int32_t, 5> kTopicFunctionCodes = {SLIDE_SHOW, SLIDE_HIDE, SLIDE_EXPAND_LEVEL,
                                                        SLIDE_COLLAPSE_LEVEL, SLIDE_FOLLOW_LINK};
constexpr std::array<int32_t, 2> kLineFunctionCodes = {SLIDE_SHOW, SLIDE_HIDE};
constexpr std::array<int32_t, 4> kDirectionCodes = {DIRECTION_FROM_LEFT, DIRECTION_FROM_RIGHT, DIRECTION_FROM_TOP,
                                                    DIRECTION_FROM_BOTTOM};

QStringList Items(uint32_t id)
{
    // A missing string gives a list with one empty text, not an empty list. Callers that use
    // value() get an empty text for a place that does not exist.
    return tw::LoadResourceString(id).value_or(QString()).split(u',');
}

bool IsTopic(const CMapObject* object)
{
    return object && object->kind == KIND_TOPIC;
}

int IndexOf(std::span<const int32_t> codes, int32_t code)
{
    // The result goes straight to setCurrentIndex, where -1 leaves the combo box with nothing
    // chosen.
    const auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? -1 : int(it - codes.begin());
}

// The outline of the topics as tree items, each knowing its topic.
class TreeOutline : public OutlineTree {
public:
    explicit TreeOutline(QTreeWidget& tree) : tree_(tree) {}
    Item InsertItem(Item parent, const std::string& text) override
    {
        // The outline hands back the items it got from here as parents; a null parent makes a
        // top-level item.
        auto* item = parent ? new QTreeWidgetItem(static_cast<QTreeWidgetItem*>(parent)) : new QTreeWidgetItem(&tree_);
        item->setText(0, tw::FromAnsi(text));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        return item;
    }

private:
    QTreeWidget& tree_;
};

void ForEachTopLevelTopic(CMapSheet& sheet, void (CTopic::*action)())
{
    // Entries that are null or no topics are passed over, as only topics have the member being
    // called.
    for (void* entry : sheet.topLevel)
        if (auto* object = static_cast<CMapObject*>(entry); IsTopic(object))
            (static_cast<CTopic*>(object)->*action)();
}

} // namespace

CPresentationSettingsDlg::CPresentationSettingsDlg(CMapSheet* sheet, QWidget* parent)
    : ResourceDialog(kSettingsDialog, parent), sheet_(sheet)
{
    SetHelpTopic(kHelpTopic);
    // The screen's size sets the shape of every view frame, as FrameSize derives both sides from
    // it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen_ = {screen->size().width(), screen->size().height()};
    ForEachTopLevelTopic(*sheet_, &CTopic::ExpandAllRemember);
}

// Undoes the expansion made by the constructor, whichever way the dialog ended. The sheet
// therefore has to outlive the dialog.
CPresentationSettingsDlg::~CPresentationSettingsDlg()
{
    ForEachTopLevelTopic(*sheet_, &CTopic::RestoreExpanded);
}

bool CPresentationSettingsDlg::OnInitDialog()
{
    upperTab_ = static_cast<QTabBar*>(tw::ReplaceControl(this, kUpperTab, new QTabBar));
    lowerTab_ = static_cast<QTabBar*>(tw::ReplaceControl(this, kLowerTab, new QTabBar));
    tree_ = static_cast<QTreeWidget*>(tw::ReplaceControl(this, kTree, new QTreeWidget));
    preview_ = static_cast<CSlidePreviewCtrl*>(tw::ReplaceControl(this, kPreview, new CSlidePreviewCtrl));
    list_ = ControlAs<QListWidget>(kList);
    start_ = ControlAs<QComboBox>(kStartCombo);
    function_ = ControlAs<QComboBox>(kFunctionCombo);
    effect_ = ControlAs<QComboBox>(kEffectCombo);
    direction_ = ControlAs<QComboBox>(kDirectionCombo);
    if (!upperTab_ || !lowerTab_ || !tree_ || !preview_ || !list_ || !start_ || !function_ || !effect_ || !direction_)
        return false;

    // One resource string serves both tab bars: texts 0 and 1 for the tree, 2 and 3 for the pages.
    // LineLabel uses text 1 as well.
    const QStringList tabs = Items(kTabTexts);
    upperTab_->addTab(tabs.value(0));
    upperTab_->addTab(tabs.value(1));
    lowerTab_->addTab(tabs.value(2));
    lowerTab_->addTab(tabs.value(3));
    // The layout's placeholder item gives way to the effects.
    effect_->clear();
    effect_->addItems(Items(kEffects));
    effect_->setCurrentIndex(0);
    start_->setCurrentIndex(0);
    function_->setCurrentIndex(0);
    tree_->setHeaderHidden(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    const auto spin = [this](uint32_t id) { return ControlAs<tw::UpDownControl>(id); };
    if (auto* time = spin(kTimeSpin))
        time->SetRange(0, kMaxSpinSeconds);
    if (auto* ratio = spin(kRatioSpin))
        ratio->SetRange(kMinRatio, kMaxRatio);
    for (uint32_t id : {kXSpin, kYSpin}) {
        if (auto* position = spin(id)) {
            position->SetRange(0, kMaxPosition);
            position->SetAcceleration({{3, 10}, {3, 100}});
        }
    }
    // The vertical position runs the other way: the up arrow lowers it, as the map's y grows downward.
    if (auto* y = spin(kYSpin))
        y->SetDeltaHandler([y](int32_t position, int32_t delta) { y->SetPosition(position - delta); });

    // A sheet without a view gets a fixed canvas and a white background, so the preview can still
    // be set up.
    canvas_ = sheet_->view ? sheet_->view->GetCanvasSize() : tw::Size{3600, 2700};
    const DocumentFileData* file = sheet_->view ? sheet_->view->GetDocumentFile() : nullptr;
    preview_->Init(this, *sheet_, canvas_, file ? file->style.backgroundColor : 0xFFFFFF);

    if (const tw::ResourceModule* module = tw::ResourcesInUse()) {
        const QImage strip = module->Image(TwImageBitmap, kListButtonIcons);
        for (size_t i = 0; i < kListButtons.size(); ++i) {
            auto* button = ControlAs<QPushButton>(kListButtons[i]);
            if (!button)
                continue;
            button->setText({});
            button->setIcon(QIcon(QPixmap::fromImage(strip.copy(int(i) * kIconSize, 0, kIconSize, kIconSize))));
        }
    }

    // The slides are copied by value, but their object pointers still point at the sheet's own
    // topics and lines.
    for (void* entry : sheet_->slides)
        slides_.push_back(*static_cast<const CPresentationSlide*>(entry));
    // A sheet with no slides and no first screen yet gets one now. This changes the sheet itself,
    // without waiting for OK, and the copy is taken afterwards so that it includes the result.
    if (slides_.empty() && sheet_->wholeMapSlide.slideKind == SLIDE_START_UNSET)
        sheet_->SetWholeMapSlide({});
    wholeMap_ = sheet_->wholeMapSlide;

    // Connected only after the tabs and combo boxes have been filled, since adding the first tab
    // already emits currentChanged.
    connect(upperTab_, &QTabBar::currentChanged, this, [this](int page) { FillTree(page); });
    connect(lowerTab_, &QTabBar::currentChanged, this, [this](int page) { ShowPage(page); });
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { OnTreeItemChanged(item); });
    // Choosing an item also selects the object in the map's view, except while the tree is being
    // rebuilt.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (CMapObject* object = filling_ ? nullptr : ObjectOf(item); object && sheet_->view)
            sheet_->view->SelectAndReveal(object, 0);
    });
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        if (filling_)
            return;
        // Shows the current row and leaves the selection as the user made it; selecting here would
        // undo a multiple selection.
        ShowSlide(-1, false);
        const int row = list_->currentRow();
        if (row >= 0 && row < int(slides_.size()) && slides_[size_t(row)].object && sheet_->view)
            sheet_->view->SelectAndReveal(slides_[size_t(row)].object, 0);
    });
    // The signal activated comes only from the user, not from setCurrentIndex, so these four
    // handlers do not need to look at filling_.
    connect(start_, &QComboBox::activated, this, [this](int index) { OnStartChosen(index); });
    connect(function_, &QComboBox::activated, this, [this](int index) { OnFunctionChosen(index); });
    connect(effect_, &QComboBox::activated, this, [this](int index) { OnEffectChosen(index); });
    connect(direction_, &QComboBox::activated, this, [this](int index) { OnDirectionChosen(index); });
    if (auto* time = ControlAs<QLineEdit>(kTimeEdit))
        connect(time, &QLineEdit::textChanged, this, [this] { OnTimeEdited(); });
    for (uint32_t edit : {kRatioEdit, kXEdit, kYEdit})
        if (auto* line = ControlAs<QLineEdit>(edit))
            connect(line, &QLineEdit::textChanged, this, [this, edit] { OnFrameEdited(edit); });
    OnClicked(kAddViewButton, [this] { AddViewSlide(); });
    OnClicked(kAddItemButton, [this] {
        if (QTreeWidgetItem* item = tree_->currentItem()) {
            // Checked silently first: a toggle seen by OnTreeItemChanged would add a slide of its
            // own on top of the one added here. An object that already has a slide gets a further
            // one this way.
            SetItemChecked(item, true);
            AddSlideForItem(item);
        }
    });
    OnClicked(kDeleteButton, [this] { DeleteSelectedSlides(); });
    OnClicked(kUpButton, [this] { MoveSelectedSlide(-1); });
    OnClicked(kDownButton, [this] { MoveSelectedSlide(1); });
    OnClicked(kFitButton, [this] { FitFrame(); });
    OnClicked(kPreviousButton, [this] { CopyPreviousFrame(); });

    WriteFrameEdits();
    FillTree(TREE_TOPICS);
    ShowPage(PAGE_SLIDES);
    // Comes last, as it selects the first slide and so puts that slide's values and frame into the
    // controls set up above.
    FillSlideList();
    return true;
}

void CPresentationSettingsDlg::OnOK()
{
    CObjectList& target = sheet_->slides;
    // Slides already in the sheet are overwritten in place, missing ones are added and surplus
    // ones deleted. With three in the sheet and two here, the first two are overwritten and the
    // one at index 2 goes. The sheet's list holds pointers, so each entry is deleted before it is
    // removed.
    for (size_t i = 0; i < slides_.size(); ++i) {
        if (int32_t(i) < target.GetSize())
            *target.ItemAt<CPresentationSlide>(int32_t(i)) = slides_[i];
        else
            target.Add(new CPresentationSlide(slides_[i]));
    }
    while (target.GetSize() > int32_t(slides_.size())) {
        const int32_t last = target.GetUpperBound();
        delete target.ItemAt<CPresentationSlide>(last);
        target.RemoveAt(last);
    }
    sheet_->wholeMapSlide = wholeMap_;
    QDialog::accept();
}

// Tree and list.

CMapObject* CPresentationSettingsDlg::ObjectOf(const QTreeWidgetItem* item) const
{
    // The number stored must come from a CMapObject pointer, as it is turned back into exactly
    // that type with no adjustment. FillTree therefore converts a topic's pointer before storing
    // it.
    return item ? reinterpret_cast<CMapObject*>(item->data(0, kObjectRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* CPresentationSettingsDlg::ItemOf(const CMapObject* object) const
{
    // The tree holds either topics or lines, so an object of the other kind is not found and
    // callers have to expect null. They also test for a null object first, as that would match an
    // item without one.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if (ObjectOf(*it) == object)
            return *it;
    return nullptr;
}

void CPresentationSettingsDlg::SetItemChecked(QTreeWidgetItem* item, bool checked)
{
    // The old value is restored rather than cleared, so the call also works inside a stretch that
    // has already set filling_.
    const bool wasFilling = std::exchange(filling_, true);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    filling_ = wasFilling;
}

QString CPresentationSettingsDlg::LineLabel(int32_t lineIndex) const
{
    return QStringLiteral("%1%2").arg(Items(kTabTexts).value(1)).arg(lineIndex + 1);
}

// Rebuilds the tree for one tab and then restores the check marks from slides_, since the items
// that carried them are gone.
void CPresentationSettingsDlg::FillTree(int page)
{
    const bool wasFilling = std::exchange(filling_, true);
    tree_->clear();
    if (page == TREE_TOPICS) {
        TreeOutline outline(*tree_);
        for (void* entry : sheet_->topLevel) {
            auto* object = static_cast<CMapObject*>(entry);
            if (!IsTopic(object))
                continue;
            // The topics add their own items through the outline, which is needed only during this
            // walk; the items belong to the tree.
            static_cast<CTopic*>(object)->FillOutline(outline, OutlineTree::kRoot);
        }
        // Each item knows its topic from the outline the topics remember.
        for (void* entry : sheet_->topics)
            if (auto* topic = static_cast<CTopic*>(entry); topic && topic->outlineItem)
                static_cast<QTreeWidgetItem*>(topic->outlineItem)
                    ->setData(0, kObjectRole, QVariant::fromValue(quintptr(static_cast<CMapObject*>(topic))));
        tree_->expandAll();
    } else {
        for (int32_t j = 0; j < sheet_->lines.GetSize(); ++j) {
            auto* item = new QTreeWidgetItem(tree_);
            item->setText(0, LineLabel(j));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setData(0, kObjectRole, QVariant::fromValue(quintptr(sheet_->lines.ItemAt<CMapObject>(j))));
        }
    }
    // Slides whose object is on the other tab find no item and are skipped; they get their mark
    // when that tab is filled.
    for (const CPresentationSlide& slide : slides_)
        if (QTreeWidgetItem* item = slide.object ? ItemOf(slide.object) : nullptr) {
            item->setCheckState(0, Qt::Checked);
            item->setExpanded(true);
            if (item->parent())
                item->parent()->setExpanded(true);
        }
    filling_ = wasFilling;
}

QString CPresentationSettingsDlg::SlideLabel(const CPresentationSlide& slide) const
{
    // A slide without an object only moves the view, so it gets a fixed text.
    if (!slide.object)
        return tw::LoadResourceString(kMoveSlideText).value_or(QString());
    std::string text;
    if (IsTopic(slide.object)) {
        text = Trimmed(static_cast<const CTopic*>(slide.object)->GetText(false));
        // A topic with no text is named by its place in the sheet, counted from 1: the one at
        // index 4 becomes 5.
        if (text.empty())
            text = std::to_string(sheet_->topics.Find(slide.object) + 1);
    } else {
        text = tw::ToAnsi(LineLabel(sheet_->lines.Find(slide.object)));
    }
    return tw::FromAnsi(OutlineText(text));
}

void CPresentationSettingsDlg::FillSlideList()
{
    const bool wasFilling = std::exchange(filling_, true);
    list_->clear();
    for (size_t i = 0; i < slides_.size(); ++i)
        list_->addItem(QStringLiteral("[%1] %2").arg(i + 1, 3, 10, QLatin1Char('0')).arg(SlideLabel(slides_[i])));
    filling_ = wasFilling;
    // ShowSlide does nothing without slides, so an empty list refreshes the controls through the
    // data exchange instead.
    if (!slides_.empty())
        ShowSlide(0, true);
    else
        UpdateData(false);
    preview_->RenderMiniature();
    preview_->update();
}

void CPresentationSettingsDlg::Renumber(int from)
{
    // Rows before the change keep their number and are left alone. Numbers are padded to three
    // digits, so row 0 starts with [001].
    for (int row = std::max(0, from); row < list_->count(); ++row)
        list_->item(row)->setText(
            QStringLiteral("[%1] %2").arg(row + 1, 3, 10, QLatin1Char('0')).arg(SlideLabel(slides_[size_t(row)])));
}

std::vector<int> CPresentationSettingsDlg::SelectedRows() const
{
    std::vector<int> rows;
    for (const QListWidgetItem* item : list_->selectedItems())
        rows.push_back(list_->row(item));
    // The selected items come in no promised order. Sorted, the first and last entries are the
    // lowest and highest row, which deleting, moving and copying frames rely on.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CPresentationSettingsDlg::InsertSlide(int row, const CPresentationSlide& slide)
{
    // Slide and row are inserted as a pair, with the signals held back in between. The row starts
    // blank because Renumber writes its label along with the new numbers of the rows after it. A
    // row equal to the count appends.
    slides_.insert(slides_.begin() + row, slide);
    const bool wasFilling = std::exchange(filling_, true);
    list_->insertItem(row, QString());
    filling_ = wasFilling;
    Renumber(row);
    ShowPage(PAGE_SLIDES);
    ShowSlide(row, true);
}

void CPresentationSettingsDlg::AddViewSlide()
{
    CPresentationSlide slide;
    slide.slideKind = SLIDE_START_CLICK;
    // The new slide takes the frame now on show, so the view can be set up first and then added.
    slide.viewRect = PreviewFrame();
    InsertSlide(int(slides_.size()), slide);
}

void CPresentationSettingsDlg::AddSlideForItem(QTreeWidgetItem* item)
{
    CMapObject* object = ObjectOf(item);
    if (!object)
        return;
    CPresentationSlide slide;
    slide.object = object;
    slide.slideKind = SLIDE_START_CLICK;
    slide.values[0] = SLIDE_SHOW;
    slide.values[3] = 3;
    slide.viewRect = PreviewFrame();
    const std::vector<int> selected = SelectedRows();
    // Goes right after the current row when exactly one slide is selected, otherwise to the end.
    // With five slides and only row 1 selected the new one becomes row 2; with two selected it
    // becomes row 5.
    const int row = selected.size() == 1 && list_->currentRow() >= 0 ? list_->currentRow() + 1 : int(slides_.size());
    InsertSlide(row, slide);
}

void CPresentationSettingsDlg::RemoveSlidesForItem(QTreeWidgetItem* item)
{
    const CMapObject* object = ObjectOf(item);
    int removedAt = -1;
    // Runs from the end, so an erased row does not shift those still to be looked at. Rows are
    // found in falling order, which leaves the lowest one in removedAt as the start for the
    // renumbering.
    for (int row = int(slides_.size()) - 1; row >= 0; --row) {
        if (slides_[size_t(row)].object != object)
            continue;
        slides_.erase(slides_.begin() + row);
        const bool wasFilling = std::exchange(filling_, true);
        delete list_->takeItem(row);
        filling_ = wasFilling;
        removedAt = row;
    }
    if (removedAt < 0)
        return;
    Renumber(removedAt);
    ShowPage(PAGE_SLIDES);
    // Selects the slide that moved up into the gap, or the last one: after row 4 of five goes, row
    // 3 is shown. With none left the index is -1, but ShowSlide returns before using it.
    ShowSlide(std::min(removedAt, int(slides_.size()) - 1), true);
}

void CPresentationSettingsDlg::OnTreeItemChanged(QTreeWidgetItem* item)
{
    if (filling_)
        return;
    // The box has been toggled already: a box now checked asks for a slide, one now clear for none.
    if (item->checkState(0) == Qt::Checked)
        AddSlideForItem(item);
    else
        RemoveSlidesForItem(item);
}

void CPresentationSettingsDlg::DeleteSelectedSlides()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // From the highest row down, so the remaining row numbers stay valid while slides are erased.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const CMapObject* object = slides_[size_t(*it)].object;
        // An object's box is cleared only with its last slide. The count is taken anew for each
        // row: if both slides of one topic are selected, the first finds two and leaves the box
        // alone, the second finds one and clears it.
        const bool shared = std::count_if(slides_.begin(), slides_.end(),
                                          [object](const CPresentationSlide& s) { return s.object == object; }) > 1;
        if (object && !shared)
            if (QTreeWidgetItem* item = ItemOf(object))
                SetItemChecked(item, false);
        slides_.erase(slides_.begin() + *it);
        const bool wasFilling = std::exchange(filling_, true);
        delete list_->takeItem(*it);
        filling_ = wasFilling;
    }
    Renumber(rows.front());
    if (!slides_.empty())
        ShowSlide(std::min(rows.front(), int(slides_.size()) - 1), true);
}

void CPresentationSettingsDlg::MoveSelectedSlide(int direction)
{
    const std::vector<int> rows = SelectedRows();
    // Moves exactly one slide, and not past either end of the list.
    if (rows.size() != 1)
        return;
    const int row = rows.front();
    const int other = row + direction;
    if (other < 0 || other >= int(slides_.size()))
        return;
    std::swap(slides_[size_t(row)], slides_[size_t(other)]);
    Renumber(std::min(row, other));
    // Selects the slide at its new place, so the button can be pressed again to move it further.
    ShowSlide(other, true);
}

// Showing a slide and editing the selected ones.

void CPresentationSettingsDlg::FillFunctionCombo(const CPresentationSlide& slide)
{
    // Refilled for each slide, because topics and lines offer different functions and the same
    // index can mean different codes.
    function_->clear();
    function_->addItems(Items(IsTopic(slide.object) ? kTopicFunctions : kLineFunctions));
    const std::span<const int32_t> codes = IsTopic(slide.object) ? std::span<const int32_t>(kTopicFunctionCodes)
                                                                 : std::span<const int32_t>(kLineFunctionCodes);
    function_->setCurrentIndex(IndexOf(codes, SlideFunctionOf(slide)));
}

// Puts one slide's values into the controls. An index of -1 means the current row, and an index
// still out of range falls back to the last slide. With select set, that row also becomes the only
// one selected; otherwise the selection stays as it is.
void CPresentationSettingsDlg::ShowSlide(int index, bool select)
{
    if (slides_.empty())
        return;
    if (index == -1)
        index = list_->currentRow();
    if (index < 0 || index >= int(slides_.size()))
        index = int(slides_.size()) - 1;
    const bool wasFilling = std::exchange(filling_, true);
    if (select) {
        list_->clearSelection();
        list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    const CPresentationSlide& slide = slides_[size_t(index)];
    start_->setCurrentIndex(slide.slideKind == SLIDE_START_TIMED ? 1 : 0);
    // Kept after the slide is shown, as OnStartChosen gives this time to slides that are switched
    // to a timed start.
    time_ = slide.seconds;
    if (auto* time = ControlAs<QLineEdit>(kTimeEdit)) {
        time->setText(QString::number(time_));
        time->setEnabled(slide.slideKind == SLIDE_START_TIMED);
    }
    // One function can be chosen for several slides only if they all have objects of the same
    // kind, since the combo box lists the functions of one kind.
    bool sameKinds = slide.object != nullptr;
    for (int row : SelectedRows())
        sameKinds = sameKinds && slides_[size_t(row)].object && slides_[size_t(row)].object->kind == slide.object->kind;
    FillFunctionCombo(slide);
    function_->setEnabled(slide.object && (SelectedRows().size() <= 1 || sameKinds));
    effect_->setEnabled(slide.object != nullptr);
    effect_->setCurrentIndex(SlideEffectOf(slide));
    // Lowered before the effect is handled, and put back to what it was, as a caller may have set
    // it too.
    filling_ = wasFilling;
    if (slide.object)
        OnEffectChosen(SlideEffectOf(slide));
    else
        direction_->setEnabled(false);
    // OnEffectChosen has just refilled the direction list and left it on the first entry, so the
    // slide's own direction can be set only now. Effects other than wipe and push have none to
    // show.
    const int32_t effect = SlideEffectOf(slides_[size_t(index)]);
    if (effect == EFFECT_WIPE || effect == EFFECT_PUSH)
        direction_->setCurrentIndex(IndexOf(kDirectionCodes, SlideDirectionOf(slides_[size_t(index)])));
    LoadFrame(slide.viewRect);
    Repaint();
}

void CPresentationSettingsDlg::OnStartChosen(int index)
{
    for (int row : SelectedRows()) {
        // Only a timed start writes the seconds; a slide set back to a click keeps the time it
        // had.
        slides_[size_t(row)].slideKind = index == 1 ? SLIDE_START_TIMED : SLIDE_START_CLICK;
        if (index == 1)
            slides_[size_t(row)].seconds = time_;
    }
    if (QWidget* time = Control(kTimeEdit))
        time->setEnabled(index == 1);
}

void CPresentationSettingsDlg::OnTimeEdited()
{
    auto* time = ControlAs<QLineEdit>(kTimeEdit);
    // Text written by the dialog itself raises the same signal, so it is told apart by filling_
    // and by whether the edit is visible yet.
    if (filling_ || !time || !time->isVisible() || SelectedRows().empty())
        return;
    int32_t value = time_;
    tw::DataExchange exchange(*this, true);
    exchange.Int(kTimeEdit, value, 0, kMaxSeconds);
    // A value the exchange does not accept changes nothing, so time_ and the slides keep the last
    // good one. The upper limit of 400 also fits the 16 bits it is narrowed to.
    if (exchange.Failed())
        return;
    time_ = int16_t(value);
    for (int row : SelectedRows())
        slides_[size_t(row)].seconds = time_;
}

void CPresentationSettingsDlg::OnFunctionChosen(int index)
{
    for (int row : SelectedRows()) {
        CPresentationSlide& slide = slides_[size_t(row)];
        if (!slide.object)
            continue;
        // Looked up for each slide, as the kinds can differ. Index 3 is a valid topic function,
        // but for a line, with only two codes, it is out of range and leaves the slide unchanged.
        const std::span<const int32_t> codes = IsTopic(slide.object) ? std::span<const int32_t>(kTopicFunctionCodes)
                                                                     : std::span<const int32_t>(kLineFunctionCodes);
        if (index >= 0 && size_t(index) < codes.size())
            slide.values[0] = codes[size_t(index)];
    }
}

// Stores the effect in the selected slides that have an object, and refills the direction list to
// suit. It is called both for the user's choice and by ShowSlide.
void CPresentationSettingsDlg::OnEffectChosen(int index)
{
    if (!effect_->isEnabled() || index < 0)
        return;
    const std::vector<int> rows = SelectedRows();
    for (int row : rows) {
        CPresentationSlide& slide = slides_[size_t(row)];
        if (!slide.object)
            continue;
        // The effect's index in the combo box is its code, so there is no table as for functions
        // and directions, and the order of the effect texts has to follow the codes.
        slide.values[1] = index;
        // Wipe and push need a direction to run, so a slide without one gets the left. A direction
        // already chosen is kept.
        if ((index == EFFECT_WIPE || index == EFFECT_PUSH) && slide.values[2] == DIRECTION_NONE)
            slide.values[2] = DIRECTION_FROM_LEFT;
    }
    // With several slides selected, the lowest one in the list decides whether a direction can be
    // chosen.
    const int32_t last = rows.empty() ? index : SlideEffectOf(slides_[size_t(rows.back())]);
    direction_->setEnabled(last != EFFECT_SHOW);
    if (last != EFFECT_SHOW) {
        direction_->clear();
        direction_->addItems(Items(kDirections));
        direction_->setCurrentIndex(0);
    }
}

void CPresentationSettingsDlg::OnDirectionChosen(int index)
{
    if (effect_->currentIndex() != EFFECT_WIPE && effect_->currentIndex() != EFFECT_PUSH)
        return;
    if (index < 0 || size_t(index) >= kDirectionCodes.size())
        return;
    // Slides that only move the view have no effect and so take no direction.
    for (int row : SelectedRows())
        if (slides_[size_t(row)].object)
            slides_[size_t(row)].values[2] = kDirectionCodes[size_t(index)];
}

void CPresentationSettingsDlg::ShowPage(int page)
{
    if (lowerTab_->currentIndex() != page) {
        lowerTab_->setCurrentIndex(page); // comes back here through the tab's signal
        return;
    }
    // The first screen has a frame but no start, function or effect, so only the frame's controls
    // stay enabled on its page.
    const bool slidesPage = page == PAGE_SLIDES;
    for (QWidget* control :
         {static_cast<QWidget*>(start_), static_cast<QWidget*>(function_), static_cast<QWidget*>(effect_),
          static_cast<QWidget*>(direction_), static_cast<QWidget*>(list_)})
        control->setEnabled(slidesPage);
    for (uint32_t id : kListButtons)
        if (QWidget* button = Control(id))
            button->setEnabled(slidesPage);
    if (QWidget* previous = Control(kPreviousButton))
        previous->setEnabled(slidesPage);
    if (QWidget* time = Control(kTimeEdit))
        time->setEnabled(slidesPage && start_->currentIndex() == 1);
    if (slidesPage) {
        // Enabling everything above was only a first step: ShowSlide disables again what the
        // current slide cannot use, such as the function of a slide with no object.
        ShowSlide(-1, false);
    } else {
        LoadFrame(wholeMap_.viewRect);
        Repaint();
    }
}

// The view frame.

tw::Size CPresentationSettingsDlg::FrameSize() const
{
    // The ratio is a magnification in percent, so a larger one covers less of the map. A screen of
    // 1920 x 1080 shows 3840 x 2160 map units at 50 and 960 x 540 at 200.
    return {tw::MulDiv(screen_.cx, 100, ratio_), tw::MulDiv(screen_.cy, 100, ratio_)};
}

tw::Rect CPresentationSettingsDlg::PreviewFrame() const
{
    const tw::Size size = FrameSize();
    return {x_, y_, x_ + size.cx, y_ + size.cy};
}

bool CPresentationSettingsDlg::FrameTargetsSomething() const
{
    // The first screen is a target of its own, while on the slides page at least one slide must be
    // selected.
    return lowerTab_->currentIndex() == PAGE_FIRST_SCREEN || !SelectedRows().empty();
}

void CPresentationSettingsDlg::StoreFrame()
{
    const tw::Size size = FrameSize();
    // The centre is derived from the corner and the size, so it is worked out again whenever
    // either is stored or loaded.
    centre_ = {x_ + size.cx / 2, y_ + size.cy / 2};
    if (lowerTab_->currentIndex() == PAGE_FIRST_SCREEN) {
        wholeMap_.viewRect = PreviewFrame();
        return;
    }
    // Every selected slide gets the same frame, not a shift from the one it had.
    for (int row : SelectedRows())
        slides_[size_t(row)].viewRect = PreviewFrame();
}

void CPresentationSettingsDlg::LoadFrame(const tw::Rect& view)
{
    // An empty view (a slide added without a frame) keeps the frame shown.
    if (!view.IsEmpty()) {
        // Reverses FrameSize from the width alone: a view 3840 wide on a screen of 1920 gives 50.
        // The height then follows from the screen's shape, so a view of other proportions is not
        // shown exactly.
        ratio_ = int16_t(std::clamp(tw::MulDiv(screen_.cx, 100, view.Width()), kMinRatio, kMaxRatio));
        x_ = std::max(0, view.left);
        y_ = std::max(0, view.top);
    }
    const tw::Size size = FrameSize();
    centre_ = {x_ + size.cx / 2, y_ + size.cy / 2};
    WriteFrameEdits();
}

void CPresentationSettingsDlg::WriteFrameEdits()
{
    // Each setText raises textChanged. Without the flag, OnFrameEdited would take the first field
    // written for an edit and store a frame that is only half updated.
    const bool wasFilling = std::exchange(filling_, true);
    for (const auto& [id, value] :
         {std::pair{kRatioEdit, int32_t(ratio_)}, std::pair{kXEdit, x_}, std::pair{kYEdit, y_}})
        if (auto* edit = ControlAs<QLineEdit>(id))
            edit->setText(QString::number(value));
    filling_ = wasFilling;
}

void CPresentationSettingsDlg::Repaint()
{
    preview_->update();
}

void CPresentationSettingsDlg::OnFrameEdited(uint32_t id)
{
    auto* edit = ControlAs<QLineEdit>(id);
    if (filling_ || !edit || !edit->isVisible())
        return;
    bool ok = false;
    const int32_t value = edit->text().toInt(&ok);
    // An empty or unfinished entry is ignored until it reads as a number.
    if (!ok)
        return;
    const tw::Size size = FrameSize();
    if (id == kRatioEdit) {
        // Out of range is ignored, not clamped: the 1 typed on the way to 150 would otherwise turn
        // into 10 under the user's hands.
        if (value < kMinRatio || value > kMaxRatio)
            return;
        ratio_ = int16_t(value);
    } else if (id == kXEdit) {
        // Keeps the frame on the canvas: with a canvas 3600 wide and a frame of 1920, a typed 2000
        // becomes 1680 and is written back into the field. A frame wider than the canvas is held
        // at 0.
        x_ = std::clamp(value, 0, std::max(0, canvas_.cx - size.cx));
        if (x_ != value)
            WriteFrameEdits();
    } else {
        y_ = std::clamp(value, 0, std::max(0, canvas_.cy - size.cy));
        if (y_ != value)
            WriteFrameEdits();
    }
    // With nothing selected the frame on show still changes, but no slide takes it over.
    // AddViewSlide can use it for a new one.
    if (FrameTargetsSomething())
        StoreFrame();
    Repaint();
}

bool CPresentationSettingsDlg::ChangeRatio(int32_t delta)
{
    if (!FrameTargetsSomething())
        return false;
    // The top left corner stays where it is, so the frame grows or shrinks toward the right and
    // bottom.
    ratio_ = int16_t(std::clamp(ratio_ + delta, kMinRatio, kMaxRatio));
    StoreFrame();
    WriteFrameEdits();
    Repaint();
    return true;
}

bool CPresentationSettingsDlg::DragFrame(int32_t dx, int32_t dy)
{
    // False tells the caller that there was nothing to move, the same answer ChangeRatio gives.
    if (!FrameTargetsSomething())
        return false;
    const tw::Size size = FrameSize();
    // The same limits as for typed positions, so a drag stops at the canvas edge instead of
    // leaving it.
    x_ = std::clamp(x_ + dx, 0, std::max(0, canvas_.cx - size.cx));
    y_ = std::clamp(y_ + dy, 0, std::max(0, canvas_.cy - size.cy));
    StoreFrame();
    WriteFrameEdits();
    Repaint();
    return true;
}

void CPresentationSettingsDlg::SetDragCursor(bool dragging)
{
    const CMainFrame* main = TheApp() ? TheApp()->MainFrame() : nullptr;
    // When the application, its main window or the cursor is missing, the ordinary cursor is
    // shown.
    if (const QCursor* cursor = dragging && main ? main->CursorById(kDragCursor) : nullptr)
        setCursor(*cursor);
    else
        unsetCursor();
}

void CPresentationSettingsDlg::FitFrame()
{
    // On the slides page a fit needs a selected slide to go to; the first screen's page can always
    // take one.
    if (lowerTab_->currentIndex() == PAGE_SLIDES && (slides_.empty() || SelectedRows().empty()))
        return;
    tw::Rect area = sheet_->GetContentBounds({});
    area.Inflate(kAreaMargin, kAreaMargin);
    // The smaller ratio is the one at which both sides fit. An area of 2400 x 900 on a screen of
    // 1920 x 1080 gives 80 and 120, so 80 is used.
    const int32_t fit = std::min(tw::MulDiv(screen_.cx, 100, area.Width()), tw::MulDiv(screen_.cy, 100, area.Height()));
    ratio_ = int16_t(std::clamp(fit, kMinRatio, kMaxFitRatio));
    const tw::Size size = FrameSize();
    // A side with room to spare is centred on the area. In the example above the frame is 2400 x
    // 1350, so its top lies (1350 - 900) / 2 = 225 above the area, but not above 0.
    x_ = std::max(0, size.cx > area.Width() ? area.left - (size.cx - area.Width()) / 2 : area.left);
    y_ = std::max(0, size.cy > area.Height() ? area.top - (size.cy - area.Height()) / 2 : area.top);
    StoreFrame();
    WriteFrameEdits();
    Repaint();
}

void CPresentationSettingsDlg::CopyPreviousFrame()
{
    const std::vector<int> rows = SelectedRows();
    // The first slide has none before it, so a selection that includes it copies nothing at all.
    if (rows.empty() || rows.front() == 0)
        return;
    // Rows run upward, so neighbours pass the frame on: with rows 2 and 3 selected, row 2 takes
    // the frame of row 1, and row 3 then takes the same one from row 2.
    for (int row : rows)
        slides_[size_t(row)].viewRect = slides_[size_t(row - 1)].viewRect;
    // The controls still hold the old frame and must follow, or the next edit would store that one
    // again.
    LoadFrame(slides_[size_t(rows.back())].viewRect);
    Repaint();
}

void CPresentationSettingsDlg::wheelEvent(QWheelEvent* event)
{
    // A wheel turn with no slide to resize is left to the base class instead of being swallowed
    // here.
    if (ChangeRatio(event->angleDelta().y() / CSlidePreviewCtrl::kWheelDivisor))
        event->accept();
    else
        ResourceDialog::wheelEvent(event);
}
