/*
 * Checks the contents of the staged Korean resource module through the lookups the program uses:
 * strings, menus, accelerator keys, tool bars, dialogs and icons. The shared fixture loads a fresh
 * copy of the module for each of its tests and unloads it afterwards, so both direct calls on the
 * module and the global string and dialog functions reach the same data. The loading and naming
 * tests do without that fixture. Expected values are written out as literals, so a change in the
 * module's resources needs the same change here. The last test ties the parts together by
 * requiring a prompt for the commands that menus and tool bars offer.
 */
#include "ResourceModuleSupport.h"

#include "platform/DialogBuilder.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "sheet/StringHelpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <set>
#include <gtest/gtest.h>

namespace {

using resourcetest::ResourceModuleTest;

struct FlatItem {
    int level;
    uint32_t command;
    QString caption;
};

// Lists each node before its children, so the position in the result is the order in which a
// reader meets the items. Separators are written as "-" to match the expected tables below.
void Flatten(const std::vector<tw::MenuNode>& nodes, int level, std::vector<FlatItem>& out)
{
    for (const tw::MenuNode& node : nodes) {
        out.push_back({level, node.command, node.separator ? QStringLiteral("-") : node.caption});
        Flatten(node.children, level + 1, out);
    }
}

TEST_F(ResourceModuleTest, LoadsByFileNameAndBecomesTheStringSource)
{
    EXPECT_EQ(module_->FilePath(), path_);
    EXPECT_EQ(tw::LoadResourceString(61603), QStringLiteral("Thoughtweaver"));
    EXPECT_EQ(tw::LoadResourceString(61625), QStringLiteral("주제"));
    // The ANSI loader returns encoded bytes, so the expected text goes through the same codec
    // instead of being compared as a UTF-8 literal.
    EXPECT_EQ(tw::LoadAnsiResourceString(61626), tw::ToAnsi(QStringLiteral("굴림")));
    // A command's string holds two parts split by a newline, a long description and a short name;
    // the prompt test at the end depends on this form.
    EXPECT_EQ(tw::LoadResourceString(57603), QStringLiteral("현재 열린 문서를 저장합니다.\n저장"));
    EXPECT_FALSE(tw::LoadResourceString(99).has_value());
    EXPECT_EQ(module_->Version().languageId, 1042);
    EXPECT_STREQ(module_->Version().originalFileName, "tweavekor.dll");
}

// Runs without the fixture, so no module is loaded at the start and a failed load has no earlier
// source to fall back on. Two failures are covered: a path that does not exist, as the new
// temporary folder has no "Languages" folder, and a file that exists but is not a library.
TEST(ResourceModuleLoading, MissingOrForeignModuleFailsAndKeepsNoSource)
{
    QTemporaryDir dir;
    EXPECT_FALSE(tw::LoadResourceModule(dir.path() + QStringLiteral("/Languages/libtweavekor.so")));
    EXPECT_EQ(tw::CurrentResourceModule(), nullptr);
    QFile junk(dir.path() + QStringLiteral("/libjunk.so"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    // Closing flushes the text to disk, so Open meets a real file with the wrong content and not
    // an empty one.
    junk.close();
    QString error;
    EXPECT_EQ(tw::ResourceModule::Open(junk.fileName(), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    // A failed Open must not install anything either, so a string that the real module holds stays
    // unavailable.
    EXPECT_FALSE(tw::LoadResourceString(61603).has_value());
}

TEST(ResourceModuleNames, KoreanModuleIsRecognisedWhateverTheCase)
{
    EXPECT_TRUE(tw::IsKoreanModule("tweavekor.dll"));
    EXPECT_TRUE(tw::IsKoreanModule("TWEAVEKOR.DLL"));
    EXPECT_TRUE(tw::IsKoreanModule("TweaveKor.dll"));
    EXPECT_FALSE(tw::IsKoreanModule("tweaveEng.dll"));
    // The ".dll" ending is replaced by ".so" and "lib" is put in front, while the case of the name
    // is kept. The module is thus recognised in any case, but the file name built from it still
    // differs by case.
    EXPECT_EQ(tw::ModuleFileName("tweavekor.dll"), QStringLiteral("libtweavekor.so"));
    EXPECT_EQ(tw::ModuleFileName("TWEAVEKOR.DLL"), QStringLiteral("libTWEAVEKOR.so"));
}

TEST_F(ResourceModuleTest, ListStringsSplitIntoTheirItems)
{
    std::string bars[6];
    // Six captions for six slots give the result 1.
    EXPECT_EQ(SplitResourceString(61655, bars, 6, ','), 1);
    const char* barNames[] = {"표준", "보기", "삽입", "서식", "노드", "보내기"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tw::FromAnsi(bars[i]), QString::fromUtf8(barNames[i]));

    // The panes take the first five of six captions; the sixth names the schedule pane.
    std::string panes[5];
    // The result is 0 because a sixth caption is left over, yet the five slots are filled all the
    // same. A caller must not read 0 as "nothing was stored".
    EXPECT_EQ(SplitResourceString(61656, panes, 5, ','), 0);
    const char* paneNames[] = {"도형", "클립아트", "아이콘", "전체보기", "노트"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tw::FromAnsi(panes[i]), QString::fromUtf8(paneNames[i]));

    std::string icons[99];
    // The result 1 and the check for empty names together show that the list fills all 99 slots.
    EXPECT_EQ(SplitResourceString(61657, icons, 99, ','), 1);
    for (const std::string& name : icons) {
        EXPECT_FALSE(name.empty());
        // The size counts encoded bytes, not characters; staying below 30 leaves one byte for a
        // terminating null.
        EXPECT_LT(name.size(), 30u); // they fill 30-byte records
    }
}

TEST_F(ResourceModuleTest, MainMenuHasEveryCommandInOrder)
{
    std::vector<FlatItem> items;
    Flatten(module_->Menu(129), 0, items);
    QStringList tops;
    // Level 0 picks out the menu bar captions, in order, from the flattened list.
    for (const FlatItem& item : items)
        if (item.level == 0)
            tops << item.caption;
    EXPECT_EQ(tops, (QStringList{"파일(&F)", "편집(&E)", "보기(&V)", "삽입(&I)", "서식(&O)", "일정(&S)", "도구(&T)",
                                 "윈도우(&W)", "도움말(&H)"}));
    // The file menu as it is laid out, with its send-to sub-menu.
    struct Item {
        int level;
        uint32_t command;
        const char* caption;
    };
    // The list starts after the "파일" caption itself and ends with the next top-level entry, "편집",
    // which proves that the file menu has no further items. The sub-menu's own entry has command 0
    // and level 1, and its four items follow at level 2.
    const Item file[] = {
        {1, 33261, "새 문서(&N)\tCtrl+N"}, {1, 57601, "열기(&O)...\tCtrl+O"}, {1, 57602, "닫기(&C)"}, {1, 0, "-"},
        {1, 57603, "저장(&S)\tCtrl+S"}, {1, 57604, "다른 이름으로 저장(&A)..."}, {1, 0, "-"},
        {1, 33274, "웹 파일 저장(&W)..."}, {1, 33275, "웹 파일 열기(&B)..."}, {1, 0, "-"},
        {1, 33263, "템플릿으로 저장(&T)..."}, {1, 33236, "이미지로 저장(&I)..."}, {1, 0, "-"},
        {1, 57605, "페이지 설정(&U)..."}, {1, 57607, "인쇄(&P)...\tCtrl+P"}, {1, 57609, "인쇄 미리보기(&V)"}, {1, 0, "-"},
        {1, 0, "보내기(&E)"}, {2, 32776, "마이크로소프트 워드(&W)..."}, {2, 32777, "마이크로소프트 파워포인트(&P)..."},
        {2, 33108, "마이크로소프트 엑셀(&E)..."}, {2, 33109, "아래아 한글(&H)..."}, {1, 32782, "문서 정보(&D)..."},
        {1, 0, "-"}, {1, 57616, "MRU"}, {1, 0, "-"}, {1, 57665, "종료(&X)"}, {0, 0, "편집(&E)"}};
    // The comparison must be strict: the loop reads items[i + 1], so the flattened menu needs at
    // least one entry more than the expected list.
    ASSERT_GT(items.size(), std::size(file));
    for (size_t i = 0; i < std::size(file); ++i) {
        EXPECT_EQ(items[i + 1].level, file[i].level) << i;
        EXPECT_EQ(items[i + 1].command, file[i].command) << i;
        EXPECT_EQ(items[i + 1].caption, QString::fromUtf8(file[i].caption)) << i;
    }
    // The zoom sub-menu of the view menu, and the last item of the help menu.
    const std::vector<tw::MenuNode> menu = module_->Menu(129);
    // Index 2 is the third caption checked above, "보기", and index 8 further down is the ninth,
    // "도움말".
    const tw::MenuNode& view = menu[2];
    ASSERT_TRUE(view.children[3].popup);
    EXPECT_EQ(view.children[3].caption, QStringLiteral("확대/축소(&Z)"));
    EXPECT_EQ(view.children[3].children.size(), 11u);
    EXPECT_EQ(view.children[3].children[10].command, 32805u);
    EXPECT_EQ(menu[8].children.back().command, 57664u);
}

TEST_F(ResourceModuleTest, ServerAndContainerMenusLeaveOutWhatTheyMust)
{
    // Gathers a menu's commands at every depth into a set. Command 0 gets in through separators
    // and popups, which does no harm because only specific commands are looked up.
    auto commands = [&](uint32_t id) {
        std::vector<FlatItem> items;
        Flatten(module_->Menu(id), 0, items);
        std::set<uint32_t> ids;
        for (const FlatItem& item : items)
            ids.insert(item.command);
        return ids;
    };
    // 33274 and 33275 are the web save and web open items of the file menu checked above; these
    // two menus must not offer them.
    for (uint32_t id : {223u, 225u}) {
        EXPECT_FALSE(commands(id).count(33274)) << id;
        EXPECT_FALSE(commands(id).count(33275)) << id;
    }
    EXPECT_FALSE(commands(224).count(33272));
    EXPECT_FALSE(commands(225).count(33272));
    // The main menu does have 33272, so its absence from 224 and 225 is a real difference between
    // the menus.
    EXPECT_TRUE(commands(128).count(33272));
    // This command is missing from the menu but still has a key: the accelerator test finds it on
    // Ctrl+6.
    EXPECT_FALSE(commands(128).count(33050));
    EXPECT_EQ(module_->Menu(142).size(), 18u);
    EXPECT_EQ(module_->Menu(156).size(), 18u);
    EXPECT_EQ(module_->Menu(156)[16].caption, QStringLiteral("Presentation"));
}

TEST_F(ResourceModuleTest, MainFrameAcceleratorsAreTheFortyKeys)
{
    const std::vector<tw::Accelerator> keys = module_->Accelerators(128);
    ASSERT_EQ(keys.size(), 40u);
    // A sample of the table that covers plain keys, single modifiers and a pair of modifiers. F5
    // appears both alone and with Ctrl under different commands, so a lookup that dropped the
    // modifier would be caught.
    const std::vector<std::pair<QKeyCombination, uint32_t>> spot = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_C), 57634},
        {QKeyCombination(Qt::AltModifier, Qt::Key_Delete), 33232},
        {QKeyCombination(Qt::NoModifier, Qt::Key_Tab), 33233},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Left), 32875},
        {QKeyCombination(Qt::AltModifier, Qt::Key_Return), 32857},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F5), 33068},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_6), 33050},
        {QKeyCombination(Qt::NoModifier, Qt::Key_F5), 32807},
    };
    for (const auto& [keysPressed, command] : spot) {
        auto found = std::find_if(keys.begin(), keys.end(), [&](const tw::Accelerator& a) { return a.keys == keysPressed; });
        // Stops before the iterator is dereferenced when the key is not in the table.
        ASSERT_NE(found, keys.end()) << command;
        EXPECT_EQ(found->command, command);
    }
    // Key and modifiers are combined into one number, so Ctrl+F5 and F5 count as two. Forty
    // distinct values among forty entries mean that no combination is bound twice, which would
    // leave its command ambiguous.
    std::set<int> distinct;
    for (const tw::Accelerator& a : keys) {
        EXPECT_NE(a.keys.key(), Qt::Key_unknown);
        distinct.insert(a.keys.toCombined());
    }
    EXPECT_EQ(distinct.size(), 40u);
    EXPECT_EQ(module_->Accelerators(223).size(), 5u);
    EXPECT_EQ(module_->Accelerators(30997).size(), 3u);
}

