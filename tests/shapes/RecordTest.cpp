/*
 * Shapes are written to bytes, read back and compared, and records altered by hand show what the
 * reader accepts, skips or refuses. A record is a 10-byte header of tag, body size and shape kind,
 * then a 44-byte body, an optional 20-byte gradient block and, for adjustable kinds, 12 bytes with
 * a point count and a point. Write and Read wrap the shape's own methods, and Patch changes single
 * fields between the two. Further tests cover the factory that turns a kind into an object, the
 * ways of copying a shape, and the colours a new shape starts with.
 */
#include "platform/BinaryStream.h"
#include "shapes/AdjustableShape.h"
#include "shapes/FlowchartShapes.h"
#include "shapes/Orientation.h"
#include "ShapeTestSupport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPalette>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Returns the whole record, header included. The optional result receives what WriteRecord
// returned, which is not the length of these bytes: it leaves out the header and the adjustable
// part.
QByteArray Write(CNodeShape& shape, int32_t* result = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    const int32_t written = shape.WriteRecord(out);
    if (result)
        *result = written;
    return bytes;
}

// The bodySize is the size the header announces, consumed is what ReadRecord returned (-1 for a
// failed record), and position is where the stream stood afterwards, counted from the start of the
// header.
struct ReadResult {
    std::unique_ptr<CNodeShape> shape;
    int32_t bodySize = 0;
    int32_t consumed = 0;
    int64_t position = 0;
};

// Reads a record as the topic's part reader does: tag, body size, shape kind, then the shape's reader.
ReadResult Read(const QByteArray& bytes)
{
    // QBuffer takes a pointer to a non-const array, so it is given a copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    int16_t tag = 0;
    int32_t kind = 0;
    ReadResult result;
    // The fields must be read in this order, and a failure stops the chain. EXPECT is used because
    // GoogleTest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(in.ReadI16(tag) && in.ReadI32(result.bodySize) && in.ReadI32(kind));
    EXPECT_EQ(tag, KIND_NODE_SHAPE);
    result.shape = MakeShape(kind);
    if (result.shape)
        result.consumed = result.shape->ReadRecord(in, result.bodySize);
    // Taken after a failure too, so that callers can check how far a refused record was read.
    result.position = in.Position();
    return result;
}

// The offset counts from the start of the record, and T sets how many bytes are overwritten, so it
// must match the stored field. Nothing checks the offset against the array's size.
template <typename T> void Patch(QByteArray& bytes, int offset, T value)
{
    qToLittleEndian<T>(value, bytes.data() + offset);
}

// Offsets in a whole record: 10 bytes of header, then the body.
constexpr int kBodyStart = 10;
// The flags word; its value is 1 when a gradient block follows the body.
constexpr int kFlagsAt = kBodyStart + 40;
// The number of extra bytes after the body: 20 for a gradient block, 0 without one.
constexpr int kExtraAt = kBodyStart + 42;

// Gives a shape values that differ from a new shape's. It expects a fresh shape: from state 0
// composing command n gives state n, so seed 13 yields orientation 5, whereas from another state
// command 5 would change nothing.
void Fill(CNodeShape& shape, int32_t seed)
{
    shape.LayoutRect({seed, 2 * seed, seed + 120, 2 * seed + 70});
    shape.ResetAdjustPoint(shape.rect);
    shape.lineColor = 0x123456 + seed;
    shape.fillColor = 0x00ABCDEF;
    shape.lineWidth = 3;
    shape.lineStyle = 2;
    shape.fillStyle = 5;
    shape.ComposeOrientation(uint8_t(seed % 8));
}

