// Topics whose body is an object of another program: the container item's data is kept byte for byte
// through reading, saving, copying and cloning, its own fields are read from the end of it, and the part
// draws a placeholder of its extent naming the object's type.
#include "model/OleItemObject.h"
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"
#include "platform/DeviceContext.h"
#include "support/HostileDocuments.h"
#include "support/RecordBytes.h"
#include "support/TestImages.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Builds one-topic documents whose body is a hand-made embedded item, then checks what opening,
// drawing, resizing, undoing and saving make of it. ItemData makes the item's bytes,
// DocumentWithItem wraps them in a record inside a topic, and OpenedDocument loads the result;
// other tests work on a CLoomworkCntrItem or COleItemObject directly. The numbers in ItemData's
// tail and the topic's rectangle are repeated in the expectations, so they have to change
// together. Program() is state that outlives a test, so it is reset before and after each one.
class EmbeddedObject : public ::testing::Test {
protected:
    void SetUp() override { Program().Reset(); }
    void TearDown() override { Program().Reset(); }
};

// Item data as a container stores it: the class library's item data with the object's storage, whose
// type stream names it, then the container item's marker and five pairs.
QByteArray ItemData(const QByteArray& typeName, bool withFields = true)
{
    Bytes data;
    data.I16(1).I32(7).Zeros(40); // item type, number and the storage's head
    data.Append(QByteArray("\x01\x00\xFE\xFF\x03\x0A\x00\x00\xFF\xFF\xFF\xFF", 12)).Zeros(16);
    // The stored length counts the terminating zero, so "Paint" is written as 6, five letters and
    // the zero.
    data.I32(int32_t(typeName.size() + 1)).Append(typeName).I8(0).Zeros(30);
    // A 16-bit marker and ten 32-bit numbers, 42 bytes in all: the position (10, -10), two zero
    // pairs, the content's display size (200, -100) and its extent (5080, 2540). Without them the
    // data ends in the zeros above, which a reader must not take for fields.
    if (withFields)
        data.I16(0x5500).I32(10).I32(-10).I32(0).I32(0).I32(0).I32(0).I32(200).I32(-100).I32(5080).I32(2540);
    return data.Get();
}

// The stored length is passed apart from the data so that a test can make the two disagree.
QByteArray DocumentWithItem(const QByteArray& itemData, int32_t storedLength)
{
    hostile::TopicFields topic;
    // 200 by 100 units, the same as the display size in ItemData, so a change of the item's size
    // can be compared directly with the topic's rectangle.
    topic.rect = {100, 100, 300, 200};
    topic.partCount = 1;
    topic.parts = Bytes().I16(KIND_OLE_ITEM).I32(storedLength).Append(itemData).Get();
    return hostile::Document(hostile::TopicRecord(topic));
}

} // namespace

