#include "AppTestSupport.h"

#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "platform/RegistryStore.h"
#include "platform/RegistryValueStore.h"
#include "platform/UserSettings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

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

    // Starts the staged program as a second copy in the same sandbox; its exit code.
    int RunSecondCopy(const QStringList& arguments)
    {
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TW_MACHINE_SETTINGS_DIR"), Path(QStringLiteral("machine")));
        environment.insert(QStringLiteral("TW_USER_SETTINGS_DIR"), Path(QStringLiteral("user")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        second.setProcessEnvironment(environment);
        second.start(StagedProgram(), arguments);
        if (!second.waitForFinished(60000))
            return -1;
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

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
        return condition();
    }

    QString SavedMap(const QString& name)
    {
        CLoomworkDoc* document = Frame()->NewMap();
        const QString path = Path(QStringLiteral("maps/") + name);
        modal.fileAnswers.push_back(path);
        document->OnFileSaveAs();
        document->OnCloseDocument();
        Flush();
        return path;
    }
};

bool AnyHandOverValueLeft()
{
    QFile file(tw::RegistryRootFile(tw::RegistryRoot::User));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("\"param");
}

TEST_F(SecondInstance, ASecondStartHandsItsFileToTheFirstAndEnds)
{
    const QString path = SavedMap(QStringLiteral("handed.cld"));
    ASSERT_TRUE(app->DocTemplate().Documents().empty());

    EXPECT_EQ(RunSecondCopy({path}), 0);
    ASSERT_TRUE(WaitFor([&] { return app->DocTemplate().Documents().size() == 1; }));
    EXPECT_EQ(app->DocTemplate().Documents().front()->GetPathName(), path);
    EXPECT_FALSE(AnyHandOverValueLeft());
}

TEST_F(SecondInstance, ASecondStartWithoutAFileOpensNothing)
{
    EXPECT_EQ(RunSecondCopy({}), 0);
    // The hand-over value is read and deleted even when empty.
    ASSERT_TRUE(WaitFor([] { return !AnyHandOverValueLeft(); }));
    Flush();
    EXPECT_TRUE(app->DocTemplate().Documents().empty());
}

TEST_F(SecondInstance, OnlyAnAbsoluteLocalPathIsOpenedFromTheHandOver)
{
    const QString path = SavedMap(QStringLiteral("local.cld"));
    struct Case {
        QByteArray value;
        bool opens;
    };
    const Case cases[] = {
        {QByteArray(), false},
        {QByteArray("maps/local.cld"), false},
        {QByteArray("http://example.invalid/local.cld"), false},
        {QByteArray("file://") + QFile::encodeName(path), false},
        {QFile::encodeName(path), true},
    };
    int64_t tick = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const QString name = QStringLiteral("param%1").arg(tick);
        ASSERT_TRUE(tw::CRegistryValueStore().WriteString(tw::kProgramKey, name, c.value.toStdString()));
        Frame()->OnSecondInstance(tick++);
        std::string left;
        EXPECT_FALSE(tw::CRegistryValueStore().ReadString(tw::kProgramKey, name, left));
        EXPECT_EQ(app->DocTemplate().Documents().size(), c.opens ? 1u : 0u);
    }
}

} // namespace
} // namespace apptest
