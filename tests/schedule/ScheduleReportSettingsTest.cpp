// The schedule report settings: the 1159-byte record, the values the program starts with, a fresh
// report's defaults, and section "Schedule Report" of the ini file.
#include "ScheduleTestSupport.h"
#include "platform/PrivateProfile.h"
#include "platform/SystemColors.h"
#include "platform/TextCodec.h"
#include "schedule/ScheduleSettings.h"
#include "support/FileSystemGuards.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

using namespace schedule_test;

namespace {

using Report = CScheduleReportSettings;
using Bytes = std::array<uint8_t, Report::kSize>;

// Reads the four bytes as little-endian whatever the host's order. The offset need not be a
// multiple of four, which matters for fields such as the one at 955, but the caller must keep it
// at least four bytes before the end of the record.
int32_t Int32At(const Bytes& bytes, size_t offset)
{
    return qFromLittleEndian<int32_t>(bytes.data() + offset);
}

// The width bounds the read, so a field filled to its last byte does not run on into the next one.
std::string TextAt(const Bytes& bytes, size_t offset, size_t width)
{
    return tw::FieldText(reinterpret_cast<const char*>(bytes.data() + offset), width);
}

struct FieldCase {
    size_t offset;
    int32_t value;
};

// The values a first run has, each at its place in the packed record.
TEST(ScheduleReportSettings, TheBuiltInValuesAtTheirPlacesInThePackedRecord)
{
    const Bytes bytes = Report::BuiltIn().ToBytes();
    // The five columns start at 336 and take 48 bytes each: a 32-byte title and four integers. The
    // last column's width is thus at 336 + 192 + 32 = 560, and the tiers follow at 336 + 240 =
    // 576. Offsets from 955 on are odd because the record has no padding, so a compiler-aligned
    // layout would fail here.
    const FieldCase cases[] = {
        {0, 1159},         {4, 0},            {8, 0},            {12, 0x1111},      {16, 40},
        {180, 0},          {216, -32},        {232, 700},        {276, -12},        {292, 400},
        {336 + 32, 36},    {336 + 36, 37},    {336 + 40, 1},     {336 + 44, 5},     {336 + 4 * 48 + 32, 12},
        {336 + 4 * 48 + 40, 5}, {576, 1},     {580, 3},          {584, 5},          {588, 20},
        {592, 0xFFFFFF},   {596, 0x400000},   {600, 0xE3C0C0},   {604, 0xFFDCDC},   {608, 1},
        {612, 0xC0C0C0},   {616, 0},          {620, 0xC0C0C0},   {624, 0xDCDCFF},   {628, 0x1111},
        {632, 40},         {955, 0},          {975, -32},        {991, 700},        {1035, -12},
        {1095, 0},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(Int32At(bytes, c.offset), c.value) << "offset " << c.offset;
    // Fonts: charset 1 and the face after the five numbers and eight bytes.
    for (size_t font : {size_t(216), size_t(276), size_t(975), size_t(1035)}) {
        // A font takes 60 bytes: five integers make 20, eight single bytes follow, and the face
        // starts at 28. The character set is the fourth of the single bytes, at 20 + 3 = 23.
        EXPECT_EQ(bytes[font + 23], 1) << font;
        EXPECT_EQ(TextAt(bytes, font + 28, 32), "Arial") << font;
    }
    EXPECT_EQ(TextAt(bytes, 336, 32), ""); // the map view titles the columns later
    // The last integer ends at 1095 + 4 = 1099; the 60 bytes from there to the end of the record
    // are reserved and must be zero.
    for (size_t i = 1099; i < 1159; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST(ScheduleReportSettings, AFreshReportTakesTodayAndTheDocumentsListAndChart)
{
    // The clock stands in the middle of the morning, so the expected 00:00:00 and 23:59:59 show
    // that the period covers the whole day and does not take over the current time.
    FixedClock clock(QDate(2007, 5, 3), QTime(9, 41, 27));
    CScheduleViewSettings view;
    // The values set from here on differ from one another where fields could be mixed up, so a
    // colour or line setting copied into the wrong place is noticed.
    view.columns[2].width = 321;
    tw::SetFieldText(view.columns[0].title.data(), CScheduleColumn::kTitleSize, "Task");
    view.tiers = {2, 4, 5};
    view.headerTextColor = 0x123456;
    view.headerBackColor = 0x654321;
    view.centralColor = 0x111111;
    view.firstLevelColor = 0x222222;
    view.hLineType = 2;
    view.hLineColor = 0x333333;
    view.vLineType = 1;
    view.vLineColor = 0x444444;

    Report report = Report::BuiltIn();
    // Leftover text from an earlier report; the initialisation must clear it and not merely fill
    // in the fields it knows.
    report.department[0] = 'x';
    InitScheduleReportSettings(report, &view);
    EXPECT_EQ(report.size, 1159);
    EXPECT_EQ(report.department[0], 0);
    EXPECT_EQ(tw::FieldText(report.periodStart.data(), 16), "20070503+000000");
    EXPECT_EQ(tw::FieldText(report.periodEnd.data(), 16), "20070503+235959");
    EXPECT_EQ(tw::FieldText(report.creationDate.data(), 16), "20070503+000000");
    EXPECT_EQ(report.columns, view.columns);
    EXPECT_EQ(report.tiers, view.tiers);
    EXPECT_EQ(report.headerTextColor, 0x123456u);
    EXPECT_EQ(report.headerBackColor, 0x654321u);
    // The view's central colour becomes level 1 and its first-level colour becomes level 2, so the
    // names do not match one to one.
    EXPECT_EQ(report.level1Color, 0x111111u);
    EXPECT_EQ(report.level2Color, 0x222222u);
    EXPECT_EQ(report.hLineType, 2);
    EXPECT_EQ(report.hLineColor, 0x333333u);
    EXPECT_EQ(report.vLineType, 1);
    EXPECT_EQ(report.vLineColor, 0x444444u);
    EXPECT_EQ(report.cellHeight, 20);
    // A fresh report is not the built-in record: the holiday colour is 0xC8C8FF instead of
    // 0xDCDCFF, pages are numbered with their total, and the fonts are zeroed instead of set to
    // Arial.
    EXPECT_EQ(report.holidayColor, 0xC8C8FFu);
    EXPECT_EQ(report.pageNumberStyle, PAGE_OF_TOTAL);
    EXPECT_EQ(report.topTableCells, 0x1111);
    EXPECT_EQ(report.bottomTableHeight, 40);
    EXPECT_EQ(report.topMainFont, tw::ZeroLogFont());
    EXPECT_EQ(report.bottomSubFont, tw::ZeroLogFont());
}

TEST(ScheduleReportSettings, AFreshReportWithoutADocumentUsesTheViewDefaultsWithReportWidths)
{
    StagedResources resources;
    // Checked first, because the column titles are looked up in the resources and a failure below
    // would otherwise point at the wrong cause.
    ASSERT_TRUE(resources.IsLoaded());
    Report report;
    // A null view is allowed and means that there is no document to take the list and chart
    // settings from.
    InitScheduleReportSettings(report, nullptr);
    const int32_t widths[] = {36, 20, 20, 12, 12};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(report.columns[i].width, widths[i]);
        EXPECT_EQ(report.columns[i].kind, int32_t(i + 1));
        EXPECT_EQ(report.columns[i].flags, 5);
    }
    // Titles are held in the ANSI code page, so the expected text is converted before it is
    // compared.
    EXPECT_EQ(tw::FieldText(report.columns[3].title.data(), 32), tw::ToAnsi(QString::fromUtf8("기간")));
    EXPECT_EQ(report.tiers, (std::array<int32_t, 3>{1, 3, 5}));
    // Here the header background follows the system's caption colour, unlike the fixed 0x400000 of
    // the built-in record.
    EXPECT_EQ(report.headerBackColor, tw::SystemColor(tw::SystemColorRole::ActiveCaption));
    EXPECT_EQ(report.level1Color, 0xE3C0C0u);
    EXPECT_EQ(report.hLineType, LINE_SOLID);
    EXPECT_EQ(report.vLineType, LINE_NONE);
}

// Every test gets its own temporary folder, so the ini does not exist until the test writes it and
// nothing carries over between tests.
class ReportIni : public ::testing::Test {
protected:
    QString Ini() const { return dir.filePath(QStringLiteral("tweave.ini")); }

    // A record whose every kept field differs from the built-in values.
    static Report Changed()
    {
        // Starting from the built-in record leaves the title, the period kind and the reserved
        // bytes at their built-in values. The round trip compares whole records, so changing a
        // field here that the ini does not keep would make it fail.
        Report r = Report::BuiltIn();
        r.barType = BARS_ACTUAL;
        r.reportKind = REPORT_SHEET;
        r.topTableCells = 0x1001;
        r.topTableHeight = 55;
        r.topMainFont.height = -40;
        r.topMainFont.italic = 1;
        tw::SetFieldText(r.topSubFont.faceName, 32, "\xB1\xBC\xB8\xB2"); // a Korean face
        for (size_t i = 0; i < r.columns.size(); ++i) {
            tw::SetFieldText(r.columns[i].title.data(), 32, "title " + std::to_string(i));
            // A column kept as text would lose this byte, so it shows that the whole 48-byte
            // column is stored.
            r.columns[i].title[31] = char(0x40 + i); // after the zero, kept all the same
            // The widths run 3, 13, 23, 33, 43 and the kinds 5 down to 1, so columns read back in
            // the wrong order do not compare equal.
            r.columns[i].width = int32_t(10 * i + 3);
            r.columns[i].kind = int32_t(5 - i);
            r.columns[i].flags = 1;
        }
        r.tiers = {2, 4, 0};
        r.cellHeight = 31;
        r.headerTextColor = 0x102030;
        r.headerBackColor = 0x405060;
        r.level1Color = 0x708090;
        r.level2Color = 0xA0B0C0;
        r.hLineType = LINE_DOTTED;
        r.hLineColor = 0x010101;
        r.vLineType = LINE_SOLID;
        r.vLineColor = 0x020202;
        r.holidayColor = 0x030303;
        r.bottomTableCells = 0x0110;
        r.bottomTableHeight = 66;
        tw::SetFieldText(r.logoPath.data(), r.logoPath.size(), "/pictures/\xB7\xCE\xB0\xED.png");
        r.pageNumberStyle = PAGE_OF_TOTAL;
        r.bottomMainFont.weight = 900;
        r.bottomSubFont.underline = 1;
        r.showTopicNames = 1;
        return r;
    }

    QTemporaryDir dir;
};

// Saved and read back into the built-in values, every kept field comes back byte for byte; the
// fields the ini does not keep stay as they were.
TEST_F(ReportIni, EveryKeptFieldComesBackByteForByte)
{
    Report saved = Changed();
    ASSERT_TRUE(SaveScheduleReportSettings(saved, Ini()));
    // The logo path is kept as plain text and not as a hexadecimal record, so its double-byte
    // characters must be in the ini unchanged.
    EXPECT_EQ(tw::GetPrivateProfileString("Schedule Report", "Bottom Table Logo Path", "", Ini()),
              "/pictures/\xB7\xCE\xB0\xED.png");

    Report loaded = Report::BuiltIn();
    LoadScheduleReportSettings(loaded, Ini());
    EXPECT_EQ(loaded.ToBytes(), saved.ToBytes());

    // The same settings with three fields that the ini does not keep. After loading into built-in
    // values the result must equal the record without them, which shows that they were neither
    // written nor read.
    Report withUnkeptFields = saved;
    tw::SetFieldText(withUnkeptFields.title.data(), withUnkeptFields.title.size(), "Quarterly");
    withUnkeptFields.periodKind = PERIOD_CUSTOM;
    withUnkeptFields.reserved.fill(1);
    ASSERT_TRUE(SaveScheduleReportSettings(withUnkeptFields, Ini()));
    Report again = Report::BuiltIn();
    LoadScheduleReportSettings(again, Ini());
    EXPECT_EQ(again.ToBytes(), saved.ToBytes());
}

TEST_F(ReportIni, AFirstRunWithoutAnIniKeepsTheBuiltInValues)
{
    Report report = Report::BuiltIn();
    LoadScheduleReportSettings(report, Ini());
    // Loading also sets the logo path, to empty when its key is missing, so this holds because the
    // built-in path is empty as well.
    EXPECT_EQ(report, Report::BuiltIn());
    EXPECT_EQ(report.headerTextColor, 0xFFFFFFu);
    EXPECT_EQ(report.headerBackColor, 0x400000u);
    EXPECT_EQ(report.holidayColor, 0xDCDCFFu);
    EXPECT_EQ(report.pageNumberStyle, PAGE_NUMBER);
    EXPECT_EQ(report.hLineType, LINE_SOLID);
}

// A damaged value, or one of another size, leaves its field alone; the other keys are read.
TEST_F(ReportIni, ValuesOfAnotherSizeOrDamagedAreIgnored)
{
    using Copy = std::function<void(Report&, const Report&)>;
    struct KeyCase {
        const char* key;
        // The exact number of bytes the value must have: 48 for a column, 60 for a font and 4 for
        // an integer. The damages are sized from it.
        uint32_t size;
        Copy keep; // copies the key's field from the second record into the first
    };
    const KeyCase keys[] = {
        {"Header Info 1", 48, [](Report& r, const Report& s) { r.columns[0] = s.columns[0]; }},
        {"Top Table Main", 60, [](Report& r, const Report& s) { r.topMainFont = s.topMainFont; }},
        {"Bar Type", 4, [](Report& r, const Report& s) { r.barType = s.barType; }},
        {"Holiday Color", 4, [](Report& r, const Report& s) { r.holidayColor = s.holidayColor; }},
        {"Output Text", 4, [](Report& r, const Report& s) { r.showTopicNames = s.showTopicNames; }},
    };
    struct Damage {
        const char* name;
        // A failed ASSERT inside one of these functions returns from that function only; the
        // test's loop goes on.
        std::function<void(const QString& ini, const char* key, uint32_t size)> apply;
    };
    const Damage damages[] = {
        {"two bytes short",
         [](const QString& ini, const char* key, uint32_t size) {
             // The write adds a checksum that matches the shortened data, so the size is the only
             // thing wrong with the value.
             const std::vector<uint8_t> bytes(size - 2, 0x21);
             ASSERT_TRUE(tw::WritePrivateProfileStruct("Schedule Report", key, bytes.data(), size - 2, ini));
         }},
        {"one byte long",
         [](const QString& ini, const char* key, uint32_t size) {
             const std::vector<uint8_t> bytes(size + 1, 0x21);
             ASSERT_TRUE(tw::WritePrivateProfileStruct("Schedule Report", key, bytes.data(), size + 1, ini));
         }},
        {"wrong checksum",
         [](const QString& ini, const char* key, uint32_t) {
             std::string text = tw::GetPrivateProfileString("Schedule Report", key, "", ini);
             ASSERT_FALSE(text.empty());
             // The stored text ends with the checksum's two hexadecimal digits. Changing the last
             // one, 0 to 1 or anything else to 0, always gives a different checksum while the
             // length and the data stay right.
             text.back() = text.back() == '0' ? '1' : '0';
             ASSERT_TRUE(tw::WritePrivateProfileString("Schedule Report", std::string(key), text, ini));
         }},
        {"not hexadecimal",
         [](const QString& ini, const char* key, uint32_t size) {
             // The length is right, two characters for each byte and two for the checksum, so a
             // 4-byte value gets 10. Only the characters themselves can cause the refusal.
             const std::string text(size_t(size) * 2 + 2, 'z');
             ASSERT_TRUE(tw::WritePrivateProfileString("Schedule Report", std::string(key), text, ini));
         }},
        {"missing",
         [](const QString& ini, const char* key, uint32_t) {
             // Writing no value removes the key, as a null string does in the Windows call.
             ASSERT_TRUE(tw::WritePrivateProfileString("Schedule Report", std::string(key), std::nullopt, ini));
         }},
    };
    const Report saved = Changed();
    const QString pristine = dir.filePath(QStringLiteral("pristine.ini"));
    ASSERT_TRUE(SaveScheduleReportSettings(saved, pristine));
    for (const KeyCase& key : keys) {
        for (const Damage& damage : damages) {
            // QFile::copy does not replace an existing file, so the ini of the previous round has
            // to go first. On the first round there is none, and the result is not checked.
            QFile::remove(Ini());
            ASSERT_TRUE(QFile::copy(pristine, Ini()));
            damage.apply(Ini(), key.key, key.size);
            Report loaded = Report::BuiltIn();
            LoadScheduleReportSettings(loaded, Ini());
            Report expected = saved;
            // The load starts from built-in values, so an ignored key leaves its built-in field.
            // The expected record is therefore the saved one with just that field put back.
            key.keep(expected, Report::BuiltIn());
            EXPECT_EQ(loaded.ToBytes(), expected.ToBytes()) << key.key << ", " << damage.name;
        }
    }
}

TEST_F(ReportIni, TheLogoPathIsEmptyWithoutItsKeyAndReadUpTo249Bytes)
{
    Report report = Changed();
    // Gives the ini the section and another key but no logo path. Unlike the other fields, the
    // path already in the record is then emptied instead of kept.
    ASSERT_TRUE(tw::WritePrivateProfileString("Schedule Report", std::string("Cell Height"), std::string(""), Ini()));
    LoadScheduleReportSettings(report, Ini());
    EXPECT_EQ(tw::FieldText(report.logoPath.data(), report.logoPath.size()), "");

    // 248 single bytes and then a double-byte character, which does not fit whole.
    const std::string longPath = std::string(248, 'a') + "\xB1\xBC" + "bcd";
    ASSERT_TRUE(tw::WritePrivateProfileString("Schedule Report", std::string("Bottom Table Logo Path"), longPath,
                                              Ini()));
    LoadScheduleReportSettings(report, Ini());
    // The limit of 249 bytes has room for the 248 letters and only half of the next character. The
    // character is dropped whole, so the path does not end in a stray lead byte.
    EXPECT_EQ(tw::FieldText(report.logoPath.data(), report.logoPath.size()), std::string(248, 'a'));
}

TEST(ReportIniLocation, TheIniIsNamedLikeTheHelpFileBesideIt)
{
    QTemporaryDir root;
    // The dot in the folder name matters for the help file without an extension: a search for the
    // last dot in the whole path would cut the folder's name instead.
    const QString program = root.filePath(QStringLiteral("Thought.weaver 2"));
    ASSERT_TRUE(QDir().mkpath(program));
    struct NameCase {
        const char* helpName;
        const char* iniName;
    };
    const NameCase cases[] = {{"tweave.chm", "tweave.ini"}, {"tweave", "tweave.ini"}, {"t.weave.chm", "t.weave.ini"}};
    for (const NameCase& c : cases) {
        // The program folder can be written here, so both paths lie in it and the user folder,
        // which is not even created, plays no part.
        const ReportIniFiles files =
            LocateReportIni(program + QLatin1Char('/') + QLatin1String(c.helpName), root.filePath(QStringLiteral("user")));
        const QString expected = program + QLatin1Char('/') + QLatin1String(c.iniName);
        EXPECT_EQ(files.read, expected) << c.helpName;
        EXPECT_EQ(files.write, expected) << c.helpName;
    }
}

TEST(ReportIniLocation, AProgramFolderThatTakesNoFilesSendsTheSettingsToTheUser)
{
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    const QString user = root.filePath(QStringLiteral("user"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QDir().mkpath(user));
    const QString besideProgram = program + QStringLiteral("/tweave.ini");
    const QString personal = user + QStringLiteral("/tweave.ini");
    // The administrator's settings beside the program.
    Report shipped = Report::BuiltIn();
    // Differs from the built-in 20, so reading 26 later proves that the file beside the program
    // was used.
    shipped.cellHeight = 26;
    // Saved before the folder is locked, since afterwards it takes no files.
    ASSERT_TRUE(SaveScheduleReportSettings(shipped, besideProgram));

    // Declared after the temporary folder, so it is destroyed first, before that folder is
    // removed.
    UnwritableFolder locked(program);
    if (!locked.IsSet())
        GTEST_SKIP() << "the folder cannot be made unwritable here";
    // There is no personal ini yet, so the settings are still read beside the program, while
    // writing already goes to the user folder.
    ReportIniFiles files = LocateReportIni(program + QStringLiteral("/tweave.chm"), user);
    EXPECT_EQ(files.read, besideProgram);
    EXPECT_EQ(files.write, personal);
    Report report = Report::BuiltIn();
    LoadScheduleReportSettings(report, files.read);
    EXPECT_EQ(report.cellHeight, 26);

    report.cellHeight = 33;
    ASSERT_TRUE(SaveScheduleReportSettings(report, files.write));
    // The paths have to be located again after saving: the personal ini exists now and takes
    // precedence for reading, so 33 is read back and not the 26 beside the program.
    files = LocateReportIni(program + QStringLiteral("/tweave.chm"), user);
    EXPECT_EQ(files.read, personal);
    Report reread = Report::BuiltIn();
    LoadScheduleReportSettings(reread, files.read);
    EXPECT_EQ(reread.cellHeight, 33);
}

} // namespace
