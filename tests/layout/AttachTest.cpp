/*
 * Attaches topics to parents, takes them out again and compares the resulting rectangles, colours,
 * sides and undo-like records with exact numbers. AttachChild makes room among the siblings,
 * places the newcomer and fills a ReparentRecord when given one; CloseGapInParent does the reverse
 * for the siblings but leaves the topic's parent pointer to the caller. Several tests run the two
 * one after the other and expect the old layout back. The expected numbers follow from a parent
 * box of 1000, 1000, 1100, 1040, whose centre is 1050, 1020, and from a gap of 20 between
 * siblings.
 */
#include "layout/LayoutTestSupport.h"
#include "sheet/DocumentFileData.h"
#include "sheet/LayoutRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Far from every expected position, so a topic that was not placed shows up at once in a
// comparison.
constexpr tw::Rect kFarAway{2000, 2000, 2060, 2030}; // where new topics wait, 60 by 30

struct Attaching : LayoutFixture {
    // A free topic, as attaching finds a topic that was a root.
    CTopic* Loose(tw::Rect r = kFarAway, uint8_t style = LAYOUT_RIGHT) { return StyledRoot(r, style); }
    // Position -1 means after the last child; tests that need a certain place call AttachChild
    // themselves with 0 or 1. The record may be null.
    static LayoutShift Append(CTopic& parent, CTopic& child, ReparentRecord* record = nullptr)
    {
        return parent.AttachChild(&child, 0, -1, -1, 0, 0, record);
    }
    // A right-style root with three leaves laid out 20 apart: tops 955, 1005 and 1055.
    CTopic* ColumnOfThree()
    {
        // The children start 100 apart and off to the right; only their order and size matter,
        // since ApplyLayoutStyle places them. Three boxes of 30 and two gaps of 20 make 130,
        // centred on 1020, so the column runs from 955 to 1085.
        CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
        for (int32_t i = 0; i < 3; ++i)
            Child(root, {1300, 1300 + 100 * i, 1360, 1330 + 100 * i});
        root->ApplyLayoutStyle(LAYOUT_RIGHT);
        return root;
    }
};

} // namespace

TEST_F(Attaching, RadialRootTakesChildrenRightLeftRightLeft)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RADIAL);
    std::vector<CTopic*> added;
    for (int32_t i = 0; i < 4; ++i) {
        added.push_back(Loose());
        Append(*root, *added.back());
    }
    // Each side is a column of its own, centred on the parent: 30 + 20 + 30 = 80 around 1020 gives
    // tops of 980 and 1030. The third topic therefore moved the first one up from 1005.
    EXPECT_EQ(added[0]->rect, (tw::Rect{1160, 980, 1220, 1010}));
    EXPECT_EQ(added[1]->rect, (tw::Rect{880, 980, 940, 1010}));
    EXPECT_EQ(added[2]->rect, (tw::Rect{1160, 1030, 1220, 1060}));
    EXPECT_EQ(added[3]->rect, (tw::Rect{880, 1030, 940, 1060}));
    const uint8_t sides[] = {ANCHOR_RIGHT, ANCHOR_LEFT, ANCHOR_RIGHT, ANCHOR_LEFT};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(added[size_t(i)]->GetSideOfParent(), sides[i]) << i;
        // The child's own style follows the side it landed on, although all four came in with the
        // right style.
        EXPECT_EQ(added[size_t(i)]->childStyle, sides[i] == ANCHOR_RIGHT ? LAYOUT_RIGHT : LAYOUT_LEFT) << i;
        EXPECT_EQ(added[size_t(i)]->parent, root);
        EXPECT_EQ(added[size_t(i)]->depth, 1);
        EXPECT_EQ(sheet.topLevel.Find(added[size_t(i)]), -1) << "a child leaves the top-level list";
    }
    EXPECT_EQ(ChildRects(*root).size(), 4u);
}

