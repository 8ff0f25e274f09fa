/*
 * Lets the user pick a folder in a tree or type its path, and creates a missing one after asking.
 * Tree selection and typing both feed path_, and OK is enabled only while path_ holds text.
 * DoModal runs the dialog; OK goes through accept and OnOK to ConfirmFolder, and a nonzero result
 * keeps the dialog open. CreateFolderPath checks every name before it touches the disk, then makes
 * the folders from the root down.
 */
#include "dialogs/FolderBrowser.h"

#include "platform/DesktopServices.h"
#include "platform/ResourceDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int kMaxPathChars = 260;

const QString kInvalidCharacters = QStringLiteral("\"*/:<>?\\|");

bool IsBlankOrDot(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('.');
}

} // namespace

// The empty test comes first because front and back need at least one character. "my docs" passes;
// "notes." and "a:b" do not.
bool IsValidFolderName(const QString& name)
{
    if (name.isEmpty() || IsBlankOrDot(name.front()) || IsBlankOrDot(name.back()))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return kInvalidCharacters.contains(c); });
}

// "/a/b/" loses its last separator and gives the names a and b; "/a//b" has an empty name between
// them and is FOLDER_INVALID.
FolderPathResult CreateFolderPath(const QString& path, bool onlyCheck)
{
    if (!path.startsWith(QLatin1Char('/')))
        return FOLDER_INVALID;
    // One separator at the end only closes the path; the folders are those before it.
    const QString trimmed = path.size() > 1 && path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
    // The root has no names: split would give one empty name, and the check below would refuse it.
    if (trimmed == QLatin1String("/"))
        return onlyCheck || QFileInfo(trimmed).isDir() ? FOLDER_DONE : FOLDER_NOT_CREATED;
    const QStringList names = trimmed.mid(1).split(QLatin1Char('/'));
    if (!std::all_of(names.begin(), names.end(), IsValidFolderName))
        return FOLDER_INVALID;
    if (onlyCheck)
        return FOLDER_DONE;
    QString folder;
    for (const QString& name : names) {
        folder += QLatin1Char('/') + name;
        // mkdir fails for a folder that is already there, so its result is ignored and the isDir
        // test decides. A plain file in the way ends the walk, and folders made before it stay.
        QDir().mkdir(folder);
        if (!QFileInfo(folder).isDir())
            return FOLDER_NOT_CREATED;
    }
    return FOLDER_DONE;
}

CFolderBrowser::CFolderBrowser(const QString& caption, const QString& instruction, const QString& startFolder,
                               QWidget* owner)
    : QDialog(owner), edit_(new QLineEdit(this)), tree_(new QTreeView(this)), folders_(new QFileSystemModel(this))
{
    if (!caption.isEmpty())
        setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFolderBrowser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFolderBrowser::reject);

    edit_->setMaxLength(kMaxPathChars);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    tree_->setModel(folders_);
    for (int column = 1; column < folders_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->setHeaderHidden(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(instruction, this));
    layout->addWidget(edit_);
    layout->addWidget(tree_, 1);
    layout->addWidget(buttons);
    resize(320, 400);

    // setModel gives the tree its selection model, so this connection has to come after it. ok_
    // must be set by now as well, since SelectFolder below runs OnSelectionChanged at once.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { OnSelectionChanged(); });
    connect(edit_, &QLineEdit::textEdited, this, &CFolderBrowser::OnPathEdited);
    SelectFolder(startFolder.isEmpty() ? QDir::currentPath() : startFolder);
}

void CFolderBrowser::SelectFolder(const QString& folder)
{
    const QModelIndex index = folders_->index(folder);
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
    // Called directly because currentChanged is not sent when the index was already current, such
    // as an invalid index in a new tree.
    OnSelectionChanged();
}

void CFolderBrowser::OnSelectionChanged()
{
    const QModelIndex current = tree_->currentIndex();
    path_ = current.isValid() ? folders_->filePath(current) : QString();
    // setText does not emit textEdited, so this does not come back through OnPathEdited.
    edit_->setText(path_);
    ok_->setEnabled(!path_.isEmpty());
}

void CFolderBrowser::OnPathEdited(const QString& text)
{
    path_ = text;
    ok_->setEnabled(!path_.isEmpty());
}

int32_t CFolderBrowser::DoModal()
{
    accepted_ = false;
    tw::Modal().RunDialog(*this);
    return accepted_ ? 1 : -1;
}

void CFolderBrowser::OnOK()
{
    path_ = edit_->text();
    if (ConfirmFolder(path_) != 0) {
        edit_->setFocus();
        return;
    }
    accepted_ = true;
    // The qualified call is needed: this class overrides accept to call OnOK, which would recurse.
    QDialog::accept();
}

int32_t CFolderBrowser::ConfirmFolder(const QString& path)
{
    if (QFileInfo::exists(path))
        return 0;
    const QString question =
        QStringLiteral("The folder:\n\n%1\n\ndoes not exist. Do you want the folder to be created?").arg(path);
    if (tw::DialogMessageBox(this, question, tw::MB_YESNO | tw::MB_ICONQUESTION) != tw::IDYES)
        return -1;
    const FolderPathResult result = CreateFolderPath(path, false);
    if (result == FOLDER_INVALID)
        tw::DialogMessageBox(this, QStringLiteral("The folder:\n\n%1\n\nis invalid. Please reenter.").arg(path),
                             tw::MB_ICONWARNING);
    else if (result == FOLDER_NOT_CREATED)
        tw::DialogMessageBox(this,
                             QStringLiteral("The folder:\n\n%1\n\ncan not be created. Please double check.").arg(path),
                             tw::MB_ICONWARNING);
    return result;
}
