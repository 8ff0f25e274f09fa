#pragma once
// The list of stored maps in the web open and save dialogs, and the dialog that renames a stored map
// and changes its description and share flag. Each row shows one listed record of the dialog's array;
// the list's context menu renames or deletes the record of the selected row as far as the tab allows.
#include "app/WebStorage.h"
#include "platform/CommandRouting.h"
#include "platform/ResourceDialog.h"

#include <QTreeWidget>

#include <string>
#include <vector>

class QMenu;

class CPTWebFileListCtrl : public QTreeWidget, public tw::CommandTarget {
    Q_OBJECT
public:
    CPTWebFileListCtrl();

    // The columns and their titles from the resources.
    void SetUpColumns();
    // Binds the list to the dialog's records and the storage that changes them, and shows a row for each
    // listed record.
    void SetRecords(std::vector<WebFileRecord>* records, const WebStorage* storage);
    void SetShareText(const std::string& share) { share_ = share; }
    const std::string& GetShareText() const { return share_; }
    // The record of the row, null for none.
    WebFileRecord* RecordOf(const QTreeWidgetItem* row) const;
    // The record of the one selected row; null unless exactly one row with a record is selected.
    WebFileRecord* SelectedRecord() const;

    // A size in bytes as the list shows it: whole kilobytes with thousands separators, then "KB".
    static QString SizeText(const std::string& bytes);

    // Fills the menu of a right click; false when there is none (not exactly one row selected).
    bool BuildContextMenu(QMenu& menu);
    void OnModify();
    void OnDelete();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool Allows(const char* right) const { return share_.find(right) != std::string::npos; }
    void ShowRecord(QTreeWidgetItem& row, const WebFileRecord& record);

    std::vector<WebFileRecord>* records_ = nullptr;
    const WebStorage* storage_ = nullptr;
    std::string share_;
};

class CPTWebFilePropertyDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    CPTWebFilePropertyDlg();
    // The record to change and the records its new name must not clash with; an index outside the array
    // throws std::invalid_argument.
    void SetRecord(const std::vector<WebFileRecord>& records, int32_t index);
    std::string GetNewName() const;
    std::string GetDescription() const;

    QString formerName;
    QString newName;
    QString description;
    int32_t isPublic = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    void OnOK() override;

private:
    const std::vector<WebFileRecord>* records_ = nullptr;
};

// The name typed for a stored map: without ".cld" in any letter case and without surrounding spaces.
QString TypedWebName(const QString& typed);
// The message that refuses a typed name (an empty one, or one with a character file names cannot hold);
// 0 when the name is good.
uint32_t RefusedWebNameMessage(const QString& name);
