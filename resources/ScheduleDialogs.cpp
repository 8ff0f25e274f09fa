// The schedule dialogs: a topic's schedule, the Gantt chart's calendar format, the schedule list's
// column format, and the report editor with its three pages.
#include "resources/SharedResources.h"

namespace twres {

namespace {

constexpr const char* kFace = kDialogFace;
constexpr uint32_t kStatic = 65535;
constexpr uint32_t kDigits = TwStyleDigitsOnly | TwStyleRightAligned;
constexpr uint32_t kList = TwStyleDropDownList;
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

template <std::size_t N>
constexpr TwDialog Layout(uint32_t id, const char* caption, int16_t width, int16_t height,
                          const TwDialogControl (&controls)[N])
{
    return {id, nullptr, caption, width, height, kFace, 9, controls, uint32_t(N)};
}

constexpr TwDialog kScheduleDialogs[] = {
    Layout(151, "일정", 215, 251, kScheduleEntry),
    Layout(30738, "캘린더 서식", 229, 106, kCalendarFormat),
    Layout(30739, "컬럼서식", 256, 118, kColumnFormat),
};

} // namespace

Table<TwDialog> ScheduleDialogs()
{
    return MakeTable(kScheduleDialogs);
}

} // namespace twres
