/*
 * Exercises the body of a topic, the shape or picture at index 0 of its part list: replacing it,
 * undoing and redoing that, and filling it from a library item or a default format. The
 * replacement tests pass a prototype or item, then compare pointers in the list and in the undo
 * step's record. A replaced part moves into the record, and undo and redo exchange it with the one
 * in the list. A filled step goes to the sheet before UndoRedo runs. The remaining tests cover
 * widening, indicator removal and reading written parts back.
 */
#include "PictureTestSupport.h"

#include "model/IndicatorIcon.h"
#include "model/PictureBlock.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "shapes/BasicShapes.h"
#include "shapes/FlowchartShapes.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"
#include "sheet/StyleRecord.h"
#include "support/TreeFixture.h"
#include "ui/ClipartItem.h"

#include <memory>

using namespace picture_test;

namespace {

// Index 0 is where the tests look for the body, so both body helpers insert there while Label
// appends. Parts are made with plain new and left to the topic's list or, once replaced, to an
// undo record.
struct BodyFixture : TreeFixture {
    QTemporaryDir dir;

    // A rectangle shape with a hatch fill and every value set, as the topic's body.
    CNodeShape* HatchedBody(CTopic* topic, bool gradientOn)
    {
        // CreateShape sets the topic as owner but leaves the part list alone, so the shape has to
        // be inserted by hand below.
        CNodeShape* shape = topic->CreateShape(SHAPE_RECTANGLE);
        shape->lineColor = 0x0000FF;
        shape->fillColor = 0x00FF00;
        shape->lineWidth = 3;
        shape->lineStyle = 2;
        shape->fillStyle = 5;
        // The first value is the gradient's switch: 2 for on, 0 for off. The other four stay
        // filled in both cases, so a test can tell whether they were taken over with the switch
        // off.
        shape->gradient = {gradientOn ? 2 : 0, 2, 4, 0x123456, 0x654321};
        shape->orientation = 1;
        shape->rect = topic->rect;
        topic->parts.InsertAt(0, shape);
        return shape;
    }
    CPicturePart* PictureBody(CTopic* topic)
    {
        auto* picture = new CPicturePart(&view, topic);
        EXPECT_NE(picture->LoadFromFile(WriteFile(dir, "body.png", Encoded(Quartered(), "png"))), nullptr);
        // Set after the load, because loading sizes the rectangle to the image, 40 by 20 here, and
        // would overwrite the topic's rectangle.
        picture->rect = topic->rect;
        topic->parts.InsertAt(0, picture);
        return picture;
    }
    CTextLabel* Label(CTopic* topic)
    {
        auto* label = new CTextLabel(&view, topic);
        label->rect = {0, 0, 40, 16};
        topic->parts.Add(label);
        return label;
    }
    // The only record of a step, as a picture-part record.
    static PicturePartRecord* OnlyRecord(CUndoStep& step)
    {
        // A wrong count fails the test and gives null; a record of another type gives null without
        // a message. Callers that read a member at once depend on there being exactly one
        // PicturePartRecord.
        EXPECT_EQ(step.GetSize(), 1);
        return step.GetSize() == 1 ? dynamic_cast<PicturePartRecord*>(step.RecordAt(0)) : nullptr;
    }
};

} // namespace

