/*
 * Checks how the options file is read and written: a block of 148 bytes followed by 99 icon name
 * records of 30 bytes each. Block() and Record() build these bytes by hand, so the reader and the
 * writer are both measured against a layout that does not come from them. The OptionsFile tests
 * call the file functions directly, while the last test runs the whole program and follows the
 * values from start to close.
 */
#include "AppTestSupport.h"

#include "app/AppOptions.h"
#include "platform/RegistryValueStore.h"
#include "platform/ResourceStrings.h"
#include "platform/UserSettings.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace apptest {
namespace {

// The options block of a file: size, auto-save, minutes, icon placement, record count.
QByteArray Block(int32_t size, int32_t autoSave, int32_t minutes, int32_t iconPosition, int32_t count)
{
    // The block has its full length whatever size is passed; the argument only fills the size
    // field. The bytes after the five fields stay zero.
    QByteArray block(CAppOptions::kSize, '\0');
    qToLittleEndian(size, block.data());
    qToLittleEndian(autoSave, block.data() + 4);
    qToLittleEndian(minutes, block.data() + 8);
    qToLittleEndian(iconPosition, block.data() + 12);
    qToLittleEndian(count, block.data() + 16);
    return block;
}

QByteArray Record(const QByteArray& name)
{
    // "first" becomes 5 bytes and 25 zeros. A name of 30 bytes or more fills the record and leaves
    // no closing zero.
    QByteArray record = name.left(IconNames::kRecordSize);
    record.append(QByteArray(IconNames::kRecordSize - record.size(), '\0'));
    return record;
}

class OptionsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three default names: the records after the third repeat it.
        tw::SetResourceStringSource([](uint32_t id) -> std::optional<QString> {
            if (id == 61657)
                return QStringLiteral("중요,질문,완료");
            return std::nullopt;
        });
        names.LoadDefaults();
    }
    void TearDown() override { tw::SetResourceStringSource({}); }

    void Read(const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // The bytes must reach the disk before ReadOptionsFile() opens the same path on its own.
        file.close();
        ReadOptionsFile(path, options, names);
    }

    QTemporaryDir dir;
    // Its initial value uses dir, so dir has to be declared before it.
    QString path = dir.filePath(QStringLiteral("tweave.opt"));
    CAppOptions options;
    IconNames names;
};

TEST_F(OptionsFile, DefaultNamesRepeatTheLastNameGiven)
{
    EXPECT_EQ(names.Name(0), tw::ToAnsi(QStringLiteral("중요")));
    EXPECT_EQ(names.Name(2), tw::ToAnsi(QStringLiteral("완료")));
    EXPECT_EQ(names.Name(3), tw::ToAnsi(QStringLiteral("완료")));
    EXPECT_EQ(names.Name(98), tw::ToAnsi(QStringLiteral("완료")));
    EXPECT_EQ(names.defaults, names.names);
}

TEST_F(OptionsFile, AMissingFileKeepsTheDefaults)
{
    ReadOptionsFile(dir.filePath(QStringLiteral("none.opt")), options, names);
    EXPECT_EQ(options.autoSave, 0);
    EXPECT_EQ(options.autoSaveMinutes, 5);
    EXPECT_EQ(options.iconNameCount, 99);
}

TEST_F(OptionsFile, ABlockOfAnotherSizeOrCutShortIsIgnored)
{
    // The first block states 140 but is complete. The second states 148 but is cut to 100 bytes,
    // and with the 30 bytes of the record added below the file still ends at 130, short of a whole
    // block.
    for (const QByteArray& bytes : {Block(140, 1, 9, 2, 99), Block(148, 1, 9, 2, 99).left(100)}) {
        Read(bytes + Record("other"));
        EXPECT_EQ(options.autoSave, 0);
        EXPECT_EQ(options.autoSaveMinutes, 5);
        EXPECT_EQ(names.Name(0), tw::ToAnsi(QStringLiteral("중요")));
    }
}

TEST_F(OptionsFile, NamesAreReadUpToTheCountAndAtMost99)
{
    QByteArray bytes = Block(148, 1, 10, 3, 2) + Record("first") + Record("second") + Record("third");
    Read(bytes);
    EXPECT_EQ(options.autoSave, 1);
    EXPECT_EQ(options.autoSaveMinutes, 10);
    EXPECT_EQ(options.iconPosition, 3);
    EXPECT_EQ(names.Name(0), "first");
    EXPECT_EQ(names.Name(1), "second");
    EXPECT_EQ(names.Name(2), tw::ToAnsi(QStringLiteral("완료"))); // beyond the count: kept

    // The count says 150 and the file holds 120 records, yet only n0 to n98 fit the 99 names. The
    // count itself is kept as read, so it must not be used as a bound for the names.
    bytes = Block(148, 0, 5, 0, 150);
    for (int i = 0; i < 120; ++i)
        bytes += Record("n" + QByteArray::number(i));
    Read(bytes);
    EXPECT_EQ(names.Name(98), "n98");
    EXPECT_EQ(options.iconNameCount, 150);
}