TEST_F(ResourceModuleTest, ToolBarLayoutsAndTheirBitmaps)
{
    // A 0 in a layout marks a gap between groups of buttons. Its place matters, even at the end as
    // in bar 128, because the whole list is compared.
    const std::vector<std::pair<uint32_t, std::vector<uint32_t>>> bars = {
        {128, {57600, 57601, 57603, 0, 57607, 57609, 0, 57635, 57634, 57637, 0, 57643, 57644, 0}},
        {234, {32795, 32797, 32807, 32878, 32822, 0, 32826, 32825, 0, 33020}},
        {235, {33256, 33238, 32843, 32844, 32840, 0, 32849, 32850}},
        {134, {33000, 33001, 0, 32880, 32881, 0, 33002, 33003, 33004, 0, 33009, 0, 33011, 33010, 33053, 0, 32882,
               32900, 33038, 33025, 33045}},
        {237, {32887, 0, 32979, 32922, 0, 32787, 32903}},
        {238, {32776, 32777, 33108, 33109}},
        {236, {58116, 58117, 58118, 0, 58115, 58114, 58113, 58112}},
    };
    for (const auto& [id, commands] : bars) {
        const std::optional<tw::ToolBarLayout> bar = module_->ToolBar(id);
        ASSERT_TRUE(bar) << id;
        EXPECT_EQ(bar->commands, commands) << id;
        EXPECT_EQ(bar->buttonWidth, 16);
        EXPECT_EQ(bar->buttonHeight, 15);
        // Gaps take no room in the bitmap, so only nonzero commands count towards its width. Bar
        // 128 has 14 entries, 4 of them gaps, which leaves 10 buttons and a bitmap of 160 by 15;
        // bar 238 has 4 buttons and no gap, giving 64 by 15.
        const auto buttons = std::count_if(commands.begin(), commands.end(), [](uint32_t c) { return c != 0; });
        const QImage bitmap = module_->ToolBarBitmap(id);
        EXPECT_EQ(bitmap.size(), QSize(int(buttons) * 16, 15)) << id;
    }
    const std::optional<tw::ToolBarLayout> collection = module_->ToolBar(154);
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->commands.size(), 166u);
    EXPECT_EQ(collection->commands.front(), 57600u);
    EXPECT_EQ(collection->commands.back(), 33086u);
    // Each button has a picture of its own: something is drawn in every cell.
    const QImage standard = module_->ToolBarBitmap(128);
    // Cells are 16 pixels wide, so cell 2 covers x from 32 to 47. Both inner loops stop at the
    // first pixel that is not fully transparent.
    for (int cell = 0; cell < standard.width() / 16; ++cell) {
        bool drawn = false;
        for (int x = cell * 16; x < cell * 16 + 16 && !drawn; ++x)
            for (int y = 0; y < 15 && !drawn; ++y)
                drawn = qAlpha(standard.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn) << cell;
    }
}

