#pragma once
// What the web open and save dialogs share: the storage tabs of the account, the list of the chosen
// tab's maps, and the name and description fields. A tab or file list that cannot be loaded closes the
// dialog once the user has been told why.
#include "app/WebStorage.h"
#include "platform/ResourceDialog.h"

#include <optional>
#include <string>
#include <vector>

class CPTWebFileListCtrl;
class QTabBar;

class WebFilesDialog : public tw::ResourceDialog {
    Q_OBJECT
public:
    const std::vector<WebTabRecord>& Tabs() const { return tabs_; }
    const std::vector<WebFileRecord>& Files() const { return files_; }
    CPTWebFileListCtrl* List() const { return list_; }
    QTabBar* TabBar() const { return tabBar_; }
    // Makes the tab of that index current and lists its maps, as a click on it does.
    void OnTabClick(int index);

protected:
    WebFilesDialog(uint32_t layoutId, WebTabMode mode);

    // The columns, the server's address, the tabs and the first tab's maps.
    bool OnInitDialog() override;
    bool TabsLoaded() const { return tabsLoaded_; }
    bool LoadTabs();
    bool LoadFileList(int index);
    void ClearFileList();
    // The first record of the current tab named so (letter case ignored unless exact), null for none.
    const WebFileRecord* FindRecord(const QString& name, Qt::CaseSensitivity sensitivity) const;
    const WebTabRecord* CurrentTab() const;
    // Shows the field's message as an error and puts the focus on the field; the dialog stays.
    void RefuseField(uint32_t field, uint32_t message);
    void ReportError(const std::string& message);

    std::optional<WebStorage> storage_;
    std::string tabCode_;

private:
    // Reports a failed request and closes the dialog once the user has seen why.
    void FailAndClose(const std::string& message);

    WebTabMode mode_;
    CPTWebFileListCtrl* list_ = nullptr;
    QTabBar* tabBar_ = nullptr;
    std::vector<WebFileRecord> files_;
    std::vector<WebTabRecord> tabs_;
    int currentTab_ = 0;
    bool tabsLoaded_ = false;
};
