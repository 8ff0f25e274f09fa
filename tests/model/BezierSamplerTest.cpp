/*
 * Checks that sampling a curve gives at most one point for a given x, that too few control points
 * fail and surplus ones are refused, and that the step count follows the width while autoSteps is
 * on. Each test adds its control points first and then calls Sample, which fills the vector it is
 * given.
 */
#include "model/BezierSampler.h"

#include <gtest/gtest.h>

TEST(BezierSampler, FortyStepsKeepTheLastSampleOfEachX)
{
    CBezierSampler sampler;
    sampler.autoSteps = 0;
    for (auto [x, y] : {std::pair{0, 0}, {0, 30}, {30, 30}, {30, 0}})
        sampler.AddControlPoint(x, y);
    std::vector<tw::Point> points;
    ASSERT_EQ(sampler.Sample(points), 1);
    // The columns 0 to 30 are 31, yet only 30 points come out: sample 19 falls at x 13.88 and
    // sample 20 at 15, so column 14 is stepped over.
    ASSERT_EQ(points.size(), 30u);
    EXPECT_EQ(points.front(), (tw::Point{0, 8}));
    EXPECT_EQ(points[27], (tw::Point{28, 9}));
    EXPECT_EQ(points[28], (tw::Point{29, 2}));
    EXPECT_EQ(points[29], (tw::Point{30, 0}));
}

TEST(BezierSampler, TooFewOrTooManyControlPoints)
{
    CBezierSampler sampler;
    sampler.AddControlPoint(0, 0);
    sampler.AddControlPoint(10, 10);
    std::vector<tw::Point> points{{1, 1}};
    EXPECT_EQ(sampler.Sample(points), 0);
    EXPECT_EQ(points.size(), 1u); // untouched

    // Two points are already in, so i = 20 offers a 21st, which is refused without disturbing the
    // twentieth.
    for (int i = 2; i < 21; ++i)
        sampler.AddControlPoint(i, i);
    EXPECT_EQ(sampler.count, 20);
    EXPECT_EQ(sampler.controlPoints[19], (tw::Point{19, 19}));
}

TEST(BezierSampler, AutomaticStepsFollowTheWidthAndCoefficientsAreExact)
{
    CBezierSampler sampler;
    for (int i = 0; i < 20; ++i)
        sampler.AddControlPoint(10 + i, 5);
    std::vector<tw::Point> points;
    ASSERT_EQ(sampler.Sample(points), 1);
    EXPECT_EQ(sampler.steps, 43); // lo starts at 0: (29 - 0) + 29 / 2
    // Twenty points make a curve of degree 19, and C(19, 9) = 92378.
    EXPECT_EQ(sampler.coefficients[9], 92378.0);
    EXPECT_EQ(points.front(), (tw::Point{10, 5}));
    EXPECT_EQ(points.back(), (tw::Point{29, 5}));

    CBezierSampler flat; // no width: one sample at the start, no division by zero
    for (int i = 0; i < 3; ++i)
        flat.AddControlPoint(0, i * 10);
    // The vector still holds the previous curve, so a successful Sample has to replace the old
    // contents.
    ASSERT_EQ(flat.Sample(points), 1);
    EXPECT_EQ(points, (std::vector<tw::Point>{{0, 0}}));
}
