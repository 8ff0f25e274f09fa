// The resources both the program and the module hold: see SharedResources.h.
#include "resources/SharedResources.h"
#include "model/CommandIds.h"

#include <iterator>

namespace twres {

// A const array at namespace scope has internal linkage unless it is first declared extern, so the
// declarations in SharedResources.h are what let other files link to these four texts.
const char kOleInitFailedText[] = "OLE 초기화에 실패했습니다. OLE 라이브러리가 올바른 버전인지 확인하십시오.";
const char kObjectCreateFailedText[] = "개체를 만드는 데 실패했습니다. 개체가 시스템이 등록되었는지 확인하십시오.";
const char kProductNameText[] = "Thoughtweaver";
// Seven fields parted by newlines, in the order of an MFC document string: window title, document
// name, new-file name, filter name, filter extension, registered type id, registered type name.
// Only position tells the fields apart, so keep all six line breaks even if a field is emptied.
const char kDocumentTemplateText[] =
    "Thoughtweaver\nThoughtweaver\nThoughtweaver\nThoughtweaver Files(*.cld)\n.cld\nThoughtweaver.Document\nThoughtweaver Document";

namespace {

using namespace vk;

// Each row gives modifier, key and command. Letters are written as capitals because the
// virtual-key code of a letter or digit is its ASCII capital or digit. No modifier and key pair
// occurs twice: F5 and Down both appear in two rows, but under different modifiers.
constexpr TwAccelerator kMainFrame[] = {
    {Ctrl, 'C', ID_COPY},
    {Ctrl, 'X', ID_CUT},
    {Alt, Delete, 33232},
    {Ctrl, 'J', 32794},
    {Ctrl, 'V', ID_PASTE},
    {Ctrl, 'Y', ID_REDO},
    {Ctrl, 'F', 57641},
    {Ctrl, 'A', ID_SELECT_ALL},
    {None, Tab, ID_SELECT_CENTRAL},
    {None, F2, ID_EDIT_TEXT},
    {Ctrl, 'Z', ID_UNDO},
    {Ctrl, 'N', ID_NEW_FROM_TEMPLATE},
    {Ctrl, 'O', ID_FILE_OPEN},
    {Ctrl, 'P', 57607},
    {Ctrl, 'S', ID_FILE_SAVE},
    {CtrlShift, Left, 32875},
    {CtrlShift, Down, 32873},
    {CtrlShift, Right, 32874},
    {CtrlShift, Up, 32872},
    {Alt, Down, ID_OBJECT_UNDERLINE},
    {Alt, Enter, 32857},
    {None, F1, 57667},
    {Ctrl, 'H', ID_HYPERLINK},
    {None, F12, 32849},
    {Ctrl, 'I', 32840},
    {Ctrl, 'D', 33048},
    {Ctrl, 'T', ID_PLACE_TEXT},
    {Ctrl, F5, 33068},
    {None, F9, ID_FREE_MOVEMENT},
    {None, F7, 33216},
    {None, F11, ID_FULL_SCREEN},
    {None, F3, ID_CENTRE},
    {Ctrl, '1', 33018},
    {Ctrl, '2', 32827},
    {Ctrl, '3', 33231},
    {Ctrl, '4', 32871},
    {Ctrl, '5', 32829},
    {Ctrl, '6', ID_SCHEDULE_PANE},
    {None, F6, 32806},
    {None, F5, ID_FIT_TO_WINDOW},
};

// Ctrl with N, O, P and S sends the same commands as in kMainFrame, so a change to one of these
// must be made in both arrays. Escape is bound only here.
constexpr TwAccelerator kContainerInPlace[] = {
    {None, Escape, 32768}, {Ctrl, 'N', ID_NEW_FROM_TEMPLATE}, {Ctrl, 'O', ID_FILE_OPEN},
    {Ctrl, 'P', 57607},    {Ctrl, 'S', ID_FILE_SAVE},
};

// The counts come from std::size, so a shortcut added to either array needs no number changed
// here.
constexpr TwAcceleratorTable kFrameAccelerators[] = {
    {128, kMainFrame, std::size(kMainFrame)},
    {223, kContainerInPlace, std::size(kContainerInPlace)},
};

// A central topic with four branches: the program's mark.
constexpr char kApplicationIcon[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<g stroke="#2f6fb0" stroke-width="2" fill="none">
<path d="M16 16 L6 6 M16 16 L26 6 M16 16 L6 26 M16 16 L26 26"/>
</g>
<rect x="9" y="12" width="14" height="8" rx="3" fill="#f2a93b" stroke="#9a5b00"/>
<circle cx="5" cy="5" r="3.5" fill="#7bc24a"/><circle cx="27" cy="5" r="3.5" fill="#7bc24a"/>
<circle cx="5" cy="27" r="3.5" fill="#7bc24a"/><circle cx="27" cy="27" r="3.5" fill="#7bc24a"/>
</svg>)svg";

// A sheet of paper carrying the program's mark.
constexpr char kDocumentIcon[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<path d="M6 2 H20 L26 8 V30 H6 Z" fill="#ffffff" stroke="#5a5a5a"/>
<path d="M20 2 V8 H26" fill="#dcdcdc" stroke="#5a5a5a"/>
<g stroke="#2f6fb0" stroke-width="1.5"><path d="M16 19 L10 13 M16 19 L22 13 M16 19 L10 25 M16 19 L22 25"/></g>
<rect x="12" y="16.5" width="8" height="5" rx="2" fill="#f2a93b"/>
</svg>)svg";

// Takes the array by reference so that its length N is deduced; a plain pointer would not match.
// The result keeps the pointer, so the SVG text must have static storage, as both icons here do.
template <std::size_t N>
constexpr TwImage Icon(uint32_t id, const char (&svg)[N])
{
    // N counts the closing zero byte, which is not part of the SVG: the literal "abc" has N = 4
    // and yields a size of 3.
    return {TwImageIcon, id, TwImageSvg, reinterpret_cast<const unsigned char*>(svg), uint32_t(N - 1), 0, 0};
}

// This is const and not constexpr because the reinterpret_cast in Icon is not allowed in a
// constant expression.
const TwImage kProductIcons[] = {
    Icon(128, kApplicationIcon),
    Icon(129, kDocumentIcon),
};

// The about box: the product's icon and name, the link to its site (1025), the automatic update box
// (1061) and OK.
constexpr TwDialogControl kAbout[] = {
    {128, TwControlStatic, nullptr, 11, 14, 21, 20, 0},
    {65535, TwControlStatic, "Thoughtweaver 2007", 40, 10, 150, 8, 0},
    {65535, TwControlStatic, "Copyright (C) Quenlark Corporation", 40, 22, 150, 8, 0},
    {1025, TwControlStatic, nullptr, 40, 34, 150, 8, 0},
    {1061, TwControlCheckBox, "자동 업데이트", 40, 50, 120, 10, 0},
    {1, TwControlDefaultButton, "확인", 196, 7, 50, 14, 0},
};

// The web storage's save dialog: the storage tabs (1366, placed by the program), the maps of the chosen
// tab, the name, description and share flag.
constexpr TwDialogControl kWebSave[] = {
    {1366, TwControlCustom, nullptr, 7, 7, 286, 14, 0},
    {1358, TwControlListView, nullptr, 7, 22, 286, 110, 0},
    {65535, TwControlStatic, "파일(&N) :", 7, 141, 40, 10, 0},
    {1359, TwControlEdit, nullptr, 50, 139, 186, 14, 0},
    {65535, TwControlStatic, "설명(&C) :", 7, 159, 40, 10, 0},
    {1361, TwControlEdit, nullptr, 50, 157, 186, 14, 0},
    {1360, TwControlCheckBox, "맵 파일 공개(&O)", 50, 176, 100, 10, 0},
    {1, TwControlDefaultButton, "저장", 243, 139, 50, 14, 0},
    {2, TwControlButton, "취소", 243, 157, 50, 14, 0},
};

} // namespace

Table<TwAcceleratorTable> FrameAccelerators()
{
    return MakeTable(kFrameAccelerators);
}

Table<TwImage> ProductIcons()
{
    return MakeTable(kProductIcons);
}

const TwDialog& AboutDialog()
{
    // Static storage keeps the returned reference valid after the call. The size of 253 by 70 has
    // to contain kAbout: the OK button ends at 196 + 50 = 246 and the check box at 50 + 10 = 60.
    static constexpr TwDialog kAboutDialog = {100, nullptr, "Thoughtweaver 정보", 253, 70, kDialogFace, 9,
                                              kAbout, std::size(kAbout)};
    return kAboutDialog;
}

const TwDialog& WebSaveDialog()
{
    // The size of 300 by 193 leaves a margin of 7 around kWebSave: the tabs and the list end at 7
    // + 286 = 293, the share box at 176 + 10 = 186. Both labels carry id 65535, so an id lookup
    // cannot tell them apart.
    static constexpr TwDialog kWebSaveDialog = {30754, nullptr, "웹 파일 저장", 300, 193, kDialogFace, 9,
                                                kWebSave, std::size(kWebSave)};
    return kWebSaveDialog;
}

} // namespace twres
