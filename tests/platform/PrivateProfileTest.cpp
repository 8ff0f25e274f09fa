/*
 * Exercises reading and writing of INI-style files through the tw profile functions, checking both
 * the values returned and the exact bytes left on disk. Each test gets its own temporary folder
 * from the fixture; Write plants raw contents there, the functions under test work on the same
 * path, and Read fetches the result for a byte comparison. Single writes change the file at once,
 * while PrivateProfileFile gathers edits in memory until Save. The last test feeds the same
 * functions random bytes.
 */
#include "platform/PrivateProfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace {

class PrivateProfileTest : public ::testing::Test {
protected:
    // ASSERT_TRUE may only stand in a void function, and its failure leaves Write alone, not the
    // calling test. The local QFile closes on return, so the contents are on disk before the
    // functions under test open the path.
    void Write(const QByteArray& contents)
    {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }
    // An empty result means either an empty file or one that could not be opened.
    QByteArray Read()
    {
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Must stay declared before path_, whose initialiser calls dir_.path(); members are
    // initialised in order of declaration.
    QTemporaryDir dir_;
    QString path_ = dir_.path() + QStringLiteral("/twServerInfo.ini");
};

TEST_F(PrivateProfileTest, NamesIgnoreCaseAndValuesLoseBlanksAndQuotes)
{
    // Mixes CRLF and bare LF endings, a comment line, blanks around a key and its value, and a
    // quoted value, so one file covers all the tolerated forms.
    Write("; settings\r\n[Web Server Info]\r\n  URL_Map = http://host/map  \r\nID=\"kim\"\r\n[SERVERINFO]\nURL=http://up\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"web server info", "url_map", "http://host/map"},
        {"WEB SERVER INFO", "ID", "kim"},
        {"ServerInfo", "url", "http://up"},
        {"Web Server Info", "Password", "default"},
        {"Nowhere", "URL", "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tw::GetPrivateProfileString(c.section, c.key, "default", path_), c.expected) << c.key;
    // A file that does not exist gives the default, just as a missing section or key does.
    EXPECT_EQ(tw::GetPrivateProfileString("a", "b", "x", dir_.path() + "/missing.ini"), "x");
}

TEST_F(PrivateProfileTest, WritesReplaceAddAndDelete)
{
    ASSERT_TRUE(tw::WritePrivateProfileString("Web Server Info", std::string("ID"), std::string("kim"), path_));
    ASSERT_TRUE(tw::WritePrivateProfileString("Web Server Info", std::string("Password"), std::string("abc"), path_));
    ASSERT_TRUE(tw::WritePrivateProfileString("Other", std::string("K"), std::string("v"), path_));
    // Section and key match without regard to case. The existing section header keeps its
    // spelling, but the key line is rewritten as given, so ID=kim becomes id=lee in its old place.
    ASSERT_TRUE(tw::WritePrivateProfileString("web server info", std::string("id"), std::string("lee"), path_));
    EXPECT_EQ(Read(), QByteArray("[Web Server Info]\r\nid=lee\r\nPassword=abc\r\n[Other]\r\nK=v\r\n"));

    // A missing value deletes the key; further down, a missing key as well deletes the whole
    // section with its header.
    ASSERT_TRUE(tw::WritePrivateProfileString("Web Server Info", std::string("Password"), std::nullopt, path_));
    EXPECT_EQ(tw::GetPrivateProfileString("Web Server Info", "Password", "gone", path_), "gone");
    ASSERT_TRUE(tw::WritePrivateProfileString("Web Server Info", std::nullopt, std::nullopt, path_));
    EXPECT_EQ(Read(), QByteArray("[Other]\r\nK=v\r\n"));
    // The file may hold passwords, so neither group nor others may read it once it has been
    // written.
    const QFile::Permissions permissions = QFile::permissions(path_);
    EXPECT_EQ(permissions & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(PrivateProfileTest, NumbersAndKoreanBytes)
{
    const std::string korean = "\xC1\xD6\xC1\xA6"; // CP949 bytes kept as they are
    ASSERT_TRUE(tw::WritePrivateProfileString("S", std::string("Name"), korean, path_));
    EXPECT_EQ(tw::GetPrivateProfileString("s", "name", "", path_), korean);
    Write("[S]\r\nA=42\r\nB=-7x\r\nC=abc\r\n");
    EXPECT_EQ(tw::GetPrivateProfileInt("S", "A", 1, path_), 42);
    // Parsing stops at the first character that is no digit, so -7x gives -7. Text without leading
    // digits gives 0; the default of 1 is returned only when the key is absent.
    EXPECT_EQ(tw::GetPrivateProfileInt("S", "B", 1, path_), -7);
    EXPECT_EQ(tw::GetPrivateProfileInt("S", "C", 1, path_), 0);
    EXPECT_EQ(tw::GetPrivateProfileInt("S", "D", 1, path_), 1);
}

TEST_F(PrivateProfileTest, StructsCarryHexDigitsAndChecksum)
{
    const unsigned char bytes[4] = {0x10, 0x20, 0xFF, 0x01};
    ASSERT_TRUE(tw::WritePrivateProfileStruct("Schedule Report", "Cell Height", bytes, 4, path_));
    // Two hex digits per byte are followed by the low byte of their sum: 0x10 + 0x20 + 0xFF + 0x01
    // = 0x130, hence the closing 30.
    EXPECT_EQ(tw::GetPrivateProfileString("Schedule Report", "Cell Height", "", path_), "1020FF0130");
    unsigned char read[4] = {};
    ASSERT_TRUE(tw::GetPrivateProfileStruct("Schedule Report", "Cell Height", read, 4, path_));
    EXPECT_EQ(0, std::memcmp(read, bytes, 4));

    unsigned char untouched[4] = {7, 7, 7, 7};
    EXPECT_FALSE(tw::GetPrivateProfileStruct("Schedule Report", "Cell Height", untouched, 3, path_)); // size differs
    // The sum of the four bytes still ends in 30, so the stored 31 must be refused. Odd has the
    // length of a struct of size 0, a checksum alone, but G is not a hex digit.
    Write("[Schedule Report]\r\nCell Height=1020FF0131\r\nOdd=1G\r\n");
    EXPECT_FALSE(tw::GetPrivateProfileStruct("Schedule Report", "Cell Height", untouched, 4, path_)); // checksum
    EXPECT_FALSE(tw::GetPrivateProfileStruct("Schedule Report", "Odd", untouched, 0, path_));
    EXPECT_FALSE(tw::GetPrivateProfileStruct("Schedule Report", "Missing", untouched, 4, path_));
    // Failed reads leave the caller's buffer as it was.
    EXPECT_EQ(untouched[0], 7);
}

TEST_F(PrivateProfileTest, ManyKeysEditedTogetherWriteWhatSingleWritesWould)
{
    Write("[Other]\r\nK=v\r\n");
    const unsigned char bytes[2] = {0x01, 0xFE};
    tw::PrivateProfileFile file(path_);
    file.Set("Schedule Report", std::string("Bottom Table Logo Path"), std::string("logo.png"));
    file.SetStruct("Schedule Report", "Cell Height", bytes, 2);
    // Deletes K=v despite the different case, yet the emptied [Other] header stays in the file.
    file.Set("other", std::string("k"), std::nullopt);
    EXPECT_EQ(Read(), QByteArray("[Other]\r\nK=v\r\n")); // nothing reaches the file before the save
    ASSERT_TRUE(file.Save());
    const QByteArray together = Read();

    // Starts again from the same contents and repeats the edits one by one, so the two results can
    // be compared byte for byte.
    Write("[Other]\r\nK=v\r\n");
    ASSERT_TRUE(tw::WritePrivateProfileString("Schedule Report", std::string("Bottom Table Logo Path"),
                                              std::string("logo.png"), path_));
    ASSERT_TRUE(tw::WritePrivateProfileStruct("Schedule Report", "Cell Height", bytes, 2, path_));
    ASSERT_TRUE(tw::WritePrivateProfileString("other", std::string("k"), std::nullopt, path_));
    EXPECT_EQ(together, Read());
    EXPECT_EQ(together, QByteArray("[Other]\r\n[Schedule Report]\r\nBottom Table Logo Path=logo.png\r\n"
                                   "Cell Height=01FEFF\r\n"));

    // A save with nothing changed leaves the disk alone: deleting what is not there creates no file.
    const QString untouched = dir_.path() + QStringLiteral("/untouched.ini");
    tw::PrivateProfileFile unchanged(untouched);
    unchanged.Set("S", std::string("K"), std::nullopt);
    EXPECT_TRUE(unchanged.Save());
    EXPECT_FALSE(QFile::exists(untouched));
}

TEST_F(PrivateProfileTest, DamagedFilesNeverCrash)
{
    // The fixed seed gives the same junk on every run, so a failure can be repeated.
    QRandomGenerator random(1234);
    for (int round = 0; round < 50; ++round) {
        QByteArray junk(int(random.bounded(1, 400)), '\0');
        for (char& c : junk)
            c = char(random.bounded(256));
        // Odd rounds start with a valid section and key, so that the random bytes reach the value
        // parsing too; even rounds test the search through pure junk.
        if (round % 2)
            junk.prepend("[S]\r\nK=");
        Write(junk);
        tw::GetPrivateProfileString("S", "K", "", path_);
        unsigned char buffer[8];
        tw::GetPrivateProfileStruct("S", "K", buffer, 8, path_);
        // Whatever the junk was, a write must succeed and its value must be the one found
        // afterwards.
        EXPECT_TRUE(tw::WritePrivateProfileString("S", std::string("K"), std::string("v"), path_));
        EXPECT_EQ(tw::GetPrivateProfileString("S", "K", "", path_), "v");
    }
}

} // namespace
