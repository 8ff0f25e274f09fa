#pragma once
// The module's tables, one source file per family, gathered by the module's entry point.
#include "resources/ResourceModuleAbi.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace twres {

template <typename T>
struct Table {
    const T* data;
    uint32_t count;
};

template <typename T, std::size_t N>
constexpr Table<T> MakeTable(const T (&entries)[N])
{
    return {entries, uint32_t(N)};
}

// A table gathered from tables defined in several files; the vector keeps the entries.
template <typename T>
std::vector<T> Joined(std::initializer_list<Table<T>> parts)
{
    std::vector<T> entries;
    for (const Table<T>& part : parts)
        entries.insert(entries.end(), part.data, part.data + part.count);
    return entries;
}

template <typename T>
Table<T> TableOf(const std::vector<T>& entries)
{
    return {entries.data(), uint32_t(entries.size())};
}

// Fills one table's pointer and count of a module descriptor.
template <typename T>
void Put(const T*& data, uint32_t& count, Table<T> table)
{
    data = table.data;
    count = table.count;
}

constexpr uint16_t Popup = TwMenuPopup;
constexpr uint16_t Separator = TwMenuSeparator;

// Windows virtual-key numbers of the keys the accelerator tables use, and their modifier sets.
namespace vk {

enum Key : uint16_t {
    Tab = 0x09, Enter = 0x0D, Escape = 0x1B, PageUp = 0x21, PageDown = 0x22,
    Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Delete = 0x2E,
    F1 = 0x70, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

constexpr uint16_t None = 0;
constexpr uint16_t Ctrl = TwAccelControl;
constexpr uint16_t Alt = TwAccelAlt;
constexpr uint16_t CtrlShift = TwAccelControl | TwAccelShift;

} // namespace vk

Table<TwStringEntry> Strings();
Table<TwMenu> Menus();
Table<TwAcceleratorTable> Accelerators();
Table<TwToolBarLayout> ToolBars();
Table<TwDialogInitItem> DialogInit();
Table<TwDialog> Dialogs();
// The schedule dialogs, joined into Dialogs().
Table<TwDialog> ScheduleDialogs();
// The document's own dialogs, joined to the others by Dialogs().
Table<TwDialog> DocumentDialogs();
// The format dialogs and the format property sheet's pages, and the icon strips their buttons show.
Table<TwDialog> FormatDialogs();
Table<TwImage> FormatBitmaps();
Table<TwImage> Images();
// The tool-bar pictures of the icon theme, and all of them: the theme's joined with the module's own
// drawings of the commands no theme icon fits.
Table<TwCommandImage> ThemeCommandImages();
Table<TwCommandImage> CommandImages();
const TwVersionInfo* Version();

} // namespace twres