TEST_F(EmbeddedObject, OpensWithItsFieldsDrawsAPlaceholderAndSavesTheSameBytes)
{
    const QByteArray data = ItemData("Microsoft Graph Chart");
    const QByteArray bytes = DocumentWithItem(data, int32_t(data.size()));
    OpenedDocument opened(bytes);
    ASSERT_EQ(opened.result, 0);
    auto* topic = opened.sheet.topics.ItemAt<CTopic>(0);
    auto* item = dynamic_cast<COleItemObject*>(topic->GetBodyPart());
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->clientItem, nullptr);
    const CLoomworkCntrItem& fields = *item->clientItem;
    EXPECT_EQ(fields.Store(), data.toStdString());
    EXPECT_EQ(fields.libraryData, data.left(data.size() - CLoomworkCntrItem::kFieldsSize).toStdString());
    EXPECT_EQ(item->rect, topic->rect);
    EXPECT_EQ(fields.TypeName(), "Microsoft Graph Chart");
    EXPECT_EQ(fields.position, (tw::Point{10, -10}));
    EXPECT_EQ(fields.contentDisplaySize, (tw::Size{200, -100}));
    EXPECT_EQ(fields.contentExtent, (tw::Size{5080, 2540}));

    // The item's record is written back as read, and from then on the document saves to its own bytes.
    const QByteArray saved = opened.Saved();
    // The search covers kind, length and data as one run, so a changed length or a byte put
    // between them fails as well.
    EXPECT_NE(saved.indexOf(Bytes().I16(KIND_OLE_ITEM).I32(int32_t(data.size())).Append(data).Get()), -1);
    EXPECT_EQ(OpenedDocument(saved).Saved(), saved);

    QImage canvas = WhiteImage(400, 300);
    {
        // The inner block ends the device context before the canvas is saved and its pixels are
        // read.
        tw::DeviceContext dc(&canvas);
        item->Draw(dc, 0, 0);
    }
    canvas.save(QStringLiteral("/tmp/tw-embedded-placeholder.png"));
    // Grey inside, a darker edge on the rectangle, the type name's ink in the middle.
    EXPECT_EQ(canvas.pixel(110, 190), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(canvas.pixel(100, 150), qRgb(0x80, 0x80, 0x80));
    // One pixel left of the rectangle is still white: the edge is drawn inside it, not around it.
    EXPECT_EQ(canvas.pixel(99, 150), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_TRUE(HasInk(canvas, QRect(120, 130, 160, 30)));
}

TEST_F(EmbeddedObject, DataWithoutATypeNameDrawsAnEmptyPlaceholder)
{
    CLoomworkCntrItem item;
    // No bytes at all, bytes without the type stream's marker, and a well-formed stream whose name
    // is too long: 200 characters count as no name, while the 21 of "Microsoft Graph Chart" are
    // read.
    for (const QByteArray& data : {QByteArray(), QByteArray(60, '\x01'), ItemData(QByteArray(200, 'x'))}) {
        item.libraryData = data.toStdString();
        EXPECT_EQ(item.TypeName(), "") << data.size();
    }
}

TEST_F(EmbeddedObject, ReadingWithoutADocumentPassesTheItemOver)
{
    const QByteArray data = ItemData("Paint");
    QByteArray bytes = DocumentWithItem(data, int32_t(data.size()));
    DocumentFileData preview;
    FakeMapView window{{1, 1}};
    CMapSheet sheet;
    // The buffer reads from bytes itself, not from a copy, so bytes has to outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Loading into preview data instead of a document still succeeds: the topic is kept and only
    // its body is left out.
    ASSERT_EQ(sheet.Load(buffer, window, preview), 0);
    ASSERT_EQ(sheet.topics.GetSize(), 1);
    EXPECT_EQ(sheet.topics.ItemAt<CTopic>(0)->GetBodyPart(), nullptr);
}

TEST_F(EmbeddedObject, ARecordThatDoesNotHoldTogetherFailsItsTopic)
{
    // This item is 156 bytes long with its fields starting at 114. A stored length of 153 puts the
    // last 42 bytes at 111, among the zeros, where no marker stands.
    const QByteArray data = ItemData("Paint");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"length beyond the file", DocumentWithItem(data, 1 << 30)},
        {"negative length", DocumentWithItem(data, -1)},
        {"length shorter than the data", DocumentWithItem(data, int32_t(data.size()) - 3)},
        {"no container fields", DocumentWithItem(ItemData("Paint", false), int32_t(ItemData("Paint", false).size()))},
        {"empty", DocumentWithItem({}, 0)},
    };
    for (const auto& c : cases) {
        OpenedDocument opened(c.bytes);
        EXPECT_EQ(opened.result, CMapSheet::kLoadDamaged) << c.name;
        // The whole topic goes, not just its body.
        EXPECT_TRUE(opened.sheet.topics.IsEmpty()) << c.name;
    }
}

TEST_F(EmbeddedObject, AnItemWithoutDataWritesAnEmptyRecordAndFails)
{
    COleItemObject item(nullptr, nullptr);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    // The result is 0 although six bytes are written, the kind and a zero length, so the return
    // value is no count of bytes.
    EXPECT_EQ(item.WriteRecord(out), 0);
    EXPECT_EQ(bytes, Bytes().I16(KIND_OLE_ITEM).I32(0).Get());
    EXPECT_FALSE(item.HasRecordContent());
}

