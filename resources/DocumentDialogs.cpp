// The layouts of the document's own dialogs: its properties sheet's pages and the template dialogs.
#include "resources/SharedResources.h"

#include <iterator>
#include <vector>

namespace twres {

namespace {

constexpr const char* kFace = kDialogFace;
constexpr uint32_t kStatic = 65535;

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

template <std::size_t N>
constexpr TwDialog Layout(uint32_t id, const char* caption, int16_t width, int16_t height,
                          const TwDialogControl (&controls)[N])
{
    return {id, nullptr, caption, width, height, kFace, 9, controls, uint32_t(N)};
}

constexpr TwDialog kDocumentDialogs[] = {
    Layout(135, "문서 정보", 230, 274, kFileInformation),
    Layout(245, "템플릿 이름 바꾸기", 200, 69, kTemplateRename),
    Layout(30749, "새 파일 템플릿 선택", 250, 202, kTemplateChooser),
    Layout(30751, "템플릿으로 저장", 250, 229, kTemplateSave),
};

} // namespace

Table<TwDialog> DocumentDialogs()
{
    return MakeTable(kDocumentDialogs);
}

} // namespace twres
