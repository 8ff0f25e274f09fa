// Format properties applied to the selection: the value read back, the records written, and undo and
// redo bringing the map back to the same bytes.
#include "model/TopicProperties.h"
#include "shapes/NodeShape.h"
#include "shapes/Orientation.h"
#include "sheet/PropertyRecord.h"
#include "undo/UndoTestSupport.h"

#include <memory>
#include <variant>
#include <vector>

namespace {

// Each test starts with root and child selected in that order, both with a label to format and a
// body shape. A test about one topic narrows the selection with SelectOnly first, because step and
// record counts depend on how many topics are selected.
struct FormatFixture : UndoFixture {
    CTopic* root = nullptr;
    CTopic* child = nullptr;

    void SetUp() override
    {
        UndoFixture::SetUp();
        root = NewMap();
        child = root->AddChildWithText("child", nullptr);
        ASSERT_NE(child, nullptr);
        for (CTopic* topic : {root, child})
            GiveShape(*topic);
        sheet.ClearSelection();
        for (CTopic* topic : {root, child}) {
            topic->Select(1, 0, 0);
            sheet.selection.Add(topic);
        }
    }
    // Adds a round rectangle only when the topic has no shape yet, so a second call changes
    // nothing. The new shape goes in as the first part, and the topic is laid out again over its
    // unchanged rectangle so that the shape is placed too.
    static CNodeShape& GiveShape(CTopic& topic)
    {
        if (!topic.GetNodeShape()) {
            topic.parts.InsertAt(0, topic.CreateShape(SHAPE_ROUND_RECT));
            topic.LayoutRect(topic.rect);
        }
        return *topic.GetNodeShape();
    }
    // Index 0 is the newest step, so at least one step must have been recorded before this is
    // called.
    const CUndoStep& NewestStep() const { return *sheet.undoSteps.ItemAt<CUndoStep>(0); }
    // Applies the property to the selection as one new step; undo and redo give the same bytes.
    void ExpectPropertyRoundTrip(int32_t id, const void* value)
    {
        // The count is taken before the change and compared after the whole round trip: a property
        // set on two topics must make one step, not one per topic.
        const int32_t steps = sheet.undoSteps.GetSize();
        ExpectRoundTrip([&] { sheet.SetSelectionProperty(id, value); });
        EXPECT_EQ(sheet.undoSteps.GetSize(), steps + 1);
    }
};

struct PropertyCase {
    const char* name;
    int32_t id;
    std::variant<int32_t, const char*, GradientBlock> value;
    int32_t expected;                 // read back from both topics; the face is compared as text
    std::vector<uint16_t> codes;      // per topic, after the selection snapshot
};

} // namespace

