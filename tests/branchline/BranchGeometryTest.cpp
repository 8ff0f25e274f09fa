/*
 * Checks with worked numbers where a branch line places its ends and bends. Two anchor codes
 * choose a spot on the child's rectangle for points[0] and on the parent's for points[3]. The
 * points between them depend on the shape: a curve derives both control points from six stored
 * ratios, an elbow has one bend, and a straight line has none. Restyle, RestyleChild and
 * SetJoinMode change the anchors, after which the points follow. A point that is not set holds -1,
 * -1.
 */
#include "BranchTestSupport.h"

#include "model/LineGeometry.h"
#include "sheet/DocumentFileData.h"

#include <algorithm>
#include <vector>

namespace {

// Gives the expected point a type, since a bare braced pair with its comma cannot be passed to the
// comparison macros.
tw::Point P(int32_t x, int32_t y)
{
    return {x, y};
}

} // namespace

TEST_F(BranchFixture, CurveControlPointsFollowTheLayoutsRatios)
{
    CTopic* right = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* across = Branch(right, {200, 100, 260, 130}, LINE_CURVE);
    const CBranchLine& a = across->branchLine;
    EXPECT_EQ(a.anchors[0], ANCHOR_LEFT);
    EXPECT_EQ(a.anchors[1], ANCHOR_RIGHT);
    EXPECT_EQ(a.points[0], P(200, 115));
    EXPECT_EQ(a.points[3], P(100, 20));
    // Three pairs of x and y: the divisors, the first control point's share and the second's.
    const int32_t acrossRatios[6] = {120, 150, 70, 145, 50, 50};
    EXPECT_TRUE(std::equal(a.ratios, a.ratios + 6, acrossRatios));
    // end + (start - end) x ratio, truncated: 100 x 70 / 120 = 58, 95 x 145 / 150 = 91.
    EXPECT_EQ(a.points[1], P(158, 111));
    // The second control point uses the last pair: 100 x 50 / 120 = 41 and 95 x 50 / 150 = 31,
    // added to the end at 100, 20.
    EXPECT_EQ(a.points[2], P(141, 51));

    CTopic* down = Root({400, 0, 500, 40}, LAYOUT_DOWN);
    CTopic* below = Branch(down, {420, 150, 480, 180}, LINE_CURVE);
    const CBranchLine& b = below->branchLine;
    // The same numbers as for the layout to the right, with x and y exchanged in each pair.
    const int32_t downRatios[6] = {150, 120, 145, 70, 50, 50};
    EXPECT_TRUE(std::equal(b.ratios, b.ratios + 6, downRatios));
    EXPECT_EQ(b.points[0], P(450, 150));
    EXPECT_EQ(b.points[3], P(450, 40));
    // Start and end share x 450, so both control points keep it. In y, 110 x 70 / 120 = 64 gives
    // 104, and 110 x 50 / 120 = 45 gives 85.
    EXPECT_EQ(b.points[1], P(450, 104));
    EXPECT_EQ(b.points[2], P(450, 85));
}

TEST_F(BranchFixture, CurveKeepsItsProportionsWhenTheParentMoves)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {200, 100, 260, 130}, LINE_CURVE);
    root->SetRectAndTracker(0, 0, 80, 40); // the parent shrinks: its right middle moves left
    // Setting the anchor it already has makes the line read the parent's new rectangle. The end
    // goes from x 100 to 80 and the control points are placed again from unchanged ratios.
    child->branchLine.SetAnchor(1, ANCHOR_RIGHT, 1);
    const CBranchLine& line = child->branchLine;
    EXPECT_EQ(line.points[3], P(80, 20));
    EXPECT_EQ(line.points[1], P(150, 111)); // 120 x 70 / 120, 95 x 145 / 150
    // 120 x 50 / 120 = 50 and 95 x 50 / 150 = 31, from the end at 80, 20.
    EXPECT_EQ(line.points[2], P(130, 51));
}