// With no earlier extent, 2540 extent units make 100 display units and fractions are cut: 253
// gives 9.96, so 9. With one, the shown size is scaled by new over old extent and rounded to
// nearest: 100 * 1000 / 3000 gives 33, and -100 * 2000 / 3000 gives -67. Heights stay negative
// throughout.
TEST_F(EmbeddedObject, TheItemsSizeFollowsTheExtentItsObjectReports)
{
    const struct {
        const char* what;
        uint32_t aspect;
        tw::Size storedExtent;
        tw::Size shown;                  // the display size before
        std::optional<tw::Size> reported;
        bool changed;
        tw::Size shownAfter;
    } cases[] = {
        {"a first extent", CLoomworkCntrItem::kContentAspect, {}, {}, tw::Size{5080, 2540}, true, {200, -100}},
        {"a first extent in part units", CLoomworkCntrItem::kContentAspect, {}, {}, tw::Size{253, 509}, true, {9, -20}},
        {"a wider and lower object", CLoomworkCntrItem::kContentAspect, {5080, 2540}, {200, -100},
         tw::Size{10160, 1270}, true, {400, -50}},
        {"a ratio that rounds", CLoomworkCntrItem::kContentAspect, {3000, 3000}, {100, -100}, tw::Size{1000, 2000},
         true, {33, -67}},
        {"the same extent", CLoomworkCntrItem::kContentAspect, {5080, 2540}, {200, -100}, tw::Size{5080, 2540}, false,
         {200, -100}},
        {"no extent cached", CLoomworkCntrItem::kContentAspect, {5080, 2540}, {200, -100}, std::nullopt, false,
         {200, -100}},
        {"the icon", CLoomworkCntrItem::kIconAspect, {1270, 1270}, {32, -32}, tw::Size{2540, 2540}, true, {64, -64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLoomworkCntrItem item;
        // Set before the sizes, because the setters below store into the pair that the aspect
        // selects.
        item.drawAspect = c.aspect;
        item.SetExtent(c.storedExtent.cx, c.storedExtent.cy);
        item.SetDisplaySize(c.shown.cx, c.shown.cy);
        EXPECT_EQ(item.UpdateExtent(c.reported), c.changed);
        EXPECT_EQ(item.GetDisplaySize(), c.shownAfter);
        // The reported extent is dereferenced only in rows that expect a change; the row without
        // one expects none.
        EXPECT_EQ(item.GetExtent(), c.changed ? *c.reported : c.storedExtent);
        // The other aspect's pair is left alone.
        const bool icon = c.aspect == CLoomworkCntrItem::kIconAspect;
        EXPECT_EQ(icon ? item.contentDisplaySize : item.iconDisplaySize, tw::Size{});
        EXPECT_EQ(icon ? item.contentExtent : item.iconExtent, tw::Size{});
    }
    CLoomworkCntrItem placed;
    placed.SetDisplaySize(200, -100);
    // The position was not set here, so (10, -10) is its default; the far corner is position plus
    // size, 10 + 200 and -10 - 100.
    EXPECT_EQ(placed.GetItemPosition(), (tw::Rect{10, -10, 210, -110}));
}

TEST_F(EmbeddedObject, ChangedFieldsAreWrittenBackAfterTheLibrarysData)
{
    const QByteArray data = ItemData("Paint");
    std::optional<CLoomworkCntrItem> item = CLoomworkCntrItem::Load(data.toStdString());
    ASSERT_TRUE(item.has_value());
    // Both extents double, so the display size goes from (200, -100) to (400, -200).
    item->UpdateExtent(tw::Size{10160, 5080});
    item->position = {-4, 7};
    const QByteArray expected = data.left(data.size() - CLoomworkCntrItem::kFieldsSize) +
                                Bytes().I16(0x5500).I32(-4).I32(7).I32(0).I32(0).I32(0).I32(0).I32(400).I32(-200)
                                    .I32(10160).I32(5080).Get();
    EXPECT_EQ(QByteArray::fromStdString(item->Store()), expected);
    // One byte less moves the assumed start of the fields off the marker; the next check has too
    // few bytes to hold the fields at all.
    EXPECT_FALSE(CLoomworkCntrItem::Load(data.left(data.size() - 1).toStdString()).has_value());
    EXPECT_FALSE(CLoomworkCntrItem::Load(std::string(CLoomworkCntrItem::kFieldsSize - 1, '\0')).has_value());
}

TEST_F(EmbeddedObject, ANewExtentResizesItsTopicAndOnlyTheCanvasAndSelectionAreUndone)
{
    const QByteArray data = ItemData("Paint");
    OpenedDocument opened(DocumentWithItem(data, int32_t(data.size())));
    ASSERT_EQ(opened.result, 0);
    auto* topic = opened.sheet.topics.ItemAt<CTopic>(0);
    auto* item = static_cast<COleItemObject*>(topic->GetBodyPart());
    ASSERT_EQ(topic->rect, (tw::Rect{100, 100, 300, 200}));
    topic->Select(1, 0, 0);
    opened.sheet.selection.Add(topic);
    const int32_t steps = opened.sheet.undoSteps.GetSize();
    // Drops the updates recorded so far, so that the first entry below comes from the new extent.
    opened.view.backBufferUpdates.clear();

    item->UpdateExtent(tw::Size{10160, 5080}); // twice as large: 400 x 200 map units
    // The top left corner stays in place and the right and bottom edges move.
    EXPECT_EQ(topic->rect, (tw::Rect{100, 100, 500, 300}));
    EXPECT_EQ(item->rect, topic->rect);
    EXPECT_EQ(opened.sheet.undoSteps.GetSize(), steps + 1); // the selection's snapshot
    ASSERT_FALSE(opened.view.backBufferUpdates.empty());
    EXPECT_EQ(opened.view.backBufferUpdates[0], (tw::Rect{100, 100, 300, 200})); // the old place is repainted

    // An extent it already has changes nothing and records nothing.
    item->UpdateExtent(tw::Size{10160, 5080});
    EXPECT_EQ(opened.sheet.undoSteps.GetSize(), steps + 1);
    // The saved item carries the new size; undo leaves it, as the size was never recorded.
    const QByteArray saved = opened.Saved();
    EXPECT_NE(saved.indexOf(Bytes().I32(400).I32(-200).I32(10160).I32(5080).Get()), -1);
    // This step takes back only the selection's snapshot, so the larger rectangle remains and the
    // topic is still selected.
    ASSERT_EQ(opened.sheet.UndoRedo(1), 1);
    EXPECT_EQ(topic->rect, (tw::Rect{100, 100, 500, 300}));
    EXPECT_TRUE(topic->IsSelected());
}
