// The document's schedule window settings: the 424 bytes the document file keeps, a new document's
// defaults, and the reader's handling of a record cut short.
#include "ScheduleTestSupport.h"
#include "app/LoomworkDoc.h"
#include "platform/BinaryStream.h"
#include "platform/SystemColors.h"
#include "platform/TextCodec.h"
#include "schedule/ScheduleSettings.h"
#include "support/FakeMapView.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace schedule_test;

namespace {

using Bytes = std::array<uint8_t, CScheduleViewSettings::kSize>;

// Decodes four bytes as little-endian whatever the host's byte order, so the expected values
// describe the stored format and not the machine's memory.
int32_t Int32At(const Bytes& bytes, size_t offset)
{
    return qFromLittleEndian<int32_t>(bytes.data() + offset);
}

// The size limit matters because a title occupies a fixed field, followed directly by the column's
// width.
std::string TitleAt(const Bytes& bytes, size_t offset)
{
    return tw::FieldText(reinterpret_cast<const char*>(bytes.data() + offset), CScheduleColumn::kTitleSize);
}

struct FieldCase {
    size_t offset;
    int32_t value;
};

// Each field of the record at its place in the stored bytes.
TEST(ScheduleViewSettings, EveryFieldHasItsPlaceInTheStoredBytes)
{
    // Neighbouring fields mostly get different values, so two swapped fields would show as wrong
    // numbers at their offsets.
    CScheduleViewSettings s;
    s.size = 424;
    s.panesShown = 1;
    s.listWidth = 251;
    s.upperHeight = 163;
    // The columns start at byte 16 and take 48 bytes each: the title at +0, width at +32, format
    // at +36, kind at +40 and flags at +44. Column 4 therefore starts at 16 + 4 * 48 = 208 and has
    // its width, 104, at 240.
    for (int32_t i = 0; i < CScheduleViewSettings::kColumnCount; ++i) {
        CScheduleColumn& column = s.columns[size_t(i)];
        tw::SetFieldText(column.title.data(), CScheduleColumn::kTitleSize, "col" + std::to_string(i));
        column.width = 100 + i;
        column.format = 37;
        column.kind = 1 + i;
        column.flags = 4;
    }
    s.centralColor = 0x112233;
    s.firstLevelColor = 0x445566;
    s.tiers = {2, 4, 5};
    s.hLineType = 2;
    // Each reserved stretch is 60 bytes long. The cases read its first and last four bytes, 280
    // and 336 here and 360 and 420 for the tail, so a stretch that is too short or shifted is
    // noticed.
    s.reserved.fill(0x7E);
    s.headerTextColor = 0x010203;
    s.headerBackColor = 0x040506;
    s.hLineColor = 0x070809;
    s.vLineType = 1;
    s.vLineColor = 0x0A0B0C;
    s.tailReserved.fill(0x5C);

    const Bytes bytes = s.ToBytes();
    const FieldCase cases[] = {
        {0, 424},         {4, 1},           {8, 251},         {12, 163},        {48, 100},
        {52, 37},         {56, 1},          {60, 4},          {240, 104},       {252, 4},
        {256, 0x112233},  {260, 0x445566},  {264, 2},         {268, 4},         {272, 5},
        {276, 2},         {280, 0x7E7E7E7E}, {336, 0x7E7E7E7E}, {340, 0x010203}, {344, 0x040506},
        {348, 0x070809},  {352, 1},         {356, 0x0A0B0C},  {360, 0x5C5C5C5C}, {420, 0x5C5C5C5C},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(Int32At(bytes, c.offset), c.value) << "offset " << c.offset;
    EXPECT_EQ(TitleAt(bytes, 16), "col0");
    EXPECT_EQ(TitleAt(bytes, 16 + 4 * 48), "col4");
    // Reading the bytes back must give an equal record, which also covers the fields that have no
    // offset case above.
    EXPECT_EQ(CScheduleViewSettings::FromBytes(bytes), s);
}

TEST(ScheduleViewSettings, AnyStoredBytesComeBackUnchanged)
{
    // Patterns that fill the title fields past their zeros and the reserved stretches too.
    for (uint8_t step : {uint8_t(1), uint8_t(7), uint8_t(0xFF)}) {
        // The sum wraps at 256. With step 7, byte 219 becomes 219 * 7 + 3 = 1536, which is stored
        // as 0. It lies inside the fifth title, bytes 208 to 239, with nonzero bytes after it, so
        // a reader that dropped what follows a title's terminator would fail here.
        Bytes stored;
        for (size_t i = 0; i < stored.size(); ++i)
            stored[i] = uint8_t(i * step + 3);
        EXPECT_EQ(CScheduleViewSettings::FromBytes(stored).ToBytes(), stored) << int(step);
    }
}

TEST(ScheduleViewSettings, ARecordCutShortIsNotReadAndLeavesTheSettingsAlone)
{
    CScheduleViewSettings full;
    full.size = 424;
    full.listWidth = 300;
    const Bytes bytes = full.ToBytes();
    // One byte less than a whole record, 423 of 424, is the closest miss a reader can meet.
    QByteArray cut(reinterpret_cast<const char*>(bytes.data()), CScheduleViewSettings::kSize - 1);
    QBuffer buffer(&cut);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);

    CScheduleViewSettings kept;
    kept.listWidth = 17;
    // The stored size and list width lie well inside the bytes that are present, yet neither may
    // reach the settings. Read has to have the whole record before it changes a field.
    EXPECT_FALSE(kept.Read(in));
    EXPECT_EQ(kept.listWidth, 17);
    EXPECT_EQ(kept.size, 0);
}

// Loads the resource module for tests that expect column titles. A failed ASSERT in SetUp keeps
// the test body from running, so a missing module is reported as such and not as wrong titles.
class ScheduleViewDefaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(resources.IsLoaded()); }
    StagedResources resources;
};

