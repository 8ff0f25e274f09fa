// User icons in a topic's row: where a new icon goes, the widening and the records that bring it back.
#include "IndicatorTestSupport.h"

#include "shapes/BasicShapes.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"

#include <algorithm>

using namespace indicator_test;

namespace {

// A user icon made by the fixture is 24 wide. An add or removal recorded in a step changes the
// topic's width by 25, one more than the icon, so the rectangles expected below differ by that
// amount.
struct IconFixture : PartsFixture {
    // A body shape, the label and an indicator after it: the text is at 1, the end at 3.
    void Furnish(CTopicBase* topic)
    {
        topic->parts.Add(topic->CreateShape(SHAPE_RECTANGLE));
        Label(topic);
        topic->parts.Add(new IndicatorStandIn(KIND_NOTE_INDICATOR));
    }
    // Views a record as an icon record. The cast fits only a record that adds or removes an icon;
    // such a record stands first in its step, so the tests ask for index 0.
    static IconPartRecord& RecordAt(CUndoStep& step, int32_t index)
    {
        return RecordAs<IconPartRecord>(*step.RecordAt(index));
    }
};

} // namespace

TEST_F(IconFixture, PositionFollowsTheSettingAndTheSideOfTheParent)
{
    CTopic* root = Root({400, 400, 500, 440});
    CTopic* right = Child(root, {600, 400, 700, 440});
    CTopic* left = Child(root, {200, 400, 300, 440});
    CTopicBase plain(&view, &sheet); // not a topic: the sheet's drag proxy is one
    plain.SetRectAndTracker(0, 0, 100, 40);
    for (CTopicBase* subject : {static_cast<CTopicBase*>(right), static_cast<CTopicBase*>(left), &plain})
        Furnish(subject);
    // Settings 2 and 3 depend on the side of the parent, so the test stops here if the children do
    // not lie where the table expects them.
    ASSERT_EQ(right->GetSideOfParent(), ANCHOR_RIGHT);
    ASSERT_EQ(left->GetSideOfParent(), ANCHOR_LEFT);

    // With the body at 0, the label at 1 and the indicator at 2, index 1 puts the icon between
    // body and text, and index 3 appends it to the row.
    constexpr int32_t kBeforeText = 1;
    constexpr int32_t kAtEnd = 3;
    struct Case {
        int32_t setting;
        CTopicBase* subject;
        int32_t expected;
    };
    // For the right topic the parent lies to the left, so setting 2 gives 1; for the left topic it
    // gives 3. The plain subject gets the same results as the right one. A value outside 0 to 3,
    // here 7, works like 0.
    const Case cases[] = {
        {0, right, kBeforeText}, {0, left, kBeforeText}, {0, &plain, kBeforeText},
        {1, right, kAtEnd},      {1, left, kAtEnd},      {1, &plain, kAtEnd},
        // Inside: toward the parent.
        {2, right, kBeforeText}, {2, left, kAtEnd},      {2, &plain, kBeforeText},
        // Outside: away from the parent.
        {3, right, kAtEnd},      {3, left, kBeforeText}, {3, &plain, kAtEnd},
        {7, right, kBeforeText}, {7, left, kBeforeText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << ", subject "
                                        << (c.subject == right ? "right" : c.subject == left ? "left" : "plain"));
        Program().g_iconPosition = c.setting;
        CIndicatorIcon* icon = Icon(c.subject, 12);
        // A copy from before the add: without a step the icon joins the row but the topic keeps
        // its rectangle.
        const tw::Rect before = c.subject->rect;
        EXPECT_EQ(c.subject->AddIcon(icon, nullptr), c.expected);
        EXPECT_EQ(c.subject->parts.GetAt(c.expected), icon);
        EXPECT_EQ(c.subject->rect, before);
        // Taken out without a step, the icon is deleted at once.
        EXPECT_EQ(c.subject->RemoveIcon(12, nullptr), c.expected);
        // The cases share their subjects, so a row must be back to three parts or the next
        // expected index would be off.
        EXPECT_EQ(c.subject->parts.GetSize(), 3);
    }
}

