/*
 * Checks that a change to one topic of an already laid out map (collapsing, expanding, resizing,
 * restyling, first text) moves the rest of the map by the right amounts. A change runs in a fixed
 * order: BeginLayoutChange queues the topic and its ancestors below the root and remembers
 * extents, the topic is altered, and then PropagateLayoutChanges or a resize call turns the
 * differences into shifts. That queue is the program-wide g_pendingLayout, so tests share it
 * through Program(). Collapse snapshots, lists of layout deltas from a topic up to the root, let
 * an expansion restore exact coordinates; without one, extents are compared. Several tests also
 * check what the undo records hold.
 */
#include "layout/LayoutTestSupport.h"
#include "model/TextLabel.h"
#include "sheet/EditRecords.h"
#include "sheet/LayoutRecords.h"
#include "sheet/UndoStep.h"

#include <gtest/gtest.h>

namespace {

// A central topic with three main branches: A with three children, B with two (the second of which has
// two of its own), C a leaf. Every topic stacks its children in the same style.
struct SampleTree {
    // The pointers name the topics the tests inspect; the leaves below A, B and B2 are reached
    // only through Rects() or their parents.
    CTopic* root;
    CTopic* a;
    CTopic* b;
    CTopic* b2;
    CTopic* c;
};

struct Incremental : LayoutFixture {
    // Builds the map and lays it out once in the given style. A radial root gives its branches the
    // right style, since only the root spreads its children to two sides; every other style is
    // used at each level.
    SampleTree Build(uint8_t style)
    {
        SampleTree t{};
        t.root = StyledRoot(kParentRect, style);
        const uint8_t branchStyle = style == LAYOUT_RADIAL ? uint8_t(LAYOUT_RIGHT) : style;
        t.a = StyledChild(t.root, {0, 0, 80, 30}, branchStyle);
        // The sizes differ on purpose, 50 by 20, 60 by 25 and 70 by 30, so a child put in
        // another's place would show up in the compared coordinates.
        for (int32_t i = 0; i < 3; ++i)
            StyledChild(t.a, {0, 0, 50 + 10 * i, 20 + 5 * i}, branchStyle);
        t.b = StyledChild(t.root, {0, 0, 90, 40}, branchStyle);
        StyledChild(t.b, {0, 0, 60, 25}, branchStyle);
        t.b2 = StyledChild(t.b, {0, 0, 70, 30}, branchStyle);
        StyledChild(t.b2, {0, 0, 40, 20}, branchStyle);
        StyledChild(t.b2, {0, 0, 45, 35}, branchStyle);
        t.c = StyledChild(t.root, {0, 0, 60, 30}, branchStyle);
        // All topics move by the same amount, the root included, so their relative positions are
        // unchanged and the root goes from (1000, 1000) to (2500, 2500).
        for (void* entry : sheet.topics)
            static_cast<CTopic*>(entry)->rect.Offset(1500, 1500);
        LayOutTree(*t.root);
        return t;
    }
};

const tw::Rect kLeafAt1300{1300, 1300, 1360, 1330};

// The parameter is the layout style handed to Build, so each round trip runs once per style.
struct CollapseRoundTrip : Incremental, ::testing::WithParamInterface<uint8_t> {};

} // namespace

TEST_P(CollapseRoundTrip, ExpandingRestoresEveryCoordinate)
{
    const SampleTree t = Build(GetParam());
    // Taken before anything collapses; the comparison at the end is exact, so a rounding error of
    // one unit in any topic fails the test.
    const auto laidOut = Rects();

    t.root->CollapseAtDepth(1, nullptr);
    EXPECT_FALSE(t.a->expanded);
    EXPECT_FALSE(t.b->expanded);
    EXPECT_TRUE(t.c->expanded) << "a leaf stays expanded";
    EXPECT_NE(Rects(), laidOut) << "the siblings closed up";
    // B is at depth 1, so its snapshot has two deltas, its own and the root's. These are what let
    // the expansion below put back the exact coordinates.
    ASSERT_EQ(t.b->GetCollapseSnapshot().size(), 2u);

    t.root->ExpandAtDepth(1, nullptr);
    EXPECT_EQ(Rects(), laidOut);
}