TEST_F(ResourceModuleTest, DialogInitialisationItems)
{
    struct Case {
        uint32_t dialog;
        uint16_t control;
        QStringList items;
    };
    // Two rows look alike but differ: control 1101 has one item that is an empty text, while
    // control 9999 has no items and must give an empty list.
    const std::vector<Case> cases = {
        {188, 1059, {"300 * 200", "640 * 480", "800 * 600", "1024 * 768"}},
        {189, 1096, {"Click", "Run after"}},
        {189, 1101, {""}},
        {222, 1305, {"없음", "Shift", "Ctrl"}},
        {222, 1310, {"Enter", "Space", "Insert"}},
        {222, 1317, {"사용안함", "자식노드", "형제노드", "독립개체"}},
        {222, 1314, {"사용안함", "Space", "Tab"}},
        {243, 1336, {"오른쪽", "오른쪽 트리", "오른쪽 계층", "위쪽", "방사형", "아래쪽", "왼쪽", "왼쪽 트리", "왼쪽 계층"}},
        {243, 1345, {"위쪽 측면", "가운데 측면", "아래 측면", "가운데"}},
        {30727, 1060, {"한국어", "영어"}},
        {30738, 1062, {"년", "월", "주", "일"}},
        {30738, 1066, {"없음", "년", "월", "주", "일"}},
        {30741, 1064, {"년", "월", "주", "일"}},
        {30742, 1080, {"1, 2, 3...", "1/n, 2/n, 3.n..."}},
        {188, 9999, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(module_->DialogInitItems(c.dialog, c.control), c.items) << c.dialog << " " << c.control;
}

TEST_F(ResourceModuleTest, DialogsAreBuiltFromTheirLayoutWithControlsById)
{
    const TwDialog* about = module_->Dialog(100);
    ASSERT_NE(about, nullptr);
    EXPECT_STREQ(about->caption, "Thoughtweaver 정보");
    EXPECT_EQ(module_->Dialog(9999), nullptr);

    // The layout is written by hand and gives the combo box no items. It reuses dialog number 188
    // and control number 1059, for which the module holds four initial items, so the count below
    // shows that the builder fetched them by these two numbers.
    const TwDialogControl controls[] = {
        {1059, TwControlComboBox, nullptr, 10, 10, 80, 60, 0},
        {1, TwControlDefaultButton, "확인", 10, 40, 50, 14, 0},
    };
    const TwDialog capture = {188, nullptr, "화면 캡쳐", 147, 107, "굴림", 9, controls, 2};
    std::unique_ptr<QDialog> dialog = tw::BuildDialog(*module_, capture);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("화면 캡쳐"));
    auto* combo = qobject_cast<QComboBox*>(tw::DialogControl(dialog.get(), 1059));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(3), QStringLiteral("1024 * 768"));
    ASSERT_NE(tw::DialogControl(dialog.get(), 1), nullptr);
    // Only the order of the two controls is compared, 10 against 40 in the layout, and not their
    // exact pixel positions.
    EXPECT_GT(tw::DialogControl(dialog.get(), 1)->y(), combo->y());
    // Number 2 is not in the layout, so the lookup must return null and not some other control.
    EXPECT_EQ(tw::DialogControl(dialog.get(), 2), nullptr);

    // This form takes only a number and finds the layout in the resources in use, which is the
    // module that the fixture loaded.
    std::unique_ptr<QDialog> byId = tw::BuildDialog(189);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->windowTitle(), QStringLiteral("프리젠테이션 설정"));
}