TEST(ShapeRecord, EveryKindRoundTripsWithAndWithoutGradient)
{
    for (int32_t kind : AllShapeKinds())
        for (bool withGradient : {false, true}) {
            // A fresh shape for each pass keeps the gradient and orientation of one pass out of
            // the next.
            auto shape = MakeShape(kind);
            Fill(*shape, kind);
            if (withGradient)
                shape->gradient = {1, 4, 8, 0x102030, 0x405060};
            int32_t written = 0;
            const QByteArray bytes = Write(*shape, &written);
            const int32_t base = withGradient ? 64 : 44;
            const int32_t n = base + (IsAdjustableKind(kind) ? 12 : 0);
            // WriteRecord reports 44 or 64 even for adjustable kinds; GetRecordSize also counts
            // their 12 bytes. An arrow with a gradient thus gives 64 and 76, and 86 bytes in the
            // stream.
            EXPECT_EQ(written, base) << kind;
            EXPECT_EQ(shape->GetRecordSize(), n) << kind;
            ASSERT_EQ(bytes.size(), 10 + n) << kind;
            EXPECT_EQ(qFromLittleEndian<uint16_t>(bytes.constData() + kFlagsAt), withGradient ? 1 : 0);
            EXPECT_EQ(qFromLittleEndian<uint16_t>(bytes.constData() + kExtraAt), withGradient ? 20 : 0);
            if (IsAdjustableKind(kind)) {
                // The adjustable part comes last, after any gradient block, so it is found from
                // the end: count, x, y.
                EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + bytes.size() - 12), 1);
                EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + bytes.size() - 8), shape->GetAdjustPoint(0).x);
                EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + bytes.size() - 4), shape->GetAdjustPoint(0).y);
            }

            const ReadResult back = Read(bytes);
            ASSERT_TRUE(back.shape) << kind;
            EXPECT_EQ(back.consumed, n) << kind;
            EXPECT_EQ(back.shape->shapeKind, kind);
            EXPECT_EQ(back.shape->rect, shape->rect);
            // The record's one rectangle has to fill both rect and baseRect.
            EXPECT_EQ(back.shape->baseRect, shape->rect);
            EXPECT_EQ(back.shape->lineColor, shape->lineColor);
            EXPECT_EQ(back.shape->fillColor, shape->fillColor);
            EXPECT_EQ(back.shape->lineWidth, 3);
            EXPECT_EQ(back.shape->lineStyle, 2);
            EXPECT_EQ(back.shape->fillStyle, 5);
            EXPECT_EQ(back.shape->GetOrientation(), shape->GetOrientation()) << kind;
            EXPECT_EQ(back.shape->gradient, withGradient ? shape->gradient : kShapeGradientDefault) << kind;
            EXPECT_EQ(back.shape->GetAdjustPoint(0), shape->GetAdjustPoint(0)) << kind;
            // The adjustable part has room only for the count and the point, so the constraint
            // must be worked out again on reading.
            if (auto* adjustable = dynamic_cast<CAdjustableShape*>(shape.get())) {
                EXPECT_EQ(static_cast<CAdjustableShape*>(back.shape.get())->constraint, adjustable->constraint) << kind;
            }
        }
}

TEST(ShapeRecord, StoredValuesAreReadWithTheirRules)
{
    auto shape = MakeShape(SHAPE_RECTANGLE);
    shape->fillStyle = kFillNone;
    QByteArray bytes = Write(*shape);
    EXPECT_EQ(Read(bytes).shape->fillStyle, kFillNone); // 16-bit storage, sign-extended

    // The orientation word is at body offset 38. A value outside 0-7 reads as upright.
    Patch<uint16_t>(bytes, kBodyStart + 38, 9);
    EXPECT_EQ(Read(bytes).shape->GetOrientation(), 0);
    // Only the low byte counts: 0x0103 gives 3.
    Patch<uint16_t>(bytes, kBodyStart + 38, 0x0103);
    EXPECT_EQ(Read(bytes).shape->GetOrientation(), 3);
}

