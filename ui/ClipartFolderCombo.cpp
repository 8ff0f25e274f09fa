/*
 * Shows the folders below a library root as a tree in a pop-up window under a combo box, and
 * paints the current folder into the combo's own field. Two positions run side by side: the tree's
 * selected item, which follows the pointer and is what the folder commands act on, and current_,
 * the folder being shown. A choice ends in onFolderChanged, by which time CurrentFolderPath()
 * gives the new folder. Renames and deletes go to disk first and reach the items only on success.
 * The flags keepOpen_ and editing_ stop a loss of focus from hiding the pop-up.
 */
#include "ui/ClipartFolderCombo.h"

#include "model/CommandIds.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"
#include "ui/PaneMenus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kNewFolderString = 62141;
constexpr uint32_t kEmptyNameString = 62099;
constexpr uint32_t kNameTakenString = 114;
constexpr int32_t kComboItemHeight = 15;
// Equals kIconIndent plus the icon's width, 4 + 16 = 20, so the text begins where the icon ends.
constexpr int32_t kTextIndent = 20;
constexpr int32_t kIconIndent = 4;
constexpr int32_t kBorderHeight = 1;

// LiesInRoot() compares paths as plain text, and the closing separator keeps "/library" from
// passing for something below "/lib": "/library/" does not start with "/lib/".
QString WithSeparator(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QStringList SubFolders(const QString& folder, QDir::SortFlags order)
{
    QStringList paths;
    // Without NoDotAndDotDot the entries "." and ".." would come back as folders and InsertItem()
    // would recurse without end.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, order))
        paths << entry.filePath();
    return paths;
}

void Tell(QWidget* owner, const QString& text)
{
    tw::Modal().MessageBox(owner, text, QString(), tw::MB_OK | tw::MB_ICONWARNING);
}

bool Contains(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item)
{
    for (; item; item = item->parent())
        if (item == ancestor)
            return true;
    return false;
}

// The label editor hands its text to the tree, which decides whether the folder is renamed.
class FolderNameDelegate : public QStyledItemDelegate {
public:
    explicit FolderNameDelegate(ClipartFolderTree& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    // Nothing is written to the model here. The label changes in FinishRename() after the folder
    // on disk has been renamed, so a refused name leaves the old label standing.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        auto* item = static_cast<ClipartTreeItem*>(tree_.itemFromIndex(index));
        if (edit && item)
            tree_.FinishRename(item, edit->text());
    }

private:
    ClipartFolderTree& tree_;
};

} // namespace

ClipartTreeItem::ClipartTreeItem(QString folderName, QString folderPath)
    : name(std::move(folderName)), path(std::move(folderPath))
{
    setText(0, name);
    setFlags(flags() | Qt::ItemIsEditable);
}

// ---- Tree -----------------------------------------------------------------------------------------

ClipartFolderTree::ClipartFolderTree(CClipartFolderCombo& combo, QWidget* parent) : QTreeWidget(parent), combo_(combo)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new FolderNameDelegate(*this));
    // A cancelled edit never reaches FinishRename(), so editing_ is cleared here for it; otherwise
    // hovering and hiding on focus loss would stay switched off.
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { editing_ = false; });
    // The folder commands: new beside or inside the selected folder, rename, delete.
    OnCommand(ID_NEW_FOLDER_BESIDE, [this] { NewFolder(false); });
    OnCommand(ID_NEW_FOLDER_INSIDE, [this] { NewFolder(true); });
    OnCommand(ID_RENAME_FOLDER, [this] { StartRename(SelectedFolder()); });
    OnCommand(ID_DELETE_FOLDER, [this] { DeleteSelected(); });
}

ClipartTreeItem* ClipartFolderTree::SelectedFolder() const
{
    return static_cast<ClipartTreeItem*>(currentItem());
}

void ClipartFolderTree::Fill(const QString& root)
{
    root_ = WithSeparator(root);
    clear();
    // clear() has destroyed the items, and MakeCurrent() below would otherwise change the icon of
    // a deleted one.
    current_ = nullptr;
    QStringList folders = SubFolders(root_, QDir::Unsorted);
    folders.sort();
    for (const QString& folder : folders)
        AddChain(folder);
    if (topLevelItemCount() > 0)
        MakeCurrent(static_cast<ClipartTreeItem*>(topLevelItem(0)));
}

