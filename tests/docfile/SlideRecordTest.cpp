/*
 * Checks how presentation slides become fixed 56-byte records that name their object by kind and
 * list index instead of by pointer. The fixture puts two topics and two lines into a sheet and
 * keeps one more of each outside it, so that tests can use objects the sheet does not know. Slides
 * go to records through SlideToFileRecord and come back through SlideFromFileRecord, both of which
 * search the sheet's lists. The last test needs no sheet: it writes one record to bytes, checks
 * the offsets and reads it again.
 */
#include "DocFileTestSupport.h"
#include "sheet/MapSheet.h"
#include "sheet/PresentationSlide.h"

#include <gtest/gtest.h>

using namespace docfile_test;

namespace {

CPresentationSlide SlideWithValues(CMapObject* object)
{
    CPresentationSlide slide;
    slide.object = object;
    slide.slideKind = 2;
    slide.seconds = 7;
    for (int i = 0; i < 5; ++i)
        slide.values[i] = 10 + i;
    slide.viewRect = {-20, 30, 400, 500};
    slide.extra[0] = 60;
    slide.extra[1] = -61;
    return slide;
}

class SlideRecords : public ::testing::Test {
protected:
    SlideRecords()
    {
        for (auto* t : {&topicA, &topicB})
            sheet.topics.Add(t);
        for (auto* l : {&lineA, &lineB})
            sheet.lines.Add(l);
    }
    // The listed topics and lines are members declared after the sheet, so they are destroyed
    // before it. Emptying the lists here keeps the sheet's destructor from meeting pointers to
    // objects that are already gone.
    ~SlideRecords() override
    {
        sheet.topics.RemoveAll();
        sheet.lines.RemoveAll();
    }

    CMapSheet sheet;
    StandInTopic topicA, topicB, goneTopic;
    StandInLine lineA, lineB, goneLine;
};

} // namespace

TEST_F(SlideRecords, ToFileRecordNamesTheObjectByItsListIndex)
{
    CMapObject shapeLike;
    shapeLike.kind = KIND_NODE_SHAPE;
    struct Case {
        CMapObject* object;
        int32_t result;
        int16_t kind;
        int16_t index;
    };
    // goneTopic and goneLine are in no list, so they have no index and the conversion fails with
    // -1. A null object is a valid slide of its own and succeeds, also with index -1, so only the
    // result tells the two apart. A node shape is refused too.
    for (const Case& c : {Case{&topicB, 1, KIND_TOPIC, 1}, Case{&lineA, 1, KIND_RELATION_LINE, 0},
                          Case{&lineB, 1, KIND_RELATION_LINE, 1}, Case{nullptr, 1, KIND_NO_OBJECT, -1},
                          Case{&goneTopic, 0, KIND_TOPIC, -1}, Case{&goneLine, 0, KIND_RELATION_LINE, -1},
                          Case{&shapeLike, 0, KIND_NODE_SHAPE, -1}}) {
        SlideFileRecord record;
        // The 99s make sure the zeros expected after a failure come from the conversion and not
        // from a fresh record.
        record.values.fill(99);
        EXPECT_EQ(sheet.SlideToFileRecord(record, SlideWithValues(c.object)), c.result);
        EXPECT_EQ(record.size, 56);
        EXPECT_EQ(record.objectKind, c.kind);
        EXPECT_EQ(record.objectIndex, c.index);
        if (c.result) {
            EXPECT_EQ(record.slideKind, 2);
            EXPECT_EQ(record.seconds, 7);
            // The eleven numbers are the five values, then the four sides of viewRect, then the
            // two extras.
            EXPECT_EQ(record.values, (std::array<int32_t, 11>{10, 11, 12, 13, 14, -20, 30, 400, 500, 60, -61}));
        } else {
            // A slide of a gone object keeps nothing but its kind.
            EXPECT_EQ(record.slideKind, 0);
            EXPECT_EQ(record.values, (std::array<int32_t, 11>{}));
        }
    }
}

