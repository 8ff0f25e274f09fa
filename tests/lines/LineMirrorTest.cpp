// Lines ending at a topic that changes side: the end there turns with its anchor, the whole line when
// nothing else holds it, and the topics hanging from it are reflected about its midpoint.
#include "undo/UndoTestSupport.h"

#include "model/LayoutRules.h"
#include "model/RelationLine.h"
#include "support/RelationLines.h"

namespace {

struct LineMirror : UndoFixture {
    CTopic* root = nullptr;
    CTopic* turned = nullptr;
    CTopic* other = nullptr;
    tw::Point axis;

    void SetUp() override
    {
        UndoFixture::SetUp();
        root = NewMap();
        root->SetLayoutStyle(LAYOUT_RIGHT);
        turned = root->AddChildWithText("turned", nullptr);
        ASSERT_NE(turned, nullptr);
        other = FreeTopic({2600, 400, 2700, 440}, "other");
        axis = {turned->rect.CenterPoint().x, 0};
    }
    // The topic goes to the other side of its parent, reflected about its own centre.
    void Turn() { ASSERT_EQ(turned->MirrorToSide(root->childStyle, 1), 1); }
    static tw::Point Mirrored(tw::Point p, tw::Point axis) { return layout::MirrorPoint(p, axis); }
};

TEST_F(LineMirror, ALineHeldOnlyByTheTopicTurnsWholeWithTheTopicsHangingFromIt)
{
    const tw::Point free{turned->rect.right + 300, turned->rect.top + 120};
    CRelationLine* line = AddRelationLine(sheet, LINE_CURVE, turned, ANCHOR_RIGHT, nullptr, 0, {}, free);
    const tw::Point mid = line->GetMidPoint();
    CTopic* hanging = FreeTopic({mid.x + 30, mid.y - 60, mid.x + 90, mid.y - 40}, "hanging");
    hanging->connector = line;
    line->attached.Add(hanging);
    const std::array<tw::Point, 6> before = std::to_array(line->points);
    const tw::Rect hangingBefore = hanging->rect;

    Turn();
    EXPECT_EQ(line->anchors[0], ANCHOR_LEFT);
    EXPECT_EQ(line->points[0], (tw::Point{turned->rect.left, turned->rect.CenterPoint().y}));
    for (int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(line->points[i], Mirrored(before[size_t(i)], axis)) << i;
    EXPECT_EQ(line->endPoints[1], Mirrored(free, axis));
    // The hanging topic is reflected as the line is: about the same axis, in x only.
    EXPECT_EQ(hanging->rect, layout::MirrorRect(hangingBefore, axis));
    EXPECT_EQ(hanging->connector, line);
}

TEST_F(LineMirror, ALineHeldElsewhereTurnsOnlyItsEndAtTheTopic)
{
    CRelationLine* curve = AddRelationLine(sheet, LINE_CURVE, turned, ANCHOR_RIGHT, other, ANCHOR_LEFT);
    CRelationLine* elbow = AddRelationLine(sheet, LINE_ELBOW, other, ANCHOR_BOTTOM, turned, ANCHOR_RIGHT);
    const std::array<tw::Point, 6> curveBefore = std::to_array(curve->points);

    Turn();
    const tw::Point leftPlace{turned->rect.left, turned->rect.CenterPoint().y};
    // The curve's end at the topic and its control point turn; the far half stays.
    EXPECT_EQ(curve->anchors[0], ANCHOR_LEFT);
    EXPECT_EQ(curve->anchors[1], ANCHOR_LEFT);
    EXPECT_EQ(curve->points[0], leftPlace);
    EXPECT_EQ(curve->points[1], Mirrored(curveBefore[1], axis));
    EXPECT_EQ(curve->points[2], curveBefore[2]);
    EXPECT_EQ(curve->points[3], curveBefore[3]);
    // The elbow takes the new anchor and is routed again: it now leaves the topic leftwards.
    EXPECT_EQ(elbow->anchors[0], ANCHOR_BOTTOM);
    EXPECT_EQ(elbow->anchors[1], ANCHOR_LEFT);
    EXPECT_EQ(elbow->points[elbow->segmentCount], leftPlace);
    EXPECT_LT(elbow->points[elbow->segmentCount - 1].x, leftPlace.x);
}

TEST_F(LineMirror, MovingTheTopicToTheOtherSideIsUndoneAndRedoneWithItsLines)
{
    root->SetLayoutStyle(LAYOUT_RADIAL); // takes children on either side
    CTopic* second = root->AddChildWithText("second", nullptr);
    ASSERT_NE(second, nullptr);
    AddRelationLine(sheet, LINE_CURVE, turned, ANCHOR_RIGHT, other, ANCHOR_LEFT);
    CRelationLine* loose = AddRelationLine(sheet, LINE_ELBOW, turned, ANCHOR_TOP, nullptr, 0, {},
                                           {turned->rect.right + 200, turned->rect.top - 150});
    CTopic* hanging = FreeTopic({1900, 300, 1960, 320}, "hanging");
    hanging->connector = loose;
    loose->attached.Add(hanging);
    SelectOnly(turned);
    const std::string before = MapState();
    ASSERT_EQ(MoveUnder(*turned, *root, ANCHOR_LEFT), 1);
    ASSERT_EQ(turned->GetSideOfParent(), ANCHOR_LEFT);
    EXPECT_EQ(loose->points[0].y, turned->rect.top); // still on its top centre
    EXPECT_LT(loose->endPoints[1].x, turned->rect.left); // the free end went across with it
    const std::string after = MapState();
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
    EXPECT_TRUE(Consistent());
}

} // namespace
