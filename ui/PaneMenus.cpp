/*
 * Turns one sub-menu of a resource menu into a QMenu and shows it; ownership passes from the
 * unique_ptr to Qt when the menu pops up.
 */
#include "ui/PaneMenus.h"

#include "platform/CommandActions.h"
#include "platform/ResourceModule.h"

namespace {

constexpr uint32_t kContextMenus = 156;

} // namespace

std::unique_ptr<QMenu> BuildPaneMenu(int32_t subMenu, QWidget* parent, tw::CommandTarget& pane)
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    if (!module)
        return nullptr;
    const std::vector<tw::MenuNode> menus = module->Menu(kContextMenus);
    if (subMenu < 0 || size_t(subMenu) >= menus.size())
        return nullptr;
    auto menu = std::make_unique<QMenu>(parent);
    const tw::CommandRoute route({&pane});
    tw::FillContextMenu(*menu, menus[size_t(subMenu)].children, route);
    // The lambda copies the route, since the local one is gone when an item is chosen. The pane
    // itself must outlive the menu.
    QObject::connect(menu.get(), &QMenu::triggered, menu.get(),
                     [route](QAction* action) { route.Execute(action->data().toUInt()); });
    return menu;
}

void PopupPaneMenu(std::unique_ptr<QMenu> menu, QPoint screenPoint)
{
    if (!menu)
        return;
    QMenu* shown = menu.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->popup(screenPoint);
}
