/*
 * Shapes are asked for their outlines in fixed rectangles, and the resulting drawing operations
 * are compared with coordinates worked out by hand. An outline has two lists: the path, checked
 * mainly through the parameterized table, and the extra strokes, checked in a test of their own.
 * Both helpers make a fresh shape for each call, so no state passes between cases. The remaining
 * tests cover outlines that are checked by point count or by how their corner radii are limited.
 */
#include "shapes/BasicShapes.h"
#include "ShapeTestSupport.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The shape is not laid out first, so the outline has to follow from the rectangle and the adjust
// point passed in. Kinds without a handle can leave the point at its default of (0, 0).
std::vector<PathOp> PathOf(int32_t kind, const tw::Rect& r, tw::Point adjust = {})
{
    ShapeOutline outline;
    MakeShape(kind)->BuildOutline(outline, r, adjust);
    return outline.path;
}

// The adjust point is always (0, 0) here, so the strokes expected below must hold for that point.
std::vector<PathOp> StrokesOf(int32_t kind, const tw::Rect& r)
{
    ShapeOutline outline;
    MakeShape(kind)->BuildOutline(outline, r, {});
    return outline.strokes;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits, or GoogleTest rejects the suite.
struct OutlineCase {
    const char* name;
    int32_t kind;
    tw::Rect rect;
    tw::Point adjust;
    std::vector<PathOp> path;
};

class WorkedOutlines : public testing::TestWithParam<OutlineCase> {};

// The whole list is compared, so the order of operations, the direction of each polygon and the
// bare Outline() entries all count, not just the area covered.
TEST_P(WorkedOutlines, BuildsThePathOperations)
{
    const OutlineCase& c = GetParam();
    EXPECT_EQ(PathOf(c.kind, c.rect, c.adjust), c.path);
}

// Odd sizes fix the rounding. ArrowUpDownOdd, 101 wide, has its upper tip at 101 / 2 = 50 and its
// lower tip at 101 - 50 = 51. TerminatorOdd, 41 high, uses ellipses of 40 at y = 0 and y = 1 and
// fills the row between their halves with a one-pixel rectangle. Points that coincide stay in the
// list: MultidocumentSmall is too low for its page steps, which shrink from 3 to 0, yet it keeps
// all twelve line points. For callouts the tip's x selects the tail's base: 100, 300 and 600 give
// three different pairs of points.
const OutlineCase kWorkedOutlines[] = {
    {"TriangleRightAngleLeft", 2, {0, 0, 100, 60}, {0, 0}, {Poly({{0, 0}, {0, 60}, {100, 60}, {0, 0}})}},
    {"TriangleRightAngleRight", 2, {0, 0, 100, 60}, {100, 0}, {Poly({{100, 0}, {0, 60}, {100, 60}, {100, 0}})}},
    {"Rectangle", 3, {5, 6, 25, 36}, {}, {Poly({{5, 6}, {25, 6}, {25, 36}, {5, 36}, {5, 6}})}},
    {"Pentagon", 5, {0, 0, 100, 100}, {}, {Poly({{50, 0}, {100, 40}, {80, 100}, {20, 100}, {0, 40}, {50, 0}})}},
    {"Hexagon", 6, {0, 0, 100, 60}, {25, 0}, {Poly({{25, 0}, {75, 0}, {100, 30}, {75, 60}, {25, 60}, {0, 30}, {25, 0}})}},
    {"HexagonAsDiamond", 6, {0, 0, 100, 60}, {50, 0}, {Poly({{50, 0}, {50, 0}, {100, 30}, {50, 60}, {50, 60}, {0, 30}, {50, 0}})}},
    {"Parallelogram", 7, {0, 0, 100, 60}, {25, 0}, {Poly({{25, 0}, {100, 0}, {75, 60}, {0, 60}, {25, 0}})}},
    {"Trapezoid", 8, {0, 0, 100, 60}, {25, 0}, {Poly({{25, 0}, {75, 0}, {100, 60}, {0, 60}, {25, 0}})}},
    {"Diamond", 9, {0, 0, 100, 60}, {}, {Poly({{50, 0}, {100, 30}, {50, 60}, {0, 30}, {50, 0}})}},
    {"Star", 12, {0, 0, 100, 100}, {}, {Poly({{50, 0}, {38, 38}, {0, 38}, {30, 61}, {19, 99}, {49, 75}, {80, 99}, {69, 61}, {99, 38}, {61, 38}, {50, 0}})}},
    {"ArrowRight", 34, {0, 0, 100, 60}, {75, 15}, {Poly({{0, 15}, {75, 15}, {75, 0}, {100, 30}, {75, 60}, {75, 45}, {0, 45}, {0, 15}})}},
    {"ArrowLeft", 33, {0, 0, 100, 60}, {25, 15}, {Poly({{0, 30}, {25, 0}, {25, 15}, {100, 15}, {100, 45}, {25, 45}, {25, 60}, {0, 30}})}},
    {"ArrowUp", 35, {0, 0, 60, 100}, {15, 25}, {Poly({{0, 25}, {30, 0}, {60, 25}, {45, 25}, {45, 100}, {15, 100}, {15, 25}, {0, 25}})}},
    {"ArrowDown", 36, {0, 0, 60, 100}, {15, 75}, {Poly({{15, 0}, {45, 0}, {45, 75}, {60, 75}, {30, 100}, {0, 75}, {15, 75}, {15, 0}})}},
    {"ArrowLeftRight", 37, {0, 0, 100, 60}, {25, 15}, {Poly({{0, 30}, {25, 0}, {25, 15}, {75, 15}, {75, 0}, {100, 30}, {75, 60}, {75, 45}, {25, 45}, {25, 60}, {0, 30}})}},
    {"ArrowUpDownOdd", 38, {0, 0, 101, 61}, {20, 10}, {Poly({{0, 10}, {50, 0}, {101, 10}, {81, 10}, {81, 51}, {101, 51}, {51, 61}, {0, 51}, {20, 51}, {20, 10}, {0, 10}})}},
    {"ArrowStriped", 39, {0, 0, 101, 60}, {75, 15}, {
        Poly({{0, 15}, {4, 15}, {4, 45}, {0, 45}, {0, 15}}),
        Poly({{8, 15}, {16, 15}, {16, 45}, {8, 45}, {8, 15}}),
        Poly({{20, 15}, {75, 15}, {75, 0}, {101, 30}, {75, 60}, {75, 45}, {20, 45}, {20, 15}})}},
    {"ArrowNotched", 40, {0, 0, 100, 60}, {75, 15}, {Poly({{0, 15}, {75, 15}, {75, 0}, {100, 30}, {75, 60}, {75, 45}, {0, 45}, {25, 30}, {0, 15}}), Outline()}},
    {"Chevron", 41, {0, 0, 100, 60}, {75, 0}, {Poly({{0, 0}, {75, 0}, {100, 30}, {75, 60}, {0, 60}, {25, 30}, {0, 0}}), Outline()}},
    {"CalloutTipLeft", 81, {0, 0, 720, 90}, {100, 90}, {Rectangle({0, 0, 720, 80}), Outline(), Poly({{100, 90}, {270, 34}, {450, 56}, {100, 90}}), Outline()}},
    {"CalloutTipMiddle", 83, {0, 0, 720, 90}, {300, 90}, {Ellipse({0, 0, 720, 80}), Poly({{300, 90}, {270, 45}, {450, 45}, {300, 90}}), Outline()}},
    {"CalloutTipRight", 83, {0, 0, 720, 90}, {600, 90}, {Ellipse({0, 0, 720, 80}), Poly({{600, 90}, {270, 56}, {450, 34}, {600, 90}}), Outline()}},
    {"TerminatorWide", 51, {0, 0, 100, 40}, {}, {Rectangle({20, 0, 60, 40}), Ellipse({0, 0, 40, 40}), Outline(), Ellipse({60, 0, 40, 40}), Outline(), Ellipse({0, 0, 40, 40}), Outline(), Ellipse({60, 0, 40, 40}), Outline()}},
    {"TerminatorOdd", 51, {0, 0, 100, 41}, {}, {Rectangle({20, 0, 60, 41}), Rectangle({0, 20, 100, 1}), Outline(), Ellipse({0, 0, 40, 40}), Outline(), Ellipse({60, 0, 40, 40}), Outline(), Ellipse({0, 1, 40, 40}), Outline(), Ellipse({60, 1, 40, 40}), Outline()}},
    {"TerminatorSquare", 51, {0, 0, 50, 50}, {}, {Ellipse({0, 0, 50, 50})}},
    {"AlternateProcess", 49, {0, 0, 100, 40}, {}, {Rectangle({10, 0, 80, 40}), Rectangle({0, 10, 100, 20}), Outline(), Ellipse({0, 0, 20, 20}), Outline(), Ellipse({80, 0, 20, 20}), Outline(), Ellipse({0, 20, 20, 20}), Outline(), Ellipse({80, 20, 20, 20}), Outline()}},
    {"AlternateProcessTall", 49, {0, 0, 20, 100}, {}, {Rectangle({0, 25, 20, 50}), Ellipse({0, 0, 20, 50}), Outline(), Ellipse({0, 0, 20, 50}), Outline(), Ellipse({0, 50, 20, 50}), Outline(), Ellipse({0, 50, 20, 50}), Outline()}},
    {"Document", 50, {0, 0, 100, 80}, {}, {Lines({{0, 70}, {0, 0}, {100, 0}, {100, 60}}), Curve({{100, 60}, {80, 60}, {33, 80}, {0, 70}}, 0.7f), Outline()}},
    {"Preparation", 52, {0, 0, 100, 60}, {}, {Poly({{0, 30}, {25, 0}, {75, 0}, {100, 30}, {75, 60}, {25, 60}, {0, 30}})}},
    {"ManualInput", 53, {0, 0, 100, 60}, {}, {Poly({{0, 15}, {100, 0}, {100, 60}, {0, 60}, {0, 15}})}},
    {"OffPageConnector", 54, {0, 0, 100, 60}, {}, {Poly({{0, 0}, {100, 0}, {100, 45}, {50, 60}, {0, 45}, {0, 0}})}},
    {"Card", 55, {0, 0, 200, 40}, {}, {Poly({{0, 10}, {10, 0}, {200, 0}, {200, 40}, {0, 40}, {0, 10}})}},
    {"PunchedTapeOdd", 56, {0, 0, 101, 67}, {}, {Curve({{0, 0}, {25, 16}, {76, 0}, {101, 16}}, 0.7f), Lines({{101, 16}, {101, 67}}), Curve({{101, 67}, {76, 51}, {25, 67}, {0, 51}}, 0.7f), Lines({{0, 51}, {0, 0}}), Outline()}},
    {"Collate", 59, {0, 0, 100, 60}, {}, {Poly({{0, 0}, {100, 0}, {0, 60}, {100, 60}, {0, 0}}), Outline()}},
    {"StoredDataWide", 61, {0, 0, 160, 40}, {}, {Lines({{20, 0}, {160, 0}}), Curve({{160, 0}, {140, 20}, {160, 40}}), Lines({{160, 40}, {20, 40}}), Curve({{20, 40}, {0, 20}, {20, 0}}), Outline()}},
    {"StoredDataTall", 61, {0, 0, 40, 160}, {}, {Lines({{20, 0}, {40, 0}}), Curve({{40, 0}, {20, 80}, {40, 160}}), Lines({{40, 160}, {20, 160}}), Curve({{20, 160}, {0, 80}, {20, 0}}), Outline()}},
    {"DelayWide", 62, {0, 0, 100, 40}, {}, {Rectangle({0, 0, 80, 40}), Ellipse({60, 0, 40, 40}), Outline()}},
    {"DelayTall", 62, {0, 0, 40, 100}, {}, {Rectangle({0, 0, 20, 100}), Ellipse({0, 0, 40, 100}), Outline()}},
    {"Process", 63, {0, 0, 10, 20}, {}, {Poly({{0, 0}, {10, 0}, {10, 20}, {0, 20}, {0, 0}})}},
    {"Decision", 64, {0, 0, 100, 60}, {}, {Poly({{50, 0}, {100, 30}, {50, 60}, {0, 30}, {50, 0}})}},
    {"Data", 65, {0, 0, 100, 60}, {}, {Poly({{25, 0}, {100, 0}, {75, 60}, {0, 60}, {25, 0}}), Outline()}},
    {"Multidocument", 68, {0, 0, 200, 60}, {}, {Lines({{0, 53}, {0, 6}, {3, 6}, {3, 3}, {6, 3}, {6, 0}, {200, 0}, {200, 39}, {197, 39}, {197, 42}, {194, 42}, {194, 45}}), Curve({{194, 45}, {160, 45}, {66, 60}, {0, 53}}), Outline()}},
    {"MultidocumentSmall", 68, {0, 0, 100, 19}, {}, {Lines({{0, 17}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 0}, {100, 15}, {100, 15}, {100, 15}, {100, 15}, {100, 15}}), Curve({{100, 15}, {80, 15}, {33, 19}, {0, 17}}), Outline()}},
    {"ManualOperation", 69, {0, 0, 100, 60}, {}, {Poly({{0, 0}, {100, 0}, {80, 60}, {20, 60}, {0, 0}})}},
    {"Connector", 70, {3, 4, 13, 24}, {}, {Ellipse({3, 4, 10, 20})}},
    {"Extract", 71, {0, 0, 100, 60}, {}, {Poly({{50, 0}, {0, 60}, {100, 60}, {50, 0}})}},
    {"Merge", 72, {0, 0, 100, 60}, {}, {Poly({{0, 0}, {100, 0}, {50, 60}, {0, 0}})}},
    {"SequentialStorage", 73, {0, 0, 100, 40}, {}, {Ellipse({0, 0, 100, 40}), Rectangle({50, 35, 50, 5}), Outline()}},
    {"MagneticDisk", 74, {0, 0, 90, 60}, {}, {Arc({0, 0, 90, 20}, 180, 180), Lines({{90, 10}, {90, 50}}), Arc({0, 40, 90, 20}, 0, 180), Lines({{0, 50}, {0, 10}}), Outline()}},
    {"DirectStorage", 75, {0, 0, 90, 60}, {}, {Arc({0, 0, 30, 60}, 90, 180), Lines({{15, 0}, {75, 0}}), Arc({60, 0, 30, 60}, 270, 180), Lines({{75, 60}, {15, 60}}), Outline()}},
    {"Display", 76, {0, 0, 100, 60}, {}, {Curve({{0, 30}, {25, 10}, {50, 0}}), Lines({{50, 0}, {80, 0}}), Arc({80, 0, 20, 60}, 270, 180), Lines({{80, 60}, {50, 60}}), Curve({{50, 60}, {25, 50}, {0, 30}}), Outline()}},
};