// With neither body nor label the icon goes to 0, ahead of the indicator. With a body at 0 it goes
// to 1, still ahead of the indicator.
TEST_F(IconFixture, WithoutALabelTheIconFollowsTheBodyOrLeads)
{
    CTopic* topic = Root({0, 0, 100, 40});
    topic->parts.Add(new IndicatorStandIn(KIND_NOTE_INDICATOR));
    EXPECT_EQ(topic->AddIcon(Icon(topic, 1), nullptr), 0);

    CTopic* shaped = Root({0, 100, 100, 140});
    shaped->parts.Add(shaped->CreateShape(SHAPE_CIRCLE));
    shaped->parts.Add(new IndicatorStandIn(KIND_NOTE_INDICATOR));
    EXPECT_EQ(shaped->AddIcon(Icon(shaped, 1), nullptr), 1);

    // The same icon twice: it stays where it is and nothing widens.
    CIndicatorIcon* icon = Icon(topic, 2);
    // Both adds use one step, so a repeated add that took effect would show as a second
    // UNDO_PART_ADDED.
    auto* step = new CUndoStep;
    const int32_t at = topic->AddIcon(icon, step);
    const tw::Rect widened = topic->rect;
    EXPECT_EQ(topic->AddIcon(icon, step), at);
    EXPECT_EQ(topic->rect, widened);
    const std::vector<uint16_t> codes = Codes(*step);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), UNDO_PART_ADDED), 1);
    sheet.PushUndoStep(step);
}

TEST_F(IconFixture, AddingWithAStepWidensRecordsAndReplays)
{
    Program().g_iconPosition = 1;
    CTopic* root = Root({0, 0, 400, 300});
    CTopic* topic = Child(root, {600, 100, 700, 140});
    Label(topic);
    CIndicatorIcon* icon = Icon(topic, 7);
    topic->SetIconFlag(7, 1); // the caller's part

    auto* step = new CUndoStep;
    ASSERT_EQ(topic->AddIcon(icon, step), 1);
    // The right edge moves from 700 to 725 and the left edge stays. baseRect has to move along
    // with rect.
    EXPECT_EQ(topic->rect, (tw::Rect{600, 100, 725, 140}));
    EXPECT_EQ(topic->baseRect, topic->rect);
    const std::vector<uint16_t> codes = Codes(*step);
    ASSERT_FALSE(codes.empty());
    // The part record comes first and the rectangle record somewhere after it, which is why record
    // 0 can be read as an icon record below.
    EXPECT_EQ(codes.front(), UNDO_PART_ADDED);
    EXPECT_NE(std::find(codes.begin(), codes.end(), UNDO_SET_RECT), codes.end());
    IconPartRecord& record = RecordAt(*step, 0);
    EXPECT_EQ(record.topicIndex, topic->GetListIndex());
    EXPECT_EQ(record.part, icon);
    EXPECT_EQ(record.position, 1);
    ASSERT_EQ(sheet.PushUndoStep(step), 1);

    // An argument of 1 undoes and 0 redoes. Undo also clears the icon's flag and redo sets it
    // again, although the first time the caller had to set it.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(topic->parts.Find(icon), -1);
    EXPECT_EQ(topic->GetIconFlag(7), 0);
    EXPECT_EQ(topic->rect, (tw::Rect{600, 100, 700, 140}));

    ASSERT_EQ(sheet.UndoRedo(0), 1);
    // Redo puts back the very same object, not a copy. While the change is undone the row does not
    // hold the icon, so the record has to keep it alive.
    EXPECT_EQ(topic->parts.GetAt(1), icon);
    EXPECT_EQ(topic->GetIconFlag(7), 1);
    EXPECT_EQ(topic->rect, (tw::Rect{600, 100, 725, 140}));

    // Undone and then replaced by a new change, the step leaves the redo stack with the icon it holds.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    auto* next = new CUndoStep;
    topic->WidenBy(10, next, false);
    ASSERT_EQ(sheet.PushUndoStep(next), 1);
    EXPECT_TRUE(sheet.redoSteps.IsEmpty());
    // The icon may be gone with its step by now, so the row is checked by part kinds and not
    // through the pointer.
    EXPECT_EQ(Kinds(*topic), (std::vector<uint16_t>{KIND_TEXT_LABEL}));
}

