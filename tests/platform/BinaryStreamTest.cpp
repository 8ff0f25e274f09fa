#include "platform/BinaryStream.h"

#include <QBuffer>
#include <gtest/gtest.h>

TEST(BinaryStream, WritesLittleEndianAndReadsBack)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    ASSERT_TRUE(out.WriteI16(-2));
    ASSERT_TRUE(out.WriteU32(0x11223344));
    ASSERT_TRUE(out.WriteF64(2007.0));
    ASSERT_TRUE(out.WriteFixed("Thought", 10));
    buffer.close();
    ASSERT_EQ(bytes.size(), 2 + 4 + 8 + 10);
    EXPECT_EQ(bytes.left(6), QByteArray("\xFE\xFF\x44\x33\x22\x11", 6));
    EXPECT_EQ(bytes.mid(14), QByteArray("Thought\0\0\0", 10));

    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    int16_t s = 0;
    uint32_t u = 0;
    double d = 0;
    std::string fixed;
    EXPECT_TRUE(in.ReadI16(s));
    EXPECT_TRUE(in.ReadU32(u));
    EXPECT_TRUE(in.ReadF64(d));
    EXPECT_TRUE(in.ReadBytes(fixed, 10));
    EXPECT_EQ(s, -2);
    EXPECT_EQ(u, 0x11223344u);
    EXPECT_EQ(d, 2007.0);
    EXPECT_EQ(fixed, std::string("Thought\0\0\0", 10));
    EXPECT_TRUE(in.AtEnd());
}

TEST(BinaryStream, ShortReadsReportWhatArrived)
{
    QByteArray bytes("\x01\x02\x03", 3);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    char raw[8] = {};
    EXPECT_EQ(in.Read(raw, 8), 3);
    EXPECT_EQ(in.Read(raw, 8), 0);

    buffer.seek(1);
    int32_t v = 0;
    EXPECT_FALSE(in.ReadI32(v)); // only two bytes left

    buffer.seek(0);
    std::string out;
    EXPECT_FALSE(in.ReadBytes(out, 1 << 30)); // a corrupt length: no huge allocation, a short read
    EXPECT_EQ(out.size(), 3u);

    buffer.seek(0);
    EXPECT_EQ(in.Skip(2), 2);
    EXPECT_EQ(in.Skip(10), 1);
}
