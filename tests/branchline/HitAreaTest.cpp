// The hit area keeps its squares as runs; every square, the midpoint and the bounds must be exactly those
// of laying one square every third unit, as lines were first built, while a line of any length costs the
// same.
#include "model/BezierSampler.h"
#include "model/LineGeometry.h"

#include <gtest/gtest.h>
#include <random>
#include <tuple>

namespace {

// Every square laid out one by one.
void ReferenceSegment(std::vector<tw::Rect>& rects, tw::Point a, tw::Point b, int32_t r)
{
    // One step for every 3 units of the longer span, in whole-number division. From (0, 0) to (10,
    // 4), n is max(3, 1) = 3, which lays 4 squares, at x 0, 3, 6 and 10.
    const int32_t n = std::max(std::abs((b.x - a.x) / 3), std::abs((b.y - a.y) / 3));
    // Both spans are under 3 units: one square at the start, and no division by zero below.
    if (n == 0) {
        rects.push_back({a.x - r, a.y - r, a.x + r, a.y + r});
        return;
    }
    const double stepX = double(b.x - a.x) / n;
    const double stepY = double(b.y - a.y) / n;
    for (int32_t i = 0; i <= n; ++i) {
        // The offset is truncated toward zero before a.x is added, so the pattern depends on the
        // span alone and not on where the segment lies. Truncating the sum instead could give
        // other squares for a moved segment.
        const int32_t x = a.x + int32_t(stepX * i);
        const int32_t y = a.y + int32_t(stepY * i);
        rects.push_back({x - r, y - r, x + r, y + r});
    }
}

void ReferenceCurve(std::vector<tw::Rect>& rects, const tw::Point controls[4], int32_t r)
{
    CBezierSampler sampler;
    // A fixed 40 steps, whatever the length of the curve. The hit area has to arrive at the same
    // samples, or neither the count nor the squares would match.
    sampler.autoSteps = 0;
    sampler.steps = 40;
    for (int i = 0; i < 4; ++i)
        sampler.AddControlPoint(controls[i].x, controls[i].y);
    std::vector<tw::Point> samples;
    sampler.Sample(samples);
    // Neighbouring pieces share a sample point, so a joint can get two equal squares. Both count,
    // for the total as well as for the middle index.
    for (size_t i = 1; i < samples.size(); ++i)
        ReferenceSegment(rects, samples[i - 1], samples[i], r);
}

void ReferenceBox(std::vector<tw::Rect>& rects, tw::Point a, tw::Point b, int32_t r)
{
    tw::Rect box{a.x, a.y, b.x, b.y};
    // Normalized before it grows, since the end may lie left of or above the start: (10, 5) to (4,
    // 5) with r = 2 becomes {2, 3, 12, 7}.
    box.Normalize();
    box.Inflate(r, r);
    rects.push_back(box);
}

// The midpoint and bounds as they were taken from the squares laid one by one.
tw::Point ReferenceMidPoint(const std::vector<tw::Rect>& rects, tw::Point a, tw::Point b)
{
    if (rects.empty())
        return {a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2};
    // With an even count this is the later of the two middle squares: index 2 of 4.
    return rects[rects.size() / 2].CenterPoint();
}

tw::Rect ReferenceBounds(const std::vector<tw::Rect>& rects, tw::Point a, tw::Point b)
{
    tw::Rect bounds;
    // Without squares the half size plays no part: the bounds are just the rectangle spanned by
    // the two ends.
    if (rects.empty()) {
        bounds = {a.x, a.y, b.x, b.y};
        bounds.Normalize();
        return bounds;
    }
    for (const tw::Rect& r : rects)
        bounds.Union(bounds, r);
    return bounds;
}

void ExpectSameArea(const linegeom::HitArea& area, const std::vector<tw::Rect>& rects, tw::Point a, tw::Point b,
                    const std::string& what)
{
    // Checked first and fatally, since the loop below asks the area for every index of the
    // reference. The squares have to agree in order too, because the midpoint goes by index.
    ASSERT_EQ(area.Count(), int64_t(rects.size())) << what;
    EXPECT_EQ(area.IsEmpty(), rects.empty()) << what;
    for (size_t i = 0; i < rects.size(); ++i)
        ASSERT_EQ(area.At(int64_t(i)), rects[i]) << what << " square " << i;
    EXPECT_EQ(area.Bounds(a, b), ReferenceBounds(rects, a, b)) << what;
    EXPECT_EQ(area.MidPoint(a, b), ReferenceMidPoint(rects, a, b)) << what;
}

struct RandomLines : ::testing::Test {
    // The fixed seed repeats the same cases on each run. Near and HalfSize draw from this one
    // generator, so an added or reordered call changes the cases after it.
    std::mt19937 random{20261217};
    tw::Point Near(tw::Point from, int32_t reach)
    {
        std::uniform_int_distribution<int32_t> offset(-reach, reach);
        // The braces fix the order of the two draws, x before y.
        return {from.x + offset(random), from.y + offset(random)};
    }
    // From 2 to 129: a draw of 7 gives 3 + 2 = 5.
    int32_t HalfSize() { return (std::uniform_int_distribution<int32_t>(0, 255)(random) >> 1) + 2; }
};

tw::Point Moved(tw::Point p, tw::Point by) { return {p.x + by.x, p.y + by.y}; }

} // namespace