TEST_P(CollapseRoundTrip, TwoLevelsCollapsedAndExpandedInTurn)
{
    const SampleTree t = Build(GetParam());
    const auto laidOut = Rects();

    // At depth 2 only B2 has children to hide. The outer level is then collapsed on top and
    // expanded first, so the two changes are undone in reverse order and each snapshot meets the
    // map it was taken from.
    t.root->CollapseAtDepth(2, nullptr);
    EXPECT_FALSE(t.b2->expanded);
    const auto deepCollapsed = Rects();
    t.root->CollapseAtDepth(1, nullptr);
    t.root->ExpandAtDepth(1, nullptr);
    EXPECT_EQ(Rects(), deepCollapsed);
    EXPECT_FALSE(t.b2->expanded) << "expanding reveals one level";
    t.root->ExpandAtDepth(2, nullptr);
    EXPECT_EQ(Rects(), laidOut);
}

// The name generator returns the style's number: test names may hold only letters, digits and
// underscores and must differ within the suite.
INSTANTIATE_TEST_SUITE_P(Styles, CollapseRoundTrip,
                         ::testing::Values(LAYOUT_RADIAL, LAYOUT_RIGHT, LAYOUT_LEFT, LAYOUT_RIGHT_HIERARCHY,
                                           LAYOUT_LEFT_HIERARCHY, LAYOUT_RIGHT_TREE, LAYOUT_LEFT_TREE, LAYOUT_DOWN,
                                           LAYOUT_UP),
                         [](const ::testing::TestParamInfo<uint8_t>& info) { return std::to_string(info.param); });

TEST_F(Incremental, CollapseAndExpandRecordTheirSnapshots)
{
    const SampleTree t = Build(LAYOUT_RIGHT);
    CUndoStep collapsing;
    t.root->CollapseAtDepth(1, &collapsing);
    ASSERT_EQ(collapsing.GetSize(), 2); // B then A: children last to first
    auto* first = static_cast<CollapseRecord*>(collapsing.RecordAt(0));
    EXPECT_EQ(first->code, UNDO_COLLAPSE);
    EXPECT_EQ(first->topicIndex, t.b->GetListIndex());
    ASSERT_EQ(first->snapshot.size(), 2u);
    // The snapshot runs from the topic upwards: index 0 is B's own delta, index 1 the root's.
    EXPECT_EQ(first->snapshot[0], t.b->layoutDelta);
    EXPECT_EQ(first->snapshot[1], t.root->layoutDelta);

    CUndoStep expanding;
    t.root->ExpandAtDepth(1, &expanding);
    ASSERT_EQ(expanding.GetSize(), 2);
    // Expanding goes through the children first to last, the opposite of collapsing, so B's record
    // is now the second one.
    auto* expanded = static_cast<CollapseRecord*>(expanding.RecordAt(1));
    EXPECT_EQ(expanded->code, UNDO_EXPAND);
    EXPECT_EQ(expanded->topicIndex, t.b->GetListIndex());
    EXPECT_EQ(expanded->snapshot, first->snapshot) << "the snapshot the topic held before expanding";
    EXPECT_EQ(t.b->GetCollapseSnapshot().size(), 2u) << "expanding does not free the snapshot";
}

