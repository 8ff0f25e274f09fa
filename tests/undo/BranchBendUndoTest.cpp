// Changes that re-lay topics move them by their branch start, which places the control points of their
// lines again: an elbow's unused coordinate goes to the middle of its ends. Taking such a change back
// must leave every line as it was, also where a bend stood off that middle.
#include "model/TextLabel.h"
#include "sheet/EditRecords.h"
#include "sheet/LayoutRecords.h"
#include "undo/UndoTestSupport.h"

#include <functional>

namespace {

struct BranchBendUndo : UndoFixture {
    CTopic* parent = nullptr;
    CTopic* neighbour = nullptr; // a leaf beside the topic that changes
    CTopic* folding = nullptr;   // the topic that changes, with a child
    CTopic* grandchild = nullptr;
    CTopic* free = nullptr; // listed before the others, free to hang from one of them

    // A root whose children hang below it in a row, their elbow branch lines ending at the root's left
    // side, and the same below the topic with a child.
    void SetUp() override
    {
        UndoFixture::SetUp();
        parent = NewMap();
        parent->childStyle = LAYOUT_DOWN;
        free = FreeTopic({400, 2000, 500, 2040}, "free");
        neighbour = parent->AddChildWithText("neighbour", nullptr);
        folding = parent->AddChildWithText("folding", nullptr);
        grandchild = folding->AddChildWithText("a longer grandchild text", nullptr);
        ASSERT_NE(grandchild, nullptr);
        for (CTopic* child : {neighbour, folding, grandchild}) {
            child->branchLine.SetLineShape(LINE_ELBOW, 1);
            child->branchLine.SetAnchor(1, ANCHOR_LEFT, 1);
        }
    }

    // A topic widened: its children move with its centre while their line ends stay at its left side,
    // which leaves their bends off the middle between their ends.
    static void Widen(CTopic& topic)
    {
        tw::Rect wider = topic.rect;
        wider.right += 41;
        topic.newRect = wider;
        topic.ResizeToTracked(nullptr);
    }

    static tw::Point Bend(const CTopic& topic) { return topic.branchLine.points[CBranchLine::POINT_CONTROL1]; }
    static int32_t MiddleX(const CTopic& topic)
    {
        const CBranchLine& line = topic.branchLine;
        return (line.points[CBranchLine::POINT_START].x + line.points[CBranchLine::POINT_END].x) / 2;
    }

    // The step that pushes the change is taken back and made again: the map comes back exactly each
    // time, the bent line included.
    void TakeBackAndMakeAgain(CTopic& bent, CMapObject* selected, const std::function<int32_t()>& pushStep)
    {
        ASSERT_NE(Bend(bent).x, MiddleX(bent));
        SelectOnly(selected);
        const std::string before = MapState();
        const tw::Point bend = Bend(bent);
        ASSERT_EQ(pushStep(), 1);
        const std::string after = MapState();
        ASSERT_NE(after, before);

        ASSERT_EQ(sheet.UndoRedo(1), 1);
        EXPECT_EQ(Bend(bent), bend);
        EXPECT_EQ(MapState(), before);
        ASSERT_EQ(sheet.UndoRedo(0), 1);
        EXPECT_EQ(MapState(), after);
    }
};

} // namespace

TEST_F(BranchBendUndo, Expanding)
{
    parent->CollapseAtDepth(folding->depth, nullptr);
    Widen(*parent);
    TakeBackAndMakeAgain(*neighbour, folding, [&] {
        return Record([&](CUndoStep* step) { parent->ExpandAtDepth(folding->depth, step); });
    });
    EXPECT_TRUE(folding->expanded);
}

TEST_F(BranchBendUndo, Collapsing)
{
    Widen(*parent);
    TakeBackAndMakeAgain(*neighbour, folding, [&] {
        return Record([&](CUndoStep* step) { parent->CollapseAtDepth(folding->depth, step); });
    });
    EXPECT_FALSE(folding->expanded);
}

TEST_F(BranchBendUndo, Retexting)
{
    Widen(*parent);
    TakeBackAndMakeAgain(*neighbour, folding, [&] {
        return Record([&](CUndoStep* step) {
            auto* record = new TextRecord;
            record->topicIndex = folding->GetListIndex();
            record->rectBefore = folding->rect;
            record->oldText = folding->GetLabel()->GetText();
            record->newText = "a much longer text than before";
            step->Append(record);
            folding->SetTextAndRelayout(record->newText, step, record);
        });
    });
}

