// Which commands each selection allows, the format states, and the context menu chosen for it.
#include "undo/UndoTestSupport.h"

#include "model/IndicatorIcon.h"
#include "model/TextLabel.h"
#include "platform/Clipboard.h"
#include "sheet/CommandState.h"

#include <QClipboard>
#include <QGuiApplication>

#include <map>

namespace {

using namespace CommandStateBits;

// Bits that depend on the clipboard, the history or the default body, which the cases below do not
// vary; they are checked on their own.
constexpr uint32_t kVarying = kPaste | kUndo | kRedo | kBackground | kRotate | kShapeColours;

// Checks the command bits, format states, icon counts and context menus that a sheet derives from
// its selection. SetUp builds one map with a root, its children a and b, a child under b, two free
// leaves and two topics hung from a holder, and it empties the clipboard and the selection. A test
// then selects some of these objects and calls Bits(), which makes the sheet recompute its state
// before the result is read from the view's commandState. The context menu tests instead ask the
// sheet to choose a menu or to grey the items of a hand-made one.
struct CommandStates : UndoFixture {
    CTopic* root = nullptr;
    CTopic* a = nullptr;
    CTopic* b = nullptr;
    CTopic* freeLeaf = nullptr;
    CTopic* otherLeaf = nullptr;
    CTopic* hanging = nullptr;
    CTopic* otherHanging = nullptr;