// The expanded box spans y 960 to 1080 and the collapsed one 1005 to 1035, a growth of 90. Half of
// it goes up and half down, so the topic above moves from 900 to 855 and the one below from 1100
// to 1145.
TEST_F(Incremental, ExpandingWithoutSnapshotCentresTheGrownBox)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* above = Child(root, {1160, 900, 1220, 930});
    CTopic* grown = StyledChild(root, {1160, 1005, 1220, 1035}, LAYOUT_RIGHT);
    Child(grown, {1260, 960, 1320, 990});
    Child(grown, {1260, 1050, 1320, 1080});
    CTopic* below = Child(root, {1160, 1100, 1220, 1130});
    // Called outside a layout change, so the siblings stay where they are, and unlike
    // CollapseAtDepth it leaves no snapshot to expand from.
    grown->SetExpanded(0);
    const tw::Rect oldBox = grown->GetExtent();

    // Must come before SetExpanded: it remembers the collapsed extents, which the propagation
    // compares with the expanded ones. Called afterwards, it would remember the new box and find
    // no difference.
    grown->BeginLayoutChange();
    grown->SetExpanded(1);
    root->PropagateLayoutChanges({}, 0);

    const tw::Rect newBox = grown->GetExtent();
    const int32_t growth = newBox.Height() - oldBox.Height();
    ASSERT_EQ(growth, 90);
    EXPECT_EQ(above->rect.top, 900 - growth / 2);
    EXPECT_EQ(below->rect.top, 1100 + growth / 2);
    EXPECT_EQ(newBox.CenterPoint().y, oldBox.CenterPoint().y);
    EXPECT_EQ(newBox.left, oldBox.left) << "the parent-facing edge stays";
    // The first four numbers are old edge minus new edge: left 0, top 1005 - 960 = 45, right 1220
    // - 1320 = -100, bottom 1035 - 1080 = -45. The last two are half the change in width and
    // height, -100 / 2 and -90 / 2.
    EXPECT_EQ(grown->layoutDelta, (LayoutDelta{0, 45, -100, -45, -50, -45}));
}

// The box loses 300 of its height, from 800..1130 to 950..980, yet no topic may move. The
// neighbours are already the sibling gap of 20 away (930 to 950, 980 to 1000) and the column is 60
// from the parent's right edge at 1100, so closing up further would break the spacing.
TEST_F(Incremental, ShrinkingStopsAtTheNeighboursZonesAndTheParentGap)
{
    // B's children reach over its neighbours and into the gap between the parent and its children.
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* above = Child(root, {1160, 900, 1220, 930});
    CTopic* shrinking = StyledChild(root, {1160, 950, 1220, 980}, LAYOUT_RIGHT);
    Child(shrinking, {1260, 800, 1320, 830});
    Child(shrinking, {1120, 1100, 1150, 1130});
    CTopic* below = Child(root, {1160, 1000, 1220, 1030});

    shrinking->BeginLayoutChange();
    shrinking->SetExpanded(0);
    root->PropagateLayoutChanges({}, 0);

    EXPECT_EQ(above->rect, (tw::Rect{1160, 900, 1220, 930}));
    EXPECT_EQ(shrinking->rect, (tw::Rect{1160, 950, 1220, 980}));
    EXPECT_EQ(below->rect, (tw::Rect{1160, 1000, 1220, 1030}));
}

TEST_F(Incremental, HierarchyFirstChildKeepsItsPlaceWhenExpanded)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT_HIERARCHY);
    CTopic* first = StyledChild(root, {0, 0, 60, 30}, LAYOUT_RIGHT_HIERARCHY);
    Child(first, {0, 0, 50, 20});
    Child(first, {0, 0, 50, 40});
    CTopic* second = StyledChild(root, {0, 0, 60, 30}, LAYOUT_RIGHT_HIERARCHY);
    Child(second, {0, 0, 50, 20});
    Child(second, {0, 0, 50, 40});
    CTopic* third = Child(root, {0, 0, 60, 30});
    // The root is left out here, unlike in Build, so the children start well away from it and the
    // layouts below have to bring them into place.
    for (void* entry : sheet.topics)
        if (entry != root)
            static_cast<CTopic*>(entry)->rect.Offset(1500, 1500);
    LayOutTree(*first);
    LayOutTree(*second);
    LayOutTree(*root);

    // Collapsed and expanded again without a snapshot.
    for (CTopic* topic : {first, second}) {
        topic->BeginLayoutChange();
        topic->SetExpanded(0);
        root->PropagateLayoutChanges({}, 0);
    }
    const tw::Rect firstRect = first->rect;
    const tw::Rect firstBox = first->GetExtent();
    const int32_t secondTop = second->rect.top;
    first->BeginLayoutChange();
    first->SetExpanded(1);
    root->PropagateLayoutChanges({}, 0);
    EXPECT_EQ(first->rect, firstRect);
    // Measured at the bottom edge, not as a height change: the first child's own rectangle stays
    // level with the parent, so only what it gains downwards pushes the second child.
    const int32_t bottomGrowth = first->GetExtent().bottom - firstBox.bottom;
    EXPECT_EQ(second->rect.top, secondTop + bottomGrowth);

    // A later child keeps its box's top; the ones after it move by its whole height change.
    const tw::Rect secondBox = second->GetExtent();
    const int32_t thirdTop = third->rect.top;
    second->BeginLayoutChange();
    second->SetExpanded(1);
    root->PropagateLayoutChanges({}, 0);
    EXPECT_EQ(second->GetExtent().top, secondBox.top);
    EXPECT_EQ(third->rect.top, thirdTop + second->GetExtent().Height() - secondBox.Height());
}