// A child's line end may stand away from its parent (a leftover of an older map); a new text anchors it
// on the parent again, and taking the text back must put it back where it stood.
TEST_F(BranchBendUndo, RetextingPutsBackAChildsLineEnd)
{
    const tw::Point leftover{-275, 2251};
    CBranchLine& line = grandchild->branchLine;
    line.points[CBranchLine::POINT_END] = leftover;
    line.RebuildPath();
    SelectOnly(folding);
    const std::string before = MapState();
    ASSERT_EQ(Record([&](CUndoStep* step) {
                  auto* record = new TextRecord;
                  record->topicIndex = folding->GetListIndex();
                  record->rectBefore = folding->rect;
                  record->oldText = folding->GetLabel()->GetText();
                  record->newText = "a much longer text than before";
                  step->Append(record);
                  folding->SetTextAndRelayout(record->newText, step, record);
              }),
              1);
    ASSERT_NE(line.points[CBranchLine::POINT_END], leftover);

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(line.points[CBranchLine::POINT_END], leftover);
    EXPECT_EQ(MapState(), before);
}

TEST_F(BranchBendUndo, Resizing)
{
    Widen(*parent);
    TakeBackAndMakeAgain(*folding, folding, [&] {
        return Record([&](CUndoStep* step) {
            folding->newRect = folding->rect;
            folding->newRect.right += 37;
            folding->ResizeToTracked(step);
        });
    });
}

// Resizing a topic moves each child whose children stack sideways by the edge on its side of the
// topic's centre; a child just below the centre that follows the bottom edge up ends above the new
// centre, and moving back by the top edge would leave it there.
TEST_F(BranchBendUndo, ResizingPutsBackAChildThatCrossedTheCentre)
{
    parent->ApplyLayoutStyle(LAYOUT_RIGHT_TREE);
    int32_t dx = 0;
    int32_t dy = (parent->rect.top + parent->rect.bottom) / 2 + 4 -
                 (neighbour->rect.top + neighbour->rect.bottom) / 2;
    neighbour->MoveSubtreeBy(dx, dy);
    TakeBackAndMakeAgain(*neighbour, parent, [&] {
        return Record([&](CUndoStep* step) {
            parent->newRect = parent->rect;
            parent->newRect.bottom -= 15;
            parent->ResizeToTracked(step);
        });
    });
}

TEST_F(BranchBendUndo, AddingAChild)
{
    Widen(*parent);
    TakeBackAndMakeAgain(*neighbour, parent, [&] {
        return Record([&](CUndoStep* step) { parent->AddChildWithText("a third child", step); });
    });
}

TEST_F(BranchBendUndo, Deleting)
{
    Widen(*parent);
    TakeBackAndMakeAgain(*neighbour, folding, [&] { return sheet.DeleteSelection(0, nullptr); });
}

// What hangs from a deleted topic leaves the topic list before the deletion is recorded, which moves
// the neighbours' places in that list.
TEST_F(BranchBendUndo, DeletingATopicSomethingHangsFrom)
{
    free->connector = folding;
    folding->attached.Add(free);
    Widen(*parent);
    TakeBackAndMakeAgain(*neighbour, folding, [&] { return sheet.DeleteSelection(0, nullptr); });
}

// Moved under another topic, the topic's children take their line ends anew.
TEST_F(BranchBendUndo, MovingUnderAnotherTopic)
{
    Widen(*folding);
    TakeBackAndMakeAgain(*grandchild, folding, [&] {
        return Record([&](CUndoStep* step) {
            auto* record = new ReparentRecord;
            record->topicIndex = folding->GetListIndex();
            record->requestedPosition = -1;
            free->AttachChild(folding, ANCHOR_RIGHT, -1, -1, 0, 0, record);
            step->Append(record);
        });
    });
}

