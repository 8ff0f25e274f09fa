#include "platform/CheckedArray.h"

#include <gtest/gtest.h>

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
