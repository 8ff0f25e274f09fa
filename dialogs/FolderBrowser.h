#pragma once
// Chooses a folder from the tree of folders or by typing its path, one that does not exist yet
// included: on OK a missing folder is created after the user agrees.
#include <QDialog>
#include <QString>

#include <cstdint>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// What CreateFolderPath found.
enum FolderPathResult : int32_t { FOLDER_DONE = 0, FOLDER_INVALID = 1, FOLDER_NOT_CREATED = 2 };

// Whether a single folder name is acceptable: not empty, no blank, tab or dot at either end, none of
// the characters " * / : < > ? \ |.
bool IsValidFolderName(const QString& name);
// Checks an absolute folder path name by name and, unless only checking, creates what is missing.
FolderPathResult CreateFolderPath(const QString& path, bool onlyCheck);

class CFolderBrowser : public QDialog {
    Q_OBJECT
public:
    CFolderBrowser(const QString& caption, const QString& instruction, const QString& startFolder,
                   QWidget* owner = nullptr);

    // 1 when a folder was accepted, -1 otherwise.
    int32_t DoModal();
    QString GetPath() const { return path_; }

    QLineEdit* PathEdit() const { return edit_; }
    QTreeView* FolderTree() const { return tree_; }
    QPushButton* OkButton() const { return ok_; }
    // Selects a folder of the tree as the user does.
    void SelectFolder(const QString& folder);

    void accept() override { OnOK(); }

private:
    void OnSelectionChanged();
    void OnPathEdited(const QString& text);
    void OnOK();
    // 0 when the path may be taken: it exists, or the user agreed and it was made.
    int32_t ConfirmFolder(const QString& path);

    QString path_;
    QLineEdit* edit_;
    QTreeView* tree_;
    QFileSystemModel* folders_;
    QPushButton* ok_;
    bool accepted_ = false;
};
