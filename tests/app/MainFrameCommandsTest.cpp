/*
 * Runs the main window's commands against the whole program and checks what the user would notice.
 * The fixture has the program running before each test body, so the tests act through Frame(),
 * either by a numeric command id or by calling a handler directly. Dialogs are scripted through
 * modal: answers or a handler are put in place before the command, and the requests and message
 * boxes it recorded are read afterwards. The placement tests also restart the program, because
 * stored settings show their effect only at the next start.
 */
#include "AppTestSupport.h"

#include "app/ChildFrame.h"
#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "platform/AppProfile.h"
#include "platform/CommandActions.h"
#include "platform/DialogBuilder.h"
#include "platform/DocumentTabArea.h"
#include "platform/UserSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QtEndian>

namespace apptest {
namespace {

class MainFrameCommands : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Install();
        ASSERT_TRUE(Start());
    }

    // Leaves a saved but closed map on disk and returns its path. The answer must be queued before
    // OnFileSave(), since a new map has no path and saving it asks for one. The save also enters
    // the map in the recent files, which RecentFilesOpenFromTheirCommands relies on.
    QString SavedMap(const QString& name)
    {
        CLoomworkDoc* document = Frame()->NewMap();
        const QString path = Path(QStringLiteral("maps/") + name);
        modal.fileAnswers.push_back(path);
        document->OnFileSave();
        document->OnCloseDocument();
        Flush();
        return path;
    }
};

TEST_F(MainFrameCommands, DroppedMapsOpenAndPicturesGoIntoTheActiveMap)
{
    const QString map = SavedMap(QStringLiteral("dropped.cld"));
    const QString picture = Path(QStringLiteral("maps/photo.png"));
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(picture));
    CLoomworkDoc* active = Frame()->NewMap();
    // A new map already holds topics, so the check below compares with this count rather than with
    // a fixed number.
    const int32_t topics = active->sheet.topics.GetSize();
    // The text file is never created. The empty box list below shows that it is passed over in
    // silence, and the document count that it opens nothing.
    Frame()->OnDropFiles({picture, map, Path(QStringLiteral("maps/list.txt"))});
    ASSERT_EQ(app->DocTemplate().Documents().size(), 2u);
    EXPECT_EQ(app->DocTemplate().Documents().back()->GetPathName(), map);
    EXPECT_EQ(active->sheet.topics.GetSize(), topics + 1);
    EXPECT_TRUE(modal.boxes.empty());
    // Dropping the open map again brings it forward instead of opening it twice.
    Frame()->OnDropFiles({map});
    EXPECT_EQ(app->DocTemplate().Documents().size(), 2u);
}

TEST_F(MainFrameCommands, OpenAsksForAFileAndRemembersItsFolder)
{
    const QString map = SavedMap(QStringLiteral("asked.cld"));
    modal.fileAnswers.push_back(map);
    EXPECT_TRUE(Frame()->Actions().Run(57601));
    ASSERT_EQ(app->DocTemplate().Documents().size(), 1u);
    const tw::FileChoice& choice = modal.fileRequests.back();
    EXPECT_TRUE(choice.open);
    EXPECT_TRUE(choice.filter.startsWith(QStringLiteral("Thoughtweaver 파일 (*.cld)|*.cld|")));
    // The stored value is the full path of the chosen map in the file system's encoding, not the
    // bare folder.
    EXPECT_EQ(tw::LoadLastFolder(true), QFile::encodeName(map).toStdString());
    // Cancelling opens nothing; an empty name opens nothing either.
    EXPECT_EQ(Frame()->OpenMap(std::nullopt), nullptr);
    EXPECT_EQ(Frame()->OpenMap(QString()), nullptr);
    EXPECT_EQ(app->DocTemplate().Documents().size(), 1u);
}

