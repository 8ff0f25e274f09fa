// Collapsing and expanding a topic moves its neighbours, which places the bend of their elbow branch
// lines again; taking the step back must leave the bends as they were, even where a bend stood off the
// middle that a move places it at.
#include "undo/UndoTestSupport.h"

namespace {

struct LevelUndo : UndoFixture {
    CTopic* parent = nullptr;
    CTopic* neighbour = nullptr; // a leaf beside the topic that collapses and expands
    CTopic* folding = nullptr;   // the topic with a child

    // A root whose children hang below it in a row, their elbow branch lines ending at the root's left
    // side.
    void SetUp() override
    {
        UndoFixture::SetUp();
        parent = NewMap();
        parent->childStyle = LAYOUT_DOWN;
        neighbour = parent->AddChildWithText("neighbour", nullptr);
        folding = parent->AddChildWithText("folding", nullptr);
        ASSERT_NE(folding->AddChildWithText("a longer grandchild text", nullptr), nullptr);
        for (CTopic* child : {neighbour, folding}) {
            child->branchLine.SetLineShape(LINE_ELBOW, 1);
            child->branchLine.SetAnchor(1, ANCHOR_LEFT, 1);
        }
    }

    // The root widened: its children move with its centre while their line ends stay, which leaves the
    // neighbour's bend off the middle between its ends.
    void BendNeighbour()
    {
        tw::Rect wider = parent->rect;
        wider.right += 41;
        parent->newRect = wider;
        parent->ResizeToTracked(nullptr);
        ASSERT_NE(Bend().x, MiddleX());
    }

    tw::Point Bend() const { return neighbour->branchLine.points[CBranchLine::POINT_CONTROL1]; }
    int32_t MiddleX() const
    {
        const CBranchLine& line = neighbour->branchLine;
        return (line.points[CBranchLine::POINT_START].x + line.points[CBranchLine::POINT_END].x) / 2;
    }
};

} // namespace

TEST_F(LevelUndo, UndoingAnExpansionPutsTheNeighboursBendBack)
{
    parent->CollapseAtDepth(folding->depth, nullptr);
    ASSERT_NO_FATAL_FAILURE(BendNeighbour());
    SelectOnly(folding);
    const std::string before = MapState();
    const tw::Point bend = Bend();
    ASSERT_EQ(Record([&](CUndoStep* step) { parent->ExpandAtDepth(folding->depth, step); }), 1);
    ASSERT_TRUE(folding->expanded);
    const std::string after = MapState();
    ASSERT_NE(after, before);

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(Bend(), bend);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

TEST_F(LevelUndo, UndoingACollapsePutsTheNeighboursBendBack)
{
    ASSERT_NO_FATAL_FAILURE(BendNeighbour());
    SelectOnly(folding);
    const std::string before = MapState();
    const tw::Point bend = Bend();
    ASSERT_EQ(Record([&](CUndoStep* step) { parent->CollapseAtDepth(folding->depth, step); }), 1);
    ASSERT_FALSE(folding->expanded);
    const std::string after = MapState();
    ASSERT_NE(after, before);

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(Bend(), bend);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}
