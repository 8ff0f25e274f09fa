// The module's only export: the descriptor of its tables. The module holds data and no behaviour.
#include "resources/ResourceTables.h"

extern "C" __attribute__((visibility("default"))) const TwResourceModule* tweave_resource_module(void)
{
    using namespace twres;
    static const TwResourceModule module = [] {
        TwResourceModule m{};
        m.abiVersion = TW_RESOURCE_ABI_VERSION;
        m.version = Version();
        const auto strings = Strings();
        m.strings = strings.data;
        m.stringCount = strings.count;
        const auto menus = Menus();
        m.menus = menus.data;
        m.menuCount = menus.count;
        const auto accelerators = Accelerators();
        m.accelerators = accelerators.data;
        m.acceleratorCount = accelerators.count;
        const auto toolBars = ToolBars();
        m.toolBars = toolBars.data;
        m.toolBarCount = toolBars.count;
        const auto dialogInit = DialogInit();
        m.dialogInit = dialogInit.data;
        m.dialogInitCount = dialogInit.count;
        const auto dialogs = Dialogs();
        m.dialogs = dialogs.data;
        m.dialogCount = dialogs.count;
        const auto images = Images();
        m.images = images.data;
        m.imageCount = images.count;
        const auto commandImages = CommandImages();
        m.commandImages = commandImages.data;
        m.commandImageCount = commandImages.count;
        return m;
    }();
    return &module;
}
