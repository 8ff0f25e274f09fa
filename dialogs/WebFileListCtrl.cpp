/*
 * Shows web storage records as rows and changes them through a context menu. SetRecords gives each
 * row the index of its record, and RecordOf turns that index back into a pointer into the dialog's
 * own vector, so indexes and vector must change together. The share text decides which commands
 * are enabled. OnModify and OnDelete ask the user first, then the storage, and touch the record
 * and its row once the storage has agreed. CPTWebFilePropertyDlg collects the new values and
 * refuses a bad or taken name.
 */
#include "dialogs/WebFileListCtrl.h"

#include "model/CommandIds.h"
#include "platform/CommandActions.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "sheet/StringHelpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <stdexcept>

namespace {

constexpr uint32_t kColumnTitlesString = 121;
constexpr uint32_t kServerProblemString = 122;
constexpr uint32_t kEnterNameString = 120;
constexpr uint32_t kForbiddenCharacterString = 111;
constexpr uint32_t kNameTakenString = 126;
constexpr uint32_t kConfirmDeleteString = 125;
constexpr uint32_t kContextMenus = 156;
// The position of this list's menu among the entries of menu resource 156, counted from 0, so
// BuildContextMenu needs at least 18 of them.
constexpr size_t kWebFileMenu = 17;

constexpr uint32_t kWebFilePropertyDialog = 30755;
constexpr uint32_t kFormerNameText = 1362;
constexpr uint32_t kNewNameEdit = 1359;
constexpr uint32_t kDescriptionEdit = 1361;
constexpr uint32_t kPublicCheck = 1360;

enum Column { COLUMN_NUMBER, COLUMN_NAME, COLUMN_SIZE, COLUMN_PUBLIC, COLUMN_DATE, COLUMN_COUNT };
struct ColumnLayout {
    int width;
    Qt::Alignment alignment;
};
constexpr ColumnLayout kColumns[COLUMN_COUNT] = {
    {35, Qt::AlignRight}, {140, Qt::AlignLeft}, {55, Qt::AlignRight}, {35, Qt::AlignHCenter}, {70, Qt::AlignHCenter},
};
// Where a row keeps the index of its record.
constexpr int kRecordRole = Qt::UserRole;

QString PublicMark(const WebFileRecord& record)
{
    return QLatin1String(record.IsPublic() ? "O" : "X");
}

// The user's message box for a failed request.
void ReportFailure(QWidget* owner, const WebOutcome& outcome)
{
    // The outcome's own message goes first; the resource text stands in when it is empty.
    const QString message = outcome.message.empty() ? tw::ResourceText(kServerProblemString) : tw::FromAnsi(outcome.message);
    tw::DialogMessageBox(owner, message, tw::MB_OK);
}

} // namespace

// Cuts the extension before trimming, so "Plan .CLD" becomes "Plan", and ".cld" alone becomes
// empty, which RefusedWebNameMessage refuses.
QString TypedWebName(const QString& typed)
{
    QString name = typed;
    if (name.endsWith(QLatin1String(".cld"), Qt::CaseInsensitive))
        name.chop(4);
    return name.trimmed();
}

uint32_t RefusedWebNameMessage(const QString& name)
{
    if (name.isEmpty())
        return kEnterNameString;
    static const QString kForbidden = QStringLiteral("\\\"/*:<>|?");
    for (const QChar c : name)
        if (kForbidden.contains(c))
            return kForbiddenCharacterString;
    return 0;
}

CPTWebFileListCtrl::CPTWebFileListCtrl()
{
    setRootIsDecorated(false);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setSectionsClickable(false);
    OnCommand(ID_WEB_FILE_MODIFY, [this] { OnModify(); });
    OnCommand(ID_WEB_FILE_DELETE, [this] { OnDelete(); });
    // The lambda copies a pointer to a string literal, which stays valid as long as the program
    // runs. A command is enabled when the share text contains its word and exactly one listed
    // record is selected; a share text of "modify" leaves deleting greyed.
    for (const auto& [command, right] :
         {std::pair{ID_WEB_FILE_MODIFY, "modify"}, std::pair{ID_WEB_FILE_DELETE, "delete"}})
        OnUpdate(command, [this, right = right](tw::CommandUpdate& update) {
            const WebFileRecord* record = SelectedRecord();
            update.Enable(Allows(right) && record && record->IsListed());
        });
}

