#pragma once
// Which commands make sense for the current selection: the bits the view's command-update handlers
// read, the format tool bar's states and the font of the selected text.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CObjectList;
namespace tw {
struct MenuNode;
}

namespace CommandStateBits {
constexpr uint32_t kDocument = 0x1;             // save, print, find, select all, insert text ...
constexpr uint32_t kTopics = 0x2;               // font, text colour, layout styles
constexpr uint32_t kBranchLines = 0x4;          // with kTopics and kLines: properties, delete
constexpr uint32_t kLines = 0x8;
constexpr uint32_t kOneTopic = 0x10;            // insert child, edit text, hyperlink, note, ...
constexpr uint32_t kGroup = 0x40;
constexpr uint32_t kUngroup = 0x80;
constexpr uint32_t kZOrder = 0x100;
constexpr uint32_t kAlign = 0x200;
constexpr uint32_t kDetach = 0x400;
constexpr uint32_t kCollapse = 0x800;
constexpr uint32_t kExpand = 0x1000;
constexpr uint32_t kBackground = 0x2000;
constexpr uint32_t kCopy = 0x4000;
constexpr uint32_t kLineColour = 0x8000;
constexpr uint32_t kInsertSibling = 0x40000;
constexpr uint32_t kInsertLinked = 0x80000;
constexpr uint32_t kBind = 0x100000;
constexpr uint32_t kObjectUnderline = 0x200000;
constexpr uint32_t kDeleteNotes = 0x400000;
constexpr uint32_t kInsertSchedule = 0x800000;
constexpr uint32_t kEditSchedule = 0x1000000;
constexpr uint32_t kRotate = 0x2000000;
constexpr uint32_t kUndo = 0x4000000;
constexpr uint32_t kRedo = 0x8000000;
constexpr uint32_t kPaste = 0x10000000;
constexpr uint32_t kSelectAll = 0x20000000;
constexpr uint32_t kSelectSiblings = 0x40000000;
constexpr uint32_t kShapeColours = 0x80000000;
} // namespace CommandStateBits

// The context sub-menus of menu 156 by position.
enum ContextMenuKind : int32_t {
    MENU_DOCUMENT = 0,
    MENU_FLOATING = 1,
    MENU_LINKING = 2,
    MENU_SUBORDINATION = 3,
    MENU_MULTI_FLOATING = 4,
    MENU_MULTI_LINKING = 5,
    MENU_MULTI_SUBORDINATION = 6,
    MENU_COMPLEX = 7,
    MENU_LINE = 8,
};

struct CommandState {
    static constexpr int32_t kIconCount = 100;

    uint32_t bits = 0;
    // Format tool bar: -1 nothing seen, 0 all off, 1 all on, 2 mixed; alignment 0 to 2, or 3 mixed.
    int32_t bold = -1;
    int32_t italic = -1;
    int32_t underline = -1;
    int32_t strikeOut = -1;
    int32_t alignment = -1;
    // The face and point size of the last selected label; an empty face when no label was selected.
    std::string fontFace;
    int32_t pointSize = 0;
    // Index 0 counts the selected topics, n the selected topics that carry icon n.
    std::array<int32_t, kIconCount> iconUsage = {};
};

// Enables the insert, edit and delete schedule items among the menu's items (in sub-menus too) by the
// topics of the selection below the central ones: insert when one of them has no schedule, edit and
// delete when one has; a disabled item is greyed.
void UpdateScheduleMenuItems(std::vector<tw::MenuNode>& items, const CObjectList& selection);
