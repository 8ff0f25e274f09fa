/*
 * Checks how a further start of the program passes its file to the copy already running, using
 * real processes. The fixture runs the first copy inside the test and launches the others from the
 * staged program with the sandbox's directories. The first copy can answer only while the test
 * processes its events, so the waiting helpers keep flushing them. A second copy's exit does not
 * mean that its file is open yet, so the tests then wait for the documents before they compare
 * paths. The last test skips the processes and gives values straight to the frame.
 */
#include "AppTestSupport.h"

#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "platform/InstanceChannel.h"
#include "platform/RegistryStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <memory>
#include <vector>

namespace apptest {
namespace {

class SecondInstance : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Install();
        ASSERT_TRUE(Start());
    }

    // Starts the staged program as a second copy in the same sandbox.
    std::unique_ptr<QProcess> StartSecondCopy(const QStringList& arguments)
    {
        auto second = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The copies must share the sandbox's settings and runtime directories. With the
        // environment's own, the new process would work outside the sandbox, away from the first
        // copy.
        environment.insert(QStringLiteral("TW_MACHINE_SETTINGS_DIR"), Path(QStringLiteral("machine")));
        environment.insert(QStringLiteral("TW_USER_SETTINGS_DIR"), Path(QStringLiteral("user")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A leak report at exit would turn the exit code into a failure, and the tests expect 0.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        second->setProcessEnvironment(environment);
        second->start(StagedProgram(), arguments);
        return second;
    }

    // Waits for a second copy to end, the first copy answering meanwhile; its exit code.
    static int ExitCodeOf(QProcess& second)
    {
        QElapsedTimer clock;
        clock.start();
        while (second.state() != QProcess::NotRunning) {
            // Short waits alternate with flushing. One long wait would block the first copy, which
            // lives in this thread, while the second may be waiting for its answer.
            second.waitForFinished(10);
            Flush();
            if (clock.elapsed() > 60000)
                return -1;
        }
        // A crash gives -1 just as the time limit does, so neither can pass for a successful 0.
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    // The temporary pointer lives until the whole expression ends, so the process object outlasts
    // the wait.
    int RunSecondCopy(const QStringList& arguments) { return ExitCodeOf(*StartSecondCopy(arguments)); }

    // Lets the first copy take the hand-over until the condition holds (at most a few seconds).
    template <typename Condition>
    bool WaitFor(Condition condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 5000) {
            Flush();
            QThread::msleep(10);
        }
        // Asked once more after the loop, so a condition that comes true during the last pause
        // still counts.
        return condition();
    }

    QString SavedMap(const QString& name) { return SaveClosedMap(Path(QStringLiteral("maps/") + name)); }
};

// Looks in the user settings file for a quoted name that begins with param. A file that cannot be
// opened counts as nothing left.
bool AnyHandOverValueLeft()
{
    QFile file(tw::RegistryRootFile(tw::RegistryRoot::User));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("\"param");
}

TEST_F(SecondInstance, ASecondStartHandsItsFileToTheFirstAndEnds)
{
    const QString path = SavedMap(QStringLiteral("handed.cld"));
    // Starting with no document shows that the one found later came from the hand-over.
    ASSERT_TRUE(app->DocTemplate().Documents().empty());

    EXPECT_EQ(RunSecondCopy({path}), 0);
    ASSERT_TRUE(WaitFor([&] { return app->DocTemplate().Documents().size() == 1; }));
    EXPECT_EQ(app->DocTemplate().Documents().front()->GetPathName(), path);
    EXPECT_FALSE(AnyHandOverValueLeft());
}

TEST_F(SecondInstance, ASecondStartWithoutAFileOpensNothing)
{
    const QString path = SavedMap(QStringLiteral("after.cld"));
    EXPECT_EQ(RunSecondCopy({}), 0);
    // The hand-overs are taken in turn: once the later one opened its file, the empty one was taken.
    EXPECT_EQ(RunSecondCopy({path}), 0);
    ASSERT_TRUE(WaitFor([&] { return !app->DocTemplate().Documents().empty(); }));
    // Gives a wrongly opened extra document the chance to appear before the count.
    Flush();
    ASSERT_EQ(app->DocTemplate().Documents().size(), 1u);
    EXPECT_EQ(app->DocTemplate().Documents().front()->GetPathName(), path);
    EXPECT_FALSE(AnyHandOverValueLeft());
}

TEST_F(SecondInstance, TenStartsAtOnceAllHandTheirFilesOver)
{
    constexpr int kStarts = 10;
    QStringList paths;
    for (int i = 0; i < kStarts; ++i)
        paths << SavedMap(QStringLiteral("map%1.cld").arg(i));
    // The processes are all started before the first is waited for, so their hand-overs overlap.
    // Flushing during one wait serves the others too.
    std::vector<std::unique_ptr<QProcess>> copies;
    for (const QString& path : paths)
        copies.push_back(StartSecondCopy({path}));
    for (const auto& copy : copies)
        EXPECT_EQ(ExitCodeOf(*copy), 0);

    // Waits for at least ten, then flushes and compares the exact list, so that a file opened
    // twice would show up as well.
    ASSERT_TRUE(WaitFor([&] { return app->DocTemplate().Documents().size() >= size_t(kStarts); }));
    Flush();
    QStringList opened;
    for (CLoomworkDoc* document : app->DocTemplate().Documents())
        opened << document->GetPathName();
    // The order of arrival is not fixed, so both lists are sorted before they are compared.
    opened.sort();
    paths.sort();
    EXPECT_EQ(opened, paths);
    EXPECT_FALSE(AnyHandOverValueLeft());
}

// A copy that holds the lock but does not listen yet is still starting: a start meanwhile waits for
// it rather than drop its file.
TEST_F(SecondInstance, AStartWaitsForTheCopyThatIsStarting)
{
    const QString path = SavedMap(QStringLiteral("waiting.cld"));
    // Removing the server leaves the first copy running but deaf, the state of a copy that has not
    // begun to listen.
    delete Frame()->findChild<tw::InstanceServer*>();
    const std::unique_ptr<QProcess> second = StartSecondCopy({path});
    ASSERT_TRUE(second->waitForStarted());
    // Long enough for the start to find no one listening.
    EXPECT_FALSE(second->waitForFinished(3000));

    tw::InstanceServer listening;
    QByteArray handed;
    // Connected before listening begins, so a message from the waiting process cannot slip past.
    QObject::connect(&listening, &tw::InstanceServer::MessageArrived,
                     [&](uint32_t message, int64_t, int64_t, const QByteArray& data) {
                         if (message == CLoomworkApp::kSecondInstanceMessage)
                             handed = data;
                     });
    ASSERT_TRUE(listening.Listen(QString::fromLatin1(CMainFrame::kWindowClassName)));
    // This wait also processes the events of the new server, which lives in this thread.
    EXPECT_EQ(ExitCodeOf(*second), 0);
    ASSERT_TRUE(WaitFor([&] { return !handed.isEmpty(); }));
    // The path travels as bytes in the file name encoding, not as a QString.
    EXPECT_EQ(handed, QFile::encodeName(path));
}

TEST_F(SecondInstance, OnlyAnAbsoluteLocalPathIsOpenedFromTheHandOver)
{
    const QString path = SavedMap(QStringLiteral("local.cld"));
    struct Case {
        QByteArray value;
        bool opens;
    };
    // Opened documents stay open from case to case, so the one value that opens must come last:
    // the count is 0 for the first four and 1 at the end.
    const Case cases[] = {
        {QByteArray(), false},
        {QByteArray("maps/local.cld"), false},
        {QByteArray("http://example.invalid/local.cld"), false},
        {QByteArray("file://") + QFile::encodeName(path), false},
        {QFile::encodeName(path), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        Frame()->OnSecondInstance(c.value);
        EXPECT_EQ(app->DocTemplate().Documents().size(), c.opens ? 1u : 0u);
    }
}

} // namespace
} // namespace apptest
