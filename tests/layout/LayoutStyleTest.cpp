#include "model/LayoutRules.h"
#include "layout/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parent is (1000, 1000, 1100, 1040), centre (1050, 1020). A root uses the gaps 20 between
// siblings and 60 to its children, a deeper parent 10 and 40. Leaves start where they are listed.
struct PassCase {
    std::string name;
    uint8_t style;
    bool deeperParent;
    uint8_t oldStyle;
    std::vector<tw::Rect> before;
    std::vector<tw::Rect> after;
    std::vector<uint8_t> styles;
};

void PrintTo(const PassCase& c, std::ostream* os)
{
    *os << c.name;
}

const tw::Rect kLeaf30{1300, 1300, 1360, 1330}; // 60 by 30
const tw::Rect kLeaf50{1300, 1400, 1380, 1450}; // 80 by 50

std::vector<tw::Rect> FiveLeaves()
{
    std::vector<tw::Rect> leaves;
    for (int32_t i = 0; i < 5; ++i)
        leaves.push_back({1200, 1100 + 100 * i, 1260, 1130 + 100 * i});
    return leaves;
}

const std::vector<PassCase> kPassCases = {
    // One child goes right, centred on the parent, and takes the right style.
    {"RadialOne", LAYOUT_RADIAL, false, LAYOUT_RIGHT, {{1200, 1300, 1260, 1330}}, {{1160, 1005, 1220, 1035}},
     {LAYOUT_RIGHT}},
    // The second child is the first of the left side: its right edge 60 left of the parent.
    {"RadialTwo", LAYOUT_RADIAL, false, LAYOUT_RIGHT, {{1200, 1300, 1260, 1330}, {1200, 1400, 1280, 1450}},
     {{1160, 1005, 1220, 1035}, {860, 995, 940, 1045}}, {LAYOUT_RIGHT, LAYOUT_LEFT}},
    // Three right, two left, each column 20 apart and centred on the parent.
    {"RadialFive", LAYOUT_RADIAL, false, LAYOUT_RIGHT, FiveLeaves(),
     {{1160, 955, 1220, 985}, {1160, 1005, 1220, 1035}, {1160, 1055, 1220, 1085}, {880, 980, 940, 1010},
      {880, 1030, 940, 1060}},
     {LAYOUT_RIGHT, LAYOUT_RIGHT, LAYOUT_RIGHT, LAYOUT_LEFT, LAYOUT_LEFT}},
    // Heights 30 and 50 with a sibling gap of 10: the pair moves up by centre(t, b) - centre(t, b + 60).
    {"RightHeights30And50", LAYOUT_RIGHT, true, LAYOUT_RIGHT, {kLeaf30, kLeaf50},
     {{1140, 975, 1200, 1005}, {1140, 1015, 1220, 1065}}, {LAYOUT_RIGHT, LAYOUT_RIGHT}},
    {"LeftTwoLeaves", LAYOUT_LEFT, false, LAYOUT_RIGHT, {kLeaf30, kLeaf50},
     {{880, 970, 940, 1000}, {860, 1020, 940, 1070}}, {LAYOUT_LEFT, LAYOUT_LEFT}},
    // The first child's own rectangle is level with the parent; the rest hang below, not re-centred.
    {"RightHierarchy", LAYOUT_RIGHT_HIERARCHY, false, LAYOUT_RIGHT, {kLeaf30, kLeaf50},
     {{1160, 1005, 1220, 1035}, {1160, 1055, 1240, 1105}}, {LAYOUT_RIGHT_HIERARCHY, LAYOUT_RIGHT_HIERARCHY}},
    // The column starts a sibling gap below the parent, 60 right of its centre.
    {"RightTree", LAYOUT_RIGHT_TREE, false, LAYOUT_RIGHT, {kLeaf30, kLeaf50},
     {{1110, 1060, 1170, 1090}, {1110, 1110, 1190, 1160}}, {LAYOUT_RIGHT_TREE, LAYOUT_RIGHT_TREE}},
    {"LeftTree", LAYOUT_LEFT_TREE, false, LAYOUT_RIGHT, {kLeaf30, kLeaf50},
     {{930, 1060, 990, 1090}, {910, 1110, 990, 1160}}, {LAYOUT_LEFT_TREE, LAYOUT_LEFT_TREE}},
    {"RightTreeDeeper", LAYOUT_RIGHT_TREE, true, LAYOUT_RIGHT, {kLeaf30, kLeaf50},
     {{1090, 1050, 1150, 1080}, {1090, 1090, 1170, 1140}}, {LAYOUT_RIGHT_TREE, LAYOUT_RIGHT_TREE}},
    // A row 60 below (above) the parent, centred on its centre x.
    {"Down", LAYOUT_DOWN, false, LAYOUT_RIGHT, {kLeaf30, kLeaf50},
     {{970, 1100, 1030, 1130}, {1050, 1100, 1130, 1150}}, {LAYOUT_DOWN, LAYOUT_DOWN}},
    {"Up", LAYOUT_UP, false, LAYOUT_RIGHT, {kLeaf30, kLeaf50}, {{970, 910, 1030, 940}, {1050, 890, 1130, 940}},
     {LAYOUT_UP, LAYOUT_UP}},
    // A leaf from 0 to 5 lies left of the parent: its placed edge is 2 x 2 - 5 = -1, one unit short,
    // so its left edge lands one beyond the target; from 0 to 4 it lands on the target.
    {"OddWidthLandsOneBeyond", LAYOUT_RIGHT, false, LAYOUT_LEFT, {{0, 1000, 5, 1030}}, {{1161, 1005, 1166, 1035}},
     {LAYOUT_RIGHT}},
    {"EvenWidthLandsOnTarget", LAYOUT_RIGHT, false, LAYOUT_LEFT, {{0, 1000, 4, 1030}}, {{1160, 1005, 1164, 1035}},
     {LAYOUT_RIGHT}},
};