    void SetUp() override
    {
        UndoFixture::SetUp();
        QGuiApplication::clipboard()->clear();
        root = NewMap();
        a = root->AddChildWithText("a", nullptr);
        b = root->AddChildWithText("b", nullptr);
        // This grandchild gives b something to collapse while a stays a leaf, which is why {a}
        // lacks kCollapse in the table below and {a, b} has it.
        ASSERT_TRUE(b->AddChildWithText("b1", nullptr));
        freeLeaf = FreeTopic({100, 100, 160, 130}, "free");
        otherLeaf = FreeTopic({100, 200, 160, 230}, "other");
        CTopic* holder = FreeTopic({500, 100, 560, 130}, "holder");
        hanging = Hang(FreeTopic({300, 100, 360, 130}, "hanging"), holder);
        otherHanging = Hang(FreeTopic({300, 200, 360, 230}, "hanging too"), holder);
        sheet.ClearSelection();
    }
    // Writes both ends of the link by hand, with no undo step: the topic points to its holder and
    // the holder lists the topic. Setting only one end would leave the two disagreeing.
    CTopic* Hang(CTopic* topic, CTopic* holder)
    {
        topic->connector = holder;
        holder->attached.Add(topic);
        return topic;
    }
    // Replaces the selection. Being selected is recorded twice, as a mark on the object and as an
    // entry in the sheet's list, so both are set here for each object.
    void Select(std::initializer_list<CMapObject*> objects)
    {
        sheet.ClearSelection();
        for (CMapObject* object : objects) {
            object->Select(1, 0, 0);
            sheet.selection.Add(object);
        }
    }
    // Recomputes before reading, so a call after a change never returns stale bits. Some tests
    // drop the result and call this only to refresh the other fields of view.commandState.
    uint32_t Bits()
    {
        sheet.UpdateCommandState();
        return view.commandState.bits;
    }
};

TEST_F(CommandStates, EachSelectionMixSetsItsBits)
{
    struct Case {
        const char* name;
        std::vector<CMapObject*> selected;
        uint32_t bits;
    };
    // These bits hold even with nothing selected. kSelectAll belongs here because no row below
    // selects the whole map.
    const uint32_t base = kDocument | kSelectAll;
    // Neighbouring rows show what each object contributes. Going from {a} to {a, b} loses
    // kOneTopic, kInsertSibling and kInsertLinked and gains kAlign, kBind and, through b's child,
    // kCollapse. Replacing one of two free leaves with a child loses kGroup but gains kDetach.
    const Case cases[] = {
        {"nothing", {}, base},
        {"a root with children", {root}, base | kTopics | kOneTopic | kZOrder | kDetach | kCollapse | kCopy | kLineColour |
                                             kInsertLinked},
        {"one child", {a}, base | kTopics | kOneTopic | kDetach | kCopy | kLineColour | kInsertSibling | kInsertLinked |
                               kObjectUnderline | kInsertSchedule | kSelectSiblings},
        {"two children", {a, b}, base | kTopics | kAlign | kDetach | kCollapse | kCopy | kLineColour | kBind |
                                     kObjectUnderline | kInsertSchedule | kSelectSiblings},
        {"two free leaves", {freeLeaf, otherLeaf}, base | kTopics | kGroup | kAlign | kCopy | kLineColour | kBind},
        {"a free leaf and a child", {freeLeaf, a}, base | kTopics | kAlign | kDetach | kCopy | kLineColour | kBind |
                                                       kObjectUnderline | kInsertSchedule | kSelectSiblings},
        {"two hanging leaves", {hanging, otherHanging}, base | kTopics | kAlign | kDetach | kCopy | kLineColour | kBind},
        {"one branch line", {&a->branchLine}, base | kBranchLines | kCopy | kLineColour | kInsertLinked},
        {"a topic and a branch line last", {freeLeaf, otherLeaf, &a->branchLine},
         base | kTopics | kBranchLines | kCopy | kLineColour | kBind},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Repeats Select by hand because a case holds a vector, which does not convert to the
        // initializer_list that Select takes.
        sheet.ClearSelection();
        for (CMapObject* object : test.selected) {
            object->Select(1, 0, 0);
            sheet.selection.Add(object);
        }
        // An exact comparison, so a bit set by mistake fails the case just as a missing one does.
        EXPECT_EQ(Bits() & ~kVarying, test.bits) << std::hex << (Bits() & ~kVarying) << " vs " << test.bits;
    }
}

TEST_F(CommandStates, ACollapsedSubtreeAllowsExpandingAndTheHistoryAllowsUndoAndRedo)
{
    Select({b});
    // The collapse is recorded so that the history holds exactly one step for the undo checks
    // below.
    ASSERT_EQ(Record([&](CUndoStep* step) { root->CollapseAtDepth(b->depth, step); }), 1);
    Select({b});
    EXPECT_TRUE(Bits() & kExpand);
    EXPECT_FALSE(Bits() & kCollapse) << "the collapsed topic shows no children";
    EXPECT_TRUE(Bits() & kUndo);
    EXPECT_FALSE(Bits() & kRedo);
    // An argument of 1 undoes. With the only step taken back there is nothing more to undo and one
    // step to redo, so the two bits swap.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_FALSE(Bits() & kUndo);
    EXPECT_TRUE(Bits() & kRedo);
}

TEST_F(CommandStates, SelectingEverythingSelectableClearsSelectAll)
{
    std::vector<CMapObject*> everything;
    for (void* entry : sheet.topics) {
        auto* topic = static_cast<CTopic*>(entry);
        everything.push_back(topic);
        // A topic without a parent, such as a root or a hung topic, adds only itself. In the map
        // from SetUp the lines come from a, b and b's child.
        if (topic->parent)
            everything.push_back(&topic->branchLine);
    }
    sheet.ClearSelection();
    for (CMapObject* object : everything) {
        object->Select(1, 0, 0);
        sheet.selection.Add(object);
    }
    EXPECT_FALSE(Bits() & kSelectAll);
    sheet.selection.Remove(&a->branchLine);
    // The line has to leave both records of the selection, its own mark as well as the list above.
    a->branchLine.Select(0, 0, 0);
    EXPECT_TRUE(Bits() & kSelectAll) << "one branch line left out";
}

TEST_F(CommandStates, TextOnTheClipboardAllowsPasting)
{
    Select({a});
    EXPECT_FALSE(Bits() & kPaste);
    // Only the text argument is filled, so text alone must be enough. The check before this relies
    // on SetUp having emptied the clipboard.
    tw::PutOnClipboard({}, "text", {});
    EXPECT_TRUE(Bits() & kPaste);
}

TEST_F(CommandStates, APresentationClearsEveryBit)
{
    Select({a});
    Program().g_presentationMode = 1;
    EXPECT_EQ(Bits(), 0u);
    // -1 means no state at all, apart from the 0, 1 and 2 that stand for off, on and mixed.
    EXPECT_EQ(view.commandState.bold, -1);
}

TEST_F(CommandStates, FormatStatesMergeOverTheSelectedLabels)
{
    CTextLabel* first = a->GetLabel();
    CTextLabel* second = b->GetLabel();
    first->format.font.weight = 700;
    second->format.font.weight = 400;
    first->format.font.italic = second->format.font.italic = 1;
    first->format.SetAlignment(1);
    second->format.SetAlignment(1);
    Select({a});
    Bits();
    EXPECT_EQ(view.commandState.bold, 1);
    EXPECT_EQ(view.notePaneTopic, a) << "the one selected topic shows in the note pane";
    Select({a, b});
    Bits();
    // One label weighs 700 and the other 400, so bold is mixed, while italic is set on both and
    // stays 1.
    EXPECT_EQ(view.commandState.bold, 2);
    EXPECT_EQ(view.commandState.italic, 1);
    EXPECT_EQ(view.commandState.underline, 0);
    EXPECT_EQ(view.commandState.alignment, 1);
    // Slot 0 counts the selected topics themselves, whether or not they wear an icon.
    EXPECT_EQ(view.commandState.iconUsage[0], 2);
    EXPECT_EQ(view.notePaneTopic, nullptr);
    second->format.SetAlignment(2);
    Bits();
    // Alignments 1 and 2 together give 3, not the 2 that marks a mixed bold.
    EXPECT_EQ(view.commandState.alignment, 3);
}

TEST_F(CommandStates, IconUsageCountsTheSelectedTopicsThatWearEachIcon)
{
    // Puts the icon straight among the topic's parts, without an undo step. The kind is a
    // parameter so that a mark of another kind can carry a number that would otherwise count.
    auto wear = [&](CTopic* topic, int16_t number, uint16_t partKind = KIND_ICON_INDICATOR) {
        auto* icon = new CIndicatorIcon(&view, topic);
        icon->kind = partKind;
        icon->value = number;
        icon->rect = {0, 0, 24, 24};
        topic->parts.Add(icon);
    };
    wear(a, 3);
    wear(a, 7);
    wear(b, 3);
    wear(b, 99);
    wear(freeLeaf, 7);
    // Numbers outside 1 to 99 and the hyperlink mark, whose value is a link count, name no icon.
    wear(otherLeaf, 0);
    wear(otherLeaf, 100);
    wear(otherLeaf, -1);
    wear(otherLeaf, 5, KIND_HYPERLINK_INDICATOR);

    // Returns only the slots that are not zero, so comparing with a short map also proves that
    // every other slot is empty.
    auto usage = [&](std::initializer_list<CMapObject*> objects) {
        Select(objects);
        Bits();
        std::map<int32_t, int32_t> counted;
        for (int32_t n = 0; n < CommandState::kIconCount; ++n) {
            if (view.commandState.iconUsage[size_t(n)] != 0)
                counted[n] = view.commandState.iconUsage[size_t(n)];
            EXPECT_EQ(sheet.iconUsage[n], view.commandState.iconUsage[size_t(n)]) << "the sheet keeps the counts";
        }
        return counted;
    };
    using Counts = std::map<int32_t, int32_t>;
    // a wears 3 and 7, b wears 3 and 99 and root wears none: three topics in slot 0, icon 3 twice,
    // 7 and 99 once each.
    EXPECT_EQ(usage({a, b, root}), (Counts{{0, 3}, {3, 2}, {7, 1}, {99, 1}}));
    EXPECT_EQ(usage({freeLeaf}), (Counts{{0, 1}, {7, 1}})) << "only the selection counts";
    EXPECT_EQ(usage({otherLeaf}), (Counts{{0, 1}}));
    EXPECT_EQ(usage({&a->branchLine}), Counts{}) << "a line wears no icons";
    EXPECT_EQ(usage({}), Counts{});
    Program().g_presentationMode = 1;
    EXPECT_EQ(usage({a}), Counts{}) << "nothing counts during a presentation";
}

TEST_F(CommandStates, TheContextMenuFollowsTheSelectionKind)
{
    struct Case {
        const char* name;
        std::vector<CMapObject*> selected;
        int32_t menu;
    };
    // Two objects of one kind get that kind's MULTI menu, while mixed kinds fall to MENU_COMPLEX.
    // The -1 for a label means that no menu is chosen.
    const Case cases[] = {
        {"nothing", {}, MENU_DOCUMENT},
        {"a hanging topic", {hanging}, MENU_LINKING},
        {"a root with children", {root}, MENU_SUBORDINATION},
        {"a child", {a}, MENU_SUBORDINATION},
        {"a free topic", {freeLeaf}, MENU_FLOATING},
        {"a branch line", {&a->branchLine}, MENU_LINE},
        {"a text label", {a->GetLabel()}, -1},
        {"two free topics", {freeLeaf, otherLeaf}, MENU_MULTI_FLOATING},
        {"two hanging topics", {hanging, otherHanging}, MENU_MULTI_LINKING},
        {"two children", {a, b}, MENU_MULTI_SUBORDINATION},
        {"a free topic and a child", {freeLeaf, a}, MENU_COMPLEX},
        {"a child and a line", {a, &b->branchLine}, MENU_COMPLEX},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        sheet.ClearSelection();
        // Only the list is filled, not the objects' own marks, so the choice has to work from
        // sheet.selection alone.
        for (CMapObject* object : test.selected)
            sheet.selection.Add(object);
        EXPECT_EQ(sheet.ChooseContextMenu(), test.menu);
    }
}

TEST_F(CommandStates, TheContextMenuGreysWhatTheStateForbids)
{
    auto item = [](uint32_t command) {
        tw::MenuNode node;
        node.command = command;
        return node;
    };
    tw::MenuNode menu;
    menu.popup = true;
    tw::MenuNode insert;
    insert.popup = true;
    insert.children = {item(32837), item(32838)};
    // The checks find items by position: 0 is paste, 1 copy, 2 group, 3 detach and 4 the sub-menu.
    // Reordering this list changes what they test.
    menu.children = {item(57637), item(57634), item(32792), item(32798), insert};
    auto grayed = [&](const tw::MenuNode& m, size_t i) { return m.children[i].grayed; };

    Select({&a->branchLine});
    sheet.UpdateContextMenu(menu);
    EXPECT_TRUE(grayed(menu, 0)) << "nothing to paste";
    EXPECT_FALSE(grayed(menu, 1)) << "a line can be copied";
    EXPECT_TRUE(grayed(menu, 2));
    EXPECT_TRUE(grayed(menu.children[4], 0)) << "inside sub-menus too";

    tw::PutOnClipboard({}, "text", {});
    // Clears what the previous pass greyed, so that the next checks see only the new result. The
    // sub-menu's own items keep their flags, as they are not looked at again.
    for (tw::MenuNode& node : menu.children)
        node.grayed = false;
    Select({freeLeaf, otherLeaf});
    sheet.UpdateContextMenu(menu);
    EXPECT_TRUE(grayed(menu, 0)) << "text pastes onto at most one object";
    EXPECT_FALSE(grayed(menu, 2)) << "two free leaves group";
    EXPECT_TRUE(grayed(menu, 3)) << "free central topics have nothing to detach from";

    for (tw::MenuNode& node : menu.children)
        node.grayed = false;
    Select({a});
    sheet.UpdateContextMenu(menu);
    // The clipboard still holds the text put there above, and now a single topic is selected to
    // take it.
    EXPECT_FALSE(grayed(menu, 0));
    EXPECT_FALSE(grayed(menu, 3));
}

} // namespace