TEST(ShapeRecord, SurplusAfterTheBodyIsSkippedAndCounted)
{
    auto shape = MakeShape(SHAPE_DIAMOND);
    shape->gradient = {1, 2, 4, 0x111111, 0x222222};
    QByteArray bytes = Write(*shape);

    // Extra length 28 with the gradient flag: the block is read and 8 further bytes skipped.
    QByteArray longer = bytes + QByteArray(8, '\x7f');
    // Offset 2 is the body size, just after the 16-bit tag. 44 + 20 + 8 = 72, and it has to grow
    // together with the extra length, or the surplus would exceed the announced size.
    Patch<int32_t>(longer, 2, 72);
    Patch<uint16_t>(longer, kExtraAt, 28);
    ReadResult r = Read(longer);
    EXPECT_EQ(r.consumed, 72);
    EXPECT_EQ(r.position, longer.size());
    EXPECT_EQ(r.shape->gradient, shape->gradient);

    // Extra length 20 without the flag: the 20 bytes are skipped and the gradient stays off.
    QByteArray unflagged = bytes;
    Patch<uint16_t>(unflagged, kFlagsAt, 0);
    r = Read(unflagged);
    // 44 + 20: skipped bytes count as consumed, so the caller's size check still holds.
    EXPECT_EQ(r.consumed, 64);
    EXPECT_EQ(r.shape->gradient, kShapeGradientDefault);
}

TEST(ShapeRecord, RecordsThatDoNotFitTheirSizeFail)
{
    auto plain = MakeShape(SHAPE_STAR);
    const QByteArray plainBytes = Write(*plain);
    auto arrow = MakeShape(SHAPE_ARROW_RIGHT);
    arrow->ResetAdjustPoint(arrow->rect);
    const QByteArray arrowBytes = Write(*arrow);

    // The records come in two groups: some make the reader fail with -1, others read well but
    // consume a number that differs from the announced size, which the caller has to notice.
    struct Case {
        const char* name;
        QByteArray bytes;
        int32_t expected; // the consumed count, -1 for a failed record
    };
    std::vector<Case> cases;
    cases.push_back({"body cut short", plainBytes.left(10 + 30), -1});
    {
        QByteArray b = plainBytes;
        Patch<int32_t>(b, 2, 30); // announced size below a body
        cases.push_back({"size below a body", b, -1});
    }
    {
        QByteArray b = plainBytes + QByteArray(6, '\0');
        Patch<int32_t>(b, 2, 50); // more announced than the body says: the caller's size check fails
        cases.push_back({"size above the content", b, 44});
    }
    {
        QByteArray b = plainBytes + QByteArray(200, '\0');
        // The 100 bytes are present in the stream, so it is the announced size of 44 that has to
        // stop the reader, not the end of the data.
        Patch<uint16_t>(b, kExtraAt, 100); // surplus beyond the announced size
        cases.push_back({"surplus beyond the size", b, -1});
    }
    {
        QByteArray b = plainBytes + QByteArray(8, '\0');
        Patch<int32_t>(b, 2, 64);
        Patch<uint16_t>(b, kFlagsAt, 1);
        // Only 8 of the block's 20 bytes follow the body, although the announced size of 64 has
        // room for it.
        Patch<uint16_t>(b, kExtraAt, 20); // gradient block cut short by the data
        cases.push_back({"short gradient block", b, -1});
    }
    {
        QByteArray b = arrowBytes + QByteArray(64, '\0');
        // Offset 10 + 44 is the point count, right after the body, as this arrow has no gradient.
        Patch<int32_t>(b, 10 + 44, 1000); // point count far beyond the body
        cases.push_back({"point count beyond the size", b, -1});
    }
    {
        QByteArray b = arrowBytes;
        Patch<int32_t>(b, 10 + 44, -3);
        cases.push_back({"negative point count", b, -1});
    }
    {
        QByteArray b = arrowBytes;
        // 44 bytes of body and 4 of count make 48, short of the 56 announced.
        Patch<int32_t>(b, 10 + 44, 0); // no point: fewer bytes than announced
        cases.push_back({"no point", b, 48});
    }
    // The last four bytes are the point's y, so the count and x are read before the data ends.
    cases.push_back({"adjustable cut short", arrowBytes.left(arrowBytes.size() - 4), -1});

    for (const Case& c : cases) {
        const ReadResult r = Read(c.bytes);
        ASSERT_TRUE(r.shape) << c.name;
        EXPECT_EQ(r.consumed, c.expected) << c.name;
        // Holds for failed records too: whatever the fields claim, the reader must stay inside 10
        // + bodySize.
        EXPECT_LE(r.position, 10 + int64_t(std::max(r.bodySize, 0))) << c.name << ": read past the body";
    }
}

