/*
 * Runs the update program as a whole inside temporary folders: registry roots, data folder,
 * program launcher, modal dialogs and web server are replaced by ones the fixture controls. A test
 * puts an installed and a downloaded information file in place, calls InitInstance, which does its
 * work before it returns, and then reads the files, the log, the StartTip value and the recorded
 * launches. The downloaded copy is written straight into the download folder, so the server is
 * asked only for the listed files. Some tests use CUpdater or the dialog alone.
 */
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedModal.h"

#include "platform/ProgramLauncher.h"
#include "platform/RegistryStore.h"
#include "platform/RegistryValueStore.h"
#include "platform/ResourceModule.h"
#include "platform/UpdateFiles.h"
#include "updater/UpdateApp.h"
#include "updater/UpdateDlg.h"
#include "updater/UpdateResources.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString kProgramKey = QStringLiteral("Software\\Thoughtweaver");

struct Listed {
    std::string path;    // as the information file writes it
    std::string version;
    std::string digest;  // the [SHA256] value; empty: none listed
};

std::string Sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// An information file in the layout in which every section is read.
QByteArray InfoFile(int version, const std::vector<Listed>& files, const std::string& url = {})
{
    // The empty line after each section is needed: the reader uses up the line that ends a list,
    // so a header directly after it would be lost.
    std::string text = "[UPDATEINFO]\r\nThoughtweaver " + std::to_string(version) + "\r\n  new templates\r\n\r\n";
    text += "[VERSIONINFO]\r\nVersion=" + std::to_string(version) + "\r\n\r\n";
    if (!url.empty())
        text += "[SERVERINFO]\r\nURL=" + url + "\r\n\r\n";
    text += "[FOLDERS]\r\n{APPPATH}\\Templates,NEW\r\n\r\n[FILES]\r\n";
    for (const Listed& file : files)
        text += file.path + "," + file.version + "\r\n";
    text += "\r\n[SHA256]\r\n";
    // Digests are listed by bare file name: {APPPATH}\Templates\basic.clt becomes basic.clt. For
    // tweave rfind finds no backslash and returns npos, and npos + 1 wraps to 0, so the whole name
    // is used.
    for (const Listed& file : files)
        if (!file.digest.empty())
            text += file.path.substr(file.path.rfind('\\') + 1) + "=" + file.digest + "\r\n";
    return QByteArray::fromStdString(text);
}

