// The map's context menu: the right button and the menu key show the sub-menu that the selection under
// the pointer asks for, greyed by the command state, and the chosen item's command runs.
#include "MapViewTestSupport.h"

#include "support/TopicTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <map>
#include <vector>

namespace apptest {
namespace {

// What a context menu offered: each command (in its sub-menus too) and whether it could be chosen.
struct MenuVisit {
    bool shown = false;
    std::map<uint32_t, bool> enabled;

    bool Offers(uint32_t command) const { return enabled.count(command) != 0; }
    bool Greyed(uint32_t command) const { return Offers(command) && !enabled.at(command); }
};

void Collect(const QMenu* menu, MenuVisit& visit)
{
    for (QAction* action : menu->actions()) {
        if (action->menu())
            Collect(action->menu(), visit);
        else if (!action->isSeparator())
            visit.enabled[action->data().toUInt()] = action->isEnabled();
    }
}

// The actions to go through, sub-menu by sub-menu, to reach the command's item.
bool FindPath(const QMenu* menu, uint32_t command, std::vector<QAction*>& path)
{
    for (QAction* action : menu->actions()) {
        path.push_back(action);
        if (action->menu() ? FindPath(action->menu(), command, path)
                           : !action->isSeparator() && action->data().toUInt() == command)
            return true;
        path.pop_back();
    }
    return false;
}

class ViewContextMenu : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        QGuiApplication::clipboard()->clear();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    // The next menu that pops up is read into the visit, and the command's item is chosen with the
    // keyboard through its sub-menus; without the command, or with its item greyed, the menu closes.
    void ChooseInNextMenu(uint32_t command)
    {
        QTimer::singleShot(0, [this, command] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            visit.shown = true;
            Collect(menu, visit);
            std::vector<QAction*> path;
            if (!FindPath(menu, command, path) || !path.back()->isEnabled()) {
                menu->close();
                return;
            }
            QMenu* current = menu;
            for (QAction* step : path) {
                current->setActiveAction(step);
                if (!step->menu()) {
                    QTest::keyClick(current, Qt::Key_Return);
                    break;
                }
                QTest::keyClick(current, Qt::Key_Right);
                current = step->menu();
            }
        });
    }

    // A right click as the window system delivers it, which makes the context-menu event.
    void RightClick(QPoint at)
    {
        QTest::mouseClick(Frame()->windowHandle(), Qt::RightButton, {}, view->mapTo(Frame(), at));
    }

    MenuVisit visit;
};

TEST_F(ViewContextMenu, RightClickOnATopicShowsTheTopicMenuAndRunsTheChosenCommand)
{
    CTopic* plan = root->AddChildWithText("Plan", nullptr);
    CTopic* budget = root->AddChildWithText("Budget", nullptr);
    ASSERT_NE(budget, nullptr);
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);

    // Delete stands in a sub-menu of the menu of a topic in a tree.
    ChooseInNextMenu(32783);
    RightClick(ClientCentre(view, plan));
    ASSERT_TRUE(visit.shown);
    EXPECT_TRUE(visit.Offers(33048)); // schedules belong to topics in a tree
    EXPECT_TRUE(visit.Offers(32798));
    EXPECT_FALSE(visit.Offers(32843)); // binding is for several topics
    EXPECT_FALSE(visit.Greyed(57634));
    EXPECT_TRUE(visit.Greyed(57637)); // nothing to paste
    EXPECT_FALSE(visit.Greyed(33256));
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Budget"}));

    // With something to paste, paste can be chosen.
    QGuiApplication::clipboard()->setText(QStringLiteral("Costs"));
    visit = {};
    ChooseInNextMenu(57637);
    RightClick(ClientCentre(view, budget));
    ASSERT_TRUE(visit.shown);
    EXPECT_FALSE(visit.Greyed(57637));
    EXPECT_EQ(ChildTexts(budget), (std::vector<std::string>{"Costs"}));
}

TEST_F(ViewContextMenu, RightClickOnTheBackgroundShowsTheMapMenu)
{
    tw::Point corner{root->rect.right + 300, root->rect.bottom + 200};
    view->MapPointToClient(corner);
    // An item can be chosen exactly when its command can run.
    ChooseInNextMenu(0);
    RightClick(QPoint(corner.x, corner.y));
    ASSERT_TRUE(visit.shown);
    for (const auto& [command, enabled] : visit.enabled)
        EXPECT_EQ(enabled, Enabled(command)) << command;

    visit = {};
    ChooseInNextMenu(32800); // zoom 200, in the zoom sub-menu
    RightClick(QPoint(corner.x, corner.y));
    ASSERT_TRUE(visit.shown);
    EXPECT_TRUE(visit.Offers(32844));
    EXPECT_FALSE(visit.Offers(32783));
    EXPECT_TRUE(sheet->selection.IsEmpty());
    EXPECT_EQ(view->GetZoomX(), 200);
}

TEST_F(ViewContextMenu, TheMenuKeyOpensTheMenuOfWhatIsUnderThePointer)
{
    CTopic* plan = root->AddChildWithText("Plan", nullptr);
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    QCursor::setPos(view->mapToGlobal(ClientCentre(view, plan)));
    ChooseInNextMenu(32783);
    // The desktop turns the menu key into a context-menu event of the keyboard, without a position.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view, &key);
    ASSERT_TRUE(visit.shown);
    EXPECT_TRUE(visit.Offers(33048));
    EXPECT_TRUE(ChildTexts(root).empty());
}

TEST_F(ViewContextMenu, TheRightButtonEndsAModeInsteadOfShowingTheMenu)
{
    for (int32_t mode : {VIEW_PLACE_TEXT, VIEW_HAND}) {
        view->SetMode(mode);
        visit = {};
        ChooseInNextMenu(0);
        RightClick(ClientCentre(view, root));
        Flush();
        EXPECT_FALSE(visit.shown) << mode;
        EXPECT_EQ(view->GetViewMode(), 0) << mode;
    }
}

} // namespace
} // namespace apptest
