#pragma once
// The folder picker at the top of the clip-art and icon panes: a one-line combo box that shows the
// current library folder, whose drop-down is a popup tree of every folder below the library root.
// Choosing a folder makes the pane's grid show it; in the clip-art pane the tree also makes, renames
// and deletes library folders on disk, never outside the library root.
#include "platform/CommandRouting.h"

#include <QComboBox>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <functional>

class CClipartFolderCombo;

// A folder of the tree: its own name and its full path (no trailing separator).
class ClipartTreeItem : public QTreeWidgetItem {
public:
    ClipartTreeItem(QString folderName, QString folderPath);

    int32_t image = 0;
    int32_t selectedImage = 1;
    QString name;
    QString path;
};

class ClipartFolderTree : public QTreeWidget, public tw::CommandTarget {
public:
    ClipartFolderTree(CClipartFolderCombo& combo, QWidget* parent);

    // Fills the tree with the folders below the root (sorted at the top level, in the file system's
    // order below); the first top-level folder becomes current.
    void Fill(const QString& root);
    ClipartTreeItem* CurrentFolder() const { return current_; }
    ClipartTreeItem* SelectedFolder() const;
    // Makes the item current (the open-folder image) and selects it.
    void MakeCurrent(ClipartTreeItem* item);
    // The popup goes; with a current folder the combo takes the focus and the pane shows the folder.
    void Choose();
    // Adds the items of the path's folders below the root; the deepest one, or null.
    ClipartTreeItem* AddChain(const QString& path);

    void NewFolder(bool inside);
    void StartRename(ClipartTreeItem* item);
    // The label edit ended with that text; cancelled edits never get here.
    void FinishRename(ClipartTreeItem* item, const QString& text);
    void DeleteSelected();
    bool IsEditing() const { return editing_; }
    void SetKeepOpen() { keepOpen_ = true; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ClipartTreeItem* InsertItem(QTreeWidgetItem* parent, const QString& name, const QString& path);
    // A folder name typed by the user that stays one folder inside the library.
    static bool IsPlainFolderName(const QString& name);
    bool LiesInRoot(const QString& path) const;
    void RestartRename(ClipartTreeItem* item);
    void CreateFirstFolder();

    CClipartFolderCombo& combo_;
    QString root_; // ends with a separator
    ClipartTreeItem* current_ = nullptr;
    bool keepOpen_ = false;
    bool editing_ = false;
};

class CClipartFolderCombo : public QComboBox {
public:
    static constexpr int32_t kIconSize = 16;
    static constexpr int32_t kDefaultPopupHeight = 100;

    // With folderEdits the tree offers its context menu (the clip-art pane); F2 renames in both.
    CClipartFolderCombo(QWidget* parent, bool folderEdits);
    ~CClipartFolderCombo() override;

    // Makes the popup and its tree for the library root (ending with a separator); width 0 or less takes
    // the combo's width, height 0 or less the default.
    void CreateTreePopup(const QString& root, int32_t width, int32_t height);
    void SetPopupWidth(int32_t width) { popupWidth_ = width; }
    void ShowPopup();
    void HidePopup();
    bool IsPopupShown() const;
    // The current folder's path; empty without one.
    QString CurrentFolderPath() const;
    ClipartFolderTree* Tree() const { return tree_; }
    bool FolderEdits() const { return folderEdits_; }

    // The pane's handlers: a folder was chosen (or the shown one renamed); the shown folder is going
    // away; the popup opens.
    std::function<void()> onFolderChanged;
    std::function<void()> onFolderDeleted;
    std::function<void()> onPopupShown;

    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The next (or previous) visible folder after the current one becomes current and is chosen.
    void StepFolder(bool forward);

    bool folderEdits_;
    int32_t popupWidth_ = 0;
    int32_t popupHeight_ = kDefaultPopupHeight;
    QPointer<QWidget> popup_;
    ClipartFolderTree* tree_ = nullptr;
};
