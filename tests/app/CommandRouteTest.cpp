/*
 * Checks how a command id finds its handler and its state, from a bare route up to the running
 * program. The first tests use recording targets to pin the search order, then the actions that
 * menus, tool bars and keys share, then the recent file list. The MainRoute tests repeat this in
 * the sandboxed application, where the active map, the focus and the installed files decide what a
 * command does. The last test checks which addresses are passed on to the desktop opener.
 */
#include "AppTestSupport.h"

#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "platform/CommandActions.h"
#include "platform/CommandRouting.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QDockWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace apptest {
namespace {

// A target whose handlers and updates the test decides.
class Target : public tw::CommandTarget {
public:
    // The handler only notes its id, so ran shows which target was reached and how often.
    void Handle(uint32_t id) { OnCommand(id, [this, id] { ran.push_back(id); }); }
    // Without a checked value or a text the update leaves those parts untouched, so a test can
    // tell an unset check from a cleared one.
    void Answer(uint32_t id, bool enabled, std::optional<bool> checked = std::nullopt, QString text = {})
    {
        OnUpdate(id, [enabled, checked, text](tw::CommandUpdate& update) {
            update.Enable(enabled);
            if (checked)
                update.SetCheck(*checked);
            if (!text.isEmpty())
                update.SetText(text);
        });
    }
    std::vector<uint32_t> ran;
};

TEST(CommandRoute, TheFirstUpdateHandlerAnswersElseAHandlerEnables)
{
    Target view, frame, app;
    frame.Handle(10);
    app.Answer(10, false); // never reached: a handler earlier on the route does not stop updates
    view.Answer(11, false);
    app.Handle(11);
    // The null entry stands for an absent target; the route has to step over it.
    const tw::CommandRoute route({&view, nullptr, &frame, &app});
    EXPECT_FALSE(route.Update(10).enabled); // the app's update handler is the only one
    EXPECT_FALSE(route.Update(11).enabled);
    // The frame now answers before the app does, so its true wins over the app's false.
    frame.Answer(10, true);
    EXPECT_TRUE(route.Update(10).enabled);
    app.Handle(12);
    EXPECT_TRUE(route.Update(12).enabled);  // handled, no update handler
    EXPECT_FALSE(route.Update(13).enabled); // nobody handles it

    // The app has a handler for 11, but the view's update disables it: Execute asks for the state
    // before it runs anything.
    EXPECT_FALSE(route.Execute(11));
    EXPECT_TRUE(app.ran.empty());
    EXPECT_TRUE(route.Execute(10));
    EXPECT_EQ(frame.ran, std::vector<uint32_t>{10});
    // The first handler on the route runs, the later ones do not.
    view.Handle(12);
    // Both view and app handle 12 by now; the view comes first on the route.
    EXPECT_TRUE(route.Execute(12));
    EXPECT_EQ(view.ran, std::vector<uint32_t>{12});
    EXPECT_TRUE(app.ran.empty());
}

TEST(CommandActions, MenusToolBarsAndKeysShareOneActionAndObeyTheUpdate)
{
    QMainWindow window;
    Target target;
    target.Handle(57603);
    target.Answer(57603, false);
    // The route is supplied as a function holding a reference to target, so target is declared
    // first and outlives the actions.
    tw::CommandActions actions(&window, [&target] { return tw::CommandRoute({&target}); });
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("File"));
    actions.FillMenu(menu, {{57603, QStringLiteral("Save\tCtrl+S"), false, false, false, {}}});
    auto* bar = new QToolBar(&window);
    window.addToolBar(bar);
    // The id 0 becomes a separator, so three ids give three actions with the separator in the
    // middle. 57600 gets its button although nothing handles it.
    actions.AddButtons(bar, tw::ToolBarLayout{16, 15, {57603, 0, 57600}});
    actions.SetAccelerators({{QKeyCombination(Qt::ControlModifier, Qt::Key_S), 57603}});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Menu and bar hold the very same action, so one change of state shows in both.
    EXPECT_EQ(menu->actions().front(), actions.Action(57603));
    EXPECT_EQ(bar->actions().front(), actions.Action(57603));
    ASSERT_EQ(bar->actions().size(), 3);
    EXPECT_TRUE(bar->actions()[1]->isSeparator());

    // Disabled: neither the key nor the action runs it, and the menu shows it disabled.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(actions.Run(57603));
    // The action takes over the route's answer when the menu is updated, hence the check of
    // isEnabled only afterwards.
    actions.UpdateMenu(menu);
    EXPECT_FALSE(actions.Action(57603)->isEnabled());
    EXPECT_TRUE(target.ran.empty());