TEST_F(FormatFixture, EveryPropertyIsReadRecordedUndoneAndRedone)
{
    // Read before any case runs, so the larger and smaller rows can expect two points either side
    // of it. This holds only because each case is undone: after the size row, a map left at 30
    // would give 32 for larger.
    const int32_t size = root->GetFormatProperty(TOPIC_PROP_SIZE);
    // The 0 in the larger and smaller rows is not the amount; the property id alone moves the size
    // by 2. Those rows are read back through their own ids, which must answer with the point size.
    // The gradient row reads back only 0, so FillChangesComeBackWholeInBothDirections checks its
    // contents.
    const std::vector<PropertyCase> cases = {
        {"face", TOPIC_PROP_FACE, "Serif Test", 0, {UNDO_FONT_FACE, UNDO_SET_RECT}},
        {"size", TOPIC_PROP_SIZE, 30, 30, {UNDO_PROPERTY, UNDO_SET_RECT}},
        {"larger", TOPIC_PROP_SIZE_UP, 0, size + 2, {UNDO_PROPERTY, UNDO_SET_RECT}},
        {"smaller", TOPIC_PROP_SIZE_DOWN, 0, size - 2, {UNDO_PROPERTY, UNDO_SET_RECT}},
        {"alignment", TOPIC_PROP_ALIGNMENT, 2, 2, {UNDO_PROPERTY}},
        {"bold", TOPIC_PROP_BOLD, 1, 1, {UNDO_PROPERTY, UNDO_SET_RECT}},
        {"italic", TOPIC_PROP_ITALIC, 1, 1, {UNDO_PROPERTY, UNDO_SET_RECT}},
        {"underline", TOPIC_PROP_UNDERLINE, 1, 1, {UNDO_PROPERTY}},
        {"strike-out", TOPIC_PROP_STRIKE_OUT, 1, 1, {UNDO_PROPERTY}},
        {"outline colour", TOPIC_PROP_OUTLINE_COLOR, 0x0000FF, 0x0000FF, {UNDO_PROPERTY}},
        {"fill colour", TOPIC_PROP_FILL_COLOR, 0x00FF00, 0x00FF00, {UNDO_SHAPE_GEOMETRY}},
        {"background colour", TOPIC_PROP_BACK_COLOR, 0x123456, 0x123456, {UNDO_PROPERTY, UNDO_PROPERTY}},
        {"text colour", TOPIC_PROP_TEXT_COLOR, 0x00AA00, 0x00AA00, {UNDO_PROPERTY}},
        {"outline width", TOPIC_PROP_OUTLINE_WIDTH, 4, 4, {UNDO_PROPERTY}},
        {"outline style", TOPIC_PROP_OUTLINE_STYLE, 2, 2, {UNDO_PROPERTY}},
        {"fill pattern", TOPIC_PROP_FILL_PATTERN, 3, 3, {UNDO_PROPERTY}},
        {"bullets", TOPIC_PROP_BULLETS, 2, 2, {UNDO_PROPERTY, UNDO_SET_RECT}},
        {"gradient", TOPIC_PROP_GRADIENT, GradientBlock{2, 2, 1, 0xFF0000, 0x00FF00}, 0, {UNDO_SHAPE_GEOMETRY}},
        {"no fill", TOPIC_PROP_NO_FILL, 1, 1, {UNDO_SHAPE_GEOMETRY}},
        {"orientation", TOPIC_PROP_ORIENTATION, 1, 1, {UNDO_PROPERTY}},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A face is passed as the text pointer itself, while a number or gradient is passed by
        // address. Taking the address of the face would hand over the bytes of the pointer instead
        // of the name. The held value is a reference into the case, so the address outlives the
        // visit.
        const void* value = std::visit([](const auto& held) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, const char*>)
                return held;
            else
                return &held;
        }, c.value);
        ExpectPropertyRoundTrip(c.id, value);
        for (CTopic* topic : {root, child}) {
            if (c.id == TOPIC_PROP_FACE)
                EXPECT_STREQ(topic->GetTextFormat(), "Serif Test");
            else
                EXPECT_EQ(topic->GetFormatProperty(c.id), c.expected);
        }
        // The selection is recorded once, then all the records of one topic before those of the
        // next. Bold gives UNDO_SELECTION, UNDO_PROPERTY, UNDO_SET_RECT, UNDO_PROPERTY,
        // UNDO_SET_RECT.
        std::vector<uint16_t> expected = {UNDO_SELECTION};
        for (int topicCount = 0; topicCount < 2; ++topicCount)
            expected.insert(expected.end(), c.codes.begin(), c.codes.end());
        std::vector<uint16_t> codes = RecordCodes(NewestStep());
        std::erase(codes, UNDO_CANVAS); // a larger text may grow the canvas
        EXPECT_EQ(codes, expected);
        ASSERT_EQ(sheet.UndoRedo(1), 1); // back to the start for the next case
    }
}

TEST_F(FormatFixture, ABoldOfAnotherWeightIsNotBoldAndAValueAlreadyHeldIsNoStep)
{
    // Bold is read as a weight of exactly 700, not as a threshold: both 600 and 900 read as 0.
    for (const auto& [weight, bold] : {std::pair{600, 0}, std::pair{700, 1}, std::pair{900, 0}}) {
        root->GetLabel()->format.font.weight = weight;
        EXPECT_EQ(root->GetFormatProperty(TOPIC_PROP_BOLD), bold) << weight;
    }
    // At 600 the topic reads as not bold, so setting bold is a real change and stores 700. The
    // second identical command then finds nothing to change on either topic and adds no step.
    root->GetLabel()->format.font.weight = 600;
    const int32_t on = 1;
    sheet.SetSelectionProperty(TOPIC_PROP_BOLD, &on);
    EXPECT_EQ(root->GetLabel()->format.font.weight, 700);
    const int32_t steps = sheet.undoSteps.GetSize();
    sheet.SetSelectionProperty(TOPIC_PROP_BOLD, &on);
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps);
}

