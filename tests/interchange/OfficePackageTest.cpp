/*
 * Runs the zip package writer and reader against each other, then the reader against archives
 * built raw with bad names, forged sizes or altered bytes. The writer collects entries through Add
 * and hands them over as bytes from Finish or as a file from Commit. The reader refuses in two
 * stages: opening checks the directory, with the names and number of entries, while Read checks
 * the size and contents of the one entry asked for. That is why several tests require OpenBytes to
 * succeed before they expect Read to fail.
 */
#include "interchange/OfficePackage.h"
#include "support/HostilePackages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::RawZip;
using testsupport::ZipEntrySpec;

namespace {

QByteArray SamplePackage()
{
    // The type entry goes first and stored, which the test of fixed offsets relies on; the long
    // run of one letter gives the cuts further down an entry whose bytes are easy to check.
    OfficePackageWriter writer;
    EXPECT_TRUE(writer.Add(QStringLiteral("mimetype"), "application/hwp+zip", OfficePackageWriter::kStored));
    EXPECT_TRUE(writer.Add(QStringLiteral("Contents/section0.xml"), QByteArray(5000, 'x')));
    EXPECT_TRUE(writer.Add(QStringLiteral("[Content_Types].xml"), "<Types/>"));
    return writer.Finish().value_or(QByteArray());
}

} // namespace

TEST(OfficePackage, EntriesComeBackInOrderWithTheirBytes)
{
    OfficePackageReader reader;
    ASSERT_TRUE(reader.OpenBytes(SamplePackage())) << reader.ErrorText().toStdString();
    EXPECT_EQ(reader.Entries(), (QStringList{"mimetype", "Contents/section0.xml", "[Content_Types].xml"}));
    EXPECT_EQ(reader.Read(QStringLiteral("mimetype")), QByteArray("application/hwp+zip"));
    EXPECT_EQ(reader.Read(QStringLiteral("Contents/section0.xml")), QByteArray(5000, 'x'));
    // A name that is not there gives no value, which differs from an entry that is empty.
    EXPECT_FALSE(reader.Read(QStringLiteral("missing.xml")));
}

TEST(OfficePackage, AStoredFirstEntryStandsUncompressedAtTheStartOfTheFile)
{
    // OWPML readers find "mimetype" as plain bytes right after the first local header.
    const QByteArray package = SamplePackage();
    // 38 is the 30 bytes of the local header plus the 8 of the name, and 19 is the length of the
    // type. The data starts at 38 only if the writer adds no extra field.
    ASSERT_GT(package.size(), 38 + 19);
    EXPECT_EQ(package.mid(0, 4), QByteArray("PK\x03\x04", 4));
    EXPECT_EQ(package[8], 0) << "method: stored";
    EXPECT_EQ(package.mid(30, 8), QByteArray("mimetype"));
    EXPECT_EQ(package.mid(38, 19), QByteArray("application/hwp+zip"));
}

TEST(OfficePackage, CommitWritesTheFileAndReplacesAnOldOne)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.docx"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    // Closed before the commit, so the old bytes are on disk and there is a file to replace.
    old.close();
    OfficePackageWriter writer;
    writer.Add(QStringLiteral("word/document.xml"), "<w:document/>");
    ASSERT_TRUE(writer.Commit(path));
    OfficePackageReader reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.Read(QStringLiteral("word/document.xml")), QByteArray("<w:document/>"));
}

TEST(OfficePackage, TheWriterTakesNoNameOutsideThePackage)
{
    OfficePackageWriter writer;
    EXPECT_FALSE(writer.Add(QStringLiteral("../evil.xml"), "x"));
    EXPECT_FALSE(writer.ErrorText().isEmpty());
}

