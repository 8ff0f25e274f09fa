/*
 * Shows the templates of a folder as a picture list and lets the user choose one, name a new one,
 * or rename and delete existing ones. FindTemplates pairs each template file with a thumbnail, and
 * CTemplateListDialog keeps these records and fills the list from them, so that a row number is
 * also a record index. The chooser and the save dialog build on that shared list. Renaming and
 * deleting work on the files and then read the folder again. The save dialog only settles on a
 * name and an extent; it writes no template itself.
 */
#include "dialogs/TemplateDialogs.h"

#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "model/ImageTypes.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr uint32_t kChooserLayout = 30749;
constexpr uint32_t kSaveLayout = 30751;
constexpr uint32_t kRenameLayout = 245;
constexpr uint32_t kChooserHelp = 62192;
constexpr uint32_t kSaveHelp = 62196;

constexpr uint32_t kTemplateList = 1333;
constexpr uint32_t kDoNotOpenBox = 1042;
constexpr uint32_t kNameEdit = 1349;
constexpr uint32_t kRenameButton = 1062;
constexpr uint32_t kDeleteButton = 1061;
constexpr uint32_t kCurrentNameEdit = 1350;
constexpr uint32_t kNewNameEdit = 1002;
constexpr std::initializer_list<uint32_t> kExtentRadios = {1346, 1348, 1347};

constexpr uint32_t kReservedCharacterString = 111;
constexpr uint32_t kOverwriteString = 112;
constexpr uint32_t kDeleteString = 115;

constexpr int kItemHeight = 56;
const QString kTemplateExtension = QStringLiteral(".clt");
const QString kThumbnailExtension = QStringLiteral(".jpg");

QString DefaultTemplateFolder()
{
    // No slash is added before the subfolder, so g_installDir must end with one.
    return Shell().g_installDir + QStringLiteral("Templates/");
}

QString Folder(const QString& folder)
{
    // File names are appended directly to the result, so it must end with a slash.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The template's own thumbnail or, failing that, the folder's default one; null when neither loads.
std::unique_ptr<CPicturePart> Thumbnail(const QString& folder, const QString& name)
{
    auto picture = std::make_unique<CPicturePart>();
    if (picture->LoadFromFile(folder + name + kThumbnailExtension) ||
        picture->LoadFromFile(folder + QStringLiteral("default") + kThumbnailExtension))
        return picture;
    return nullptr;
}

// Whether the folder holds a template of that name, listed or not, compared ignoring case.
bool TemplateExists(const QString& folder, const QString& name)
{
    // Looks at the files themselves rather than the records, because a template without a loadable
    // picture has no record but would still be overwritten.
    const QStringList files = QDir(folder).entryList({QLatin1Char('*') + kTemplateExtension}, QDir::Files);
    return std::any_of(files.begin(), files.end(), [&](const QString& file) {
        return TemplateName(file).compare(name, Qt::CaseInsensitive) == 0;
    });
}

void ReportFileFailure(QWidget* owner, const QFile& file)
{
    tw::DialogMessageBox(owner, file.errorString(), tw::MB_ICONERROR);
}

} // namespace

std::vector<TemplateRecord> FindTemplates(const QString& folder)
{
    std::vector<TemplateRecord> records;
    const QString base = Folder(folder);
    const QStringList files = QDir(base).entryList({QLatin1Char('*') + kTemplateExtension}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // A template for which neither its own picture nor the default one loads is left out of
        // the list. The rest come in name order.
        if (std::unique_ptr<CPicturePart> picture = Thumbnail(base, TemplateName(file)))
            records.push_back({base + file, std::move(picture)});
    }
    return records;
}

QString TemplateName(const QString& path)
{
    const QString file = QFileInfo(path).fileName();
    // Only the last extension goes: "plan.v2.clt" gives "plan.v2". Bare file names work as well as
    // full paths.
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? file : file.left(dot);
}

bool CheckTemplateNameCharacters(QWidget* owner, const QString& name)
{
    if (!HasReservedFileNameCharacter(name))
        return true;
    // A missing string resource leaves the message empty, but the name is still refused.
    tw::DialogMessageBox(owner, tw::LoadResourceString(kReservedCharacterString).value_or(QString()), tw::MB_OK);
    return false;
}