TEST_F(FormatFixture, SizeStepsStayWithinTwoToOneHundredFifty)
{
    struct Step {
        int32_t from;
        int32_t id;
        int32_t to;
    };
    // A step that would leave the range is refused whole, not clamped: 149 + 2 = 151 stays at 149
    // rather than becoming 150, and 3 - 2 = 1 stays at 3. Landing on a limit is allowed, as 148 to
    // 150 and 4 to 2 show.
    for (const Step& s : {Step{149, TOPIC_PROP_SIZE_UP, 149}, Step{148, TOPIC_PROP_SIZE_UP, 150},
                          Step{3, TOPIC_PROP_SIZE_DOWN, 3}, Step{4, TOPIC_PROP_SIZE_DOWN, 2}}) {
        root->GetLabel()->SetPointSize(s.from);
        root->SetFormatProperty(s.id, &s.from, nullptr, 0);
        EXPECT_EQ(root->GetFormatProperty(TOPIC_PROP_SIZE), s.to) << s.from;
    }
}

TEST_F(FormatFixture, FillChangesComeBackWholeInBothDirections)
{
    // A gradient on a plain fill, a colour over a hatch and over no fill: each undone and redone
    // brings back the fill style, the colour and the gradient together.
    CNodeShape& shape = *root->GetNodeShape();
    SelectOnly(root);
    const GradientBlock gradient{2, 1, 1, 0xFF0000, 0x0000FF};
    ExpectPropertyRoundTrip(TOPIC_PROP_GRADIENT, gradient.data());
    EXPECT_EQ(shape.gradient, gradient);
    EXPECT_EQ(shape.fillStyle, kFillSolid);

    // The hatch is written straight into the shape, outside any step, so only the step recorded
    // next can bring it back. The round trip ends with the colour applied, which is why one more
    // undo is needed before the old style is checked.
    shape.fillStyle = 5;
    shape.gradient[0] = 0;
    const int32_t green = 0x00FF00;
    ExpectPropertyRoundTrip(TOPIC_PROP_FILL_COLOR, &green);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(shape.fillStyle, 5);

    shape.fillStyle = kFillNone;
    ExpectPropertyRoundTrip(TOPIC_PROP_FILL_COLOR, &green);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(shape.fillStyle, kFillNone);
}