// The outline comes from the prototype; line colour, width and style, fill colour and orientation
// come from the old shape. Fill style 5 is the exception: the new body is filled solid.
TEST_F(BodyFixture, NewOutlineKeepsTheOldLookWithoutTheHatch)
{
    for (bool gradientOn : {true, false}) {
        SCOPED_TRACE(gradientOn);
        CTopic* topic = Root({100, 100, 220, 160});
        CNodeShape* old = HatchedBody(topic, gradientOn);
        Label(topic);
        auto ellipse = std::unique_ptr<CNodeShape>(CreateNodeShape(SHAPE_CIRCLE, &view, nullptr));
        // The four values after the first differ from the old shape's, so the comparison below
        // shows which shape they came from.
        ellipse->gradient = {2, 1, 1, 0xFFFFFF, 0};

        auto* step = new CUndoStep;
        EXPECT_EQ(topic->ReplaceBodyPart(ellipse.get(), step), 1);
        auto* body = dynamic_cast<CShapeCircle*>(topic->parts.ItemAt<CMapObject>(0));
        ASSERT_NE(body, nullptr);
        // The body is a copy. The prototype stays the caller's, and its unique_ptr can delete it
        // without touching the topic.
        EXPECT_NE(body, ellipse.get());
        EXPECT_EQ(body->owner, topic);
        EXPECT_EQ(body->shapeKind, SHAPE_CIRCLE);
        EXPECT_EQ(body->lineColor, 0x0000FFu);
        EXPECT_EQ(body->fillColor, 0x00FF00u);
        EXPECT_EQ(body->lineWidth, 3);
        EXPECT_EQ(body->lineStyle, 2);
        EXPECT_EQ(body->fillStyle, kFillSolid);
        // With the old gradient on, its whole block is taken. With it off, just the switch comes
        // across: 0 from the old shape, then 1, 1, 0xFFFFFF, 0 from the prototype.
        EXPECT_EQ(body->gradient, gradientOn ? (GradientBlock{2, 2, 4, 0x123456, 0x654321})
                                             : (GradientBlock{0, 1, 1, 0xFFFFFF, 0}));
        EXPECT_EQ(body->GetOrientation(), 1);
        EXPECT_EQ(body->rect, topic->rect);
        EXPECT_EQ(body->baseRect, topic->rect);
        EXPECT_EQ(topic->parts.GetSize(), 2);
        // Out of the list but still alive: the record holds the old shape, so that undo can put it
        // back.
        EXPECT_EQ(topic->parts.Find(old), -1);

        PicturePartRecord* record = OnlyRecord(*step);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->topicIndex, topic->GetListIndex());
        EXPECT_EQ(record->part, old);
        // After the push the step is the sheet's, which is why it is made with new and not deleted
        // here.
        EXPECT_EQ(sheet.PushUndoStep(step), 1);
    }
}

TEST_F(BodyFixture, ShapeNumbersWithoutClassChangeNothing)
{
    CTopic* topic = Root({0, 0, 100, 40});
    CNodeShape* old = HatchedBody(topic, false);
    for (int32_t kind : {10, 17, 77}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(topic->CreateShape(kind), nullptr);
        auto prototype = std::unique_ptr<CNodeShape>(CreateNodeShape(SHAPE_RECTANGLE, &view, nullptr));
        // The object remains a rectangle and just its number changes, so the refusal must come
        // from shapeKind and not from the C++ class.
        prototype->shapeKind = kind;
        CUndoStep step;
        EXPECT_EQ(topic->ReplaceBodyPart(prototype.get(), &step), 0);
        EXPECT_TRUE(step.IsEmpty());
        EXPECT_EQ(topic->parts.GetSize(), 1);
        // Compared by pointer: an equal copy in its place would mean the old body had been touched
        // before the refusal.
        EXPECT_EQ(topic->parts.GetAt(0), old);
    }
    // 63 does have a class. The new shape knows its owner but is not in the part list, so the
    // unique_ptr has to delete it.
    std::unique_ptr<CNodeShape> process(topic->CreateShape(63));
    EXPECT_NE(dynamic_cast<CShapeFlowProcess*>(process.get()), nullptr);
    EXPECT_EQ(process->owner, topic);
    EXPECT_EQ(topic->ReplaceBodyPart(nullptr, nullptr), 0);
}

// One record serves both directions by holding whichever body is not in the list: the old shape
// after the change, the picture after undo, the shape again after redo. The label must stay at
// index 1 through the exchange.
TEST_F(BodyFixture, UndoAndRedoExchangeTheBody)
{
    CTopic* topic = Root({100, 100, 220, 160});
    CNodeShape* old = HatchedBody(topic, true);
    CTextLabel* label = Label(topic);
    CClipartItem item(WriteFile(dir, "clip.png", Encoded(Quartered(8, 6), "png")));

    auto* step = new CUndoStep;
    ASSERT_EQ(topic->SetBodyFromLibraryItem(&item, step), 1);
    auto* picture = dynamic_cast<CPicturePart*>(topic->parts.ItemAt<CMapObject>(0));
    ASSERT_NE(picture, nullptr);
    // The library picture takes the topic's rectangle, not its own size, and no orientation.
    EXPECT_EQ(picture->rect, topic->rect);
    EXPECT_EQ(picture->GetImageSize(), (tw::Size{8, 6}));
    EXPECT_EQ(picture->orientation, 0);
    EXPECT_EQ(picture->owner, topic);
    ASSERT_EQ(OnlyRecord(*step)->part, old);
    ASSERT_EQ(sheet.PushUndoStep(step), 1);

    // The argument picks the direction: 1 undoes, 0 redoes. The step survives both, moving between
    // the sheet's stacks, so it can still be read through the pointer.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(topic->parts.GetAt(0), old);
    EXPECT_EQ(topic->parts.GetAt(1), label);
    EXPECT_EQ(topic->parts.GetSize(), 2);
    EXPECT_EQ(OnlyRecord(*step)->part, picture);

    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(topic->parts.GetAt(0), picture);
    EXPECT_EQ(topic->parts.GetSize(), 2);
    EXPECT_EQ(OnlyRecord(*step)->part, old);

    // Undone again and then replaced by a new change, the step leaves the redo stack holding the
    // picture, which goes with it.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    // Once this step is pushed, neither the earlier step nor the picture may be read again, since
    // a new change empties the redo stack. The widening is there to give the new step a record.
    auto* next = new CUndoStep;
    topic->WidenBy(10, next, false);
    ASSERT_EQ(sheet.PushUndoStep(next), 1);
    EXPECT_TRUE(sheet.redoSteps.IsEmpty());
    // The last undo had put the old shape back in the list, so it outlives the discarded step.
    EXPECT_EQ(topic->parts.GetAt(0), old);
}

