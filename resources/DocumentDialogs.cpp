// The layouts of the document's own dialogs: its properties sheet's pages and the template dialogs.
#include "resources/SharedResources.h"

#include <iterator>
#include <vector>

namespace twres {

namespace {

// Layout puts this face into the dialogs it builds, so a change of kDialogFace reaches them
// without touching a table. The const protects the characters and constexpr fixes the pointer, so
// kDialogFace has to be usable in a constant expression; a face chosen at run time would stop
// kDocumentDialogs from compiling. The unnamed namespace keeps the name local, which is why
// FormatDialogs.cpp can define a kFace of its own.
constexpr const char* kFace = kDialogFace;
// The id shared by labels, group boxes and separator lines, which have no id of their own. It
// occurs many times in one table, so a lookup by it cannot single out a control; one that code
// must fill, read or hide needs a distinct id. The information page shows the split: the caption
// "종류:" at x 10 uses kStatic, while the static beside it at x 58 has id 1012 and no text yet. The
// value is the largest that fits 16 bits, and giving it to a working control would merge that
// control with the labels.
constexpr uint32_t kStatic = 65535;
// In these tables an edit with kDigits is followed directly by an up-down with TwStyleAutoBuddy.
// Keep the two adjacent and in that order: Win32 auto-buddy pairs an up-down with the control just
// before it, so a label put between them would break the pair. The positions are matched by hand:
// edit 1311 starts at x 64 and is 26 wide, so up-down 1312 starts at 64 + 26 = 90, with the same y
// and height. Widening an edit means moving its up-down by the same amount. A row has no place for
// a range or a start value.
constexpr uint32_t kDigits = TwStyleDigitsOnly | TwStyleRightAligned;

// The map's defaults: branch colours (a palette or one fixed colour), background and spacing.
constexpr TwDialogControl kMapDefaults[] = {
    {kStatic, TwControlGroupBox, "노드 선색", 7, 7, 216, 124, 0},
    {1181, TwControlRadio, "사용자 정의(&C)", 14, 20, 72, 10, 0},
    {1184, TwControlRadio, "고정(&X)", 14, 79, 50, 10, 0},
    {1351, TwControlComboBox, nullptr, 90, 18, 126, 120, TwStyleDropDownList},
    {kStatic, TwControlStatic, "1", 14, 40, 9, 10, TwStyleRightAligned},
    {1250, TwControlButton, nullptr, 24, 38, 22, 14, 0},
    {kStatic, TwControlStatic, "2", 48, 40, 9, 10, TwStyleRightAligned},
    {1251, TwControlButton, nullptr, 58, 38, 22, 14, 0},
    {kStatic, TwControlStatic, "3", 82, 40, 9, 10, TwStyleRightAligned},
    {1252, TwControlButton, nullptr, 92, 38, 22, 14, 0},
    {kStatic, TwControlStatic, "4", 116, 40, 9, 10, TwStyleRightAligned},
    {1253, TwControlButton, nullptr, 126, 38, 22, 14, 0},
    {kStatic, TwControlStatic, "5", 150, 40, 9, 10, TwStyleRightAligned},
    {1254, TwControlButton, nullptr, 160, 38, 22, 14, 0},
    {kStatic, TwControlStatic, "6", 184, 40, 9, 10, TwStyleRightAligned},
    {1255, TwControlButton, nullptr, 194, 38, 22, 14, 0},
    {kStatic, TwControlStatic, "7", 14, 58, 9, 10, TwStyleRightAligned},
    {1256, TwControlButton, nullptr, 24, 56, 22, 14, 0},
    {kStatic, TwControlStatic, "8", 48, 58, 9, 10, TwStyleRightAligned},
    {1257, TwControlButton, nullptr, 58, 56, 22, 14, 0},
    {kStatic, TwControlStatic, "9", 82, 58, 9, 10, TwStyleRightAligned},
    {1258, TwControlButton, nullptr, 92, 56, 22, 14, 0},
    {kStatic, TwControlStatic, "10", 116, 58, 9, 10, TwStyleRightAligned},
    {1259, TwControlButton, nullptr, 126, 56, 22, 14, 0},
    {kStatic, TwControlStatic, "11", 150, 58, 9, 10, TwStyleRightAligned},
    {1260, TwControlButton, nullptr, 160, 56, 22, 14, 0},
    {kStatic, TwControlStatic, "12", 184, 58, 9, 10, TwStyleRightAligned},
    {1261, TwControlButton, nullptr, 194, 56, 22, 14, 0},
    {1262, TwControlButton, nullptr, 70, 77, 48, 14, 0},
    {kStatic, TwControlGroupBox, "색 적용", 14, 96, 202, 28, 0},
    {1185, TwControlRadio, "노드선에만 적용(&N)", 20, 108, 86, 10, 0},
    {1186, TwControlRadio, "노드선과 문자열에 적용(&T)", 108, 108, 106, 10, 0},
    {kStatic, TwControlGroupBox, "일반", 7, 135, 216, 44, 0},
    {kStatic, TwControlStatic, "바탕색(&G):", 14, 149, 50, 10, 0},
    {1263, TwControlButton, nullptr, 70, 147, 48, 14, 0},
    {1337, TwControlCheckBox, "글꼴 크기 자동 조절(&U)", 14, 165, 120, 10, 0},
    {kStatic, TwControlGroupBox, "노드 간격", 7, 183, 216, 84, 0},
    {kStatic, TwControlStatic, "중심 노드", 14, 195, 60, 10, 0},
    {kStatic, TwControlStatic, "형제 노드와\n사이 간격(&S):", 14, 207, 48, 18, 0},
    {1311, TwControlEdit, nullptr, 64, 209, 26, 14, kDigits},
    {1312, TwControlUpDown, nullptr, 90, 209, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 101, 212, 14, 10, 0},
    {kStatic, TwControlStatic, "부모 노드와 간격(&P):", 14, 229, 48, 18, 0},
    {1318, TwControlEdit, nullptr, 64, 231, 26, 14, kDigits},
    {1319, TwControlUpDown, nullptr, 90, 231, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 101, 234, 14, 10, 0},
    {kStatic, TwControlStatic, "자식 노드", 116, 195, 60, 10, 0},
    {kStatic, TwControlStatic, "형제 노드와\n사이 간격(&I):", 116, 207, 44, 18, 0},
    {1002, TwControlEdit, nullptr, 162, 209, 26, 14, kDigits},
    {1313, TwControlUpDown, nullptr, 188, 209, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 199, 212, 18, 10, 0},
    {kStatic, TwControlStatic, "부모 노드와 간격(&A):", 116, 229, 44, 18, 0},
    {1003, TwControlEdit, nullptr, 162, 231, 26, 14, kDigits},
    {1320, TwControlUpDown, nullptr, 188, 231, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 199, 234, 18, 10, 0},
};

// The defaults of branch lines: layout direction, line kind and width, bend, arrows, attachment.
constexpr TwDialogControl kBranchLineDefaults[] = {
    {kStatic, TwControlGroupBox, "정렬", 7, 7, 216, 30, 0},
    {kStatic, TwControlStatic, "방향(&C):", 14, 20, 40, 10, 0},
    {1336, TwControlComboBox, nullptr, 58, 18, 100, 120, TwStyleDropDownList},
    {kStatic, TwControlGroupBox, "선", 7, 41, 105, 50, 0},
    {kStatic, TwControlStatic, "종류(&P):", 14, 55, 34, 10, 0},
    {1040, TwControlButton, nullptr, 50, 53, 56, 14, 0},
    {kStatic, TwControlStatic, "굵기(&I):", 14, 73, 34, 10, 0},
    {1041, TwControlButton, nullptr, 50, 71, 56, 14, 0},
    {kStatic, TwControlGroupBox, "사용자 굵기", 118, 41, 105, 50, 0},
    {kStatic, TwControlStatic, "시작(&S):", 124, 55, 38, 10, 0},
    {1332, TwControlEdit, nullptr, 166, 53, 30, 14, kDigits},
    {1047, TwControlUpDown, nullptr, 196, 53, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "가운데(&E):", 124, 73, 38, 10, 0},
    {1002, TwControlEdit, nullptr, 166, 71, 30, 14, kDigits},
    {1048, TwControlUpDown, nullptr, 196, 71, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlGroupBox, "굴곡", 7, 95, 105, 58, 0},
    {1141, TwControlRadio, "직각(&R)", 14, 107, 90, 12, 0},
    {1149, TwControlRadio, "직선(&A)", 14, 121, 90, 12, 0},
    {1140, TwControlRadio, "곡선(&U)", 14, 135, 90, 12, 0},
    {kStatic, TwControlGroupBox, "화살표", 118, 95, 105, 58, 0},
    {1224, TwControlCheckBox, "시작점(&T)", 124, 107, 90, 12, 0},
    {1133, TwControlCheckBox, "끝점(&D)", 124, 121, 90, 12, 0},
    {kStatic, TwControlGroupBox, "위치", 7, 157, 216, 66, 0},
    {kStatic, TwControlStatic, "중심 노드선(&O):", 14, 171, 60, 10, 0},
    {1344, TwControlComboBox, nullptr, 78, 169, 90, 80, TwStyleDropDownList},
    {kStatic, TwControlStatic, "첫째 노드선(&H):", 14, 189, 60, 10, 0},
    {1345, TwControlComboBox, nullptr, 78, 187, 90, 80, TwStyleDropDownList},
    {1338, TwControlCheckBox, "밑줄(&L)", 14, 206, 80, 10, 0},
};

// The default format of new topics: font, colours, margins and the background object.
constexpr TwDialogControl kTopicDefaults[] = {
    {kStatic, TwControlGroupBox, "글꼴", 7, 7, 216, 98, 0},
    {kStatic, TwControlStatic, "글꼴(&F):", 14, 20, 34, 10, 0},
    {1125, TwControlComboBox, nullptr, 50, 18, 100, 120, TwStyleDropDownList},
    {kStatic, TwControlStatic, "크기(&S):", 156, 20, 24, 10, 0},
    {1126, TwControlComboBox, nullptr, 182, 18, 34, 120, 0},
    {1127, TwControlCheckBox, "굵게(&B)", 14, 38, 46, 12, 0},
    {1115, TwControlCheckBox, "이탈릭(&I)", 62, 38, 50, 12, 0},
    {1117, TwControlCheckBox, "밑줄(&U)", 114, 38, 46, 12, 0},
    {1116, TwControlCheckBox, "취소선(&E)", 162, 38, 54, 12, 0},
    {1118, TwControlRadio, "왼쪽(&L)", 14, 56, 50, 10, 0},
    {1120, TwControlRadio, "가운데(&C)", 68, 56, 50, 10, 0},
    {1119, TwControlRadio, "오른쪽(&R)", 122, 56, 50, 10, 0},
    {kStatic, TwControlStatic, "글꼴색(&X):", 14, 76, 40, 10, 0},
    {1211, TwControlButton, nullptr, 56, 74, 48, 14, 0},
    {kStatic, TwControlStatic, "배경색(&G):", 114, 76, 40, 10, 0},
    {1212, TwControlButton, nullptr, 156, 74, 48, 14, 0},
    {kStatic, TwControlGroupBox, "여백", 7, 109, 216, 30, 0},
    {kStatic, TwControlStatic, "가로(&W):", 14, 122, 30, 10, 0},
    {1340, TwControlEdit, nullptr, 46, 120, 28, 14, kDigits},
    {1342, TwControlUpDown, nullptr, 74, 120, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 86, 122, 18, 10, 0},
    {kStatic, TwControlStatic, "세로(&H):", 114, 122, 30, 10, 0},
    {1341, TwControlEdit, nullptr, 146, 120, 28, 14, kDigits},
    {1343, TwControlUpDown, nullptr, 174, 120, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "픽셀", 186, 122, 18, 10, 0},
    {kStatic, TwControlGroupBox, "배경개체", 7, 143, 216, 124, 0},
    {1100, TwControlRadio, "없음(&N)", 14, 156, 50, 10, 0},
    {1101, TwControlRadio, "도형(&P)", 14, 170, 50, 10, 0},
    {1102, TwControlRadio, "클립아트(&M)", 14, 226, 60, 10, 0},
    {kStatic, TwControlStatic, "종류(&Y):", 24, 186, 40, 10, 0},
    {1339, TwControlComboBox, nullptr, 66, 184, 80, 120, TwStyleDropDownList},
    {kStatic, TwControlStatic, "외곽선(&O):", 24, 204, 40, 10, 0},
    {1037, TwControlButton, nullptr, 66, 202, 40, 14, 0},
    {kStatic, TwControlStatic, "채우기(&K):", 112, 204, 34, 10, 0},
    {1038, TwControlButton, nullptr, 148, 202, 40, 14, 0},
    {kStatic, TwControlStatic, "굵기(&T):", 112, 186, 34, 10, 0},
    {1039, TwControlButton, nullptr, 148, 184, 40, 14, 0},
    {1061, TwControlButton, "찾기(&D)...", 24, 242, 50, 14, 0},
    {1338, TwControlStatic, nullptr, 150, 222, 66, 40, 0},
};

// The defaults of printing: what the page shows, the logo, the fonts and indents of text printouts.
constexpr TwDialogControl kPrintDefaults[] = {
    {kStatic, TwControlGroupBox, "문서", 7, 7, 216, 64, 0},
    {1034, TwControlCheckBox, "외곽선(&O)", 14, 20, 60, 10, 0},
    {1035, TwControlCheckBox, "바탕색(&G)", 80, 20, 60, 10, 0},
    {1036, TwControlCheckBox, "정보 테이블(&I)", 146, 20, 72, 10, 0},
    {kStatic, TwControlStatic, "로고(&L):", 14, 38, 30, 10, 0},
    {1021, TwControlEdit, nullptr, 46, 36, 170, 14, 0},
    {1038, TwControlButton, "찾기(&F)...", 166, 53, 50, 14, 0},
    {kStatic, TwControlGroupBox, "문자열", 7, 75, 216, 150, 0},
    {kStatic, TwControlStatic, "노드 글꼴(&T):", 14, 90, 50, 10, 0},
    {1041, TwControlButton, nullptr, 66, 88, 150, 14, 0},
    {kStatic, TwControlStatic, "노트 글꼴(&E):", 14, 108, 50, 10, 0},
    {1272, TwControlButton, nullptr, 66, 106, 150, 14, 0},
    {1043, TwControlCheckBox, "노드 문자열 들여쓰기(&D):", 14, 128, 110, 10, 0},
    {kStatic, TwControlStatic, "들여쓰기 양(&V)", 24, 144, 60, 10, 0},
    {1049, TwControlEdit, nullptr, 88, 142, 30, 14, kDigits},
    {1270, TwControlUpDown, nullptr, 118, 142, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "문자", 130, 144, 20, 10, 0},
    {1044, TwControlCheckBox, "노트 들여쓰기(&N):", 14, 164, 110, 10, 0},
    {kStatic, TwControlStatic, "들여쓰기 양(&U)", 24, 180, 60, 10, 0},
    {1050, TwControlEdit, nullptr, 88, 178, 30, 14, kDigits},
    {1271, TwControlUpDown, nullptr, 118, 178, 9, 14, TwStyleAutoBuddy},
    {kStatic, TwControlStatic, "문자", 130, 180, 20, 10, 0},
    {1045, TwControlCheckBox, "자동 번호 부여(&A)", 14, 202, 100, 10, 0},
};

// The file's details above its five information texts.
constexpr TwDialogControl kFileInformation[] = {
    {128, TwControlStatic, nullptr, 10, 8, 21, 20, 0},
    {1020, TwControlEdit, nullptr, 40, 11, 180, 14, 0},
    {kStatic, TwControlStatic, nullptr, 7, 32, 216, 1, TwStyleSeparator},
    {kStatic, TwControlStatic, "종류:", 10, 40, 44, 10, 0},
    {1012, TwControlStatic, nullptr, 58, 40, 162, 10, 0},
    {kStatic, TwControlStatic, "위치:", 10, 53, 44, 10, 0},
    {1010, TwControlStatic, nullptr, 58, 53, 162, 10, 0},
    {kStatic, TwControlStatic, "크기:", 10, 66, 44, 10, 0},
    {1011, TwControlStatic, nullptr, 58, 66, 162, 10, 0},
    {kStatic, TwControlStatic, "버전:", 10, 79, 44, 10, 0},
    {1015, TwControlStatic, nullptr, 58, 79, 162, 10, 0},
    {kStatic, TwControlStatic, nullptr, 7, 94, 216, 1, TwStyleSeparator},
    {kStatic, TwControlStatic, "만들어진 날 :", 10, 102, 44, 10, 0},
    {1009, TwControlStatic, nullptr, 58, 102, 162, 10, 0},
    {kStatic, TwControlStatic, "수정된 날:", 10, 115, 44, 10, 0},
    {1014, TwControlStatic, nullptr, 58, 115, 162, 10, 0},
    {kStatic, TwControlStatic, "사용된 날:", 10, 128, 44, 10, 0},
    {1013, TwControlStatic, nullptr, 58, 128, 162, 10, 0},
    {kStatic, TwControlStatic, nullptr, 7, 143, 216, 1, TwStyleSeparator},
    {kStatic, TwControlStatic, "제목(&T):", 10, 153, 44, 10, 0},
    {1054, TwControlEdit, nullptr, 58, 151, 162, 14, 0},
    {kStatic, TwControlStatic, "키워드(&K):", 10, 171, 44, 10, 0},
    {1055, TwControlEdit, nullptr, 58, 169, 162, 14, 0},
    {kStatic, TwControlStatic, "작성자(&A):", 10, 189, 44, 10, 0},
    {1058, TwControlEdit, nullptr, 58, 187, 162, 14, 0},
    {kStatic, TwControlStatic, "부서(&D):", 10, 207, 44, 10, 0},
    {1056, TwControlEdit, nullptr, 58, 205, 162, 14, 0},
    {kStatic, TwControlStatic, "설명(&C):", 10, 225, 44, 10, 0},
    {1057, TwControlEdit, nullptr, 58, 223, 162, 44, TwStyleMultiLine},
};

// Choosing a template for a new map.
constexpr TwDialogControl kTemplateChooser[] = {
    {1333, TwControlListBox, nullptr, 7, 7, 236, 140, 0},
    {kStatic, TwControlStatic, "\"템플릿으로 저장\"을 하시면 새로운 템플릿을 생성할 수 있습니다.", 7, 152, 236, 10, 0},
    {1042, TwControlCheckBox, "시작할 때 이 대화상자를 열지 않습니다.(&O)", 7, 166, 180, 10, 0},
    {1035, TwControlButton, "?", 7, 180, 14, 15, 0},
    {1, TwControlDefaultButton, "확인", 139, 181, 50, 14, 0},
    {2, TwControlButton, "취소", 193, 181, 50, 14, 0},
};

// Saving the map as a template, with the existing templates to rename or delete.
constexpr TwDialogControl kTemplateSave[] = {
    {kStatic, TwControlStatic, "템플릿 명(&T):", 7, 9, 50, 10, 0},
    {1349, TwControlEdit, nullptr, 60, 7, 183, 14, 0},
    {kStatic, TwControlGroupBox, "저장할 개체", 7, 26, 236, 26, 0},
    {1346, TwControlRadio, "중심 노드만(&O)", 14, 37, 72, 10, 0},
    {1348, TwControlRadio, "노드만(&N)", 92, 37, 62, 10, 0},
    {1347, TwControlRadio, "모든 개체(&A)", 160, 37, 72, 10, 0},
    {1333, TwControlListBox, nullptr, 7, 58, 164, 142, 0},
    {kStatic, TwControlGroupBox, "관리", 177, 58, 66, 52, 0},
    {1062, TwControlButton, "이름 바꾸기(&R)", 181, 70, 58, 14, 0},
    {1061, TwControlButton, "삭제(&M)", 181, 90, 58, 14, 0},
    {1035, TwControlButton, "?", 7, 207, 14, 15, 0},
    {1, TwControlDefaultButton, "저장(&S)", 139, 208, 50, 14, 0},
    {2, TwControlButton, "취소", 193, 208, 50, 14, 0},
};

// A template's new name.
constexpr TwDialogControl kTemplateRename[] = {
    {kStatic, TwControlStatic, "현재 이름(&C):", 7, 9, 50, 10, 0},
    {1350, TwControlEdit, nullptr, 60, 7, 133, 14, 0},
    {kStatic, TwControlStatic, "새 이름(&N):", 7, 27, 50, 10, 0},
    {1002, TwControlEdit, nullptr, 60, 25, 133, 14, 0},
    {1, TwControlDefaultButton, "확인", 89, 48, 50, 14, 0},
    {2, TwControlButton, "취소", 143, 48, 50, 14, 0},
};

// Opening a map: the desktop's chooser in frame 1119, the map's preview beside it.
constexpr TwDialogControl kOpenFile[] = {
    {1119, TwControlStatic, nullptr, 0, 0, 300, 200, 0},
    {1023, TwControlStatic, nullptr, 306, 8, 130, 96, 0},
    {1025, TwControlCheckBox, "미리보기(&V)", 306, 110, 80, 10, 0},
    {1035, TwControlButton, "?", 422, 182, 14, 15, 0},
};

// Saving a map under another name: the desktop's chooser in frame 1119 and the help button.
constexpr TwDialogControl kSaveFile[] = {
    {1119, TwControlStatic, nullptr, 0, 0, 300, 200, 0},
    {1035, TwControlButton, "?", 7, 204, 14, 15, 0},
};

// Taking the table as a reference to an array lets the compiler deduce N, so adding or removing a
// row needs no count to be kept in step; a plain pointer parameter would lose the length. The
// result points at the rows instead of holding them, so the table passed in must live as long as
// the dialog does. The constexpr tables at namespace scope last for the whole program. An empty
// table cannot be passed, because C++ has no arrays of length zero. Width and height are in the
// same units as the control positions.
template <std::size_t N>
constexpr TwDialog Layout(uint32_t id, const char* caption, int16_t width, int16_t height,
                          const TwDialogControl (&controls)[N])
{
    // The fields are filled by position, so the order here must follow the members of TwDialog.
    // The second stays null, and the face and the 9 after it are fixed, so dialogs built here
    // differ just in id, caption, size and controls. The array decays to a pointer to its first
    // row, which drops the length, and N supplies it again: 6 for kTemplateRename, 2 for
    // kSaveFile. The tables have no end marker, so a reader has to walk the rows by this count.
    return {id, nullptr, caption, width, height, kFace, 9, controls, uint32_t(N)};
}

// Sizes are matched to the controls by hand. In kTemplateRename the buttons end at y 48 + 14 = 62
// and x 143 + 50 = 193, and a margin of 7 gives 200 by 69. The five property pages share 230 by
// 274, so enlarging one means resizing its siblings. Apart from kStatic, control ids are unique
// within a dialog but not across dialogs: 1035 is the help button when opening a map and a check
// box on the print page. Code must know the dialog before it interprets an id.
constexpr TwDialog kDocumentDialogs[] = {
    Layout(130, "열기", 442, 204, kOpenFile),
    Layout(131, "다른 이름으로 저장", 300, 224, kSaveFile),
    Layout(135, "문서 정보", 230, 274, kFileInformation),
    Layout(166, "인쇄", 230, 274, kPrintDefaults),
    Layout(240, "맵", 230, 274, kMapDefaults),
    Layout(242, "노드", 230, 274, kTopicDefaults),
    Layout(243, "노드선", 230, 274, kBranchLineDefaults),
    Layout(245, "템플릿 이름 바꾸기", 200, 69, kTemplateRename),
    Layout(30749, "새 파일 템플릿 선택", 250, 202, kTemplateChooser),
    Layout(30751, "템플릿으로 저장", 250, 229, kTemplateSave),
};

} // namespace

// The one name here with external linkage; the tables, the constants and Layout stay local.
// Callers get the ten layouts as one table, and each entry carries its own id, such as 245 for
// renaming a template, so entries can be told apart without relying on their position. The
// captions and control rows behind an entry last for the whole program, so pointers taken from it
// stay valid after the call.
Table<TwDialog> DocumentDialogs()
{
    // The array is passed without a separate count, so a new Layout line in kDocumentDialogs is
    // picked up here with no further change. Because the array is constexpr, its contents are
    // fixed at compile time and are ready before any start-up code runs. The layouts are constant:
    // a dialog that needs another text or state has to change its controls after it is created,
    // not through this table.
    return MakeTable(kDocumentDialogs);
}

} // namespace twres
