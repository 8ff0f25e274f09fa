// The web storage from the program's commands against a storage server on the loopback interface:
// logging in, listing, opening a stored map, changing it and saving it again, saving a map to the
// storage, and what Save As and closing do to a web document's local copy.
#include "MapViewTestSupport.h"
#include "support/DialogDriving.h"
#include "support/FakeSecretStore.h"
#include "support/StorageServerSupport.h"
#include "support/TopicTexts.h"

#include "model/TextLabel.h"

#include "app/WebStorage.h"
#include "dialogs/WebFileListCtrl.h"
#include "dialogs/WebOpenDlg.h"
#include "dialogs/WebSaveDlg.h"
#include "dialogs/WebServerSettingDlg.h"
#include "dialogs/WebTransferDlg.h"
#include "model/CommandIds.h"
#include "platform/DialogBuilder.h"
#include "platform/PrivateProfile.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTabBar>

namespace apptest {
namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a caller notices a
// failure only through its later checks.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the map's first root topic that text.
void SetRootText(CLoomworkDoc& document, const char* text)
{
    auto* topic = static_cast<CTopic*>(document.sheet.GetRootTopic(0));
    // A failed ASSERT leaves only this helper; the calling test runs on, with the topic's text
    // unchanged.
    ASSERT_TRUE(topic && topic->GetLabel());
    topic->GetLabel()->SetText(text);
}

// The result is taken as the dialog's own answer. It is IDCANCEL when the press did not accept the
// dialog, as the save test expects after its question is answered with No.
int32_t Press(QDialog& dialog, uint32_t button)
{
    return testsupport::PressDialogButton(dialog, button);
}

// A separate void function, because ASSERT_TRUE returns without a value and so cannot stand in the
// dialog handlers, which return an int32_t.
void SavePicture(QDialog& dialog, const QString& name)
{
    ASSERT_TRUE(testsupport::SaveDialogPicture(dialog, name));
}

// Points the program's web settings at a server on the loopback interface and answers the dialogs
// that would otherwise wait for a user. Account and transfer dialogs are dealt with here; every
// other dialog goes to storageDialog, which each test sets for itself. The helpers put maps on the
// server and read results back through the program's own save and open.
class WebStorageDialogs : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        AppState& shell = Shell();
        // The program gets a bare pointer to a member of this fixture, so TearDown has to take it
        // back before the fixture is destroyed.
        shell.g_keyring = &keyring;
        shell.g_webServer.loginUrl = server.LoginAddress();
        shell.g_webServer.fileExt = "asp";
        // The file server's address goes into the settings file, while the login address and
        // extension above are set directly in the running program's state. One test later blanks
        // only this entry.
        ASSERT_TRUE(tw::WritePrivateProfileString(kWebServerSection, "URL_Map", server.FileServerAddress(),
                                                  WebServerSettingsPath(shell.g_userDataDir)));
        // The program's own answers to the dialogs it shows; each test answers the storage dialogs.
        modal.dialogHandler = [this](QDialog& dialog) -> int32_t {
            // Fills in the account the server was built with, so a test that sets no user is still
            // logged in on the way.
            if (auto* account = dynamic_cast<CPTWebServerSettingDlg*>(&dialog)) {
                account->ControlAs<QLineEdit>(1356)->setText(QStringLiteral("kim"));
                account->ControlAs<QLineEdit>(1002)->setText(QStringLiteral("pw"));
                account->ControlAs<QCheckBox>(1365)->setChecked(false);
                return Press(dialog, tw::IDOK);
            }
            if (dynamic_cast<WebTransferDialog*>(&dialog)) {
                // Counted before the stop is looked at, so a stopped transfer counts too.
                ++transfers;
                if (stopTransfers)
                    return tw::IDCANCEL;
                // Running the dialog for real keeps an event loop turning while the transfer goes
                // on; its outcome is passed on as the button code that the program expects.
                return dialog.exec() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
            }
            // A test that sets no storageDialog has any other dialog cancelled.
            return storageDialog ? storageDialog(dialog) : tw::IDCANCEL;
        };
    }
    void TearDown() override
    {
        // Cleared while the fixture's keyring still exists, so nothing the base class does while
        // tearing down can reach it through the shell afterwards.
        Shell().g_keyring = nullptr;
        MapViewFixture::TearDown();
    }

    // A stored map in the private tab with the bytes of a saved map holding one topic of that text.
    void StoreMap(const char* storedName, const QString& name, const char* topic)
    {
        // The bytes come from a real save: a new map gets the text, is saved under the stored name
        // and closed, and the file is then read back for the server. The file stays in the test's
        // folder, and the shared-map test reads it a second time.
        CLoomworkDoc* made = Frame()->NewMap();
        SetRootText(*made, topic);
        const QString path = Path(QStringLiteral("%1.cld").arg(QLatin1String(storedName)));
        // The answer has to be queued before OnFileSaveAs, which asks for the file name while it
        // runs.
        modal.fileAnswers.push_back(path);
        made->OnFileSaveAs();
        made->OnCloseDocument();
        Flush();
        server.AddMap({"", "P1", storedName, tw::ToAnsi(name), "1", "stored", ReadAll(path), {}});
    }
    // Null when no map view is active, so a test that goes on to use the document has to know that
    // one is open.
    CLoomworkDoc* ActiveDocument() const
    {
        CLoomworkView* active = Shell().g_activeMapView;
        return active ? active->GetDocument() : nullptr;
    }
    // Lists the folder that holds the local copies of web documents. A folder that does not exist
    // lists as empty, so the check for no files also holds before anything was downloaded.
    QStringList TempFiles() const
    {
        return QDir(Shell().g_userDataDir + QStringLiteral("/Temp")).entryList(QDir::Files);
    }
    // The topics of a map held in bytes, read as the program reads a file.
    std::string RootTextOf(const QByteArray& bytes)
    {
        // The counter gives each check a file of its own, check-1.cld, then check-2.cld, so no
        // check opens the bytes of an earlier one.
        const QString path = Path(QStringLiteral("check-%1.cld").arg(++checks));
        QFile file(path);
        // EXPECT and not ASSERT, because this function returns a string.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closed before opening the map, so that all the bytes are in the file when the program
        // reads it.
        file.close();
        CLoomworkDoc* opened = Frame()->OpenMap(path);
        // A map that does not open gives an empty text, which then fails the caller's comparison
        // without a null pointer being used.
        if (!opened)
            return {};
        const std::string text = TextOf(static_cast<CTopic*>(opened->sheet.GetRootTopic(0)));
        opened->OnCloseDocument();
        Flush();
        return text;
    }

    // The one account the server accepts; a test that sets another password is refused.
    LoopbackStorageServer server{"kim", "pw"};
    FakeSecretStore keyring{true};
    // The test's answer to the open and save dialogs, returned to the program as the code of the
    // button pressed. It is replaced whenever a test needs another answer.
    std::function<int32_t(QDialog&)> storageDialog;
    // Transfer dialogs shown so far, downloads and uploads together.
    int transfers = 0;
    bool stopTransfers = false; // the user stops each transfer at once
    int checks = 0;
};