TEST_F(Incremental, PropagatingAnEmptyQueueOrARootDoesNothing)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* child = Child(root, {1160, 1005, 1220, 1035});
    root->PropagateLayoutChanges({}, 0);
    EXPECT_EQ(child->rect, (tw::Rect{1160, 1005, 1220, 1035}));

    // The root goes in ahead of the child, so propagation stops before it reaches the child, whose
    // delta keeps its default value.
    Program().g_pendingLayout.Add(root);
    Program().g_pendingLayout.Add(child);
    root->PropagateLayoutChanges({}, 0);
    EXPECT_TRUE(Program().g_pendingLayout.IsEmpty()) << "a queued root ends it and the rest is discarded";
    EXPECT_EQ(child->layoutDelta, LayoutDelta{});
}

TEST_F(Incremental, RememberingQueuesTheChainUpToTheRootsChild)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* child = Child(root, {1160, 1005, 1220, 1035});
    CTopic* grandchild = Child(child, {1260, 1005, 1320, 1035});
    // BeginLayoutChange has to empty the queue first; otherwise this root would stay at the front
    // and end the next propagation before any topic was handled.
    Program().g_pendingLayout.Add(root); // left over from an earlier change
    grandchild->BeginLayoutChange();
    const CObjectList& queue = Program().g_pendingLayout;
    ASSERT_EQ(queue.GetSize(), 2);
    EXPECT_EQ(queue.GetAt(0), grandchild);
    EXPECT_EQ(queue.GetAt(1), child);
    // A saved extent is the union of a topic and its visible descendants: the child's 1160..1220
    // joined with the grandchild's 1260..1320. The root gets one as well although it is not
    // queued.
    EXPECT_EQ(child->savedExtent, (tw::Rect{1160, 1005, 1320, 1035}));
    EXPECT_EQ(root->savedExtent, (tw::Rect{1000, 1000, 1320, 1040}));

    // Rebuilding the ancestors from a remembered extent other than the current one.
    grandchild->savedExtent = {1260, 1005, 1400, 1100};
    grandchild->RecomputeAncestorExtents();
    EXPECT_EQ(child->savedExtent, (tw::Rect{1160, 1005, 1400, 1100}));
    EXPECT_EQ(root->savedExtent, (tw::Rect{1000, 1000, 1400, 1100})) << "each level takes the level below's rebuilt extent";

    delete grandchild;
    EXPECT_EQ(queue.GetSize(), 1) << "a deleted topic leaves the queue";
    sheet.topics.Remove(grandchild);
}

// The left topic is last in the child list and still counts as first, so the answer depends on
// position and side, not on list order. The second one fails because the first, on the same right
// side, starts higher, at 1005 against 1055.
TEST_F(Incremental, FirstOnSide)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT_HIERARCHY);
    CTopic* first = Child(root, {1160, 1005, 1220, 1035});
    CTopic* second = Child(root, {1160, 1055, 1220, 1085});
    CTopic* left = Child(root, {800, 900, 860, 930});
    EXPECT_FALSE(root->IsFirstOnSide());
    EXPECT_TRUE(first->IsFirstOnSide());
    EXPECT_FALSE(second->IsFirstOnSide());
    EXPECT_TRUE(left->IsFirstOnSide()) << "nothing on its side reaches higher";
}