TEST_F(MainFrameCommands, FileChoosersStartInTheLastFolderElseInTheDocumentsFolder)
{
    // The user's documents folder, as the desktop's folder settings name it.
    const QString documents = Path(QStringLiteral("documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    QFile userDirs(Path(QStringLiteral("config/user-dirs.dirs")));
    ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
    userDirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents) + "\"\n");
    // Closing writes the buffered entry to disk, which must happen before the first chooser looks
    // for the documents folder.
    userDirs.close();
    const QString maps = Path(QStringLiteral("maps/kept"));
    ASSERT_TRUE(QDir().mkpath(maps));

    CLoomworkDoc* document = Frame()->NewMap();
    // With no answer queued the chooser brings back no file, so asking changes neither the
    // document nor the remembered folder. The request is returned as a copy and stays valid when
    // later requests are added.
    auto askToOpen = [this] {
        Frame()->OpenMap(std::nullopt);
        return modal.fileRequests.back();
    };
    auto askToSave = [this, document] {
        document->OnFileSaveAs();
        return modal.fileRequests.back();
    };
    // Nothing chosen yet: the documents folder, whatever the working folder.
    EXPECT_EQ(askToOpen().folder, documents);
    tw::FileChoice save = askToSave();
    EXPECT_EQ(save.folder, documents);
    EXPECT_EQ(save.fileName, documents + QStringLiteral("/Map(1).cld"));

    // Each chooser starts where the file last chosen for its purpose was.
    const QString path = maps + QStringLiteral("/plan.cld");
    modal.fileAnswers.push_back(path);
    document->OnFileSaveAs();
    save = askToSave();
    EXPECT_EQ(save.folder, maps);
    EXPECT_EQ(save.fileName, path);
    // The save just made does not move the starting folder for opening; the two purposes are
    // remembered apart.
    EXPECT_EQ(askToOpen().folder, documents);
    modal.fileAnswers.push_back(path);
    Frame()->OpenMap(std::nullopt);
    EXPECT_EQ(askToOpen().folder, maps);

    // A last folder that is gone gives the documents folder again.
    ASSERT_TRUE(QDir(Path(QStringLiteral("maps"))).removeRecursively());
    EXPECT_EQ(askToOpen().folder, documents);
    save = askToSave();
    EXPECT_EQ(save.folder, documents);
    // Only the folder falls back: the suggestion keeps the document's own file name, plan.cld, and
    // not Map(1).cld as before the first save.
    EXPECT_EQ(save.fileName, documents + QStringLiteral("/plan.cld"));
}

TEST_F(MainFrameCommands, RecentFilesOpenFromTheirCommands)
{
    const QString first = SavedMap(QStringLiteral("older.cld"));
    const QString second = SavedMap(QStringLiteral("newer.cld"));
    ASSERT_EQ(app->RecentFiles(), (QStringList{second, first}));
    // The newest file comes first, so offset 1 is older.cld. Opening it moves it to the front and
    // pushes newer.cld to offset 1, which is why the same command reaches the deleted file further
    // down.
    EXPECT_TRUE(Frame()->Actions().Run(tw::kRecentFileFirst + 1));
    ASSERT_EQ(app->DocTemplate().Documents().size(), 1u);
    EXPECT_EQ(app->DocTemplate().Documents().front()->GetPathName(), first);
    // A recent file that is gone is reported and leaves the list.
    ASSERT_TRUE(QFile::remove(second));
    EXPECT_TRUE(Frame()->Actions().Run(tw::kRecentFileFirst + 1));
    EXPECT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(app->RecentFiles(), QStringList{first});
}

TEST_F(MainFrameCommands, TheTabMenuOffersOnlyTheGroupCommandsThatApply)
{
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    Frame()->NewMap();
    CLoomworkDoc* second = Frame()->NewMap();
    // The signal is emitted directly, in place of a right click on the tab. Its last argument
    // names the one group action that applies, and of the group commands checked below only 32992
    // may then appear.
    emit Frame()->Tabs().TabContextMenuRequested(second->FindMapView()->GetFrame(), QPoint(10, 10),
                                                 tw::DocumentTabArea::NewVerticalGroup);
    QMenu* menu = nullptr;
    // The window owns other menus too, so the one on screen is picked by its visibility. The
    // handler has to return while the menu is still open, or this search would not be reached in
    // time.
    for (QMenu* candidate : Frame()->findChildren<QMenu*>())
        if (candidate->isVisible())
            menu = candidate;
    ASSERT_NE(menu, nullptr);
    // An action without the twCommand property would add 0 here, which none of the checks looks
    // for.
    QList<uint32_t> commands;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            commands << action->property("twCommand").toUInt();
    EXPECT_TRUE(commands.contains(33253u));
    EXPECT_TRUE(commands.contains(32992u));
    EXPECT_FALSE(commands.contains(32993u));
    EXPECT_FALSE(commands.contains(32994u));
    EXPECT_FALSE(commands.contains(32995u));
    menu->close();
}

TEST_F(MainFrameCommands, FullScreenHidesTheMenuAndClosingLeavesIt)
{
    // A menu bar in a hidden window also counts as not visible, so without this the check on the
    // menu bar would prove nothing.
    Frame()->show();
    EXPECT_TRUE(Frame()->Actions().Run(32927));
    EXPECT_TRUE(Frame()->IsFullScreenMode());
    EXPECT_FALSE(Frame()->menuBar()->isVisible());
    EXPECT_TRUE(Frame()->close());
    EXPECT_FALSE(Frame()->IsFullScreenMode());
}

