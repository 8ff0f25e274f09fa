// The web storage's small dialogs: the transfer progress, the account and proxy settings, and the
// stored maps' list with its rename dialog, against a storage server on the loopback interface.
#include "DialogTestSupport.h"
#include "support/FakeSecretStore.h"
#include "support/StorageServerSupport.h"

#include "app/WebStorage.h"
#include "dialogs/ProxyDlg.h"
#include "dialogs/WebFileListCtrl.h"
#include "dialogs/WebServerSettingDlg.h"
#include "dialogs/WebTransferDlg.h"
#include "model/CommandIds.h"
#include "platform/PrivateProfile.h"
#include "platform/RegistryStore.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>

namespace dialogtest {
namespace {

QString Resource(uint32_t id)
{
    // A missing string yields a visible text instead of an empty one, so a comparison cannot pass
    // by matching an empty label.
    return tw::LoadResourceString(id).value_or(QStringLiteral("(missing)"));
}

// Runs nested dialogs for real, as the user would leave them to finish.
int32_t RunForReal(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
}

// Fixture with what the web dialogs depend on: a settings file in the temporary folder, a storage
// server on the loopback interface and a fake keyring. Tests drive a dialog and then look at each
// of these to see what was kept where.
class WebDialogs : public DialogFixture {
protected:
    QString IniPath() const { return WebServerSettingsPath(dir_.path()); }
    void SetIni(const char* key, const std::string& value)
    {
        ASSERT_TRUE(tw::WritePrivateProfileString(kWebServerSection, key, value, IniPath()));
    }
    std::string Ini(const char* key) const
    {
        // The default tells a key that was never written, "(none)", from one that was written with
        // an empty value, "".
        return tw::GetPrivateProfileString(kWebServerSection, key, "(none)", IniPath());
    }

