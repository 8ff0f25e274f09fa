#pragma once
// The commands of the resource module's menus, tool bars, accelerator tables and context menus, where
// each is shown, and the short list of commands that stay disabled on this platform with the reason.
#include "platform/ResourceModule.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace commandwalk {

// Sub-menus of the context menu resource (156) that a pane or a window other than the map view shows.
inline constexpr int kClipartSubMenu = 10;
inline constexpr int kFolderTreeSubMenu = 11;
inline constexpr int kScheduleTitleSubMenu = 12;
inline constexpr int kScheduleWindowSubMenu = 13;
inline constexpr int kNoteSubMenu = 14;
inline constexpr int kWebSaveSubMenu = 17;

// One table of the module: its commands in order, each once.
struct CommandSource {
    QString name;
    std::vector<uint32_t> commands;
    int contextSubMenu = -1;    // a sub-menu of the context menu resource, or -1
    bool previewWindow = false; // the print preview's own bar and keys
};

std::vector<CommandSource> CommandSources(const tw::ResourceModule& module);

// Commands that no handler serves, and why; the README's list of commands left disabled matches it.
inline const std::map<uint32_t, const char*> kLeftDisabled = {
    {57856, "inserts an embedded object of another program; this platform has no such objects"},
    {33266, "starts the clip organiser program of another desktop; clip art comes from the clip-art pane"},
    {33252, "the update check command has no handler in the program"},
    {33234, "moving or copying a map: no part of the program gives it work"},
    {33260, "splitting a map: no part of the program gives it work"},
    {33235, "deleting a map: no part of the program gives it work"},
    {32837, "a picture of the bar customisation that no command serves"},
    {32906, "a picture of the bar customisation that no command serves"},
    {33065, "a picture of the bar customisation that no command serves"},
};


} // namespace commandwalk
