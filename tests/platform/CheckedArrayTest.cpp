#include "platform/CheckedArray.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

TEST(CheckedPtrArray, OutOfRangeAccessThrowsInvalidArgument)
{
    tw::CheckedPtrArray array;
    int a = 0;
    array.Add(&a);
    EXPECT_EQ(array.GetAt(0), &a);
    EXPECT_THROW(array.GetAt(1), tw::InvalidArgument);
    EXPECT_THROW(array.GetAt(-1), tw::InvalidArgument);
    EXPECT_THROW(array.SetAt(1, &a), tw::InvalidArgument);
    EXPECT_THROW(array.RemoveAt(0, 2), tw::InvalidArgument);
    array.SetSize(3);
    EXPECT_EQ(array.GetAt(2), nullptr);
}

// Long arrays answer FindLast from an index of positions: after any mix of changes the answers must be
// those of a scan from the end.
TEST(CheckedPtrArray, FindLastAgreesWithAScanThroughEveryKindOfChange)
{
    std::mt19937 random(7);
    int values[40];
    const auto someValue = [&]() -> void* { return random() % 8 == 0 ? nullptr : &values[random() % 40]; };
    tw::CheckedPtrArray array;
    for (int step = 0; step < 4000; ++step) {
        const int32_t size = array.GetSize();
        switch (random() % 8) {
        case 0: case 1: case 2: array.Add(someValue()); break;
        case 3: if (size) array.SetAt(int32_t(random() % size), someValue()); break;
        case 4: array.InsertAt(int32_t(random() % (size + 1)), someValue()); break;
        case 5: if (size > 70) array.RemoveAt(int32_t(random() % size)); break;
        case 6: if (step % 500 == 0) array.SetSize(int32_t(random() % 100)); break;
        case 7: if (step % 1500 == 0) array.RemoveAll(); break;
        }
        for (int v = 0; v < 40; v += 7) {
            int32_t expected = -1;
            for (int32_t i = array.GetSize() - 1; i >= 0 && expected < 0; --i)
                if (array.GetAt(i) == &values[v])
                    expected = i;
            ASSERT_EQ(array.FindLast(&values[v]), expected) << "step " << step << " size " << array.GetSize();
        }
        ASSERT_EQ(array.FindLast(nullptr), -1);
    }
}

// Putting a new entry where another stood, the old one moved to the end, is how a reader places topics
// that claim the same index: the index of positions must survive it rather than be built again each time.
TEST(CheckedPtrArray, OverwritingAnEarlierOccurrenceKeepsTheIndexOfPositions)
{
    constexpr int32_t kCount = 2000;
    std::vector<int> values(kCount);
    tw::CheckedPtrArray array;
    array.Add(&values[0]);
    for (int32_t i = 1; i < kCount; ++i) {
        ASSERT_EQ(array.FindLast(&values[i]), -1);
        array.Add(array.GetAt(0));
        array.SetAt(0, &values[i]);
    }
    EXPECT_EQ(array.FindLast(&values[0]), 1);
    EXPECT_EQ(array.FindLast(&values[kCount - 1]), 0);
    EXPECT_LE(array.IndexingWork(), 2 * kCount);
}
