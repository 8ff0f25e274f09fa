// A new child whose first text is typed is laid out twice, empty and then with its text; taking it
// back and making it again must leave the map exactly as typing did.
#include "undo/UndoTestSupport.h"

// Each layout pass that moves the parent's start places its curve's control points anew from their
// proportions; where they stood a unit off those (as moves of the whole line leave them), the two
// passes of typing round them otherwise than putting the child back in one go.
TEST_F(UndoFixture, ARedoneTypedChildLeavesTheCurveItMovedAsTypingDid)
{
    CTopic* central = NewMap();
    central->childStyle = LAYOUT_RIGHT;
    CTopic* parent = central->AddChildWithText("a middle", nullptr);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->AddChildWithText("leaf", nullptr), nullptr);
    CBranchLine& curve = parent->branchLine;
    curve.SetLineShape(LINE_CURVE, 1);
    for (int32_t i : {CBranchLine::POINT_CONTROL1, CBranchLine::POINT_CONTROL2})
        curve.points[i] = {curve.points[i].x - 1, curve.points[i].y - 1};
    curve.RebuildPath();
    SelectOnly(parent);
    const std::string before = MapState();
    CTopic* fresh = BeginTypedChild(*parent);
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(CommitTypedText(*fresh, "x 1"), 1);
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}
