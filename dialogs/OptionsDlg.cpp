/*
 * Edits the automatic saving, the icon position and the icon names on copies held by the dialog.
 * SetOptions and SetIconNames have to come before the dialog is initialised, because OnInitDialog
 * fills the controls and the list from those copies, and GetOptions hands the results back. A
 * rename puts an editor over the list row; its end is queued to CommitRename, which writes the
 * text into the row and then copies the names out of the list. The flag namesEdited_ decides
 * whether GetOptions touches the caller's names at all.
 */
#include "dialogs/OptionsDlg.h"

#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "platform/UpDownControl.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

constexpr uint32_t kOptionsDialog = 30737;
constexpr uint32_t kAutoSaveCheck = 1265;
constexpr uint32_t kIntervalEdit = 1180;
constexpr uint32_t kIntervalSpin = 1187;
constexpr uint32_t kIconList = 1205;
constexpr uint32_t kResetButton = 1206;
constexpr uint32_t kLeftRadio = 1207;
constexpr uint32_t kRightRadio = 1208;
constexpr uint32_t kInsideRadio = 1209;
constexpr uint32_t kOutsideRadio = 1210;
constexpr uint32_t kHelpTopic = 62070;
constexpr uint32_t kIconColumnString = 61662;
constexpr uint32_t kNameColumnString = 61663;
constexpr uint32_t kIconStrip = 178;
constexpr int kIconWidth = 16;
constexpr int kIconHeight = 15;
constexpr int kIconColumnWidth = 50;
constexpr int kNameColumnMargin = 70;
constexpr int kNameColumn = 1;

QString StringOr(uint32_t id)
{
    return tw::LoadResourceString(id).value_or(QString());
}

} // namespace

IconNameEdit::IconNameEdit(QWidget* parent) : QLineEdit(parent)
{
    // One character less than a name record, the same limit CommitRename applies to the text it
    // takes.
    setMaxLength(kMaxChars);
}

void IconNameEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keys end here. Passed on, they would reach the dialog, where Enter may press a default
    // button and Esc closes it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        event->accept();
        emit Finished();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void IconNameEdit::focusOutEvent(QFocusEvent* event)
{
    // The base class finishes its own focus handling before anyone hears that the editing is over.
    QLineEdit::focusOutEvent(event);
    emit Finished();
}

CPSToolOptionIcon::CPSToolOptionIcon(QWidget* parent) : ResourceDialog(kOptionsDialog, parent)
{
    SetHelpTopic(kHelpTopic);
}

void CPSToolOptionIcon::SetOptions(const CAppOptions& options)
{
    autoSave = options.autoSave;
    interval = options.autoSaveMinutes;
    iconPosition = options.iconPosition;
}

void CPSToolOptionIcon::GetOptions(CAppOptions& options, IconNames& names) const
{
    options.autoSave = autoSave;
    options.autoSaveMinutes = interval;
    options.iconPosition = iconPosition;
    if (namesEdited_)
        names.names = nameCopy_;
}

QTreeWidget* CPSToolOptionIcon::IconList() const
{
    return ControlAs<QTreeWidget>(kIconList);
}

bool CPSToolOptionIcon::OnInitDialog()
{
    // Each initialisation starts with no edits, so names left from an earlier run are not handed
    // back.
    nameCopy_ = {};
    namesEdited_ = false;
    if (auto* spin = ControlAs<tw::UpDownControl>(kIntervalSpin))
        spin->SetRange(kMinInterval, kMaxInterval);
    if (!UpdateData(false))
        return false;
    // The click handler below runs only on clicks, so the starting state has to be set by hand.
    EnableInterval(autoSave != 0);
    OnClicked(kAutoSaveCheck, [this] {
        if (auto* check = ControlAs<QAbstractButton>(kAutoSaveCheck))
            EnableInterval(check->isChecked());
    });
    OnClicked(kResetButton, [this] { OnReset(); });

    QTreeWidget* list = IconList();
    // Without the list the other options still work, so this is no failure.
    if (!list)
        return true;
    list->setColumnCount(2);
    list->setHeaderLabels({StringOr(kIconColumnString), StringOr(kNameColumnString)});
    list->setColumnWidth(0, kIconColumnWidth);
    // The name column takes what the margin leaves: a viewport 300 pixels wide gives it 230.
    list->setColumnWidth(kNameColumn, list->viewport()->width() - kNameColumnMargin);
    list->setIconSize(QSize(kIconWidth, kIconHeight));
    // Key presses meant for the list now pass through eventFilter first, which is how F2 starts a
    // rename.
    list->installEventFilter(this);
    // The strip holds one picture for each listed icon.
    const tw::ResourceModule* module = tw::ResourcesInUse();
    const QImage strip = module ? module->Image(TwImageBitmap, kIconStrip) : QImage();
    // A strip 960 pixels wide holds 960 / 16 = 60 icons. The cap at kCount keeps the row a valid
    // index into the name records, however wide the strip is.
    const int count = std::min(strip.isNull() ? kShippedIconCount : strip.width() / kIconWidth, int(IconNames::kCount));
    for (int i = 0; i < count; ++i) {
        auto* item = new QTreeWidgetItem(list);
        if (!strip.isNull())
            item->setIcon(0, QIcon(QPixmap::fromImage(strip.copy(i * kIconWidth, 0, kIconWidth, kIconHeight))));
        item->setText(kNameColumn, tw::FromAnsi(names_.Name(i)));
    }
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list](QTreeWidgetItem* item, int column) {
        if (column == kNameColumn)
            BeginRename(list->indexOfTopLevelItem(item));
    });
    return true;
}