// ---- The shared list ----------------------------------------------------------------------------

CTemplateListDialog::CTemplateListDialog(uint32_t layoutId, uint32_t helpTopic, QWidget* parent)
    : ResourceDialog(layoutId, parent), templateFolder(DefaultTemplateFolder())
{
    SetHelpTopic(helpTopic);
}

CPictureListBox* CTemplateListDialog::List() const
{
    return ControlAs<CPictureListBox>(kTemplateList);
}

bool CTemplateListDialog::OnInitDialog()
{
    // The picture list has to be in place before FillList, which looks it up through List() by the
    // same control number.
    if (auto* list = static_cast<CPictureListBox*>(tw::ReplaceControl(this, kTemplateList, new CPictureListBox))) {
        list->SetItemHeight(kItemHeight);
        list->setUniformItemSizes(true);
    }
    FillList();
    return UpdateData(false);
}

void CTemplateListDialog::FillList()
{
    // The list lets go of the old pictures before they go.
    CPictureListBox* list = List();
    // Must come before records_ is assigned, since the rows were given raw pointers to pictures
    // the records own.
    if (list)
        list->ResetItems();
    records_ = FindTemplates(templateFolder);
    if (!list)
        return;
    // Rows are added in record order, and the handlers rely on this when they use a row as an
    // index into Records(). The picture stays owned by its record.
    for (const TemplateRecord& record : records_)
        list->AddItem(TemplateName(record.path), record.picture.get());
    if (list->count() > 0)
        list->setCurrentRow(0);
}

// ---- Choosing a template ------------------------------------------------------------------------

CPHTemplateDlg::CPHTemplateDlg(QWidget* parent) : CTemplateListDialog(kChooserLayout, kChooserHelp, parent)
{
    const CLoomworkApp* app = TheApp();
    // The box is the reverse of the start flag: it is ticked when the flag is off, and also when
    // there is no application object.
    doNotOpenAtStart = app && (app->startTip & CLoomworkApp::kStartTipTemplateChooser) ? 0 : 1;
}

bool CPHTemplateDlg::OnInitDialog()
{
    // The shared part puts the picture list in place first.
    const bool loaded = CTemplateListDialog::OnInitDialog();
    // Connecting earlier would reach the control that the shared part replaces.
    if (QListWidget* list = List())
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem* item) {
            // The path is stored before OnOK, so it is set by the time the dialog closes.
            chosenPath = Records()[size_t(list->row(item))].path;
            OnOK();
        });
    return loaded;
}

void CPHTemplateDlg::DoDataExchange(tw::DataExchange& dx)
{
    dx.Check(kDoNotOpenBox, doNotOpenAtStart);
}

// ---- Saving as a template -----------------------------------------------------------------------

CPTSaveTemplateDlg::CPTSaveTemplateDlg(QWidget* parent) : CTemplateListDialog(kSaveLayout, kSaveHelp, parent) {}

bool CPTSaveTemplateDlg::OnInitDialog()
{
    OnClicked(kRenameButton, [this] { OnRename(); });
    OnClicked(kDeleteButton, [this] { OnDelete(); });
    return CTemplateListDialog::OnInitDialog();
}

void CPTSaveTemplateDlg::DoDataExchange(tw::DataExchange& dx)
{
    dx.Text(kNameEdit, name);
    dx.Radio(kExtentRadios, extent);
}

void CPTSaveTemplateDlg::OnOK()
{
    // When the controls cannot be read, the dialog stays open.
    if (!UpdateData(true))
        return;
    // Trimmed before the checks, so a name of blanks counts as empty and the opener receives the
    // trimmed name.
    name = name.trimmed();
    if (AcceptName())
        QDialog::accept();
}