TEST_F(OptionsFile, ANameWithoutItsZeroIsCutAtTheRecordEnd)
{
    Read(Block(148, 0, 5, 0, 1) + QByteArray(IconNames::kRecordSize, 'x'));
    // The last byte of a record is reserved for the closing zero, so 30 letters come back as 29.
    EXPECT_EQ(names.Name(0), std::string(IconNames::kRecordSize - 1, 'x'));
}

TEST_F(OptionsFile, ARecordCutShortRestoresEveryDefaultName)
{
    // No records at all, or a record that ends early: the options are taken, the names are the
    // defaults, including those read before the short one.
    for (const QByteArray& tail : {QByteArray(), Record("kept") + QByteArray("sho"), Record("kept") + Record("x").left(12)}) {
        // Each pass starts from fresh defaults, so its result does not depend on the tail before
        // it.
        names.LoadDefaults();
        Read(Block(148, 1, 7, 1, 99) + tail);
        EXPECT_EQ(options.autoSave, 1);
        EXPECT_EQ(options.autoSaveMinutes, 7);
        EXPECT_EQ(names.names, names.defaults);
    }
}

TEST_F(OptionsFile, WritingKeepsTheBlockAndAll99Records)
{
    options.autoSave = 1;
    options.autoSaveMinutes = 3;
    tw::SetFieldText(names.names[5].data(), IconNames::kRecordSize, "renamed");
    ASSERT_TRUE(WriteOptionsFile(path, options, names));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 148 + 99 * 30);
    EXPECT_EQ(bytes.left(148), Block(148, 1, 3, 0, 99));
    // Record 5 starts at 148 + 5 * 30 = 298. Comparing all 30 bytes also shows that the rest of
    // the old name was cleared.
    EXPECT_EQ(bytes.mid(148 + 5 * 30, 30), Record("renamed"));
    CAppOptions back;
    IconNames read = names;
    // The copy still holds "renamed"; putting the defaults back ensures that the name found below
    // was read from the file.
    read.RestoreDefaults();
    ReadOptionsFile(path, back, read);
    EXPECT_EQ(read.names, names.names);
    EXPECT_EQ(back.autoSaveMinutes, 3);
}

using OptionsAtStart = AppFixture;

// The file and the margins have to exist before Start(), since they are read while the program
// starts.
TEST_F(OptionsAtStart, TheMainWindowReadsTheOptionsAndWritesThemWhenItCloses)
{
    Install();
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("data/Quenlark/Thoughtweaver/TW2007"))));
    QFile file(Path(QStringLiteral("data/Quenlark/Thoughtweaver/TW2007/tweave.opt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Block(148, 1, 2, 3, 99)); // no records
    file.close();
    // The print margins come from the "Print" key; a value of another size is left out.
    const QByteArray margin = QByteArray::fromHex("0a000000140000001e00000028000000");
    tw::CRegistryValueStore().WriteBinary(tw::kProgramKey + QStringLiteral("\\Print"), QStringLiteral("Margin"),
                                          margin.constData(), 16);
    // Only the first 8 of the 16 bytes are stored, so MinMargin() stays an empty rectangle while
    // Margin() gets 10, 20, 30, 40.
    tw::CRegistryValueStore().WriteBinary(tw::kProgramKey + QStringLiteral("\\Print"), QStringLiteral("MinMargin"),
                                          margin.constData(), 8);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame()->Margin(), (tw::Rect{10, 20, 30, 40}));
    EXPECT_EQ(Frame()->MinMargin(), tw::Rect{});
    EXPECT_EQ(Shell().g_appOptions.autoSave, 1);
    EXPECT_EQ(Shell().g_appOptions.autoSaveMinutes, 2);
    EXPECT_EQ(Program().g_iconPosition, 3);
    EXPECT_EQ(Shell().g_iconNames.names, Shell().g_iconNames.defaults);
    EXPECT_EQ(Shell().g_iconNames.Name(0), tw::ToAnsi(QStringLiteral("중요")));
    EXPECT_TRUE(Frame()->IsAutoSaveArmed());
    EXPECT_EQ(Frame()->RulersFlag(), 1);

    ASSERT_TRUE(Frame()->close());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file began as a bare block of 148 bytes; closing the window rewrote it with all the
    // records, 3118 bytes.
    EXPECT_EQ(file.size(), 148 + 99 * 30);
}

} // namespace
} // namespace apptest