TEST_F(Attaching, MainBranchesTakeThePaletteInTurnAndGrandchildrenTheirNeighboursColour)
{
    DocumentFileData document;
    // With this at 0 main branches take their colours from the document's palette, which the next
    // test relies on too.
    document.style.sameBranchColour = 0;
    view.document = &document;
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    std::vector<CTopic*> branches;
    for (int32_t i = 0; i < 13; ++i) {
        branches.push_back(Loose());
        Append(*root, *branches.back());
    }
    for (size_t i = 0; i < branches.size(); ++i)
        EXPECT_EQ(branches[i]->branchLine.color, document.style.levelPalette[i % 12]) << "branch " << i;
    // The counter holds the next entry to use: branch 12 took entry 12 % 12 = 0, which leaves 1.
    EXPECT_EQ(root->nextColorIndex, 1) << "the thirteenth wrapped to the first colour";

    CTopic* first = Loose();
    Append(*branches[0], *first);
    EXPECT_EQ(first->branchLine.color, branches[0]->branchLine.color) << "the first grandchild takes its parent's";
    // Now differs from the parent's colour, so the next check can tell which of the two was
    // copied.
    first->branchLine.color = 0xFF123456;
    CTopic* second = Loose();
    Append(*branches[0], *second);
    EXPECT_EQ(second->branchLine.color, 0xFF123456u) << "later ones take the previous sibling's";
    // The document is a local of this test while the view belongs to the fixture, so the pointer
    // must be cleared before the document goes out of scope.
    view.document = nullptr;
}

TEST_F(Attaching, DamagedColourCounterStartsOver)
{
    DocumentFileData document;
    document.style.sameBranchColour = 0;
    view.document = &document;
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    // Beyond the twelve entries of the palette. Entry 0 is expected, not 200 % 12 = 8, so a
    // counter out of range is reset and not wrapped.
    root->nextColorIndex = 200;
    CTopic* child = Loose();
    Append(*root, *child);
    EXPECT_EQ(child->branchLine.color, document.style.levelPalette[0]);
    view.document = nullptr;
}

TEST_F(Attaching, NewChildCopiesTheColoursOfItsReferenceTopic)
{
    // No document is set in this test, so no palette comes into play and both line colours are
    // copied from a neighbour.
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    root->branchLine.color = 0xFF010203;
    root->branchLine.color2 = 0xFF040506;
    CTopic* first = Loose();
    Append(*root, *first);
    EXPECT_EQ(first->branchLine.color, 0xFF010203u) << "an only child copies its parent";
    EXPECT_EQ(first->branchLine.color2, 0xFF040506u);
    first->branchLine.color = 0xFFAA0000;
    first->branchLine.color2 = 0xFF00BB00;
    CTopic* second = Loose();
    Append(*root, *second);
    EXPECT_EQ(second->branchLine.color, 0xFFAA0000u) << "a later child copies the previous one";
    EXPECT_EQ(second->branchLine.color2, 0xFF00BB00u);
}

TEST_F(Attaching, LeftStyledTopicOnTheRightIsMirroredWithItsSubtree)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* moved = Loose(kFarAway, LAYOUT_LEFT);
    CTopic* hanging = StyledChild(moved, {1900, 2000, 1960, 2030}, LAYOUT_LEFT);
    // Taken before attaching, because attaching removes the topic from this list.
    const int32_t topLevelIndex = sheet.topLevel.Find(moved);
    ReparentRecord record;
    record.requestedPosition = -1;

    const LayoutShift shift = Append(*root, *moved, &record);

    EXPECT_EQ(moved->childStyle, LAYOUT_RIGHT);
    EXPECT_EQ(hanging->childStyle, LAYOUT_RIGHT);
    EXPECT_EQ(moved->rect, (tw::Rect{1160, 1005, 1220, 1035}));
    // The child hung 40 to the left of the moved topic (1960 to 2000) and ends 40 to its right
    // (1220 to 1260).
    EXPECT_EQ(hanging->rect, (tw::Rect{1260, 1005, 1320, 1035})) << "reflected to the far side, then placed";
    EXPECT_EQ(hanging->depth, 2);
    EXPECT_EQ(shift, LayoutShift{}) << "the first child on a side makes no room";
    EXPECT_EQ(record.mirrorStyle, LAYOUT_LEFT);
    // There was no old parent, so oldPosition is the index in the top-level list and the offset is
    // the topic's own top-left corner.
    EXPECT_EQ(record.oldParentIndex, -1);
    EXPECT_EQ(record.oldPosition, topLevelIndex);
    EXPECT_EQ(record.offsetFromOldParent, (tw::Point{2000, 2000}));
    EXPECT_EQ(record.newParentIndex, root->GetListIndex());
    // Keeps the -1 that was asked for, not the index the topic ended up with.
    EXPECT_EQ(record.newPosition, -1);
    EXPECT_EQ(record.side, ANCHOR_RIGHT);
    EXPECT_EQ(record.requestedPosition, -1);
    EXPECT_TRUE(record.oldParentDeltas.empty());
    EXPECT_EQ(record.newParentDeltas.size(), 1u);
}