// Sets up an installation folder and a user folder that hold no files yet, and collects what the
// program does: launched paths, dialogs opened, message boxes and the last dialog's log. Launches,
// boxes and the dialog count add up over several runs, so a test that loops resets what it counts.
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both roots are redirected before the first registry write, and the data folder before
        // UserDataFolder is asked, or the writes below would go to the real user's settings.
        tw::SetRegistryRootFolder(tw::RegistryRoot::Machine, dir_.filePath(QStringLiteral("machine")));
        tw::SetRegistryRootFolder(tw::RegistryRoot::User, dir_.filePath(QStringLiteral("user")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("data"))));
        install_ = dir_.filePath(QStringLiteral("install")) + QLatin1Char('/');
        QDir().mkpath(install_);
        tw::CRegistryValueStore(tw::RegistryRoot::Machine)
            .WriteString(kProgramKey, QStringLiteral("Dir"), QFile::encodeName(install_).toStdString());
        // StartTip holds flag bits. In the runs checked here 16 is added at the end (7 becomes
        // 23), and a successful update also adds 8 (7 becomes 31), which is how the tests tell the
        // outcomes apart.
        tw::CRegistryValueStore().WriteDword(kProgramKey, QStringLiteral("StartTip"), 7);
        user_ = tw::UserDataFolder() + QLatin1Char('/');
        QDir().mkpath(user_);
        tw::UseProgramResources(&UpdateResourceTables());
        tw::SetModalServices(&modal);
        tw::SetProgramLauncher([this](const QString& path) {
            launched.push_back(path);
            return true;
        });
        // The dialog runs until its worker has ended, then the user closes it.
        modal.dialogHandler = [this](QDialog& dialog) {
            auto* update = dynamic_cast<CUpdateDlg*>(&dialog);
            EXPECT_NE(update, nullptr);
            dialogs++;
            if (!update)
                return int32_t(tw::IDCANCEL);
            update->show();
            QElapsedTimer waited;
            waited.start();
            // The button's caption turning to 닫기 is the sign that the worker has ended. Events are
            // processed in between so that the dialog can take in the worker's messages, and the
            // limit of 20000 ms keeps a worker that does not end from blocking the test run.
            while (CancelCaption(*update) != QStringLiteral("닫기") && waited.elapsed() < 20000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                if (whileRunning)
                    whileRunning(*update);
            }
            // A few more rounds deliver what is still queued before the log is read.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            log = update->LogText();
            closeCaption = CancelCaption(*update);
            update->reject(); // the Close button
            return int32_t(tw::IDOK);
        };
    }
    void TearDown() override
    {
        // The launcher and the dialog services refer to this fixture, so they are taken back
        // before it is destroyed.
        tw::SetProgramLauncher({});
        tw::SetModalServices(nullptr);
        tw::UseProgramResources(nullptr);
        tw::SetRegistryRootFolder(tw::RegistryRoot::Machine, QString());
        tw::SetRegistryRootFolder(tw::RegistryRoot::User, QString());
        qunsetenv("XDG_DATA_HOME");
    }

    static QString CancelCaption(const CUpdateDlg& dialog)
    {
        const auto* button = dialog.findChild<QPushButton*>();
        return button ? button->text() : QString();
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    uint32_t StartTip() const
    {
        uint32_t value = 0;
        tw::CRegistryValueStore().ReadDword(kProgramKey, QStringLiteral("StartTip"), value);
        return value;
    }
    QString Downloads() const { return user_ + QStringLiteral("Update/"); }
    // No slash at the end: the updater adds it, while Serve writes it into its keys.
    std::string BaseUrl() const { return server.Address("/files/program/update/thoughtweaver2007"); }

    // Serves the update's files at the base address.
    std::map<QByteArray, QByteArray> served;
    // Declared after served, so it is built later and destroyed earlier, and its handler does not
    // outlive the map it searches. An unknown target gets a 404 page, which the updater counts as
    // a failed transfer.
    LoopbackHttpServer server{[this](const ReceivedRequest& request) {
        const auto found = served.find(request.target);
        return found == served.end() ? MakeReply("<html>no such file</html>", {404, "text/html", true, false, {}})
                                     : MakeReply(found->second, {200, "application/octet-stream", true, false, {}});
    }};
    void Serve(const QByteArray& name, const QByteArray& bytes)
    {
        // The key is compared with the target as the request carries it, so a name with special
        // characters has to be passed percent-encoded.
        served["/files/program/update/thoughtweaver2007/" + name] = bytes;
    }
    std::vector<QByteArray> RequestedTargets() const
    {
        std::vector<QByteArray> targets;
        for (const ReceivedRequest& request : server.Requests())
            targets.push_back(request.target.mid(request.target.lastIndexOf('/') + 1));
        return targets;
    }

    QTemporaryDir dir_;
    QString install_;
    QString user_;
    testsupport::ScriptedModal modal;
    std::vector<QString> launched;
    int dialogs = 0;
    QString log;
    QString closeCaption;
    std::function<void(CUpdateDlg&)> whileRunning;
};