void CPTWebFileListCtrl::SetUpColumns()
{
    std::string titles[COLUMN_COUNT];
    SplitResourceString(kColumnTitlesString, titles, COLUMN_COUNT, ',');
    setColumnCount(COLUMN_COUNT);
    QStringList labels;
    for (const std::string& title : titles)
        labels << tw::FromAnsi(title);
    setHeaderLabels(labels);
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        setColumnWidth(column, kColumns[column].width);
        headerItem()->setTextAlignment(column, kColumns[column].alignment | Qt::AlignVCenter);
    }
}

QString CPTWebFileListCtrl::SizeText(const std::string& bytes)
{
    // Division drops the remainder: "1536000" gives 1500 and "1023" gives 0. Text that does not
    // start with a number also gives 0.
    const long long kilobytes = std::strtoll(bytes.c_str(), nullptr, 10) / 1024;
    QString digits = QString::number(kilobytes);
    // Commas go in from the right, so each insertion leaves the positions still to come unchanged:
    // 1234567 becomes 1234,567 and then 1,234,567. The limit of 1 for a negative number keeps a
    // comma from landing right after the minus, as in -100.
    for (qsizetype at = digits.size() - 3; at > (digits.startsWith(QLatin1Char('-')) ? 1 : 0); at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits + QStringLiteral("KB");
}

// Keeps only the pointers, so the vector and the storage must outlive the binding; a null vector
// leaves the list empty and unbound.
void CPTWebFileListCtrl::SetRecords(std::vector<WebFileRecord>* records, const WebStorage* storage)
{
    clear();
    records_ = records;
    storage_ = storage;
    if (!records_)
        return;
    // Counts the rows shown, not the records: with record 1 unlisted, record 2 is shown as number
    // 2 while its row keeps index 2.
    int shown = 0;
    for (size_t index = 0; index < records_->size(); ++index) {
        const WebFileRecord& record = (*records_)[index];
        if (!record.IsListed())
            continue;
        auto* row = new QTreeWidgetItem(this);
        row->setData(COLUMN_NUMBER, kRecordRole, qulonglong(index));
        row->setText(COLUMN_NUMBER, QString::number(++shown));
        row->setText(COLUMN_SIZE, SizeText(record.size));
        row->setText(COLUMN_DATE, tw::FromAnsi(record.date));
        for (int column = 0; column < COLUMN_COUNT; ++column)
            row->setTextAlignment(column, kColumns[column].alignment | Qt::AlignVCenter);
        ShowRecord(*row, record);
    }
}

void CPTWebFileListCtrl::ShowRecord(QTreeWidgetItem& row, const WebFileRecord& record)
{
    row.setText(COLUMN_NAME, tw::FromAnsi(record.name));
    row.setText(COLUMN_PUBLIC, PublicMark(record));
}

WebFileRecord* CPTWebFileListCtrl::RecordOf(const QTreeWidgetItem* row) const
{
    if (!row || !records_)
        return nullptr;
    const QVariant index = row->data(COLUMN_NUMBER, kRecordRole);
    return index.isValid() && index.toULongLong() < records_->size() ? &(*records_)[index.toULongLong()] : nullptr;
}

WebFileRecord* CPTWebFileListCtrl::SelectedRecord() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.size() == 1 ? RecordOf(selected.front()) : nullptr;
}

bool CPTWebFileListCtrl::BuildContextMenu(QMenu& menu)
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    const std::vector<tw::MenuNode> menus = module ? module->Menu(kContextMenus) : std::vector<tw::MenuNode>{};
    if (!SelectedRecord() || menus.size() <= kWebFileMenu)
        return false;
    // The items are greyed by the list's own answers: the tab's rights and the selected record.
    tw::FillContextMenu(menu, menus[kWebFileMenu].children, tw::CommandRoute({this}));
    return true;
}

void CPTWebFileListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    if (!BuildContextMenu(menu))
        return;
    // exec gives null when the menu is closed without a choice; otherwise the action's data is the
    // command number, sent to the handlers the constructor registered.
    if (const QAction* chosen = menu.exec(event->globalPos()))
        tw::CommandRoute({this}).Execute(chosen->data().toUInt());
}