TEST_F(Incremental, CollapseSnapshotRules)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* child = Child(root, {1160, 1005, 1220, 1035});
    CTopic* grandchild = Child(child, {1260, 1005, 1320, 1035});
    grandchild->layoutDelta = {1, 2, 3, 4, 5, 6};
    child->layoutDelta = {7, 8, 9, 10, 11, 12};

    EXPECT_TRUE(root->StoreCollapseSnapshot(true, {}).empty()) << "a root keeps none";
    EXPECT_EQ(root->GetCollapseSnapshot().size(), 0u);

    // With true the snapshot is copied from the current deltas of the topic and its ancestors.
    // With false the given array is stored instead, and an empty one clears the snapshot.
    const std::vector<LayoutDelta> copy = grandchild->StoreCollapseSnapshot(true, {});
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[0], grandchild->layoutDelta);
    EXPECT_EQ(copy[1], child->layoutDelta);
    EXPECT_EQ(copy[2], root->layoutDelta);
    EXPECT_EQ(std::vector<LayoutDelta>(grandchild->GetCollapseSnapshot().begin(), grandchild->GetCollapseSnapshot().end()),
              copy);

    EXPECT_TRUE(grandchild->StoreCollapseSnapshot(false, {}).empty());
    EXPECT_EQ(grandchild->GetCollapseSnapshot().size(), 0u) << "no array drops the snapshot";

    // The grandchild is at depth 2, so a fitting array has three entries: itself, its parent and
    // the root. The two-entry array further down is refused and also clears what was stored
    // before.
    const std::vector<LayoutDelta> given{{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3}};
    EXPECT_EQ(grandchild->StoreCollapseSnapshot(false, given), given);
    EXPECT_EQ(grandchild->GetCollapseSnapshot()[2], given[2]);

    // A record for another depth is not this topic's snapshot.
    EXPECT_TRUE(grandchild->StoreCollapseSnapshot(false, std::span(given).first(2)).empty());
    EXPECT_EQ(grandchild->GetCollapseSnapshot().size(), 0u);

    // Moving to another depth drops the snapshot: it describes other ancestors.
    grandchild->StoreCollapseSnapshot(false, given);
    grandchild->SetDepth(1, true);
    EXPECT_EQ(grandchild->GetCollapseSnapshot().size(), 0u);
}

TEST_F(Incremental, SnapshotShorterThanTheQueueFallsBackToExtents)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* child = StyledChild(root, {1160, 1005, 1220, 1035}, LAYOUT_RIGHT);
    CTopic* grandchild = StyledChild(child, {1260, 1005, 1320, 1035}, LAYOUT_RIGHT);
    Child(grandchild, {1360, 1005, 1420, 1035});
    grandchild->BeginLayoutChange();
    grandchild->SetExpanded(0);
    // The queue holds two topics, the grandchild and the child, but this array covers just the
    // first.
    const LayoutDelta only{0, 0, 60, 0, 0, 0};
    root->PropagateLayoutChanges(std::span(&only, 1), 0);
    // The child's extent lost the great-grandchild but gained the collapse mark of 10.
    EXPECT_EQ(child->layoutDelta, (LayoutDelta{0, 0, 90, 0, 45, 0})) << "compared, not read past the array";
}

TEST_F(Incremental, ResizingALeftSideTopicKeepsItsRightEdge)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_LEFT);
    CTopic* above = Child(root, {880, 970, 940, 1000});
    CTopic* topic = Child(root, {880, 1020, 940, 1050});
    const tw::Rect before = topic->rect;

    // The text grew: the caller gave the topic a wider and taller rectangle at the same top-left.
    root->BeginLayoutChange();
    // The new size is 100 by 50 instead of 60 by 30. On the left side the edge facing the parent
    // is the right one, so keeping it at 940 puts the left edge at 840.
    topic->SetRectAndTracker(880, 1020, 980, 1070);
    tw::Rect old = before;
    const LayoutShift shift = topic->ResizeAndRelayout(old);

    // Twenty taller means later siblings move down by 20 while the whole column moves up by 10 to
    // stay centred. The topic lands at 1020 - 10 = 1010 and the one above at 970 - 10 = 960; the
    // extra width adds no shift, since the siblings are stacked vertically.
    EXPECT_EQ(shift, (LayoutShift{0, 20, 0, -10}));
    EXPECT_EQ(topic->rect, (tw::Rect{840, 1010, 940, 1060}));
    EXPECT_EQ(above->rect, (tw::Rect{880, 960, 940, 990}));
    EXPECT_EQ(old, topic->rect) << "the caller's rectangle becomes the new one";
}

