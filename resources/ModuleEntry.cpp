// The module's only export: the descriptor of its tables. The module holds data and no behaviour.
#include "resources/ResourceTables.h"

// The name has to equal TW_RESOURCE_ENTRY_POINT, and C linkage keeps it unmangled so that it can
// be looked up by that text.
extern "C" __attribute__((visibility("default"))) const TwResourceModule* tweave_resource_module(void)
{
    using namespace twres;
    // Filled on the first call and shared by later ones. Put stores only pointers, so the tables
    // must outlive the descriptor.
    static const TwResourceModule module = [] {
        TwResourceModule m{};
        m.abiVersion = TW_RESOURCE_ABI_VERSION;
        m.version = Version();
        Put(m.strings, m.stringCount, Strings());
        Put(m.menus, m.menuCount, Menus());
        Put(m.accelerators, m.acceleratorCount, Accelerators());
        Put(m.toolBars, m.toolBarCount, ToolBars());
        Put(m.dialogInit, m.dialogInitCount, DialogInit());
        Put(m.dialogs, m.dialogCount, Dialogs());
        Put(m.images, m.imageCount, Images());
        Put(m.commandImages, m.commandImageCount, CommandImages());
        return m;
    }();
    return &module;
}
