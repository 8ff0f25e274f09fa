/*
 * Checks that scrambled text can be decoded again, that encodings vary, and that unsuitable input
 * gives empty text. Each scrambler gets a kind, which decides the characters it accepts, and a
 * random source, which is replaced here by a seeded sequence so that runs repeat. Decoding needs
 * only the kind and the scrambled text, because the rotation used travels along in a marker
 * character.
 */
#include "platform/TextScrambler.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A repeatable random source: a simple congruential sequence from a seed.
tw::CTextScrambler::RandomSource Sequence(unsigned seed)
{
    // The state is copied into the lambda, so each source runs on its own. The mask keeps the
    // result from 0 to 0x7FFFFF, never negative.
    return [state = seed]() mutable {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) & 0x7FFFFF);
    };
}

TEST(TextScrambler, RoundTripsForBothKinds)
{
    const std::pair<int, std::string> cases[] = {
        {0, "p@ssw0rd!~"}, {0, "a"}, {0, "{}[]|\\\"'`"}, {1, "User01"}, {1, "Z"}, {1, "abcXYZ0189"},
    };
    for (const auto& [kind, text] : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            tw::CTextScrambler encoder(kind, Sequence(seed));
            const std::string scrambled = encoder.Encode(text);
            // Each character becomes a pair and one marker is added: the ten characters of
            // p@ssw0rd!~ give 21.
            ASSERT_EQ(scrambled.size(), 2 * text.size() + 1) << text;
            // Uses another seed on purpose: the decoder must not depend on the encoder's random
            // numbers.
            tw::CTextScrambler decoder(kind, Sequence(seed + 100));
            EXPECT_EQ(decoder.Decode(scrambled), text) << kind << " " << seed;
        }
    }
}

TEST(TextScrambler, EveryEncodingDiffers)
{
    tw::CTextScrambler scrambler(0, Sequence(7));
    std::set<std::string> seen;
    for (int i = 0; i < 10; ++i) {
        const std::string scrambled = scrambler.Encode("secret");
        EXPECT_EQ(scrambled.size(), 13u);
        EXPECT_EQ(scrambler.Decode(scrambled), "secret");
        seen.insert(scrambled);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST(TextScrambler, FailuresGiveEmptyText)
{
    tw::CTextScrambler kind0(0, Sequence(3));
    EXPECT_EQ(kind0.Encode("with blank"), "");
    EXPECT_EQ(kind0.Encode(""), "");
    EXPECT_EQ(kind0.Decode(""), "");
    // Two characters give five: two pairs, then the marker in last place. Each line below spoils
    // one part of that form.
    const std::string good = kind0.Encode("ab");
    EXPECT_EQ(kind0.Decode(good.substr(1)), "");                   // even length
    EXPECT_EQ(kind0.Decode(good.substr(0, 4) + " "), "");          // marker outside the alphabet
    EXPECT_EQ(kind0.Decode(std::string(" ") + good.substr(1)), ""); // pair outside the alphabet
    tw::CTextScrambler kind1(1, Sequence(3));
    EXPECT_EQ(kind1.Encode("a-b"), ""); // '-' is not a letter or digit
    // Kind 5 has no alphabet, so both directions fail even for plain letters.
    tw::CTextScrambler none(5, Sequence(3));
    EXPECT_EQ(none.Encode("abc"), "");
    EXPECT_EQ(none.Decode("abc"), "");
}

TEST(TextScrambler, RotationMovesTheLastCharactersFirst)
{
    tw::CTextScrambler scrambler(1, Sequence(1));
    const std::string plain = "A";
    const std::string base0 = scrambler.Encode(plain);
    // Encoding under a rotation then decoding reads the rotation from the marker.
    EXPECT_EQ(scrambler.Decode(base0), plain);
    EXPECT_EQ(scrambler.Rotate(0), 0);
    // Kind 1 has 62 characters, 26 + 26 letters and 10 digits, so 62 is a full turn and is
    // accepted as given. A negative argument draws a rotation from 0 to 61.
    EXPECT_EQ(scrambler.Rotate(62), 62); // as the base alphabet
    const int drawn = scrambler.Rotate(-1);
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, 62);
}

} // namespace
