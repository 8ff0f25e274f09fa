// The whole road of an update: the main program's start-up check finds a newer release, gives the
// per-user folder its update program from the installation and closes; its exit starts that program,
// which downloads, checks and installs the new files and starts the main program again; the next start
// puts the new update program that the release brought in place.
#include "UpdateTestSupport.h"
#include "support/LoopbackHttpServer.h"

#include "platform/PrivateProfile.h"
#include "platform/RegistryValueStore.h"
#include "platform/ResourceModule.h"
#include "updater/UpdateApp.h"
#include "updater/UpdateDlg.h"
#include "updater/UpdateResources.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

namespace {

using namespace apptest;

const QByteArray kBasePath = "/files/program/update/thoughtweaver2007/";

QByteArray Sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A release: the main program and the update program at these versions, with the served files'
// digests where the release lists its files.
QByteArray Information(int version, const QByteArray& url, const QByteArray& program, const QByteArray& updater)
{
    QByteArray text = "[UPDATEINFO]\r\nRelease " + QByteArray::number(version) + "\r\n\r\n[VERSIONINFO]\r\nVersion=" +
                      QByteArray::number(version) + "\r\n\r\n[SERVERINFO]\r\nURL=" + url + "\r\n\r\n[FILES]\r\n" +
                      "tweave," + QByteArray::number(version) + "\r\ntwUpdate," + QByteArray::number(version) + "\r\n";
    text += "\r\n[SHA256]\r\ntweave=" + Sha256(program) + "\r\ntwUpdate=" + Sha256(updater) + "\r\n";
    return text;
}

class UpdateRoad : public UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        install = installDir + QLatin1Char('/');
        const QByteArray base = QByteArray::fromStdString(server.Address(kBasePath.toStdString()));
        WriteProgram(install + QStringLiteral("tweave"), "main program 9");
        WriteProgram(install + QStringLiteral("twUpdate"), "update program of the installation");
        Write(userData + QStringLiteral("twUpdate.ini"), Information(9, base, "main program 9", "update program 9"));
        ASSERT_TRUE(tw::WritePrivateProfileString("SERVERINFO", "URL", base.toStdString(),
                                                  userData + QStringLiteral("twServerInfo.ini")));
        offered = Information(10, base, "main program 10", "update program 10");
        served[kBasePath + "twUpdate.ini"] = offered;
        served[kBasePath + "tweave"] = "main program 10";
        served[kBasePath + "twUpdate"] = "update program 10";
    }

    static void WriteProgram(const QString& path, const QByteArray& bytes)
    {
        Write(path, bytes);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // What the system does with the program the main program's exit started: the update program runs
    // with its own resources, and the user closes its dialog once the update has ended.
    int32_t RunUpdateProgram()
    {
        app.reset();
        tw::UnloadResourceModule();
        tw::UseProgramResources(&UpdateResourceTables());
        modal.dialogHandler = [this](QDialog& dialog) {
            auto* update = dynamic_cast<CUpdateDlg*>(&dialog);
            if (!update)
                return int32_t(tw::IDCANCEL);
            update->show();
            const auto* close = update->findChild<QPushButton*>();
            QElapsedTimer waited;
            waited.start();
            while (close && close->text() != QStringLiteral("닫기") && waited.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            updateLog = update->LogText();
            update->reject();
            return int32_t(tw::IDOK);
        };
        CUpdateApp updateProgram;
        updateProgram.InitInstance();
        tw::UseProgramResources(nullptr);
        modal.dialogHandler = {};
        return updateProgram.Result();
    }
    std::vector<QByteArray> Requested() const
    {
        std::vector<QByteArray> targets;
        for (const ReceivedRequest& request : server.Requests())
            targets.push_back(request.target);
        return targets;
    }

    std::map<QByteArray, QByteArray> served;
    LoopbackHttpServer server{[this](const ReceivedRequest& request) {
        const auto found = served.find(request.target);
        return found == served.end() ? MakeReply("<html>no such file</html>", {404, "text/html", true, false, {}})
                                     : MakeReply(found->second, {200, "application/octet-stream", true, false, {}});
    }};
    QString install;
    QByteArray offered;
    QString updateLog;
};

TEST_F(UpdateRoad, AFoundReleaseIsInstalledEndToEndAndTheProgramStartsAgain)
{
    SetStartTip(6); // automatic update on
    StartAndCheck();
    EXPECT_EQ(app->UpdateResult(), CLoomworkApp::kUpdateFound);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("프로그램이 업데이트를 되기위해 자동으로 재시작 합니다."));
    // The per-user folder got the installation's update program, whole and runnable, and nothing else.
    EXPECT_EQ(Read(userData + QStringLiteral("twUpdate")), "update program of the installation");
    EXPECT_TRUE(QFileInfo(userData + QStringLiteral("twUpdate")).isExecutable());
    EXPECT_EQ(QDir(userData).entryList({QStringLiteral("twUpdate*")}, QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("twUpdate"), QStringLiteral("twUpdate.ini")}));
    app->ExitInstance();
    ASSERT_EQ(launched, std::vector<QString>{userData + QStringLiteral("twUpdate")});
    EXPECT_EQ(StoredStartTip(), 6u | 16u);

    modal.boxes.clear();
    EXPECT_EQ(RunUpdateProgram(), 1);
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_EQ(Requested(), (std::vector<QByteArray>{kBasePath + "twUpdate.ini", kBasePath + "tweave",
                                                    kBasePath + "twUpdate"}));
    EXPECT_EQ(Read(install + QStringLiteral("tweave")), "main program 10");
    EXPECT_TRUE(QFileInfo(install + QStringLiteral("tweave")).isExecutable());
    EXPECT_EQ(Read(userData + QStringLiteral("twUpdate.ini")), offered);
    // The new update program waits for the main program; the installation's copy is never touched.
    EXPECT_EQ(Read(userData + QStringLiteral("Update/twUpdate")), "update program 10");
    EXPECT_EQ(Read(install + QStringLiteral("twUpdate")), "update program of the installation");
    EXPECT_TRUE(updateLog.contains(QStringLiteral("* 업데이트가 완료되었습니다."))) << updateLog.toStdString();
    EXPECT_EQ(StoredStartTip(), 6u | 16u | 8u);
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[1], install + QStringLiteral("tweave"));

    // The program started again: the release is installed, so nothing is offered, and the new update
    // program takes the old one's place.
    launched.clear();
    StartAndCheck();
    EXPECT_EQ(app->UpdateResult(), 0);
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_EQ(Read(userData + QStringLiteral("twUpdate")), "update program 10");
    EXPECT_TRUE(QFileInfo(userData + QStringLiteral("twUpdate")).isExecutable());
    EXPECT_FALSE(QFile::exists(userData + QStringLiteral("Update/twUpdate")));
    app->ExitInstance();
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(StoredStartTip(), 6u);
}