// Follows one stored map round the whole way: download, change, upload in place of the old one,
// close. No user is set beforehand, so the account dialog is part of the way too.
TEST_F(WebStorageDialogs, AStoredMapIsOpenedChangedAndUploadedAgainWithItsThumbnail)
{
    StoreMap("m1", QStringLiteral("계획"), "Plan");
    storageDialog = [this](QDialog& shown) {
        auto& dialog = dynamic_cast<CPTWebOpenDlg&>(shown);
        EXPECT_EQ(dialog.TabBar()->count(), 2);
        EXPECT_EQ(dialog.TabBar()->tabText(1), QStringLiteral("Shared"));
        CPTWebFileListCtrl* list = dialog.List();
        EXPECT_EQ(list->topLevelItemCount(), 1);
        // Selecting the row is enough to fill the name and description fields checked next;
        // nothing is typed.
        list->topLevelItem(0)->setSelected(true);
        EXPECT_EQ(dialog.ControlAs<QLineEdit>(1359)->text(), QStringLiteral("계획"));
        EXPECT_EQ(dialog.ControlAs<QLineEdit>(1361)->text(), QStringLiteral("stored"));
        SavePicture(dialog, QStringLiteral("web-open"));
        return Press(dialog, tw::IDOK);
    };
    ASSERT_TRUE(Run(ID_WEB_FILE_OPEN));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes.front().text.toStdString();
    EXPECT_EQ(Shell().g_webServer.userId, "kim"); // logged in on the way
    CLoomworkDoc* web = ActiveDocument();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->GetWebFileInfo().name, tw::ToAnsi(QStringLiteral("계획")));
    EXPECT_EQ(web->GetWebFileInfo().tabCode, "P1");
    // The local copy is named after the web name and not after the stored name m1.
    EXPECT_EQ(TempFiles(), QStringList{QStringLiteral("계획.cld")});

    SetRootText(*web, "Revised plan");
    // The text was written straight into the label and not through an editing command, so the
    // change is flagged by hand.
    web->SetModifiedFlag(true);
    const QString title = web->GetTitle();
    ASSERT_TRUE(Run(ID_FILE_SAVE));
    EXPECT_TRUE(modal.boxes.empty());
    // One dialog for the download and one for the upload; the thumbnail brings no third.
    EXPECT_EQ(transfers, 2);
    EXPECT_EQ(web->GetTitle(), title);
    EXPECT_EQ(TempFiles(), QStringList{QStringLiteral("계획.cld")}); // the thumbnail is gone
    const std::vector<LoopbackStorageServer::StoredMap> maps = server.Maps();
    // Still one map: the upload replaced the stored one and did not add a second beside it.
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].name, tw::ToAnsi(QStringLiteral("계획")));
    EXPECT_EQ(maps[0].description, "stored");
    QImage thumbnail;
    ASSERT_TRUE(thumbnail.loadFromData(maps[0].thumbnail, "JPEG"));
    EXPECT_GT(thumbnail.width(), 40);
    thumbnail.save(QCoreApplication::applicationDirPath() + QStringLiteral("/web-thumbnail.png")); // for review
    // This opens and closes another map, so the test goes on with its own pointer and does not ask
    // for the active document again.
    EXPECT_EQ(RootTextOf(maps[0].map), "Revised plan");

    // Closing the document removes its local copy.
    web->OnCloseDocument();
    Flush();
    EXPECT_TRUE(TempFiles().isEmpty());
}