// A count of 5 would ask for 40 bytes of points, but one point is read: 44 + 4 + 8 = 56. Reading
// must also carry the point over into the corner sizes.
TEST(ShapeRecord, RoundedRectangleReadsOnePointWhateverTheCount)
{
    auto shape = MakeShape(SHAPE_ROUND_RECT);
    shape->LayoutRect({0, 0, 100, 60});
    shape->SetAdjustPoint(0, 12, 7);
    QByteArray bytes = Write(*shape);
    Patch<int32_t>(bytes, 10 + 44, 5);
    const ReadResult r = Read(bytes);
    EXPECT_EQ(r.consumed, 56);
    auto* round = static_cast<CShapeRoundRect*>(r.shape.get());
    EXPECT_EQ(round->GetAdjustPoint(0), (tw::Point{12, 7}));
    EXPECT_EQ(round->cornerWidth, 12);
    EXPECT_EQ(round->cornerHeight, 7);
}

TEST(ShapeRecord, TurnedShapeReadBackDragsInTheQuarterWhereItsHandleIs)
{
    auto arrow = MakeShape(SHAPE_ARROW_RIGHT);
    arrow->LayoutRect({0, 0, 100, 60});
    arrow->ResetAdjustPoint(arrow->rect);
    arrow->ComposeOrientation(ORIENT_TURN_RIGHT);
    const ReadResult r = Read(Write(*arrow));
    auto* back = static_cast<CAdjustableShape*>(r.shape.get());
    EXPECT_EQ(back->constraint, 9); // upper half turned right: the right half
    back->SetActiveHandle(0);
    back->DragHandle(0, {10, 10});
    // The pointer's x of 10 lies left of the centre, so the handle stops at 50; its y of 10 is
    // taken as it is.
    EXPECT_EQ(back->GetAdjustPoint(0), (tw::Point{50, 10}));
}

TEST(ShapeRecord, FactoryKnowsExactlyTheShapeKinds)
{
    const std::vector<int32_t> known = AllShapeKinds();
    RecordingView view;
    PartOwner topic;
    // The range runs past both ends of the known kinds, so gaps and neighbouring numbers must give
    // null as well.
    for (int32_t kind = -2; kind <= 100; ++kind) {
        std::unique_ptr<CNodeShape> shape(CreateNodeShape(kind, &view, &topic));
        const bool expected = std::find(known.begin(), known.end(), kind) != known.end();
        ASSERT_EQ(shape != nullptr, expected) << kind;
        if (!shape)
            continue;
        EXPECT_EQ(shape->shapeKind, kind);
        EXPECT_EQ(shape->kind, KIND_NODE_SHAPE);
        EXPECT_EQ(shape->view, &view);
        EXPECT_EQ(shape->owner, &topic);
        EXPECT_EQ(shape->rect, (tw::Rect{0, 0, 24, 24}));
        EXPECT_EQ(shape->lineWidth, 0);
        EXPECT_EQ(shape->lineStyle, 0);
        EXPECT_EQ(shape->fillStyle, kFillSolid);
        EXPECT_EQ(shape->GetOrientation(), 0);
        EXPECT_EQ(shape->gradient, kShapeGradientDefault);
        EXPECT_EQ(dynamic_cast<CAdjustableShape*>(shape.get()) != nullptr, IsAdjustableKind(kind)) << kind;
    }
    // The factory sets the owner but does not add the shape to its parts; the caller holds the
    // object.
    EXPECT_TRUE(topic.parts.GetSize() == 0);
}

