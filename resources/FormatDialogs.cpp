// The layouts of the format dialogs (font, line and colour) and of the format property sheet's four
// pages, with the icon strips their picture buttons show.
#include "resources/SharedResources.h"

#include <array>
#include <iterator>
#include <vector>

namespace twres {

namespace {

constexpr const char* kFace = kDialogFace;
constexpr uint32_t kStatic = 65535;
// Used for the thickness fields 1332 and 1002. The up-down after each one touches its right edge:
// 56 + 40 = 96 in the line and colour dialog, 182 + 40 = 222 on the line page.
constexpr uint32_t kDigits = TwStyleDigitsOnly | TwStyleRightAligned;

// Builds one control table from two at compile time, so a dialog can extend a page's fields
// without repeating them. The sizes add up in the return type: 19 font fields and 3 buttons give
// 22 rows. It works on std::array because a function cannot return a built-in array.
template <std::size_t N, std::size_t M>
constexpr std::array<TwDialogControl, N + M> Joined(const std::array<TwDialogControl, N>& a,
                                                   const std::array<TwDialogControl, M>& b)
{
    // The braces are needed: before C++20 a constexpr function may not declare a variable without
    // initialising it. The loops then overwrite the empty rows.
    std::array<TwDialogControl, N + M> joined{};
    for (std::size_t i = 0; i < N; ++i)
        joined[i] = a[i];
    // The offset N puts b directly behind a: with N = 19, b[0] goes to slot 19 and b[2] to slot
    // 21, the last. Together the two loops write each slot once.
    for (std::size_t i = 0; i < M; ++i)
        joined[N + i] = b[i];
    return joined;
}

// The text format: face, size, style, alignment, colours and a preview; the font dialog adds its buttons.
constexpr std::array<TwDialogControl, 19> kFontFields = {{
    {kStatic, TwControlStatic, "글꼴(&F):", 7, 7, 60, 10, 0},
    {1125, TwControlComboBox, nullptr, 7, 18, 118, 120, 0},
    {kStatic, TwControlStatic, "크기(&S):", 131, 7, 40, 10, 0},
    {1126, TwControlComboBox, nullptr, 131, 18, 44, 120, 0},
    {kStatic, TwControlGroupBox, "글꼴 스타일", 182, 7, 61, 64, 0},
    {1127, TwControlCheckBox, "굵게(&B)", 189, 19, 50, 10, 0},
    {1115, TwControlCheckBox, "기울임꼴(&I)", 189, 31, 52, 10, 0},
    {1117, TwControlCheckBox, "밑줄(&U)", 189, 43, 50, 10, 0},
    {1116, TwControlCheckBox, "취소선(&K)", 189, 55, 50, 10, 0},
    {kStatic, TwControlGroupBox, "정렬", 7, 36, 168, 35, 0},
    {1118, TwControlRadio, "왼쪽(&L)", 14, 51, 45, 10, 0},
    {1120, TwControlRadio, "가운데(&C)", 64, 51, 50, 10, 0},
    {1119, TwControlRadio, "오른쪽(&R)", 119, 51, 50, 10, 0},
    {kStatic, TwControlStatic, "글자색(&X):", 7, 81, 42, 10, 0},
    {1211, TwControlButton, nullptr, 50, 78, 64, 14, 0},
    {kStatic, TwControlStatic, "배경색(&G):", 124, 81, 42, 10, 0},
    {1212, TwControlButton, nullptr, 168, 78, 64, 14, 0},
    {kStatic, TwControlGroupBox, "미리 보기", 7, 98, 236, 48, 0},
    {1213, TwControlStatic, nullptr, 14, 109, 222, 32, 0},
}};

// Placed for the font dialog of 250 by 176: cancel ends at x 193 + 50 = 243 and y 155 + 14 = 169,
// which leaves a margin of 7. The buttons start at y 154, below the preview group's end at 98 + 48
// = 146. Change the count together with the rows: one too small fails to compile, one too large
// adds zeroed controls.
constexpr std::array<TwDialogControl, 3> kDialogButtons = {{
    {1, TwControlDefaultButton, "확인", 139, 155, 50, 14, 0},
    {2, TwControlButton, "취소", 193, 155, 50, 14, 0},
    {1035, TwControlButton, "?", 7, 154, 14, 15, 0},
}};

// It needs a name because Layout stores a pointer into it. Page 146 uses kFontFields alone and
// dialog 30746 this joined table, so a change to a font field, its id included, reaches both.
constexpr auto kFontDialog = Joined(kFontFields, kDialogButtons);

// Line and colour: the shapes' outline, fill and thickness, the lines' colour, type and thickness, the
// branch lines' own thickness at the start and the middle, the bend and the arrowheads.
constexpr TwDialogControl kLineColor[] = {
    {kStatic, TwControlGroupBox, "개체", 7, 7, 120, 68, 0},
    {kStatic, TwControlStatic, "선색(&O):", 14, 22, 40, 10, 0},
    {1037, TwControlButton, nullptr, 56, 19, 64, 14, 0},
    {kStatic, TwControlStatic, "채우기(&F):", 14, 39, 40, 10, 0},
    {1038, TwControlButton, nullptr, 56, 36, 64, 14, 0},
    {kStatic, TwControlStatic, "굵기(&W):", 14, 56, 40, 10, 0},
    {1039, TwControlButton, nullptr, 56, 53, 64, 14, 0},
    {kStatic, TwControlGroupBox, "선", 133, 7, 120, 68, 0},
    {kStatic, TwControlStatic, "선색(&C):", 140, 22, 40, 10, 0},
    {1034, TwControlButton, nullptr, 182, 19, 64, 14, 0},
    {kStatic, TwControlStatic, "종류(&P):", 140, 39, 40, 10, 0},
    {1040, TwControlButton, nullptr, 182, 36, 64, 14, 0},
    {kStatic, TwControlStatic, "굵기(&I):", 140, 56, 40, 10, 0},
    {1041, TwControlButton, nullptr, 182, 53, 64, 14, 0},
    {kStatic, TwControlGroupBox, "사용자 굵기", 7, 80, 120, 52, 0},
    {kStatic, TwControlStatic, "시작(&S):", 14, 95, 40, 10, 0},
    {1332, TwControlEdit, nullptr, 56, 92, 40, 14, kDigits},
    {1047, TwControlUpDown, nullptr, 96, 92, 10, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "중앙(&E):", 14, 113, 40, 10, 0},
    {1002, TwControlEdit, nullptr, 56, 110, 40, 14, kDigits},
    {1048, TwControlUpDown, nullptr, 96, 110, 10, 14, TwStyleAutoBuddy},
    {kStatic, TwControlGroupBox, "굴곡", 133, 80, 120, 52, 0},
    {kStatic, TwControlStatic, "직각(&R)", 138, 117, 36, 10, 0},
    {1141, TwControlButton, nullptr, 143, 93, 22, 20, 0},
    {kStatic, TwControlStatic, "직선(&A)", 176, 117, 36, 10, 0},
    {1149, TwControlButton, nullptr, 181, 93, 22, 20, 0},
    {kStatic, TwControlStatic, "곡선(&U)", 214, 117, 36, 10, 0},
    {1140, TwControlButton, nullptr, 219, 93, 22, 20, 0},
    {kStatic, TwControlGroupBox, "화살표", 7, 137, 246, 34, 0},
    {kStatic, TwControlStatic, "시작점(&T)", 42, 154, 50, 10, 0},
    {1224, TwControlButton, nullptr, 16, 148, 22, 20, 0},
    {kStatic, TwControlStatic, "끝점(&D)", 168, 154, 50, 10, 0},
    {1133, TwControlButton, nullptr, 142, 148, 22, 20, 0},
    {1, TwControlDefaultButton, "확인", 149, 178, 50, 14, 0},
    {2, TwControlButton, "취소", 203, 178, 50, 14, 0},
    {1035, TwControlButton, "?", 7, 177, 14, 15, 0},
};

// Direction: the nine layout styles as picture buttons, three to a row.
constexpr TwDialogControl kDirectionPage[] = {
    {kStatic, TwControlGroupBox, "방향", 7, 7, 238, 112, 0},
    {kStatic, TwControlStatic, "오른쪽(&I)", 38, 27, 52, 10, 0},
    {1137, TwControlButton, nullptr, 12, 21, 24, 22, 0},
    {kStatic, TwControlStatic, "오른쪽 트리(&G)", 116, 27, 52, 10, 0},
    {1142, TwControlButton, nullptr, 90, 21, 24, 22, 0},
    {kStatic, TwControlStatic, "오른쪽 계층(&H)", 194, 27, 52, 10, 0},
    {1143, TwControlButton, nullptr, 168, 21, 24, 22, 0},
    {kStatic, TwControlStatic, "위쪽(&T)", 38, 60, 52, 10, 0},
    {1240, TwControlButton, nullptr, 12, 54, 24, 22, 0},
    {kStatic, TwControlStatic, "방사형(&R)", 116, 60, 52, 10, 0},
    {1008, TwControlButton, nullptr, 90, 54, 24, 22, 0},
    {kStatic, TwControlStatic, "아래쪽(&B)", 194, 60, 52, 10, 0},
    {1141, TwControlButton, nullptr, 168, 54, 24, 22, 0},
    {kStatic, TwControlStatic, "왼쪽(&L)", 38, 93, 52, 10, 0},
    {1242, TwControlButton, nullptr, 12, 87, 24, 22, 0},
    {kStatic, TwControlStatic, "왼쪽 트리(&E)", 116, 93, 52, 10, 0},
    {1145, TwControlButton, nullptr, 90, 87, 24, 22, 0},
    {kStatic, TwControlStatic, "왼쪽 계층(&F)", 194, 93, 52, 10, 0},
    {1144, TwControlButton, nullptr, 168, 87, 24, 22, 0},
};

// Object: the shapes' outline colour, fill and thickness, and the side attached objects sit on. The
// rotation group stays hidden.
constexpr TwDialogControl kObjectPage[] = {
    {kStatic, TwControlGroupBox, "개체", 7, 7, 236, 50, 0},
    {kStatic, TwControlStatic, "선색(&O):", 14, 22, 40, 10, 0},
    {1037, TwControlButton, nullptr, 56, 19, 64, 14, 0},
    {kStatic, TwControlStatic, "채우기(&F):", 130, 22, 40, 10, 0},
    {1038, TwControlButton, nullptr, 172, 19, 64, 14, 0},
    {kStatic, TwControlStatic, "굵기(&W):", 14, 39, 40, 10, 0},
    {1039, TwControlButton, nullptr, 56, 36, 64, 14, 0},
    {kStatic, TwControlGroupBox, "연결 개체 위치", 7, 62, 236, 60, 0},
    {kStatic, TwControlStatic, "위쪽(&T)", 12, 104, 40, 10, 0},
    {1240, TwControlButton, nullptr, 17, 78, 24, 22, 0},
    {kStatic, TwControlStatic, "오른쪽(&R)", 58, 104, 40, 10, 0},
    {1137, TwControlButton, nullptr, 63, 78, 24, 22, 0},
    {kStatic, TwControlStatic, "왼쪽(&L)", 104, 104, 40, 10, 0},
    {1242, TwControlButton, nullptr, 109, 78, 24, 22, 0},
    {kStatic, TwControlStatic, "아래쪽(&B)", 150, 104, 40, 10, 0},
    {1141, TwControlButton, nullptr, 155, 78, 24, 22, 0},
    {kStatic, TwControlStatic, "가운데(&C)", 196, 104, 40, 10, 0},
    {1241, TwControlButton, nullptr, 201, 78, 24, 22, 0},
    {kStatic, TwControlGroupBox, "회전", 7, 126, 236, 20, TwStyleHidden},
    {1050, TwControlButton, nullptr, 17, 128, 24, 16, TwStyleHidden},
    {1051, TwControlButton, nullptr, 63, 128, 24, 16, TwStyleHidden},
    {1052, TwControlButton, nullptr, 109, 128, 24, 16, TwStyleHidden},
    {1053, TwControlButton, nullptr, 155, 128, 24, 16, TwStyleHidden},
    {1054, TwControlButton, nullptr, 201, 128, 24, 16, TwStyleHidden},
};

// Line: colour, type and thickness of the lines, the branch lines' own thickness, bend and arrowheads.
constexpr TwDialogControl kLinePage[] = {
    {kStatic, TwControlGroupBox, "선", 7, 7, 120, 68, 0},
    {kStatic, TwControlStatic, "선색(&C):", 14, 22, 40, 10, 0},
    {1218, TwControlButton, nullptr, 56, 19, 64, 14, 0},
    {kStatic, TwControlStatic, "종류(&P):", 14, 39, 40, 10, 0},
    {1220, TwControlButton, nullptr, 56, 36, 64, 14, 0},
    {kStatic, TwControlStatic, "굵기(&I):", 14, 56, 40, 10, 0},
    {1219, TwControlButton, nullptr, 56, 53, 64, 14, 0},
    {kStatic, TwControlGroupBox, "사용자 굵기", 133, 7, 110, 68, 0},
    {kStatic, TwControlStatic, "시작(&S):", 140, 26, 40, 10, 0},
    {1332, TwControlEdit, nullptr, 182, 23, 40, 14, kDigits},
    {1047, TwControlUpDown, nullptr, 222, 23, 10, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "중앙(&E):", 140, 48, 40, 10, 0},
    {1002, TwControlEdit, nullptr, 182, 45, 40, 14, kDigits},
    {1048, TwControlUpDown, nullptr, 222, 45, 10, 14, TwStyleAutoBuddy},
    {kStatic, TwControlGroupBox, "굴곡", 7, 80, 120, 52, 0},
    {kStatic, TwControlStatic, "직각(&R)", 12, 117, 36, 10, 0},
    {1141, TwControlButton, nullptr, 17, 93, 22, 20, 0},
    {kStatic, TwControlStatic, "직선(&A)", 50, 117, 36, 10, 0},
    {1149, TwControlButton, nullptr, 55, 93, 22, 20, 0},
    {kStatic, TwControlStatic, "곡선(&U)", 88, 117, 36, 10, 0},
    {1140, TwControlButton, nullptr, 93, 93, 22, 20, 0},
    {kStatic, TwControlGroupBox, "화살표", 133, 80, 110, 52, 0},
    {kStatic, TwControlStatic, "시작점(&T)", 166, 98, 50, 10, 0},
    {1224, TwControlButton, nullptr, 140, 92, 22, 18, 0},
    {kStatic, TwControlStatic, "끝점(&D)", 166, 118, 50, 10, 0},
    {1133, TwControlButton, nullptr, 140, 112, 22, 18, 0},
};

// Overload for built-in arrays, which the direction, object, line and line-and-colour tables are.
// N is deduced, for example 19 for kDirectionPage: one group box and nine pairs of caption and
// button.
template <std::size_t N>
constexpr TwDialog Layout(uint32_t id, const char* caption, int16_t width, int16_t height,
                          const TwDialogControl (&controls)[N])
{
    return {id, nullptr, caption, width, height, kFace, 9, controls, uint32_t(N)};
}

// Overload for std::array, which does not match a reference to a built-in array. Pass a named
// table with static storage: given a temporary, such as a direct call of Joined, the stored
// pointer would outlive the rows, and kFormatDialogs would not compile.
template <std::size_t N>
constexpr TwDialog Layout(uint32_t id, const char* caption, int16_t width, int16_t height,
                          const std::array<TwDialogControl, N>& controls)
{
    return {id, nullptr, caption, width, height, kFace, 9, controls.data(), uint32_t(N)};
}

// Pages 146 to 149 share 250 by 152; the two dialogs are taller to hold their buttons. An id has a
// meaning only together with its dialog: 1141 is the downward choice on pages 147 and 148 but the
// right-angle bend on page 149 and in dialog 30747. The line's colour, type and thickness buttons
// are 1218, 1220 and 1219 on the page but 1034, 1040 and 1041 in the dialog.
constexpr TwDialog kFormatDialogs[] = {
    Layout(146, "글꼴", 250, 152, kFontFields),
    Layout(147, "방향", 250, 152, kDirectionPage),
    Layout(148, "개체", 250, 152, kObjectPage),
    Layout(149, "선", 250, 152, kLinePage),
    Layout(30746, "글꼴", 250, 176, kFontDialog),
    Layout(30747, "선/색상", 260, 199, kLineColor),
};

// Icon strips of 24 by 24 pictures, side by side.
#define TW_STRIP(count, body)                                                                                   \
    "<svg xmlns='http://www.w3.org/2000/svg' width='" #count "' height='24' viewBox='0 0 " #count " 24'>"      \
    "<g fill='#fff' stroke='#000' stroke-width='1'>" body "</g></svg>"
// The index is an offset in pixels, not the picture's number: the fourth picture has 3 * 24 = 72.
// Since # turns the argument into text as written, it must be a plain number; an expression would
// land in the SVG unevaluated. A strip's count is likewise its width: 288 for twelve slots.
#define TW_ICON(index, body) "<g transform='translate(" #index " 0)'>" body "</g>"
// x and y give the top left corner. Coordinates ending in .5 let the one-unit outline, drawn half
// to either side of the edge, cover one whole pixel: an edge at 16.5 fills 16 to 17.
#define TW_BOX(x, y) "<rect x='" #x "' y='" #y "' width='6' height='4' fill='#ffe58a'/>"
// The connecting lines are matched to this size by hand: at (1.5, 9.5) the right edge is 1.5 + 8 =
// 9.5 and the middle 9.5 + 3 = 12.5, where the first icon's lines start. The radial icon draws the
// box after its lines, so that it covers the point where they meet.
#define TW_ROOT(x, y) "<rect x='" #x "' y='" #y "' width='8' height='6' fill='#7fb3e6'/>"

// 198: the nine layout styles (right, right tree, right hierarchy, up, radial, down, left, left tree,
// left hierarchy) and the three bends (right angle, straight, curved).
constexpr char kLayoutAndBendIcons[] = TW_STRIP(288,
    TW_ICON(0, TW_ROOT(1.5, 9.5) "<path d='M9.5 12.5 L16.5 4.5 M9.5 12.5 H16.5 M9.5 12.5 L16.5 20.5' fill='none'/>"
               TW_BOX(16.5, 2.5) TW_BOX(16.5, 10.5) TW_BOX(16.5, 18.5))
    TW_ICON(24, TW_ROOT(1.5, 1.5) "<path d='M4.5 7.5 V20.5 M4.5 12.5 H14.5 M4.5 20.5 H14.5' fill='none'/>"
                TW_BOX(14.5, 10.5) TW_BOX(14.5, 18.5))
    TW_ICON(48, TW_ROOT(1.5, 9.5) "<path d='M9.5 12.5 H12.5 M12.5 4.5 V20.5 M12.5 4.5 H16.5 M12.5 12.5 H16.5 M12.5 20.5 H16.5' fill='none'/>"
                TW_BOX(16.5, 2.5) TW_BOX(16.5, 10.5) TW_BOX(16.5, 18.5))
    TW_ICON(72, TW_ROOT(8.5, 16.5) "<path d='M12.5 16.5 L4.5 7.5 M12.5 16.5 V7.5 M12.5 16.5 L20.5 7.5' fill='none'/>"
                TW_BOX(1.5, 3.5) TW_BOX(9.5, 3.5) TW_BOX(17.5, 3.5))
    TW_ICON(96, "<path d='M12 12 L4 4 M12 12 L20 4 M12 12 L4 20 M12 12 L20 20' fill='none'/>" TW_ROOT(8, 9)
                TW_BOX(1, 1) TW_BOX(17, 1) TW_BOX(1, 19) TW_BOX(17, 19))
    TW_ICON(120, TW_ROOT(8.5, 1.5) "<path d='M12.5 7.5 L4.5 16.5 M12.5 7.5 V16.5 M12.5 7.5 L20.5 16.5' fill='none'/>"
                 TW_BOX(1.5, 16.5) TW_BOX(9.5, 16.5) TW_BOX(17.5, 16.5))
    TW_ICON(144, TW_ROOT(14.5, 9.5) "<path d='M14.5 12.5 L7.5 4.5 M14.5 12.5 H7.5 M14.5 12.5 L7.5 20.5' fill='none'/>"
                 TW_BOX(1.5, 2.5) TW_BOX(1.5, 10.5) TW_BOX(1.5, 18.5))
    TW_ICON(168, TW_ROOT(14.5, 1.5) "<path d='M19.5 7.5 V20.5 M19.5 12.5 H9.5 M19.5 20.5 H9.5' fill='none'/>"
                 TW_BOX(3.5, 10.5) TW_BOX(3.5, 18.5))
    TW_ICON(192, TW_ROOT(14.5, 9.5) "<path d='M14.5 12.5 H11.5 M11.5 4.5 V20.5 M11.5 4.5 H7.5 M11.5 12.5 H7.5 M11.5 20.5 H7.5' fill='none'/>"
                 TW_BOX(1.5, 2.5) TW_BOX(1.5, 10.5) TW_BOX(1.5, 18.5))
    TW_ICON(216, "<path d='M3.5 3.5 V20.5 H20.5' fill='none' stroke-width='2'/>")
    TW_ICON(240, "<path d='M3.5 20.5 L20.5 3.5' fill='none' stroke-width='2'/>")
    TW_ICON(264, "<path d='M3.5 20.5 C3.5 8 12 3.5 20.5 3.5' fill='none' stroke-width='2'/>"));

// 188: an arrowhead at the start of a line, and at its end.
constexpr char kArrowIcons[] = TW_STRIP(48,
    TW_ICON(0, "<path d='M4 12 H21' fill='none' stroke-width='2'/><path d='M3 12 L10 7 V17 Z' fill='#000'/>")
    TW_ICON(24, "<path d='M3 12 H20' fill='none' stroke-width='2'/><path d='M21 12 L14 7 V17 Z' fill='#000'/>"));

// 172: where attached objects go (right, top, centre, left, bottom), a blank, and the five turns of the
// hidden rotation group.
#define TW_PLACE(x, y) TW_ROOT(8, 9) "<rect x='" #x "' y='" #y "' width='6' height='5' fill='#c8208e'/>"
// Eleven slots of 24 give 264. Offset 120 has no picture and is the blank; closing the gap would
// move the rotation pictures. TW_PLACE paints the root first, because in the centre position the
// attached object at (9, 9.5) lies wholly inside the root at (8, 9) and would otherwise be hidden.
// The buttons on the object page run in another order: top, right, left, bottom, centre.
constexpr char kPositionIcons[] = TW_STRIP(264,
    TW_ICON(0, TW_PLACE(17, 9.5)) TW_ICON(24, TW_PLACE(9, 2)) TW_ICON(48, TW_PLACE(9, 9.5))
    TW_ICON(72, TW_PLACE(1, 9.5)) TW_ICON(96, TW_PLACE(9, 17))
    TW_ICON(144, "<rect x='6' y='8' width='12' height='8' fill='#7fb3e6'/>")
    TW_ICON(168, "<path d='M18 12 A6 6 0 1 0 12 18' fill='none'/><path d='M12 15 V21 L8 18 Z' fill='#000'/>")
    TW_ICON(192, "<path d='M6 12 A6 6 0 1 1 12 18' fill='none'/><path d='M12 15 V21 L16 18 Z' fill='#000'/>")
    TW_ICON(216, "<path d='M12 3 V21' fill='none' stroke-dasharray='2 1'/><path d='M10 6 L4 12 L10 18 Z M14 6 L20 12 L14 18 Z'/>")
    TW_ICON(240, "<path d='M3 12 H21' fill='none' stroke-dasharray='2 1'/><path d='M6 10 L12 4 L18 10 Z M6 14 L12 20 L18 14 Z'/>"));

// The array reference keeps the text's length in N, which a character pointer would lose. The
// image points at the text, so the array passed in must outlive it.
template <std::size_t N>
TwImage Bitmap(uint32_t id, const char (&svg)[N])
{
    // N counts the terminating zero of the string, so a text of 4 characters has N = 5 and is
    // stored with size 4. XML does not allow a zero character, so it must stay out of the data.
    // The cast is what keeps Bitmap from being constexpr.
    return {TwImageBitmap, id, TwImageSvg, reinterpret_cast<const unsigned char*>(svg), uint32_t(N - 1), 0, 0};
}

// Const rather than constexpr because Bitmap is an ordinary function, so this array may be filled
// at start-up. The strips hold 11, 2 and 12 slots, in this order.
const TwImage kFormatBitmaps[] = {
    Bitmap(172, kPositionIcons),
    Bitmap(188, kArrowIcons),
    Bitmap(198, kLayoutAndBendIcons),
};

} // namespace

// Hands out the six layouts, which are otherwise local. Their rows and captions last for the whole
// program, so pointers taken from an entry stay valid.
Table<TwDialog> FormatDialogs()
{
    return MakeTable(kFormatDialogs);
}

// Call it after static initialisation has finished, since the images, unlike the dialogs, are not
// guaranteed to be filled at compile time. The dialog tables hold no reference to the strips, so
// whoever creates the picture buttons has to bring the two together.
Table<TwImage> FormatBitmaps()
{
    return MakeTable(kFormatBitmaps);
}

} // namespace twres
