#include "AppTestSupport.h"
#include "support/FileSystemGuards.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>

#include <sys/stat.h>
#include <unistd.h>

namespace apptest {
namespace {

// Another local user may have made the runtime folder, or the fallback folder in the shared temporary
// folder, before the program ever ran, and listen there in its place.
class InstanceFolder : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("tmp")));
        ASSERT_EQ(chmod(QFile::encodeName(runtime).constData(), 0777), 0);
        ASSERT_TRUE(stranger.listen(runtime + QLatin1Char('/') + QLatin1String(CMainFrame::kWindowClassName)));
    }

    QString FallbackFolder() const
    {
        return Path(QStringLiteral("tmp/thoughtweaver-%1").arg(geteuid()));
    }

    const QString runtime = Path(QStringLiteral("runtime"));
    ScopedEnvironment temporary{"TMPDIR", Path(QStringLiteral("tmp"))};
    QLocalServer stranger;
};

TEST_F(InstanceFolder, AStartHandsNothingToAListenerInAFolderOthersMayEnter)
{
    app = std::make_unique<CLoomworkApp>();
    EXPECT_TRUE(app->CheckSingleInstance(Path(QStringLiteral("maps/secret.cld"))));
    EXPECT_FALSE(app->HandedOver());
    Flush();
    EXPECT_FALSE(stranger.hasPendingConnections());
    // The copy took its lock in the user's own private folder instead.
    EXPECT_TRUE(QFile::exists(FallbackFolder() + QStringLiteral("/Thoughtweaver.lock")));
}

TEST_F(InstanceFolder, WithoutAPrivateFolderTheProgramRunsOnItsOwn)
{
    ASSERT_TRUE(QDir().mkpath(FallbackFolder()));
    ASSERT_EQ(chmod(QFile::encodeName(FallbackFolder()).constData(), 0777), 0);
    app = std::make_unique<CLoomworkApp>();
    EXPECT_TRUE(app->CheckSingleInstance(Path(QStringLiteral("maps/secret.cld"))));
    EXPECT_FALSE(app->HandedOver());
    Flush();
    EXPECT_FALSE(stranger.hasPendingConnections());
    EXPECT_TRUE(QDir(FallbackFolder()).isEmpty());
}

} // namespace
} // namespace apptest
