/*
 * Pins down the integer rules that coordinates rest on: how scaling and halving round, which edges
 * belong to a rectangle, and what rectangle operations leave behind when their result is empty.
 */
#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <limits>

using tw::MulDiv;
using tw::Rect;

TEST(MulDiv, RoundsHalfAwayFromZeroWithWideProduct)
{
    struct Case { int32_t a, b, c, expected; };
    // The result -1 doubles as the failure value, for a zero divisor as for a quotient that does
    // not fit in 32 bits.
    const Case cases[] = {
        {10, 3, 4, 8},     // 7.5 -> 8
        {-10, 3, 4, -8},   // -7.5 -> -8
        {10, -3, 4, -8},
        {10, 3, -4, -8},
        {-10, -3, 4, 8},
        {7, 1, 2, 4},      // 3.5 -> 4
        {5, 1, 3, 2},      // 1.67 -> 2
        {4, 1, 3, 1},      // 1.33 -> 1
        {100000, 100000, 1000, 10000000}, // product beyond 32 bits
        {0, 5, 7, 0},
        {5, 7, 0, -1},     // zero divisor
        {std::numeric_limits<int32_t>::max(), 2, 1, -1}, // overflowing result
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Halving, TruncationAndShiftDifferForOddNegatives)
{
    EXPECT_EQ(tw::HalfTrunc(-5), -2);
    EXPECT_EQ(tw::HalfShift(-5), -3);
    EXPECT_EQ(tw::HalfTrunc(5), 2);
    EXPECT_EQ(tw::HalfShift(5), 2);
    // The centre follows HalfTrunc: -5 / 2 gives -2, where a shift would give -3.
    EXPECT_EQ((Rect{-5, -5, 0, 0}.CenterPoint()), (tw::Point{-2, -2}));
}

TEST(Rect, ExcludesRightAndBottomEdges)
{
    const Rect r{0, 0, 10, 20};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({9, 19}));
    EXPECT_FALSE(r.Contains({10, 5}));
    EXPECT_FALSE(r.Contains({5, 20}));
}

TEST(Rect, EmptinessUnionAndIntersection)
{
    EXPECT_TRUE((Rect{5, 5, 5, 10}.IsEmpty()));
    EXPECT_TRUE((Rect{5, 5, 4, 10}.IsEmpty()));
    // Only the order of the edges counts, not their sign: from -3 to -1 is two units wide.
    EXPECT_FALSE((Rect{-3, -3, -1, -1}.IsEmpty()));

    Rect u;
    EXPECT_TRUE(u.Union(Rect{0, 0, 10, 10}, Rect{20, 20, 20, 30})); // empty operand ignored
    EXPECT_EQ(u, (Rect{0, 0, 10, 10}));
    EXPECT_TRUE(u.Union(Rect{0, 0, 10, 10}, Rect{5, -5, 30, 5}));
    EXPECT_EQ(u, (Rect{0, -5, 30, 10}));
    // The rectangle still holds the previous union here, so the null check below proves that a
    // failed call clears it.
    EXPECT_FALSE(u.Union(Rect{1, 1, 1, 1}, Rect{}));
    EXPECT_TRUE(u.IsNull());

    Rect i;
    EXPECT_TRUE(i.Intersect(Rect{0, 0, 10, 10}, Rect{5, 5, 20, 20}));
    EXPECT_EQ(i, (Rect{5, 5, 10, 10}));
    EXPECT_FALSE(i.Intersect(Rect{0, 0, 10, 10}, Rect{10, 0, 20, 10})); // touching edges only
    EXPECT_TRUE(i.IsNull());

    Rect g{0, 0, 10, 10};
    // Inflating gives {-2, -3, 12, 13}, which the offset then moves by one each way.
    g.Inflate(2, 3);
    g.Offset(1, 1);
    EXPECT_EQ(g, (Rect{-1, -2, 13, 14}));
}