bool ClipartFolderTree::LiesInRoot(const QString& path) const
{
    return !root_.isEmpty() && WithSeparator(QDir::cleanPath(path)).startsWith(root_) &&
           WithSeparator(QDir::cleanPath(path)) != root_;
}

// With root "/lib/" and path "/lib/a/b" the components are "a" and "b", and accumulated runs
// through "/lib/a" and "/lib/a/b". Inserting "a" brings in its sub-folders from disk, so "b" is
// found as an existing child on the second round; a second insert would show it twice.
ClipartTreeItem* ClipartFolderTree::AddChain(const QString& path)
{
    if (!LiesInRoot(path))
        return nullptr;
    const QStringList components = QDir::cleanPath(path).mid(root_.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QTreeWidgetItem* parent = nullptr;
    ClipartTreeItem* last = nullptr;
    QString accumulated = root_.chopped(1);
    for (const QString& component : components) {
        accumulated += QLatin1Char('/') + component;
        // An item already there (added with its parent's sub-folders) is reused.
        ClipartTreeItem* existing = nullptr;
        const int count = parent ? parent->childCount() : topLevelItemCount();
        for (int i = 0; i < count && !existing; ++i) {
            auto* child = static_cast<ClipartTreeItem*>(parent ? parent->child(i) : topLevelItem(i));
            if (child->path == accumulated)
                existing = child;
        }
        last = existing ? existing : InsertItem(parent, component, accumulated);
        parent = last;
    }
    return last;
}

ClipartTreeItem* ClipartFolderTree::InsertItem(QTreeWidgetItem* parent, const QString& name, const QString& path)
{
    auto* item = new ClipartTreeItem(name, path);
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    for (const QString& folder : SubFolders(path, QDir::Unsorted))
        InsertItem(item, QFileInfo(folder).fileName(), folder);
    return item;
}

void ClipartFolderTree::MakeCurrent(ClipartTreeItem* item)
{
    if (current_)
        current_->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    current_ = item;
    if (current_) {
        current_->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
        setCurrentItem(current_);
    }
    combo_.update();
}

void ClipartFolderTree::Choose()
{
    combo_.HidePopup();
    if (!current_)
        return;
    combo_.setFocus();
    if (combo_.onFolderChanged)
        combo_.onFolderChanged();
}

void ClipartFolderTree::mouseMoveEvent(QMouseEvent* event)
{
    // Only the selection follows the pointer; current_ and the shown folder stay as they are until
    // a press or Enter.
    if (!editing_)
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
            setCurrentItem(item);
    QTreeWidget::mouseMoveEvent(event);
}

void ClipartFolderTree::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        if (QTreeWidgetItem* item = itemAt(at)) {
            setCurrentItem(item);
            if (editing_)
                setFocus(); // the label edit ends as when it loses the focus
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    QTreeWidgetItem* item = itemAt(at);
    // A press left of the item's text, within its indentation, is on its expand button.
    const bool onButton = item && at.x() < visualItemRect(item).left();
    // A press on the empty area below the rows counts as choosing the selected folder.
    if (!item)
        item = currentItem();
    // The base class expands or collapses the branch; choosing here would close the pop-up at each
    // attempt to open one.
    if (!item || onButton) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    MakeCurrent(static_cast<ClipartTreeItem*>(item));
    Choose();
}

void ClipartFolderTree::contextMenuEvent(QContextMenuEvent* event)
{
    if (!combo_.FolderEdits())
        return;
    PopupPaneMenu(BuildPaneMenu(kFolderTreeMenu, this, *this), event->globalPos());
}

void ClipartFolderTree::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        RunCommandHandler(ID_RENAME_FOLDER);
        return;
    case Qt::Key_Escape:
        combo_.HidePopup();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ClipartTreeItem* selected = SelectedFolder()) {
            current_ = selected;
            Choose();
        }
        return;
    default:
        QTreeWidget::keyPressEvent(event);
    }
}

