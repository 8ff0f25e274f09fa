// A layout style applied to a topic's children, taken back and made again: the children, what hangs
// from them and their branch lines come back exactly.
#include "sheet/LayoutRecords.h"
#include "undo/UndoTestSupport.h"

#include <vector>

namespace {

struct RestyleUndo : UndoFixture {
    CTopic* parent = nullptr;
    std::vector<CTopic*> children;

    // A free topic whose leaves stack to its right, centred on it, with elbow branch lines.
    void SetUp() override
    {
        UndoFixture::SetUp();
        NewMap();
        parent = FreeTopic({1500, 1500, 1600, 1540}, "parent");
        parent->childStyle = LAYOUT_RIGHT;
        for (const char* text : {"first leaf", "second", "third leaf"}) {
            CTopic* child = parent->AddChildWithText(text, nullptr);
            ASSERT_NE(child, nullptr);
            child->branchLine.SetLineShape(LINE_ELBOW, 1);
            children.push_back(child);
        }
        SelectOnly(parent);
    }

    int32_t Restyle(uint8_t style)
    {
        return Record([&](CUndoStep* step) {
            parent->SaveLayoutState();
            for (CTopic* child : children)
                child->SaveLayoutState();
            parent->ApplyLayoutStyle(style);
            parent->AppendLayoutUndoRecords(step);
        });
    }
};

} // namespace

// Stacked the other way, the child above the parent's centre is carried below it without being
// mirrored, and what hangs from it moves along; moving it back must not mirror it either.
TEST_F(RestyleUndo, ACarriedChildComesBackWithWhatHangsFromIt)
{
    CTopic* hanging = FreeTopic({1900, 1200, 2000, 1240}, "hanging");
    hanging->connector = children[0];
    children[0]->attached.Add(hanging);
    const tw::Rect hangingBefore = hanging->rect;
    const std::string before = MapState();
    ASSERT_EQ(Restyle(LAYOUT_DOWN), 1);
    ASSERT_GT(children[0]->GetCentre().y, parent->GetCentre().y) << "the child crossed the parent's centre";
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(hanging->rect, hangingBefore);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

// An elbow's bend runs across its parent's stacking direction, so the children's lines are measured
// again once the parent's style is back: their midpoints (the width handles) are where they were, also
// where a bend stood off the middle between its ends.
TEST_F(RestyleUndo, TheChildrensElbowsFollowTheStyleBack)
{
    std::vector<tw::Point> middles;
    for (CTopic* child : children) {
        CBranchLine& line = child->branchLine;
        line.points[CBranchLine::POINT_CONTROL1].x -= 12;
        line.RebuildPath();
        middles.push_back(line.points[CBranchLine::POINT_MID]);
    }
    ASSERT_EQ(Restyle(LAYOUT_DOWN), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->branchLine.points[CBranchLine::POINT_MID], middles[i]) << "child " << i;
}

// A child sent to the other side is mirrored with its subtree, except that a topic stacking its own
// children the other way is carried across instead; mirroring back brings neither exactly, so the whole
// subtree comes back from the record: places, lines, styles and anchors.
TEST_F(UndoFixture, AChildSentAcrossComesBackWithItsWholeSubtree)
{
    NewMap();
    CTopic* root = FreeTopic({1500, 1500, 1600, 1540}, "root");
    root->childStyle = LAYOUT_LEFT;
    CTopic* chain = root;
    for (uint8_t style : {LAYOUT_RIGHT_HIERARCHY, LAYOUT_RIGHT_HIERARCHY, LAYOUT_UP, LAYOUT_UP}) {
        chain = chain->AddChildWithText(style == LAYOUT_UP ? "a longer text" : "x", nullptr);
        ASSERT_NE(chain, nullptr);
        chain->childStyle = style;
    }
    CTopic* child = root->ChildAt(0);
    SelectOnly(root);
    const std::string before = MapState();
    ASSERT_EQ(Record([&](CUndoStep* step) {
                  root->SaveLayoutState();
                  child->SaveLayoutState();
                  root->ApplyLayoutStyle(LAYOUT_RIGHT);
                  root->AppendLayoutUndoRecords(step);
              }),
              1);
    ASSERT_GT(child->GetCentre().x, root->GetCentre().x) << "the subtree went to the other side";
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

// A topic hanging from a child's branch line follows the line's midpoint. Undoing puts the child's
// subtree back, then its line's own points: rebuilding that line must not move the hanging topic off
// the place the subtree's record gave back, in either direction.
TEST_F(RestyleUndo, ATopicHangingFromAChildsLineComesBackToItsPlace)
{
    for (uint8_t style : {LAYOUT_LEFT, LAYOUT_DOWN, LAYOUT_RIGHT_TREE}) {
        SCOPED_TRACE(int(style));
        CTopic* child = children[0];
        CTopic* onLine = FreeTopic({1700, 1400, 1780, 1430}, "on line");
        onLine->connector = &child->branchLine;
        child->branchLine.attached.Add(onLine);
        child->branchLine.RebuildPath();
        const tw::Rect onLineBefore = onLine->rect;
        const std::string before = MapState();
        ASSERT_EQ(Restyle(style), 1);
        const std::string after = MapState();
        ASSERT_NE(after, before);

        ASSERT_EQ(sheet.UndoRedo(1), 1);
        EXPECT_EQ(onLine->rect, onLineBefore);
        EXPECT_EQ(MapState(), before);
        ASSERT_EQ(sheet.UndoRedo(0), 1);
        EXPECT_EQ(MapState(), after);
        ASSERT_EQ(sheet.UndoRedo(1), 1);
    }
}

// The restyled topic's own record rebuilds its children's lines after their records have put back what
// hangs from them (when undoing): the topics hanging there stay where those records put them, for
// every style and every shape of the children's lines.
TEST_F(RestyleUndo, WhatHangsFromTheChildrensLinesStaysWhereTheirRecordsPutIt)
{
    for (uint8_t shape : {LINE_ELBOW, LINE_CURVE, LINE_STRAIGHT})
        for (uint8_t style = LAYOUT_RADIAL; style <= LAYOUT_UP; ++style) {
            SCOPED_TRACE(testing::Message() << "shape " << int(shape) << " style " << int(style));
            CTopic* onLine = FreeTopic({1700, 1400, 1780, 1430}, "on line");
            for (CTopic* child : children)
                child->branchLine.SetLineShape(shape, 1);
            onLine->connector = &children[2]->branchLine;
            children[2]->branchLine.attached.Add(onLine);
            children[2]->branchLine.RebuildPath();
            const std::string before = MapState();
            if (Restyle(style) != 1)
                continue; // the style the children have already
            const std::string after = MapState();

            ASSERT_EQ(sheet.UndoRedo(1), 1);
            EXPECT_EQ(MapState(), before);
            ASSERT_EQ(sheet.UndoRedo(0), 1);
            EXPECT_EQ(MapState(), after);
            ASSERT_EQ(sheet.UndoRedo(1), 1);
        }
}
