#include "platform/BinaryStream.h"
#include "support/FullDevice.h"

#include <QBuffer>
#include <QTemporaryFile>
#include <algorithm>
#include <bit>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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

namespace {

// Writes a random mix of fields, large blocks and patches of earlier fields (as records patch a count
// once their body is written), noting the position before each write.
QByteArray WriteMix(tw::BinaryWriter::Buffering buffering, uint32_t seed, std::vector<int64_t>& positions)
{
    std::mt19937 random(seed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer, buffering);
    for (int32_t step = 0; step < 3000; ++step) {
        positions.push_back(out.Position());
        switch (random() % 6) {
        case 0: EXPECT_TRUE(out.WriteU8(uint8_t(random()))); break;
        case 1: EXPECT_TRUE(out.WriteI32(int32_t(random()))); break;
        case 2: EXPECT_TRUE(out.WriteF64(double(random()))); break;
        case 3: EXPECT_TRUE(out.WriteFixed("label", int64_t(random() % 300))); break;
        case 4: {
            // Now and then a block larger than the writer gathers at once.
            const std::string block(random() % 40 == 0 ? 70000 + random() % 70000 : random() % 2000, char(step));
            EXPECT_TRUE(out.WriteBytes(block));
            break;
        }
        default: {
            const int64_t end = out.Position();
            EXPECT_TRUE(out.Seek(int64_t(random() % uint32_t(end + 1))));
            EXPECT_TRUE(out.WriteI16(int16_t(step)));
            EXPECT_TRUE(out.Seek(std::max(end, out.Position())));
            break;
        }
        }
    }
    positions.push_back(out.Position());
    EXPECT_TRUE(out.Flush());
    return bytes;
}

} // namespace

TEST(BinaryStream, WritingInBlocksGivesTheBytesAndPositionsOfWritingThrough)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::vector<int64_t> through, inBlocks;
        const QByteArray expected = WriteMix(tw::BinaryWriter::kWriteThrough, seed, through);
        EXPECT_EQ(WriteMix(tw::BinaryWriter::kWriteInBlocks, seed, inBlocks), expected) << seed;
        EXPECT_EQ(inBlocks, through) << seed;
    }
}

TEST(BinaryStream, AWriterInBlocksReportsBytesTheDeviceRefused)
{
    struct Case {
        const char* name;
        int64_t capacity;
        int64_t written;
        bool writesSucceed; // whether the writes themselves can tell yet
    };
    const Case cases[] = {
        {"gathered bytes refused when flushed", 100, 200, true},
        {"a block refused when it fills the buffer", 1000, 200000, false},
        {"everything fits", 200000, 150000, true},
    };
    for (const Case& c : cases) {
        FullDevice device(c.capacity);
        tw::BinaryWriter out(device, tw::BinaryWriter::kWriteInBlocks);
        bool writes = true;
        for (int64_t i = 0; i < c.written / 4; ++i)
            writes = out.WriteI32(int32_t(i)) && writes;
        EXPECT_EQ(writes, c.writesSucceed) << c.name;
        const bool fits = c.written <= c.capacity;
        EXPECT_EQ(out.Flush(), fits) << c.name;
        // A refusal is final: nothing written after it may pass for the rest of the file.
        EXPECT_EQ(out.WriteU8(1), fits) << c.name;
        EXPECT_EQ(out.Flush(), fits) << c.name;
        EXPECT_EQ(device.Written().size(), fits ? c.written + 1 : 0) << c.name;
    }
}

namespace {

// Reads the same bytes through a random mix of typed fields, reads small and larger than a block, skips,
// seeks (back, ahead, past the end, before the start) and looks at the device, noting every result.
std::vector<int64_t> ReadMix(QIODevice& device, tw::BinaryReader::Buffering buffering, uint32_t seed)
{
    std::mt19937 random(seed);
    EXPECT_TRUE(device.seek(0));
    tw::BinaryReader in(device, buffering);
    std::vector<int64_t> seen;
    const auto note = [&](int64_t value) { seen.push_back(value); };
    const int64_t size = device.size();
    for (int32_t step = 0; step < 4000; ++step) {
        note(in.Position());
        note(in.AtEnd());
        switch (random() % 9) {
        case 0: {
            uint8_t v = 0;
            note(in.ReadU8(v));
            note(v);
            break;
        }
        case 1: {
            int16_t v = 0;
            note(in.ReadI16(v));
            note(v);
            break;
        }
        case 2: {
            int32_t v = 0;
            note(in.ReadI32(v));
            note(v);
            break;
        }
        case 3: {
            double v = 0;
            note(in.ReadF64(v));
            note(std::bit_cast<int64_t>(v));
            break;
        }
        case 4: {
            // Now and then more than a whole block at once.
            std::string text;
            const int64_t length = random() % 30 == 0 ? 60000 + random() % 80000 : random() % 3000;
            note(in.ReadBytes(text, length));
            note(int64_t(std::hash<std::string>{}(text)));
            break;
        }
        case 5: note(in.Skip(int64_t(random() % 5000) - 100)); break;
        case 6: {
            // Mostly near where the reader stands, as records look back and ahead; sometimes anywhere,
            // past either end.
            const int64_t target = random() % 4 == 0 ? int64_t(random() % uint32_t(size + 200)) - 100
                                                     : in.Position() + int64_t(random() % 200) - 100;
            note(in.Seek(target));
            break;
        }
        case 7: {
            // The device as the reader hands it out stands where the reader does.
            note(in.Device().pos());
            note(in.Device().bytesAvailable());
            break;
        }
        default: {
            char raw[16] = {};
            note(in.Read(raw, int64_t(random() % 17)));
            note(int64_t(std::hash<std::string_view>{}(std::string_view(raw, sizeof raw))));
            break;
        }
        }
    }
    note(in.Position());
    return seen;
}

} // namespace

TEST(BinaryStream, ReadingInBlocksGivesTheValuesAndPositionsOfReadingThrough)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed * 7919u);
        // Several blocks of data, and a short one, so that reads meet the end inside a block.
        QByteArray bytes(seed == 4 ? 1000 : 300000 + int32_t(random() % 1000), '\0');
        for (char& byte : bytes)
            byte = char(random());
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        // A file as documents are opened from, with the device's own buffering under the reader's.
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        ASSERT_EQ(file.write(bytes), bytes.size());
        for (QIODevice* device : {static_cast<QIODevice*>(&buffer), static_cast<QIODevice*>(&file)}) {
            const std::vector<int64_t> through = ReadMix(*device, tw::BinaryReader::kReadThrough, seed);
            EXPECT_EQ(ReadMix(*device, tw::BinaryReader::kReadInBlocks, seed), through) << seed;
        }
    }
}
