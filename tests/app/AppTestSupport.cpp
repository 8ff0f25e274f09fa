/*
 * Builds a private sandbox around each application test and takes it down again. SetUp points the
 * settings roots and the XDG folders into a temporary directory, clears the shared shell and
 * program state, and sends dialogs and desktop links to the fixture's own recorders. A test
 * normally calls Install, then Start, and reads the outcome through modal, opened and Frame.
 * TearDown destroys the application first and only then withdraws the services it was using.
 */
#include "AppTestSupport.h"

#include "app/LoomworkDoc.h"
#include "platform/PrivateProfile.h"
#include "platform/RegistryStore.h"
#include "platform/RegistryValueStore.h"
#include "platform/ResourceModule.h"
#include "platform/ToolkitTranslations.h"
#include "platform/UserSettings.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>

namespace apptest {

QString StagedFile(const QString& name)
{
    const QString stage =
        qEnvironmentVariable("TW_STAGE_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/../stage"));
    return stage + QLatin1Char('/') + name;
}

QString StagedProgram()
{
    return StagedFile(QStringLiteral("tweave"));
}

QString StagedModule()
{
    return StagedFile(QStringLiteral("Languages/") + tw::ModuleFileName(QStringLiteral("tweavekor.dll")));
}

void AppFixture::SetUp()
{
    ASSERT_TRUE(root.isValid());
    for (const char* folder : {"install", "machine", "user", "data", "config", "runtime", "maps"})
        ASSERT_TRUE(QDir(root.path()).mkpath(QString::fromLatin1(folder)));
    // The XDG rules ask for a runtime directory that its owner alone can use.
    QFile::setPermissions(Path(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner);
    installDir = Path(QStringLiteral("install"));
    tw::SetRegistryRootFolder(tw::RegistryRoot::Machine, Path(QStringLiteral("machine")));
    tw::SetRegistryRootFolder(tw::RegistryRoot::User, Path(QStringLiteral("user")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path(QStringLiteral("config"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Path(QStringLiteral("runtime"))));
    // The update check of every start asks this machine only, at a port nobody listens on.
    const QString userData = Path(QStringLiteral("data/Quenlark/Thoughtweaver/TW2007"));
    ASSERT_TRUE(QDir().mkpath(userData));
    ASSERT_TRUE(tw::WritePrivateProfileString("SERVERINFO", "URL", "http://127.0.0.1:1/",
                                              userData + QStringLiteral("/twServerInfo.ini")));
    Shell().Reset();
    Program().Reset();
    tw::SetModalServices(&modal);
    tw::SetDesktopOpener([this](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
}

void AppFixture::Stop()
{
    // The window has to agree to close before the application is ended and destroyed; Flush then
    // removes windows that queued their own deletion.
    ASSERT_TRUE(Frame()->close());
    app->ExitInstance();
    app.reset();
    Flush();
}

void AppFixture::Restart()
{
    Stop();
    ASSERT_TRUE(Start());
}

void AppFixture::TearDown()
{
    // Already empty when the test ended with Stop; resetting it again does nothing.
    app.reset();
    Flush();
    tw::UnloadResourceModule();
    tw::UseToolkitTranslations(tw::kNeutralLanguageId);
    tw::SetModalServices(nullptr);
    tw::SetDesktopOpener({});
    tw::SetRegistryRootFolder(tw::RegistryRoot::Machine, QString());
    tw::SetRegistryRootFolder(tw::RegistryRoot::User, QString());
    Shell().Reset();
    Program().Reset();
}

void AppFixture::Install(bool writeDir, bool copyModule)
{
    if (writeDir) {
        ASSERT_TRUE(tw::CRegistryValueStore(tw::RegistryRoot::Machine)
                        .WriteString(tw::kProgramKey, QStringLiteral("Dir"), QFile::encodeName(installDir).toStdString()));
    }
    if (copyModule) {
        ASSERT_TRUE(QDir(installDir).mkpath(QStringLiteral("Languages")));
        // QFile::copy does not overwrite, so a second copy within one test fails here.
        ASSERT_TRUE(QFile::copy(StagedModule(), installDir + QStringLiteral("/Languages/") +
                                                   tw::ModuleFileName(QStringLiteral("tweavekor.dll"))));
    }
}

void AppFixture::SetStartTip(uint32_t flags)
{
    ASSERT_TRUE(tw::CRegistryValueStore().WriteDword(tw::kProgramKey, QStringLiteral("StartTip"), flags));
}

// The handler stays in place for later dialogs and counts through the pointer, so the counter has
// to outlive them.
void AppFixture::AcceptStartOffer(int* offers)
{
    modal.dialogHandler = [offers](QDialog& dialog) -> int32_t {
        if (offers)
            ++*offers;
        dialog.accept();
        // accept is virtual and a dialog may refuse it, so the answer is taken from the result.
        return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
    };
}

bool AppFixture::Start(const QStringList& arguments)
{
    uint32_t flags = 0;
    // Flags already stored, by SetStartTip or an earlier start, are kept.
    if (!tw::CRegistryValueStore().ReadDword(tw::kProgramKey, QStringLiteral("StartTip"), flags))
        SetStartTip(6);
    // The new application is built before the assignment destroys an old one, so a running one has
    // to be stopped first.
    app = std::make_unique<CLoomworkApp>();
    return app->InitInstance(arguments);
}

QString AppFixture::SaveClosedMap(const QString& path)
{
    CLoomworkDoc* document = Frame()->NewMap();
    // The chooser's answer has to be queued before the save asks for it.
    modal.fileAnswers.push_back(path);
    document->OnFileSaveAs();
    document->OnCloseDocument();
    Flush();
    return path;
}

void AppFixture::Flush()
{
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions waiting when no event loop is running; the null
    // receiver carries them out for every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace apptest
