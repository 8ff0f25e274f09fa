/*
 * Runs random operations on a table from pointers to positions and on a standard map side by side,
 * comparing size and lookups after each step, then checks the null and unknown pointers.
 */
#include "platform/PositionTable.h"

#include <gtest/gtest.h>
#include <random>
#include <unordered_map>
#include <vector>

// The table against a plain map through growth, collisions and clearing: pointers into one block share
// their low bits and most of their high ones, the case a poor hash fills one run of slots with.
TEST(PositionTable, AgreesWithAMapOfLatestPositions)
{
    // A fixed seed repeats the same sequence, so a failure at a given step can be reproduced.
    std::mt19937 random(11);
    for (const size_t keyCount : {size_t(3), size_t(100), size_t(5000)}) {
        std::vector<double> keys(keyCount);
        tw::PositionTable table;
        std::unordered_map<const void*, int32_t> expected;
        for (int32_t step = 0; step < 20000; ++step) {
            // Only the addresses serve as keys. The vector is not resized, so they stay valid.
            const void* key = &keys[random() % keyCount];
            if (random() % 5000 == 0) {
                table.Clear();
                expected.clear();
            } else if (random() % 3000 == 0) {
                // The size may be below or above what the table holds, and the entries have to
                // survive either way.
                table.Reserve(random() % (2 * keyCount));
            }
            const auto position = int32_t(random() % 100000);
            table.KeepLatest(key, position);
            auto [at, added] = expected.try_emplace(key, position);
            // The larger position wins whatever the order: 70 followed by 50 stays 70.
            if (!added && at->second < position)
                at->second = position;
            ASSERT_EQ(table.Size(), expected.size());
            const void* asked = &keys[random() % keyCount];
            const auto found = expected.find(asked);
            ASSERT_EQ(table.Find(asked), found == expected.end() ? -1 : found->second)
                << keyCount << " keys, step " << step;
        }
        for (const auto& [key, position] : expected)
            ASSERT_EQ(table.Find(key), position);
    }
}

TEST(PositionTable, NullAndUnknownPointersHaveNoPosition)
{
    int a = 0, b = 0;
    tw::PositionTable table;
    EXPECT_EQ(table.Find(&a), -1);
    EXPECT_EQ(table.Find(nullptr), -1);
    // Position 0 is a real entry and must stay distinct from the -1 for no position.
    table.KeepLatest(&a, 0);
    EXPECT_EQ(table.Find(&a), 0);
    EXPECT_EQ(table.Find(&b), -1);
    EXPECT_EQ(table.Find(nullptr), -1);
    table.Clear();
    EXPECT_EQ(table.Find(&a), -1);
    EXPECT_EQ(table.Size(), 0u);
}