TEST_F(SlideRecords, FromFileRecordFindsTheObjectOrDropsTheSlide)
{
    struct Case {
        int16_t kind;
        int16_t index;
        int32_t result;
        CMapObject* object;
    };
    // With two topics, index 2 is the first one past the end. KIND_NODE_SHAPE with index 5
    // succeeds without an object, so for that kind the index is not looked up.
    for (const Case& c : {Case{KIND_TOPIC, 0, 1, &topicA}, Case{KIND_TOPIC, 1, 1, &topicB},
                          Case{KIND_TOPIC, 2, 0, nullptr}, Case{KIND_TOPIC, -1, 0, nullptr},
                          Case{KIND_RELATION_LINE, 1, 1, &lineB}, Case{KIND_RELATION_LINE, 2, 0, nullptr},
                          Case{KIND_NO_OBJECT, -1, 1, nullptr}, Case{KIND_NODE_SHAPE, 5, 1, nullptr}}) {
        SlideFileRecord record;
        record.objectKind = c.kind;
        record.objectIndex = c.index;
        record.slideKind = 1;
        record.seconds = 3;
        record.values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        // The slide starts with another object and other numbers, so success has to overwrite them
        // and failure has to clear them.
        CPresentationSlide slide = SlideWithValues(&goneTopic);
        EXPECT_EQ(sheet.SlideFromFileRecord(slide, record), c.result) << c.kind << " " << c.index;
        EXPECT_EQ(slide.object, c.object);
        if (c.result) {
            EXPECT_EQ(slide.slideKind, 1);
            EXPECT_EQ(slide.seconds, 3);
            EXPECT_EQ(slide.values[4], 5);
            EXPECT_EQ(slide.viewRect, (tw::Rect{6, 7, 8, 9}));
            EXPECT_EQ(slide.extra[1], 11);
        } else {
            EXPECT_EQ(slide.slideKind, 0);
            EXPECT_EQ(slide.viewRect, tw::Rect{});
        }
    }
}

TEST_F(SlideRecords, AnIndexBeyondTheRecordsRangeIsNotStored)
{
    // The fixture's two topics come first, so goneTopic lands at 2 + 40000. A signed 16-bit field
    // ends at 32767; cutting the number down would store -25534.
    for (int i = 0; i < 40000; ++i)
        sheet.topics.Add(nullptr);
    sheet.topics.Add(&goneTopic); // index 40002 does not fit 16 bits
    SlideFileRecord record;
    EXPECT_EQ(sheet.SlideToFileRecord(record, SlideWithValues(&goneTopic)), 0);
    EXPECT_EQ(record.objectIndex, -1);
}

TEST(SlideFileRecord, BytesAndBack)
{
    SlideFileRecord record;
    record.objectKind = KIND_RELATION_LINE;
    record.objectIndex = 300;
    record.slideKind = 2;
    record.seconds = -5;
    record.values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -11};
    QByteArray bytes = BytesOf([&](tw::BinaryWriter& out) { record.Write(out); });
    ASSERT_EQ(bytes.size(), 56);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 0), 56);
    // The literal 7 pins the stored number of KIND_RELATION_LINE, so renumbering the constant
    // fails here.
    EXPECT_EQ(ValueAt<int16_t>(bytes, 4), 7);
    EXPECT_EQ(ValueAt<int16_t>(bytes, 6), 300);
    EXPECT_EQ(ValueAt<int16_t>(bytes, 10), -5);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 28), 5); // the fifth value
    // The values start at byte 12, so the eleventh sits at 12 + 4 * 10 = 52 and ends the record at
    // 56.
    EXPECT_EQ(ValueAt<int32_t>(bytes, 52), -11);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    SlideFileRecord back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back, record);
    EXPECT_FALSE(back.Read(in));
}