    // This target answers the update but has no handler, so the state comes from it while the
    // command still runs in target behind it.
    Target enabler;
    enabler.Answer(57603, true, true, QStringLiteral("Save now"));
    tw::CommandActions answered(&window, [&] { return tw::CommandRoute({&enabler, &target}); });
    // Ctrl+S still belongs to the first set of actions on this window, and Qt triggers neither
    // action when two share a key.
    answered.SetAccelerators({{QKeyCombination(Qt::ControlModifier, Qt::Key_D), 57603}});
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(target.ran, std::vector<uint32_t>{57603});
    QAction* action = answered.Action(57603);
    answered.UpdateAll();
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(action->text(), QStringLiteral("Save now"));
}

TEST(CommandActions, TheRecentFileListIsRebuiltAtEveryOpeningOfItsMenu)
{
    QMainWindow window;
    Target target;
    // 57616 to 57618 are the commands of the first three entries; 57616 is also the id of the
    // list's own item.
    for (uint32_t id : {57600u, 57616u, 57617u, 57618u, 57665u})
        target.Handle(id);
    target.Answer(57665, false);
    tw::CommandActions actions(&window, [&target] { return tw::CommandRoute({&target}); });
    QStringList files = {QStringLiteral("/maps/a.cld"), QStringLiteral("/maps/b.cld"), QStringLiteral("/maps/c.cld")};
    // The source reads files by reference, so later changes to the list show at the next opening.
    actions.SetRecentFileSource([&files] { return files; });
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("File"));
    actions.FillMenu(menu, {{57600, QStringLiteral("New"), false, false, false, {}},
                            {57616, QStringLiteral("Recent File"), false, false, false, {}},
                            {57665, QStringLiteral("Exit"), false, false, false, {}}});
    // Entries are told from the fixed items by the property set on them.
    auto entryTexts = [menu] {
        QStringList texts;
        for (QAction* action : menu->actions())
            if (action->property("twRecentEntry").isValid())
                texts << action->text();
        return texts;
    };
    const QStringList threeEntries = {QStringLiteral("&1 /maps/a.cld"), QStringLiteral("&2 /maps/b.cld"),
                                      QStringLiteral("&3 /maps/c.cld")};

    // Every opening replaces the entries of the one before; none may be touched after it went.
    for (int opening = 0; opening < 4; ++opening) {
        // Emitting the signal by hand stands in for opening the menu.
        emit menu->aboutToShow();
        EXPECT_EQ(entryTexts(), threeEntries) << "opening " << opening;
        EXPECT_FALSE(actions.Action(57616)->isVisible());
        EXPECT_FALSE(actions.Action(57665)->isEnabled());
        // The entries stand between the list's own item and the item after it.
        EXPECT_EQ(menu->actions().indexOf(actions.Action(57665)), 5);
    }
    files = {QStringLiteral("/maps/d.cld")};
    emit menu->aboutToShow();
    EXPECT_EQ(entryTexts(), QStringList{QStringLiteral("&1 /maps/d.cld")});
    files.clear();
    emit menu->aboutToShow();
    EXPECT_TRUE(entryTexts().isEmpty());
    // With no files the list's own item comes back as a disabled placeholder.
    EXPECT_TRUE(actions.Action(57616)->isVisible());
    EXPECT_FALSE(actions.Action(57616)->isEnabled());
    // The idle update of every command leaves the empty list's item as it is.
    actions.UpdateAll();
    // 57616 has a handler, so the plain rule that a handler enables would have switched the item
    // on here.
    EXPECT_FALSE(actions.Action(57616)->isEnabled());

    // An entry runs its own command.
    files = {QStringLiteral("/maps/a.cld"), QStringLiteral("/maps/b.cld")};
    emit menu->aboutToShow();
    // New is at 0, the list item at 1 and a.cld at 2, so index 3 is b.cld, whose command is 57616
    // + 1.
    menu->actions().at(3)->trigger();
    EXPECT_EQ(target.ran, std::vector<uint32_t>{57617});
}

using MainRoute = AppFixture;