TEST_F(UpdateRoad, TheUserFoldersUpdateProgramIsKeptAndANonProgramIsNeverCopied)
{
    const struct {
        const char* what;
        QByteArray userCopy;     // empty: none
        bool installedRunnable;  // the installation's copy may be run
        QByteArray expected;     // the per-user copy afterwards; empty: none
        QString box;
    } cases[] = {
        {"a copy an update left", "update program 9", true, "update program 9",
         QStringLiteral("프로그램이 업데이트를 되기위해 자동으로 재시작 합니다.")},
        {"an installation copy that is no program", {}, false, {}, QStringLiteral("업데이트 파일을 찾을수 없습니다.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.reset();
        modal.boxes.clear();
        QFile::remove(userData + QStringLiteral("twUpdate"));
        QFile::remove(userData + QStringLiteral("Update/twUpdate.ini"));
        if (!c.userCopy.isEmpty())
            WriteProgram(userData + QStringLiteral("twUpdate"), c.userCopy);
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (c.installedRunnable)
            permissions |= QFile::ExeOwner;
        QFile::setPermissions(install + QStringLiteral("twUpdate"), permissions);
        SetStartTip(6);
        StartAndCheck();
        EXPECT_EQ(app->UpdateResult(), CLoomworkApp::kUpdateFound);
        EXPECT_EQ(Read(userData + QStringLiteral("twUpdate")), c.expected.isEmpty() ? "(missing)" : c.expected);
        ASSERT_EQ(modal.boxes.size(), 1u);
        EXPECT_EQ(modal.boxes[0].text, c.box);
        EXPECT_EQ(QDir(userData).entryList({QStringLiteral("twUpdate.*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("twUpdate.ini")}); // no temporary copy is left
        app->ExitInstance();
    }
}

} // namespace
