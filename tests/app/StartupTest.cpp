/*
 * Starts the whole program against a staged installation and checks what it loads, stores, shows
 * and refuses. Most tests stage the installation, change a stored setting or a file, call Start(),
 * and then look at the message boxes, the main window, the settings and the documents. A refused
 * start returns false, leaves no main window and tells the reason in a box. Tests that start more
 * than once drop the program object in between, so every start begins with a new one.
 */
#include "AppTestSupport.h"

#include "app/ChildFrame.h"
#include "app/DocTemplate.h"
#include "app/FileTypeRegistration.h"
#include "app/LoomworkDoc.h"
#include "model/ProgramState.h"
#include "platform/PrivateProfile.h"
#include "platform/RegistryValueStore.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "platform/UserSettings.h"
#include "sheet/MapSheet.h"
#include "support/FakeSecretStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace apptest {
namespace {

// Reads a text value the program stored for the user. Whether the read succeeded is not passed on,
// so a test compares the text itself.
std::string UserString(const char* name)
{
    std::string value;
    tw::CRegistryValueStore().ReadString(tw::kProgramKey, QString::fromLatin1(name), value);
    return value;
}

using Startup = AppFixture;

// Twice the interval after which Qt's MIME database looks at its folders again, in milliseconds.
constexpr int kMimeDatabaseRecheck = 10000;

TEST_F(Startup, WithoutTheInstallationFolderItAsksForReinstalling)
{
    Install(false, true);
    EXPECT_FALSE(Start());
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("Please, ReInstall."));
    EXPECT_EQ(modal.boxes[0].caption, QStringLiteral("Thoughtweaver"));
    // The mask keeps only the icon bits of the box's style, so the check doesn't depend on its
    // buttons.
    EXPECT_EQ(modal.boxes[0].style & 0xF0, tw::MB_ICONERROR);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_FALSE(app->HandedOver());
}

TEST_F(Startup, WithoutTheResourceModuleItAsksForReinstallingAndRepairsTheLanguage)
{
    Install(true, false);
    EXPECT_FALSE(Start());
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("Please, ReInstall."));
    EXPECT_EQ(Frame(), nullptr);
    // The missing language was written back before the module was looked for.
    EXPECT_EQ(UserString("Language"), "tweavekor.dll");
    EXPECT_EQ(tw::CurrentResourceModule(), nullptr);
}

// The main window's icon as the window shows it, comparable pixel by pixel.
QImage IconPicture(const QIcon& icon)
{
    // A fixed size and pixel format, so that two icons can be compared as images with ==.
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(Startup, TheProgramsOwnResourcesServeUntilTheModuleIsLoaded)
{
    Install(true, false);
    // The window icon belongs to the whole process and may be left from an earlier test; it is
    // cleared so that the one found later must come from this start.
    QGuiApplication::setWindowIcon(QIcon());
    // Built by hand instead of through Start(), to look at the resources between the construction
    // and InitInstance().
    app = std::make_unique<CLoomworkApp>();
    ASSERT_NE(tw::ProgramResources(), nullptr);
    // String 104 exists in the program's own resources and in the language module with different
    // texts, so it tells which of the two is in use. The next test finds the module's text under
    // the same number.
    EXPECT_EQ(tw::LoadResourceString(104), QStringLiteral("Windows 소켓을 초기화하지 못했습니다."));
    EXPECT_FALSE(app->InitInstance({}));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("Please, ReInstall."));
    // The guard ran before the module was looked for: the window class has the program's icon.
    const QImage own = tw::ProgramResources()->Image(TwImageIcon, 128).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(QGuiApplication::windowIcon().isNull());
    EXPECT_EQ(IconPicture(QGuiApplication::windowIcon()), own);
    EXPECT_EQ(tw::ResourcesInUse(), tw::ProgramResources());
    EXPECT_EQ(tw::LoadResourceString(128), QStringLiteral("Thoughtweaver"));
    // The program's own resources hold only some of the strings; a number they lack gives an empty
    // optional.
    EXPECT_FALSE(tw::LoadResourceString(61603).has_value());
}

TEST_F(Startup, OnceStartedTheModuleServesAndTheWindowKeepsTheProgramsIcon)
{
    Install();
    QGuiApplication::setWindowIcon(QIcon());
    ASSERT_TRUE(Start());
    EXPECT_EQ(tw::ResourcesInUse(), tw::CurrentResourceModule());
    EXPECT_EQ(tw::LoadResourceString(104), QStringLiteral("노드,스타일"));
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(IconPicture(Frame()->windowIcon()),
              tw::ProgramResources()->Image(TwImageIcon, 128).convertToFormat(QImage::Format_ARGB32));
}

