// The schedule dialogs: a topic's schedule, the Gantt chart's calendar format, the schedule list's
// column format, and the report editor with its three pages.
#include "resources/SharedResources.h"

namespace twres {

namespace {

// Layout gives this face to each dialog in the file. The pointer is a constant expression, which
// kScheduleDialogs needs in order to be constexpr itself.
constexpr const char* kFace = kDialogFace;
// Shared by the labels and group boxes that nothing has to address singly. It occurs many times in
// one dialog, so it cannot pick out a control: a label whose text or state is to change at run
// time needs an id of its own, as 1153 has in kScheduleEntry, where the text starts as null.
constexpr uint32_t kStatic = 65535;
// For the number fields 1151 and 1152 of kScheduleEntry. Each is followed at once by an up-down
// with TwStyleAutoBuddy, which takes the control before it as its partner, so a row put between
// 1151 and 1156 would tie the arrows to the wrong control. The positions fit as well: the edit
// starts at x 60 and is 40 wide, and the arrows start at 100.
constexpr uint32_t kDigits = TwStyleDigitsOnly | TwStyleRightAligned;
// The combo boxes with this style carry no items here; the descriptor has a separate table,
// dialogInit, for initial items, keyed by dialog and control id. Changing either id therefore
// means looking there too. Their heights of 60 or 80 are larger than the step between rows: in
// kCalendarFormat box 1062 starts at y 20 with height 80, yet 1064 starts at y 37. Do not read
// that number as the height of the closed box.
constexpr uint32_t kList = TwStyleDropDownList;
// Right alignment makes labels of different length end beside their fields. In kScheduleEntry a
// date label starts at x 13 and is 44 wide, so it ends at 57, and the field starts at 60. A longer
// caption grows to the left and has to fit the label's width.
constexpr uint32_t kRight = TwStyleRightAligned;

// A topic's schedule: the plan, the actual progress and the bars.
constexpr TwDialogControl kScheduleEntry[] = {
    {kStatic, TwControlStatic, "노드 제목:", 7, 9, 44, 10, 0},
    {1153, TwControlStatic, nullptr, 54, 9, 154, 10, 0},
    {kStatic, TwControlGroupBox, "계획", 7, 23, 201, 64, 0},
    {kStatic, TwControlStatic, "시작일(&S):", 13, 37, 44, 10, kRight},
    {1154, TwControlCustom, nullptr, 60, 35, 80, 13, 0},
    {kStatic, TwControlStatic, "종료일(&E):", 13, 53, 44, 10, kRight},
    {1155, TwControlCustom, nullptr, 60, 51, 80, 13, 0},
    {kStatic, TwControlStatic, "기간(&D):", 13, 69, 44, 10, kRight},
    {1151, TwControlEdit, nullptr, 60, 67, 40, 13, kDigits},
    {1156, TwControlUpDown, nullptr, 100, 67, 9, 13, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "일", 113, 69, 15, 10, 0},
    {kStatic, TwControlGroupBox, "실적", 7, 91, 201, 64, 0},
    {kStatic, TwControlStatic, "시작일(&T):", 13, 105, 44, 10, kRight},
    {1157, TwControlCustom, nullptr, 60, 103, 80, 13, 0},
    {kStatic, TwControlStatic, "종료일(&N):", 13, 121, 44, 10, kRight},
    {1159, TwControlCustom, nullptr, 60, 119, 80, 13, 0},
    {kStatic, TwControlStatic, "완료율(&P):", 13, 137, 44, 10, kRight},
    {1152, TwControlEdit, nullptr, 60, 135, 40, 13, kDigits},
    {1158, TwControlUpDown, nullptr, 100, 135, 9, 13, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "%", 113, 137, 10, 10, 0},
    {1304, TwControlCheckBox, nullptr, 128, 136, 12, 10, 0},
    {kStatic, TwControlGroupBox, "일정막대", 7, 159, 201, 64, 0},
    {kStatic, TwControlStatic, "계획막대색(&L):", 13, 173, 60, 10, kRight},
    {1277, TwControlButton, nullptr, 76, 171, 64, 14, 0},
    {kStatic, TwControlStatic, "실적막대색(&A):", 13, 189, 60, 10, kRight},
    {1279, TwControlButton, nullptr, 76, 187, 64, 14, 0},
    {kStatic, TwControlStatic, "막대무늬(&B):", 13, 205, 60, 10, kRight},
    {1295, TwControlCustom, nullptr, 76, 203, 64, 14, 0},
    {1035, TwControlButton, "?", 7, 229, 14, 15, 0},
    {1, TwControlDefaultButton, "확인", 104, 230, 50, 14, 0},
    {2, TwControlButton, "취소", 158, 230, 50, 14, 0},
};

// The Gantt chart's time scale and grid.
constexpr TwDialogControl kCalendarFormat[] = {
    {kStatic, TwControlGroupBox, "타임 라인", 7, 7, 110, 70, 0},
    {kStatic, TwControlStatic, "1 단(&1):", 13, 22, 36, 10, kRight},
    {1062, TwControlComboBox, nullptr, 52, 20, 58, 80, kList},
    {kStatic, TwControlStatic, "2 단(&2):", 13, 39, 36, 10, kRight},
    {1064, TwControlComboBox, nullptr, 52, 37, 58, 80, kList},
    {kStatic, TwControlStatic, "3 단(&3):", 13, 56, 36, 10, kRight},
    {1066, TwControlComboBox, nullptr, 52, 54, 58, 80, kList},
    {kStatic, TwControlGroupBox, "세로선", 122, 7, 100, 70, 0},
    {kStatic, TwControlStatic, "종류(&P):", 127, 22, 34, 10, kRight},
    {1069, TwControlCustom, nullptr, 164, 20, 52, 14, 0},
    {kStatic, TwControlStatic, "선색(&C):", 127, 39, 34, 10, kRight},
    {1071, TwControlButton, nullptr, 164, 37, 52, 14, 0},
    {1035, TwControlButton, "?", 7, 84, 14, 15, 0},
    {1, TwControlDefaultButton, "확인", 118, 85, 50, 14, 0},
    {2, TwControlButton, "취소", 172, 85, 50, 14, 0},
};

// The schedule list's colours and the columns it shows.
constexpr TwDialogControl kColumnFormat[] = {
    {kStatic, TwControlGroupBox, "색", 7, 7, 146, 82, 0},
    {kStatic, TwControlStatic, "헤더 글꼴색(&F):", 12, 21, 80, 10, kRight},
    {1066, TwControlButton, nullptr, 96, 19, 50, 14, 0},
    {kStatic, TwControlStatic, "헤더 배경색(&H):", 12, 38, 80, 10, kRight},
    {1064, TwControlButton, nullptr, 96, 36, 50, 14, 0},
    {kStatic, TwControlStatic, "중심노드 배경색(&O):", 12, 55, 80, 10, kRight},
    {1063, TwControlButton, nullptr, 96, 53, 50, 14, 0},
    {kStatic, TwControlStatic, "1단계노드 배경색(&N):", 12, 72, 80, 10, kRight},
    {1296, TwControlButton, nullptr, 96, 70, 50, 14, 0},
    {kStatic, TwControlGroupBox, "출력 컬럼", 159, 7, 90, 82, 0},
    {1070, TwControlListBox, nullptr, 165, 19, 78, 48, 0},
    {1331, TwControlButton, "기본값(&R)", 193, 70, 50, 14, 0},
    {1035, TwControlButton, "?", 7, 96, 14, 15, 0},
    {1, TwControlDefaultButton, "확인", 145, 97, 50, 14, 0},
    {2, TwControlButton, "취소", 199, 97, 50, 14, 0},
};

// The report's top table: which cells show, their texts and the printed period.
constexpr TwDialogControl kReportTopPage[] = {
    {kStatic, TwControlGroupBox, "테이블 정보", 5, 3, 290, 26, 0},
    {1069, TwControlCheckBox, "없음(&N)", 12, 14, 55, 10, 0},
    {1070, TwControlCheckBox, "왼쪽(&L)", 72, 14, 55, 10, 0},
    {1071, TwControlCheckBox, "가운데(&C)", 132, 14, 60, 10, 0},
    {1072, TwControlCheckBox, "오른쪽(&I)", 197, 14, 60, 10, 0},
    {1326, TwControlStatic, "부서(&D):", 5, 38, 44, 10, kRight},
    {1055, TwControlEdit, nullptr, 52, 36, 100, 13, 0},
    {1328, TwControlStatic, "작성자(&A):", 152, 38, 42, 10, kRight},
    {1056, TwControlEdit, nullptr, 197, 36, 98, 13, 0},
    {1153, TwControlStatic, "제목(&T):", 5, 55, 44, 10, kRight},
    {1054, TwControlEdit, nullptr, 52, 53, 243, 13, 0},
    {1327, TwControlStatic, "출력기간(&N):", 5, 72, 44, 10, kRight},
    {1075, TwControlCustom, nullptr, 52, 70, 76, 13, 0},
    {kStatic, TwControlStatic, "~", 131, 72, 8, 10, 0},
    {1077, TwControlCustom, nullptr, 141, 70, 76, 13, 0},
    {1087, TwControlComboBox, nullptr, 222, 70, 73, 60, kList},
    {kStatic, TwControlGroupBox, "미리보기", 5, 88, 290, 80, 0},
    {1213, TwControlCustom, nullptr, 11, 99, 278, 64, 0},
};

// The report's body: columns of a sheet report, the chart's time scale, colours and lines.
constexpr TwDialogControl kReportBodyPage[] = {
    {kStatic, TwControlStatic, "컬럼 목록(&L)", 5, 4, 70, 10, 0},
    {1070, TwControlListBox, nullptr, 5, 15, 70, 70, 0},
    {kStatic, TwControlGroupBox, "타임 라인", 80, 3, 72, 82, 0},
    {kStatic, TwControlStatic, "1단(&1):", 84, 18, 26, 10, kRight},
    {1062, TwControlComboBox, nullptr, 112, 16, 36, 60, kList},
    {kStatic, TwControlStatic, "2단(&2):", 84, 40, 26, 10, kRight},
    {1064, TwControlComboBox, nullptr, 112, 38, 36, 60, kList},
    {kStatic, TwControlStatic, "3단(&3):", 84, 62, 26, 10, kRight},
    {1066, TwControlComboBox, nullptr, 112, 60, 36, 60, kList},
    {kStatic, TwControlGroupBox, "헤더", 156, 3, 68, 40, 0},
    {kStatic, TwControlStatic, "문자색(&T):", 159, 15, 32, 10, kRight},
    {1072, TwControlButton, nullptr, 193, 13, 28, 12, 0},
    {kStatic, TwControlStatic, "배경색(&B):", 159, 29, 32, 10, kRight},
    {1073, TwControlButton, nullptr, 193, 27, 28, 12, 0},
    {kStatic, TwControlGroupBox, "가로선", 227, 3, 68, 40, 0},
    {kStatic, TwControlStatic, "종류(&Y):", 230, 15, 28, 10, kRight},
    {1076, TwControlCustom, nullptr, 260, 13, 32, 12, 0},
    {kStatic, TwControlStatic, "색상(&C):", 230, 29, 28, 10, kRight},
    {1077, TwControlButton, nullptr, 260, 27, 32, 12, 0},
    {kStatic, TwControlGroupBox, "세로선", 156, 45, 68, 40, 0},
    {kStatic, TwControlStatic, "종류(&P):", 159, 57, 32, 10, kRight},
    {1069, TwControlCustom, nullptr, 193, 55, 28, 12, 0},
    {kStatic, TwControlStatic, "색상(&O):", 159, 71, 32, 10, kRight},
    {1071, TwControlButton, nullptr, 193, 69, 28, 12, 0},
    {kStatic, TwControlGroupBox, "색", 227, 45, 68, 40, 0},
    {kStatic, TwControlStatic, "1단계(&E):", 230, 57, 30, 10, kRight},
    {1079, TwControlButton, nullptr, 262, 55, 30, 12, 0},
    {kStatic, TwControlStatic, "2단계(&2):", 230, 71, 30, 10, kRight},
    {1078, TwControlButton, nullptr, 262, 69, 30, 12, 0},
    {kStatic, TwControlGroupBox, "미리보기", 5, 88, 290, 80, 0},
    {1213, TwControlCustom, nullptr, 11, 99, 278, 64, 0},
};

// The report's bottom table: which cells show, the logo, the title, page numbers and the date.
constexpr TwDialogControl kReportBottomPage[] = {
    {kStatic, TwControlGroupBox, "테이블 정보", 5, 3, 290, 26, 0},
    {1069, TwControlCheckBox, "없음(&N)", 12, 14, 55, 10, 0},
    {1070, TwControlCheckBox, "왼쪽(&L)", 72, 14, 55, 10, 0},
    {1071, TwControlCheckBox, "가운데(&C)", 132, 14, 60, 10, 0},
    {1072, TwControlCheckBox, "오른쪽(&R)", 197, 14, 60, 10, 0},
    {kStatic, TwControlStatic, "로고(&O):", 5, 38, 44, 10, kRight},
    {1082, TwControlEdit, nullptr, 52, 36, 222, 13, 0},
    {1083, TwControlButton, "...", 277, 36, 18, 13, 0},
    {kStatic, TwControlStatic, "제목(&T):", 5, 55, 44, 10, kRight},
    {1054, TwControlEdit, nullptr, 52, 53, 243, 13, 0},
    {kStatic, TwControlStatic, "번호 표시(&U):", 5, 72, 44, 10, kRight},
    {1080, TwControlComboBox, nullptr, 52, 70, 80, 60, kList},
    {kStatic, TwControlStatic, "작성일(&W):", 140, 72, 44, 10, kRight},
    {1081, TwControlCustom, nullptr, 187, 70, 80, 13, 0},
    {kStatic, TwControlGroupBox, "미리보기", 5, 88, 290, 80, 0},
    {1213, TwControlCustom, nullptr, 11, 99, 278, 64, 0},
};

// The report editor: the report's kind and bars, the pages in tabs, preview and print.
constexpr TwDialogControl kReportEditor[] = {
    {kStatic, TwControlStatic, "보고서 종류(&R):", 7, 9, 58, 10, kRight},
    {1085, TwControlComboBox, nullptr, 68, 7, 90, 60, kList},
    {kStatic, TwControlStatic, "일정 종류(&S):", 166, 9, 55, 10, kRight},
    {1084, TwControlComboBox, nullptr, 224, 7, 100, 60, kList},
    {1083, TwControlCustom, nullptr, 7, 25, 317, 214, 0},
    {1035, TwControlButton, "?", 7, 246, 14, 15, 0},
    {1155, TwControlButton, "미리보기(&V)...", 150, 247, 60, 14, 0},
    {1156, TwControlButton, "인쇄(&P)...", 214, 247, 52, 14, 0},
    {1, TwControlDefaultButton, "닫기", 270, 247, 54, 14, 0},
};

// Deducing N from the array keeps the control count right when rows are added or removed. The
// dialog keeps a pointer to the array, so it must have static storage, as the constexpr tables
// above do.
template <std::size_t N>
constexpr TwDialog Layout(uint32_t id, const char* caption, int16_t width, int16_t height,
                          const TwDialogControl (&controls)[N])
{
    // The values follow the field order of TwDialog, so a change to that struct has to be matched
    // here. The null is the name, since these dialogs are addressed by number. Positions and sizes
    // are in dialog units, which derive from the font, so another face or point size rescales each
    // layout as a whole.
    return {id, nullptr, caption, width, height, kFace, 9, controls, uint32_t(N)};
}

// Each size encloses its controls plus a margin. For 151 the OK and Cancel row ends at 158 + 50 =
// 208 across and 230 + 14 = 244 down, and a margin of 7 gives 215 by 251; a control that is moved
// or added at the edge needs the size worked out again. The three report pages share one size, 300
// by 172, and fit the 317 by 214 area of control 1083 in the editor. Control ids repeat between
// dialogs with other meanings: 1066 is a combo box in 30738 and a button in 30739.
constexpr TwDialog kScheduleDialogs[] = {
    Layout(151, "일정", 215, 251, kScheduleEntry),
    Layout(30738, "캘린더 서식", 229, 106, kCalendarFormat),
    Layout(30739, "컬럼서식", 256, 118, kColumnFormat),
    Layout(30740, nullptr, 300, 172, kReportTopPage),
    Layout(30741, nullptr, 300, 172, kReportBodyPage),
    Layout(30742, nullptr, 300, 172, kReportBottomPage),
    Layout(30744, "보고서 편집기", 331, 268, kReportEditor),
};

} // namespace

// The result refers to a constant array in static storage, so it needs no set-up, may be asked for
// at any time and never expires. Joining it with other dialogs copies the TwDialog entries, but
// their control pointers still lead to the arrays in this file.
Table<TwDialog> ScheduleDialogs()
{
    // The count is taken from the array, at present seven, so a further Layout row is exported
    // without a change here.
    return MakeTable(kScheduleDialogs);
}

} // namespace twres
