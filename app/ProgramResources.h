#pragma once
// The resources the program holds inside itself, in the resource module's table layout: icons 128
// and 129, menus 128, 129, 223, 224 and 225, accelerators 128, 223, 224 and 225, the about box (100),
// the save-to-web dialog addressed by the name "IDD_PTWEBSAVE", strings 100, 102, 104, 128, 129 and
// 57344, and a version block. The single-instance guard takes the main window's icon from here
// before the module is loaded; after that the module is the source of every other resource.
#include "resources/ResourceModuleAbi.h"

const TwResourceModule& ProgramResourceTables();
