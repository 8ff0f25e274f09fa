/*
 * Flattens the resource module's menus, tool bars and key tables into a list of named sources,
 * each holding its command ids in the order they are met. CommandSources appends them in a fixed
 * order: menus, bar menus, context sub-menus, tool bars, accelerators and last the print preview.
 * Repeats are dropped within one source only, so an id on both a menu and a bar comes up once in
 * each.
 */
#include "CommandWalkSupport.h"

#include <algorithm>

namespace commandwalk {
namespace {

constexpr uint32_t kMainMenus[] = {128, 129, 223, 224, 225};
constexpr uint32_t kBarMenus = 142;
constexpr uint32_t kContextMenus = 156;
// The six bars of the main window and the image collection, whose commands the customisation places.
constexpr uint32_t kMainToolBars[] = {128, 234, 235, 134, 237, 238, 154};
constexpr uint32_t kPreviewToolBar = 236;
constexpr uint32_t kMainAccelerators[] = {128, 223};
constexpr uint32_t kPreviewAccelerators = 30997;

void Add(std::vector<uint32_t>& commands, uint32_t id)
{
    // An id of 0 counts as no command and is skipped. The first place an id is met sets its
    // position: 5, 7, 5, 0 gives 5, 7.
    if (id != 0 && std::find(commands.begin(), commands.end(), id) == commands.end())
        commands.push_back(id);
}

void AddMenu(std::vector<uint32_t>& commands, const std::vector<tw::MenuNode>& nodes)
{
    // Nested popups are flattened depth first, in the order shown. A popup gives its children's
    // commands but not its own id.
    for (const tw::MenuNode& node : nodes) {
        if (node.popup)
            AddMenu(commands, node.children);
        else if (!node.separator)
            Add(commands, node.command);
    }
}

CommandSource Named(const QString& name)
{
    CommandSource source;
    source.name = name;
    return source;
}

} // namespace

std::vector<CommandSource> CommandSources(const tw::ResourceModule& module)
{
    std::vector<CommandSource> sources;
    for (uint32_t menu : kMainMenus) {
        CommandSource source = Named(QStringLiteral("menu %1").arg(menu));
        AddMenu(source.commands, module.Menu(menu));
        sources.push_back(source);
    }
    CommandSource barMenus = Named(QStringLiteral("tool-bar menus %1").arg(kBarMenus));
    AddMenu(barMenus.commands, module.Menu(kBarMenus));
    sources.push_back(barMenus);
    const std::vector<tw::MenuNode> context = module.Menu(kContextMenus);
    for (size_t i = 0; i < context.size(); ++i) {
        CommandSource source = Named(QStringLiteral("context menu %1 \"%2\"").arg(i).arg(context[i].caption));
        // The position in the resource identifies the sub-menu and is what the sub-menu constants
        // are compared with, so a sub-menu without commands still gets its source.
        source.contextSubMenu = int(i);
        AddMenu(source.commands, context[i].children);
        sources.push_back(source);
    }
    for (uint32_t bar : kMainToolBars) {
        CommandSource source = Named(QStringLiteral("tool bar %1").arg(bar));
        // A bar the module does not have still gives a source, with an empty command list.
        if (const std::optional<tw::ToolBarLayout> layout = module.ToolBar(bar))
            for (uint32_t id : layout->commands)
                Add(source.commands, id);
        sources.push_back(source);
    }
    for (uint32_t table : kMainAccelerators) {
        CommandSource source = Named(QStringLiteral("accelerators %1").arg(table));
        for (const tw::Accelerator& key : module.Accelerators(table))
            Add(source.commands, key.command);
        sources.push_back(source);
    }
    CommandSource preview = Named(QStringLiteral("print preview"));
    // The preview's bar and keys share one source, so a command found on both is listed once.
    preview.previewWindow = true;
    if (const std::optional<tw::ToolBarLayout> layout = module.ToolBar(kPreviewToolBar))
        for (uint32_t id : layout->commands)
            Add(preview.commands, id);
    for (const tw::Accelerator& key : module.Accelerators(kPreviewAccelerators))
        Add(preview.commands, key.command);
    sources.push_back(preview);
    return sources;
}

} // namespace commandwalk
