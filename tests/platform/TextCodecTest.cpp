#include "platform/TextCodec.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(TextCodec, RoundTripsKoreanThroughCp949)
{
    const QString text = QString::fromUtf8("주제 Topic");
    const std::string bytes = tw::ToAnsi(text);
    EXPECT_EQ(bytes, std::string("\xC1\xD6\xC1\xA6 Topic"));
    EXPECT_EQ(tw::FromAnsi(bytes), text);
}

TEST(TextCodec, CharactersOutsideCp949BecomeQuestionMarks)
{
    EXPECT_EQ(tw::ToAnsi(QString::fromUtf8("a\U0001F600b\u0E01c")), "a?b?c");
}

TEST(TextCodec, OlderUtf16TextConverts)
{
    const std::string utf16("\x63\xC8\x1C\xC8", 4); // two code units, little-endian
    EXPECT_EQ(tw::FromAnsi(tw::Utf16BytesToAnsi(utf16)), QString(QChar(0xC863)) + QChar(0xC81C));
}

TEST(TextCodec, CutNeverSplitsADoubleByteCharacter)
{
    const std::string text = "a\xC1\xD6\xC1\xA6" "b"; // a, two Hangul syllables, b
    struct Case { size_t limit; std::string expected; };
    const Case cases[] = {
        {0, ""},
        {1, "a"},
        {2, "a"},                  // the first syllable would be split: dropped whole
        {3, "a\xC1\xD6"},
        {4, "a\xC1\xD6"},
        {5, "a\xC1\xD6\xC1\xA6"},
        {6, text},
        {100, text},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tw::CutToBytes(text, c.limit), c.expected) << "limit " << c.limit;
    // A lead byte at the very end (a damaged text) counts as one byte.
    EXPECT_EQ(tw::CutLength("ab\xC1", 3), 3u);
}

TEST(TextCodec, FixedWidthFields)
{
    char field[6];
    std::memset(field, 'x', sizeof field);
    tw::SetFieldText(field, sizeof field, "ab\xB1\xBC\xB8\xB2"); // the second syllable would take the zero's place
    EXPECT_EQ(std::string(field, sizeof field), std::string("ab\xB1\xBC\0\0", 6));
    EXPECT_EQ(tw::FieldText(field, sizeof field), "ab\xB1\xBC");
    const char full[4] = {'a', 'b', 'c', 'd'}; // no zero: the whole field
    EXPECT_EQ(tw::FieldText(full, sizeof full), "abcd");
}
