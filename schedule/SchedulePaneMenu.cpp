/*
 * Looks up a popup by its index among the module's schedule menus, runs it modally at a screen
 * position and hands the chosen command to the route.
 */
#include "schedule/SchedulePaneMenu.h"

#include "platform/CommandActions.h"

#include <QMenu>
#include <QPointer>

tw::MenuNode ScheduleContextMenu(int index)
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    const std::vector<tw::MenuNode> menus = module ? module->Menu(kScheduleContextMenus) : std::vector<tw::MenuNode>();
    return index >= 0 && size_t(index) < menus.size() ? menus[size_t(index)] : tw::MenuNode();
}

void ShowPaneMenu(QWidget* owner, const tw::MenuNode& menu, const tw::CommandRoute& route, QPoint globalPos)
{
    QMenu popup;
    tw::FillContextMenu(popup, menu.children, route);
    // The pane may go while the menu is open.
    QPointer<QWidget> alive(owner);
    // Blocks until the popup closes, and gives null when it is dismissed without a choice.
    const QAction* chosen = popup.exec(globalPos);
    if (alive && chosen)
        route.Execute(chosen->data().toUInt());
}