TEST(OfficePackage, EntryNamesOutsideThePackageAreRefused)
{
    struct Case {
        const char* name;
        bool safe;
    };
    // ".." is refused as a whole step of the path, not as two dots in a name, so a/..b/c passes.
    // Backslashes and a drive letter are refused as well, since some systems read them as path
    // syntax.
    const Case cases[] = {{"word/document.xml", true}, {"[Content_Types].xml", true}, {"a/..b/c", true},
                          {"../x", false},          {"word/../../x", false},       {"/etc/passwd", false},
                          {"word\\..\\x", false},  {"C:x", false},                {"", false},
                          {"..", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(OfficePackageReader::IsSafeEntryName(QString::fromLatin1(c.name)), c.safe) << c.name;
        // The empty name is tried on the name check alone, not in an archive.
        if (!*c.name)
            continue;
        OfficePackageReader reader;
        // One bad name refuses the whole package: ok.xml comes first and is fine, yet no entry is
        // listed afterwards.
        EXPECT_EQ(reader.OpenBytes(RawZip({{"ok.xml", "<a/>"}, {c.name, "x"}})), c.safe) << c.name;
        if (!c.safe) {
            EXPECT_TRUE(reader.Entries().isEmpty());
            EXPECT_FALSE(reader.ErrorText().isEmpty());
        }
    }
}

TEST(OfficePackage, TooManyEntriesAreRefused)
{
    std::vector<ZipEntrySpec> entries;
    // The "<=" makes one entry more than the limit; taking one off below leaves exactly
    // kMaxEntries, which must still open.
    for (int i = 0; i <= OfficePackageReader::kMaxEntries; ++i)
        entries.push_back({"e" + std::to_string(i), {}, false});
    OfficePackageReader reader;
    EXPECT_FALSE(reader.OpenBytes(RawZip(entries)));
    entries.pop_back();
    EXPECT_TRUE(reader.OpenBytes(RawZip(entries)));
}

TEST(OfficePackage, AZipBombIsRefusedBeforeItIsInflated)
{
    // One byte over the limit once inflated, yet under 1 MiB as a file, because zeros compress so
    // well. The stated size is enough to refuse it.
    const QByteArray bomb = testsupport::ZeroBombZip("word/document.xml", OfficePackageReader::kMaxEntrySize + 1);
    ASSERT_LT(bomb.size(), 1 << 20);
    OfficePackageReader reader;
    ASSERT_TRUE(reader.OpenBytes(bomb));
    EXPECT_FALSE(reader.Read(QStringLiteral("word/document.xml")));
    EXPECT_TRUE(reader.ErrorText().contains(QStringLiteral("too large")));
}

TEST(OfficePackage, AnEntryInflatingBeyondItsStatedSizeIsRefused)
{
    QByteArray zip = RawZip({{"a.xml", QByteArray(100000, 'a')}});
    // The entry inflates to 100000 bytes but now claims 1000, so the size check passes and the
    // refusal has to come while inflating.
    testsupport::ForgeUncompressedSize(zip, 1000);
    OfficePackageReader reader;
    ASSERT_TRUE(reader.OpenBytes(zip));
    EXPECT_FALSE(reader.Read(QStringLiteral("a.xml")));
}

TEST(OfficePackage, AnEntryClaimingMoreThanDeflateCanMakeIsRefused)
{
    QByteArray zip = RawZip({{"a.xml", "short text, deflated"}});
    // Deflate makes at most about 1032 bytes from one, so an entry of some twenty bytes cannot
    // hold the 104857600 claimed here. The error text shows that this check refused it.
    testsupport::ForgeUncompressedSize(zip, 100u << 20);
    OfficePackageReader reader;
    ASSERT_TRUE(reader.OpenBytes(zip));
    EXPECT_FALSE(reader.Read(QStringLiteral("a.xml")));
    EXPECT_TRUE(reader.ErrorText().contains(QStringLiteral("cannot have")));
}

TEST(OfficePackage, GarbageAndCutPackagesAreRefusedCleanly)
{
    // One reader serves all the attempts, so a failed opening must not spoil the next.
    OfficePackageReader reader;
    EXPECT_FALSE(reader.OpenBytes(QByteArray()));
    EXPECT_FALSE(reader.OpenBytes(QByteArray(4096, '\x5a')));
    EXPECT_FALSE(reader.OpenBytes(QByteArray("PK\x03\x04") + " not really a zip"));
    const QByteArray package = SamplePackage();
    // Every cut either loses the directory or the entry's bytes; none reads wrong bytes.
    for (qsizetype length = 1; length < package.size(); length += 7) {
        // A cut that does not open is a correct result, and so is an entry that cannot be read;
        // what may not happen is a read that succeeds with other bytes.
        if (!reader.OpenBytes(package.left(length)))
            continue;
        const std::optional<QByteArray> bytes = reader.Read(QStringLiteral("Contents/section0.xml"));
        if (bytes) {
            EXPECT_EQ(*bytes, QByteArray(5000, 'x'));
        }
    }
    EXPECT_FALSE(reader.Open(QStringLiteral("/nonexistent/package.docx")));
}

TEST(OfficePackage, ADamagedEntryFailsItsCheck)
{
    // The false keeps the text stored rather than deflated, so the word can be found and changed
    // in the archive's bytes.
    QByteArray zip = RawZip({{"a.xml", QByteArray("stored text that gets damaged"), false}});
    const qsizetype at = zip.indexOf("gets");
    ASSERT_GT(at, 0);
    // One letter changes and the length stays the same, so sizes still agree and the entry's
    // checksum is what gives it away, when it is read and not when the package is opened.
    zip[at] = 'G';
    OfficePackageReader reader;
    ASSERT_TRUE(reader.OpenBytes(zip));
    EXPECT_FALSE(reader.Read(QStringLiteral("a.xml")));
}
