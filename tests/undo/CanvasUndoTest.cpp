// Growing the canvas to the left and top moves the whole map: every object moves by the growth once,
// also a topic that hangs from a line and so follows the line's midpoint.
#include "model/RelationLine.h"
#include "support/RelationLines.h"
#include "undo/UndoTestSupport.h"

namespace {

tw::Rect Moved(tw::Rect r, int32_t dx, int32_t dy)
{
    r.Offset(dx, dy);
    return r;
}

} // namespace

TEST_F(UndoFixture, GrowingTheCanvasMovesWhatHangsFromLinesOnce)
{
    CTopic* central = NewMap();
    central->SetLayoutStyle(LAYOUT_RIGHT);
    CTopic* child = central->AddChildWithText("child", nullptr);
    ASSERT_NE(child, nullptr);
    CTopic* other = FreeTopic({2600, 400, 2700, 440}, "other");
    CRelationLine* line = AddRelationLine(sheet, LINE_CURVE, child, ANCHOR_RIGHT, other, ANCHOR_LEFT);
    CTopic* onBranch = FreeTopic({1700, 1200, 1780, 1230}, "on branch");
    onBranch->connector = &child->branchLine;
    child->branchLine.attached.Add(onBranch);
    CTopic* onLine = FreeTopic({2400, 700, 2480, 730}, "on line");
    onLine->connector = line;
    line->attached.Add(onLine);
    SelectOnly(central);
    const tw::Rect centralBefore = central->rect;
    const tw::Rect onBranchBefore = onBranch->rect;
    const tw::Rect onLineBefore = onLine->rect;

    ExpectRoundTrip([&] { Record([&](CUndoStep* step) { sheet.GrowCanvas(10, 20, 60, 70, step); }); });
    const int32_t dx = CMapSheet::kCanvasGrowth - 10;
    const int32_t dy = CMapSheet::kCanvasGrowth - 20;
    EXPECT_EQ(central->rect, Moved(centralBefore, dx, dy));
    EXPECT_EQ(onBranch->rect, Moved(onBranchBefore, dx, dy));
    EXPECT_EQ(onLine->rect, Moved(onLineBefore, dx, dy));
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(onBranch->rect, onBranchBefore);
    EXPECT_EQ(onLine->rect, onLineBefore);
}
