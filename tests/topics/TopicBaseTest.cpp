/*
 * Tests what a topic does with its own rectangle, parts and record, without a tree of children.
 * The fixture puts topics on a sheet with a fake view, and RowPart supplies parts of a chosen kind
 * and size that count how often they are drawn. The layout tests compare exact rectangles after
 * LayoutRect. The record tests write an object to bytes, read them back or damage them first, and
 * check both the returned size and what the target holds afterwards.
 */
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"
#include "platform/DeviceContext.h"
#include "sheet/MapSheet.h"
#include "support/FakeMapView.h"

#include <QBuffer>
#include <QImage>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A part of a given kind and size, standing in for indicators in the row.
class RowPart : public CMapObject {
public:
    // The rectangle starts at the origin because only its size matters here; the row layout
    // decides the position.
    RowPart(uint16_t partKind, int32_t w, int32_t h)
    {
        kind = partKind;
        rect = {0, 0, w, h};
    }
    void Draw(tw::DeviceContext&, int32_t, int32_t) override { ++draws; }
    int draws = 0;
};

// The view is declared before the sheet and so outlives it, which matters because the topics on
// the sheet are built with a pointer to the view.
struct TopicFixture : ::testing::Test {
    FakeMapView view;
    CMapSheet sheet;
    // Registers the topic both in the sheet's full list and among the top-level topics, as a topic
    // without a parent.
    CTopic* NewTopic(tw::Rect r)
    {
        auto* topic = new CTopic(&view, &sheet);
        topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
        sheet.topics.Add(topic);
        sheet.topLevel.Add(topic);
        return topic;
    }
    CTextLabel* AddLabel(CTopic* topic, int32_t w, int32_t h)
    {
        auto* label = new CTextLabel(&view, topic);
        label->rect = {0, 0, w, h};
        topic->parts.Add(label);
        return label;
    }
};

} // namespace

// The parts are 80 + 13 + 13 = 106 wide, so in a width of 140 the row starts at (140 - 106) / 2 =
// 17. The label is centred on its own height, from 10 to 30, while the indicators end at 31, one
// below it. That makes the minimum height 21, from 10 to 31.
TEST_F(TopicFixture, RowLayoutPlacesLabelAndIndicators)
{
    CTopic* topic = NewTopic({0, 0, 140, 40});
    CTextLabel* label = AddLabel(topic, 80, 20);
    auto* link = new RowPart(KIND_HYPERLINK_INDICATOR, 13, 13);
    auto* note = new RowPart(KIND_NOTE_INDICATOR, 13, 13);
    topic->parts.Add(link);
    topic->parts.Add(note);

    topic->LayoutRect({0, 0, 140, 40});
    EXPECT_EQ(label->rect, (tw::Rect{17, 10, 97, 30}));
    EXPECT_EQ(link->rect, (tw::Rect{97, 18, 110, 31}));
    EXPECT_EQ(note->rect, (tw::Rect{110, 18, 123, 31}));
    EXPECT_EQ(topic->minWidth, 106);
    EXPECT_EQ(topic->minHeight, 21);

    // A row 5 wider than the rectangle starts 3 to its left (the halving rounds down).
    topic->LayoutRect({0, 0, 101, 40});
    EXPECT_EQ(label->rect.left, -3);
}

