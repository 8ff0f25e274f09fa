#pragma once
// Resources that the program keeps inside itself as well as in the module: the program needs them
// before the module is loaded (the main window's icon) and as its own fallback set. Each is defined
// once, here and in MainMenus.cpp, and both binaries are built from the same definitions.
#include "resources/ResourceTables.h"

namespace twres {

// Texts of the string table that the program holds too.
extern const char kOleInitFailedText[];     // 100
extern const char kObjectCreateFailedText[]; // 102
extern const char kProductNameText[];        // 128 and 57344, the application title
extern const char kDocumentTemplateText[];   // 129

// The face every dialog is laid out in.
inline constexpr char kDialogFace[] = "굴림";

// Menus 128, 129, 223, 224 and 225.
Table<TwMenu> MainMenus();
// Accelerator tables 128 (main frame) and 223 (container in place).
Table<TwAcceleratorTable> FrameAccelerators();
// Icons 128 (application) and 129 (document).
Table<TwImage> ProductIcons();
// Dialog 100, the about box.
const TwDialog& AboutDialog();
// The save-to-web dialog (30754 in the module).
const TwDialog& WebSaveDialog();

// A version block of the product for one of its files.
constexpr TwVersionInfo ProductVersionInfo(const char* fileDescription, const char* originalFileName)
{
    return {
        {2007, 1, 20, 0},
        {2007, 1, 20, 0},
        1042, // Korean
        949,
        "Thoughtweaver 2007",
        fileDescription,
        "Quenlark Corporation",
        originalFileName,
    };
}

} // namespace twres