void CPSToolOptionIcon::DoDataExchange(tw::DataExchange& dx)
{
    dx.Check(kAutoSaveCheck, autoSave);
    dx.Int(kIntervalEdit, interval, kMinInterval, kMaxInterval);
    // The order of the buttons carries meaning: OnReset pairs position 0 with the left one, which
    // stands first here.
    dx.Radio({kLeftRadio, kRightRadio, kInsideRadio, kOutsideRadio}, iconPosition);
}

void CPSToolOptionIcon::EnableInterval(bool enabled)
{
    // The edit and its arrows are switched together, so the value cannot be changed through one
    // while the other is disabled.
    for (uint32_t id : {kIntervalEdit, kIntervalSpin})
        if (QWidget* control = Control(id))
            control->setEnabled(enabled);
}

bool CPSToolOptionIcon::eventFilter(QObject* watched, QEvent* event)
{
    QTreeWidget* list = IconList();
    if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F2 && !list->selectedItems().isEmpty()) {
            BeginRename(list->indexOfTopLevelItem(list->selectedItems().first()));
            return true;
        }
        // Enter that arrives at the list while an editor is open ends the rename; returning true
        // keeps it from going any further.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editor_) {
            CommitRename();
            return true;
        }
    }
    return ResourceDialog::eventFilter(watched, event);
}

void CPSToolOptionIcon::BeginRename(int row)
{
    QTreeWidget* list = IconList();
    QTreeWidgetItem* item = list ? list->topLevelItem(row) : nullptr;
    if (!item)
        return;
    // At most one editor exists at a time. Deleting a null pointer does nothing, so the first
    // rename needs no test.
    delete editor_;
    editedItem_ = item;
    editor_ = new IconNameEdit(list->viewport());
    editor_->setFont(list->font());
    // The editor is a child of the viewport, so item rectangles can be used as they are. The left
    // edge moves to the name column, the box grows by one pixel for its border, and the last step
    // keeps it within the visible part of the list.
    editor_->setGeometry(list->visualItemRect(item)
                             .adjusted(list->columnViewportPosition(kNameColumn) - 1, -1, 1, 1)
                             .intersected(list->viewport()->rect().adjusted(-1, -1, 1, 1)));
    editor_->setText(item->text(kNameColumn));
    editor_->show();
    editor_->setFocus();
    // Queued, because Finished is emitted from inside the editor's own key and focus handlers; the
    // commit, which disposes of the editor, runs after they have returned.
    connect(editor_, &IconNameEdit::Finished, this, &CPSToolOptionIcon::CommitRename, Qt::QueuedConnection);
}

void CPSToolOptionIcon::CommitRename()
{
    // One rename can report its end twice, by Enter and then by the loss of focus. The second call
    // finds no editor and stops here.
    if (!editor_)
        return;
    // Taken out first: the editor losing the focus as it goes finishes it once more.
    QPointer<IconNameEdit> editor = editor_;
    editor_ = nullptr;
    if (editedItem_)
        editedItem_->setText(kNameColumn, editor->text().left(IconNameEdit::kMaxChars));
    editedItem_ = nullptr;
    CopyNames();
    // Left to the event loop, so events of the editor still being handled do not meet a deleted
    // object.
    editor->deleteLater();
    if (QTreeWidget* list = IconList())
        list->setFocus();
}

// Takes every listed name, not just the changed one, because GetOptions replaces the whole set.
// Records beyond the end of the list stay zeroed.
void CPSToolOptionIcon::CopyNames()
{
    QTreeWidget* list = IconList();
    nameCopy_ = {};
    for (int i = 0; list && i < list->topLevelItemCount() && i < IconNames::kCount; ++i)
        tw::SetFieldText(nameCopy_[size_t(i)].data(), IconNames::kRecordSize,
                         tw::ToAnsi(list->topLevelItem(i)->text(kNameColumn)));
    namesEdited_ = true;
}

void CPSToolOptionIcon::OnReset()
{
    if (QTreeWidget* list = IconList())
        for (int i = 0; i < list->topLevelItemCount() && i < IconNames::kCount; ++i)
            list->topLevelItem(i)->setText(
                kNameColumn, tw::FromAnsi(tw::FieldText(names_.defaults[size_t(i)].data(), IconNames::kRecordSize)));
    // Also marks the names as edited, so a reset is handed back by GetOptions even when no name
    // was different.
    CopyNames();
    iconPosition = 0;
    // Only the position is reset: what the user typed elsewhere stays.
    if (auto* left = ControlAs<QRadioButton>(kLeftRadio))
        left->setChecked(true);
}