// A label is no body, so the diamond goes in front of it and replaces nothing. The null part in
// the record stands for that: undo takes the diamond out and puts nothing in, leaving the label
// alone in the list.
TEST_F(BodyFixture, BodyForATopicThatHadNone)
{
    CTopic* topic = Root({0, 0, 80, 30});
    CTextLabel* label = Label(topic);
    auto prototype = std::unique_ptr<CNodeShape>(CreateNodeShape(SHAPE_DIAMOND, &view, nullptr));
    prototype->lineColor = 0x336699;
    prototype->orientation = 2;

    auto* step = new CUndoStep;
    ASSERT_EQ(topic->ReplaceBodyPart(prototype.get(), step), 1);
    auto* diamond = dynamic_cast<CShapeDiamond*>(topic->parts.ItemAt<CMapObject>(0));
    ASSERT_NE(diamond, nullptr);
    // Without an old shape the prototype's own values and orientation carry over.
    EXPECT_EQ(diamond->lineColor, 0x336699u);
    EXPECT_EQ(diamond->GetOrientation(), 2);
    EXPECT_EQ(OnlyRecord(*step)->part, nullptr);
    ASSERT_EQ(sheet.PushUndoStep(step), 1);

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(topic->parts.GetSize(), 1);
    EXPECT_EQ(topic->parts.GetAt(0), label);
    EXPECT_EQ(OnlyRecord(*step)->part, diamond);
    // Redo puts the same diamond back, not a new copy, so the pointer taken before the undo is
    // still good.
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(topic->parts.GetAt(0), diamond);
}

// The rows must be refused before the old body is touched: result 0, an empty step and the same
// picture object at index 0.
TEST_F(BodyFixture, LibraryFileThatDoesNotLoadKeepsThePicture)
{
    CTopic* topic = Root({0, 0, 80, 30});
    CPicturePart* picture = PictureBody(topic);
    // The file exists and its name says PNG, so the load has to fail on the content.
    const QString notAPicture = WriteFile(dir, "readme.png", "not a picture");
    struct Case {
        const char* what;
        int32_t kind;
        QString path;
    };
    const Case cases[] = {
        {"missing file", KIND_PICTURE, dir.filePath("gone.png")},
        {"file without a picture", KIND_PICTURE, notAPicture},
        {"metafile item", KIND_METAFILE, dir.filePath("clip.emf")},
        {"another kind", KIND_TEXT_LABEL, notAPicture},
        {"shape item without a shape", KIND_NODE_SHAPE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CClipartItem item(c.path);
        // Setting the kind afterwards lets a row pair a path with a kind that does not fit it,
        // such as the text file under KIND_TEXT_LABEL.
        item.kind = c.kind;
        // It can live on the stack because a refused change leaves it empty and it is not pushed.
        CUndoStep step;
        EXPECT_EQ(topic->SetBodyFromLibraryItem(&item, &step), 0);
        EXPECT_TRUE(step.IsEmpty());
        EXPECT_EQ(topic->parts.GetSize(), 1);
        EXPECT_EQ(topic->parts.GetAt(0), picture);
    }
    EXPECT_EQ(topic->SetBodyFromLibraryItem(nullptr, nullptr), 0);
}

TEST_F(BodyFixture, ShapeItemReplacesAPictureWithoutRecording)
{
    CTopic* topic = Root({10, 10, 90, 50});
    PictureBody(topic);
    CClipartItem item;
    item.kind = KIND_NODE_SHAPE;
    // The item owns this shape and lends it as the prototype, so it must outlive the call that
    // reads it.
    item.displayObject.reset(CreateNodeShape(SHAPE_ROUND_RECT, &view, nullptr));
    EXPECT_EQ(item.GetPrototypeShape(), item.displayObject.get());

    // Without an undo step the picture is deleted at once.
    EXPECT_EQ(topic->SetBodyFromLibraryItem(&item, nullptr), 1);
    EXPECT_EQ(topic->parts.GetSize(), 1);
    auto* shape = dynamic_cast<CShapeRoundRect*>(topic->parts.ItemAt<CMapObject>(0));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->rect, topic->rect);
    EXPECT_TRUE(sheet.undoSteps.IsEmpty());
}