TEST_F(MainRoute, CommandsFollowTheActiveMap)
{
    Install();
    ASSERT_TRUE(Start());
    tw::CommandActions& actions = Frame()->Actions();
    // Without a map: save has no handler, new always works, the tour stays disabled.
    EXPECT_FALSE(Frame()->Route().Update(57603).enabled);
    EXPECT_TRUE(Frame()->Route().Update(57600).enabled);
    EXPECT_FALSE(Frame()->Route().Update(32868).enabled);
    EXPECT_FALSE(actions.Run(32868));

    EXPECT_TRUE(actions.Run(57600));
    ASSERT_NE(Frame()->ActiveChild(), nullptr);
    // With a map save is the document's, enabled once the map has changed.
    EXPECT_FALSE(Frame()->Route().Update(57603).enabled);
    Frame()->ActiveChild()->GetDocument()->SetModifiedFlag(true);
    EXPECT_TRUE(Frame()->Route().Update(57603).enabled);
    // The document's menu replaces the one without a document.
    EXPECT_GT(Frame()->menuBar()->actions().size(), 5);
    // The schedule row's command carries a check mark that follows the row.
    EXPECT_EQ(Frame()->Route().Update(33050).checked, std::optional<bool>(false));
    EXPECT_TRUE(actions.Run(33050));
    EXPECT_EQ(Frame()->Route().Update(33050).checked, std::optional<bool>(true));

    // Pane and bar toggles check while shown.
    Frame()->Pane(0)->hide();
    EXPECT_EQ(Frame()->Route().Update(33018).checked, std::optional<bool>(false));
    EXPECT_TRUE(actions.Run(33018));
    // isVisibleTo asks whether the pane would show along with the frame, so the result does not
    // depend on the frame being on screen.
    EXPECT_TRUE(Frame()->Pane(0)->isVisibleTo(Frame()));
    EXPECT_EQ(Frame()->Route().Update(59392).checked, std::optional<bool>(true));
    EXPECT_TRUE(actions.Run(59392));
    EXPECT_FALSE(Frame()->ToolBar(0)->isVisibleTo(Frame()));
}

TEST_F(MainRoute, CommandsWaitWhileAWindowInsideTheViewHasTheFocus)
{
    Install();
    ASSERT_TRUE(Start());
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    Frame()->NewMap();
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Thoughtweaver - Map(1).cld"));
    QWidget* view = Frame()->ActiveChild()->GetMapView();
    // As a child of the view the editor takes the focus inside it, not on the view itself.
    auto* editor = new QLineEdit(view);
    editor->show();
    editor->setFocus();
    QApplication::setActiveWindow(Frame());
    ASSERT_EQ(QApplication::focusWidget(), editor);
    EXPECT_FALSE(Frame()->Actions().Run(57604));
    // No file was asked for, so the command did not start at all.
    EXPECT_TRUE(modal.fileRequests.empty());
    view->setFocus();
    EXPECT_TRUE(Frame()->Actions().Run(57604));
    EXPECT_EQ(modal.fileRequests.size(), 1u);
    delete editor;
}

TEST_F(MainRoute, HelpAndLinksGoToTheDesktopOpener)
{
    Install();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame()->Actions().Run(33063));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://www.thoughtweaver.invalid/")));
    // The help file is opened only when it is there.
    EXPECT_TRUE(Frame()->Actions().Run(57666));
    EXPECT_EQ(opened.size(), 1u);
    // An empty file is enough, since only its presence matters.
    QFile help(installDir + QStringLiteral("/tweave.chm"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    Frame()->Actions().Run(57666);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(installDir + QStringLiteral("/tweave.chm")));
}

TEST(DesktopOpener, NeverStartsAProgram)
{
    std::vector<QUrl> handed;
    tw::SetDesktopOpener([&](const QUrl& url) {
        handed.push_back(url);
        return true;
    });
    QTemporaryDir dir;
    QFile program(dir.filePath(QStringLiteral("run.sh")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile document(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();

    // An executable file, a folder and two other schemes are refused; the plain file and the https
    // address below pass.
    EXPECT_FALSE(tw::OpenWithDesktop(QUrl::fromLocalFile(program.fileName())));
    EXPECT_FALSE(tw::OpenWithDesktop(QUrl::fromLocalFile(dir.path())));
    EXPECT_FALSE(tw::OpenWithDesktop(QUrl(QStringLiteral("ftp://example.invalid/x"))));
    EXPECT_FALSE(tw::OpenWithDesktop(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_TRUE(tw::OpenWithDesktop(QUrl::fromLocalFile(document.fileName())));
    EXPECT_TRUE(tw::OpenWithDesktop(QUrl(QStringLiteral("https://example.invalid/"))));
    // Two calls in all: the refused addresses never reached the opener.
    EXPECT_EQ(handed.size(), 2u);
    // The opener refers to the local list handed, so it is removed before that list goes.
    tw::SetDesktopOpener({});
}

} // namespace
} // namespace apptest