TEST_F(Attaching, InsertingFirstStartsAtTheTopOfTheFirstSubtree)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* first = StyledChild(root, {1160, 970, 1220, 1000}, LAYOUT_RIGHT);
    // Sticks out above its parent, so the first subtree starts at 940 and not at 970.
    CTopic* high = Child(first, {1260, 940, 1320, 960});
    CTopic* second = Child(root, {1160, 1020, 1240, 1070});
    CTopic* inserted = Loose();

    const LayoutShift shift = root->AttachChild(inserted, 0, 0, -1, 0, 0, nullptr);

    // The newcomer needs 30 and a gap of 20, so the column grows by 50 and its start moves up by
    // 25: 940 - 25 = 915. The old first subtree moves down by 25, which leaves 20 between 945 and
    // 965.
    EXPECT_EQ(shift, (LayoutShift{0, 50, 0, -25}));
    EXPECT_EQ(root->ChildAt(0), inserted);
    EXPECT_EQ(inserted->rect, (tw::Rect{1160, 915, 1220, 945})) << "up by half the growth";
    EXPECT_EQ(first->rect, (tw::Rect{1160, 995, 1220, 1025})) << "down by half the growth";
    EXPECT_EQ(high->rect, (tw::Rect{1260, 965, 1320, 985}));
    EXPECT_EQ(second->rect, (tw::Rect{1160, 1045, 1240, 1095}));
}

TEST_F(Attaching, AppendingUnderATreeWithNothingOnThatSideStartsBelowTheParent)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT_TREE);
    Child(root, {900, 1060, 960, 1090}); // on the other side
    CTopic* added = Loose();
    // Room is counted even for the first topic on this side, 30 + 20 = 50, unlike the first child
    // under a right-style root. Its top is 20 below the parent's bottom of 1040.
    EXPECT_EQ(Append(*root, *added), (LayoutShift{0, 50, 0, -25}));
    EXPECT_EQ(added->rect, (tw::Rect{1110, 1060, 1170, 1090}));
}

TEST_F(Attaching, AppendingToARowCentresItUnderTheParent)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_DOWN);
    CTopic* first = Child(root, {970, 1100, 1030, 1130});
    CTopic* second = Child(root, {1050, 1100, 1130, 1150});
    CTopic* added = Loose();
    // The row was 160 wide and grows by 60 + 20 = 80, half of it to the left: it now runs from 930
    // to 1170, still centred on 1050.
    EXPECT_EQ(Append(*root, *added), (LayoutShift{80, 0, -40, 0}));
    EXPECT_EQ(first->rect, (tw::Rect{930, 1100, 990, 1130}));
    EXPECT_EQ(second->rect, (tw::Rect{1010, 1100, 1090, 1150}));
    EXPECT_EQ(added->rect, (tw::Rect{1110, 1100, 1170, 1130}));
    EXPECT_EQ(added->GetSideOfParent(), ANCHOR_BOTTOM);
    // The end point sits on the middle of the parent's bottom edge.
    EXPECT_EQ(added->branchLine.points[CBranchLine::POINT_END], (tw::Point{1050, 1040}));
}