TEST_F(BranchFixture, MovingAControlPointTakesTheRatiosFromIt)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {200, 100, 260, 130}, LINE_CURVE);
    CBranchLine& line = child->branchLine;
    line.SetEndPoint(CBranchLine::POINT_CONTROL1, {150, 100}, 1);
    // All six values are now plain distances from the end at 100, 20: the start 100, 95, the moved
    // control point 50, 80, and the other one 41, 31, still at its old place 141, 51.
    const int32_t expected[6] = {100, 95, 50, 80, 41, 31};
    EXPECT_TRUE(std::equal(line.ratios, line.ratios + 6, expected));
    // Moving the start keeps the control points where the ratios put them.
    line.SetEndPoint(CBranchLine::POINT_START, {300, 210}, 1);
    // The distances to the new start are 200 and 190, so the control point lands at 200, 180:
    // still half of the way in x and 80 of 95 parts in y.
    EXPECT_EQ(line.points[1], P(100 + 200 * 50 / 100, 20 + 190 * 80 / 95));
}

TEST_F(BranchFixture, StartStraightLeftOfTheEndUsesTheTurnedFrame)
{
    CTopic* root = Root({300, 80, 400, 120}, LAYOUT_LEFT);
    CTopic* child = Branch(root, {40, 85, 100, 115}, LINE_CURVE);
    CBranchLine& line = child->branchLine;
    ASSERT_EQ(line.points[0], P(100, 100));
    ASSERT_EQ(line.points[3], P(300, 100));
    // Start and end are at the same height, so the plain y distance is 0 and could not serve as
    // the divisor of a ratio. That is why this position needs a frame of its own.
    line.SetEndPoint(CBranchLine::POINT_CONTROL2, {260, 90}, 0);
    line.SetEndPoint(CBranchLine::POINT_CONTROL1, {200, 60}, 0);
    // The start lies at 180 degrees: start and controls are turned about the end so that the start
    // lies on the 315-degree diagonal, and the ratios are read there.
    const int32_t expected[6] = {-141, 141, -98, 42, -35, 21};
    // Seen from the end at 300, 100, the start -200, 0 turns into -141, 141, the first control
    // point -100, -40 into -98, 42 and the second -40, -10 into -35, 21. Fractions are cut off
    // toward zero.
    EXPECT_TRUE(std::equal(line.ratios, line.ratios + 6, expected))
        << line.ratios[0] << ' ' << line.ratios[1] << ' ' << line.ratios[2] << ' ' << line.ratios[3] << ' '
        << line.ratios[4] << ' ' << line.ratios[5];
}

TEST_F(BranchFixture, AnchorFromPointTable)
{
    CTopic* root = Root({0, 0, 100, 40});
    CTopic* child = Child(root, {0, 0, 90, 60});
    CBranchLine& line = child->branchLine;
    const tw::Rect r{0, 0, 90, 60}; // thirds: 30 wide, 20 high
    struct Case { tw::Point at; uint8_t code; tw::Point place; };
    // The cases sit on the borders of the thirds on purpose. Columns: x 29 is still left, 30 and
    // 60 belong to the middle, 61 is right. In the middle column y 20 already counts as top and y
    // 40 as bottom, so only what lies between them is the centre.
    const Case cases[] = {
        {{10, 10}, ANCHOR_TOP_LEFT, {0, 0}},      {{29, 19}, ANCHOR_TOP_LEFT, {0, 0}},
        {{10, 50}, ANCHOR_BOTTOM_LEFT, {0, 60}},  {{10, 30}, ANCHOR_LEFT, {0, 30}},
        {{80, 10}, ANCHOR_TOP_RIGHT, {90, 0}},    {{80, 50}, ANCHOR_BOTTOM_RIGHT, {90, 60}},
        {{80, 30}, ANCHOR_RIGHT, {90, 30}},       {{45, 20}, ANCHOR_TOP, {45, 0}},
        {{45, 40}, ANCHOR_BOTTOM, {45, 60}},      {{45, 30}, ANCHOR_CENTRE, {45, 30}},
        {{30, 10}, ANCHOR_TOP, {45, 0}},          {{60, 50}, ANCHOR_BOTTOM, {45, 60}},
        {{61, 21}, ANCHOR_RIGHT, {90, 30}},
    };
    for (const Case& c : cases) {
        // The call does two things: it returns the place on the rectangle and stores the matching
        // code for the end named by its first argument.
        EXPECT_EQ(line.AnchorFromPoint(1, r, c.at), c.place) << c.at.x << ',' << c.at.y;
        EXPECT_EQ(line.anchors[1], c.code) << c.at.x << ',' << c.at.y;
    }
    EXPECT_EQ(line.AnchorFromPoint(0, r, {5, 5}), P(0, 0));
    EXPECT_EQ(line.anchors[0], ANCHOR_TOP_LEFT);
}

