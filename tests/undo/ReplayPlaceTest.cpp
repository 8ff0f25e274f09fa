// Replaying a step puts back what the step changed and nothing more: a topic keeps its place among its
// siblings when a format change is taken back, and a relationship line its anchors when its route is.
#include "undo/UndoTestSupport.h"

#include "model/RelationLine.h"
#include "model/TopicProperties.h"
#include "support/RelationLines.h"

namespace {

struct ReplayPlace : UndoFixture {
    CTopic* root = nullptr;

    void SetUp() override
    {
        UndoFixture::SetUp();
        root = NewMap();
    }
};

TEST_F(ReplayPlace, UndoingAFormatChangeKeepsTheTopicsPlaceAmongItsSiblings)
{
    root->SetLayoutStyle(LAYOUT_RADIAL);
    CTopic* right = root->AddChildWithText("on the right", nullptr);
    CTopic* left = root->AddChildWithText("on the left", nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    SelectOnly(left);
    ASSERT_EQ(MoveUnder(*left, *root, ANCHOR_LEFT), 1);
    ASSERT_EQ(left->GetSideOfParent(), ANCHOR_LEFT);
    ASSERT_NE(right->GetSideOfParent(), ANCHOR_LEFT);
    // The order a history can leave, which is not the one sorting by place gives (the right side first).
    const int32_t at = root->children.Find(left);
    if (at != 0)
        root->children.Move(at, 0);
    ASSERT_EQ(root->children.Find(right), 1);
    SelectOnly(right);
    const int32_t on = 1;
    ExpectRoundTrip([&] { sheet.SetSelectionProperty(TOPIC_PROP_BOLD, &on); });
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(root->children.Find(right), 1);
    EXPECT_EQ(root->children.Find(left), 0);
}

TEST_F(ReplayPlace, UndoingARouteChangeTakesBackTheAnchorOfTheLinesEnd)
{
    root->SetLayoutStyle(LAYOUT_RIGHT);
    CTopic* child = root->AddChildWithText("child", nullptr);
    ASSERT_NE(child, nullptr);
    CTopic* other = FreeTopic({2600, 400, 2700, 440}, "other");
    CRelationLine* line = AddRelationLine(sheet, LINE_CURVE, child, ANCHOR_RIGHT, other, ANCHOR_LEFT);
    SelectOnly(child);
    ExpectRoundTrip([&] {
        Record([&](CUndoStep*) { line->SetEndAnchor(child, ANCHOR_BOTTOM, 0); });
    });
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(line->anchors[0], ANCHOR_RIGHT);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(line->anchors[0], ANCHOR_BOTTOM);
}

} // namespace