// A failing row is reported under its own name instead of its index, so rows can be inserted
// without renaming the others.
INSTANTIATE_TEST_SUITE_P(Shapes, WorkedOutlines, testing::ValuesIn(kWorkedOutlines),
                         [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

TEST(Outlines, InnerStrokesOfFlowchartSymbols)
{
    // The cross ends on the ellipse inscribed in the rectangle, at 45 degrees: 50 + 50 * 0.707 =
    // 85.4 and 40 - 40 * 0.707 = 11.7, both cut to whole pixels, giving (85, 11).
    EXPECT_EQ(StrokesOf(57, {0, 0, 100, 80}), (std::vector<PathOp>{Lines({{85, 11}, {14, 68}}), Lines({{85, 68}, {14, 11}})}));
    EXPECT_EQ(StrokesOf(58, {0, 0, 100, 80}), (std::vector<PathOp>{Lines({{50, 0}, {50, 80}}), Lines({{0, 40}, {100, 40}})}));
    EXPECT_EQ(StrokesOf(60, {0, 0, 100, 80}), (std::vector<PathOp>{Lines({{100, 40}, {0, 40}})}));
    // The bars stand a sixth of the width in from each side: 120 / 6 = 20 and 120 - 20 = 100.
    EXPECT_EQ(StrokesOf(66, {0, 0, 120, 60}), (std::vector<PathOp>{Lines({{20, 0}, {20, 60}}), Lines({{100, 0}, {100, 60}})}));
    EXPECT_EQ(StrokesOf(67, {0, 0, 60, 60}), (std::vector<PathOp>{Lines({{10, 0}, {10, 60}}), Lines({{0, 10}, {60, 10}})}));
    // These are the edges of the front pages, set off by the same step of 3 as the path of the
    // Multidocument row, so they meet its corners.
    EXPECT_EQ(StrokesOf(68, {0, 0, 200, 60}), (std::vector<PathOp>{Lines({{3, 6}, {194, 6}, {194, 42}}), Lines({{6, 3}, {197, 3}, {197, 39}})}));
    // The full ellipse uses the same box as the arc that starts the MagneticDisk path. The path
    // has only the upper half; the stroke adds the lower half and so closes the lid.
    EXPECT_EQ(StrokesOf(74, {0, 0, 90, 60}), (std::vector<PathOp>{Arc({0, 0, 90, 20}, 180, 360)}));
    // Same idea for the cylinder on its side: the box is that of the path's right-hand arc.
    EXPECT_EQ(StrokesOf(75, {0, 0, 90, 60}), (std::vector<PathOp>{Arc({60, 0, 30, 60}, 180, 360)}));
    // A kind that gains strokes must be added here as well as given its own expectation above, or
    // the loop below fails for it.
    const std::set<int32_t> stroked = {57, 58, 60, 66, 67, 68, 74, 75};
    for (int32_t kind : AllShapeKinds()) {
        if (!stroked.count(kind)) {
            EXPECT_TRUE(StrokesOf(kind, {0, 0, 100, 80}).empty()) << kind;
        }
    }
}

// The leaning stars have too many corners to list, so the tests fix the number of points, and for
// the left one also the starting point and that the polygon closes on it.
TEST(Outlines, LeaningStars)
{
    const std::vector<PathOp> left = PathOf(13, {0, 0, 100, 100});
    ASSERT_EQ(left.size(), 1u);
    // The count includes the repeated first point, so 27 points make 26 corners.
    ASSERT_EQ(left[0].points.size(), 27u);
    EXPECT_EQ(left[0].points.front(), (tw::Point{43, 14}));
    EXPECT_EQ(left[0].points.back(), left[0].points.front());
    const std::vector<PathOp> right = PathOf(14, {0, 0, 100, 100});
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].points.size(), 25u);
    // Leaning right: the first point lies right of the centre line.
    EXPECT_GT(right[0].points.front().x, 50);
}