TEST_F(BranchFixture, RestyleTable)
{
    // One row gives the layout, where the child lies and the anchors before and after Restyle. The
    // number pairs are anchor codes, child's end first and parent's end second; 0 is unset.
    struct Case {
        const char* name;
        uint8_t style;
        tw::Rect child;
        uint8_t join;
        uint8_t start, end;       // before
        uint8_t newStart, newEnd; // after
    };
    // The parent is {300, 300, 400, 340}: children right, left, below or above it.
    const tw::Rect right{500, 300, 560, 330}, left{100, 300, 160, 330}, below{320, 450, 380, 480},
        above{320, 100, 380, 130};
    // A child on the right turns an unset pair into 2, 1 and a child on the left into 1, 2.
    // Sideways layouts swap corners left for right and keep their height, as 10, 9 becoming 9, 10
    // shows. Layouts down and up move the child's corner to the edge that faces the parent. In
    // join mode both ends go to bottom corners whatever was set before, and a centre, 8, stays.
    const Case cases[] = {
        {"right, unset", LAYOUT_RIGHT, right, 0, 0, 0, 2, 1},
        {"right, top corners", LAYOUT_RIGHT, right, 0, 10, 9, 9, 10},
        {"right, bottom corners", LAYOUT_RIGHT, right, 0, 12, 11, 11, 12},
        {"right, centres stay", LAYOUT_RIGHT, right, 0, 8, 8, 8, 8},
        {"right, join mode", LAYOUT_RIGHT, right, 1, 2, 12, 11, 12},
        {"left, unset", LAYOUT_RADIAL, left, 0, 0, 0, 1, 2},
        {"left, corners", LAYOUT_RADIAL, left, 0, 9, 10, 10, 9},
        {"left, join mode", LAYOUT_RADIAL, left, 1, 1, 11, 12, 11},
        {"down", LAYOUT_DOWN, below, 0, 0, 0, 4, 5},
        {"down, bottom corners to top", LAYOUT_DOWN, below, 0, 11, 8, 9, 8},
        {"down, corner start", LAYOUT_DOWN, below, 0, 12, 1, 10, 5},
        {"up", LAYOUT_UP, above, 0, 0, 0, 5, 4},
        {"up, top corner", LAYOUT_UP, above, 0, 9, 2, 11, 4},
        {"tree", LAYOUT_RIGHT_TREE, right, 0, 0, 0, 2, 5},
        {"tree keeps a centre end", LAYOUT_RIGHT_TREE, right, 0, 0, 8, 2, 8},
        {"style 10 changes nothing", 10, right, 0, 4, 4, 4, 4},
    };
    for (const Case& c : cases) {
        // New topics for each case, so no anchor or join mode carries over from the one before.
        CTopic* root = Root({300, 300, 400, 340}, c.style);
        CTopic* child = Child(root, c.child);
        CBranchLine& line = child->branchLine;
        line.joinMode = c.join;
        line.anchors[0] = c.start;
        line.anchors[1] = c.end;
        line.Restyle(0);
        EXPECT_EQ(line.anchors[0], c.newStart) << c.name;
        EXPECT_EQ(line.anchors[1], c.newEnd) << c.name;
        // Style 10 leaves the anchors alone and places no points, so there is nothing to compare
        // for it.
        if (c.style < 10) {
            EXPECT_EQ(line.points[0], linegeom::AnchorPlace(c.newStart, c.child, {-1, -1})) << c.name;
            EXPECT_EQ(line.points[3], linegeom::AnchorPlace(c.newEnd, root->rect, {-1, -1})) << c.name;
        }
    }
}

