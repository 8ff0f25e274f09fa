/*
 * Checks CDocFileHeader as a 148-byte little-endian record: the bytes a new header writes, the
 * round trip through FromBytes and ToBytes, and the reading of fewer bytes than a whole header.
 * The last test covers the signature field, whose text ends at its first zero byte and must match
 * a known name exactly, case included.
 */
#include "DocFileTestSupport.h"
#include "sheet/DocFileHeader.h"

#include <gtest/gtest.h>

using namespace docfile_test;

TEST(DocFileHeader, NewHeaderBytes)
{
    const CDocFileHeader header;
    const QByteArray bytes = BytesOf([&](tw::BinaryWriter& out) { header.Write(out); });
    ASSERT_EQ(bytes.size(), 148);
    // The buffer starts as zeros and only the non-zero fields are put in, so a stray value in any
    // other field fails the comparison too.
    QByteArray expected(148, '\0');
    const auto put = [&](qsizetype offset, uint32_t v) { qToLittleEndian(v, expected.data() + offset); };
    put(0, 148);
    expected.replace(4, 13, "Thoughtweaver");
    put(28, 0x44FAE000); // 2007.0
    put(32, 0x41A80000); // 21.0
    put(60, 3600);
    put(64, 2700);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(header.ToBytes().size(), 148u);
    EXPECT_EQ(QByteArray(header.ToBytes().data(), 148), expected);
}

TEST(DocFileHeader, EveryByteSurvivesBytesAndBack)
{
    std::array<char, CDocFileHeader::kSize> bytes;
    // A step of 7 gives each of the 148 bytes its own value modulo 256, so two swapped or shifted
    // bytes cannot go unnoticed.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + 3);
    CDocFileHeader header;
    header.FromBytes(bytes.data(), CDocFileHeader::kSize);
    EXPECT_EQ(header.ToBytes(), bytes);
    EXPECT_EQ(header.opaque[0], uint8_t(bytes[76]));
    EXPECT_EQ(header.furtherStyleRecordCount, uint8_t(bytes[127]));
}

TEST(DocFileHeader, ShortBytesOverlayOnlyTheirFields)
{
    CDocFileHeader header;
    header.canvasWidth = 1234;
    const char bytes[8] = {100, 0, 0, 0, 'I', 'd', 'e', 'a'};
    header.FromBytes(bytes, 8);
    EXPECT_EQ(header.size, 100);
    // Bytes 4 to 7 replace "Thou" with "Idea", and "ghtweaver" stays from the constructor.
    EXPECT_EQ(header.SignatureText(), "Ideaghtweaver");
    EXPECT_EQ(header.canvasWidth, 1234);
}

TEST(DocFileHeader, SignatureRules)
{
    struct Case {
        const char* text;
        bool known;
    };
    for (const Case& c : {Case{"Thoughtweaver", true}, Case{"Ideasketchery", true}, Case{"Thoughtweave", false},
                          Case{"thoughtweaver", false}, Case{"", false}}) {
        CDocFileHeader header;
        header.signature.fill('\0');
        std::copy_n(c.text, std::strlen(c.text), header.signature.begin());
        EXPECT_EQ(header.HasKnownSignature(), c.known) << c.text;
    }
    // Without a terminating zero the whole field is the text, so it matches nothing.
    CDocFileHeader unterminated;
    unterminated.signature.fill('x');
    std::copy_n("Thoughtweaver", 13, unterminated.signature.begin());
    EXPECT_FALSE(unterminated.HasKnownSignature());
    // Stamping writes the text and its zero and keeps the field's other bytes.
    unterminated.StampSignature();
    EXPECT_EQ(unterminated.SignatureText(), "Thoughtweaver");
    // The 13 letters fill indexes 0 to 12 and the zero goes to 13, so 14 is the first untouched
    // byte and 23 the last of the field.
    EXPECT_EQ(unterminated.signature[14], 'x');
    EXPECT_EQ(unterminated.signature[23], 'x');
}