TEST_F(RandomLines, SegmentsCurvesAndBoxesMatchTheSquaresLaidOneByOne)
{
    const tw::Point centre{5000, 5000};
    for (int round = 0; round < 300; ++round) {
        // Short, long and degenerate pieces, steep and shallow, in every direction.
        const int32_t reach = round % 3 == 0 ? 4 : round % 3 == 1 ? 300 : 4000;
        const int32_t r = HalfSize();
        const std::string what = "round " + std::to_string(round);

        const tw::Point a = Near(centre, reach), b = Near(centre, reach);
        linegeom::HitArea segment;
        std::vector<tw::Rect> segmentRects;
        segment.AddSegment(a, b, r);
        ReferenceSegment(segmentRects, a, b, r);
        ExpectSameArea(segment, segmentRects, a, b, what + " segment");

        const tw::Point controls[4] = {a, Near(a, reach), Near(b, reach), b};
        linegeom::HitArea curve;
        std::vector<tw::Rect> curveRects;
        curve.AddCurve(controls, r);
        ReferenceCurve(curveRects, controls, r);
        ExpectSameArea(curve, curveRects, a, b, what + " curve");

        // The second corner lies 7 units off, so the middle piece is not level and the last one
        // runs back from b.y + 7 to b.y, with its ends in reversed order.
        const tw::Point corner1{a.x, b.y}, corner2{b.x, b.y + 7};
        linegeom::HitArea elbow;
        std::vector<tw::Rect> elbowRects;
        for (auto [from, to] : {std::pair{a, corner1}, std::pair{corner1, corner2}, std::pair{corner2, b}}) {
            elbow.AddBox(from, to, r);
            ReferenceBox(elbowRects, from, to, r);
        }
        ExpectSameArea(elbow, elbowRects, a, b, what + " elbow");

        // Moved as a whole, segments and boxes are the ones laid along the moved pieces; a curve, sampled
        // at absolute coordinates, keeps its own squares, each moved.
        const tw::Point by = Near({0, 0}, reach);
        const tw::Point movedA = Moved(a, by), movedB = Moved(b, by);
        std::vector<tw::Rect> movedSegment, movedCurve = curveRects, movedElbow;
        ReferenceSegment(movedSegment, movedA, movedB, r);
        for (tw::Rect& square : movedCurve)
            square.Offset(by.x, by.y);
        const tw::Point movedCorner1 = Moved(corner1, by), movedCorner2 = Moved(corner2, by);
        for (auto [from, to] : {std::pair{movedA, movedCorner1}, std::pair{movedCorner1, movedCorner2},
                                std::pair{movedCorner2, movedB}})
            ReferenceBox(movedElbow, from, to, r);
        for (auto [area, rects, name] : {std::tuple{&segment, &movedSegment, " moved segment"},
                                         std::tuple{&curve, &movedCurve, " moved curve"},
                                         std::tuple{&elbow, &movedElbow, " moved elbow"}}) {
            // Moves the area in place, so the checks of the unmoved shapes have to come first.
            area->Offset(by.x, by.y);
            ExpectSameArea(*area, *rects, movedA, movedB, what + name);
        }
    }
}

TEST(HitArea, WithoutSquaresTheEndsGiveMidpointAndBounds)
{
    const linegeom::HitArea area;
    EXPECT_TRUE(area.IsEmpty());
    EXPECT_EQ(area.Count(), 0);
    // The spans are halved with their signs: 10 + 20 / 2 and 40 - 40 / 2.
    EXPECT_EQ(area.MidPoint({10, 40}, {30, 0}), (tw::Point{20, 20}));
    EXPECT_EQ(area.Bounds({10, 40}, {30, 0}), (tw::Rect{10, 0, 30, 40}));
}

TEST(HitArea, ALineAcrossTheWholeMapKeepsItsSquaresUncounted)
{
    // Tens of millions of squares: laid out one by one they would take gigabytes.
    const int32_t far = tw::kMapCoordinateLimit;
    const tw::Point a{-far, -far}, b{far, far / 2};
    linegeom::HitArea area;
    area.AddSegment(a, b, 2);
    // x spans 2 x far and y only 1.5 x far, so x decides the number of steps.
    const int32_t n = (b.x - a.x) / 3;
    EXPECT_EQ(area.Count(), int64_t(n) + 1);
    // Square i stands at a + (b - a) x i / n, truncated.
    const auto at = [&](int32_t i) {
        return tw::Point{a.x + int32_t(double(b.x - a.x) / n * i), a.y + int32_t(double(b.y - a.y) / n * i)};
    };
    const tw::Point last = at(n);
    // Truncation may leave the last square a unit short of b on an axis, so the bounds below are
    // built from last and not from b.
    EXPECT_LE(std::abs(last.x - b.x) + std::abs(last.y - b.y), 2);
    EXPECT_EQ(area.Bounds(a, b), (tw::Rect{-far - 2, -far - 2, last.x + 2, last.y + 2}));
    // Of n + 1 squares the middle one has index (n + 1) / 2, which is n / 2 as long as n is even.
    EXPECT_EQ(area.MidPoint(a, b), at(n / 2));
    EXPECT_EQ(area.At(12345), (tw::Rect{at(12345).x - 2, at(12345).y - 2, at(12345).x + 2, at(12345).y + 2}));
}