TEST_F(Incremental, ResizingARightSideTopicKeepsItsLeftEdgeAndMovesItsChildren)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* topic = StyledChild(root, {1160, 1005, 1220, 1035}, LAYOUT_RIGHT);
    CTopic* grandchild = Child(topic, {1260, 1005, 1320, 1035});
    root->BeginLayoutChange();
    topic->SetRectAndTracker(1160, 1005, 1260, 1035); // wider only
    tw::Rect old{1160, 1005, 1220, 1035};
    // The height is unchanged, so the siblings need no shift. The right edge moved out by 40 and
    // the grandchild goes with it, from 1260 to 1300, which keeps the gap of 40.
    EXPECT_EQ(topic->ResizeAndRelayout(old), LayoutShift{});
    EXPECT_EQ(topic->rect, (tw::Rect{1160, 1005, 1260, 1035}));
    EXPECT_EQ(grandchild->rect, (tw::Rect{1300, 1005, 1360, 1035})) << "children follow the far edge";
}

TEST_F(Incremental, LayoutStyleRecordsNameWhatChanged)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* first = Child(root, kLeafAt1300);
    CTopic* second = Child(root, {1300, 1400, 1380, 1450});
    root->ApplyLayoutStyle(LAYOUT_RIGHT);
    // The saved state is the baseline that AppendLayoutUndoRecords compares with, so it is taken
    // after the first layout has moved the leaves from their starting places.
    for (CTopic* topic : {root, first, second})
        topic->SaveLayoutState();

    // The same style again changes nothing and records nothing.
    root->ApplyLayoutStyle(LAYOUT_RIGHT);
    CUndoStep unchanged;
    // The result is 2 with no record added, with three added and without a step, so it must not be
    // read as the number of records.
    EXPECT_EQ(root->AppendLayoutUndoRecords(&unchanged), 2);
    EXPECT_EQ(unchanged.GetSize(), 0);

    root->ApplyLayoutStyle(LAYOUT_DOWN);
    CUndoStep step;
    EXPECT_EQ(root->AppendLayoutUndoRecords(&step), 2);
    ASSERT_EQ(step.GetSize(), 3);
    auto* own = static_cast<TopicStyleRecord*>(step.RecordAt(0));
    EXPECT_EQ(own->code, UNDO_TOPIC_STYLE);
    EXPECT_EQ(own->topic, root);
    EXPECT_EQ(own->rect, tw::Rect{}) << "the topic whose style was applied is not moved back";
    EXPECT_EQ(own->style, LAYOUT_RIGHT);
    auto* child = static_cast<TopicStyleRecord*>(step.RecordAt(1));
    EXPECT_EQ(child->topic, first);
    // This is the place before the switch to the down style. Heights 30 and 50 with a gap of 20
    // make a column of 100 centred on y 1020, so the first child starts at 970.
    EXPECT_EQ(child->rect, (tw::Rect{1160, 970, 1220, 1000}));
    EXPECT_EQ(child->style, LAYOUT_RIGHT);
    EXPECT_EQ(child->startAnchor, ANCHOR_LEFT);
    EXPECT_EQ(child->endAnchor, ANCHOR_RIGHT);
    EXPECT_EQ(static_cast<TopicStyleRecord*>(step.RecordAt(2))->topic, second);
    EXPECT_EQ(root->AppendLayoutUndoRecords(nullptr), 2) << "without a step nothing is recorded";

    // Forgetting a topic the record does not name leaves it untouched.
    own->Forget({second});
    EXPECT_EQ(own->topic, root);
    own->Forget({root});
    EXPECT_EQ(own->topic, nullptr) << "a record stops naming a topic that leaves memory";
}