TEST_F(BranchFixture, NewChildTakesMirroredAnchorsFromItsModel)
{
    // The model is a sibling whose anchors the new child takes over, adjusted to the side on which
    // the child itself lies.
    struct Case {
        const char* name;
        uint8_t style;
        tw::Rect child;
        uint8_t modelStart, modelEnd;
        uint8_t start, end;
    };
    const tw::Rect right{500, 300, 560, 330}, left{100, 300, 160, 330}, below{320, 450, 380, 480},
        above{320, 100, 380, 130};
    // A model with 1, 2 gives a child on the right 2, 1. In the tree layout the parent's end
    // becomes 5 although the model has 1 there. Below the parent, 11, 9 becomes 9, 11: top and
    // bottom change places while left stays left.
    const Case cases[] = {
        {"left model to the right", LAYOUT_RADIAL, right, 1, 2, 2, 1},
        {"right model to the left", LAYOUT_RADIAL, left, 2, 1, 1, 2},
        {"corners to the right", LAYOUT_RADIAL, right, 12, 11, 11, 12},
        {"corners to the left", LAYOUT_RADIAL, left, 11, 12, 12, 11},
        {"tree ends at the bottom", LAYOUT_RIGHT_TREE, right, 2, 1, 2, 5},
        {"below", LAYOUT_DOWN, below, 5, 4, 4, 5},
        {"below, corners", LAYOUT_DOWN, below, 11, 9, 9, 11},
        {"above", LAYOUT_UP, above, 4, 5, 5, 4},
        {"centres are kept", LAYOUT_RADIAL, right, 8, 8, 8, 8},
    };
    for (const Case& c : cases) {
        CTopic* root = Root({300, 300, 400, 340}, c.style);
        // The model has the same small rectangle in every case; only its anchors vary, and they
        // are written directly.
        CTopic* model = Child(root, {0, 0, 10, 10});
        model->branchLine.anchors[0] = c.modelStart;
        model->branchLine.anchors[1] = c.modelEnd;
        CTopic* child = Child(root, c.child);
        child->branchLine.RestyleChild(model);
        EXPECT_EQ(child->branchLine.anchors[0], c.start) << c.name;
        EXPECT_EQ(child->branchLine.anchors[1], c.end) << c.name;
        // RestyleChild also places the end, so the point has to agree with the new code without a
        // further call.
        EXPECT_EQ(child->branchLine.points[3], linegeom::AnchorPlace(c.end, root->rect, {-1, -1})) << c.name;
    }
}

TEST_F(BranchFixture, ElbowBendsAtHalfTheGap)
{
    DocumentFileData document;
    // The bend lies half a gap from the parent: 60 gives 30 for children of the root, 44 gives 22
    // for deeper topics.
    document.style.rootChildGap = 60;
    document.style.childGap = 44;
    view.document = &document;

    CTopic* root = Root({300, 0, 400, 40}, LAYOUT_RADIAL);
    CTopic* right = Branch(root, {500, 100, 560, 130}, LINE_ELBOW);
    // 30 beyond the parent's right edge at 400, and in y halfway between the middles of the two
    // topics: (115 + 20) / 2 = 67.
    EXPECT_EQ(right->branchLine.points[1], P(400 + 30, (115 + 20) / 2));
    // An elbow has a single bend, so the second control point stays unset.
    EXPECT_EQ(right->branchLine.points[2], P(-1, -1));
    CTopic* left = Branch(root, {100, 100, 160, 130}, LINE_ELBOW);
    EXPECT_EQ(left->branchLine.points[1], P(300 - 30, (115 + 20) / 2));
    // Deeper topics use the gap between children.
    CTopic* deeper = Branch(right, {700, 200, 760, 230}, LINE_ELBOW);
    EXPECT_EQ(deeper->branchLine.points[1], P(560 + 22, (215 + 115) / 2));

    CTopic* down = Root({600, 300, 700, 340}, LAYOUT_DOWN);
    CTopic* below = Branch(down, {620, 450, 680, 480}, LINE_ELBOW);
    // In a layout downwards the gap is measured in y from the parent's bottom edge: 340 + 30 =
    // 370.
    EXPECT_EQ(below->branchLine.points[1], P(650, 340 + 30));
    CTopic* tree = Root({900, 300, 1000, 340}, LAYOUT_RIGHT_TREE);
    CTopic* inTree = Branch(tree, {980, 400, 1040, 430}, LINE_ELBOW);
    // The tree layout does not use the gap: the bend stays under the parent's middle at x 950,
    // halfway between the child's middle 415 and the parent's bottom 340, which gives y 377.
    EXPECT_EQ(inTree->branchLine.points[1], P(950, (415 + 340) / 2));
    // The straight line has no control points.
    CTopic* straight = Branch(root, {500, 300, 560, 330}, LINE_STRAIGHT);
    EXPECT_EQ(straight->branchLine.points[1], P(-1, -1));
    EXPECT_EQ(straight->branchLine.points[2], P(-1, -1));
    // The document is a local of this test, so the fixture's view must not keep its address. Only
    // EXPECT checks stand above, so a failure does not skip this line.
    view.document = nullptr;
}

