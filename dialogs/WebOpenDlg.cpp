/*
 * Picks a stored map by row or by typed name, downloads it and opens it in the main frame.
 * Selecting a row fills the name and description fields, and OnOK goes by the name field, not by
 * the selection; a double-click on a single selected row ends in OnOK as well.
 */
#include "dialogs/WebOpenDlg.h"

#include "app/AppState.h"
#include "dialogs/WebFileListCtrl.h"
#include "dialogs/WebTransferDlg.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QMetaObject>

namespace {

constexpr uint32_t kWebOpenDialog = 30752;
constexpr uint32_t kNameEdit = 1359;
constexpr uint32_t kDescriptionEdit = 1361;

} // namespace

// An empty download runner is replaced by RunDownloadDialog, so a caller can supply another way to
// fetch.
CPTWebOpenDlg::CPTWebOpenDlg(CMainFrame& frame, WebDownloadRunner download)
    : WebFilesDialog(kWebOpenDialog, WebTabMode::Open),
      frame_(frame),
      download_(download ? std::move(download) : WebDownloadRunner(RunDownloadDialog))
{}

bool CPTWebOpenDlg::OnInitDialog()
{
    const bool created = WebFilesDialog::OnInitDialog();
    if (CPTWebFileListCtrl* list = List()) {
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { OnItemChanged(); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { OnDblClick(); });
    }
    return created;
}

void CPTWebOpenDlg::DoDataExchange(tw::DataExchange& dx)
{
    dx.Text(kNameEdit, name);
    dx.Text(kDescriptionEdit, description);
}

void CPTWebOpenDlg::OnItemChanged()
{
    const QList<QTreeWidgetItem*> selected = List()->selectedItems();
    // Losing the selection leaves the fields alone, so a typed name survives.
    if (selected.isEmpty())
        return;
    const WebFileRecord* record = List()->RecordOf(selected.back());
    name = record ? tw::FromAnsi(record->name) : QString();
    description = record ? tw::FromAnsi(record->description) : QString();
    UpdateData(false);
}

void CPTWebOpenDlg::OnDblClick()
{
    // Queued so that the list has finished its double-click signal before OnOK may close the
    // dialog.
    if (List()->selectedItems().size() == 1)
        QMetaObject::invokeMethod(
            this, [this] { OnOK(); }, Qt::QueuedConnection);
}

void CPTWebOpenDlg::OnOK()
{
    constexpr uint32_t kEnterNameString = 120;
    UpdateData(true);
    name = TypedWebName(name);
    UpdateData(false);
    if (name.isEmpty()) {
        RefuseField(kNameEdit, kEnterNameString);
        return;
    }
    const WebFileRecord* found = FindRecord(name, Qt::CaseInsensitive);
    if (!found || !found->IsListed() || !CurrentTab())
        return;
    // A copy, since found points into files_, which loading another tab replaces.
    const WebFileRecord record = *found;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WebResult<QString> fetched = FetchStoredMap(record, tw::ToAnsi(name), Shell().g_userDataDir, download_);
    if (fetched.ok)
        OpenWebDocument(frame_, fetched.value, record, *CurrentTab());
    // The cursor is restored before the dialog closes or an error box waits for the user.
    QApplication::restoreOverrideCursor();
    if (fetched.ok) {
        QDialog::accept();
        return;
    }
    ReportError(fetched.message);
    OnCancel();
}
