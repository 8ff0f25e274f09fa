/*
 * Checks the splitting of delimited text, given directly or looked up by number as a resource
 * string, and a shared buffer that grows on request. The splitters fill the caller's array and
 * return 1 when the fields fit, 0 otherwise. The resource source and the Program() state outlive a
 * test, so the tests that change them put them back.
 */
#include "model/ProgramState.h"
#include "platform/ResourceStrings.h"
#include "sheet/StringHelpers.h"

#include <gtest/gtest.h>

TEST(SplitString, FieldsAndOverflow)
{
    std::string fields[5] = {"x", "x", "x", "x", "x"};
    EXPECT_EQ(SplitString("a,b,,c", fields, 5, ','), 1);
    EXPECT_EQ(fields[0], "a");
    EXPECT_EQ(fields[1], "b");
    EXPECT_EQ(fields[2], "");
    EXPECT_EQ(fields[3], "c");
    EXPECT_EQ(fields[4], "x"); // past the last field: untouched

    std::string three[3];
    // Four fields meet three slots: the result is 0, yet the first slots are filled all the same.
    EXPECT_EQ(SplitString("a,b,,c", three, 3, ','), 0);
    EXPECT_EQ(three[0], "a");
    EXPECT_EQ(three[2], "");

    std::string edge[3] = {"x", "x", "x"};
    EXPECT_EQ(SplitString("", edge, 3, ','), 1);
    EXPECT_EQ(edge[0], "");
    EXPECT_EQ(edge[1], "x");
    EXPECT_EQ(SplitString("a,", edge, 3, ','), 1);
    EXPECT_EQ(edge[1], ""); // a trailing delimiter gives an empty last field
}

TEST(SplitResourceString, MissingStringChangesNothing)
{
    tw::SetResourceStringSource([](uint32_t id) -> std::optional<QString> {
        if (id == 100)
            return QString::fromUtf8("가,나");
        return std::nullopt;
    });
    std::string fields[2] = {"keep", "keep"};
    EXPECT_EQ(SplitResourceString(101, fields, 2, ','), 0);
    EXPECT_EQ(fields[0], "keep");
    EXPECT_EQ(SplitResourceString(100, fields, 2, ','), 1);
    EXPECT_EQ(fields[0], "\xB0\xA1"); // CP949 bytes of the first item
    tw::SetResourceStringSource({});
}

TEST(EnsurePointBuffer, GrowsButNeverShrinks)
{
    Program().Reset();
    // A request for zero succeeds and allocates nothing.
    EXPECT_EQ(EnsurePointBuffer(0), 1);
    EXPECT_EQ(Program().g_widthBuffer, nullptr);
    EXPECT_EQ(EnsurePointBuffer(200), 1);
    int32_t* buffer = Program().g_widthBuffer.get();
    ASSERT_NE(buffer, nullptr);
    // A smaller request succeeds, keeps the same pointer and leaves the size at 200.
    EXPECT_EQ(EnsurePointBuffer(100), 1);
    EXPECT_EQ(Program().g_widthBuffer.get(), buffer);
    EXPECT_EQ(Program().g_widthBufferSize, 200);
    buffer[199] = 1; // the whole buffer is usable
    Program().Reset();
}