// Saves a local map over a stored one of the same name. It covers how the name is cleaned of its
// extension, the question before replacing, and the web identity the document takes on afterwards.
TEST_F(WebStorageDialogs, AMapIsSavedToTheStorageAndBecomesAWebDocument)
{
    Shell().g_webServer.userId = "kim";
    Shell().g_webServer.password = "pw";
    StoreMap("m1", QStringLiteral("Plan"), "Old plan");
    document->SetTitle(QStringLiteral("Plan.final.cld"));
    SetRootText(*document, "New plan");
    storageDialog = [this](QDialog& shown) {
        auto& dialog = dynamic_cast<CPTWebSaveDlg&>(shown);
        auto* name = dialog.ControlAs<QLineEdit>(1359);
        // Only the last extension is dropped from the title, so Plan.final.cld offers Plan.final.
        EXPECT_EQ(name->text(), QStringLiteral("Plan.final"));
        dialog.List()->topLevelItem(0)->setSelected(true);
        // Selecting a row from code does not emit itemClicked, so the click is signalled by hand;
        // the name field is then expected to take the row's name.
        emit dialog.List()->itemClicked(dialog.List()->topLevelItem(0), 0);
        EXPECT_EQ(name->text(), QStringLiteral("Plan"));
        // The extension in capitals has to be dropped as well: the name that counts is Plan, which
        // the tab already lists, and so the question about replacing comes up.
        name->setText(QStringLiteral("Plan.CLD"));
        dialog.ControlAs<QLineEdit>(1361)->setText(QStringLiteral("second try"));
        SavePicture(dialog, QStringLiteral("web-save"));
        // Replacing the stored map is refused first, then allowed.
        modal.boxAnswers = {tw::IDNO};
        // After No the dialog is not accepted and stays usable, so the same dialog can be pressed
        // again below.
        EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDCANCEL);
        EXPECT_EQ(modal.boxes.size(), 1u);
        modal.boxAnswers = {tw::IDYES};
        return Press(dialog, tw::IDOK);
    };
    ASSERT_TRUE(Run(ID_WEB_FILE_SAVE));
    // One question for each press of OK; a third box would mean that the upload itself had
    // reported something.
    ASSERT_EQ(modal.boxes.size(), 2u);
    EXPECT_EQ(modal.boxes[1].style, uint32_t(tw::MB_YESNO | tw::MB_ICONQUESTION));
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Plan.cld"));
    EXPECT_EQ(document->GetWebFileInfo().name, "Plan");
    EXPECT_EQ(document->GetWebFileInfo().description, "second try");
    EXPECT_EQ(document->GetWebFileInfo().tabCode, "P1");
    EXPECT_EQ(QFileInfo(document->GetPathName()).fileName(), QStringLiteral("Plan.cld"));
    const std::vector<LoopbackStorageServer::StoredMap> maps = server.Maps();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(RootTextOf(maps[0].map), "New plan");
    EXPECT_FALSE(maps[0].thumbnail.isEmpty());
    EXPECT_EQ(TempFiles(), QStringList{QStringLiteral("Plan.cld")});
}

