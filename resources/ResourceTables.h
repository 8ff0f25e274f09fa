#pragma once
// The module's tables, one source file per family, gathered by the module's entry point.
#include "resources/ResourceModuleAbi.h"

#include <cstddef>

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

constexpr uint16_t Popup = TwMenuPopup;
constexpr uint16_t Separator = TwMenuSeparator;

Table<TwStringEntry> Strings();
Table<TwMenu> Menus();
Table<TwAcceleratorTable> Accelerators();
Table<TwToolBarLayout> ToolBars();
Table<TwDialogInitItem> DialogInit();
Table<TwDialog> Dialogs();
Table<TwImage> Images();
Table<TwCommandImage> CommandImages();
const TwVersionInfo* Version();

} // namespace twres