TEST_F(IconFixture, AddingWithoutAStepKeepsTheWidth)
{
    CTopic* topic = Root({10, 10, 110, 50});
    Label(topic);
    // No position is set in this test, so the value left by Reset applies; it puts the icon ahead
    // of the label, at 0.
    EXPECT_EQ(topic->AddIcon(Icon(topic, 3), nullptr), 0);
    EXPECT_EQ(topic->rect, (tw::Rect{10, 10, 110, 50}));
    EXPECT_TRUE(sheet.undoSteps.IsEmpty());
}

TEST_F(IconFixture, RemovingRecordsNarrowsAndReplays)
{
    Program().g_iconPosition = 1;
    CTopic* topic = Root({0, 0, 150, 40});
    Label(topic);
    CIndicatorIcon* five = Icon(topic, 5);
    // Both icons go in without a step, so the width stays 150. The row is now the label, icon 5 at
    // 1 and icon 9 at 2.
    topic->AddIcon(five, nullptr);
    topic->AddIcon(Icon(topic, 9), nullptr);
    topic->SetIconFlag(5, 1);
    topic->SetIconFlag(9, 1);

    // An icon the topic does not wear.
    auto* step = new CUndoStep;
    // A number not found gives -1 and leaves the step empty, so the same step can serve the real
    // removal below.
    EXPECT_EQ(topic->RemoveIcon(3, step), -1);
    EXPECT_TRUE(step->IsEmpty());
    EXPECT_EQ(topic->parts.GetSize(), 3);
    EXPECT_EQ(topic->rect, (tw::Rect{0, 0, 150, 40}));

    ASSERT_EQ(topic->RemoveIcon(5, step), 1);
    EXPECT_EQ(topic->rect, (tw::Rect{0, 0, 125, 40}));
    EXPECT_EQ(topic->parts.Find(five), -1);
    EXPECT_EQ(Codes(*step).front(), UNDO_PART_REMOVED);
    // With a step the icon is not deleted: the record keeps it and the index it came from, so undo
    // can put it back between the label and icon 9.
    EXPECT_EQ(RecordAt(*step, 0).part, five);
    EXPECT_EQ(RecordAt(*step, 0).position, 1);
    topic->SetIconFlag(5, 0);
    ASSERT_EQ(sheet.PushUndoStep(step), 1);

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(topic->parts.GetAt(1), five);
    EXPECT_EQ(topic->GetIconFlag(5), 1);
    EXPECT_EQ(topic->rect, (tw::Rect{0, 0, 150, 40}));

    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(topic->parts.Find(five), -1);
    EXPECT_EQ(topic->GetIconFlag(5), 0);
    EXPECT_EQ(topic->rect, (tw::Rect{0, 0, 125, 40}));
    EXPECT_EQ(topic->GetIconFlag(9), 1);

    // The undo stack holds the removed icon; dropping it deletes the icon.
    sheet.ClearUndoStack();
    // Icon 9 was not part of the step and stays. The pointer to icon 5 must not be used after the
    // clearing.
    EXPECT_EQ(Kinds(*topic), (std::vector<uint16_t>{KIND_TEXT_LABEL, KIND_ICON_INDICATOR}));
}

TEST_F(IconFixture, ARecordThatNoLongerFitsItsTopicDropsTheHistory)
{
    CTopic* topic = Root({0, 0, 150, 40});
    Label(topic);
    CIndicatorIcon* icon = Icon(topic, 4);
    auto* step = new CUndoStep;
    topic->AddIcon(icon, step);
    ASSERT_EQ(sheet.PushUndoStep(step), 1);
    // Something outside the history moved the icon: undoing must not take out another part.
    topic->parts.Remove(icon);
    // The icon went in at 0, ahead of the label. Added again it stands at 1, while its record
    // still says 0, where the label is now.
    topic->parts.Add(icon);
    // A refused undo returns 0 and empties both stacks, but the row keeps its two parts and the
    // icon its new place.
    EXPECT_EQ(sheet.UndoRedo(1), 0);
    EXPECT_TRUE(sheet.undoSteps.IsEmpty());
    EXPECT_TRUE(sheet.redoSteps.IsEmpty());
    EXPECT_EQ(topic->parts.GetSize(), 2);
    EXPECT_EQ(topic->parts.Find(icon), 1);
}
