#include "AppTestSupport.h"

#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

namespace apptest {
namespace {

using Screenshot = AppFixture;

// The main window with a new map, saved as "main-window.png" beside the test program for review.
TEST_F(Screenshot, TheMainWindowShowsMenusBarsPanesAndTheMap)
{
    Install();
    SetStartTip(7); // a plain start offers a new map
    AcceptStartOffer();
    ASSERT_TRUE(Start());
    Frame()->resize(1280, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    Flush();
    ASSERT_NE(Frame()->ActiveChild(), nullptr);

    QStringList menus;
    for (QAction* action : Frame()->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus.value(0), QStringLiteral("파일(&F)"));
    EXPECT_GE(menus.size(), 6);
    for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
        EXPECT_TRUE(Frame()->ToolBar(i)->isVisible()) << i;
        EXPECT_FALSE(Frame()->ToolBar(i)->actions().isEmpty()) << i;
    }
    EXPECT_EQ(Frame()->ToolBar(0)->windowTitle(), QStringLiteral("표준"));
    const QStringList captions = {QStringLiteral("도형"), QStringLiteral("클립아트"), QStringLiteral("아이콘"),
                                  QStringLiteral("전체보기"), QStringLiteral("노트")};
    for (int i = 0; i < CMainFrame::kPaneCount; ++i) {
        EXPECT_EQ(Frame()->Pane(i)->windowTitle(), captions[i]);
        EXPECT_EQ(Frame()->dockWidgetArea(Frame()->Pane(i)), Qt::RightDockWidgetArea);
    }
    EXPECT_EQ(Frame()->tabifiedDockWidgets(Frame()->Pane(0)).size(), 3);
    EXPECT_TRUE(Frame()->Pane(3)->isVisible()); // the overview below the tabbed panes

    const QImage picture = Frame()->grab().toImage();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/main-window.png");
    ASSERT_TRUE(picture.save(file));

    // The map's central topic is drawn in the middle of the view.
    CLoomworkView* view = Frame()->ActiveChild()->GetMapView();
    const QPoint middle = view->mapTo(Frame(), QPoint(view->width() / 2, view->height() / 2));
    int inked = 0;
    for (int y = middle.y() - 30; y < middle.y() + 30; ++y)
        for (int x = middle.x() - 45; x < middle.x() + 45; ++x)
            inked += picture.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(inked, 50);
}

} // namespace
} // namespace apptest