void ClipartFolderTree::focusOutEvent(QFocusEvent* event)
{
    // A click on the combo toggles the popup itself.
    if (QApplication::widgetAt(QCursor::pos()) == &combo_ || editing_) {
        // Hiding here as well would let the same click find the pop-up closed and open it again in
        // showPopup().
        QTreeWidget::focusOutEvent(event);
        return;
    }
    // The flag is good for one loss of focus, such as the one to a message box, and is used up by
    // it. The next one hides the pop-up.
    if (keepOpen_) {
        keepOpen_ = false;
        return;
    }
    combo_.HidePopup();
    QTreeWidget::focusOutEvent(event);
}

void ClipartFolderTree::NewFolder(bool inside)
{
    const QString name = tw::LoadResourceString(kNewFolderString).value_or(QStringLiteral("New folder"));
    ClipartTreeItem* selected = SelectedFolder();
    if (topLevelItemCount() == 0 || !selected) {
        CreateFirstFolder();
        return;
    }
    // With "/lib/a" selected, base is "/lib/a/" for a folder inside and "/lib/" for one beside.
    const QString base = inside ? WithSeparator(selected->path) : WithSeparator(QFileInfo(selected->path).path());
    QString candidate = name;
    // "New folder" is tried first, then "New folder (1)", "New folder (2)" and so on; files of
    // that name count as taken too.
    for (int n = 1; QFileInfo::exists(base + candidate); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
    const QString made = base + candidate;
    if (!LiesInRoot(made) || !QDir().mkdir(made))
        return;
    auto* item = new ClipartTreeItem(candidate, made);
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    QTreeWidgetItem* parent = inside ? selected : selected->parent();
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    keepOpen_ = true;
    setCurrentItem(item);
    StartRename(item);
}

void ClipartFolderTree::CreateFirstFolder()
{
    const QString name = tw::LoadResourceString(kNewFolderString).value_or(QStringLiteral("New folder"));
    // mkdir() also fails when the folder is already there; that case goes on and the existing
    // folder is used.
    if (!QDir().mkdir(root_ + name) && !QFileInfo(root_ + name).isDir())
        return;
    ClipartTreeItem* item = AddChain(root_ + name);
    if (!item)
        return;
    setCurrentItem(item);
    current_ = item;
    StartRename(item);
}

void ClipartFolderTree::StartRename(ClipartTreeItem* item)
{
    if (!item)
        return;
    // Both flags go up before the editor opens, because opening it takes the focus from the tree
    // at once. focusOutEvent() looks at editing_ first, so this loss does not use up keepOpen_.
    keepOpen_ = true;
    editing_ = true;
    editItem(item);
}

// FinishRename() runs while the old editor is still committing, and its closeEditor signal comes
// afterwards and clears editing_. Starting the new edit from the event loop puts it after that
// signal.
void ClipartFolderTree::RestartRename(ClipartTreeItem* item)
{
    // The editor that just closed goes first.
    QTimer::singleShot(0, this, [this, item] {
        if (indexFromItem(item).isValid())
            StartRename(item);
    });
}

bool ClipartFolderTree::IsPlainFolderName(const QString& name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

void ClipartFolderTree::FinishRename(ClipartTreeItem* item, const QString& text)
{
    editing_ = false;
    // An unchanged name is no rename; without this test the folder would be found on disk below
    // and reported as taken.
    if (!item || text == item->name)
        return;
    if (text.isEmpty() || !IsPlainFolderName(text)) {
        keepOpen_ = true;
        Tell(this, tw::LoadResourceString(kEmptyNameString).value_or(QString()));
        // Focus changes around the message box can use up the flag set before it, so it is set
        // again until the editor reopens.
        keepOpen_ = true;
        RestartRename(item);
        return;
    }
    const QString oldPath = item->path;
    const QString newPath = QFileInfo(oldPath).path() + QLatin1Char('/') + text;
    if (QFileInfo::exists(newPath)) {
        keepOpen_ = true;
        Tell(this, tw::LoadResourceString(kNameTakenString).value_or(QStringLiteral("%s")).replace(QLatin1String("%s"), text));
        keepOpen_ = true;
        RestartRename(item);
        return;
    }
    if (LiesInRoot(newPath) && QDir().rename(oldPath, newPath)) {
        item->path = newPath;
        item->name = text;
        item->setText(0, text);
        setCurrentItem(item);
        // The folders below follow the new path.
        std::function<void(QTreeWidgetItem*)> follow = [&](QTreeWidgetItem* parent) {
            // Renaming "/lib/a" to "/lib/b" turns a descendant's "/lib/a/x/y" into "/lib/b/x/y".
            // The commands use these paths on disk, so no level may be left out.
            for (int i = 0; i < parent->childCount(); ++i) {
                auto* child = static_cast<ClipartTreeItem*>(parent->child(i));
                child->path.replace(oldPath + QLatin1Char('/'), newPath + QLatin1Char('/'));
                follow(child);
            }
        };
        follow(item);
        combo_.update();
        // The pane's folder and its pictures' paths follow a renamed shown folder, or a folder holding
        // it, so that adding and deleting pictures go on working.
        if (current_ && Contains(item, current_) && combo_.onFolderChanged)
            combo_.onFolderChanged();
    }
    if (QTreeWidgetItem* parent = item->parent())
        parent->sortChildren(0, Qt::AscendingOrder);
    else
        sortItems(0, Qt::AscendingOrder);
}

void ClipartFolderTree::DeleteSelected()
{
    ClipartTreeItem* selected = SelectedFolder();
    if (!selected)
        return;
    // Deleting a folder that holds the shown one takes the shown one with it.
    const bool wasCurrent = current_ && Contains(selected, current_);
    QTreeWidgetItem* moveTo = nullptr;
    if (wasCurrent) {
        if (combo_.onFolderDeleted)
            combo_.onFolderDeleted();
        QTreeWidgetItem* parent = selected->parent();
        const int index = parent ? parent->indexOfChild(selected) : indexOfTopLevelItem(selected);
        const int count = parent ? parent->childCount() : topLevelItemCount();
        auto sibling = [&](int i) { return parent ? parent->child(i) : topLevelItem(i); };
        // The successor has to be found while the item is still in the tree. A parent is
        // preferred; at the top level it is the next folder, else the previous one. Of three
        // top-level folders, deleting index 1 moves to index 2, deleting index 2 moves to index 1,
        // and a sole folder leaves null.
        moveTo = parent ? parent : index + 1 < count ? sibling(index + 1) : index > 0 ? sibling(index - 1) : nullptr;
    }
    keepOpen_ = true;
    const QString question = QStringLiteral("\"%1\" 폴더를 휴지통으로 옮기시겠습니까?").arg(selected->name);
    if (tw::Modal().MessageBox(this, question, QString(), tw::MB_YESNO | tw::MB_ICONQUESTION) != tw::IDYES)
        return;
    if (!QFile::moveToTrash(selected->path)) {
        Tell(this, QStringLiteral("\"%1\" 폴더를 휴지통으로 옮기지 못했습니다.").arg(selected->name));
        return;
    }
    // MakeCurrent() would otherwise set the closed icon on the deleted item.
    if (wasCurrent)
        current_ = nullptr;
    delete selected;
    if (!wasCurrent)
        return;
    if (moveTo)
        MakeCurrent(static_cast<ClipartTreeItem*>(moveTo));
    if (topLevelItemCount() == 0)
        CreateFirstFolder();
    if (current_) {
        combo_.setFocus();
        if (combo_.onFolderChanged)
            combo_.onFolderChanged();
    }
}

// ---- Combo ----------------------------------------------------------------------------------------

CClipartFolderCombo::CClipartFolderCombo(QWidget* parent, bool folderEdits) : QComboBox(parent), folderEdits_(folderEdits)
{
    // 7 * 1 + 13 gives a height of 20 pixels, which leaves (20 - 16) / 2 = 2 pixels above and
    // below the icon.
    setFixedHeight(7 * kBorderHeight + 13);
}

CClipartFolderCombo::~CClipartFolderCombo()
{
    // The pop-up belongs to the window and not to the combo, yet its tree holds a reference to the
    // combo, so it must go first. If the window has already deleted it, the QPointer is null and
    // delete does nothing.
    delete popup_.data();
}

// The window and tree are made once; later calls refill the tree and set the size anew. A width
// taken from the combo is the width at this moment and does not follow later resizes.
void CClipartFolderCombo::CreateTreePopup(const QString& root, int32_t width, int32_t height)
{
    if (!popup_) {
        // A Qt::Tool window does not close by itself on an outside click as Qt::Popup does; the
        // tree's focusOutEvent() sees to that.
        popup_ = new QWidget(window(), Qt::Tool | Qt::FramelessWindowHint);
        popup_->setObjectName(QStringLiteral("CLIPART_TREE_CONTROL"));
        popup_->resize(10, 10);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(0, 0, 0, 0);
        tree_ = new ClipartFolderTree(*this, popup_);
        layout->addWidget(tree_);
    }
    tree_->Fill(root);
    popupWidth_ = width > 0 ? width : this->width();
    popupHeight_ = height > 0 ? height : kDefaultPopupHeight;
}

bool CClipartFolderCombo::IsPopupShown() const
{
    return popup_ && popup_->isVisible();
}

void CClipartFolderCombo::ShowPopup()
{
    if (!popup_)
        return;
    popup_->setGeometry(QRect(mapToGlobal(QPoint(0, height() + 1)), QSize(popupWidth_, popupHeight_)));
    popup_->show();
    tree_->setFocus();
    if (onPopupShown)
        onPopupShown();
}

void CClipartFolderCombo::HidePopup()
{
    if (popup_)
        popup_->hide();
}

void CClipartFolderCombo::showPopup()
{
    // A click on the combo toggles the tree.
    if (IsPopupShown())
        HidePopup();
    else
        ShowPopup();
}

void CClipartFolderCombo::hidePopup()
{
    HidePopup();
}

QString CClipartFolderCombo::CurrentFolderPath() const
{
    return tree_ && tree_->CurrentFolder() ? tree_->CurrentFolder()->path : QString();
}

void CClipartFolderCombo::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    ClipartTreeItem* current = tree_ ? tree_->CurrentFolder() : nullptr;
    if (!current)
        return;
    QPainter painter(this);
    const QRect field = rect().adjusted(2, 2, -20, -2);
    painter.fillRect(field, palette().base());
    const int y = (height() - kIconSize) / 2;
    painter.drawPixmap(kIconIndent, y, style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(kIconSize, kIconSize));
    painter.setPen(palette().text().color());
    // The field starts at x = 2, so shifting it by 20 - 2 = 18 puts the text at x = 20.
    painter.drawText(field.adjusted(kTextIndent - 2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     current->name);
}

void CClipartFolderCombo::StepFolder(bool forward)
{
    if (!tree_ || !tree_->CurrentFolder())
        return;
    // itemBelow() and itemAbove() go by visible rows, so sub-folders of a collapsed branch are
    // skipped. At the last or first row the result is null and the key does nothing.
    QTreeWidgetItem* next = forward ? tree_->itemBelow(tree_->CurrentFolder()) : tree_->itemAbove(tree_->CurrentFolder());
    if (!next)
        return;
    tree_->MakeCurrent(static_cast<ClipartTreeItem*>(next));
    setFocus();
    if (onFolderChanged)
        onFolderChanged();
    update();
}

void CClipartFolderCombo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier) {
            ShowPopup();
            return;
        }
        [[fallthrough]];
    case Qt::Key_Right:
        StepFolder(true);
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        StepFolder(false);
        return;
    default:
        QComboBox::keyPressEvent(event);
    }
}

void CClipartFolderCombo::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    // During a label edit focus changes do not hide the pop-up, so a resize closes it here through
    // Choose(), which also reports the current folder again.
    if (tree_ && tree_->IsEditing())
        tree_->Choose();
}