TEST_F(Startup, ALanguageThatNamesNoModuleOfTheInstallationEndsTheStart)
{
    // An empty name, a module that isn't installed, a path that leaves the folder and comes back,
    // and an absolute path. The setting must be a plain file name of an installed module, so each
    // of them ends the start.
    const char* languages[] = {"", "tweaveeng.dll", "../Languages/tweavekor.dll", "/tmp/tweavekor.dll"};
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        // The module is asked for in the first round only, the one with the empty name.
        Install(true, std::string(language).empty());
        ASSERT_TRUE(tw::CRegistryValueStore().WriteString(tw::kProgramKey, QStringLiteral("Language"), language));
        EXPECT_FALSE(Start());
        ASSERT_FALSE(modal.boxes.empty());
        EXPECT_EQ(modal.boxes.back().text, QStringLiteral("Please, ReInstall."));
        EXPECT_EQ(Frame(), nullptr);
        // The refused program and its boxes are cleared away, so the next round is judged by its
        // own.
        app.reset();
        modal.boxes.clear();
    }
}

TEST_F(Startup, QtsOwnButtonsSpeakTheModulesLanguage)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ko.qm")))
        GTEST_SKIP() << "Qt's Korean translations are not installed (Debian package qt6-translations-l10n)";
    Install();
    ASSERT_TRUE(Start());
    // Made after the start, since the buttons get their texts when the box is created and the
    // translation must be loaded by then.
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("취소"));
    EXPECT_NE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Yes"));
}

TEST_F(Startup, AStartKeepsItsFlagsDateAndUserFolder)
{
    Install();
    // With no stored value the program has to fall back on its default, which is checked after the
    // start.
    tw::CRegistryValueStore().Delete(tw::kProgramKey, QStringLiteral("StartTip"));
    app = std::make_unique<CLoomworkApp>();
    // The start date is stored in whole seconds. A start at 12:00:00.7 is stored as 12:00:00 and
    // would seem to lie before a time taken just ahead of it, so one second is allowed.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(app->InitInstance({}));
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_EQ(app->startTip, CLoomworkApp::kDefaultStartTip);
    const QString date = QString::fromStdString(UserString("StartDate"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(date).hasMatch()) << date.toStdString();
    EXPECT_GE(QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss")), before);
    EXPECT_EQ(Shell().g_installDir, installDir + QLatin1Char('/'));
    EXPECT_EQ(Program().g_installDir, Shell().g_installDir); // where the map finds its indicator pictures
    EXPECT_EQ(Shell().g_languageModule, QStringLiteral("tweavekor.dll"));
    EXPECT_EQ(Shell().g_userDataDir, Path(QStringLiteral("data/Quenlark/Thoughtweaver/TW2007")));
    EXPECT_TRUE(QDir(Shell().g_userDataDir).exists());
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->isVisible());

    // Changed while the program runs, to show that leaving it writes the current value back to the
    // settings.
    app->startTip = 5;
    EXPECT_EQ(app->ExitInstance(), 0);
    uint32_t stored = 0;
    ASSERT_TRUE(tw::CRegistryValueStore().ReadDword(tw::kProgramKey, QStringLiteral("StartTip"), stored));
    EXPECT_EQ(stored, 5u);
}

TEST_F(Startup, AStartLoadsTheProxyAndTheWebStorageSettings)
{
    Install();
    FakeSecretStore noKeyring(false);
    tw::SaveProxySettings({"proxy.example", "3128", "lee", "", 1}, noKeyring);
    const QString userData = Path(QStringLiteral("data/Quenlark/Thoughtweaver/TW2007"));
    // The start would create this folder itself, but the settings file has to be there before it.
    ASSERT_TRUE(QDir().mkpath(userData));
    const QString ini = userData + QStringLiteral("/twServerInfo.ini");
    ASSERT_TRUE(tw::WritePrivateProfileString("Web Server Info", "URL_Login", "http://member.example/m", ini));
    ASSERT_TRUE(tw::WritePrivateProfileString("Web Server Info", "FileExt", "php", ini));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Shell().g_proxy.server, "proxy.example");
    EXPECT_EQ(Shell().g_proxy.port, "3128");
    EXPECT_EQ(Shell().g_proxy.userId, "lee");
    EXPECT_EQ(Shell().g_proxy.useProxy, 1u);
    EXPECT_EQ(Shell().g_webServer.loginUrl, "http://member.example/m");
    EXPECT_EQ(Shell().g_webServer.fileExt, "php");
    // The file has no user name, and a missing entry is read as empty text.
    EXPECT_EQ(Shell().g_webServer.userId, "");
}