TEST_F(BranchFixture, MirroringMovesTheBendAcrossTheParent)
{
    CTopic* root = Root({300, 0, 400, 40}, LAYOUT_RADIAL);
    CTopic* child = Branch(root, {100, 100, 160, 130}, LINE_ELBOW);
    CBranchLine& line = child->branchLine;
    // 30 to the left of the parent's left edge at 300, with no document set in this test.
    ASSERT_EQ(line.points[1].x, 270);
    line.MirrorGeometry(LAYOUT_RIGHT);
    // Mirrored about the parent's middle at x 350, 270 becomes 430; the height stays at 67.
    EXPECT_EQ(line.points[1], P(2 * 350 - 270, (115 + 20) / 2));

    line.points[1] = {111, 90};
    line.MirrorGeometry(LAYOUT_DOWN);
    // For a layout downwards y is mirrored about the parent's middle at 20, so 90 becomes -50. The
    // old x of 111 is dropped for the middle between the line's two ends, 230.
    EXPECT_EQ(line.points[1], P((160 + 300) / 2, 2 * 20 - 90));

    // A curve places its control points again from its ratios.
    CTopic* curved = Branch(root, {100, 200, 160, 230}, LINE_CURVE);
    CBranchLine& curve = curved->branchLine;
    // The start is put across the parent by hand, since the control points are worked out from
    // wherever the ends are at the time of the call.
    curve.points[0] = {600, 215};
    curve.MirrorGeometry(LAYOUT_RIGHT);
    // 300 x 70 / 120 = 175 and 195 x 145 / 150 = 188, which gives 475, 208.
    EXPECT_EQ(curve.points[1], P(300 + 300 * 70 / 120, 20 + 195 * 145 / 150));
}

