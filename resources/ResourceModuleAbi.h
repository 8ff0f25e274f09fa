#pragma once
// The binary interface of a resource module: one exported C function hands out a descriptor of
// read-only tables, every entry addressed by its numeric id. Texts are UTF-8 and zero-terminated.
// The module holds data only; the program's loader turns the tables into menus, dialogs and pictures.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TW_RESOURCE_ABI_VERSION 1u
#define TW_RESOURCE_ENTRY_POINT "tweave_resource_module"

typedef struct TwStringEntry {
    uint32_t id;
    const char* text;
} TwStringEntry;

// Menus are flattened in display order: an entry's level is its depth below the menu's top line.
// A popup's items follow it with level + 1.
enum TwMenuFlags { TwMenuPopup = 1, TwMenuSeparator = 2 };

typedef struct TwMenuItem {
    uint16_t level;
    uint16_t flags;
    uint32_t command;
    const char* caption; // null for a separator
} TwMenuItem;

typedef struct TwMenu {
    uint32_t id;
    const TwMenuItem* items;
    uint32_t count;
} TwMenu;

// Accelerator keys: a virtual-key code of the Windows keyboard numbering with shift/control/alt bits.
enum TwAcceleratorModifiers { TwAccelShift = 4, TwAccelControl = 8, TwAccelAlt = 16 };

typedef struct TwAccelerator {
    uint16_t modifiers;
    uint16_t key;
    uint32_t command;
} TwAccelerator;

typedef struct TwAcceleratorTable {
    uint32_t id;
    const TwAccelerator* entries;
    uint32_t count;
} TwAcceleratorTable;

// A tool-bar layout: the command of every button in order, 0 for a separator.
typedef struct TwToolBarLayout {
    uint32_t id;
    uint16_t buttonWidth;
    uint16_t buttonHeight;
    const uint32_t* commands;
    uint32_t count;
} TwToolBarLayout;

// Initial items of a dialog's combo boxes, added in table order.
typedef struct TwDialogInitItem {
    uint32_t dialog;
    uint16_t control;
    const char* text;
} TwDialogInitItem;

// Dialog layouts in dialog units. Kinds of control the program knows how to build.
enum TwControlKind {
    TwControlStatic = 1,
    TwControlButton,
    TwControlDefaultButton,
    TwControlCheckBox,
    TwControlRadio,
    TwControlGroupBox,
    TwControlEdit,
    TwControlComboBox,
    TwControlListBox,
    TwControlCustom,
    TwControlUpDown,   // the arrows that step a number, usually beside an edit
    TwControlListView, // a list of rows in columns
    TwControlScrollBar // vertical
};

// Style bits of controls; each applies to the kinds named.
enum TwControlStyle {
    TwStyleRightAligned = 0x1, // statics and edits
    TwStyleDigitsOnly = 0x2,   // edits
    TwStyleMultiLine = 0x4,    // edits: several lines, Enter starts a new line, both scroll bars
    TwStyleDropDownList = 0x8, // combo boxes: an item is chosen, nothing typed
    TwStyleHidden = 0x10,      // any control, made but not shown
    TwStyleAutoBuddy = 0x20,   // up-downs: the control before it shows the number
    TwStyleSeparator = 0x40    // statics: an etched horizontal line
};

typedef struct TwDialogControl {
    uint32_t id;
    uint32_t kind;
    const char* text;
    int16_t x, y, width, height;
    uint32_t style; // kind-specific style bits
} TwDialogControl;

typedef struct TwDialog {
    uint32_t id;
    const char* name; // the dialog's name for those addressed by name, else null
    const char* caption;
    int16_t width, height;
    const char* fontFace;
    uint16_t fontPoints;
    const TwDialogControl* controls;
    uint32_t controlCount;
} TwDialog;

// Pictures: bitmaps, icons and cursors, each as SVG or PNG bytes.
enum TwImageKind { TwImageBitmap = 2, TwImageCursor = 12, TwImageIcon = 14 };
enum TwImageFormat { TwImageSvg = 1, TwImagePng = 2 };

typedef struct TwImage {
    uint32_t kind;
    uint32_t id;
    uint32_t format;
    const unsigned char* data;
    uint32_t size;
    int16_t hotspotX, hotspotY; // cursors only
} TwImage;

// The picture of one command's tool-bar button; tool-bar and image-strip bitmaps are composed of these.
typedef struct TwCommandImage {
    uint32_t command;
    const char* svg;
} TwCommandImage;

typedef struct TwVersionInfo {
    uint16_t fileVersion[4];
    uint16_t productVersion[4];
    uint16_t languageId;
    uint16_t codePage;
    const char* productName;
    const char* fileDescription;
    const char* companyName;
    const char* originalFileName;
} TwVersionInfo;

typedef struct TwResourceModule {
    uint32_t abiVersion;
    const TwVersionInfo* version;
    const TwStringEntry* strings; // ascending ids
    uint32_t stringCount;
    const TwMenu* menus;
    uint32_t menuCount;
    const TwAcceleratorTable* accelerators;
    uint32_t acceleratorCount;
    const TwToolBarLayout* toolBars;
    uint32_t toolBarCount;
    const TwDialogInitItem* dialogInit;
    uint32_t dialogInitCount;
    const TwDialog* dialogs;
    uint32_t dialogCount;
    const TwImage* images;
    uint32_t imageCount;
    const TwCommandImage* commandImages;
    uint32_t commandImageCount;
} TwResourceModule;

typedef const TwResourceModule* (*TwResourceModuleEntry)(void);

#ifdef __cplusplus
}
#endif
