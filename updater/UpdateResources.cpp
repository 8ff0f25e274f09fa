/*
 * Keeps the update program's texts and dialog layouts as constant tables and ties them into one
 * module record. The record is built on the first call and then handed out by reference. Each
 * dialog row takes its control count from std::size, so a control can be added without changing a
 * number elsewhere.
 */
#include "updater/UpdateResources.h"

#include "resources/SharedResources.h"

#include <iterator>

namespace {

// Ascending ids, as the lookup by id expects.
constexpr TwStringEntry kStrings[] = {
    {101, "Thoughtweaver Update 정보(&A)..."},
    {102, "Thoughtweaver Update"},
    {103, "업데이트를 중단하시면 프로그램 실행이 안될 수 있습니다.\r\n정말 종료하시겠습니까?"},
    {104, "- %s : 완료"},
    {105, "- %s : 전송 실패"},
    {106, "업데이트를 실패했습니다."},
    {107, "닫기"},
    {108, "%s Ver%.1f Build %d"},
    {109, "%s 제품이 설치되지 않았습니다."},
    {111, "%s 폴더를 생성하는데 실패했습니다."},
    {116, "%s 파일을 불러오는데 실패했습니다."},
    {118, "업데이트가 중단되었습니다."},
    {119, "%s 파일을 업데이트하는데 실패했습니다."},
    {121, "업데이트 현황"},
    {122, "업데이트가 완료되었습니다."},
    {130, "%s 파일이 업데이트 정보와 다릅니다. 아무 파일도 바꾸지 않았습니다."},
    {131, "업데이트 정보의 %s 파일이 설치 폴더 밖을 가리킵니다. 업데이트하지 않습니다."},
    {132, "%s 폴더에 쓸 수 없습니다. 시스템에 설치된 프로그램은 시스템의 패키지 관리자나 설치 프로그램으로 "
          "업데이트하십시오."},
};

// Each side keeps a margin of 7 units in the 242 by 160 dialog: the group box ends at 7 + 228 =
// 235 and the button at 185 + 50 = 235 and 141 + 12 = 153. Rows with the id 65535 share it, so
// that id cannot pick out one control.
constexpr TwDialogControl kProgressControls[] = {
    {65535, TwControlGroupBox, "파일 전송", 7, 6, 228, 58, 0},
    {65535, TwControlStatic, "파일명:", 12, 23, 26, 9, TwStyleRightAligned},
    {1002, TwControlEdit, nullptr, 44, 23, 125, 9, 0},
    {1004, TwControlEdit, nullptr, 186, 23, 39, 9, TwStyleRightAligned},
    {1000, TwControlCustom, nullptr, 15, 35, 213, 9, 0},
    {1001, TwControlStatic, "[0%]", 15, 48, 213, 8, 0},
    {1010, TwControlCustom, nullptr, 7, 69, 228, 66, 0},
    {1009, TwControlStatic, "Quenlark", 7, 144, 43, 8, 0},
    {1011, TwControlStatic, "www.quenlark.example", 64, 144, 110, 8, 0},
    {2, TwControlButton, "취소", 185, 141, 50, 12, 0},
};

// The version line ends at 40 + 160 = 200, just before the button at 205; a wider one would run
// under it.
constexpr TwDialogControl kAboutControls[] = {
    {128, TwControlStatic, nullptr, 13, 14, 21, 20, 0},
    {1000, TwControlStatic, nullptr, 40, 11, 160, 8, 0}, // wide enough for the whole version line
    {1, TwControlDefaultButton, "확인", 205, 7, 50, 13, 0},
    {65535, TwControlStatic, "Copyright (C) Quenlark Corporation. All rights reserved.", 40, 26, 215, 8, 0},
};

constexpr TwDialog kDialogs[] = {
    {updateres::kAboutDialog, nullptr, "Thoughtweaver Update 정보", 262, 47, "MS Shell Dlg", 9, kAboutControls,
     std::size(kAboutControls)},
    {updateres::kProgressDialog, nullptr, "Thoughtweaver Update", 242, 160, "MS Shell Dlg", 9, kProgressControls,
     std::size(kProgressControls)},
};

} // namespace

const TwResourceModule& UpdateResourceTables()
{
    // Static because the record keeps its address; a plain local would be gone after the return.
    static constexpr TwVersionInfo kVersion = twres::ProductVersionInfo("Thoughtweaver Update", "twUpdate.exe");
    static const TwResourceModule tables = [] {
        // The braces zero the record, so a field not filled below is null or 0.
        TwResourceModule t{};
        t.abiVersion = TW_RESOURCE_ABI_VERSION;
        t.version = &kVersion;
        twres::Put(t.strings, t.stringCount, twres::MakeTable(kStrings));
        twres::Put(t.dialogs, t.dialogCount, twres::MakeTable(kDialogs));
        twres::Put(t.images, t.imageCount, twres::ProductIcons());
        return t;
    }();
    return tables;
}
