#pragma once
// The context menus of the schedule panes: a popup of the resource module's schedule menus whose chosen
// command runs on the pane's route once the menu has closed.
#include "platform/CommandRouting.h"
#include "platform/ResourceModule.h"

#include <QPoint>

class QWidget;

// The context menus' menu and its schedule popups.
inline constexpr uint32_t kScheduleContextMenus = 156;
inline constexpr int kScheduleTitleMenu = 12;  // over the time scale
inline constexpr int kScheduleWindowMenu = 13; // elsewhere in either pane

// The popup of that index in the schedule context menus; empty when the module has none.
tw::MenuNode ScheduleContextMenu(int index);
void ShowPaneMenu(QWidget* owner, const tw::MenuNode& menu, const tw::CommandRoute& route, QPoint globalPos);
