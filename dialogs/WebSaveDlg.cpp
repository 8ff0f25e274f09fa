/*
 * Collects a name, description and share flag, checks them in OnOK and hands the document's sheet
 * to SaveMapToWeb together with a thumbnail writer and the upload runner. The public fields are
 * the state the handlers share: UpdateData(true) pulls the controls into them before they are
 * read, and UpdateData(false) pushes them back after a change. ResaveToWeb is a second way in that
 * touches neither the controls nor storage_, so it works on a dialog that was never shown.
 */
#include "dialogs/WebSaveDlg.h"

#include "app/AppState.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "dialogs/WebFileListCtrl.h"
#include "dialogs/WebTransferDlg.h"
#include "model/ImageTypes.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QApplication>

namespace {

constexpr uint32_t kWebSaveDialog = 30754;
constexpr uint32_t kNameEdit = 1359;
constexpr uint32_t kDescriptionEdit = 1361;
constexpr uint32_t kPublicCheck = 1360;
constexpr uint32_t kReplaceStoredString = 123;
constexpr uint32_t kServerProblemString = 122;

// The thumbnail of the document's whole map.
ThumbnailWriter ThumbnailOf(CLoomworkDoc& document)
{
    // The writer holds the document by reference, so it must not be kept longer than the document
    // lives.
    return [&document](const QString& path) {
        tw::Rect wholeMap;
        return document.WriteImageFile(path, IMAGE_JPEG, wholeMap);
    };
}

// The title without its extension: cut at the last '.' when one stands after the first character.
QString ProposedName(const QString& title)
{
    // "Plan.v2.cld" gives "Plan.v2"; ".cld" has its dot at 0 and "Plan" gives -1, so both stay
    // whole.
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? title.left(dot) : title;
}

} // namespace

// An empty runner is replaced here, so upload_ can be passed on later without a check.
CPTWebSaveDlg::CPTWebSaveDlg(CLoomworkView& view, WebUploadRunner upload)
    : WebFilesDialog(kWebSaveDialog, WebTabMode::Save),
      view_(view),
      upload_(upload ? std::move(upload) : WebUploadRunner(RunUploadDialog))
{}

std::string CPTWebSaveDlg::GetName() const
{
    return tw::ToAnsi(name);
}

std::string CPTWebSaveDlg::GetDescription() const
{
    return tw::ToAnsi(description);
}

WebFileInfo CPTWebSaveDlg::GetWebFileInfo() const
{
    return {GetName(), isPublic ? 1 : 0, GetDescription(), tabCode_};
}

bool CPTWebSaveDlg::OnInitDialog()
{
    const bool created = WebFilesDialog::OnInitDialog();
    if (CPTWebFileListCtrl* list = List())
        connect(list, &QTreeWidget::itemClicked, this, [this] { OnListClick(); });
    // A name is proposed only when the tabs were loaded and the view has a document; otherwise the
    // edit keeps what it had.
    if (TabsLoaded() && view_.GetDocument()) {
        name = ProposedName(view_.GetDocument()->GetTitle());
        UpdateData(false);
    }
    return created;
}

void CPTWebSaveDlg::DoDataExchange(tw::DataExchange& dx)
{
    dx.Text(kNameEdit, name);
    dx.Text(kDescriptionEdit, description);
    dx.Check(kPublicCheck, isPublic);
}

void CPTWebSaveDlg::OnListClick()
{
    const QList<QTreeWidgetItem*> selected = List()->selectedItems();
    if (selected.size() != 1)
        return;
    // Reads all fields first: the UpdateData(false) below writes back the description and share
    // flag too, and would otherwise undo what the user had typed there.
    UpdateData(true);
    if (const WebFileRecord* record = List()->RecordOf(selected.front()))
        name = tw::FromAnsi(record->name);
    UpdateData(false);
}

bool CPTWebSaveDlg::ReplacingAllowed() const
{
    const std::string typed = GetName();
    const QString question = tw::LoadResourceString(kReplaceStoredString).value_or(QString());
    // Asks once for each record of that name, so two such records mean two questions, and the
    // first answer other than Yes ends the loop.
    for (const WebFileRecord& record : Files())
        if (record.name == typed && tw::DialogMessageBox(const_cast<CPTWebSaveDlg*>(this), question,
                                                         tw::MB_YESNO | tw::MB_ICONQUESTION) != tw::IDYES)
            return false;
    return true;
}

void CPTWebSaveDlg::OnOK()
{
    UpdateData(true);
    // The name goes back into the edit before it is checked, so the user sees the form that is
    // judged and stored.
    name = TypedWebName(name);
    UpdateData(false);
    // Zero lets the name pass; any other value is the message RefuseField shows, and the dialog
    // stays open.
    if (const uint32_t refused = RefusedWebNameMessage(name)) {
        RefuseField(kNameEdit, refused);
        return;
    }
    if (!ReplacingAllowed()) {
        if (QWidget* edit = Control(kNameEdit))
            edit->setFocus();
        return;
    }
    CLoomworkDoc* document = view_.GetDocument();
    if (!document || !storage_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WebResult<QString> saved = SaveMapToWeb(document->sheet, ThumbnailOf(*document), *storage_, GetWebFileInfo(),
                                                  Shell().g_userDataDir, upload_);
    // Override cursors stack, so this must match the set above; it comes before ReportError so
    // that the message appears without the wait cursor.
    QApplication::restoreOverrideCursor();
    if (saved.ok) {
        localPath_ = saved.value;
        QDialog::accept();
        return;
    }
    ReportError(saved.message);
    // A failed upload closes the dialog as cancelled, unlike a refused name.
    OnCancel();
}

bool CPTWebSaveDlg::ResaveToWeb(const WebFileInfo& info, const QString& localPath)
{
    CLoomworkDoc* document = view_.GetDocument();
    const AppState& shell = Shell();
    const WebStorage storage(shell.g_webServer, shell.g_proxy, ReadFileServerAddress(shell.g_userDataDir));
    // The leading :: picks the free function; without it the name would find this method, which
    // takes other arguments.
    const WebOutcome outcome =
        document ? ::ResaveToWeb(ThumbnailOf(*document), storage, info, localPath, shell.g_userDataDir, upload_)
                 : WebOutcome{false, tw::LoadAnsiResourceString(kServerProblemString).value_or(std::string())};
    if (!outcome.ok)
        ReportError(outcome.message);
    return outcome.ok;
}
