#pragma once
// The context menus of the panes: one sub-menu of the program's context menu resource (156), its items
// greyed by the pane's update handlers and run by the pane's command handlers.
#include "platform/CommandRouting.h"

#include <QMenu>

#include <cstdint>
#include <functional>
#include <memory>

// Sub-menus of menu 156 that the panes show.
inline constexpr int32_t kClipartMenu = 10;
inline constexpr int32_t kFolderTreeMenu = 11;
inline constexpr int32_t kNoteEditMenu = 14;

// The sub-menu as a menu owned by the caller; empty without a resource module or with no such sub-menu.
std::unique_ptr<QMenu> BuildPaneMenu(int32_t subMenu, QWidget* parent, tw::CommandTarget& pane);
// Shows the menu at the screen point; it deletes itself when it closes.
void PopupPaneMenu(std::unique_ptr<QMenu> menu, QPoint screenPoint);