    // The only account the tests log in with successfully; other passwords are turned down by the
    // server.
    LoopbackStorageServer server{"kim", "pw"};
    FakeSecretStore keyring{true};
};

// The bar counts in thousandths and both figures are rounded: 1024 of 1536 is 0.6667, hence 667
// and 67%, where cutting off would give 666 and 66%. A total of 0 shows as complete, which avoids
// a division by zero, and 150 of 100 is capped at 1000.
TEST_F(WebDialogs, ProgressShowsRoundedSharesAndAWholeForAnUnknownTotal)
{
    const struct {
        int32_t done, total, bar;
        const char* percent;
    } cases[] = {
        {512, 1536, 333, "[33%]"}, {1024, 1536, 667, "[67%]"}, {512, 0, 1000, "[100%]"},
        {0, 100, 0, "[0%]"},       {150, 100, 1000, "[100%]"}, {100, 100, 1000, "[100%]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.done << " of " << c.total);
        EXPECT_EQ(WebTransferDialog::BarPosition(c.done, c.total), c.bar);
        EXPECT_EQ(WebTransferDialog::PercentText(c.done, c.total), QLatin1String(c.percent));
    }
}

TEST_F(WebDialogs, AnOfflineTransferClosesAtOnceAndADownloadEndsAccepted)
{
    modal.dialogHandler = RunForReal;
    {
        // The function passed in reports that there is no connection. DoModal then returns by
        // itself with IDCANCEL, and the transfer keeps string 133 as its error text.
        CPTWebOpenTransDlg offline([] { return false; });
        offline.SetTransfer("plan", (dir_.path() + "/offline.cld").toStdString(), server.FolderAddress() + "/m.cld");
        EXPECT_EQ(offline.DoModal(), tw::IDCANCEL);
        EXPECT_EQ(offline.Transfer().ErrorText(), tw::ToAnsi(Resource(133)));
    }
    // The body is 3000 bytes long, so the size of the local file at the end shows whether all of
    // it arrived.
    server.AddMap({"", "P1", "m", "plan", "1", "", QByteArray(3000, 'x'), {}});
    const QString local = dir_.path() + "/plan.cld";
    CPTWebOpenTransDlg download;
    // The title is handed over in the ANSI encoding and must appear on the label as the same
    // Korean text.
    download.SetTransfer(tw::ToAnsi(QStringLiteral("계획")), local.toStdString(), server.FolderAddress() + "/m.cld");
    // Created ahead of DoModal so that the initial state, 0%, can be checked before the transfer
    // moves it.
    ASSERT_TRUE(download.Create());
    EXPECT_EQ(download.ControlAs<QLabel>(1363)->text(), QStringLiteral("파일명 : 계획"));
    EXPECT_EQ(download.ControlAs<QLabel>(1364)->text(), QStringLiteral("[0%]"));
    SavePicture(download, QStringLiteral("web-open-transfer"));
    EXPECT_EQ(download.DoModal(), tw::IDOK);
    EXPECT_EQ(download.ControlAs<QLabel>(1364)->text(), QStringLiteral("[100%]"));
    EXPECT_EQ(QFile(local).size(), 3000);
}

TEST_F(WebDialogs, ProxyFieldsFollowTheBoxAndKeepTheirTexts)
{
    CHProxyDlg dialog;
    dialog.address = QStringLiteral("10.0.0.1");
    dialog.port = QStringLiteral("8080");
    ASSERT_TRUE(dialog.Create());
    auto* use = dialog.ControlAs<QCheckBox>(1378);
    // The address, port and the two other fields are disabled as long as the box is unticked, even
    // when they were given texts beforehand.
    for (uint32_t id : {1374u, 1375u, 1376u, 1377u})
        EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id;
    use->click();
    for (uint32_t id : {1374u, 1375u, 1376u, 1377u})
        EXPECT_TRUE(dialog.Control(id)->isEnabled()) << id;
    // The click alone updates the member; no OK is needed for it.
    EXPECT_EQ(dialog.useProxy, 1);
    dialog.ControlAs<QLineEdit>(1377)->setText(QStringLiteral("secret"));
    SavePicture(dialog, QStringLiteral("proxy"));
    // Unticking disables the fields but does not clear them, so the user can turn the proxy on
    // again without retyping.
    use->click();
    EXPECT_FALSE(dialog.Control(1374)->isEnabled());
    EXPECT_EQ(dialog.ControlAs<QLineEdit>(1374)->text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(dialog.ControlAs<QLineEdit>(1377)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Press(dialog, tw::IDCANCEL), tw::IDCANCEL);
    EXPECT_EQ(dialog.port, QStringLiteral("8080"));
}

TEST_F(WebDialogs, ProxySettingsKeepTheirPasswordInTheKeyringOnly)
{
    // Sends the user's registry settings into the temporary folder. The real settings stay
    // untouched, and what is stored can be searched as plain files further down.
    tw::SetRegistryRootFolder(tw::RegistryRoot::User, dir_.path() + "/user");
    tw::ProxySettings settings;
    modal.dialogHandler = [](QDialog& shown) {
        auto& dialog = static_cast<CHProxyDlg&>(shown);
        // The box comes first, as for a user: the fields are disabled until it is ticked.
        dialog.ControlAs<QCheckBox>(1378)->click();
        dialog.ControlAs<QLineEdit>(1374)->setText(QStringLiteral("proxy.local"));
        dialog.ControlAs<QLineEdit>(1375)->setText(QStringLiteral("3128"));
        dialog.ControlAs<QLineEdit>(1376)->setText(QStringLiteral("lee"));
        dialog.ControlAs<QLineEdit>(1377)->setText(QStringLiteral("proxy-secret"));
        return Press(dialog, tw::IDOK);
    };
    ASSERT_TRUE(EditProxySettings(nullptr, settings, keyring));
    EXPECT_EQ(settings.server, "proxy.local");
    EXPECT_EQ(settings.port, "3128");
    EXPECT_EQ(settings.password, "proxy-secret");
    EXPECT_EQ(settings.useProxy, 1u);
    // A fresh object, so these values can only come from the stored settings and the keyring.
    tw::ProxySettings loaded;
    tw::LoadProxySettings(loaded, keyring);
    EXPECT_EQ(loaded.server, "proxy.local");
    EXPECT_EQ(loaded.password, "proxy-secret");
    // Searches every file below the user root for the password. The count of files read keeps the
    // test from passing when nothing was written at all.
    QDirIterator files(dir_.path() + "/user", QDir::Files, QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("proxy-secret")) << file.fileName().toStdString();
        ++read;
    }
    EXPECT_GT(read, 0);
    tw::SetRegistryRootFolder(tw::RegistryRoot::User, QString());
}

TEST_F(WebDialogs, TheAccountIsTestedBeforeItIsTakenAndKeptOnlyWhenAsked)
{
    WebServerSettings account;
    account.loginUrl = server.LoginAddress();
    account.fileExt = "asp";
    tw::ProxySettings proxy;
    // Makes a new dialog over the shared account for each call, so changes to the account carry
    // over from one call to the next. It uses EXPECT for Create because ASSERT cannot be used in a
    // function that returns a value.
    auto typeAndPress = [&](const char* id, const char* password, int32_t remember) {
        CPTWebServerSettingDlg dialog(account, proxy, dir_.path(), keyring);
        EXPECT_TRUE(dialog.Create());
        dialog.ControlAs<QLineEdit>(1356)->setText(QString::fromLatin1(id));
        dialog.ControlAs<QLineEdit>(1002)->setText(QString::fromLatin1(password));
        dialog.ControlAs<QCheckBox>(1365)->setChecked(remember != 0);
        return Press(dialog, tw::IDOK);
    };
    // Refusals keep the dialog and the account as they were.
    const struct {
        const char* id;
        const char* password;
        QString message;
    } refused[] = {
        {"", "pw", Resource(131)},
        {"kim", "", Resource(132)},
        {"kim", "wrong", QStringLiteral("wrong account")},
    };
    for (const auto& r : refused) {
        // Each case must find only its own box.
        modal.boxes.clear();
        EXPECT_EQ(typeAndPress(r.id, r.password, 1), tw::IDCANCEL);
        ASSERT_EQ(modal.boxes.size(), 1u);
        EXPECT_EQ(modal.boxes[0].text, r.message);
        EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_ICONINFORMATION));
        EXPECT_EQ(account.userId, "");
    }

