// Dialogs by id with their captions and, for the dialogs the program shows, their controls in dialog
// units; the program builds every dialog from its entry (platform/DialogBuilder).
#include "resources/SharedResources.h"

#include <iterator>
#include <vector>

namespace twres {

namespace {

// The face shared by the dialogs laid out in this file: Layout() writes it into the entries it
// makes, and the rows of kOtherDialogs spelled out by hand name it themselves. The entries from
// AboutDialog(), WebSaveDialog() and the other shared functions bring their own value, so giving
// kFace another face here changes only the dialogs of kOtherDialogs. It has to stay a constant
// expression, because kOtherDialogs is constexpr and stores the pointer. The control positions
// below are in dialog units, which follow the font, so another face can change the size of a whole
// dialog and how well the texts fit their boxes.
constexpr const char* kFace = kDialogFace;

// 65535 is the largest 16-bit value and is repeated within a dialog: the find dialog alone gives
// it to two labels and two group boxes. A lookup by this id therefore can't single out one
// control. A text that code has to fill, hide or enable needs an id of its own, as 1002 and 1066
// have in the print dialog or 201 to 204 in the printing status. When such a control is added,
// pick an id not yet used in the same table; the same number may stand in other dialogs, as 1002
// and 1062 do.
constexpr uint32_t kStatic = 65535; // the id of texts and frames no code addresses
// Style of the number boxes. A control row has a single style field, so the two flags are joined
// with a bitwise or. Neither flag nor row holds a range: the limits of a number, and what an empty
// box means, have to be settled by the code that reads it. Where a number box has arrows, the
// up-down row with TwStyleAutoBuddy comes directly after the edit row, as 1180 is followed by 1187
// in the options. Keep that order when rows are moved or inserted, since the up-down row names no
// partner and only its place shows which box it belongs to.
constexpr uint32_t kDigits = TwStyleDigitsOnly | TwStyleRightAligned;

// Custom zoom ratio.
constexpr TwDialogControl kZoomRatio[] = {
    {kStatic, TwControlStatic, "비율(&Z):", 21, 8, 32, 10, TwStyleRightAligned},
    {1085, TwControlEdit, nullptr, 58, 6, 37, 15, kDigits},
    {1086, TwControlUpDown, nullptr, 110, 10, 9, 10, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "%", 98, 9, 10, 10, 0},
    {1000, TwControlButton, "확인", 25, 27, 50, 14, 0},
    {1001, TwControlButton, "취소", 78, 27, 50, 14, 0},
    {1035, TwControlButton, "?", 7, 26, 14, 15, 0},
};

// Screen capture size.
constexpr TwDialogControl kCaptureSize[] = {
    {kStatic, TwControlGroupBox, "사용자 정의 영역", 7, 7, 133, 72, 0},
    {kStatic, TwControlStatic, "가로(&H):", 11, 23, 43, 10, TwStyleRightAligned},
    {1042, TwControlEdit, nullptr, 58, 20, 40, 14, kDigits},
    {1040, TwControlUpDown, nullptr, 99, 21, 10, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 102, 23, 24, 12, 0},
    {kStatic, TwControlStatic, "세로(&V):", 11, 39, 43, 10, TwStyleRightAligned},
    {1003, TwControlEdit, nullptr, 58, 37, 40, 14, kDigits},
    {1041, TwControlUpDown, nullptr, 99, 37, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 102, 40, 24, 12, 0},
    {kStatic, TwControlStatic, "기본 영역(&A):", 11, 59, 43, 10, TwStyleRightAligned},
    {1059, TwControlComboBox, nullptr, 58, 57, 71, 60, TwStyleDropDownList},
    {1, TwControlDefaultButton, "확인", 36, 86, 50, 14, 0},
    {2, TwControlButton, "취소", 90, 86, 50, 14, 0},
    {1035, TwControlButton, "?", 7, 85, 14, 15, 0},
};

// Multi-node input: one new topic per line.
constexpr TwDialogControl kMultiNodeInput[] = {
    {1001, TwControlEdit, nullptr, 7, 7, 216, 112, TwStyleMultiLine},
    {1000, TwControlButton, "확인", 119, 127, 50, 14, 0},
    {2, TwControlButton, "취소", 173, 127, 50, 14, 0},
    {1035, TwControlButton, "?", 7, 126, 14, 15, 0},
};

// The introduction: the program's icon (128), two sentences, the box that stops the offer, OK and Cancel.
constexpr TwDialogControl kIntroduction[] = {
    {128, TwControlStatic, nullptr, 10, 10, 21, 20, 0},
    {kStatic, TwControlStatic,
     "Thoughtweaver는 기획, 의사결정 등에 필요로하는 비즈니스 정보를 체계화하여 업무의 생산성을 극대화  할 수 있는 "
     "Visual Business Planning Tool 입니다.",
     40, 10, 183, 36, 0},
    {kStatic, TwControlStatic, "도움말 메뉴의 \"Thoughtweaver 둘러보기\"를 시작합니다.", 40, 50, 183, 20, 0},
    {kStatic, TwControlStatic, nullptr, 7, 74, 216, 1, TwStyleSeparator},
    {1042, TwControlCheckBox, "다음부터 열리지 않습니다.(&O)", 10, 81, 130, 10, 0},
    {1, TwControlDefaultButton, "확인", 119, 97, 50, 14, 0},
    {2, TwControlButton, "취소", 173, 97, 50, 14, 0},
};

// Options: auto-save with its interval, the icon names list, where icons go, the names' reset.
constexpr TwDialogControl kOptions[] = {
    {1265, TwControlCheckBox, "자동 저장(&A)", 10, 10, 70, 10, 0},
    {kStatic, TwControlStatic, "시간 간격(&T):", 88, 11, 52, 10, TwStyleRightAligned},
    {1180, TwControlEdit, nullptr, 143, 8, 30, 14, kDigits},
    {1187, TwControlUpDown, nullptr, 173, 8, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "분", 186, 11, 15, 10, 0},
    {kStatic, TwControlGroupBox, "아이콘", 7, 28, 246, 172, 0},
    {1205, TwControlListView, nullptr, 14, 41, 152, 152, 0},
    {kStatic, TwControlGroupBox, "위치", 173, 38, 73, 70, 0},
    {1207, TwControlRadio, "왼쪽(&L)", 181, 51, 60, 10, 0},
    {1208, TwControlRadio, "오른쪽(&R)", 181, 65, 60, 10, 0},
    {1209, TwControlRadio, "안쪽(&I)", 181, 79, 60, 10, 0},
    {1210, TwControlRadio, "바깥쪽(&O)", 181, 93, 60, 10, 0},
    {1206, TwControlButton, "초기화(&S)", 181, 179, 60, 14, 0},
    {1035, TwControlButton, "?", 7, 207, 14, 15, 0},
    {1, TwControlDefaultButton, "확인", 149, 208, 50, 14, 0},
    {2, TwControlButton, "취소", 203, 208, 50, 14, 0},
};

// The editing keys (kept hidden) and the spacing of new topics.
constexpr uint32_t kHidden = TwStyleHidden;
// Combo boxes need both flags in their one style field. Each row is hidden by its own flag, the
// group box and the labels too, so to show the key settings again the flag has to come off every
// row from the group box at y 140 to the end of the table; clearing it on the group box alone
// would show an empty frame. TwStyleDropDownList has to remain when that is done, or the boxes
// would turn into the plain kind that the find dialog uses for its typed history, with style 0.
constexpr uint32_t kHiddenList = TwStyleHidden | TwStyleDropDownList;
// Two groups stacked in one dialog. The visible one runs from y 7 to 7 + 128 = 135, the hidden one
// from 140 to 140 + 97 = 237, and with a margin of 7 that gives the height of 244 set in
// kOtherDialogs, so the hidden rows still take up room. In the visible group 1311 and 1002 are the
// sibling and parent spacing of the central topic, 1318 and 1003 those of child topics; the
// captions of both pairs are the same, so the ids must not be swapped. The combo boxes are 60 high
// on rows 16 apart, which can't be their closed height. The table has no OK or Cancel row.
constexpr TwDialogControl kToolConfiguration[] = {
    {kStatic, TwControlGroupBox, "노드 간격", 7, 7, 221, 128, 0},
    {kStatic, TwControlStatic, "중심 노드", 15, 20, 60, 10, 0},
    {kStatic, TwControlStatic, "형제 노드 사이의 간격", 25, 34, 92, 10, 0},
    {1311, TwControlEdit, nullptr, 120, 32, 36, 14, kDigits},
    {1312, TwControlUpDown, nullptr, 156, 32, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 170, 34, 20, 10, 0},
    {kStatic, TwControlStatic, "부모 노드 사이의 간격", 25, 50, 92, 10, 0},
    {1002, TwControlEdit, nullptr, 120, 48, 36, 14, kDigits},
    {1313, TwControlUpDown, nullptr, 156, 48, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 170, 50, 20, 10, 0},
    {kStatic, TwControlStatic, "자식 노드", 15, 66, 60, 10, 0},
    {kStatic, TwControlStatic, "형제 노드 사이의 간격", 25, 80, 92, 10, 0},
    {1318, TwControlEdit, nullptr, 120, 78, 36, 14, kDigits},
    {1319, TwControlUpDown, nullptr, 156, 78, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 170, 80, 20, 10, 0},
    {kStatic, TwControlStatic, "부모 노드 사이의 간격", 25, 96, 92, 10, 0},
    {1003, TwControlEdit, nullptr, 120, 94, 36, 14, kDigits},
    {1320, TwControlUpDown, nullptr, 156, 94, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 170, 96, 20, 10, 0},
    {1315, TwControlButton, "초기화(&E)", 164, 114, 56, 14, 0},
    {kStatic, TwControlGroupBox, "키 정의", 7, 140, 221, 97, kHidden},
    {kStatic, TwControlStatic, "자식 노드:", 15, 154, 42, 10, kHidden},
    {1307, TwControlComboBox, nullptr, 60, 152, 50, 60, kHiddenList},
    {kStatic, TwControlStatic, "+", 113, 154, 8, 10, kHidden},
    {1308, TwControlComboBox, nullptr, 123, 152, 50, 60, kHiddenList},
    {kStatic, TwControlStatic, "형제 노드:", 15, 170, 42, 10, kHidden},
    {1305, TwControlComboBox, nullptr, 60, 168, 50, 60, kHiddenList},
    {kStatic, TwControlStatic, "+", 113, 170, 8, 10, kHidden},
    {1306, TwControlComboBox, nullptr, 123, 168, 50, 60, kHiddenList},
    {kStatic, TwControlStatic, "멀티 노드:", 15, 186, 42, 10, kHidden},
    {1309, TwControlComboBox, nullptr, 60, 184, 50, 60, kHiddenList},
    {kStatic, TwControlStatic, "+", 113, 186, 8, 10, kHidden},
    {1310, TwControlComboBox, nullptr, 123, 184, 50, 60, kHiddenList},
    {1177, TwControlButton, "초기화(&R)", 180, 152, 42, 14, kHidden},
    {kStatic, TwControlStatic, "키보드 입력시 개체 생성(&W)", 15, 204, 102, 10, kHidden},
    {1317, TwControlComboBox, nullptr, 120, 202, 60, 60, kHiddenList},
    {kStatic, TwControlStatic, "화면 이동(&M)", 15, 220, 48, 10, kHidden},
    {kStatic, TwControlStatic, "마우스 드래그:", 63, 220, 52, 10, kHidden},
    {1314, TwControlComboBox, nullptr, 115, 218, 42, 60, kHiddenList},
    {1316, TwControlStatic, "+ 왼쪽 버튼", 160, 220, 50, 10, kHidden},
};

// Find and replace: the two history combo boxes, the options, the scope and the buttons.
constexpr TwDialogControl kFindReplace[] = {
    {kStatic, TwControlStatic, "찾기(&F):", 7, 9, 40, 10, 0},
    {1059, TwControlComboBox, nullptr, 50, 7, 130, 80, 0},
    {kStatic, TwControlStatic, "바꾸기(&R):", 7, 27, 40, 10, 0},
    {1060, TwControlComboBox, nullptr, 50, 25, 130, 80, 0},
    {kStatic, TwControlGroupBox, "옵션", 7, 44, 85, 54, 0},
    {1070, TwControlCheckBox, "대소문자 구분(&M)", 13, 56, 76, 10, 0},
    {1071, TwControlCheckBox, "단어 단위로(&W)", 13, 70, 76, 10, 0},
    {1072, TwControlCheckBox, "노트 포함(&N)", 13, 84, 76, 10, 0},
    {kStatic, TwControlGroupBox, "범위", 97, 44, 83, 54, 0},
    {1065, TwControlRadio, "전체(&A)", 103, 56, 72, 10, 0},
    {1066, TwControlRadio, "하위노드(&S)", 103, 70, 72, 10, 0},
    {1067, TwControlRadio, "선택노드(&E)", 103, 84, 72, 10, 0},
    {1016, TwControlDefaultButton, "다음 찾기(&N)", 188, 7, 56, 14, 0},
    {1163, TwControlButton, "바꾸기(&P)", 188, 25, 56, 14, 0},
    {1063, TwControlButton, "모두 바꾸기(&L)", 188, 43, 56, 14, 0},
    {1110, TwControlButton, "닫기(&C)", 188, 61, 56, 14, 0},
    {1035, TwControlButton, "?", 7, 104, 14, 15, 0},
};

// Character map: the font, the grid with its scroll bar, the chosen character and the buttons.
constexpr TwDialogControl kCharacterMap[] = {
    {kStatic, TwControlStatic, "글꼴(&F):", 7, 9, 35, 10, 0},
    {1119, TwControlComboBox, nullptr, 45, 7, 150, 120, TwStyleDropDownList},
    {1123, TwControlCustom, nullptr, 7, 26, 232, 124, 0},
    {1121, TwControlScrollBar, nullptr, 240, 26, 10, 124, 0},
    {kStatic, TwControlStatic, "문자를 선택하십시오:", 7, 159, 80, 10, 0},
    {1124, TwControlEdit, nullptr, 90, 156, 60, 14, 0},
    {1064, TwControlDefaultButton, "삽입(&I)", 160, 156, 45, 14, 0},
    {1, TwControlButton, "닫기", 210, 156, 45, 14, 0},
};

// Gradient: the two colours, the direction and the four arrangements to click.
constexpr TwDialogControl kGradient[] = {
    {kStatic, TwControlStatic, "1번색 (&1):", 7, 10, 42, 10, 0},
    {1059, TwControlButton, nullptr, 52, 7, 60, 14, 0},
    {kStatic, TwControlStatic, "2 번색(&2):", 7, 28, 42, 10, 0},
    {1060, TwControlButton, nullptr, 52, 25, 60, 14, 0},
    {kStatic, TwControlGroupBox, "모양", 7, 44, 105, 50, 0},
    {1051, TwControlRadio, "가로(&H)", 15, 56, 80, 10, 0},
    {1052, TwControlRadio, "세로(&V)", 15, 68, 80, 10, 0},
    {1053, TwControlRadio, "가운데(&C)", 15, 80, 80, 10, 0},
    {kStatic, TwControlGroupBox, "적용", 119, 3, 111, 91, 0},
    {1055, TwControlCustom, nullptr, 126, 14, 47, 36, 0},
    {1056, TwControlCustom, nullptr, 177, 14, 47, 36, 0},
    {1057, TwControlCustom, nullptr, 126, 54, 47, 36, 0},
    {1058, TwControlCustom, nullptr, 177, 54, 47, 36, 0},
    {1, TwControlDefaultButton, "확인", 126, 100, 50, 14, 0},
    {2, TwControlButton, "취소", 180, 100, 50, 14, 0},
};

// The print dialog: printer, print kind, the tiling of the pages, the page range, copies and preview.
constexpr TwDialogControl kPrintOptions[] = {
    {kStatic, TwControlGroupBox, "프린트", 7, 7, 286, 36, 0},
    {kStatic, TwControlStatic, "이름(&N):", 13, 22, 36, 10, TwStyleRightAligned},
    {1139, TwControlComboBox, nullptr, 53, 20, 170, 80, TwStyleDropDownList},
    {1025, TwControlButton, "등록정보(&P)...", 228, 19, 58, 14, TwStyleHidden},
    {kStatic, TwControlGroupBox, "인쇄 형태", 7, 48, 90, 70, 0},
    {1059, TwControlRadio, "맵(&M)", 15, 62, 70, 10, 0},
    {1060, TwControlRadio, "텍스트(&T)", 15, 78, 70, 10, 0},
    {1159, TwControlRadio, "일정(&S)", 15, 94, 70, 10, 0},
    {1009, TwControlGroupBox, "문서 분할", 102, 48, 191, 92, 0},
    {1002, TwControlStatic, "최대 분할 :", 108, 61, 180, 10, 0},
    {1000, TwControlStatic, "비율(&R):", 108, 78, 38, 10, TwStyleRightAligned},
    {1063, TwControlEdit, nullptr, 150, 76, 30, 13, kDigits},
    {1064, TwControlUpDown, nullptr, 181, 76, 9, 13, TwStyleAutoBuddy},
    {1066, TwControlStatic, "%", 193, 78, 10, 10, 0},
    {1013, TwControlStatic, "가로(&H):", 108, 95, 38, 10, TwStyleRightAligned},
    {1061, TwControlEdit, nullptr, 150, 93, 30, 13, kDigits},
    {1065, TwControlUpDown, nullptr, 181, 93, 9, 13, TwStyleAutoBuddy},
    {1001, TwControlStatic, "세로(&V):", 200, 95, 38, 10, TwStyleRightAligned},
    {1062, TwControlEdit, nullptr, 242, 93, 30, 13, kDigits},
    {1049, TwControlUpDown, nullptr, 273, 93, 9, 13, TwStyleAutoBuddy},
    {1042, TwControlCheckBox, "한 페이지 출력(&O)", 108, 112, 88, 10, 0},
    {1043, TwControlCheckBox, "모든 노드 출력(&A)", 108, 125, 88, 10, 0},
    {1044, TwControlCheckBox, "주제별 출력(&U)", 200, 112, 88, 10, 0},
    {kStatic, TwControlGroupBox, "인쇄 범위", 7, 122, 90, 62, 0},
    {1056, TwControlRadio, "모두(&L)", 15, 135, 70, 10, 0},
    {1058, TwControlRadio, "페이지(&G)", 15, 149, 70, 10, 0},
    {1152, TwControlEdit, nullptr, 15, 164, 28, 13, kDigits},
    {kStatic, TwControlStatic, "-", 46, 166, 6, 10, 0},
    {1153, TwControlEdit, nullptr, 54, 164, 28, 13, kDigits},
    {kStatic, TwControlGroupBox, "인쇄 매수", 102, 144, 191, 40, 0},
    {kStatic, TwControlStatic, "매수(&B):", 108, 160, 36, 10, TwStyleRightAligned},
    {1154, TwControlEdit, nullptr, 148, 158, 30, 13, kDigits},
    {1041, TwControlCheckBox, "한부씩 인쇄(&C)", 190, 160, 90, 10, 0},
    {1155, TwControlButton, "미리보기(&W)", 7, 192, 60, 14, 0},
    {1035, TwControlButton, "?", 72, 191, 14, 15, 0},
    {1, TwControlDefaultButton, "확인", 177, 192, 55, 14, 0},
    {2, TwControlButton, "취소", 238, 192, 55, 14, 0},
};

// The status of a running print job: document, printer, port, page, and Cancel.
constexpr TwDialogControl kPrintingStatus[] = {
    {201, TwControlStatic, nullptr, 10, 8, 180, 10, 0},
    {202, TwControlStatic, nullptr, 10, 20, 180, 10, 0},
    {203, TwControlStatic, nullptr, 10, 32, 180, 10, 0},
    {204, TwControlStatic, nullptr, 10, 48, 180, 10, 0},
    {2, TwControlButton, "Cancel", 75, 64, 50, 14, 0},
};

// The web storage's open dialog: the storage tabs (1366, placed by the program), the maps of the
// chosen tab, the name and description.
constexpr TwDialogControl kWebOpen[] = {
    {1366, TwControlCustom, nullptr, 7, 7, 286, 14, 0},
    {1358, TwControlListView, nullptr, 7, 22, 286, 110, 0},
    {kStatic, TwControlStatic, "파일(&N) :", 7, 141, 40, 10, 0},
    {1359, TwControlEdit, nullptr, 50, 139, 186, 14, 0},
    {kStatic, TwControlStatic, "설명(&C) :", 7, 159, 40, 10, 0},
    {1361, TwControlEdit, nullptr, 50, 157, 186, 14, 0},
    {1, TwControlDefaultButton, "열기", 243, 139, 50, 14, 0},
    {2, TwControlButton, "취소", 243, 157, 50, 14, 0},
};

// A web transfer's progress: the name, the percent and the bar (1362, placed by the program).
constexpr TwDialogControl kWebTransfer[] = {
    {1363, TwControlStatic, "파일명 : ", 7, 7, 166, 10, 0},
    {1364, TwControlStatic, "[0%]", 175, 7, 38, 10, TwStyleRightAligned},
    {1362, TwControlCustom, nullptr, 7, 21, 206, 12, 0},
};

// Renaming a stored map and changing its description and share flag.
constexpr TwDialogControl kWebFileProperty[] = {
    {kStatic, TwControlStatic, "원본 파일명 :", 7, 9, 50, 10, 0},
    {1362, TwControlStatic, nullptr, 60, 9, 163, 10, 0},
    {kStatic, TwControlStatic, "파일(&N) :", 7, 27, 50, 10, 0},
    {1359, TwControlEdit, nullptr, 60, 25, 163, 14, 0},
    {kStatic, TwControlStatic, "설명(&C) :", 7, 45, 50, 10, 0},
    {1361, TwControlEdit, nullptr, 60, 43, 163, 14, 0},
    {1360, TwControlCheckBox, "맵 파일 공개(&O)", 60, 63, 100, 10, 0},
    {1, TwControlDefaultButton, "확인", 119, 84, 50, 14, 0},
    {2, TwControlButton, "취소", 173, 84, 50, 14, 0},
};

// The web storage account: the server's information text, ID and password, the sign-up link.
constexpr TwDialogControl kWebServerSetting[] = {
    {1355, TwControlStatic, nullptr, 7, 7, 216, 24, 0},
    {kStatic, TwControlGroupBox, "로그인 정보", 7, 34, 216, 50, 0},
    {kStatic, TwControlStatic, "아이디(&I) :", 15, 49, 50, 10, 0},
    {1356, TwControlEdit, nullptr, 70, 47, 145, 14, 0},
    {kStatic, TwControlStatic, "비밀번호(&P) :", 15, 66, 50, 10, 0},
    {1002, TwControlEdit, nullptr, 70, 64, 145, 14, 0},
    {1358, TwControlStatic, "※ 회원가입", 7, 91, 60, 10, 0},
    {1365, TwControlCheckBox, "정보 저장(&S)", 7, 108, 80, 10, 0},
    {1379, TwControlButton, "프록시 설정(&X)...", 119, 88, 104, 14, 0},
    {1, TwControlDefaultButton, "확인", 119, 106, 50, 14, 0},
    {2, TwControlButton, "취소", 173, 106, 50, 14, 0},
};

// The proxy server, its account and whether it is used.
constexpr TwDialogControl kProxy[] = {
    {kStatic, TwControlGroupBox, "프록시 정보", 7, 7, 186, 80, 0},
    {kStatic, TwControlStatic, "IP 주소(&A): ", 15, 21, 55, 10, 0},
    {1374, TwControlEdit, nullptr, 75, 19, 110, 14, 0},
    {kStatic, TwControlStatic, "포트번호(&P) : ", 15, 38, 55, 10, 0},
    {1375, TwControlEdit, nullptr, 75, 36, 50, 14, kDigits},
    {kStatic, TwControlStatic, "아이디(&I): ", 15, 55, 55, 10, 0},
    {1376, TwControlEdit, nullptr, 75, 53, 110, 14, 0},
    {kStatic, TwControlStatic, "암호(&P): ", 15, 72, 55, 10, 0},
    {1377, TwControlEdit, nullptr, 75, 70, 110, 14, 0},
    {1378, TwControlCheckBox, "프록시 서버를 사용", 7, 94, 100, 10, 0},
    {1, TwControlDefaultButton, "확인", 89, 109, 50, 14, 0},
    {2, TwControlButton, "취소", 143, 109, 50, 14, 0},
};

// Bullet format: the six bullet styles as sample buttons, and Close.
constexpr TwDialogControl kBulletFormat[] = {
    {1046, TwControlButton, nullptr, 7, 7, 80, 56, 0},
    {1049, TwControlButton, nullptr, 91, 7, 80, 56, 0},
    {1050, TwControlButton, nullptr, 175, 7, 80, 56, 0},
    {1051, TwControlButton, nullptr, 7, 67, 80, 56, 0},
    {1052, TwControlButton, nullptr, 91, 67, 80, 56, 0},
    {1053, TwControlButton, nullptr, 175, 67, 80, 56, 0},
    {2, TwControlButton, "닫기(&C)", 205, 130, 50, 14, 0},
};

// The presentation wizard: a picture at the top right beside a white header band with the page's title
// (drawn by the program), a line under the header, the page's choices, and Back, Next and Cancel.
constexpr TwDialogControl kPresentationWizard[] = {
    {1320, TwControlStatic, nullptr, 0, 0, 190, 33, 0},
    {1110, TwControlStatic, nullptr, 190, 0, 60, 33, 0},
    {1108, TwControlStatic, nullptr, 0, 34, 250, 2, TwStyleSeparator},
    {1109, TwControlStatic, nullptr, 0, 120, 250, 2, TwStyleSeparator},
    {1035, TwControlButton, "?", 7, 128, 14, 15, 0},
    {1332, TwControlButton, "< 이전(&B)", 84, 129, 50, 14, 0},
    {1330, TwControlDefaultButton, "다음(&N) >", 136, 129, 50, 14, 0},
    {2, TwControlButton, "취소", 193, 129, 50, 14, 0},
};

// The presentation settings: topics or lines in a tree, the miniature below it, the list buttons, the
// slide list, the page tabs with the settings of the selected slides and the view frame.
constexpr TwDialogControl kPresentationSettings[] = {
    {1062, TwControlCustom, nullptr, 7, 7, 130, 14, 0},
    {1064, TwControlCustom, nullptr, 7, 21, 130, 110, 0},
    {1083, TwControlGroupBox, "미리보기", 7, 135, 130, 97, 0},
    {1023, TwControlCustom, nullptr, 12, 146, 120, 80, 0},
    {1041, TwControlButton, nullptr, 141, 21, 16, 14, 0},
    {1045, TwControlButton, nullptr, 141, 39, 16, 14, 0},
    {1040, TwControlButton, nullptr, 141, 57, 16, 14, 0},
    {1044, TwControlButton, nullptr, 141, 75, 16, 14, 0},
    {1043, TwControlButton, nullptr, 141, 93, 16, 14, 0},
    {1080, TwControlListBox, nullptr, 161, 7, 162, 95, 0},
    {1063, TwControlCustom, nullptr, 161, 106, 162, 14, 0},
    {kStatic, TwControlStatic, "시작(&S):", 163, 126, 34, 10, TwStyleRightAligned},
    {1096, TwControlComboBox, nullptr, 199, 124, 60, 50, TwStyleDropDownList},
    {1077, TwControlEdit, nullptr, 262, 124, 34, 13, kDigits},
    {1076, TwControlUpDown, nullptr, 296, 124, 9, 13, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "초", 300, 126, 14, 10, 0},
    {kStatic, TwControlStatic, "기능(&F):", 163, 142, 34, 10, TwStyleRightAligned},
    {1099, TwControlComboBox, nullptr, 199, 140, 110, 70, TwStyleDropDownList},
    {kStatic, TwControlStatic, "효과(&E):", 163, 158, 34, 10, TwStyleRightAligned},
    {1101, TwControlComboBox, nullptr, 199, 156, 110, 60, TwStyleDropDownList},
    {kStatic, TwControlStatic, "방향(&D):", 163, 174, 34, 10, TwStyleRightAligned},
    {1103, TwControlComboBox, nullptr, 199, 172, 110, 60, TwStyleDropDownList},
    {kStatic, TwControlStatic, "비율(&R):", 163, 192, 34, 10, TwStyleRightAligned},
    {1079, TwControlEdit, nullptr, 199, 190, 36, 13, kDigits},
    {1085, TwControlUpDown, nullptr, 235, 190, 9, 13, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "%", 238, 192, 10, 10, 0},
    {1088, TwControlButton, "고정(&I)", 252, 189, 34, 14, 0},
    {1089, TwControlButton, "이전(&P)", 289, 189, 34, 14, 0},
    {kStatic, TwControlStatic, "가로(&H):", 163, 210, 34, 10, TwStyleRightAligned},
    {1090, TwControlEdit, nullptr, 199, 208, 40, 13, kDigits},
    {1091, TwControlUpDown, nullptr, 239, 208, 9, 13, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "세로(&V):", 244, 210, 34, 10, TwStyleRightAligned},
    {1092, TwControlEdit, nullptr, 280, 208, 40, 13, kDigits},
    {1093, TwControlUpDown, nullptr, 320, 208, 9, 13, TwStyleAutoBuddy},
    {1035, TwControlButton, "?", 7, 238, 14, 15, 0},
    {1, TwControlDefaultButton, "확인", 212, 238, 55, 14, 0},
    {2, TwControlButton, "취소", 270, 238, 55, 14, 0},
};

// Hyperlinks of a topic: the location with its three pickers, the description, the list of links.
constexpr TwDialogControl kHyperlink[] = {
    {kStatic, TwControlStatic, "위치(&L):", 6, 7, 29, 12, 0},
    {1002, TwControlEdit, nullptr, 40, 7, 194, 12, 0},
    {1102, TwControlButton, "파일(&F)...", 40, 23, 47, 14, 0},
    {1103, TwControlButton, "인터넷 주소(&I)...", 90, 23, 69, 14, 0},
    {1021, TwControlButton, "전자메일주소(&E)...", 162, 23, 72, 14, 0},
    {kStatic, TwControlStatic, "설명(&C):", 4, 41, 31, 12, 0},
    {1101, TwControlEdit, nullptr, 40, 41, 194, 12, 0},
    {1108, TwControlCheckBox, "링크 주소에 상대 경로 사용(&R)", 53, 57, 107, 12, 0},
    {1022, TwControlListBox, nullptr, 7, 73, 228, 61, 0},
    {1062, TwControlButton, "위로(&U)", 7, 140, 44, 14, 0},
    {1063, TwControlButton, "아래로(&W)", 55, 140, 44, 14, 0},
    {1064, TwControlButton, "추가(&A)", 129, 140, 50, 14, 0},
    {1174, TwControlButton, "삭제(&D)", 184, 140, 50, 14, 0},
    {1, TwControlButton, "확인", 129, 166, 50, 14, 0},
    {2, TwControlButton, "취소", 184, 166, 50, 14, 0},
    {1035, TwControlButton, "?", 7, 165, 14, 15, 0},
};

// Sending to a word processor: the template, the style of each topic and note level (the combo box
// opens over a row of the list), and what goes along; the options button is made hidden.
constexpr TwDialogControl kSendToWord[] = {
    {1013, TwControlStatic, "워드 서식 파일(&T) (*.dot)", 7, 7, 160, 8, 0},
    {1033, TwControlEdit, nullptr, 7, 18, 170, 13, 0},
    {1004, TwControlListView, nullptr, 7, 36, 225, 100, 0},
    {1007, TwControlCheckBox, "완료후 워드 실행(&R)", 120, 153, 112, 10, 0},
    {1009, TwControlCheckBox, "클립아트 포함(&C)", 7, 140, 110, 10, 0},
    {1010, TwControlCheckBox, "하이퍼링크 포함(&H)", 120, 140, 112, 10, 0},
    {1008, TwControlCheckBox, "노트 포함(&N)", 7, 153, 110, 10, 0},
    {1006, TwControlButton, "옵션 >>", 7, 164, 50, 14, TwStyleHidden},
    {1, TwControlDefaultButton, "확인", 128, 164, 50, 14, 0},
    {2, TwControlButton, "취소", 182, 164, 50, 14, 0},
    {1005, TwControlComboBox, nullptr, 7, 36, 100, 120, TwStyleDropDownList | TwStyleHidden},
    {1329, TwControlButton, "찾기(&F)...", 182, 17, 50, 14, 0},
};

// The spell check: the sentence with the unlisted word (1034, a rich text the program places), the
// suggestions, the buttons, the options and the scope.
constexpr TwDialogControl kSpellCheck[] = {
    {kStatic, TwControlStatic, "사전에 없는 단어:", 10, 11, 141, 8, 0},
    {1034, TwControlCustom, nullptr, 7, 24, 155, 46, 0},
    {kStatic, TwControlStatic, "추천 단어:", 10, 76, 57, 8, 0},
    {1165, TwControlListBox, nullptr, 7, 88, 155, 46, 0},
    {1075, TwControlButton, "시작(&S)", 171, 20, 49, 15, 0},
    {1162, TwControlButton, "건너뛰기(&K)", 171, 40, 49, 15, 0},
    {1163, TwControlButton, "변경(&R)", 171, 60, 49, 15, 0},
    {1110, TwControlButton, "닫기(&C)", 171, 80, 49, 15, 0},
    {kStatic, TwControlGroupBox, "옵션", 7, 141, 83, 61, 0},
    {1166, TwControlCheckBox, "노트 포함(&N)", 14, 154, 60, 10, 0},
    {1167, TwControlCheckBox, "링크된 맵 포함(&M)", 14, 169, 69, 10, TwStyleHidden},
    {kStatic, TwControlGroupBox, "범위", 97, 141, 103, 61, 0},
    {1065, TwControlRadio, "모든 개체(&A)", 104, 154, 85, 10, 0},
    {1067, TwControlRadio, "선택 노드만(&S)", 104, 169, 85, 10, 0},
    {1066, TwControlRadio, "선택 노드와 자식 노드(&U)", 104, 184, 90, 10, 0},
    {1035, TwControlButton, "?", 204, 187, 16, 15, 0},
};

// E-mail addresses of the address book: names and addresses with check boxes.
constexpr TwDialogControl kEmailAddress[] = {
    {1023, TwControlListView, nullptr, 7, 7, 211, 154, 0},
    {1, TwControlDefaultButton, "확인", 114, 166, 50, 14, 0},
    {2, TwControlButton, "취소", 168, 166, 50, 14, 0},
    {1035, TwControlButton, "?", 7, 165, 13, 15, 0},
};

// The internet address: the address box, go, the browser's buttons, taking the address, and the place
// of the browser (1022, hidden; the program puts the browser there).
constexpr TwDialogControl kInternetAddress[] = {
    {kStatic, TwControlStatic, "주소(&T):", 5, 9, 32, 8, TwStyleRightAligned},
    {1002, TwControlEdit, nullptr, 41, 7, 181, 12, 0},
    {1024, TwControlButton, "이동(&G)", 225, 5, 36, 16, 0},
    {1062, TwControlButton, "이전", 263, 5, 18, 16, 0},
    {1063, TwControlButton, "다음", 282, 5, 18, 16, 0},
    {1064, TwControlButton, "중지", 301, 5, 18, 16, 0},
    {1066, TwControlButton, "새로고침", 319, 5, 18, 16, 0},
    {1065, TwControlButton, "기본 페이지", 338, 5, 18, 16, 0},
    {1023, TwControlDefaultButton, "주소 얻어오기(&A)", 358, 5, 57, 16, 0},
    {1022, TwControlStatic, nullptr, 31, 27, 384, 331, TwStyleHidden},
};

// Builds the entry of a dialog that has controls. The array is taken by reference, so the compiler
// deduces N from the table itself: kPrintingStatus with its five rows gives N = 5, and adding a
// sixth row needs no other edit. Passing a pointer would lose the length. An array can't have zero
// elements, which is why dialogs without controls are written out by hand in kOtherDialogs with a
// null pointer and a count of 0. The caption may be null, as for 30722. Width and height are
// passed in, not worked out from the rows.
template <std::size_t N>
constexpr TwDialog Layout(uint32_t id, const char* caption, int16_t width, int16_t height,
                          const TwDialogControl (&controls)[N])
{
    // Only the address of the controls goes into the entry, not a copy, so the array must outlive
    // each use of the entry; the constexpr tables at namespace scope do, a local array would not.
    // The order of the values has to match the fields of TwDialog, since they are set by position.
    // The second field is null for each dialog made here. The face and the 9 are repeated in the
    // hand-written rows of kOtherDialogs, so change them in both places to keep these dialogs
    // alike.
    return {id, nullptr, caption, width, height, kFace, 9, controls, uint32_t(N)};
}

// The dialogs defined in this file, by rising id; keep the ids distinct, as nothing here checks
// them. Rows in braces carry an id and perhaps a caption, but size 0 by 0 and no controls, so code
// that walks the controls must go by the count. The size belongs to the table beside it: the find
// dialog is 251 wide because its buttons end at 188 + 56 = 244 and a margin of 7 follows. Moving a
// control outwards means widening the dialog here too. 249 and 30753 share kWebTransfer, so an
// edit to that table changes both.
constexpr TwDialog kOtherDialogs[] = {
    Layout(136, "찾기 & 바꾸기", 251, 124, kFindReplace),
    Layout(139, "사용자 정의 비율", 135, 49, kZoomRatio),
    Layout(141, "멀티 노드 입력", 230, 148, kMultiNodeInput),
    Layout(142, "하이퍼링크 설정", 242, 187, kHyperlink),
    {152, nullptr, nullptr, 0, 0, kFace, 9, nullptr, 0},
    Layout(153, "맞춤법 검사", 227, 209, kSpellCheck),
    {155, nullptr, "하이퍼링크 테스트", 0, 0, kFace, 9, nullptr, 0},
    {163, nullptr, nullptr, 0, 0, kFace, 9, nullptr, 0},
    {165, nullptr, "파일 목록", 0, 0, kFace, 9, nullptr, 0},
    Layout(172, "인터넷 주소", 421, 365, kInternetAddress),
    Layout(173, "전자 메일 주소", 225, 187, kEmailAddress),
    Layout(188, "화면 캡쳐", 147, 107, kCaptureSize),
    Layout(189, "프리젠테이션 설정", 330, 258, kPresentationSettings),
    Layout(201, "프리젠테이션 마법사", 250, 150, kPresentationWizard),
    Layout(203, "문자코드표", 262, 177, kCharacterMap),
    Layout(222, "설정", 235, 244, kToolConfiguration),
    Layout(247, "웹 서버 설정", 230, 127, kWebServerSetting),
    Layout(249, "웹 파일 저장", 220, 40, kWebTransfer),
    Layout(1298, "인쇄", 300, 212, kPrintOptions),
    {30721, nullptr, "New", 0, 0, kFace, 9, nullptr, 0},
    Layout(30722, nullptr, 200, 86, kPrintingStatus),
    {30723, nullptr, nullptr, 0, 0, kFace, 9, nullptr, 0},
    {30724, nullptr, nullptr, 0, 0, kFace, 9, nullptr, 0},
    {30727, nullptr, "언어 선택", 0, 0, kFace, 9, nullptr, 0},
    Layout(30731, "뷸렛 서식", 262, 151, kBulletFormat),
    Layout(30732, "그라데이션", 237, 121, kGradient),
    Layout(30733, "Thoughtweaver 보기", 230, 118, kIntroduction),
    Layout(30734, "워드로 보내기", 239, 182, kSendToWord),
    {30735, nullptr, "파워포인트 보내기", 0, 0, kFace, 9, nullptr, 0},
    Layout(30737, "옵션", 260, 229, kOptions),
    {30743, nullptr, nullptr, 0, 0, kFace, 9, nullptr, 0},
    {30745, nullptr, "이동/복사", 0, 0, kFace, 9, nullptr, 0},
    {30748, nullptr, nullptr, 0, 0, kFace, 9, nullptr, 0},
    Layout(30752, "웹 파일 열기", 300, 178, kWebOpen),
    Layout(30753, "웹 파일 열기", 220, 40, kWebTransfer),
    Layout(30755, "웹 파일 이름 및 속성 변경", 230, 105, kWebFileProperty),
    Layout(30756, "프록시 설정", 200, 130, kProxy),
};

} // namespace

// Gives the complete list of dialogs, those of this file together with the shared ones. The list
// is put together on the first call and later calls return the same one, so pointers to its
// entries stay good until the program's static objects are destroyed at exit. The caller gets a
// view and must not free or change anything. To add a dialog, write its control table above and a
// row in kOtherDialogs; nothing in this function has to change. A new group kept in another source
// needs its own table in the list below.
Table<TwDialog> Dialogs()
{
    // The vector is static because the returned table refers to its elements; as a plain local it
    // would be gone on return. C++ runs the initialiser once, even when several threads make the
    // first call together, but a function called in it must not call Dialogs() in turn, as
    // re-entering the initialiser is undefined. AboutDialog() and WebSaveDialog() each give one
    // dialog by reference, so its address with a length of 1 makes it a table like the rest. The
    // vector holds its own TwDialog entries, yet their captions and controls are still pointers
    // into the constant tables. The joined list follows the order of the parts, so don't count on
    // it being sorted by id.
    static const std::vector<TwDialog> dialogs =
        Joined({Table<TwDialog>{&AboutDialog(), 1}, MakeTable(kOtherDialogs), Table<TwDialog>{&WebSaveDialog(), 1},
                ScheduleDialogs(), DocumentDialogs(), FormatDialogs()});
    // The vector is const and so is not resized after it is built, which keeps the address and the
    // count handed out here valid for every caller. Returning the table by value copies just that
    // small description, not the entries.
    return TableOf(dialogs);
}

} // namespace twres