// A web document is imitated without the server: an ordinary map is saved into the Temp folder and
// then given a web identity. Save As to another place has to drop that identity and the old copy,
// and closing must then leave the new file alone.
TEST_F(WebStorageDialogs, SaveAsElsewhereMakesALocalFileThatClosingKeeps)
{
    const QString local = Shell().g_userDataDir + QStringLiteral("/Temp/plan.cld");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(local).path()));
    // Each Save As takes one queued answer. The second call finds none queued, and that is the
    // cancelled choice.
    modal.fileAnswers.push_back(local);
    document->OnFileSaveAs();
    document->SetWebFileInfo({"plan", 1, "", "P1"});

    // A cancelled choice keeps the web document as it was.
    document->OnFileSaveAs();
    EXPECT_EQ(document->GetWebFileInfo().name, "plan");
    EXPECT_TRUE(QFile::exists(local));

    const QString kept = Path(QStringLiteral("kept.cld"));
    modal.fileAnswers.push_back(kept);
    document->OnFileSaveAs();
    // An empty name shows that the document has stopped being a web document, and its former local
    // copy goes in the same step.
    EXPECT_EQ(document->GetWebFileInfo().name, "");
    EXPECT_FALSE(QFile::exists(local));
    document->OnCloseDocument();
    Flush();
    EXPECT_TRUE(QFile::exists(kept));
    // The server was not asked for anything, neither by Save As nor by closing.
    EXPECT_TRUE(server.Http().Requests().empty());
}