// The installation before the update: the main program of version 9, a template of version 3.
class StagedInstallation : public UpdaterTest {
protected:
    void SetUp() override
    {
        UpdaterTest::SetUp();
        Write(install_ + QStringLiteral("tweave"), "old program");
        QFile::setPermissions(install_ + QStringLiteral("tweave"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        Write(install_ + QStringLiteral("Templates/basic.clt"), "template 3");
        // This copy gives the versions to compare with and, through BaseUrl, the address to
        // download from. The offered file names no server.
        installedInfo = InfoFile(9, {{"tweave", "9", ""}, {"{APPPATH}\\Templates\\basic.clt", "3", ""}}, BaseUrl());
        Write(user_ + QStringLiteral("twUpdate.ini"), installedInfo);
    }
    // Offers the main program 10 (newer), the same template 3, a new help page and a new update program.
    void Offer(const QByteArray& program, const std::string& programDigest)
    {
        // Against the installed copy tweave goes from 9 to 10, basic.clt stays at 3, and the other
        // two are not listed there yet, so three of the four are due. The template is not served,
        // so fetching it by mistake would get a 404 and fail the update.
        offeredInfo = InfoFile(10, {{"tweave", "10", programDigest},
                                    {"{APPPATH}\\Templates\\basic.clt", "3", Sha256("template 3")},
                                    {"{appdatapath}\\Help\\guide #1.html", "1", Sha256("guide")},
                                    {"twUpdate", "2", Sha256("new updater")}});
        Write(Downloads() + QStringLiteral("twUpdate.ini"), offeredInfo);
        Serve("tweave", program);
        Serve("guide%20%231.html", "guide"); // a name is one segment of the address
        Serve("twUpdate", "new updater");
    }

    QByteArray installedInfo;
    QByteArray offeredInfo;
};

TEST_F(StagedInstallation, AFullUpdateInstallsNewAndNewerFilesAndStartsTheProgramAgain)
{
    Offer("new program", Sha256("new program"));
    CUpdateApp app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.Result(), 1);
    EXPECT_EQ(dialogs, 1);
    // Newer and new files are in place; the unchanged template was not even fetched.
    EXPECT_EQ(Read(install_ + QStringLiteral("tweave")), "new program");
    EXPECT_TRUE(QFileInfo(install_ + QStringLiteral("tweave")).isExecutable());
    EXPECT_EQ(Read(install_ + QStringLiteral("Templates/basic.clt")), "template 3");
    EXPECT_EQ(Read(user_ + QStringLiteral("Help/guide #1.html")), "guide");
    // The exact list also proves the order, which is that of the [FILES] section, and that a space
    // and # are sent as %20 and %23.
    EXPECT_EQ(RequestedTargets(), (std::vector<QByteArray>{"tweave", "guide%20%231.html", "twUpdate"}));
    // The new update program waits in the download folder for the main program.
    EXPECT_EQ(Read(Downloads() + QStringLiteral("twUpdate")), "new updater");
    EXPECT_FALSE(QFile::exists(Downloads() + QStringLiteral("tweave")));
    // The downloaded information is the installed copy now.
    EXPECT_EQ(Read(user_ + QStringLiteral("twUpdate.ini")), offeredInfo);
    EXPECT_FALSE(QFile::exists(Downloads() + QStringLiteral("twUpdate.ini")));
    // No temporary file is left beside the installed ones.
    EXPECT_EQ(QDir(install_).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tweave")});
    EXPECT_EQ(StartTip(), 7u | 8u | 16u);
    EXPECT_EQ(launched, std::vector<QString>{install_ + QStringLiteral("tweave")});
    EXPECT_EQ(log, QStringLiteral("* 업데이트 현황\n- tweave : 완료\n- guide #1.html : 완료\n- twUpdate : 완료\n\n"
                                  "* 업데이트가 완료되었습니다.\n\nThoughtweaver 10\r\n  new templates"));
    EXPECT_EQ(closeCaption, QStringLiteral("닫기"));
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(StagedInstallation, AFileThatFailsItsDigestStopsTheUpdateWithNothingReplaced)
{
    // The digest is checked against the downloaded bytes; a value that is no digest and a missing
    // one count the same as a wrong one.
    const struct {
        const char* what;
        QByteArray served;
        std::string digest;
    } cases[] = {
        {"a tampered file", "tampered program", Sha256("new program")},
        {"a bad digest", "new program", "not-a-digest"},
        {"no digest listed", "new program", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The run before left 16 set and one launch recorded; both are reset so that each case
        // starts alike.
        tw::CRegistryValueStore().WriteDword(kProgramKey, QStringLiteral("StartTip"), 7);
        launched.clear();
        Offer(c.served, c.digest);
        CUpdateApp app;
        app.InitInstance();
        EXPECT_EQ(app.Result(), 0);
        EXPECT_EQ(Read(install_ + QStringLiteral("tweave")), "old program");
        // The guide's own digest is right, yet one bad file holds back the rest as well.
        EXPECT_FALSE(QFile::exists(user_ + QStringLiteral("Help/guide #1.html")));
        EXPECT_FALSE(QFile::exists(Downloads() + QStringLiteral("tweave"))); // the failed file is deleted
        EXPECT_EQ(Read(user_ + QStringLiteral("twUpdate.ini")), installedInfo);
        EXPECT_EQ(Read(Downloads() + QStringLiteral("twUpdate.ini")), offeredInfo);
        EXPECT_TRUE(log.contains(QStringLiteral("* tweave 파일이 업데이트 정보와 다릅니다. 아무 파일도 바꾸지 않았습니다.")))
            << log.toStdString();
        EXPECT_TRUE(log.endsWith(QStringLiteral("* 업데이트를 실패했습니다."))) << log.toStdString();
        EXPECT_EQ(StartTip(), 7u | 16u);
        EXPECT_EQ(launched.size(), 1u);
    }
}

TEST_F(StagedInstallation, AFailedDownloadIsListedAndNothingIsInstalled)
{
    Offer("new program", Sha256("new program"));
    served.erase("/files/program/update/thoughtweaver2007/guide%20%231.html");
    CUpdateApp app;
    app.InitInstance();
    EXPECT_EQ(app.Result(), 0);
    EXPECT_EQ(Read(install_ + QStringLiteral("tweave")), "old program");
    // tweave was fetched before the guide failed and stays in the download folder: the downloads
    // come first, and one that fails keeps even the finished ones from being installed.
    EXPECT_EQ(Read(Downloads() + QStringLiteral("tweave")), "new program"); // downloaded, not installed
    EXPECT_TRUE(log.endsWith(QStringLiteral("\n\n- guide #1.html : 전송 실패\n\n* 업데이트를 실패했습니다."))) << log.toStdString();
    EXPECT_EQ(StartTip(), 7u | 16u);
}

TEST_F(StagedInstallation, StoppingDuringADownloadInstallsNothing)
{
    // The server of this run sends a part of each file and then nothing.
    LoopbackHttpServer stalling([](const ReceivedRequest&) {
        return MakeReply("part", {200, "application/octet-stream", false, false, {"Content-Length: 100000"}});
    });
    // The connection stays open after 4 of 100000 bytes, so the download hangs until the user
    // stops it.
    stalling.KeepConnectionsOpen(true);
    // The server address comes from the installed copy, so this rewrite sends the updater to the
    // stalling server; what Offer serves on the other one is not asked for.
    installedInfo = InfoFile(9, {{"tweave", "9", ""}}, stalling.Address("/files/"));
    Write(user_ + QStringLiteral("twUpdate.ini"), installedInfo);
    Offer("new program", Sha256("new program"));
    modal.boxAnswers = {tw::IDYES};
    // The hook runs again on every round of the waiting loop, so without this flag reject would be
    // called repeatedly. The request seen by the server shows that the first download has begun.
    bool asked = false;
    whileRunning = [&](CUpdateDlg& dialog) {
        // Esc while the first file is under way: the stop question, answered yes.
        if (!asked && !stalling.Requests().empty()) {
            asked = true;
            dialog.reject();
        }
    };
    CUpdateApp app;
    app.InitInstance();
    EXPECT_TRUE(asked);
    EXPECT_EQ(app.Result(), 0);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_YESNO | tw::MB_ICONQUESTION));
    EXPECT_EQ(stalling.Requests().size(), 1u); // no further file was fetched
    EXPECT_EQ(Read(install_ + QStringLiteral("tweave")), "old program");
    EXPECT_FALSE(QFile::exists(Downloads() + QStringLiteral("tweave")));
    EXPECT_TRUE(log.endsWith(QStringLiteral("\n\n* 업데이트가 중단되었습니다."))) << log.toStdString();
    EXPECT_EQ(StartTip(), 7u | 16u);
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(StagedInstallation, NothingNewerMakesTheDownloadedInformationTheInstalledCopy)
{
    // The versions are those of the installed copy, but without the [SERVERINFO] section the bytes
    // differ, so the comparison below shows that the copy was really replaced.
    const QByteArray same = InfoFile(9, {{"tweave", "9", ""}, {"{APPPATH}\\Templates\\basic.clt", "3", ""}});
    Write(Downloads() + QStringLiteral("twUpdate.ini"), same);
    CUpdateApp app;
    app.InitInstance();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(Read(user_ + QStringLiteral("twUpdate.ini")), same);
    EXPECT_FALSE(QFile::exists(Downloads() + QStringLiteral("twUpdate.ini")));
    EXPECT_EQ(StartTip(), 7u | 16u);
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(StagedInstallation, ATargetOutsideTheInstallationRefusesTheWholeUpdate)
{
    // The ways out tried here are climbing from the default folder, the placeholder {WINPATH},
    // climbing from {APPPATH}, a path from the root and a placeholder that is not known. The entry
    // tweave beside each of them is acceptable on its own and must still not be fetched.
    for (const char* path : {"..\\..\\evil", "{WINPATH}\\Fonts\\evil.ttf", "{APPPATH}\\..\\..\\evil", "\\etc\\evil",
                             "{SOMEWHERE}\\evil"}) {
        SCOPED_TRACE(path);
        modal.boxes.clear();
        const QByteArray offered = InfoFile(10, {{"tweave", "10", Sha256("x")}, {path, "1", Sha256("x")}});
        Write(Downloads() + QStringLiteral("twUpdate.ini"), offered);
        CUpdateApp app;
        app.InitInstance();
        EXPECT_EQ(dialogs, 0);
        ASSERT_EQ(modal.boxes.size(), 1u);
        EXPECT_TRUE(modal.boxes[0].text.contains(QStringLiteral("설치 폴더 밖을 가리킵니다"))) << modal.boxes[0].text.toStdString();
        EXPECT_EQ(Read(Downloads() + QStringLiteral("twUpdate.ini")), offered);
        EXPECT_EQ(Read(user_ + QStringLiteral("twUpdate.ini")), installedInfo);
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(UpdaterTest, WithoutAnInstallationNothingRunsAndNothingStarts)
{
    // Dir is how the program finds the installation. Without it even the start of the main program
    // at the end is left out, unlike in other failures here, where launched has one entry.
    tw::CRegistryValueStore(tw::RegistryRoot::Machine).Delete(kProgramKey, QStringLiteral("Dir"));
    tw::CRegistryValueStore().Delete(kProgramKey, QStringLiteral("StartTip"));
    CUpdateApp app;
    app.InitInstance();
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("Thoughtweaver 제품이 설치되지 않았습니다."));
    EXPECT_EQ(modal.boxes[0].caption, QStringLiteral("Thoughtweaver Update"));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(StartTip(), 15u | 16u); // a missing value counts as 15
}

TEST_F(UpdaterTest, AnUnreadableInformationFileIsReportedAndKept)
{
    // No information file has been written at this point, neither an installed nor a downloaded
    // one. The run ends with a message, yet the main program is still started again.
    CUpdateApp app;
    app.InitInstance();
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("업데이트 정보 파일을 불러오는데 실패했습니다."));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(UpdaterTest, TargetFoldersResolveInsideTheInstallationAndTheUserFolder)
{
    CUpdater updater;
    ASSERT_EQ(updater.InitPaths(), 1);
    // Placeholder names are matched without regard to case, a backslash at the end makes no
    // difference, and each accepted folder comes back with a slash at the end.
    // Templates\..\..\outside goes down one level and up two, so it leaves the installation.
    const struct {
        const char* text;
        QString folder; // empty: refused
    } cases[] = {
        {"", install_},
        {"{APPPATH}\\Templates", install_ + QStringLiteral("Templates/")},
        {"{apppath}\\Templates\\", install_ + QStringLiteral("Templates/")},
        {"{appdatapath}", user_},
        {"{DOWNLOADPATH}", user_ + QStringLiteral("Update/")},
        {"Images\\Flow", install_ + QStringLiteral("Images/Flow/")},
        {"{WINPATH}\\Fonts", {}},
        {"{SYSPATH}", {}},
        {"{PROGRAMPATH}\\Other", {}},
        {"{ANY}\\Fonts", {}},
        {"..\\outside", {}},
        {"{APPPATH}\\Templates\\..\\..\\outside", {}},
        {"\\etc", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(updater.ExpandTargetFolder(c.text).value_or(QString()), c.folder);
    }
}

TEST_F(UpdaterTest, TheInstalledCopyNamesTheServerAndVersionsDecideTheQueue)
{
    Write(user_ + QStringLiteral("twUpdate.ini"),
          InfoFile(9, {{"tweave", "9", ""}, {"a.dat", "10", ""}, {"Sub\\b.dat", "1.2", ""}, {"c.dat", "B", ""}},
                   "http://updates.invalid/other"));
    Write(Downloads() + QStringLiteral("twUpdate.ini"),
          InfoFile(10, {{"tweave", "10", ""}, {"a.dat", "9", ""}, {"Elsewhere\\b.dat", "1.2", ""}, {"c.dat", "C", ""},
                        {"d.dat", "1", ""}}));
    CUpdater updater;
    ASSERT_EQ(updater.InitPaths(), 1);
    EXPECT_EQ(updater.BaseUrl(), QStringLiteral("http://updates.invalid/other/"));
    ASSERT_EQ(updater.CheckForUpdates(), 1);
    // a.dat has 9 against 10, which is shorter and so not newer. b.dat counts as installed though
    // its folder differs, since entries are matched by name, and 1.2 equals 1.2. C is above B, and
    // d.dat has no installed entry.
    EXPECT_EQ(updater.QueuedNames(), (std::vector<std::string>{"tweave", "c.dat", "d.dat"}));
    EXPECT_EQ(updater.ReleaseText(), "Thoughtweaver 10\r\n  new templates");

    // Without an installed copy every file is queued, from the built-in address.
    QFile::remove(user_ + QStringLiteral("twUpdate.ini"));
    // CheckForUpdates only compares and queues here, so the downloaded file is still there for a
    // second updater.
    CUpdater fresh;
    ASSERT_EQ(fresh.InitPaths(), 1);
    EXPECT_EQ(fresh.BaseUrl(), QString::fromLatin1(CUpdater::kBuiltInBaseUrl));
    ASSERT_EQ(fresh.CheckForUpdates(), 1);
    EXPECT_EQ(fresh.QueuedNames().size(), 5u);
}

TEST_F(UpdaterTest, AnInstallationTheUserCannotWriteIsLeftToTheSystem)
{
    Write(Downloads() + QStringLiteral("twUpdate.ini"),
          InfoFile(10, {{"tweave", "10", Sha256("x")}, {"{APPPATH}\\Templates\\new.clt", "1", Sha256("y")}}));
    // The system, asked in place of the file permissions (which the superuser passes), says no for the
    // installation folder.
    std::vector<QString> asked;
    CUpdateApp app;
    app.SetFolderWritable([&](const QString& folder) {
        asked.push_back(folder);
        // The program asks with a cleaned path; install_ ends in a slash, so it has to be cleaned
        // too or the two would not be equal.
        return folder != QDir::cleanPath(install_);
    });
    app.InitInstance();
    EXPECT_EQ(dialogs, 0);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], QDir::cleanPath(install_));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_TRUE(modal.boxes[0].text.contains(QStringLiteral("패키지 관리자"))) << modal.boxes[0].text.toStdString();
    EXPECT_TRUE(modal.boxes[0].text.contains(install_)) << modal.boxes[0].text.toStdString();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(StartTip(), 7u | 16u);
}

TEST_F(UpdaterTest, TheProgressDialogShowsReportsAndItsAboutBox)
{
    EXPECT_EQ(CUpdateDlg::Percent(50, 200), 25);
    EXPECT_EQ(CUpdateDlg::Percent(1, 3), 33);
    EXPECT_EQ(CUpdateDlg::Percent(10, 0), -1); // no size reported by the server
    EXPECT_EQ(CUpdateAboutDlg::VersionLine(), QStringLiteral("Thoughtweaver Update Ver1.0 Build 1"));
    CUpdateDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Thoughtweaver Update"));
    EXPECT_EQ(dialog.LogText(), QStringLiteral("* 업데이트 현황"));
    // Without a worker the Cancel button closes the dialog.
    dialog.show();
    // The same call brings up the stop question while a worker runs; here it closes the dialog at
    // once.
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