TEST_F(TopicFixture, ARowOfPartsAsWideAsTheMapStaysOnTheMap)
{
    // Every part lies on the map, but a row of them spans more than 32 bits can count; the row and the
    // members scaled far from their group are placed on the map's edge (the sanitizer build checks
    // that nothing overflows on the way).
    const int32_t far = tw::kMapCoordinateLimit;
    // The 201 parts, each 2 * far wide, make a row of 402 * far. Centred, it would start at -201 *
    // far, and the last label at 197 * far; both must be pulled back to the nearer map edge.
    CTopic* topic = NewTopic({-far, -far, far, far});
    std::vector<CTextLabel*> labels;
    for (int i = 0; i < 200; ++i)
        labels.push_back(AddLabel(topic, 2 * far, 2 * far));
    topic->parts.Add(new RowPart(KIND_NOTE_INDICATOR, 2 * far, 2 * far));
    topic->LayoutRect({-far, -far, far, far});
    EXPECT_EQ(labels.front()->rect.left, -far);
    EXPECT_EQ(labels.back()->rect.left, far);
    // The loop also covers the note indicator at the end of the row, which the two checks above
    // leave out.
    for (void* entry : topic->parts)
        EXPECT_TRUE(tw::IsMapCoordinate(static_cast<CMapObject*>(entry)->rect.left));

    // Group members take another path than the row: their position is scaled from relRect, so the
    // product needs its own limit.
    CTopic* group = NewTopic({0, 0, far, far});
    auto* member = new CTopic(&view, &sheet);
    member->relRect = {far, far, far, far};
    member->parent = group;
    group->parts.Add(member);
    // Scaled by far / 35000000 the member lies about two billion units from its group.
    group->minWidth = 35000000;
    group->minHeight = 35000000;
    group->LayoutRect({far, far, 2 * far, 2 * far});
    EXPECT_EQ(member->rect, (tw::Rect{far, far, far, far}));
}

// A node shape is no row content: it is stretched over the whole rectangle, and without other
// parts the minimum size falls back to 20 by 20.
TEST_F(TopicFixture, BodyOnlyTopicGetsMinimumSizeAndGroupsScaleMembers)
{
    CTopic* body = NewTopic({0, 0, 100, 50});
    body->parts.Add(new RowPart(KIND_NODE_SHAPE, 100, 50));
    body->LayoutRect({0, 0, 200, 80});
    EXPECT_EQ(body->minWidth, 20);
    EXPECT_EQ(body->minHeight, 20);
    EXPECT_EQ(body->parts.ItemAt<CMapObject>(0)->rect, (tw::Rect{0, 0, 200, 80}));

    CTopic* group = NewTopic({0, 0, 100, 100});
    auto* member = new CTopic(&view, &sheet);
    member->relRect = {10, 20, 50, 60};
    member->parent = group;
    group->parts.Add(member);
    group->minWidth = 100;
    group->minHeight = 100;
    // The reference size 100 x 100 becomes 200 x 50, so x doubles and y halves: left is 100 + 10 *
    // 2 = 120, top 100 + 20 / 2 = 110, right 200 and bottom 130.
    group->LayoutRect({100, 100, 300, 150});
    EXPECT_EQ(member->rect, (tw::Rect{120, 110, 200, 130}));
    EXPECT_EQ(group->minWidth, 100); // a group keeps its reference size
}

// At a width of 10 the handle boxes overlap, so the first three checks fix the order in which they
// are tried. Widening the topic to 100 then separates them.
TEST_F(TopicFixture, ResizeBoxesAndIconFlags)
{
    CTopic* topic = NewTopic({100, 100, 110, 140});
    EXPECT_EQ(topic->HitTestResizeHandle({105, 100}), 4); // top middle wins over the corners
    EXPECT_EQ(topic->HitTestResizeHandle({105, 140}), 5);
    EXPECT_EQ(topic->HitTestResizeHandle({105, 120}), 1); // a narrow topic: the right middle before the centre
    topic->SetRectAndTracker(100, 100, 200, 140);
    EXPECT_EQ(topic->HitTestResizeHandle({150, 120}), 8);
    EXPECT_EQ(topic->HitTestResizeHandle({193, 100}), 10);
    // Zero means that no handle was hit.
    EXPECT_EQ(topic->HitTestResizeHandle({300, 300}), 0);

    // Flags exist for the indexes 0 to 99. An unset flag reads as -1, as does an index out of
    // range, so a flag set to 0 can still be told from one never set.
    EXPECT_EQ(topic->GetIconFlag(0), -1);
    EXPECT_EQ(topic->GetIconFlag(100), -1);
    topic->SetIconFlag(99, 1);
    EXPECT_EQ(topic->GetIconFlag(99), 1);
    topic->SetIconFlag(99, 0);
    EXPECT_EQ(topic->GetIconFlag(99), 0);
    topic->SetIconFlag(100, 1); // ignored
}