TEST_F(BranchFixture, JoinModeMovesTheChildrensEndsToTheBottomCorners)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RADIAL);
    CTopic* topic = Branch(root, {200, 0, 260, 30}, LINE_STRAIGHT);
    // The children are to lie on both sides of this topic, so that right and left ends can be
    // checked together.
    topic->childStyle = LAYOUT_RADIAL;
    CTopic* right = Branch(topic, {300, 50, 360, 80}, LINE_STRAIGHT);
    CTopic* left = Branch(topic, {100, 50, 160, 80}, LINE_STRAIGHT);
    ASSERT_EQ(right->branchLine.anchors[1], ANCHOR_RIGHT);
    ASSERT_EQ(left->branchLine.anchors[1], ANCHOR_LEFT);

    topic->branchLine.SetJoinMode(1, nullptr, 0); // without the flag only the byte changes
    EXPECT_EQ(topic->branchLine.joinMode, 1);
    EXPECT_EQ(right->branchLine.anchors[1], ANCHOR_RIGHT);

    // With the flag the children's ends at this topic move at once: the right one goes from the
    // middle of the side, 260, 15, down to the corner 260, 30.
    topic->branchLine.SetJoinMode(1, nullptr, 1);
    EXPECT_EQ(right->branchLine.anchors[1], ANCHOR_BOTTOM_RIGHT);
    EXPECT_EQ(right->branchLine.points[3], P(260, 30));
    EXPECT_EQ(left->branchLine.anchors[1], ANCHOR_BOTTOM_LEFT);
    EXPECT_EQ(left->branchLine.points[3], P(200, 30));

    // Children in join mode themselves start at their own bottom corners after a layout.
    right->branchLine.joinMode = 1;
    // A topic's own join mode decides where its line starts, while the parent's decides where it
    // ends, so both have to be set for a line that runs from corner to corner.
    left->branchLine.joinMode = 1;
    right->branchLine.Restyle(1);
    left->branchLine.Restyle(1);
    EXPECT_EQ(right->branchLine.anchors[0], ANCHOR_BOTTOM_LEFT);
    EXPECT_EQ(right->branchLine.points[0], P(300, 80));
    EXPECT_EQ(right->branchLine.anchors[1], ANCHOR_BOTTOM_RIGHT);
    EXPECT_EQ(left->branchLine.anchors[0], ANCHOR_BOTTOM_RIGHT);
    EXPECT_EQ(left->branchLine.anchors[1], ANCHOR_BOTTOM_LEFT);

    // A new child of a joined topic takes the corner too.
    CTopic* late = Child(topic, {300, 120, 360, 150});
    late->branchLine.RestyleChild(right);
    EXPECT_EQ(late->branchLine.anchors[1], ANCHOR_BOTTOM_RIGHT);

    // Switching the mode off takes the children's ends back to the middle of the sides, at y 15.
    topic->branchLine.SetJoinMode(0, nullptr, 1);
    EXPECT_EQ(topic->branchLine.joinMode, 0);
    EXPECT_EQ(right->branchLine.anchors[1], ANCHOR_RIGHT);
    EXPECT_EQ(right->branchLine.points[3], P(260, 15));
    EXPECT_EQ(left->branchLine.anchors[1], ANCHOR_LEFT);
    EXPECT_EQ(left->branchLine.points[3], P(200, 15));
}

TEST_F(BranchFixture, GeometryNeedsATopicAndItsParent)
{
    CTopic* root = Root({0, 0, 100, 40});
    CBranchLine& line = root->branchLine;
    // A root has no parent for its line to end at, so setting an end leaves the point unset.
    line.SetEndPoint(CBranchLine::POINT_END, {50, 50}, 1);
    EXPECT_EQ(line.points[3], P(-1, -1));
    line.RebuildPath();
    EXPECT_TRUE(line.hitArea.IsEmpty());
    // The unset points hold exactly this value, and still they must not be found as handles.
    EXPECT_EQ(line.HandleAtPoint({-1, -1}), -1);

    // A line without any topic: placing and restyling have to leave it as it is and not reach for
    // a rectangle.
    CBranchLine orphan(nullptr);
    orphan.SetAnchor(0, ANCHOR_LEFT, 1);
    orphan.Restyle(1);
    EXPECT_EQ(orphan.points[0], P(-1, -1));
    EXPECT_EQ(orphan.GetListIndex(), -1);
}

TEST_F(BranchFixture, NewTopicGeometryEndsAtTheGivenPoint)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Child(root, {200, 100, 260, 130});
    CBranchLine& line = child->branchLine;
    line.lineShape = LINE_CURVE;
    line.InitForNewTopic({120, 30});
    // The start is not the child's left middle at 200, 115 but 180, 150. The ratios work from
    // there to the given end: 60 x 70 / 120 = 35 and 120 x 145 / 150 = 116 put the first control
    // point at 155, 146.
    EXPECT_EQ(line.points[0], P(180, 150));
    EXPECT_EQ(line.points[3], P(120, 30));
    EXPECT_EQ(line.points[1], P(120 + 60 * 70 / 120, 30 + 120 * 145 / 150));
}