TEST_F(WebStorageDialogs, TheOpenDialogTakesATypedNameAndOpensSharedMapsReadOnly)
{
    Shell().g_webServer.userId = "kim";
    Shell().g_webServer.password = "pw";
    StoreMap("m1", QStringLiteral("plan"), "Plan");
    // Uses the file that StoreMap left behind, so it has to come after that call.
    server.AddMap({"", "S1", "m2", "shared", "0", "", ReadAll(Path(QStringLiteral("m1.cld"))), {}});
    // Each round runs the open command afresh while documents opened by earlier rounds stay open.
    // The first case shows that PLAN.Cld finds the map listed as plan and that the document takes
    // the listed spelling.
    const struct {
        const char* what;
        int tab;
        QString typed;
        QString message;    // empty: none
        const char* opened; // the web name of the document opened, null for none
        bool readOnly;
        bool stop = false; // the user stops the download
    } cases[] = {
        {"another letter case and the extension", 0, QStringLiteral("PLAN.Cld"), {}, "plan", false},
        {"a name the tab does not list", 0, QStringLiteral("planned"), {}, nullptr, false},
        {"no name", 0, QStringLiteral("  "), QStringLiteral("파일명을 입력해주십시오."), nullptr, false},
        {"a tab without the right to change", 1, QStringLiteral("shared"), {}, "shared", true},
        {"a download the user stops", 0, QStringLiteral("plan"), QStringLiteral("웹 파일을 다운받지 못했습니다."),
         nullptr, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modal.boxes.clear();
        stopTransfers = c.stop;
        // The handler holds the case by reference, so it may run only during its own round; the
        // next round replaces it.
        storageDialog = [&c](QDialog& shown) {
            auto& dialog = dynamic_cast<CPTWebOpenDlg&>(shown);
            dialog.OnTabClick(c.tab);
            dialog.ControlAs<QLineEdit>(1359)->setText(c.typed);
            return Press(dialog, tw::IDOK);
        };
        const CLoomworkDoc* before = ActiveDocument();
        ASSERT_TRUE(Run(ID_WEB_FILE_OPEN));
        EXPECT_EQ(modal.boxes.empty() ? QString() : modal.boxes[0].text, c.message);
        CLoomworkDoc* opened = ActiveDocument();
        if (!c.opened) {
            // A failed opening leaves the earlier document active, here one from a previous round,
            // so the comparison is with that document and not with null.
            EXPECT_EQ(opened, before);
            continue;
        }
        EXPECT_EQ(opened->GetWebFileInfo().name, c.opened);
        EXPECT_EQ(opened->readOnly, c.readOnly ? 1 : 0);
        EXPECT_EQ(opened->GetTitle().endsWith(QStringLiteral("-(읽기전용)")), c.readOnly);
    }
    // Only the two maps opened left local copies; the stopped download left nothing.
    EXPECT_EQ(TempFiles().size(), 2);
}

TEST_F(WebStorageDialogs, ARefusedAccountClosesTheDialogAndAMissingServerKeepsItEmpty)
{
    // With a user already set the account is tried as it stands. If the account dialog came up,
    // the fixture would enter the right password and the refusal expected here would not occur.
    Shell().g_webServer.userId = "kim";
    Shell().g_webServer.password = "wrong";
    bool rejected = false;
    // Nothing is pressed. The handler only lets pending events run and sees whether the dialog
    // closes itself. The signal is needed because result() reads as rejected both for a dialog
    // that closed that way and for one still open.
    storageDialog = [&rejected](QDialog& dialog) {
        QObject::connect(&dialog, &QDialog::rejected, [&rejected] { rejected = true; });
        Flush();
        return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
    };
    ASSERT_TRUE(Run(ID_WEB_FILE_OPEN));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("wrong account"));
    EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_ICONERROR));
    EXPECT_TRUE(rejected);

    modal.boxes.clear();
    rejected = false;
    ASSERT_TRUE(tw::WritePrivateProfileString(kWebServerSection, "URL_Map", std::string(),
                                              WebServerSettingsPath(Shell().g_userDataDir)));
    // Counted after the first half, so that equality below shows that without a file server
    // address not even a login is sent.
    const size_t requests = server.Http().Requests().size();
    ASSERT_TRUE(Run(ID_WEB_FILE_OPEN));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("서버 정보에 문제가 있습니다."));
    EXPECT_FALSE(rejected);
    EXPECT_EQ(server.Http().Requests().size(), requests);
}

TEST_F(WebStorageDialogs, AnUploadCancelledHalfWayLeavesNothingBehind)
{
    Shell().g_webServer.userId = "kim";
    Shell().g_webServer.password = "pw";
    document->SetTitle(QStringLiteral("Big.cld"));
    root->note = std::string(300000, 'n'); // far more than the sockets hold while the server does not read
    // Replaces the fixture's whole handler, because the transfer must be stopped part of the way
    // and exec() would return only once the dialog had ended.
    modal.dialogHandler = [this](QDialog& dialog) -> int32_t {
        if (auto* transfer = dynamic_cast<CPTWebSaveTransDlg*>(&dialog)) {
            dialog.show();
            QElapsedTimer waited;
            waited.start();
            // Turns the event loop by hand until the first bytes are out. The limit of ten seconds
            // keeps a stuck upload from hanging the run; the check after the loop then fails
            // instead.
            while (transfer->Transfer().Done() == 0 && waited.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_GT(transfer->Transfer().Done(), 0);
            dialog.reject(); // Esc
            return tw::IDCANCEL;
        }
        // The tabs and maps are listed; the upload's body is then left unread.
        server.Http().HoldBodies(true);
        return Press(dialog, tw::IDOK);
    };
    ASSERT_TRUE(Run(ID_WEB_FILE_SAVE));
    // Released only after the command has returned, so the server cannot take in the rest of the
    // body while the cancelling is still going on.
    server.Http().HoldBodies(false);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("서버 정보에 문제가 있습니다."));
    EXPECT_TRUE(TempFiles().isEmpty());
    EXPECT_TRUE(server.Maps().empty());
    // A failed upload must not give the document a web identity, or a later save would take it for
    // a stored map.
    EXPECT_FALSE(document->IsWebDocument());
}

} // namespace
} // namespace apptest