TEST_F(Startup, APlainStartOffersANewMapOnlyWhenTheFirstFlagIsSet)
{
    // 6 is binary 110 and 7 is 111, so the two rounds differ in the lowest bit alone. flags & 1 is
    // then the number of offers and of open maps to expect, 0 or 1.
    for (uint32_t flags : {6u, 7u}) {
        SCOPED_TRACE(flags);
        if (flags == 6u)
            Install();
        SetStartTip(flags);
        // The offer is the template chooser: OK without a template chosen opens an empty map.
        int offers = 0;
        // Has to be arranged before the start; the offer itself comes only when events are handled
        // in the Flush() below.
        AcceptStartOffer(&offers);
        ASSERT_TRUE(Start());
        EXPECT_TRUE(app->DocTemplate().Documents().empty()); // nothing before the loop runs
        Flush();
        EXPECT_EQ(app->DocTemplate().Documents().size(), flags & 1u);
        EXPECT_EQ(offers, int(flags & 1u));
        app.reset();
        Flush();
    }
}

TEST_F(Startup, AFileOnTheCommandLineIsOpened)
{
    Install();
    ASSERT_TRUE(Start());
    CLoomworkDoc* document = Frame()->NewMap();
    const QString path = Path(QStringLiteral("maps/start.cld"));
    modal.fileAnswers.push_back(path);
    document->OnFileSaveAs();
    ASSERT_TRUE(QFile::exists(path));
    // The first program only makes the file. It is gone before the second one starts, so the
    // document found there can come only from the command line.
    app.reset();
    Flush();

    ASSERT_TRUE(Start({path}));
    ASSERT_EQ(app->DocTemplate().Documents().size(), 1u);
    EXPECT_EQ(app->DocTemplate().Documents().front()->GetPathName(), path);
    EXPECT_EQ(app->DocTemplate().Documents().front()->sheet.topics.GetSize(), 1);
}

TEST_F(Startup, AFileThatCannotBeOpenedEndsTheStart)
{
    Install();
    EXPECT_FALSE(Start({Path(QStringLiteral("maps/missing.cld"))}));
    ASSERT_EQ(modal.boxes.size(), 1u);
    // The message starts with the bare file name in brackets, without its folder.
    EXPECT_TRUE(modal.boxes[0].text.startsWith(QStringLiteral("[missing.cld]"))) << modal.boxes[0].text.toStdString();
}

TEST_F(Startup, TheMapFileTypeIsRegisteredForTheUserWhenTheDesktopDoesNotKnowIt)
{
    Install();
    // Qt's MIME database looks at its folders again only every few seconds: a program started just
    // before registered the type in its own data folder, and the database may not have noticed that
    // folder is gone. The start must find the type unknown, as a new desktop user's does.
    QTRY_VERIFY_WITH_TIMEOUT(!filetype::IsRegistered(), kMimeDatabaseRecheck);
    ASSERT_TRUE(Start());
    const QString data = Path(QStringLiteral("data"));
    QFile entry(data + QStringLiteral("/applications/thoughtweaver.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    EXPECT_TRUE(text.contains("MimeType=application/x-thoughtweaver;"));
    // The entry must name the running program by its path, in the bytes the file system uses.
    EXPECT_TRUE(text.contains(QFile::encodeName(QCoreApplication::applicationFilePath())));
    QFile package(data + QStringLiteral("/mime/packages/thoughtweaver.xml"));
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    EXPECT_TRUE(package.readAll().contains("<glob pattern=\"*.cld\"/>"));
    // Registration must outlast the program that made it: the files are taken away only by the
    // separate start below, which then returns false because there is nothing more to run.
    app.reset();
    Flush();

    // Unregistering takes the files away and ends the program.
    EXPECT_FALSE(Start({QStringLiteral("-unregister")}));
    EXPECT_FALSE(QFile::exists(entry.fileName()));
    EXPECT_FALSE(QFile::exists(package.fileName()));
}

// Only the first name counts, so b.cld is passed over. A leading slash begins a path and not a
// flag. Flags are accepted in any mix of case with one dash or two, and both spellings ask for
// unregistering.
TEST(CommandLine, TheFirstNameIsTheFileAndFlagsStartWithADash)
{
    EXPECT_EQ(ParseCommandLine({}).fileName, QString());
    const CommandLineInfo info = ParseCommandLine({QStringLiteral("/home/u/a.cld"), QStringLiteral("b.cld")});
    EXPECT_EQ(info.fileName, QStringLiteral("/home/u/a.cld"));
    EXPECT_FALSE(info.unregister);
    EXPECT_TRUE(ParseCommandLine({QStringLiteral("-Unregister")}).unregister);
    EXPECT_TRUE(ParseCommandLine({QStringLiteral("--unregserver")}).unregister);
}

} // namespace
} // namespace apptest
