/*
 * Prepares the application sandbox for the update tests and replaces the system's program launcher
 * with a recorder, so nothing is really started. Write and Read work directly on the sandbox's
 * files, and StoredStartTip gives 0 when no value is stored. StartAndCheck handles events until
 * the check is done.
 */
#include "UpdateTestSupport.h"

#include "platform/ProgramLauncher.h"
#include "platform/RegistryValueStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace apptest {

void UpdateFixture::SetUp()
{
    AppFixture::SetUp();
    Install();
    userData = Path(QStringLiteral("data/Quenlark/Thoughtweaver/TW2007/"));
    tw::SetProgramLauncher([this](const QString& path) {
        launched.push_back(path);
        return true;
    });
}

void UpdateFixture::TearDown()
{
    AppFixture::TearDown();
    // The recorder holds this, so it is taken out before the fixture goes, but after the program
    // that may still call it.
    tw::SetProgramLauncher({});
}

void UpdateFixture::Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray UpdateFixture::Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

uint32_t UpdateFixture::StoredStartTip() const
{
    uint32_t value = 0;
    tw::CRegistryValueStore().ReadDword(tw::kProgramKey, QStringLiteral("StartTip"), value);
    return value;
}

void UpdateFixture::StartAndCheck()
{
    ASSERT_TRUE(Start());
    QElapsedTimer waited;
    waited.start();
    // The check needs events handled to move on; the limit of 20 seconds turns a hanging check
    // into a failure.
    while (!app->UpdateCheckDone() && waited.elapsed() < 20000)
        Flush();
    ASSERT_TRUE(app->UpdateCheckDone());
    // A few more rounds let events posted at the check's end, such as a close, take effect.
    for (int i = 0; i < 5; ++i)
        Flush();
}

} // namespace apptest