TEST_F(Attaching, ClosingTheGapOfAMiddleChildRecentresTheColumn)
{
    CTopic* root = ColumnOfThree();
    CTopic* first = root->ChildAt(0);
    CTopic* middle = root->ChildAt(1);
    CTopic* last = root->ChildAt(2);
    ASSERT_EQ(middle->rect, (tw::Rect{1160, 1005, 1220, 1035}));

    // The height of 30 and one gap go: 50 in all, with the part above moving down by 25 and the
    // part below up by 25. Attaching reports the same growth with -25.
    EXPECT_EQ(middle->CloseGapInParent(), (LayoutShift{0, 50, 0, 25}));
    EXPECT_EQ(first->rect.top, 980);
    EXPECT_EQ(last->rect.top, 1030);
    EXPECT_EQ(root->children.Find(middle), -1);
    EXPECT_EQ(middle->parent, root) << "the caller sets the new parent";
    EXPECT_EQ(middle->rect, (tw::Rect{1160, 1005, 1220, 1035}));
    EXPECT_TRUE(Program().g_pendingLayout.IsEmpty());
    // Does the caller's part: the topic is already out of the child list but still points at root,
    // so it becomes a top-level topic again. Other tests here end the same way.
    middle->parent = nullptr;
    sheet.topLevel.Add(middle);
}

TEST_F(Attaching, ClosingTheGapNeverTakesMoreThanTheSpaceBetweenTheNeighbours)
{
    // The middle box overlaps its neighbours, which sit only 40 apart: they close up to one sibling gap.
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* first = Child(root, {1160, 950, 1220, 980});
    CTopic* middle = Child(root, {1160, 970, 1220, 1040});
    CTopic* last = Child(root, {1160, 1020, 1220, 1050});
    // The middle box and a gap would make 70 + 20 = 90, but only 1020 - 980 = 40 lies between the
    // neighbours. Keeping a gap of 20 leaves 20 to take, 10 from each side.
    EXPECT_EQ(middle->CloseGapInParent(), (LayoutShift{0, 20, 0, 10}));
    EXPECT_EQ(first->rect.top, 960);
    EXPECT_EQ(last->rect.top, 1010);
    EXPECT_EQ(last->rect.top - first->rect.bottom, 20);
    middle->parent = nullptr;
    sheet.topLevel.Add(middle);
}

TEST_F(Attaching, AttachThenCloseTheGapRestoresTheSiblings)
{
    CTopic* root = ColumnOfThree();
    const auto laidOut = Rects();
    CTopic* added = Loose();
    root->AttachChild(added, 0, 1, -1, 0, 0, nullptr);
    EXPECT_EQ(root->ChildAt(1), added);
    added->CloseGapInParent();
    added->parent = nullptr;
    sheet.topLevel.Add(added);
    auto after = Rects();
    // The added topic keeps its place from inside the column, so only the siblings and the root
    // are compared.
    after.erase(added);
    auto expected = laidOut;
    expected.erase(added);
    EXPECT_EQ(after, expected);
}

TEST_F(Attaching, DetachThenAttachAtTheSamePlaceRestoresTheColumn)
{
    CTopic* root = ColumnOfThree();
    const auto laidOut = Rects();
    CTopic* middle = root->ChildAt(1);
    ReparentRecord record;
    record.requestedPosition = -1;
    // Moving it to the same parent at the same position takes it out and puts it back.
    root->AttachChild(middle, 0, 1, -1, 0, 0, &record);
    EXPECT_EQ(Rects(), laidOut);
    EXPECT_EQ(record.oldParentIndex, root->GetListIndex());
    EXPECT_EQ(record.oldPosition, 1);
    // With an old parent the offset is the parent's corner minus the topic's, here -160 and -5.
    EXPECT_EQ(record.offsetFromOldParent, (tw::Point{1000 - 1160, 1000 - 1005}));
    // The two shifts cancel out: the siblings close up by 25 each and then part by 25 each.
    EXPECT_EQ(record.oldParentShift, (LayoutShift{0, 50, 0, 25}));
    EXPECT_EQ(record.newParentShift, (LayoutShift{0, 50, 0, -25}));
    EXPECT_EQ(record.oldParentDeltas.size(), 1u);
}