// The topic's right edge is 50: a clip starting at 50 counts as touching, one starting at 51 does
// not. The counter adds up over both calls, so a second 1 means that nothing more was drawn.
TEST_F(TopicFixture, ClipThatTouchesTheRightEdgeStillDraws)
{
    CTopic* topic = NewTopic({10, 10, 50, 30});
    auto* part = new RowPart(KIND_TEXT_LABEL, 10, 10);
    topic->parts.Add(part);
    QImage image(100, 100, QImage::Format_RGB32);
    tw::DeviceContext dc(&image);
    int32_t x = 0, y = 0;
    topic->DrawClipped(dc, x, y, {50, 0, 80, 80});
    EXPECT_EQ(part->draws, 1);
    topic->DrawClipped(dc, x, y, {51, 0, 80, 80});
    EXPECT_EQ(part->draws, 1);
}

// A CR LF pair becomes one space, not two, and only when lines are joined; a tab becomes a space
// either way.
TEST_F(TopicFixture, TextJoinsLinesUnlessAskedToKeepThem)
{
    CTopic* topic = NewTopic({0, 0, 10, 10});
    AddLabel(topic, 10, 10)->SetText("one\r\ntwo\tthree");
    EXPECT_EQ(topic->GetText(false), "one two three");
    EXPECT_EQ(topic->GetText(true), "one\r\ntwo three");
}

namespace {

// Returns the complete record. A label's record begins with a two-byte tag before its size, a
// topic base's directly with the size, hence the different offsets in the tests.
QByteArray Written(CMapObject& object)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    EXPECT_EQ(object.WriteRecord(out), 1);
    return bytes;
}

int32_t Int32At(const QByteArray& bytes, int offset)
{
    // Copying the bytes allows offsets that are not aligned for an int32_t, such as 2.
    int32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}

// Reads a topic-base record from bytes into a fresh topic base.
int32_t ReadBack(CTopicBase& target, QByteArray bytes)
{
    // QBuffer needs a modifiable array, which is why the bytes are taken by value.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    return target.ReadRecord(in);
}

// These two append raw values in the machine's own byte order; QByteArray copies them, so the
// parameter may go out of scope.
QByteArray Int16(int16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); }
QByteArray Int32(int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }

} // namespace

TEST_F(TopicFixture, TopicBaseRecordSizesAndRoundTrip)
{
    CTopicBase empty(&view, &sheet);
    const QByteArray emptyBytes = Written(empty);
    // Four bytes of size are followed by the 46 they announce: 40 fixed bytes, a part count, a
    // link count and the four-byte note length.
    EXPECT_EQ(emptyBytes.size(), 50);
    EXPECT_EQ(Int32At(emptyBytes, 0), 46);

    CTopicBase source(&view, &sheet);
    source.SetRectAndTracker(10, 20, 110, 60);
    // The first link stays empty on purpose: it must keep its place, so that the second is still
    // found at index 1.
    source.links.resize(2);
    source.links[1].SetLocation("mailto:someone");
    source.links[1].SetDescription("mail");
    source.note = "abc";
    auto* label = new CTextLabel(&view, &source);
    label->SetText("\xC1\xD6\xC1\xA6");
    label->rect = {20, 30, 60, 50};
    source.parts.Add(label);
    const QByteArray bytes = Written(source);
    // The two links add 602 bytes and the note 3. The label's record follows as a part and is not
    // counted in this size.
    EXPECT_EQ(Int32At(bytes, 0), 46 + 602 + 3);

    CTopicBase copy(&view, &sheet);
    // A successful read returns the announced size, 46 + 602 + 3 = 651.
    EXPECT_EQ(ReadBack(copy, bytes), 651);
    EXPECT_EQ(copy.rect, (tw::Rect{10, 20, 110, 60}));
    ASSERT_EQ(copy.links.size(), 2u);
    EXPECT_EQ(copy.links[1].Location(), "mailto:someone");
    EXPECT_EQ(copy.note, "abc");
    ASSERT_NE(copy.GetLabel(), nullptr);
    EXPECT_EQ(copy.GetText(false), "\xC1\xD6\xC1\xA6");
}

