#include "ui/PaneMenus.h"

#include "platform/ResourceModule.h"

namespace {

constexpr uint32_t kContextMenus = 156;

} // namespace

std::unique_ptr<QMenu> BuildPaneMenu(int32_t subMenu, QWidget* parent, const std::function<bool(uint32_t)>& enabled,
                                     const std::function<void(uint32_t)>& run)
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    if (!module)
        return nullptr;
    const std::vector<tw::MenuNode> menus = module->Menu(kContextMenus);
    if (subMenu < 0 || size_t(subMenu) >= menus.size())
        return nullptr;
    auto menu = std::make_unique<QMenu>(parent);
    for (const tw::MenuNode& node : menus[size_t(subMenu)].children) {
        if (node.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(node.caption);
        const uint32_t id = node.command;
        action->setData(id);
        action->setEnabled(enabled(id));
        QObject::connect(action, &QAction::triggered, menu.get(), [run, id] { run(id); });
    }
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
