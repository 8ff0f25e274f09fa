/*
 * Fetches an account's tabs and the maps of one tab and shows them in a tab bar and a list.
 * OnInitDialog builds the two controls, then the storage, then loads the tabs and the first tab's
 * maps; each step needs the one before it. A click on another tab runs OnTabClick, which loads
 * again through LoadFileList. The list points into files_, so files_ is replaced only while the
 * list is unbound.
 */
#include "dialogs/WebFilesDialog.h"

#include "app/AppState.h"
#include "dialogs/WebFileListCtrl.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QMetaObject>
#include <QTabBar>

namespace {

constexpr uint32_t kTabControl = 1366;
constexpr uint32_t kFileList = 1358;
constexpr uint32_t kServerProblemString = 122;

} // namespace

WebFilesDialog::WebFilesDialog(uint32_t layoutId, WebTabMode mode) : ResourceDialog(layoutId), mode_(mode)
{}

bool WebFilesDialog::OnInitDialog()
{
    tabBar_ = static_cast<QTabBar*>(tw::ReplaceControl(this, kTabControl, new QTabBar));
    list_ = static_cast<CPTWebFileListCtrl*>(tw::ReplaceControl(this, kFileList, new CPTWebFileListCtrl));
    if (!tabBar_ || !list_)
        return false;
    list_->SetUpColumns();
    // tabBarClicked reports clicks alone, so setCurrentIndex in OnTabClick does not set it off
    // again. It also reports the current tab and, for a click beside the tabs, -1, both of which
    // OnTabClick ignores.
    connect(tabBar_, &QTabBar::tabBarClicked, this, [this](int index) { OnTabClick(index); });
    UpdateData(false);
    const AppState& shell = Shell();
    const std::string address = ReadFileServerAddress(shell.g_userDataDir);
    // Without a server the dialog stays, empty; a failed request has already asked it to close.
    if (address.empty()) {
        ReportError(tw::LoadAnsiResourceString(kServerProblemString).value_or(std::string()));
        return true;
    }
    storage_.emplace(shell.g_webServer, shell.g_proxy, address);
    tabsLoaded_ = LoadTabs();
    // OnTabClick(0) would return at once here, as currentTab_ starts at 0.
    if (tabsLoaded_)
        LoadFileList(0);
    return true;
}

void WebFilesDialog::ReportError(const std::string& message)
{
    tw::DialogMessageBox(this, tw::FromAnsi(message), tw::MB_ICONERROR);
}

void WebFilesDialog::FailAndClose(const std::string& message)
{
    ReportError(message);
    // The close is queued so that the code that made the request, such as OnInitDialog, returns
    // before OnCancel runs.
    QMetaObject::invokeMethod(
        this, [this] { OnCancel(); }, Qt::QueuedConnection);
}

bool WebFilesDialog::LoadTabs()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    while (tabBar_->count() > 0)
        tabBar_->removeTab(0);
    tabs_.clear();
    WebResult<std::vector<WebTabRecord>> reply = storage_->ListTabs(mode_);
    QApplication::restoreOverrideCursor();
    // An answer without tabs counts as a failure, since there would be nothing to list; the
    // resource text is shown for it.
    if (!reply.ok || reply.value.empty()) {
        FailAndClose(reply.ok ? tw::LoadAnsiResourceString(kServerProblemString).value_or(std::string())
                              : reply.message);
        return false;
    }
    tabs_ = std::move(reply.value);
    for (const WebTabRecord& tab : tabs_)
        tabBar_->addTab(tw::FromAnsi(tab.caption));
    list_->SetShareText(tabs_.front().share);
    return true;
}

bool WebFilesDialog::LoadFileList(int index)
{
    // tabs_ stays empty until LoadTabs has used storage_, so this check also stops the call when
    // there is no server and storage_ is empty.
    if (index < 0 || size_t(index) >= tabs_.size())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WebTabRecord& tab = tabs_[size_t(index)];
    tabCode_ = tab.code;
    WebResult<std::vector<WebFileRecord>> reply = storage_->ListFiles(tab);
    QApplication::restoreOverrideCursor();
    if (!reply.ok) {
        FailAndClose(reply.message);
        return false;
    }
    // The rows and their indexes belong to the old records, so the list lets go of them before
    // files_ takes the new ones.
    ClearFileList();
    files_ = std::move(reply.value);
    list_->SetRecords(&files_, &*storage_);
    return true;
}

void WebFilesDialog::ClearFileList()
{
    list_->SetRecords(nullptr, nullptr);
    files_.clear();
}

void WebFilesDialog::OnTabClick(int index)
{
    if (index == currentTab_ || index < 0 || size_t(index) >= tabs_.size())
        return;
    currentTab_ = index;
    tabBar_->setCurrentIndex(index);
    LoadFileList(index);
    list_->SetShareText(tabs_[size_t(index)].share);
}

const WebTabRecord* WebFilesDialog::CurrentTab() const
{
    return size_t(currentTab_) < tabs_.size() ? &tabs_[size_t(currentTab_)] : nullptr;
}

const WebFileRecord* WebFilesDialog::FindRecord(const QString& name, Qt::CaseSensitivity sensitivity) const
{
    for (const WebFileRecord& record : files_)
        if (QString::compare(tw::FromAnsi(record.name), name, sensitivity) == 0)
            return &record;
    return nullptr;
}

void WebFilesDialog::RefuseField(uint32_t field, uint32_t message)
{
    tw::DialogMessageBox(this, tw::LoadResourceString(message).value_or(QString()), tw::MB_ICONERROR);
    if (QWidget* control = Control(field))
        control->setFocus();
}