// Checks in order of cost to the user: an empty name only returns the focus, a reserved character
// brings a message, and an existing template brings a question. Only Yes to that question accepts
// the name, and anything else selects the text for retyping.
bool CPTSaveTemplateDlg::AcceptName()
{
    auto* edit = ControlAs<QLineEdit>(kNameEdit);
    if (name.isEmpty()) {
        if (edit)
            edit->setFocus();
        return false;
    }
    if (!CheckTemplateNameCharacters(this, name))
        return false;
    if (!TemplateExists(templateFolder, name))
        return true;
    const QString question = tw::FormatResourceString(kOverwriteString, name);
    if (tw::Modal().MessageBox(this, question, windowTitle(), tw::MB_YESNO | tw::MB_ICONWARNING) == tw::IDYES)
        return true;
    if (edit) {
        edit->selectAll();
        edit->setFocus();
    }
    return false;
}

void CPTSaveTemplateDlg::OnRename()
{
    QListWidget* list = List();
    const int row = list ? list->currentRow() : -1;
    // Covers a missing list, no current row and an empty folder alike.
    if (row < 0 || size_t(row) >= Records().size())
        return;
    const QString folder = Folder(templateFolder);
    // Copied out of the record, because FillList later replaces the records.
    const QString oldName = TemplateName(Records()[size_t(row)].path);
    CPTDlgTemplateRename rename(this);
    rename.currentName = oldName;
    if (rename.DoModal() != tw::IDOK)
        return;
    QFile file(folder + oldName + kTemplateExtension);
    // The template is renamed first and its thumbnail only if that worked, so a failure leaves the
    // pair together. QFile does not rename onto an existing file, so a name already taken ends in
    // the error message. The thumbnail's result is not looked at, since a template shown with the
    // default picture has no .jpg of its own.
    if (file.rename(folder + rename.newName + kTemplateExtension))
        QFile::rename(folder + oldName + kThumbnailExtension, folder + rename.newName + kThumbnailExtension);
    else
        ReportFileFailure(this, file);
    // Also runs after a failure, so that the list shows what the folder really holds. FillList
    // selects the first row, not the renamed template.
    FillList();
}

void CPTSaveTemplateDlg::OnDelete()
{
    QListWidget* list = List();
    const int row = list ? list->currentRow() : -1;
    if (row < 0 || size_t(row) >= Records().size())
        return;
    const QString folder = Folder(templateFolder);
    // This local hides the member of the same name, so the name typed for saving is untouched.
    const QString name = TemplateName(Records()[size_t(row)].path);
    const QString question = tw::FormatResourceString(kDeleteString, name);
    if (tw::DialogMessageBox(this, question, tw::MB_YESNO | tw::MB_ICONQUESTION) != tw::IDYES)
        return;
    QFile file(folder + name + kTemplateExtension);
    // The thumbnail follows only when the template itself has gone to the trash; otherwise the
    // template would lose its picture.
    if (file.moveToTrash())
        QFile(folder + name + kThumbnailExtension).moveToTrash();
    else
        ReportFileFailure(this, file);
    FillList();
    // FillList has selected the first row, so the old place is restored. After deleting row 1 of
    // three, the former row 2 is selected; after deleting row 2, only two rows are left and none
    // is selected.
    if (row < list->count())
        list->setCurrentRow(row);
    else
        list->setCurrentRow(-1);
}

// ---- A template's new name ----------------------------------------------------------------------

CPTDlgTemplateRename::CPTDlgTemplateRename(QWidget* parent) : ResourceDialog(kRenameLayout, parent) {}

bool CPTDlgTemplateRename::OnInitDialog()
{
    // The old name is shown for reference only.
    if (auto* current = ControlAs<QLineEdit>(kCurrentNameEdit))
        current->setReadOnly(true);
    return UpdateData(false);
}

void CPTDlgTemplateRename::DoDataExchange(tw::DataExchange& dx)
{
    dx.Text(kCurrentNameEdit, currentName);
    dx.Text(kNewNameEdit, newName);
}

void CPTDlgTemplateRename::OnOK()
{
    if (!UpdateData(true))
        return;
    newName = newName.trimmed();
    if (newName.isEmpty()) {
        // Writes the trimmed text back, so that an entry of blanks is cleared before the focus
        // returns to it.
        UpdateData(false);
        if (QWidget* edit = Control(kNewNameEdit))
            edit->setFocus();
        return;
    }
    // The new name follows the rules of a saved template's name.
    if (CheckTemplateNameCharacters(this, newName))
        QDialog::accept();
}