TEST_F(ResourceModuleTest, IconsRender)
{
    for (uint32_t id : {128u, 129u}) {
        const QImage icon = module_->Image(TwImageIcon, id, QSize(32, 32));
        ASSERT_FALSE(icon.isNull()) << id;
        // The centre pixel must not be fully transparent, so an image of the right size with
        // nothing drawn there fails.
        EXPECT_NE(qAlpha(icon.pixel(16, 16)), 0) << id;
    }
    EXPECT_TRUE(module_->Image(TwImageIcon, 4242).isNull());
}

TEST_F(ResourceModuleTest, EveryCommandOfMenusAndToolBarsHasAPrompt)
{
    // A set, because many commands appear in several menus and bars; each is then checked once.
    std::set<uint32_t> commands;
    for (uint32_t menu : {128u, 129u, 142u, 156u, 223u, 224u, 225u}) {
        std::vector<FlatItem> items;
        Flatten(module_->Menu(menu), 0, items);
        // 57616 is the "MRU" entry of the file menu, and it is left out of the check along with
        // the separators and popups that have command 0.
        for (const FlatItem& item : items)
            if (item.command != 0 && item.command != 57616)
                commands.insert(item.command);
    }
    for (uint32_t id : {128u, 134u, 154u, 234u, 235u, 236u, 237u, 238u}) {
        const std::optional<tw::ToolBarLayout> bar = module_->ToolBar(id);
        for (uint32_t command : bar->commands)
            if (command != 0)
                commands.insert(command);
    }
    for (uint32_t command : commands) {
        const std::optional<QString> prompt = tw::LoadResourceString(command);
        ASSERT_TRUE(prompt) << command;
        // Exactly one newline is required, as in the string for 57603 above, so that the
        // description and the short name can be told apart.
        EXPECT_EQ(prompt->count(QLatin1Char('\n')), 1) << command;
    }
}

} // namespace
