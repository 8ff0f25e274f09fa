// Routing of relationship lines: the elbow's route for every pair of exit sides, with one end attached
// and with none; curves keeping their bend; the exit side of centre and corner anchors.
#include "LineTestSupport.h"

#include <string>
#include <vector>

namespace {

using Points = std::vector<tw::Point>;

Points Route(const CRelationLine& line)
{
    return Points(line.points, line.points + line.segmentCount + 1);
}

// The unit step of an exit side: the way a route leaves an end on that side.
tw::Point Outward(int32_t side)
{
    switch (side) {
    case SIDE_RIGHT:
        return {1, 0};
    case SIDE_LEFT:
        return {-1, 0};
    case SIDE_TOP:
        return {0, -1};
    default:
        return {0, 1};
    }
}

// Whether b lies strictly away from a in the direction, on the same axis line.
bool LiesToward(tw::Point a, tw::Point b, tw::Point direction)
{
    const tw::Point d{b.x - a.x, b.y - a.y};
    if (direction.x != 0)
        return d.y == 0 && d.x * direction.x > 0;
    return d.x == 0 && d.y * direction.y > 0;
}

} // namespace

using ElbowRoute = LineFixture;

// Every pair of sides, with the second object in four places around the first: the route runs along the
// axes from end 0 to end 1, leaves end 0 out of its side and comes into end 1 from outside its side.
TEST_F(ElbowRoute, EverySidePairLeavesAndEntersThroughItsSidesAlongTheAxes)
{
    const tw::Rect first{1000, 1000, 1100, 1040};
    const tw::Rect places[] = {{1400, 1300, 1500, 1340}, {500, 600, 600, 640}, {1020, 1100, 1120, 1140},
                               {1500, 1000, 1600, 1040}};
    const int32_t sides[] = {SIDE_RIGHT, SIDE_LEFT, SIDE_TOP, SIDE_BOTTOM};
    for (const tw::Rect& second : places)
        for (int32_t s0 : sides)
            for (int32_t s1 : sides) {
                SCOPED_TRACE("sides " + std::to_string(s0) + ", " + std::to_string(s1) + " second at " +
                             std::to_string(second.left) + "," + std::to_string(second.top));
                CTopic* a = Topic(first);
                CTopic* b = Topic(second);
                CRelationLine* line = Line(LINE_ELBOW, a, uint8_t(s0), b, uint8_t(s1));
                const Points route = Route(*line);
                ASSERT_GE(line->segmentCount, 1);
                ASSERT_LE(line->segmentCount, 5);
                EXPECT_EQ(route.front(), linegeom::AnchorPlace(uint8_t(s0), first, {}));
                EXPECT_EQ(route.back(), linegeom::AnchorPlace(uint8_t(s1), second, {}));
                for (size_t i = 1; i < route.size(); ++i)
                    EXPECT_TRUE(route[i].x == route[i - 1].x || route[i].y == route[i - 1].y) << "segment " << i;
                EXPECT_TRUE(LiesToward(route[0], route[1], Outward(s0)));
                EXPECT_TRUE(LiesToward(route.back(), route[route.size() - 2], Outward(s1)));
                for (int32_t i = line->segmentCount + 1; i < CRelationLine::kPointCount; ++i)
                    EXPECT_EQ(line->points[i], (tw::Point{-1, -1}));
            }
}

