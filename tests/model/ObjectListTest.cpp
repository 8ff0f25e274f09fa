/*
 * Checks a list of raw pointers by the order of its entries after each operation. ListOf builds a
 * list, the test changes it, and Items copies it into a vector for comparison. Return values are
 * checked as well, because some calls report success without changing the order. Nulls and
 * duplicates may be in the list, and the operations differ in how they treat them.
 */
#include "model/ObjectList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Only the addresses are used, as four distinct pointers that are not null; the values are not
// read.
int a, b, c, d;

CObjectList ListOf(std::vector<void*> items)
{
    CObjectList list;
    for (void* p : items)
        list.Add(p);
    return list;
}

std::vector<void*> Items(const CObjectList& list)
{
    return std::vector<void*>(list.begin(), list.end());
}

} // namespace

TEST(ObjectList, FindTakesHighestIndexRemoveTakesLowest)
{
    CObjectList list = ListOf({&a, &b, &a});
    EXPECT_EQ(list.Find(&a), 2);
    EXPECT_EQ(list.Find(nullptr), -1);
    EXPECT_EQ(list.Find(&c), -1);
    // This takes out the entry at index 0, not the one at 2 that Find reports, so with duplicates
    // the two calls mean different entries.
    EXPECT_EQ(list.Remove(&a), 1);
    EXPECT_EQ(Items(list), (std::vector<void*>{&b, &a}));
    EXPECT_EQ(list.Remove(&c), 0);
    EXPECT_EQ(list.Remove(nullptr), 0);
}

TEST(ObjectList, UniqueAdditions)
{
    CObjectList list;
    // The result is the index of the new entry, or -1 for a duplicate.
    EXPECT_EQ(list.AddUnique(&a), 0);
    EXPECT_EQ(list.AddUnique(&a), -1);
    EXPECT_EQ(list.AddUnique(nullptr), 1); // null is not refused
    // The list is {a, null} here. b goes in front, and c, asked for at 99, lands at index 3, just
    // behind the three entries.
    list.InsertUnique(0, &b);
    list.InsertUnique(0, &a);      // present: nothing
    list.InsertUnique(0, nullptr); // null: nothing
    list.InsertUnique(99, &c);     // beyond the end: appended
    EXPECT_EQ(Items(list), (std::vector<void*>{&b, &a, nullptr, &c}));
}

TEST(ObjectList, PutAtPadsAndKeepsTheDisplacedEntry)
{
    CObjectList padded = ListOf({&a, &b});
    // The list has two entries, so indexes 2 to 4 are filled with nulls before c lands at 5.
    padded.PutAt(5, &c);
    EXPECT_EQ(Items(padded), (std::vector<void*>{&a, &b, nullptr, nullptr, nullptr, &c}));
    padded.PutAt(3, &d); // a null slot is simply overwritten
    EXPECT_EQ(Items(padded), (std::vector<void*>{&a, &b, nullptr, &d, nullptr, &c}));

    CObjectList displaced = ListOf({&a, &b});
    // c takes slot 0 and the old a moves to the end instead of being lost; b keeps its index.
    displaced.PutAt(0, &c);
    EXPECT_EQ(Items(displaced), (std::vector<void*>{&c, &b, &a}));
    displaced.PutAt(0, &a); // already present: nothing
    // A negative index appends.
    displaced.PutAt(-1, &d);
    EXPECT_EQ(Items(displaced), (std::vector<void*>{&c, &b, &a, &d}));
}

TEST(ObjectList, Moves)
{
    // The result does not say whether the order changed: MoveToEnd on the last entry returns 1 and
    // leaves the list as it was, while MoveTowardEnd returns 0 there.
    struct Case {
        const char* name;
        int32_t (CObjectList::*op)(int32_t);
        int32_t index;
        int32_t result;
        std::vector<void*> after;
    };
    const Case cases[] = {
        {"toward start 0", &CObjectList::MoveTowardStart, 0, 0, {&a, &b, &c}},
        {"toward start 2", &CObjectList::MoveTowardStart, 2, 1, {&a, &c, &b}},
        {"to start 0", &CObjectList::MoveToStart, 0, 0, {&a, &b, &c}},
        {"to start 2", &CObjectList::MoveToStart, 2, 1, {&c, &a, &b}},
        {"toward end last", &CObjectList::MoveTowardEnd, 2, 0, {&a, &b, &c}},
        {"toward end 0", &CObjectList::MoveTowardEnd, 0, 1, {&b, &a, &c}},
        {"to end last", &CObjectList::MoveToEnd, 2, 1, {&a, &b, &c}},
        {"to end 0", &CObjectList::MoveToEnd, 0, 1, {&b, &c, &a}},
        {"to end past", &CObjectList::MoveToEnd, 3, 0, {&a, &b, &c}},
    };
    for (const Case& k : cases) {
        // A fresh list for each case, so that no case depends on the order another one left.
        CObjectList list = ListOf({&a, &b, &c});
        EXPECT_EQ((list.*k.op)(k.index), k.result) << k.name;
        EXPECT_EQ(Items(list), k.after) << k.name;
    }

    CObjectList list = ListOf({&a, &b, &c});
    EXPECT_EQ(list.Move(2, 0), 1);
    EXPECT_EQ(Items(list), (std::vector<void*>{&c, &a, &b}));
    list = ListOf({&a, &b, &c});
    // The target is the index after the move: a leaves slot 0, b and c close up, and a ends at 2.
    EXPECT_EQ(list.Move(0, 2), 1);
    EXPECT_EQ(Items(list), (std::vector<void*>{&b, &c, &a}));
    // Moving to the same index and moving to 3, the size of the list, are both refused with 0.
    EXPECT_EQ(list.Move(1, 1), 0);
    EXPECT_EQ(list.Move(0, 3), 0);

    CObjectList withNull = ListOf({&a, nullptr, &c});
    EXPECT_EQ(withNull.MoveToStart(1), 1); // a null entry stays put but the move reports success
    EXPECT_EQ(Items(withNull), (std::vector<void*>{&a, nullptr, &c}));
}

TEST(ObjectList, OutOfRangeAccessThrows)
{
    CObjectList list = ListOf({&a});
    // With one entry, 1 is the first index out of range.
    EXPECT_THROW(list.GetAt(1), tw::InvalidArgument);
}