TEST_F(FormatFixture, BackgroundTransparencyFollowsTheColour)
{
    SelectOnly(root);
    CLabelFormat& format = root->GetLabel()->format;
    ASSERT_EQ(format.transparent, 1);
    const int32_t colour = 0x336699;
    sheet.SetSelectionProperty(TOPIC_PROP_BACK_COLOR, &colour);
    EXPECT_EQ(format.transparent, 0);
    // With a step, making the background transparent ignores the value it is given.
    const int32_t zero = 0;
    // The flag goes from 1 to 0 with the colour and back to 1 here, although the value passed is
    // 0. The first undo below returns it to 0, and the second undoes the colour and returns it to
    // 1.
    sheet.SetSelectionProperty(TOPIC_PROP_TRANSPARENT, &zero);
    EXPECT_EQ(format.transparent, 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(format.transparent, 0);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(format.transparent, 1);
}

TEST_F(FormatFixture, OrientationTurnsTheShapeAndAWholeTurnComesBackToNone)
{
    SelectOnly(root);
    // The command is a single byte, so the property must not read more than one byte through the
    // pointer. A 1 turns from the current orientation, which is why four of them end at 0, while a
    // 0 resets it directly.
    const uint8_t right = 1;
    for (int turn = 0; turn < 4; ++turn)
        sheet.SetSelectionProperty(TOPIC_PROP_ORIENTATION, &right);
    EXPECT_EQ(root->GetFormatProperty(TOPIC_PROP_ORIENTATION), 0);
    sheet.SetSelectionProperty(TOPIC_PROP_ORIENTATION, &right);
    const uint8_t none = 0;
    sheet.SetSelectionProperty(TOPIC_PROP_ORIENTATION, &none);
    EXPECT_EQ(root->GetFormatProperty(TOPIC_PROP_ORIENTATION), 0);

    // Without a shape, picture or metafile the topic has no orientation.
    root->DeletePart(root->GetNodeShape());
    root->SetFormatProperty(TOPIC_PROP_ORIENTATION, &right, nullptr, 0);
    EXPECT_EQ(root->GetFormatProperty(TOPIC_PROP_ORIENTATION), 0);
}

// A quarter turn scales the shape's adjust point across a rectangle that is not square, in whole
// pixels, and turning back does not give the same point: undo and redo still give the same bytes.
TEST_F(FormatFixture, TurningAShapeBackKeepsItsAdjustPointExactly)
{
    SelectOnly(child);
    // This pointer still frees its shape when the test ends, so the topic must not keep that
    // object. The shape under test is therefore fetched again from the child after the
    // replacement.
    const std::unique_ptr<CNodeShape> roundRect(child->CreateShape(SHAPE_ROUND_RECT));
    child->ReplaceBodyPart(roundRect.get(), nullptr);
    CNodeShape& shape = *child->GetNodeShape();
    // In a square the scaling would change nothing and the test would prove nothing. In a 60 by 20
    // rectangle, an x of 7 scales to 2 and back to 6, so the point has to be stored, not computed
    // back.
    ASSERT_NE(shape.GetRect().Width(), shape.GetRect().Height());
    for (const tw::Point point : {tw::Point{7, 3}, tw::Point{13, 11}, tw::Point{1, 1}})
        for (const uint8_t command : {ORIENT_TURN_RIGHT, ORIENT_TURN_LEFT, ORIENT_FLIP_VERTICAL}) {
            SCOPED_TRACE(testing::Message() << point.x << ',' << point.y << " command " << int(command));
            shape.SetAdjustPoint(0, point.x, point.y);
            ExpectPropertyRoundTrip(TOPIC_PROP_ORIENTATION, &command);
            // An adjust record stands on each side of the orientation record, so whether the step
            // runs forwards or backwards, one of them comes after the turn.
            EXPECT_EQ(RecordCodes(NewestStep()),
                      (std::vector<uint16_t>{UNDO_SELECTION, UNDO_SHAPE_ADJUST, UNDO_PROPERTY, UNDO_SHAPE_ADJUST}));
            ASSERT_EQ(sheet.UndoRedo(1), 1);
            EXPECT_EQ(shape.GetAdjustPoint(0), point);
        }
}

TEST_F(FormatFixture, AMixedSelectionReportsMixedStates)
{
    const int32_t on = 1;
    child->SetFormatProperty(TOPIC_PROP_BOLD, &on, nullptr, 0);
    const int32_t centre = 1;
    child->SetFormatProperty(TOPIC_PROP_ALIGNMENT, &centre, nullptr, 0);
    sheet.UpdateCommandState();
    // Bold is on for the child only, so it reports 2 for mixed beside 0 for off and 1 for on.
    // Alignment needs 3 for mixed, because 1 and 2 are real alignments.
    EXPECT_EQ(view.commandState.bold, 2);
    EXPECT_EQ(view.commandState.alignment, 3);
    EXPECT_EQ(view.commandState.italic, 0);

    SelectOnly(child);
    sheet.UpdateCommandState();
    EXPECT_EQ(view.commandState.bold, 1);
    EXPECT_EQ(view.commandState.alignment, 1);
}

TEST_F(FormatFixture, ALineStyleOfAParentReachesItsChildrensLinesOnce)
{
    // The child's branch line is selected with its parent: it changes through the parent only.
    child->branchLine.Select(1, 0, 0);
    sheet.selection.Add(&child->branchLine);
    const int32_t width = 6;
    sheet.SetSelectionProperty(LINE_PROP_WIDTH, &width);
    EXPECT_EQ(child->branchLine.GetFormatProperty(LINE_PROP_WIDTH), 6);
    const CUndoStep& step = NewestStep();
    // The line can be reached both through its selected parent and as a selected object itself.
    // Counting the property records that point at it shows whether it was changed twice, which the
    // final width of 6 alone would not reveal.
    int32_t childLineRecords = 0;
    for (int32_t i = 0; i < step.GetSize(); ++i)
        if (auto* record = dynamic_cast<PropertyRecord*>(step.RecordAt(i)); record && record->object == &child->branchLine)
            ++childLineRecords;
    EXPECT_EQ(childLineRecords, 1);
}

TEST_F(FormatFixture, AFaceLongerThanTheFieldIsCutWithoutSplittingACharacter)
{
    // Thirty Latin letters and a double-byte character that would end past the field's 31 bytes.
    const std::string face = std::string(30, 'F') + "\xB0\xA1";
    // Thirty letters and two bytes make 32. Cutting at 31 would keep the first half of the last
    // character, so the whole character is dropped and 30 letters remain.
    sheet.SetSelectionProperty(TOPIC_PROP_FACE, face.c_str());
    EXPECT_EQ(std::string(root->GetTextFormat()), std::string(30, 'F'));
    // Given again, the same long name is no change.
    const int32_t steps = sheet.undoSteps.GetSize();
    // The new name has to be compared in its cut form. Compared at full length, it would differ
    // from the stored 30 letters and make a step every time.
    sheet.SetSelectionProperty(TOPIC_PROP_FACE, face.c_str());
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps);
}