TEST(Outlines, RoundedShapesLimitTheirRadii)
{
    // The rounded rectangle takes its radii from the point, at most half the shape's sides.
    auto shape = MakeShape(SHAPE_ROUND_RECT);
    shape->LayoutRect({0, 0, 100, 60});
    ShapeOutline outline;
    // The point asks for radii of 70 and 10; 70 is cut to 100 / 2 = 50, while 10 is below 60 / 2
    // and stays.
    shape->BuildOutline(outline, {0, 0, 100, 60}, {70, 10});
    // With radii of 50 and 10 the corners take up the whole width, so no upright rectangle is left
    // between them. The path starts with the level one, 60 - 2 * 10 = 40 high.
    EXPECT_EQ(outline.path.front(), Rectangle({0, 10, 100, 40}));
    // A corner ellipse is twice the radii in size: 2 * 50 by 2 * 10.
    EXPECT_EQ(outline.path[1], Ellipse({0, 0, 100, 20}));

    // The rounded callout's radii come from the whole height: 200 by 90 gives 22.
    const std::vector<PathOp> callout = PathOf(82, {0, 0, 200, 90}, {50, 90});
    // The body is 80 high, so a radius taken from it would be 20. With 22 the rectangles measure
    // 200 - 44 = 156 across and 80 - 44 = 36 down.
    EXPECT_EQ(callout.front(), Rectangle({22, 0, 156, 80}));
    EXPECT_EQ(callout[1], Rectangle({0, 22, 200, 36}));
}

} // namespace
