/*
 * Drives the program's start-up update check against a loopback web server and checks what it
 * leaves behind: files, message boxes, launched programs and the stored StartTip value. A test
 * plants the installed information file and the update program in the per-user folder, starts the
 * program and waits for its check. The download goes to the Update folder below the per-user one,
 * apart from the installed copy that decides whether the offer is newer. Launches are looked for
 * only after ExitInstance, because the update program is started on the way out. A further start
 * within a test needs app reset first.
 */
#include "UpdateTestSupport.h"
#include "support/LoopbackHttpServer.h"

#include "platform/PrivateProfile.h"
#include "platform/RegistryValueStore.h"
#include "platform/ResourceModule.h"

#include <QDir>
#include <QFile>

namespace {

using namespace apptest;

// Puts the one number into both sections, so two copies are ordered by that number alone: with
// release 3 offered, an installed 2 is out of date and an installed 4 is ahead.
QByteArray Information(int version)
{
    return "[UPDATEINFO]\r\nRelease " + QByteArray::number(version) + "\r\n\r\n[VERSIONINFO]\r\nVersion=" +
           QByteArray::number(version) + "\r\n\r\n[FILES]\r\ntweave,1\r\n";
}

class UpdateCheck : public UpdateFixture {
protected:
    void SetUp() override
    {
        // The base set-up fills userData, from which the path of the address file below is built,
        // so it has to come first.
        UpdateFixture::SetUp();
        SetServerAddress(server.Address("/files/program/update/Thoughtweaver2007"));
    }
    void SetServerAddress(const std::string& address)
    {
        // ASSERT_TRUE returns from this helper only; a caller carries on after a failed write,
        // with the test already marked as failed.
        ASSERT_TRUE(tw::WritePrivateProfileString("SERVERINFO", "URL", address, userData + QStringLiteral("twServerInfo.ini")));
    }
    QString Downloaded() const { return userData + QStringLiteral("Update/twUpdate.ini"); }

    QByteArray offered = Information(3);
    // Just one exact target gets the information and any other gets a 404, so a wrongly joined
    // address shows up as a failed download. The handler reads offered through this at each
    // request; as the later member, the server is destroyed before those bytes are.
    LoopbackHttpServer server{[this](const ReceivedRequest& request) {
        return request.target == "/files/program/update/Thoughtweaver2007/twUpdate.ini"
                   ? MakeReply(offered, {200, "application/octet-stream", true, false, {}})
                   : MakeReply("<html>missing</html>", {404, "text/html", true, false, {}});
    }};
};

TEST_F(UpdateCheck, ANewerReleaseClosesTheProgramWhoseExitStartsTheUpdateProgram)
{
    Write(userData + QStringLiteral("twUpdate.ini"), Information(2));
    Write(userData + QStringLiteral("twUpdate"), "update program");
    StartAndCheck();
    EXPECT_EQ(app->UpdateResult(), CLoomworkApp::kUpdateFound);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("프로그램이 업데이트를 되기위해 자동으로 재시작 합니다."));
    EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_OK | tw::MB_ICONINFORMATION));
    EXPECT_FALSE(Frame() && Frame()->isVisible()); // closed
    EXPECT_EQ(Read(Downloaded()), offered);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/files/program/update/Thoughtweaver2007/twUpdate.ini"); // a '/' was added
    app->ExitInstance();
    EXPECT_EQ(launched, std::vector<QString>{userData + QStringLiteral("twUpdate")});
    // The value 6 stays as it was and the mark is added as a further bit, which the next start is
    // expected to take off again.
    EXPECT_EQ(StoredStartTip(), 6u | CLoomworkApp::kStartTipUpdaterRan);

    // The next start only clears the mark of the update program's run and offers nothing.
    launched.clear();
    // The recorded launches and boxes belong to the fixture and outlive the program object, so a
    // restart does not empty them.
    modal.boxes.clear();
    app.reset();
    StartAndCheck();
    // The test changed neither the offered release 3 nor the installed release 2 in between, so it
    // is the mark that keeps this start quiet.
    EXPECT_TRUE(modal.boxes.empty());
    app->ExitInstance();
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(StoredStartTip(), 6u);
}