TEST_F(MainFrameCommands, TheAboutBoxSetsTheAutomaticUpdateFlag)
{
    // The flag is the bit of value 4. Starting from 3 it is clear and the box must show unticked;
    // ticking it gives 3 + 4 = 7 and leaves the lower bits alone.
    app->startTip = 3;
    bool seenUnticked = false;
    modal.dialogHandler = [&](QDialog& dialog) {
        auto* box = qobject_cast<QCheckBox*>(tw::DialogControl(&dialog, 1061));
        // A missing check box cancels the dialog and leaves seenUnticked false, so the test fails
        // instead of using a null pointer.
        if (!box)
            return int32_t(tw::IDCANCEL);
        seenUnticked = !box->isChecked();
        box->setChecked(true);
        return int32_t(tw::IDOK);
    };
    EXPECT_TRUE(Frame()->Actions().Run(57664));
    EXPECT_TRUE(seenUnticked);
    EXPECT_EQ(app->startTip, 7u);
    // Cancelled: nothing changes.
    modal.dialogHandler = [](QDialog& dialog) {
        qobject_cast<QCheckBox*>(tw::DialogControl(&dialog, 1061))->setChecked(false);
        return int32_t(tw::IDCANCEL);
    };
    Frame()->Actions().Run(57664);
    EXPECT_EQ(app->startTip, 7u);
}

TEST_F(MainFrameCommands, WindowPlacementAndBarsComeBackAtTheNextStart)
{
    Frame()->resize(900, 640);
    Frame()->Pane(1)->close();
    Restart();
    EXPECT_EQ(Frame()->size(), QSize(900, 640));
    // isVisibleTo() tells whether the pane itself was closed, independent of whether the window is
    // on screen.
    EXPECT_FALSE(Frame()->Pane(1)->isVisibleTo(Frame()));

    Frame()->setGeometry(60, 50, 520, 380);
    Restart();
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Frame()->geometry(), QRect(60, 50, 520, 380));
    // A maximised window comes back maximised, over the place it had before.
    Frame()->showMaximized();
    Restart();
    EXPECT_TRUE(Frame()->isMaximized());
    EXPECT_EQ(Frame()->normalGeometry(), QRect(60, 50, 520, 380));
}

TEST_F(MainFrameCommands, AFirstStartOpensAtThreeQuartersOfTheScreenInItsMiddle)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(Frame()->isVisible());
    // The multiplication comes first, since 3 / 4 alone would be 0 in integers. A free area of
    // 1920 by 1080 gives 1440 by 810.
    EXPECT_EQ(Frame()->size(), free.size() * 3 / 4);
    EXPECT_EQ(Frame()->geometry().center(), free.center());
}

TEST_F(MainFrameCommands, TheStoredPlacementDecidesWhereTheWindowOpens)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QRect stored;
        int32_t showCommand;
        // An invalid rectangle marks a stored place that cannot be used; the loop then checks for
        // the fallback position instead.
        QRect expected;
        bool maximised;
    };
    const Case cases[] = {
        {"normal", {30, 20, 500, 400}, 1, {30, 20, 500, 400}, false},
        {"maximised", {30, 20, 500, 400}, 3, {30, 20, 500, 400}, true},
        {"on a screen that is gone", {9000, 7000, 500, 400}, 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The running program has to end before the values are written, because it stores its own
        // placement and could overwrite them.
        app.reset();
        Flush();
        // The stored rectangle is four little-endian 32-bit integers in the order left, top,
        // right, bottom, 16 bytes in all.
        QByteArray rect(16, '\0');
        // QRect's right() and bottom() name the last pixel inside, while the stored edges lie one
        // past it. For {30, 20, 500, 400} right() is 529 and bottom() 419, so 530 and 420 are
        // written.
        const int32_t edges[] = {c.stored.left(), c.stored.top(), c.stored.right() + 1, c.stored.bottom() + 1};
        for (int i = 0; i < 4; ++i)
            qToLittleEndian(edges[i], rect.data() + 4 * i);
        ASSERT_TRUE(tw::WriteProfileBinary(QStringLiteral("Settings\\WindowPlacement"), QStringLiteral("MainWindowRect"), rect));
        ASSERT_TRUE(tw::WriteProfileInt(QStringLiteral("Settings\\WindowPlacement"), QStringLiteral("ShowCmd"), c.showCommand));
        ASSERT_TRUE(Start());
        EXPECT_TRUE(Frame()->isVisible());
        EXPECT_EQ(Frame()->isMaximized(), c.maximised);
        if (c.expected.isValid()) {
            // normalGeometry() is the place without maximising, so one check serves both the
            // normal and the maximised case.
            EXPECT_EQ(Frame()->normalGeometry(), c.expected);
        } else {
            // Back in the corner of the primary screen, as large as it was.
            EXPECT_TRUE(free.contains(Frame()->frameGeometry().topLeft()));
            EXPECT_LT(Frame()->frameGeometry().top(), free.top() + 10);
            EXPECT_EQ(Frame()->size(), c.stored.size());
        }
    }
}

} // namespace
} // namespace apptest