TEST_F(TopicFixture, PartRunSkipsUnknownTagsAndFailsOnDamage)
{
    // A topic-base record with no links and no note, then the given part run.
    const auto withParts = [](uint8_t count, const QByteArray& run) {
        // The size stays 46 whatever the run holds, as parts carry their own lengths.
        QByteArray bytes = Int32(46) + QByteArray(40, '\0');
        bytes += char(count);
        bytes += char(0);
        bytes += Int32(0);
        return bytes + run;
    };
    CTextLabel sample(nullptr, nullptr);
    sample.SetText("x");
    const QByteArray labelRecord = Written(sample);

    // Parts is the number attached after the read, even a failed one: parts read before the damage
    // stay with the topic.
    struct Case { const char* name; uint8_t count; QByteArray run; bool ok; int parts; };
    const Case cases[] = {
        {"unknown tag skipped by its length", 2, Int16(12) + Int32(20) + QByteArray(20, 'z') + labelRecord, true, 1},
        {"unknown tag of length 0", 1, Int16(12) + Int32(0), false, 0},
        {"unknown tag longer than the file", 1, Int16(12) + Int32(1 << 20), false, 0},
        {"truncated after the second of three", 3, labelRecord + labelRecord, false, 2},
        {"tag cut short", 1, QByteArray("\x03", 1), false, 0},
    };
    for (const Case& c : cases) {
        CTopicBase target(&view, &sheet);
        // Success is the positive size, so the sign is enough to tell it from a failure.
        EXPECT_EQ(ReadBack(target, withParts(c.count, c.run)) > 0, c.ok) << c.name;
        EXPECT_EQ(target.parts.GetSize(), c.parts) << c.name;
    }
}

TEST_F(TopicFixture, NoteLengthAndLinkCountMustAddUp)
{
    // A negative note length reads as no note; only its four bytes count toward the size.
    QByteArray negative = Int32(46) + QByteArray(40, '\0') + char(0) + char(0) + Int32(-5);
    CTopicBase target(&view, &sheet);
    EXPECT_EQ(ReadBack(target, negative), 46);
    EXPECT_TRUE(target.note.empty());

    // The fields add up to 46 but the record announces 47, so the read is refused.
    QByteArray wrongSize = Int32(47) + QByteArray(40, '\0') + char(0) + char(0) + Int32(0);
    CTopicBase refused(&view, &sheet);
    EXPECT_EQ(ReadBack(refused, wrongSize), -1);
}

// An empty label takes 2 bytes of tag, 4 of size and a body of 74; text adds its length, so "ab"
// announces 76.
TEST_F(TopicFixture, LabelRecordFormAndTolerances)
{
    CTextLabel empty(&view, nullptr);
    const QByteArray bytes = Written(empty);
    ASSERT_EQ(bytes.size(), 80);
    EXPECT_EQ(Int32At(bytes, 2), 74);

    CTextLabel source(&view, nullptr);
    source.SetText("ab");
    source.bulletStyle = 3;
    QByteArray record = Written(source).mid(2); // the reader starts after the tag
    record[record.size() - 2] = 9;              // bullet style 9 reads back as none
    CTextLabel copy(&view, nullptr);
    {
        QBuffer buffer(&record);
        buffer.open(QIODevice::ReadOnly);
        tw::BinaryReader in(buffer);
        EXPECT_EQ(copy.ReadRecord(in), 76);
    }
    EXPECT_EQ(copy.GetText(), "ab");
    EXPECT_EQ(copy.bulletStyle, 0);

    QByteArray mismatched = record;
    // The tag was cut off, so byte 0 is the low byte of the size: 76 becomes 75 while the text
    // still has two bytes.
    mismatched[0] = 75; // size no longer 74 + n
    CTextLabel refused(&view, nullptr);
    QBuffer buffer(&mismatched);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    EXPECT_EQ(refused.ReadRecord(in), -1);
}