TEST_F(Incremental, CommittingATextRecordsItWithTheShiftAndTheAncestorsDeltas)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* branch = StyledChild(root, {1160, 1005, 1220, 1035}, LAYOUT_RIGHT);
    CTopic* topic = Child(branch, {1260, 1005, 1320, 1035});
    CTopic* sibling = Child(branch, {1260, 1045, 1320, 1075});
    auto* label = new CTextLabel(&view, topic);
    topic->parts.Add(label);
    // The first text becomes the old one in the undo record and the second the new one, as the
    // checks on oldText and newText show.
    label->editor.SetText("old", true);
    label->editor.SetText("new and longer", false);

    // Starts at the branch, not the topic, and before the rectangle grows, so the extents of the
    // branch and the root are remembered at their old size.
    branch->BeginLayoutChange();
    topic->SetRectAndTracker(1260, 1005, 1340, 1045); // ten taller
    CUndoStep step;
    topic->CommitTextChange({1260, 1005, 1320, 1035}, &step);

    ASSERT_GE(step.GetSize(), 1);
    auto* record = static_cast<TextRecord*>(step.RecordAt(0));
    EXPECT_EQ(record->code, UNDO_TEXT);
    EXPECT_EQ(record->topicIndex, topic->GetListIndex());
    EXPECT_EQ(record->rectBefore, (tw::Rect{1260, 1005, 1320, 1035}));
    EXPECT_EQ(record->oldText, "old");
    EXPECT_EQ(record->newText, "new and longer");
    EXPECT_EQ(record->shift, (LayoutShift{0, 10, 0, -5}));
    ASSERT_EQ(record->deltas.size(), 2u);
    EXPECT_EQ(record->deltas[0], branch->layoutDelta);
    ASSERT_GE(step.GetSize(), 2);
    EXPECT_EQ(step.RecordAt(1)->code, UNDO_SELECTION) << "the topic is selected again when undone";
    // The column moves up by 5 and the sibling, coming after the topic, down by 10, so it ends at
    // 1050, a gap of 10 below the topic's new bottom at 1040.
    EXPECT_EQ(sibling->rect.top, 1045 - 5 + 10);
}

TEST_F(Incremental, FirstTextPlacesTheNewTopicAndSumsTheLayoutChange)
{
    CTopic* root = StyledRoot(kParentRect, LAYOUT_RIGHT);
    CTopic* first = Child(root, {1160, 970, 1220, 1000});
    CTopic* second = Child(root, {1160, 1020, 1240, 1070});

    // A new child without text: one line high (30, no margins without a document), then zero-width.
    auto* added = new CTopic(&view, &sheet);
    sheet.topics.Add(added);
    added->SetRectAndTracker(0, 0, 0, 30);
    const LayoutShift attached = root->AttachChild(added, 0, -1, -1, 0, 0, nullptr);
    // The new child adds its height of 30 and a gap of 20, and half of that 50 is the centring. It
    // is placed at 1070 + 20 - 25 = 1065.
    EXPECT_EQ(attached, (LayoutShift{0, 50, 0, -25}));
    // Until the first text is placed, savedExtent holds the four numbers of the attach shift
    // rather than a rectangle. PlaceAfterFirstText adds its own shift to them, so they must be set
    // before that call.
    added->savedExtent = {attached.dx, attached.dy, attached.cx, attached.cy};
    const tw::Rect empty = added->rect;
    ASSERT_EQ(empty, (tw::Rect{1160, 1065, 1160, 1095}));

    // The label sized the topic to two lines of text.
    added->SetRectAndTracker(1160, 1065, 1240, 1105);
    CUndoStep step;
    added->PlaceAfterFirstText(empty, 30, &step);

    // The text makes the topic 10 taller, so the column moves up by 5 more: 1065 becomes 1060, and
    // the first child has gone from 970 through 945 to 940.
    EXPECT_EQ(added->rect, (tw::Rect{1160, 1060, 1240, 1100}));
    EXPECT_EQ(first->rect.top, 940);
    EXPECT_EQ(second->rect.top, 990);
    ASSERT_EQ(sheet.selection.GetSize(), 1);
    EXPECT_EQ(sheet.selection.GetAt(0), added);
    EXPECT_TRUE(added->IsSelected());
    ASSERT_GE(step.GetSize(), 2);
    auto* created = static_cast<TopicCreatedRecord*>(step.RecordAt(0));
    ASSERT_EQ(created->code, UNDO_TOPIC_CREATED);
    EXPECT_EQ(created->topic, added);
    // Attaching gave 50 and -25, the text 10 and -5. One record holds the sum, so undoing the
    // creation takes back both moves at once.
    EXPECT_EQ(created->shift, (LayoutShift{0, 60, 0, -30})) << "attaching and the first text together";
    EXPECT_EQ(step.RecordAt(1)->code, UNDO_SELECTION);
}