TEST_F(UpdateCheck, WhatTheCheckFindsDecidesWhatHappens)
{
    const struct {
        const char* what;
        // The rows use 6 and 2, which differ in the bit of value 4; without that bit the release
        // is still found and kept, but no box is shown and nothing is launched.
        uint32_t startTip;
        QByteArray installed; // empty: no installed copy
        bool updater;         // the per-user update program exists
        std::string address;  // empty: the loopback server
        int32_t result;
        QString box;          // empty: none
        bool kept;            // the downloaded information stays
    } cases[] = {
        {"the same release", 6, Information(3), true, {}, 0, {}, false},
        {"an older release", 6, Information(4), true, {}, 0, {}, false},
        {"no installed copy", 6, {}, true, {}, CLoomworkApp::kUpdateFound,
         QStringLiteral("프로그램이 업데이트를 되기위해 자동으로 재시작 합니다."), true},
        {"automatic update off", 2, Information(2), true, {}, CLoomworkApp::kUpdateFound, {}, true},
        {"no update program", 6, Information(2), false, {}, CLoomworkApp::kUpdateFound,
         QStringLiteral("업데이트 파일을 찾을수 없습니다."), true},
        {"a failed download", 6, {}, true, "http://127.0.0.1:1/", 0, {}, false},
        {"an address of no trusted server", 6, {}, true, "http://updates.example/files", 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one per-user folder, so what the last one left must go first. Otherwise
        // the download kept by "no update program" would still be there for "a failed download",
        // which expects none.
        app.reset();
        modal.boxes.clear();
        launched.clear();
        QFile::remove(Downloaded());
        QFile::remove(userData + QStringLiteral("twUpdate.ini"));
        QFile::remove(userData + QStringLiteral("twUpdate"));
        if (!c.installed.isEmpty())
            Write(userData + QStringLiteral("twUpdate.ini"), c.installed);
        if (c.updater)
            Write(userData + QStringLiteral("twUpdate"), "update program");
        SetServerAddress(c.address.empty() ? server.Address("/files/program/update/Thoughtweaver2007/") : c.address);
        SetStartTip(c.startTip);
        StartAndCheck();
        EXPECT_EQ(app->UpdateResult(), c.result);
        // An assertion, because the next lines index the first box; when it fails, the whole test
        // ends and the remaining cases are not run.
        ASSERT_EQ(modal.boxes.size(), c.box.isEmpty() ? 0u : 1u);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(modal.boxes[0].text, c.box);
        }
        EXPECT_EQ(QFile::exists(Downloaded()), c.kept);
        // The expected launch count is read off the box text: only the restart message starts with
        // the prefix tested below, so a row without a box or with the missing-file message expects
        // 0.
        app->ExitInstance();
        // Only a found release with its update program present starts it at exit.
        EXPECT_EQ(launched.size(), c.box.startsWith(QStringLiteral("프로그램")) ? 1u : 0u);
    }
}

TEST_F(UpdateCheck, ANewUpdateProgramLeftByAnUpdateTakesTheOldOnesPlace)
{
    // Installed and offered are both release 3, so the check has nothing to offer and the swap of
    // the update programs comes from the waiting flag alone.
    Write(userData + QStringLiteral("twUpdate.ini"), Information(3));
    Write(userData + QStringLiteral("twUpdate"), "old update program");
    Write(userData + QStringLiteral("Update/twUpdate"), "new update program");
    SetStartTip(6 | CLoomworkApp::kStartTipUpdaterWaiting);
    StartAndCheck();
    EXPECT_EQ(Read(userData + QStringLiteral("twUpdate")), "new update program");
    // On Unix a file made by Write has no execute permission, so the program has to set it when it
    // puts the new one in place.
    EXPECT_TRUE(QFileInfo(userData + QStringLiteral("twUpdate")).isExecutable());
    EXPECT_FALSE(QFile::exists(userData + QStringLiteral("Update/twUpdate")));
    app->ExitInstance();
    EXPECT_EQ(StoredStartTip(), 6u);

    // Without a waiting program the flag still goes.
    app.reset();
    SetStartTip(6 | CLoomworkApp::kStartTipUpdaterWaiting);
    StartAndCheck();
    EXPECT_EQ(Read(userData + QStringLiteral("twUpdate")), "new update program");
    app->ExitInstance();
    EXPECT_EQ(StoredStartTip(), 6u);
}

TEST_F(UpdateCheck, AnotherLanguageChecksNothingAndTheExitEndsARunningCheckAtOnce)
{
    tw::CRegistryValueStore().WriteString(tw::kProgramKey, QStringLiteral("Language"), "tweaveEng.dll");
    ASSERT_TRUE(QFile::copy(StagedModule(), installDir + QStringLiteral("/Languages/") +
                                               tw::ModuleFileName(QStringLiteral("tweaveEng.dll"))));
    // Start is used instead of StartAndCheck, which would insist on a finished check: here none is
    // to begin, and further down the exit must come while one is still running.
    ASSERT_TRUE(Start());
    app->ExitInstance();
    EXPECT_TRUE(server.Requests().empty());

    // A server that never answers: the exit does not wait for it.
    app.reset();
    // Without the switch back no check would begin, and the expectations below would hold without
    // testing the exit.
    tw::CRegistryValueStore().WriteString(tw::kProgramKey, QStringLiteral("Language"), "tweavekor.dll");
    LoopbackHttpServer silent([](const ReceivedRequest&) { return MakeReply(""); });
    silent.HoldBodies(true); // the request is taken in and never answered
    SetServerAddress(silent.Address("/never"));
    ASSERT_TRUE(Start());
    app->ExitInstance();
    EXPECT_EQ(app->UpdateResult(), 0);
    EXPECT_FALSE(QFile::exists(Downloaded()));
}

} // namespace
