/*
 * These tests pin down how the eight orientation states combine with the eight commands, and what
 * each state does to points and rectangles. ComposeOrientationState is compared with a full table,
 * then checked independently through the point maps of OrientationTransform, so the numbering and
 * the geometry have to agree. The last test drives the same rules through a shape, which carries
 * its state from one call to the next.
 */
#include "shapes/Orientation.h"
#include "ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The point a state sends (1, 2) to, relative to the centre.
QPointF MapUnit(uint8_t state, QPointF p) { return OrientationTransform(state, tw::Rect{-10, -10, 10, 10}).map(p); }

// Commands 2, 5 and 7 act only from state 0 and otherwise keep the state, as their columns show;
// command 0 returns to 0 from everywhere.
TEST(Orientation, ComposesEveryStateWithEveryCommand)
{
    // Rows: current state 0-7; columns: command 0-7.
    constexpr uint8_t expected[8][8] = {
        {0, 1, 2, 3, 4, 5, 6, 7}, {0, 2, 1, 0, 5, 1, 7, 1}, {0, 3, 2, 1, 6, 2, 4, 2}, {0, 0, 3, 2, 7, 3, 5, 3},
        {0, 7, 4, 5, 0, 4, 2, 4}, {0, 4, 5, 6, 1, 5, 3, 5}, {0, 5, 6, 7, 2, 6, 0, 6}, {0, 6, 7, 4, 3, 7, 1, 7},
    };
    for (uint8_t state = 0; state < 8; ++state)
        for (uint8_t command = 0; command < 8; ++command)
            EXPECT_EQ(ComposeOrientationState(state, command), expected[state][command])
                << "state " << int(state) << " command " << int(command);
}

TEST(Orientation, CompositionIsTheStateFollowedByTheCommand)
{
    // Independent of the table: applying the state's map and then the command's equals the result's map.
    const QPointF probe(1, 2);
    // State 0 is left out because it maps points to themselves; commands 2, 5 and 7 are left out
    // because they do not compose.
    for (uint8_t state = 1; state < 8; ++state)
        for (uint8_t command : {1, 3, 4, 6}) {
            const uint8_t composed = ComposeOrientationState(state, command);
            const QPointF twice = MapUnit(command, MapUnit(state, probe));
            EXPECT_EQ(MapUnit(composed, probe), twice) << int(state) << "," << int(command);
        }
}

TEST(Orientation, EdgeCasesOfComposition)
{
    uint8_t s = 0;
    std::vector<uint8_t> turns;
    for (int i = 0; i < 4; ++i)
        turns.push_back(s = ComposeOrientationState(s, ORIENT_TURN_RIGHT));
    EXPECT_EQ(turns, (std::vector<uint8_t>{1, 2, 3, 0}));
    for (uint8_t state = 0; state < 8; ++state) {
        EXPECT_EQ(ComposeOrientationState(ComposeOrientationState(state, 1), 3), state);
        EXPECT_EQ(ComposeOrientationState(ComposeOrientationState(state, 4), 4), state);
        EXPECT_EQ(ComposeOrientationState(ComposeOrientationState(state, 6), 6), state);
        EXPECT_EQ(ComposeOrientationState(state, ORIENT_RESET), 0);
    }
    // Flipping (1, 2) gives (-1, 2), and turning that right gives (-2, -1), which is state 7's
    // map.
    EXPECT_EQ(ComposeOrientationState(4, ORIENT_TURN_RIGHT), 7);
    EXPECT_EQ(ComposeOrientationState(1, ORIENT_FLIP_HORIZONTAL), 5);
    EXPECT_EQ(ComposeOrientationState(0, 5), 5);
    EXPECT_EQ(ComposeOrientationState(3, 5), 3);
    // A state or command above 7 leaves the state as it was.
    EXPECT_EQ(ComposeOrientationState(9, ORIENT_TURN_RIGHT), 9);
    EXPECT_EQ(ComposeOrientationState(0, 12), 0);
}

TEST(Orientation, StatesMapPointsAboutTheCentre)
{
    const std::pair<uint8_t, QPointF> cases[] = {
        {0, {1, 2}}, {1, {-2, 1}}, {2, {-1, -2}}, {3, {2, -1}}, {4, {-1, 2}}, {5, {2, 1}}, {6, {1, -2}}, {7, {-2, -1}},
    };
    for (const auto& [state, expected] : cases)
        EXPECT_EQ(MapUnit(state, {1, 2}), expected) << int(state);
}

TEST(Orientation, TurnedStatesBuildInTheTransposeAndCoverTheShape)
{
    const tw::Rect shape{0, 0, 100, 41};
    // The centre is (50, 20), with 41 / 2 cut to 20, so the transposed box is 40 by 100 and the
    // odd row is lost.
    EXPECT_EQ(OrientedDrawingRect(1, shape), (tw::Rect{30, -30, 70, 70}));
    EXPECT_EQ(OrientationTransform(1, shape).map(QPointF(50, 20)), QPointF(50, 20));
    // Even sides halve exactly, so here the mapped box must match the shape without loss.
    const tw::Rect even{10, 20, 110, 60};
    for (uint8_t state = 0; state < 8; ++state) {
        const tw::Rect built = OrientedDrawingRect(state, even);
        const QRectF covered =
            OrientationTransform(state, even).mapRect(QRectF(built.left, built.top, built.Width(), built.Height()));
        EXPECT_EQ(covered, QRectF(10, 20, 100, 40)) << int(state);
    }
}

TEST(Orientation, ShapeComposesAndSetsItsState)
{
    auto shape = MakeShape(SHAPE_PENTAGON);
    shape->ComposeOrientation(ORIENT_FLIP_VERTICAL);
    EXPECT_EQ(shape->GetOrientation(), 6);
    shape->ComposeOrientation(ORIENT_TURN_RIGHT);
    EXPECT_EQ(shape->GetOrientation(), 5);
    shape->SetOrientation(2);
    EXPECT_EQ(shape->GetOrientation(), 2);
    shape->ComposeOrientation(ORIENT_RESET);
    EXPECT_EQ(shape->GetOrientation(), 0);
}

} // namespace
