// The schedule items of the topic context menu, enabled by the selected topics below the central ones.
#include "ScheduleTestSupport.h"
#include "platform/ResourceModule.h"
#include "sheet/CommandState.h"

#include <gtest/gtest.h>

using namespace schedule_test;

namespace {

constexpr uint32_t kInsert = 33048;
constexpr uint32_t kEdit = 33071;
constexpr uint32_t kDelete = 33049;
constexpr uint32_t kOther = 32783;

tw::MenuNode Item(uint32_t command, bool grayed)
{
    tw::MenuNode item;
    item.command = command;
    item.grayed = grayed;
    return item;
}

// A menu whose schedule items sit in a sub-menu, as in the topic menus, all of them greyed at first
// except the insert item, so that both directions show.
std::vector<tw::MenuNode> TopicMenu()
{
    tw::MenuNode schedules;
    schedules.popup = true;
    schedules.children = {Item(kInsert, false), Item(kEdit, true), Item(kDelete, true)};
    return {Item(kOther, true), schedules};
}

struct Enabled {
    bool insert;
    bool edit;
    bool remove;
};

Enabled Read(const std::vector<tw::MenuNode>& menu)
{
    const auto& items = menu[1].children;
    return {!items[0].grayed, !items[1].grayed, !items[2].grayed};
}

using ScheduleMenuItems = ScheduleFixture;

TEST_F(ScheduleMenuItems, TopicsBelowTheCentralOnesEnableTheItems)
{
    CTopic* central = Root({0, 0, 80, 30});
    CTopic* plain = Child(central, {100, 0, 180, 30});
    CTopic* planned = Child(central, {100, 40, 180, 70});
    CTopic* free = Root({300, 0, 380, 30});
    Schedule(planned, Date(2007, 5, 1), Date(2007, 5, 9));
    Schedule(central, Date(2007, 5, 1), Date(2007, 5, 9));

    struct Case {
        const char* name;
        std::vector<CMapObject*> selected;
        Enabled expected;
    };
    const Case cases[] = {
        {"nothing", {}, {false, false, false}},
        {"central topics only", {central, free}, {false, false, false}},
        {"a topic without a schedule", {plain}, {true, false, false}},
        {"a topic with one", {planned}, {false, true, true}},
        {"both, and a central topic", {central, plain, planned}, {true, true, true}},
        {"a branch line", {&plain->branchLine}, {false, false, false}},
    };
    for (const Case& c : cases) {
        CObjectList selection;
        for (CMapObject* object : c.selected)
            selection.Add(object);
        std::vector<tw::MenuNode> menu = TopicMenu();
        UpdateScheduleMenuItems(menu, selection);
        const Enabled got = Read(menu);
        EXPECT_EQ(got.insert, c.expected.insert) << c.name;
        EXPECT_EQ(got.edit, c.expected.edit) << c.name;
        EXPECT_EQ(got.remove, c.expected.remove) << c.name;
        EXPECT_TRUE(menu[0].grayed) << c.name; // other items are left as they were
    }
}

TEST_F(ScheduleMenuItems, TheSheetsContextMenuFollowsTheSelection)
{
    CTopic* central = Root({0, 0, 80, 30});
    CTopic* child = Child(central, {100, 0, 180, 30});
    sheet.selection.Add(child);
    tw::MenuNode menu;
    menu.popup = true;
    menu.children = TopicMenu();
    // Every schedule item starts the other way round from what the selection asks for.
    menu.children[1].children = {Item(kInsert, true), Item(kEdit, false), Item(kDelete, false)};
    sheet.UpdateContextMenu(menu);
    const Enabled got = Read(menu.children);
    EXPECT_TRUE(got.insert);
    EXPECT_FALSE(got.edit);
    EXPECT_FALSE(got.remove);
}

} // namespace