TEST_F(ElbowRoute, ExactRoutesBetweenTwoTopics)
{
    struct Case {
        const char* what;
        tw::Rect first, second;
        uint8_t a0, a1;
        Points route;
    };
    // The standoff is the child gap (40 without a document) plus twice the width.
    const Case cases[] = {
        {"right side to left side on one level: one segment", {100, 100, 200, 140}, {300, 100, 400, 140}, 1, 2,
         {{200, 120}, {300, 120}}},
        {"left side to right side: around both", {100, 100, 200, 140}, {300, 100, 400, 140}, 2, 1,
         {{100, 120}, {58, 120}, {58, 58}, {442, 58}, {442, 120}, {400, 120}}},
        {"both tops side by side", {100, 100, 200, 140}, {300, 100, 400, 140}, 4, 4,
         {{150, 100}, {150, 58}, {350, 58}, {350, 100}}},
        {"both tops, the second right below: right of the first", {100, 100, 200, 140}, {100, 300, 200, 340}, 4, 4,
         {{150, 100}, {150, 58}, {242, 58}, {242, 220}, {150, 220}, {150, 300}}},
        {"right to left, a half-unit middle rounds down", {101, 100, 201, 140}, {300, 200, 400, 240}, 1, 2,
         {{201, 120}, {250, 120}, {250, 220}, {300, 220}}},
        {"left to right, mirrored, the same middle rounds up", {301, 100, 401, 140}, {100, 200, 200, 240}, 2, 1,
         {{301, 120}, {251, 120}, {251, 220}, {200, 220}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTopic* a = Topic(c.first);
        CTopic* b = Topic(c.second);
        CRelationLine* line = Line(LINE_ELBOW, a, c.a0, b, c.a1);
        EXPECT_EQ(Route(*line), c.route);
    }
}

TEST_F(ElbowRoute, OneAttachedEndAndFreeEnds)
{
    CTopic* a = Topic({100, 100, 200, 140});
    // Attached at end 0's top, the free end below it inside the topic's width: round the right side.
    CRelationLine* fromTopic = Line(LINE_ELBOW, a, ANCHOR_TOP, nullptr, 0, {}, {180, 300});
    const Points around = {{150, 100}, {150, 58}, {242, 58}, {242, 220}, {180, 220}, {180, 300}};
    EXPECT_EQ(Route(*fromTopic), around);
    // The same ends the other way round give the same route backwards.
    CRelationLine* toTopic = Line(LINE_ELBOW, nullptr, 0, a, ANCHOR_TOP, {180, 300});
    EXPECT_EQ(Route(*toTopic), Points(around.rbegin(), around.rend()));
    // Straight above its end: one segment.
    CRelationLine* above = Line(LINE_ELBOW, a, ANCHOR_TOP, nullptr, 0, {}, {150, 20});
    EXPECT_EQ(Route(*above), (Points{{150, 100}, {150, 20}}));

    // Free ends: a bend halfway (rounded up) across the longer distance, or one segment when aligned.
    CRelationLine* loose = Line(LINE_ELBOW, nullptr, 0, nullptr, 0, {100, 100}, {301, 150});
    EXPECT_EQ(Route(*loose), (Points{{100, 100}, {201, 100}, {201, 150}, {301, 150}}));
    CRelationLine* level = Line(LINE_ELBOW, nullptr, 0, nullptr, 0, {100, 100}, {300, 100});
    EXPECT_EQ(Route(*level), (Points{{100, 100}, {300, 100}}));
}

TEST(ExitSide, CentreAndCornersTakeTheSideFacingTheOtherEnd)
{
    struct Case {
        int32_t anchor;
        tw::Point other;
        int32_t side;
    };
    const tw::Point p{100, 100};
    const Case cases[] = {
        {ANCHOR_TOP, {0, 0}, SIDE_TOP},             {ANCHOR_CENTRE, {150, 120}, SIDE_RIGHT},
        {ANCHOR_CENTRE, {120, 150}, SIDE_BOTTOM},   {ANCHOR_CENTRE, {50, 80}, SIDE_LEFT},
        {ANCHOR_CENTRE, {90, 20}, SIDE_TOP},        {ANCHOR_TOP_LEFT, {150, 120}, SIDE_TOP},
        {ANCHOR_TOP_LEFT, {50, 150}, SIDE_LEFT},    {ANCHOR_TOP_RIGHT, {90, 150}, SIDE_RIGHT},
        {ANCHOR_BOTTOM_LEFT, {90, 20}, SIDE_LEFT},  {ANCHOR_BOTTOM_RIGHT, {110, 150}, SIDE_BOTTOM},
        // Exactly diagonal counts as horizontal.
        {ANCHOR_BOTTOM_RIGHT, {110, 110}, SIDE_RIGHT}, {ANCHOR_BOTTOM_RIGHT, {90, 90}, SIDE_BOTTOM},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRelationLine::ChooseExitSide(p, c.other, c.anchor), c.side)
            << "anchor " << c.anchor << " other " << c.other.x << "," << c.other.y;
}

using CurveRoute = LineFixture;

TEST_F(CurveRoute, ControlPointsKeepTheirOffsetsWhenTheEndsMoveAndGoToTheThirdsOnAShapeChange)
{
    CTopic* a = Topic({100, 100, 200, 140});
    CTopic* b = Topic({400, 300, 500, 340});
    CRelationLine* line = Line(LINE_CURVE, a, ANCHOR_RIGHT, b, ANCHOR_LEFT);
    EXPECT_EQ(line->points[1], (tw::Point{266, 186}));
    EXPECT_EQ(line->points[2], (tw::Point{334, 254}));
    line->SetControlPoint(CRelationLine::HANDLE_CONTROL1, 250, 60, 1);

    a->rect.Offset(30, -10);
    line->FollowEndObject(a, 30, -10);
    EXPECT_EQ(line->points[0], (tw::Point{230, 110}));
    EXPECT_EQ(line->points[1], (tw::Point{280, 50})) << "control 1 moves with end 0";
    EXPECT_EQ(line->points[2], (tw::Point{334, 254})) << "control 2 stays with end 1";
    EXPECT_EQ(line->points[3], (tw::Point{400, 320}));

    const uint16_t curve = LINE_CURVE, straight = LINE_STRAIGHT;
    line->SetFormatProperty(LINE_PROP_SHAPE, &straight, nullptr, 0);
    line->SetFormatProperty(LINE_PROP_SHAPE, &curve, nullptr, 0);
    EXPECT_EQ(line->points[1], (tw::Point{286, 180}));
    EXPECT_EQ(line->points[2], (tw::Point{344, 250}));
}
