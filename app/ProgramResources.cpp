#include "app/ProgramResources.h"

#include "resources/SharedResources.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using twres::Table;

// The program's own text for 104; the module's 104 is another text.
constexpr char kSocketInitFailedText[] = "Windows 소켓을 초기화하지 못했습니다.";

// Ascending ids, as the lookup by id expects.
constexpr TwStringEntry kStrings[] = {
    {100, twres::kOleInitFailedText},
    {102, twres::kObjectCreateFailedText},
    {104, kSocketInitFailedText},
    {128, twres::kProductNameText},
    {129, twres::kDocumentTemplateText},
    {57344, twres::kProductNameText},
};

template <typename T>
const T& EntryById(Table<T> table, uint32_t id)
{
    const T* found = std::find_if(table.data, table.data + table.count, [id](const T& e) { return e.id == id; });
    return *found; // the shared tables hold every id asked for here
}

// The server frames' tables 224 (in place) and 225 (embedded) carry the keys of the main frame's
// table 128 whose commands their menus offer, so a key never reaches a command that frame lacks.
std::vector<TwAccelerator> KeysOfMenu(const TwAcceleratorTable& keys, const TwMenu& menu)
{
    std::vector<TwAccelerator> result;
    std::copy_if(keys.entries, keys.entries + keys.count, std::back_inserter(result), [&menu](const TwAccelerator& key) {
        return std::any_of(menu.items, menu.items + menu.count,
                           [&key](const TwMenuItem& item) { return item.command == key.command; });
    });
    return result;
}

Table<TwAcceleratorTable> Accelerators()
{
    const Table<TwAcceleratorTable> frames = twres::FrameAccelerators();
    const TwAcceleratorTable& mainFrame = EntryById(frames, 128);
    static const std::vector<TwAccelerator> inPlace = KeysOfMenu(mainFrame, EntryById(twres::MainMenus(), 224));
    static const std::vector<TwAccelerator> embedded = KeysOfMenu(mainFrame, EntryById(twres::MainMenus(), 225));
    static const std::vector<TwAcceleratorTable> tables = [&] {
        std::vector<TwAcceleratorTable> all(frames.data, frames.data + frames.count);
        all.push_back({224, inPlace.data(), uint32_t(inPlace.size())});
        all.push_back({225, embedded.data(), uint32_t(embedded.size())});
        return all;
    }();
    return twres::TableOf(tables);
}

Table<TwDialog> Dialogs()
{
    static const std::vector<TwDialog> dialogs = [] {
        // The save-to-web dialog is addressed by its name alone.
        TwDialog webSave = twres::WebSaveDialog();
        webSave.id = 0;
        webSave.name = "IDD_PTWEBSAVE";
        return std::vector<TwDialog>{twres::AboutDialog(), webSave};
    }();
    return twres::TableOf(dialogs);
}

} // namespace

const TwResourceModule& ProgramResourceTables()
{
    static constexpr TwVersionInfo kVersion = twres::ProductVersionInfo("Thoughtweaver", "tweave.exe");
    static const TwResourceModule tables = [] {
        TwResourceModule t{};
        t.abiVersion = TW_RESOURCE_ABI_VERSION;
        t.version = &kVersion;
        twres::Put(t.strings, t.stringCount, twres::MakeTable(kStrings));
        twres::Put(t.menus, t.menuCount, twres::MainMenus());
        twres::Put(t.accelerators, t.acceleratorCount, Accelerators());
        twres::Put(t.dialogs, t.dialogCount, Dialogs());
        twres::Put(t.images, t.imageCount, twres::ProductIcons());
        return t;
    }();
    return tables;
}