    // Without remember the account serves this run only.
    EXPECT_EQ(typeAndPress("kim", "pw", 0), tw::IDOK);
    EXPECT_EQ(account.userId, "kim");
    EXPECT_EQ(account.password, "pw");
    // The key exists but is empty: a key never written would read as "(none)".
    EXPECT_EQ(Ini("ID"), "");
    EXPECT_EQ(Ini("Password"), "");
    EXPECT_EQ(keyring.Read(QStringLiteral("Web Storage PW")), std::nullopt);
    {
        // A second dialog over the same account shows the ID from memory, since neither the file
        // nor the keyring holds it. The remember box is unticked accordingly.
        CPTWebServerSettingDlg again(account, proxy, dir_.path(), keyring);
        ASSERT_TRUE(again.Create());
        EXPECT_EQ(again.ControlAs<QLineEdit>(1356)->text(), QStringLiteral("kim"));
        EXPECT_FALSE(again.ControlAs<QCheckBox>(1365)->isChecked());
        SavePicture(again, QStringLiteral("web-server-setting"));
    }

    // With remember the ID goes to the settings file and the password to the keyring, never the file.
    EXPECT_EQ(typeAndPress("kim", "pw", 1), tw::IDOK);
    EXPECT_EQ(Ini("ID"), "kim");
    EXPECT_EQ(Ini("Password"), "");
    EXPECT_EQ(keyring.Read(QStringLiteral("Web Storage PW")), QStringLiteral("pw"));
    QFile ini(IniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("pw\r\n"));
}

TEST_F(WebDialogs, TheSignUpLinkOpensTheConfiguredPage)
{
    // Written before the dialog is made, which takes the address of its link from this file.
    SetIni("URL_SignUp", "https://example.org/join");
    std::vector<QUrl> opened;
    // Collects the addresses instead of starting a browser. The function refers to the local
    // vector, so it is taken out again right after the link was activated.
    tw::SetDesktopOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    WebServerSettings account;
    tw::ProxySettings proxy;
    CPTWebServerSettingDlg dialog(account, proxy, dir_.path(), keyring);
    ASSERT_TRUE(dialog.Create());
    auto* link = dialog.ControlAs<QLabel>(1358);
    EXPECT_TRUE(link->text().contains(QStringLiteral("※ 회원가입")));
    emit link->linkActivated(QStringLiteral("https://example.org/join"));
    tw::SetDesktopOpener({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.org/join")));
    EXPECT_EQ(dialog.ControlAs<QLabel>(1355)->text(), Resource(140));
}

// Bytes are divided by 1024 and cut off, not rounded: 1023999 is just short of 1000 KB and shows
// as 999KB, and 500 shows as 0KB. An empty size counts as 0.
TEST_F(WebDialogs, SizesShowWholeKilobytesWithSeparators)
{
    const struct {
        const char* bytes;
        const char* shown;
    } cases[] = {
        {"500", "0KB"},  {"5120000", "5,000KB"}, {"1048576000", "1,024,000KB"},
        {"1024", "1KB"}, {"1023999", "999KB"},   {"", "0KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPTWebFileListCtrl::SizeText(c.bytes), QLatin1String(c.shown)) << c.bytes;
}

// A list of three records of which the middle one is not listed.
class WebFileList : public WebDialogs {
protected:
    void SetUp() override
    {
        WebDialogs::SetUp();
        server.AddMap({"", "P1", "a", "alpha", "1", "first", QByteArray(10, 'a'), {}});
        server.AddMap({"", "P1", "b", "hidden", "2", "", QByteArray(10, 'b'), {}});
        server.AddMap({"", "P1", "c", "gamma", "0", "third", QByteArray(10, 'c'), {}});
        account.loginUrl = server.LoginAddress();
        account.fileExt = "asp";
        account.userId = "kim";
        account.password = "pw";
        storage.emplace(account, tw::ProxySettings{}, server.FileServerAddress());
        WebResult<std::vector<WebFileRecord>> files = storage->ListFiles({"Private", "P1", "modify delete"});
        ASSERT_TRUE(files.ok);
        records = files.value;
        list.SetUpColumns();
        // The list works on these very records and this storage through pointers; deleting or
        // renaming in the list therefore changes records directly.
        list.SetRecords(&records, &*storage);
    }
    void SelectRow(int row)
    {
        list.clearSelection();
        list.topLevelItem(row)->setSelected(true);
    }
    bool MenuItemEnabled(uint32_t command)
    {
        QMenu menu;
        EXPECT_TRUE(list.BuildContextMenu(menu));
        // Searches by the command stored in the action. A missing item is reported as a failure,
        // so it is not mistaken for a disabled one.
        for (const QAction* action : menu.actions())
            if (action->data().toUInt() == command)
                return action->isEnabled();
        ADD_FAILURE() << "no item " << command;
        return false;
    }

    WebServerSettings account;
    std::optional<WebStorage> storage;
    std::vector<WebFileRecord> records;
    // Declared last and so destroyed first, before the records and the storage it points to.
    CPTWebFileListCtrl list;
};

TEST_F(WebFileList, RowsSkipUnlistedRecordsAndActOnTheirOwn)
{
    // Rows 0 and 1 stand for records 0 and 2. The rows are numbered without a gap, so gamma is
    // number 2. Column 3 shows O for share "1" and X for share "0".
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("파일명"));
    EXPECT_EQ(list.topLevelItem(1)->text(0), QStringLiteral("2"));
    EXPECT_EQ(list.topLevelItem(1)->text(1), QStringLiteral("gamma"));
    EXPECT_EQ(list.topLevelItem(1)->text(3), QStringLiteral("X"));
    EXPECT_EQ(list.topLevelItem(0)->text(3), QStringLiteral("O"));

    // Row 1 must resolve to record 2, gamma. Using the row as an index into records would delete
    // the unlisted record instead.
    SelectRow(1);
    modal.boxAnswers = {tw::IDYES};
    list.OnDelete();
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("\"gamma\" 파일을 삭제하시겠습니까?"));
    EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_YESNO | tw::MB_ICONWARNING));
    ASSERT_EQ(list.topLevelItemCount(), 1);
    ASSERT_EQ(records.size(), 2u);
    std::vector<std::string> left;
    for (const auto& map : server.Maps())
        left.push_back(map.name);
    // The server agrees with the list: gamma is gone, and the hidden map is still stored.
    EXPECT_EQ(left, (std::vector<std::string>{"alpha", "hidden"}));

    SelectRow(0);
    // The single Yes queued above has been used up.
    list.OnDelete(); // answered No
    EXPECT_EQ(server.Maps().size(), 2u);
    EXPECT_EQ(list.RecordOf(list.topLevelItem(0))->name, "alpha");
}

TEST_F(WebFileList, TheMenuFollowsTheTabsRights)
{
    SelectRow(0);
    const struct {
        const char* share;
        bool modify, remove;
    } cases[] = {{"modify delete", true, true}, {"delete", false, true}, {"modify", true, false}, {"", false, false}};
    // The two rights are independent words in the share text. Without a right its item stays in
    // the menu, only disabled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        list.SetShareText(c.share);
        EXPECT_EQ(MenuItemEnabled(ID_WEB_FILE_MODIFY), c.modify);
        EXPECT_EQ(MenuItemEnabled(ID_WEB_FILE_DELETE), c.remove);
    }
    list.clearSelection();
    QMenu none;
    // With no row selected there is no menu to show, which the return value tells the caller.
    EXPECT_FALSE(list.BuildContextMenu(none));
}