TEST_F(Attaching, ResizeCarriesAttachedTopicsByTheNearestEdge)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* topic = Child(root, {1160, 1005, 1220, 1035});
    CTopic* hanging = Loose({1300, 1100, 1340, 1120});
    // The link is kept at both ends, so the test sets the connector and the list together.
    hanging->connector = topic;
    topic->attached.Add(hanging);

    topic->newRect = {1190, 1045, 1250, 1075}; // a pure move
    topic->CommitMove(1, 0);
    // Moved by 30 and 40, the same as the topic.
    EXPECT_EQ(hanging->rect, (tw::Rect{1330, 1140, 1370, 1160}));

    topic->newRect = {1190, 1045, 1310, 1105}; // twice as wide and tall, same top-left
    topic->CommitMove(1, 0);
    // The right edge moved by 60 and the bottom by 30 while the top-left corner stayed, and the
    // attached topic follows by just that much.
    EXPECT_EQ(hanging->rect, (tw::Rect{1390, 1170, 1430, 1190})) << "with the right and bottom edges";
}

TEST_F(Attaching, MoveEndingOnTheParentsCentreLineCountsAsRight)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* topic = StyledChild(root, {880, 1005, 940, 1035}, LAYOUT_LEFT);
    // As suits a topic left of its parent: the line leaves the topic's right edge and meets the
    // parent's left one. Both ends must swap when it crosses.
    topic->branchLine.anchors[0] = ANCHOR_RIGHT;
    topic->branchLine.anchors[1] = ANCHOR_LEFT;

    topic->newRect = {1020, 1005, 1080, 1035}; // centre x 1050, the parent's
    topic->CommitMove(1, 0);

    EXPECT_EQ(topic->GetSideOfParent(), ANCHOR_RIGHT);
    EXPECT_EQ(topic->branchLine.anchors[0], ANCHOR_LEFT);
    EXPECT_EQ(topic->branchLine.anchors[1], ANCHOR_RIGHT);
    EXPECT_EQ(topic->childStyle, LAYOUT_RIGHT) << "it crossed, so it changed side";
}

TEST_F(Attaching, AttachingAnAncestorIsRefused)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* child = Child(root, {1160, 1005, 1220, 1035});
    // Accepting this would close a loop in the tree. The call returns an empty shift and changes
    // neither the parent nor the children.
    EXPECT_EQ(child->AttachChild(root, 0, -1, -1, 0, 0, nullptr), LayoutShift{});
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_EQ(child->children.GetSize(), 0);
}

TEST_F(Attaching, AttachThenCloseTheGapOneLevelDownRestoresTheParentsNeighbours)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* above = Child(root, {0, 0, 70, 30});
    CTopic* branch = StyledChild(root, {0, 0, 80, 30}, LAYOUT_RIGHT);
    // Leaves 20, 30 and 40 high: their column is taller than the branch's own box of 30, so it
    // decides how much room the branch needs between its neighbours.
    for (int32_t i = 0; i < 3; ++i)
        Child(branch, {0, 0, 60, 20 + 10 * i});
    CTopic* below = Child(root, {0, 0, 70, 30});
    // The boxes above were given sizes only, all at the corner of the map. The whole tree, root
    // included, is moved away from it before LayOutTree places everything.
    for (void* entry : sheet.topics)
        static_cast<CTopic*>(entry)->rect.Offset(1500, 1500);
    LayOutTree(*root);
    const auto laidOut = Rects();

    CTopic* added = Loose();
    branch->AttachChild(added, 0, 1, -1, 0, 0, nullptr);
    EXPECT_LT(above->rect.top, laidOut.at(above).top) << "the branch's neighbours made room";
    EXPECT_GT(below->rect.top, laidOut.at(below).top);

    // Has to close the gap at both levels: among the leaves, and between the branch and its
    // neighbours.
    added->CloseGapInParent();
    added->parent = nullptr;
    sheet.topLevel.Add(added);
    auto after = Rects();
    after.erase(added);
    auto expected = laidOut;
    expected.erase(added);
    EXPECT_EQ(after, expected);
}