TEST_F(BranchFixture, FormatPropertiesTable)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {200, 100, 260, 130}, LINE_STRAIGHT);
    CBranchLine& line = child->branchLine;
    // The value is passed by address, so its type has to fit the property: one byte for these
    // four, a ColorRef for the colour, 16 bits for the shape and an array of int32_t for a replay.
    const uint8_t dash = 3, width = 7, arrow = 2, alpha = 0;
    line.SetFormatProperty(LINE_PROP_DASH_STYLE, &dash, nullptr, 0);
    line.SetFormatProperty(LINE_PROP_WIDTH, &width, nullptr, 0);
    line.SetFormatProperty(LINE_PROP_ARROW_LAST, &arrow, nullptr, 0);
    EXPECT_EQ(line.GetFormatProperty(LINE_PROP_DASH_STYLE), 3);
    EXPECT_EQ(line.GetFormatProperty(LINE_PROP_WIDTH), 7);
    // The arrow was set through LINE_PROP_ARROW_LAST and is read back through
    // LINE_PROP_ARROW_FIRST.
    EXPECT_EQ(line.GetFormatProperty(LINE_PROP_ARROW_FIRST), 2);
    EXPECT_EQ(line.drawPoints[3], line.EndArrow()[3]); // the width and arrow rebuilt the path

    line.SetFormatProperty(LINE_PROP_ALPHA, &alpha, nullptr, 0);
    EXPECT_EQ(line.color, 0x00000000u);
    const tw::ColorRef red = 0x0000FF;
    line.SetFormatProperty(LINE_PROP_COLOR, &red, nullptr, 0);
    // The passed colour has red in its lowest byte, while the line keeps red in its third byte
    // with the opacity on top. Reading the property below turns it round again.
    EXPECT_EQ(line.color, 0xFFFF0000u); // the colour shows a hidden line again
    EXPECT_EQ(line.GetFormatProperty(LINE_PROP_COLOR), 0x0000FF);
    EXPECT_EQ(line.GetFormatProperty(LINE_PROP_ALPHA), 255);

    // The shape command places the shape's default control points; an undo replay restores the points
    // and the control-point proportions stored after the shape's slot.
    const uint16_t curve = LINE_CURVE;
    line.SetFormatProperty(LINE_PROP_SHAPE, &curve, nullptr, 0);
    EXPECT_EQ(line.lineShape, LINE_CURVE);
    // The same point as for a fresh curve between these two topics, worked out in the first test.
    EXPECT_EQ(line.points[1], P(158, 111));
    // One slot for the shape, eight for the four points as x and y, and six for the ratios. The
    // last argument 1 of the call below marks the replay; with 0 above, only the shape was read.
    const int32_t stored[15] = {LINE_STRAIGHT, 200, 115, -1, -1, -1, -1, 100, 20, 1, 2, 3, 4, 5, 6};
    line.SetFormatProperty(LINE_PROP_SHAPE, stored, nullptr, 1);
    EXPECT_EQ(line.lineShape, LINE_STRAIGHT);
    EXPECT_EQ(line.points[1], P(-1, -1));
    EXPECT_EQ(line.points[3], P(100, 20));
    EXPECT_EQ(std::vector<int32_t>(line.ratios, line.ratios + 6), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    // An unknown property reads as 0.
    EXPECT_EQ(line.GetFormatProperty(999), 0);
}

TEST_F(BranchFixture, MovingTheTopicMovesTheLineAndItsBounds)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {200, 100, 260, 130}, LINE_STRAIGHT);
    CBranchLine& line = child->branchLine;
    const tw::Rect before = line.rect;
    int32_t dx = 10, dy = 5;
    line.MoveBy(dx, dy);
    EXPECT_EQ(line.points[0], P(210, 120));
    EXPECT_EQ(line.points[3], P(110, 25));
    EXPECT_EQ(line.points[1], P(-1, -1)); // unset points stay unset
    tw::Rect expected = before;
    expected.Offset(10, 5);
    EXPECT_EQ(line.rect, expected);

    tw::Rect bounds;
    // Starting from an empty rectangle, the union has to give exactly the line's own bounds, so
    // the moved points and the moved rectangle agree.
    line.UnionWithPoints(bounds);
    EXPECT_EQ(bounds, line.rect);
}
