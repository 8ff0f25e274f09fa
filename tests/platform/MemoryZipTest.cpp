/*
 * Packs bytes into a one-item zip archive in memory and unpacks them again, then checks that
 * extraction gives no result for a buffer that is too small or an archive that is cut short.
 */
#include "platform/MemoryZip.h"

#include <gtest/gtest.h>

namespace {

// Repeats a 14-character phrase, leaving out the literal's closing zero. The repetition lets
// deflate shrink the data, which the size check relies on.
std::vector<std::uint8_t> Repetitive(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>("metafile bits "[i % 14]);
    return bytes;
}

} // namespace

TEST(MemoryZip, OneItemArchiveInflatesBackToTheSameBytes)
{
    const auto bytes = Repetitive(5000);
    const auto archive = tw::ZipSingleItem("zipmeta", bytes);
    ASSERT_TRUE(archive);
    EXPECT_LT(archive->size(), bytes.size());
    std::vector<std::uint8_t> out(bytes.size());
    EXPECT_EQ(tw::ExtractFirstItem(*archive, out), bytes.size());
    EXPECT_EQ(out, bytes);
}

TEST(MemoryZip, RefusesAnItemLargerThanTheBufferAndDamagedArchives)
{
    const auto bytes = Repetitive(300);
    const auto archive = tw::ZipSingleItem("zipmeta", bytes);
    ASSERT_TRUE(archive);
    std::vector<std::uint8_t> small(299);
    EXPECT_FALSE(tw::ExtractFirstItem(*archive, small));

    std::vector<std::uint8_t> out(300);
    auto damaged = *archive;
    damaged[damaged.size() / 3] ^= 0x5a; // inside the deflated data or the headers
    const auto result = tw::ExtractFirstItem(damaged, out);
    // What must not happen is a reported success with wrong bytes.
    EXPECT_TRUE(!result || out == bytes); // a flip in unused header bytes may still read whole
    // The local header takes 30 bytes and the name 7, so these lengths give nothing, part of the
    // header, and a few bytes of data.
    for (std::size_t length : {0u, 10u, 40u})
        EXPECT_FALSE(tw::ExtractFirstItem(std::span(archive->data(), length), out)) << length;
}
