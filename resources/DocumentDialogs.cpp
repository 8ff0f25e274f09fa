// The layouts of the document's own dialogs: its properties sheet's pages.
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

template <std::size_t N>
constexpr TwDialog Layout(uint32_t id, const char* caption, int16_t width, int16_t height,
                          const TwDialogControl (&controls)[N])
{
    return {id, nullptr, caption, width, height, kFace, 9, controls, uint32_t(N)};
}

constexpr TwDialog kDocumentDialogs[] = {
    Layout(135, "문서 정보", 230, 274, kFileInformation),
};

} // namespace

Table<TwDialog> DocumentDialogs()
{
    return MakeTable(kDocumentDialogs);
}

} // namespace twres