void CPTWebFileListCtrl::OnModify()
{
    WebFileRecord* record = SelectedRecord();
    if (!record || !storage_)
        return;
    CPTWebFilePropertyDlg dialog;
    dialog.SetRecord(*records_, int32_t(record - records_->data()));
    if (dialog.DoModal() != tw::IDOK)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string newName = dialog.GetNewName();
    const std::string description = dialog.GetDescription();
    // The storage gets the record with its old values beside the new ones; a refused request
    // leaves the record and its row as they were.
    const WebOutcome outcome = storage_->ModifyFile(*record, newName, dialog.isPublic != 0, description);
    if (outcome.ok) {
        record->name = newName;
        record->share = dialog.isPublic ? "1" : "0";
        record->description = description;
        ShowRecord(*selectedItems().front(), *record);
    }
    QApplication::restoreOverrideCursor();
    if (!outcome.ok)
        ReportFailure(this, outcome);
}

void CPTWebFileListCtrl::OnDelete()
{
    WebFileRecord* record = SelectedRecord();
    if (!record || !storage_)
        return;
    const QString question = tw::ResourceText(kConfirmDeleteString).replace(QLatin1String("%s"), tw::FromAnsi(record->name));
    if (tw::DialogMessageBox(this, question, tw::MB_YESNO | tw::MB_ICONWARNING) != tw::IDYES)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WebOutcome outcome = storage_->DeleteFile(*record);
    if (outcome.ok) {
        // The rows after the removed record name theirs one place earlier.
        const size_t removed = size_t(record - records_->data());
        // The row goes while the vector and the other rows' indexes still agree, so a slot run by
        // a selection change still finds the right record.
        delete selectedItems().front();
        records_->erase(records_->begin() + std::ptrdiff_t(removed));
        for (int i = 0; i < topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = topLevelItem(i);
            const qulonglong index = row->data(COLUMN_NUMBER, kRecordRole).toULongLong();
            // With record 2 removed, rows with indexes 3 and 4 now hold 2 and 3, while 0 and 1
            // stay.
            if (index > removed)
                row->setData(COLUMN_NUMBER, kRecordRole, index - 1);
        }
    }
    QApplication::restoreOverrideCursor();
    if (!outcome.ok)
        ReportFailure(this, outcome);
}

CPTWebFilePropertyDlg::CPTWebFilePropertyDlg() : ResourceDialog(kWebFilePropertyDialog)
{}

void CPTWebFilePropertyDlg::SetRecord(const std::vector<WebFileRecord>& records, int32_t index)
{
    if (index < 0 || size_t(index) >= records.size())
        throw std::invalid_argument("no such web file record");
    // Only the address is kept for the name check in OnOK, so the vector must stay alive while the
    // dialog runs.
    records_ = &records;
    const WebFileRecord& record = records[size_t(index)];
    formerName = tw::FromAnsi(record.name);
    newName = formerName;
    description = tw::FromAnsi(record.description);
    isPublic = record.IsPublic() ? 1 : 0;
}

std::string CPTWebFilePropertyDlg::GetNewName() const
{
    return tw::ToAnsi(newName);
}

std::string CPTWebFilePropertyDlg::GetDescription() const
{
    return tw::ToAnsi(description);
}

bool CPTWebFilePropertyDlg::OnInitDialog()
{
    if (auto* former = ControlAs<QLabel>(kFormerNameText))
        former->setText(formerName);
    const bool loaded = UpdateData(false);
    if (auto* edit = ControlAs<QLineEdit>(kNewNameEdit)) {
        edit->setFocus();
        edit->selectAll();
    }
    return loaded;
}

void CPTWebFilePropertyDlg::DoDataExchange(tw::DataExchange& dx)
{
    dx.Text(kNewNameEdit, newName);
    dx.Text(kDescriptionEdit, description);
    dx.Check(kPublicCheck, isPublic);
}

void CPTWebFilePropertyDlg::OnOK()
{
    UpdateData(true);
    newName = TypedWebName(newName);
    // The cleaned name goes back into the edit, so the user sees the name that is judged, such as
    // "Plan" for "Plan.cld".
    UpdateData(false);
    uint32_t message = RefusedWebNameMessage(newName);
    // An unchanged name skips the search, which would otherwise find the record's own entry. The
    // comparison heeds letter case, and unlisted records count too.
    if (!message && newName != formerName && records_) {
        const std::string name = GetNewName();
        for (const WebFileRecord& record : *records_)
            if (record.name == name)
                message = kNameTakenString;
    }
    if (message) {
        tw::DialogMessageBox(this, tw::ResourceText(message), tw::MB_OK);
        if (QWidget* edit = Control(kNewNameEdit))
            edit->setFocus();
        return;
    }
    QDialog::accept();
}