TEST_F(WebFileList, RenamingChecksTheNameAndChangesTheStoredMap)
{
    SelectRow(0);
    // Blanks count as no name, a slash or question mark is refused, and so is the name of another
    // stored map. The record being renamed does not clash with itself.
    const struct {
        QString typed;
        QString message; // empty: accepted
    } cases[] = {
        {QStringLiteral("  "), Resource(120)},    {QStringLiteral("a/b"), Resource(111)},
        {QStringLiteral("x?"), Resource(111)},    {QStringLiteral("gamma"), Resource(126)},
        {QStringLiteral("alpha.CLD"), QString()}, // its own name again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        modal.boxes.clear();
        CPTWebFilePropertyDlg dialog;
        // The record is set before Create, which then shows its present name in the dialog.
        dialog.SetRecord(records, 0);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.ControlAs<QLabel>(1362)->text(), QStringLiteral("alpha"));
        dialog.ControlAs<QLineEdit>(1359)->setText(c.typed);
        EXPECT_EQ(Press(dialog, tw::IDOK), c.message.isEmpty() ? tw::IDOK : tw::IDCANCEL);
        // For the accepted name both sides are empty, which also checks that no box came up.
        EXPECT_EQ(modal.boxes.empty() ? QString() : modal.boxes[0].text, c.message);
    }
    CPTWebFilePropertyDlg outside;
    // There are three records, so index 3 is the first one out of range.
    EXPECT_THROW(outside.SetRecord(records, 3), std::invalid_argument);

    // Fills in the property dialog that OnModify opens, with a new name, a new description and
    // sharing turned off.
    modal.dialogHandler = [this](QDialog& shown) {
        auto& dialog = static_cast<CPTWebFilePropertyDlg&>(shown);
        dialog.ControlAs<QLineEdit>(1359)->setText(QStringLiteral("알파"));
        dialog.ControlAs<QLineEdit>(1361)->setText(QStringLiteral("renamed"));
        dialog.ControlAs<QCheckBox>(1360)->setChecked(false);
        SavePicture(dialog, QStringLiteral("web-file-property"));
        return Press(dialog, tw::IDOK);
    };
    list.OnModify();
    // One rename has to reach three places: the row in the list, the record behind it and the map
    // on the server. The server holds the name in the ANSI encoding, so the expected text is
    // converted first.
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("알파"));
    EXPECT_EQ(list.topLevelItem(0)->text(3), QStringLiteral("X"));
    EXPECT_EQ(records[0].share, "0");
    const auto maps = server.Maps();
    EXPECT_EQ(maps[0].name, tw::ToAnsi(QStringLiteral("알파")));
    EXPECT_EQ(maps[0].description, "renamed");
    EXPECT_EQ(maps[0].share, "0");
}

} // namespace
} // namespace dialogtest