// A line's point left of the canvas's edge counts as unset, so growing the canvas leaves it where it was
// while its topic moves. A free topic moved under another on the other side is mirrored with its
// subtree, which places the lines below it anew; taking the move back must bring such points back too,
// at every depth.
TEST_F(UndoFixture, MovingToTheOtherSidePutsBackTheLinesDeepInTheSubtree)
{
    NewMap();
    CTopic* target = FreeTopic({2000, 1500, 2100, 1540}, "target");
    target->childStyle = LAYOUT_RIGHT;
    CTopic* moved = FreeTopic({1200, 1500, 1300, 1540}, "moved");
    moved->childStyle = LAYOUT_LEFT;
    CTopic* child = moved->AddChildWithText("child", nullptr);
    ASSERT_NE(child, nullptr);
    CTopic* deepest = child->AddChildWithText("deepest", nullptr);
    ASSERT_NE(deepest, nullptr);
    for (CTopic* stale : {child, deepest}) {
        CBranchLine& line = stale->branchLine;
        line.points[CBranchLine::POINT_START] = {-157, line.points[CBranchLine::POINT_START].y};
        line.RebuildPath();
    }
    SelectOnly(moved);
    const std::string before = MapState();
    ASSERT_EQ(MoveUnder(*moved, *target, ANCHOR_RIGHT), 1);
    ASSERT_NE(deepest->branchLine.points[CBranchLine::POINT_START].x, -157);
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(deepest->branchLine.points[CBranchLine::POINT_START].x, -157);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

// A topic whose children stack the other way is carried across its parent when the subtree moves to the
// other side; moving back carries it from the parent's new place, which does not bring it back exactly.
TEST_F(UndoFixture, MovingASubtreeWithMixedStackingToTheOtherSideIsTakenBack)
{
    NewMap();
    CTopic* target = FreeTopic({2000, 1500, 2100, 1540}, "target");
    target->childStyle = LAYOUT_RIGHT;
    CTopic* moved = FreeTopic({1200, 1500, 1300, 1540}, "moved");
    moved->childStyle = LAYOUT_LEFT;
    CTopic* stack = moved->AddChildWithText("stacked downwards", nullptr);
    ASSERT_NE(stack, nullptr);
    stack->childStyle = LAYOUT_DOWN;
    for (const char* text : {"below", "a longer branch text"})
        ASSERT_NE(stack->AddChildWithText(text, nullptr), nullptr);
    SelectOnly(moved);
    const std::string before = MapState();
    ASSERT_EQ(MoveUnder(*moved, *target, ANCHOR_RIGHT), 1);
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

// Below a radial topic the children on the right come first. Moving the subtree to the other side
// mirrors one child and carries the other, stacked the other way, across: each lands on the other side
// and the children sort anew, and moving back need not sort them as they were. The collapse snapshots
// the move kept go to the children in their order, so they must be back in it first.
TEST_F(UndoFixture, MovingASubtreeAcrossKeepsTheOrderOfARadialTopicsChildren)
{
    NewMap();
    CTopic* target = FreeTopic({2000, 1500, 2100, 1540}, "target");
    target->childStyle = LAYOUT_RIGHT;
    CTopic* moved = FreeTopic({1200, 1500, 1300, 1540}, "moved");
    moved->childStyle = LAYOUT_LEFT;
    CTopic* hub = moved->AddChildWithText("hub", nullptr);
    ASSERT_NE(hub, nullptr);
    hub->childStyle = LAYOUT_RADIAL;
    std::vector<CTopic*> spokes;
    for (uint8_t style : {LAYOUT_LEFT_TREE, LAYOUT_UP}) {
        CTopic* spoke = hub->AddChildWithText(style == LAYOUT_UP ? "a longer branch text" : "x", nullptr);
        ASSERT_NE(spoke, nullptr);
        spoke->childStyle = style;
        ASSERT_NE(spoke->AddChildWithText("leaf", nullptr), nullptr);
        spokes.push_back(spoke);
    }
    ASSERT_NE(spokes[0]->GetSideOfParent(), spokes[1]->GetSideOfParent());
    hub->CollapseAtDepth(hub->depth + 1, nullptr);
    for (CTopic* spoke : spokes)
        ASSERT_FALSE(spoke->expanded);
    SelectOnly(moved);
    const std::string before = MapState();
    ASSERT_EQ(MoveUnder(*moved, *target, ANCHOR_RIGHT), 1);
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(hub->children.Find(spokes[0]), 0);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}