TEST(ShapeRecord, CopiesAndClones)
{
    auto source = MakeShape(SHAPE_ARROW_LEFT);
    Fill(*source, 3);
    source->gradient = {1, 1, 2, 7, 9};
    // A new shape has no active handle (-1), so setting one here shows which copy takes it over.
    source->SetActiveHandle(0);

    auto values = MakeShape(SHAPE_ARROW_LEFT);
    values->ComposeOrientation(ORIENT_FLIP_VERTICAL);
    // CopyValues takes geometry, gradient and adjust point, but leaves the target's orientation
    // and active handle alone.
    values->CopyValues(*source);
    EXPECT_EQ(values->GetOrientation(), 6); // orientation is not a value
    EXPECT_EQ(values->rect, source->rect);
    EXPECT_EQ(values->gradient, source->gradient);
    EXPECT_EQ(values->GetAdjustPoint(0), source->GetAdjustPoint(0));
    EXPECT_EQ(values->GetActiveHandle(), -1);

    auto full = MakeShape(SHAPE_ARROW_LEFT);
    // CopyFrom also takes orientation, active handle and constraint.
    full->CopyFrom(*source);
    EXPECT_EQ(full->GetOrientation(), 3);
    EXPECT_EQ(full->GetActiveHandle(), 0);
    EXPECT_EQ(static_cast<CAdjustableShape*>(full.get())->constraint, static_cast<CAdjustableShape*>(source.get())->constraint);

    // A process symbol clones into a rectangle object that keeps kind 63, and reads back as a process.
    RecordingView view;
    PartOwner topic;
    auto process = MakeShape(SHAPE_FLOW_PROCESS, &view);
    Fill(*process, 4);
    process->CloneInto(&topic);
    ASSERT_EQ(topic.parts.GetSize(), 1);
    auto* clone = topic.parts.ItemAt<CNodeShape>(0);
    // typeid on the dereferenced pointer compares the exact class, which a dynamic_cast would not.
    EXPECT_EQ(typeid(*clone), typeid(CShapeRectangle));
    EXPECT_EQ(clone->shapeKind, SHAPE_FLOW_PROCESS);
    EXPECT_EQ(clone->owner, &topic);
    EXPECT_EQ(clone->view, &view);
    EXPECT_EQ(clone->GetOrientation(), process->GetOrientation());
    const ReadResult back = Read(Write(*clone));
    // The record stores the kind, not the class, so reading makes the class the factory assigns to
    // 63.
    EXPECT_EQ(typeid(*back.shape), typeid(CShapeFlowProcess));

    for (int32_t kind : AllShapeKinds()) {
        auto shape = MakeShape(kind);
        Fill(*shape, kind);
        shape->CloneInto(&topic);
        auto* copy = topic.parts.ItemAt<CNodeShape>(topic.parts.GetSize() - 1);
        EXPECT_EQ(copy->shapeKind, kind);
        // Equal bytes cover every stored field at once, including the adjustable part.
        EXPECT_EQ(Write(*copy), Write(*shape)) << kind;
    }
    CMapObject noParts;
    process->CloneInto(&noParts); // nothing to append to: nothing made
    process->CloneInto(nullptr);
}

} // namespace

namespace {

TEST(ShapeRecord, NewShapesTakeTheDesktopColours)
{
    // The palette belongs to the whole application, so it is put back straight after the shape is
    // made and later tests see the old colours.
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::WindowText, QColor(0x11, 0x22, 0x33));
    palette.setColor(QPalette::Base, QColor(0xAA, 0xBB, 0xCC));
    QGuiApplication::setPalette(palette);
    auto shape = MakeShape(SHAPE_CIRCLE);
    QGuiApplication::setPalette(saved);
    // Red 0x11 ends up in the lowest byte. WindowText supplies the line colour and Base the fill.
    EXPECT_EQ(shape->lineColor, 0x332211u); // Windows colours are 0x00BBGGRR
    EXPECT_EQ(shape->fillColor, 0xCCBBAAu);
}

} // namespace
