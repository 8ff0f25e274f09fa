// A click on the mark of a collapsed topic shows its next level.
#include "ViewTestSupport.h"

#include "model/BranchLine.h"

namespace viewtest {
namespace {

constexpr uint32_t ID_HIDE_ONE_LEVEL = 32826;

// Runs each test once per layout direction, on a topic whose single child has been hidden by the
// command, so that the topic shows a collapse mark.
class CollapseMark : public ViewFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Root()->SetLayoutStyle(GetParam());
        topic = AddChild(Root(), "topic");
        AddChild(topic, "hidden");
        // The topic is selected first because the command is sent without naming one; the
        // selection also remains for the tests to start from.
        view->SelectAndReveal(topic, 0);
        view->SendCommand(ID_HIDE_ONE_LEVEL);
        ASSERT_FALSE(topic->expanded);
    }

    CTopic* topic = nullptr;
};

TEST_P(CollapseMark, AClickOnTheMarkShowsTheHiddenLevelInOneUndoStep)
{
    const tw::Rect mark = topic->branchLine.CollapseMarkBox();
    ASSERT_FALSE(mark.IsEmpty());
    // The mark lies outside the topic, where a click used to count as one on empty canvas.
    EXPECT_FALSE(topic->HitTest(mark.CenterPoint()));
    // With nothing selected beforehand, the topic can only be selected later through the click,
    // and the step count taken next leaves out the setup's own steps.
    Sheet().ClearSelection();
    const int32_t steps = Sheet().undoSteps.GetSize();

    QTest::mouseClick(view, Qt::LeftButton, {}, ClientOf(mark.CenterPoint()));
    EXPECT_TRUE(topic->expanded);
    EXPECT_TRUE(topic->ChildAt(0)->visible);
    EXPECT_TRUE(IsSelected(topic));
    EXPECT_EQ(Sheet().selection.GetSize(), 1);
    EXPECT_EQ(Sheet().undoSteps.GetSize(), steps + 1);
    EXPECT_TRUE(topic->branchLine.CollapseMarkBox().IsEmpty());

    ASSERT_TRUE(Sheet().UndoRedo(1));
    EXPECT_FALSE(topic->expanded);
}

TEST_P(CollapseMark, AClickAwayFromTheMarkStillClearsTheSelection)
{
    tw::Rect far = topic->branchLine.CollapseMarkBox();
    // Moves the box 40 units further from the topic on the side where the mark lies, and not at
    // all on an axis where the two overlap. A mark to the right moves by (40, 0), one below by (0,
    // 40), so the click misses both mark and topic.
    far.Offset(far.left >= topic->rect.right ? 40 : far.right <= topic->rect.left ? -40 : 0,
               far.top >= topic->rect.bottom ? 40 : far.bottom <= topic->rect.top ? -40 : 0);
    QTest::mouseClick(view, Qt::LeftButton, {}, ClientOf(far.CenterPoint()));
    EXPECT_FALSE(topic->expanded);
    EXPECT_TRUE(Sheet().selection.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, CollapseMark, ::testing::Values(LAYOUT_RIGHT, LAYOUT_LEFT, LAYOUT_DOWN));

} // namespace
} // namespace viewtest