TEST_F(ScheduleViewDefaults, ANewRecordHoldsTheDefaultsAtTheirPlaces)
{
    CScheduleViewSettings s;
    s.reserved.fill(9); // zeroed by the defaults
    InitScheduleViewSettings(s);
    const Bytes bytes = s.ToBytes();

    const FieldCase cases[] = {
        {0, 424},       {4, 0},         {8, 240}, {12, 150}, {256, 0xE3C0C0}, {260, 0xFFDCDC},
        {264, 1},       {268, 3},       {272, 5}, {276, 0},  {348, 0xC0C0C0}, {352, 0},
        {356, 0xC0C0C0},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(Int32At(bytes, c.offset), c.value) << "offset " << c.offset;
    // These two colours come from the system, so they are compared with a fresh query and not with
    // constants.
    EXPECT_EQ(uint32_t(Int32At(bytes, 340)), tw::SystemColor(tw::SystemColorRole::CaptionText));
    EXPECT_EQ(uint32_t(Int32At(bytes, 344)), tw::SystemColor(tw::SystemColorRole::ActiveCaption));

    const char* titles[] = {"노드명", "시작일", "종료일", "기간", "완료율"};
    const int32_t widths[] = {180, 100, 100, 60, 60};
    for (size_t i = 0; i < 5; ++i) {
        // For i = 2 the column starts at 16 + 2 * 48 = 112, its width is at 144 and its kind, 3,
        // at 152. Kinds count from 1 while the index counts from 0.
        const size_t at = 16 + i * CScheduleColumn::kSize;
        EXPECT_EQ(TitleAt(bytes, at), tw::ToAnsi(QString::fromUtf8(titles[i]))) << i;
        EXPECT_EQ(Int32At(bytes, at + 32), widths[i]) << i;
        EXPECT_EQ(Int32At(bytes, at + 36), 37) << i;
        EXPECT_EQ(Int32At(bytes, at + 40), int32_t(i + 1)) << i;
        EXPECT_EQ(Int32At(bytes, at + 44), 5) << i;
    }
    // Both reserved stretches must be zero over all their 60 bytes. The first was filled with 9
    // above, so the defaults have to overwrite it and not rely on a fresh record.
    for (size_t at : {size_t(280), size_t(360)})
        for (size_t i = 0; i < 60; ++i)
            ASSERT_EQ(bytes[at + i], 0) << at + i;
}

TEST(ScheduleViewSettings, WithoutTheResourceModuleTheColumnsHaveNoTitles)
{
    // The explicit unload makes the outcome independent of what ran before. Only the titles depend
    // on the module; the widths are set without it.
    tw::UnloadResourceModule();
    CScheduleViewSettings s;
    InitScheduleViewSettings(s);
    for (const CScheduleColumn& column : s.columns)
        EXPECT_EQ(tw::FieldText(column.title.data(), CScheduleColumn::kTitleSize), "");
    EXPECT_EQ(s.columns[4].width, 60);
}

// A new document writes the defaults, not zeros, right after the print block.
TEST_F(ScheduleViewDefaults, ANewDocumentWritesTheDefaults)
{
    // The fixture has already loaded the resources, so the document's constructor and the expected
    // record below get the same titles.
    CLoomworkDoc document;
    CScheduleViewSettings expected;
    InitScheduleViewSettings(expected);
    EXPECT_EQ(document.file.scheduleView, expected);
    EXPECT_FALSE(document.file.IsSchedulePaneShown());

    // The sheet reaches the document's settings through its view, so the view must be connected
    // before saving. It is declared before the sheet and thus outlives it.
    FakeMapView view;
    view.document = &document.file;
    CMapSheet sheet;
    sheet.view = &view;
    QByteArray saved;
    QBuffer buffer(&saved);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_EQ(sheet.Save(buffer, CMapSheet::SAVE_WHOLE_MAP), 1);
    // The file ends with the schedule block and the 56-byte record of the whole map's slide.
    constexpr qsizetype kSlideRecord = 56;
    // The block is located from the end, 56 + 424 = 480 bytes back, so the test does not depend on
    // the length of the map data before it.
    const QByteArray block = saved.mid(saved.size() - kSlideRecord - CScheduleViewSettings::kSize,
                                       CScheduleViewSettings::kSize);
    const Bytes image = expected.ToBytes();
    EXPECT_EQ(block, QByteArray(reinterpret_cast<const char*>(image.data()), CScheduleViewSettings::kSize));
}

} // namespace