// Old body and prototype both have orientation 1. Taking the prototype's value gives 1, while
// composing the two quarter turns would give 2, so the result shows that the turn was applied
// once.
TEST_F(BodyFixture, PicturePrototypeIsCopiedWithItsOrientationOnce)
{
    CTopic* topic = Root({0, 0, 60, 40});
    HatchedBody(topic, false);
    CPicturePart prototype;
    ASSERT_NE(prototype.LoadFromFile(WriteFile(dir, "p.png", Encoded(Quartered(), "png"))), nullptr);
    prototype.orientation = 1;

    EXPECT_EQ(topic->ReplaceBodyPart(&prototype, nullptr), 1);
    auto* picture = dynamic_cast<CPicturePart*>(topic->parts.ItemAt<CMapObject>(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->orientation, 1);
    EXPECT_EQ(picture->imageBytes, prototype.imageBytes);
    EXPECT_EQ(picture->rect, topic->rect);
    EXPECT_EQ(picture->owner, topic);
    EXPECT_EQ(topic->parts.GetSize(), 1);
}

namespace {

// A part standing in for an indicator of the row.
class IndicatorStandIn : public CMapObject {
public:
    explicit IndicatorStandIn(uint16_t partKind)
    {
        kind = partKind;
        // The width of 13 matters: the removal test below derives the topic's new right edge from
        // it.
        rect = {0, 0, 13, 13};
    }
};

} // namespace

// Removing the 13 wide indicator takes 14 off the right edge, its width and one more: 300 becomes
// 286. The left, top and bottom edges stay, and baseRect follows rect.
TEST_F(BodyFixture, RemovingAnIndicatorNarrowsTheTopic)
{
    CTopic* topic = Root({100, 100, 300, 150});
    Label(topic);
    topic->parts.Add(new IndicatorStandIn(KIND_HYPERLINK_INDICATOR));
    topic->parts.Add(new IndicatorStandIn(KIND_NOTE_INDICATOR));

    topic->RemovePartsOfKind(KIND_HYPERLINK_INDICATOR);
    EXPECT_EQ(topic->FindPart(KIND_HYPERLINK_INDICATOR), nullptr);
    EXPECT_NE(topic->FindPart(KIND_NOTE_INDICATOR), nullptr);
    EXPECT_EQ(topic->rect, (tw::Rect{100, 100, 286, 150}));
    EXPECT_EQ(topic->baseRect, topic->rect);

    // Nothing of that kind: nothing changes.
    topic->RemovePartsOfKind(KIND_SCHEDULE);
    EXPECT_EQ(topic->rect, (tw::Rect{100, 100, 286, 150}));
    // The label and the note indicator are left.
    EXPECT_EQ(topic->parts.GetSize(), 2);
}

// With neither a step nor the last argument set, WidenBy does nothing. Either of them makes it
// act: the flag alone widens without a record, and a step alone widens and records the rectangle.
TEST_F(BodyFixture, WideningRecordsOnlyWithAStep)
{
    CTopic* root = Root({0, 0, 400, 300});
    CTopic* topic = Child(root, {500, 100, 600, 140});
    Label(topic);

    topic->WidenBy(25, nullptr, false);
    EXPECT_EQ(topic->rect, (tw::Rect{500, 100, 600, 140}));

    topic->WidenBy(25, nullptr, true);
    EXPECT_EQ(topic->rect.Width(), 125);

    auto* step = new CUndoStep;
    // A negative amount narrows: 125 - 25 = 100.
    topic->WidenBy(-25, step, false);
    EXPECT_EQ(topic->rect.Width(), 100);
    EXPECT_EQ(topic->baseRect, topic->rect);
    ASSERT_FALSE(step->IsEmpty());
    EXPECT_EQ(step->RecordAt(0)->code, UNDO_SET_RECT);
    ASSERT_EQ(sheet.PushUndoStep(step), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    // Undo goes back to 125 and not to the first width of 100, because the widening made without a
    // step left nothing to undo.
    EXPECT_EQ(topic->rect.Width(), 125);
}

TEST_F(BodyFixture, PartRunReadsPicturesFirstAndLeavesEmptyOnesOut)
{
    CTopicBase source(&view, &sheet);
    source.SetRectAndTracker(10, 20, 110, 60);
    auto* label = new CTextLabel(&view, &source);
    label->SetText("abc");
    source.parts.Add(label);
    auto* picture = new CPicturePart(&view, &source);
    ASSERT_NE(picture->LoadFromFile(WriteFile(dir, "p.png", Encoded(Quartered(), "png"))), nullptr);
    picture->orientation = 7;
    source.parts.Add(picture);
    // Empty pictures, metafiles and indicators write no record.
    source.parts.Add(new CPicturePart(&view, &source));
    source.parts.Add(new CMetafilePart(&view, &source));
    source.parts.Add(new CIndicatorIcon(&view, &source));

    // The writer sits in its own block so that its buffer is closed before the same bytes are
    // opened for reading.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        tw::BinaryWriter out(buffer);
        ASSERT_EQ(source.WriteRecord(out), 1);
    }
    // Byte 44 holds the part count. Five parts were added, but the label and the loaded picture
    // are the two that count.
    EXPECT_EQ(uint8_t(bytes[4 + 40]), 2) << "the part count leaves the empty parts out";

    CTopicBase copy(&view, &sheet);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    ASSERT_EQ(copy.ReadRecord(in), 46);
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(copy.parts.GetSize(), 2);
    // The label was added first, yet the picture comes back at index 0, where a body belongs.
    auto* read = dynamic_cast<CPicturePart*>(copy.parts.ItemAt<CMapObject>(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->owner, &copy);
    EXPECT_EQ(read->orientation, 7);
    // Reading gives the picture its topic's rectangle, 100 by 40, in place of the 40 by 20 it had
    // from loading. The image itself keeps its size.
    EXPECT_EQ(read->rect, (tw::Rect{10, 20, 110, 60}));
    EXPECT_EQ(read->GetImageSize(), (tw::Size{40, 20}));
    EXPECT_NE(copy.GetLabel(), nullptr);
}

TEST_F(BodyFixture, NewTopicsWearTheDefaultPictureTurnedOnce)
{
    CTopic* source = Root({0, 0, 80, 40});
    CPicturePart* picture = PictureBody(source);
    NodeFormatRecord format;
    format.pictureKind = NodeFormatRecord::kPictureRaster;
    // The kind has to be set first, since the capture refuses a part that does not match it.
    ASSERT_EQ(CPictureBlock::CaptureFromPart(&format, picture), 1);
    // The captured picture is unturned, so the turn seen on the new body can come from the format
    // alone.
    format.orientation = 1;

    CTopic* topic = Root({100, 100, 160, 140});
    ASSERT_EQ(topic->ApplyDefaultBody(format), 1);
    auto* body = dynamic_cast<CPicturePart*>(topic->GetBodyPart());
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetImage(), nullptr);
    EXPECT_EQ(body->GetImageSize().cx, 40);
    EXPECT_EQ(body->rect, topic->rect);
    // A reference part: composing 1 onto the starting orientation 0 gives 1. Had the format's turn
    // been applied twice, the body would show 2.
    CPicturePart turned;
    turned.ComposeOrientation(1);
    EXPECT_EQ(body->GetOrientation(), turned.GetOrientation());
}

TEST_F(BodyFixture, ADefaultPictureThatMakesNoImageLeavesNoEmptyBody)
{
    NodeFormatRecord format;
    format.pictureKind = NodeFormatRecord::kPictureRaster;
    format.pictureBlock = std::string(CPictureBlock::kHeaderSize, '\0'); // a total size of 0
    CTopic* topic = Root({0, 0, 60, 30});
    const int32_t partsBefore = topic->parts.GetSize();
    // The result is 1 although no body was made, so a caller learns from the part list, not from
    // the result, whether the topic got one. A format with no picture kind behaves the same way.
    EXPECT_EQ(topic->ApplyDefaultBody(format), 1);
    EXPECT_EQ(topic->parts.GetSize(), partsBefore);
    format.pictureKind = 0;
    EXPECT_EQ(topic->ApplyDefaultBody(format), 1);
    EXPECT_EQ(topic->parts.GetSize(), partsBefore);
}