struct FullPass : LayoutFixture, ::testing::WithParamInterface<PassCase> {};

} // namespace

TEST_P(FullPass, PlacesEveryChildOfTheParent)
{
    const PassCase& c = GetParam();
    CTopic* parent = nullptr;
    if (c.deeperParent) {
        CTopic* root = StyledRoot({100, 1000, 200, 1040}, LAYOUT_RIGHT);
        parent = StyledChild(root, kParentRect, c.oldStyle);
    } else {
        parent = StyledRoot(kParentRect, c.oldStyle);
    }
    std::vector<CTopic*> children;
    for (const tw::Rect& r : c.before)
        children.push_back(Child(parent, r));

    parent->ApplyLayoutStyle(c.style);

    EXPECT_EQ(parent->childStyle, c.style);
    EXPECT_EQ(ChildRects(*parent), c.after);
    ASSERT_EQ(parent->children.GetSize(), int32_t(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(parent->ChildAt(int32_t(i)), children[i]) << "the children keep their order";
        EXPECT_EQ(children[i]->childStyle, c.styles[i]) << "child " << i;
    }
    EXPECT_EQ(parent->rect, kParentRect);
    EXPECT_TRUE(Program().g_pendingLayout.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FullPass, ::testing::ValuesIn(kPassCases),
                         [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

TEST_F(LayoutFixture, WithoutChildrenOnlyTheStyleChanges)
{
    CTopic* parent = StyledRoot(kParentRect, LAYOUT_RIGHT);
    parent->ApplyLayoutStyle(LAYOUT_UP);
    EXPECT_EQ(parent->childStyle, LAYOUT_UP);
    EXPECT_EQ(parent->rect, kParentRect);
}

TEST_F(LayoutFixture, SwitchingFromRightToLeftMirrorsEachSubtreeAboutItsChild)
{
    CTopic* parent = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* child = StyledChild(parent, {1160, 1005, 1220, 1035}, LAYOUT_RIGHT);
    CTopic* grandchild = Child(child, {1260, 1005, 1320, 1035});

    parent->ApplyLayoutStyle(LAYOUT_LEFT);

    // The subtree box (grandchild to child) ends 60 left of the parent.
    EXPECT_EQ(child->rect, (tw::Rect{880, 1005, 940, 1035}));
    EXPECT_EQ(grandchild->rect, (tw::Rect{780, 1005, 840, 1035}));
    EXPECT_EQ(child->childStyle, LAYOUT_LEFT);
    EXPECT_EQ(grandchild->childStyle, LAYOUT_LEFT);
    EXPECT_EQ(child->GetSideOfParent(), ANCHOR_LEFT);
    // The branch now leaves the child's right middle for the parent's left middle.
    EXPECT_EQ(child->branchLine.anchors[0], ANCHOR_RIGHT);
    EXPECT_EQ(child->branchLine.anchors[1], ANCHOR_LEFT);
    EXPECT_EQ(child->branchLine.points[CBranchLine::POINT_START], (tw::Point{940, 1020}));
    EXPECT_EQ(child->branchLine.points[CBranchLine::POINT_END], (tw::Point{1000, 1020}));
}

TEST_F(LayoutFixture, ChildStackedTheOtherWayIsCarriedAcrossNotReflected)
{
    CTopic* parent = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* child = StyledChild(parent, {1160, 1005, 1220, 1035}, LAYOUT_RIGHT);
    CTopic* down = StyledChild(child, {1260, 1005, 1320, 1035}, LAYOUT_DOWN);
    CTopic* below = Child(down, {1260, 1100, 1320, 1130});

    parent->ApplyLayoutStyle(LAYOUT_LEFT);

    EXPECT_EQ(child->rect, (tw::Rect{880, 958, 940, 988}));
    EXPECT_EQ(down->rect, (tw::Rect{780, 958, 840, 988})) << "its box's centre reflected about the child's";
    EXPECT_EQ(below->rect, (tw::Rect{780, 1053, 840, 1083})) << "still below it";
    EXPECT_EQ(down->childStyle, LAYOUT_DOWN);
    EXPECT_EQ(child->childStyle, LAYOUT_LEFT);
    EXPECT_EQ(child->GetExtent().right, 940) << "the box ends 60 left of the parent";
}

TEST_F(LayoutFixture, SwitchingFromRightToDownMovesWithoutMirroring)
{
    CTopic* parent = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* branch = StyledChild(parent, {1160, 1005, 1220, 1035}, LAYOUT_RIGHT);
    CTopic* grandchild = Child(branch, {1260, 1005, 1320, 1035});
    CTopic* leaf = Child(parent, {1160, 1055, 1220, 1085});

    parent->ApplyLayoutStyle(LAYOUT_DOWN);

    // The row of boxes (branch with its grandchild, then the leaf) is centred under the parent.
    EXPECT_EQ(branch->rect, (tw::Rect{930, 1100, 990, 1130}));
    EXPECT_EQ(grandchild->rect, (tw::Rect{1030, 1100, 1090, 1130}));
    EXPECT_EQ(leaf->rect, (tw::Rect{1110, 1100, 1170, 1130}));
    EXPECT_EQ(branch->childStyle, LAYOUT_RIGHT) << "a child with children keeps its own style";
    EXPECT_EQ(leaf->childStyle, LAYOUT_DOWN);
}

TEST_F(LayoutFixture, HierarchyLevelsTheFirstChildsOwnRectangleNotItsBox)
{
    CTopic* parent = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* first = StyledChild(parent, {1300, 1300, 1360, 1330}, LAYOUT_RIGHT);
    CTopic* above = Child(first, {1400, 1200, 1460, 1230}); // reaches above the first child
    CTopic* second = Child(parent, {1300, 1500, 1360, 1540});

    parent->ApplyLayoutStyle(LAYOUT_RIGHT_HIERARCHY);

    EXPECT_EQ(first->rect, (tw::Rect{1160, 1005, 1220, 1035}));
    EXPECT_EQ(first->GetCentre().y, parent->GetCentre().y);
    EXPECT_EQ(above->rect, (tw::Rect{1260, 905, 1320, 935}));
    EXPECT_EQ(second->rect, (tw::Rect{1160, 1055, 1220, 1095})) << "a sibling gap below the first box, not re-centred";
}

TEST_F(LayoutFixture, CollapsedChildOccupiesOnlyItsRectangle)
{
    CTopic* parent = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* folded = StyledChild(parent, {1300, 1300, 1360, 1330}, LAYOUT_RIGHT);
    Child(folded, {1400, 1300, 1460, 1400});
    CTopic* leaf = Child(parent, {1300, 1400, 1380, 1450});
    folded->SetExpanded(0);

    parent->ApplyLayoutStyle(LAYOUT_RIGHT);

    // Exactly the heights 30 and 50 case under a root: no collapse mark, no hidden child in the stack.
    EXPECT_EQ(folded->rect, (tw::Rect{1160, 970, 1220, 1000}));
    EXPECT_EQ(leaf->rect, (tw::Rect{1160, 1020, 1240, 1070}));
}

TEST_F(LayoutFixture, SiblingShiftWithoutGrowthMovesNothing)
{
    CTopic* parent = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* first = Child(parent, {1160, 975, 1220, 1005});
    Child(parent, {1160, 1015, 1220, 1045});
    const auto before = ChildRects(*parent);
    EXPECT_EQ(first->ShiftSiblings(0, 0, 0, 0, 0), (tw::Point{0, 0}));
    EXPECT_EQ(ChildRects(*parent), before);
    EXPECT_EQ(parent->ShiftSiblings(0, 20, 0, 0, 0), (tw::Point{0, 0})) << "a root has no siblings";
}

TEST_F(LayoutFixture, SiblingShiftModes)
{
    // Three children of a right-style root, 20 apart; the middle one grows by 40.
    struct ModeCase {
        int32_t mode;
        tw::Point given;
        tw::Point centring;
        int32_t firstTop, middleTop, lastTop;
    };
    const ModeCase cases[] = {
        {0, {}, {0, -20}, 960, 1000, 1080},   // the middle one moves with the column
        {1, {}, {0, -20}, 960, 1000, 1080},
        {2, {}, {0, -20}, 960, 1020, 1080},   // the middle one stays
        {3, {0, -7}, {0, -7}, 973, 1020, 1093}, // the given centring, the middle one stays
    };
    for (const ModeCase& c : cases) {
        Program().Reset();
        CTopic* parent = StyledRoot(kParentRect, LAYOUT_RIGHT);
        CTopic* first = Child(parent, {1160, 980, 1220, 1000});
        CTopic* middle = Child(parent, {1160, 1020, 1220, 1040});
        CTopic* last = Child(parent, {1160, 1060, 1220, 1080});
        EXPECT_EQ(middle->ShiftSiblings(0, 40, c.mode, c.given.x, c.given.y), c.centring) << "mode " << c.mode;
        EXPECT_EQ(first->rect.top, c.firstTop) << "mode " << c.mode;
        EXPECT_EQ(middle->rect.top, c.middleTop) << "mode " << c.mode;
        EXPECT_EQ(last->rect.top, c.lastTop) << "mode " << c.mode;
    }
}

TEST(LayoutRules, MirrorTablesOfAnchorCodes)
{
    struct Row {
        uint8_t code, leftRight, topBottom;
    };
    const Row rows[] = {{1, 2, 1},  {2, 1, 2},   {4, 4, 5},   {5, 5, 4},  {8, 8, 8}, {9, 10, 11},
                        {10, 9, 12}, {11, 12, 9}, {12, 11, 10}, {0, 0, 0}, {3, 3, 3}, {6, 6, 6}, {7, 7, 7}};
    for (const Row& row : rows) {
        EXPECT_EQ(layout::MirrorAnchorLeftRight(row.code), row.leftRight) << int(row.code);
        EXPECT_EQ(layout::MirrorAnchorTopBottom(row.code), row.topBottom) << int(row.code);
    }
}

TEST(LayoutRules, CentresTruncateTowardZero)
{
    EXPECT_EQ(layout::Centre(-3, 0), -1);
    EXPECT_EQ(layout::Centre(3, 0), 1);
    EXPECT_EQ(layout::MirrorRect({10, 20, 30, 40}, {50, 0}), (tw::Rect{70, 20, 90, 40}));
    EXPECT_EQ(layout::MirrorRect({10, 20, 30, 40}, {0, 50}), (tw::Rect{10, 60, 30, 80}));
}
