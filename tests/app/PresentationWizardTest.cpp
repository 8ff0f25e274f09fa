/*
 * Takes the presentation wizard through its pages and checks the slides and the first screen it
 * builds, and in one test the show that plays them. Tests either run the command and press buttons
 * from the modal handler, or attach a wizard to a sheet, set its choice fields and call
 * BuildPresentation without visiting the pages. In the fixture's map Alpha has a child and Beta
 * has none, so the number of slides reveals which topics were given one. Expected frames are
 * measured from the topics themselves, which makes the expanded state at the time of measuring
 * matter.
 */
#include "MapViewTestSupport.h"

#include "app/SlideShow.h"
#include "dialogs/PresentationWizardDlg.h"
#include "model/CommandIds.h"
#include "sheet/MapSheet.h"
#include "sheet/PresentationSlide.h"
#include "support/DialogDriving.h"
#include "ui/HoverLinkText.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace apptest {
namespace {

// The buttons keep these ids while their texts change: Next becomes the create button on the
// confirmation page.
constexpr uint32_t kNext = 1330;
constexpr uint32_t kBack = 1332;
// On the last page the same button reads as finish, so pressing it there closes a wizard that has
// already done its work.
constexpr uint32_t kCancel = 2;

class PresentationWizard : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        a = root->AddChildWithText("Alpha", nullptr);
        // This child makes Alpha expandable while Beta is not; the slide counts in the tests below
        // depend on that difference.
        a->AddChildWithText("Alpha one", nullptr);
        b = root->AddChildWithText("Beta", nullptr);
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    }

    // Chooses the radio of the page and presses Next.
    static void Choose(CPresentationWizardDlg& wizard, int radio)
    {
        // The index counts the radios of the current page, so the same number stands for a
        // different choice on each page.
        wizard.Choice(radio)->setChecked(true);
        testsupport::PressDialogButton(wizard, kNext);
    }

    // Computes the frame expected around a topic: its own bounds, with or without the branch line,
    // optionally everything visible below it, and a margin of 80. With subtree set, the result
    // depends on what is expanded at the moment of the call.
    static tw::Rect Area(const CTopic& topic, bool branchLine, bool subtree)
    {
        tw::Rect r = topic.rect;
        topic.UnionOwnBounds(r, branchLine);
        if (subtree)
            topic.UnionVisibleSubtree(r);
        r.Inflate(80, 80);
        return r;
    }

    CTopic* a = nullptr;
    CTopic* b = nullptr;
};

TEST_F(PresentationWizard, TheWizardBuildsAPresentationThatTheShowWalks)
{
    // Collapsed beforehand so that the test can tell whether the wizard, which measures topics in
    // various states, puts this state back.
    root->CollapseAll(nullptr, nullptr);
    // Proves that the handler ran. Without it, a command that never opened the dialog would skip
    // every check inside unnoticed.
    bool seen = false;
    modal.dialogHandler = [&seen](QDialog& dialog) {
        auto& wizard = static_cast<CPresentationWizardDlg&>(dialog);
        EXPECT_EQ(wizard.CurrentPage(), CPresentationWizardDlg::PAGE_START);
        EXPECT_TRUE(wizard.Choice(0)->isChecked());
        EXPECT_FALSE(tw::DialogControl(&wizard, kBack)->isEnabled());
        EXPECT_EQ(wizard.TitleText()->Text(), QStringLiteral("프리젠테이션 시작 화면을 설정합니다."));
        // The path is central topic only, then level by level, then wipe. The confirmation text
        // must list these three choices in that order.
        Choose(wizard, 0);
        EXPECT_EQ(wizard.CurrentPage(), CPresentationWizardDlg::PAGE_SHOW);
        Choose(wizard, 1);
        EXPECT_EQ(wizard.CurrentPage(), CPresentationWizardDlg::PAGE_EFFECT);
        EXPECT_TRUE(wizard.Choice(0)->isChecked()); // appear, the effect chosen at construction
        Choose(wizard, 1);
        EXPECT_EQ(wizard.CurrentPage(), CPresentationWizardDlg::PAGE_CONFIRM);
        const QString create = QStringLiteral("만들기(&C)");
        EXPECT_EQ(tw::DialogControl(&wizard, kNext)->property("text").toString(), create);
        EXPECT_EQ(wizard.BodyText()->Text(),
                  QStringLiteral("- 선택사항\r\n\n   - 중심노드만 보이기\r\n\n   - 단계별 하위노드 보이기"
                                 "\r\n\n   - 닦아내기"));
        testsupport::SaveDialogPicture(wizard, QStringLiteral("presentation-wizard"));
        // Next on the confirmation page leads to the final page, where only the finish button
        // remains to be pressed.
        testsupport::PressDialogButton(wizard, kNext);
        EXPECT_EQ(wizard.CurrentPage(), CPresentationWizardDlg::PAGE_DONE);
        EXPECT_FALSE(tw::DialogControl(&wizard, kNext)->isVisible());
        EXPECT_EQ(tw::DialogControl(&wizard, kCancel)->property("text").toString(), QStringLiteral("완료(&F)"));
        seen = true;
        return testsupport::PressDialogButton(wizard, kCancel);
    };
    ASSERT_FALSE(document->IsModified());
    ASSERT_TRUE(Run(ID_PRESENTATION_WIZARD));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(document->IsModified());
    // The wizard leaves the map's expanded states as it found them.
    EXPECT_EQ(root->expanded, 0);

    // Level by level: one slide for the central topic, one for "Alpha" which has children, each wiping.
    ASSERT_EQ(sheet->slides.GetSize(), 2);
    const auto* first = sheet->slides.ItemAt<CPresentationSlide>(0);
    EXPECT_EQ(first->object, root);
    EXPECT_EQ(SlideFunctionOf(*first), SLIDE_EXPAND_LEVEL);
    EXPECT_EQ(SlideEffectOf(*first), EFFECT_WIPE);
    EXPECT_EQ(sheet->slides.ItemAt<CPresentationSlide>(1)->object, a);

    // No delay between frames, so the wipes do not slow the test down.
    view->SlideShow().SetFrameDelay(0);
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    EXPECT_EQ(root->expanded, 0);
    // Each key press plays one slide. The first opens the central topic but leaves Alpha
    // collapsed, which separates expanding by level from expanding everything; the second opens
    // Alpha.
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(root->expanded, 1);
    EXPECT_EQ(a->expanded, 0);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(a->expanded, 1);
    EXPECT_EQ(view->SlideShow().CurrentStep(), 2);
    // Ending the show returns the topics to the state they had before it, so the root is collapsed
    // again.
    Run(ID_PRESENTATION_END);
    EXPECT_EQ(root->expanded, 0);
}

TEST_F(PresentationWizard, CancelBeforeTheLastPageChangesNothing)
{
    auto* kept = new CPresentationSlide;
    kept->object = b;
    sheet->slides.Add(kept);
    modal.dialogHandler = [](QDialog& dialog) {
        auto& wizard = static_cast<CPresentationWizardDlg&>(dialog);
        // Choices 2 and 0 lead through the movement page to the confirmation page, the last point
        // at which cancelling can still leave the sheet untouched.
        Choose(wizard, 2);
        Choose(wizard, 0);
        return testsupport::PressDialogButton(wizard, kCancel);
    };
    ASSERT_TRUE(Run(ID_PRESENTATION_WIZARD));
    EXPECT_FALSE(document->IsModified());
    ASSERT_EQ(sheet->slides.GetSize(), 1);
    // The address is compared, so a list rebuilt with an equal slide would fail.
    EXPECT_EQ(sheet->slides.ItemAt<CPresentationSlide>(0), kept);
}

TEST_F(PresentationWizard, BackReturnsToThePageThatLedToTheConfirmation)
{
    CPresentationWizardDlg wizard(view);
    wizard.Attach(sheet);
    ASSERT_TRUE(wizard.Create());
    Choose(wizard, 2); // all topics: the movement page
    EXPECT_EQ(wizard.CurrentPage(), CPresentationWizardDlg::PAGE_MOVEMENT);
    EXPECT_TRUE(wizard.Choice(1)->isChecked()); // nothing chosen yet: the middle choice
    Choose(wizard, 0);
    EXPECT_EQ(wizard.CurrentPage(), CPresentationWizardDlg::PAGE_CONFIRM);
    // The confirmation page can be reached from the effect page or the movement page, so going
    // back depends on the path taken and not on a fixed page order.
    testsupport::PressDialogButton(wizard, kBack);
    EXPECT_EQ(wizard.CurrentPage(), CPresentationWizardDlg::PAGE_MOVEMENT);
    // Going back keeps the earlier choice instead of returning to the middle one shown at first.
    EXPECT_TRUE(wizard.Choice(0)->isChecked());
    testsupport::PressDialogButton(wizard, kBack);
    EXPECT_EQ(wizard.CurrentPage(), CPresentationWizardDlg::PAGE_START);
    EXPECT_TRUE(wizard.Choice(2)->isChecked());
}

TEST_F(PresentationWizard, AllTopicsWithoutMovingShowTheWholeMapWithoutSlides)
{
    auto* old = new CPresentationSlide;
    // An old slide is put in so that the empty list afterwards shows that building replaces the
    // previous presentation even when it adds nothing.
    sheet->slides.Add(old);
    CPresentationWizardDlg wizard(view);
    wizard.Attach(sheet);
    wizard.startChoice = CPresentationWizardDlg::START_ALL;
    wizard.movementChoice = CPresentationWizardDlg::MOVE_NONE;
    wizard.BuildPresentation();
    EXPECT_TRUE(sheet->slides.IsEmpty());
    tw::Rect whole = sheet->GetContentBounds({});
    whole.Inflate(80, 80);
    EXPECT_EQ(sheet->wholeMapSlide.viewRect, whole);
}

TEST_F(PresentationWizard, AnEmptyMapGetsOnlyItsWholeMapSlide)
{
    // One sheet serves all three start choices, so each later pass also begins with the first
    // screen left by the one before.
    CMapSheet empty;
    for (int16_t start : {CPresentationWizardDlg::START_CENTRAL_ONLY, CPresentationWizardDlg::START_FIRST_LEVEL,
                          CPresentationWizardDlg::START_ALL}) {
        // Built without a view: BuildPresentation has to manage with the attached sheet alone.
        CPresentationWizardDlg wizard;
        wizard.Attach(&empty);
        wizard.startChoice = start;
        wizard.movementChoice = CPresentationWizardDlg::MOVE_PER_FIRST_LEVEL;
        wizard.BuildPresentation();
        EXPECT_TRUE(empty.slides.IsEmpty()) << start;
        tw::Rect whole = empty.GetContentBounds({});
        whole.Inflate(80, 80);
        EXPECT_EQ(empty.wholeMapSlide.viewRect, whole) << start;
        EXPECT_EQ(empty.wholeMapSlide.slideKind, SLIDE_START_CLICK) << start;
    }
}

TEST_F(PresentationWizard, ASecondCentralTopicIsMovedToBeforeItsOwnSlides)
{
    // Placed 300 to the right of the first central topic, so the two have different frames and a
    // wrong one is noticed.
    ASSERT_NE(sheet->AddRootTopic({root->rect.right + 300, 100, root->rect.right + 400, 140}, "Second"), 0);
    auto* second = static_cast<CTopic*>(sheet->GetRootTopic(1));
    ASSERT_NE(second, nullptr);
    // With a child the second topic has something to expand and earns a slide of its own.
    second->AddChildWithText("Second child", nullptr);
    CPresentationWizardDlg wizard(view);
    wizard.Attach(sheet);
    wizard.startChoice = CPresentationWizardDlg::START_CENTRAL_ONLY;
    wizard.showChoice = CPresentationWizardDlg::SHOW_ALL_AT_ONCE;
    wizard.effectChoice = CPresentationWizardDlg::EFFECT_PUSH_IN;
    wizard.BuildPresentation();
    // The central topic is measured collapsed, with its collapse mark.
    root->CollapseAll(nullptr, nullptr);
    EXPECT_EQ(sheet->wholeMapSlide.viewRect, Area(*root, false, false));
    ASSERT_EQ(sheet->slides.GetSize(), 3);
    // The expected order is expand the first topic, move to the second, expand the second. Without
    // the move the last slide would open a topic the screen is not yet framing.
    const auto* expandFirst = sheet->slides.ItemAt<CPresentationSlide>(0);
    EXPECT_EQ(expandFirst->object, root);
    EXPECT_EQ(SlideFunctionOf(*expandFirst), SLIDE_EXPAND_ALL);
    EXPECT_EQ(SlideEffectOf(*expandFirst), EFFECT_PUSH);
    const auto* move = sheet->slides.ItemAt<CPresentationSlide>(1);
    // A pure move belongs to no topic: its object is null and only its view rectangle says where
    // to go.
    EXPECT_EQ(move->object, nullptr);
    EXPECT_EQ(SlideFunctionOf(*move), SLIDE_MOVE_ONLY);
    EXPECT_EQ(SlideStepOf(*move), 3);
    // The subtree is left out, since the child is still hidden when the view arrives.
    EXPECT_EQ(move->viewRect, Area(*second, false, false));
    EXPECT_EQ(sheet->slides.ItemAt<CPresentationSlide>(2)->object, second);
}

TEST_F(PresentationWizard, MovingPerFirstLevelTopicFramesEachChildWithItsSubtree)
{
    CPresentationWizardDlg wizard(view);
    wizard.Attach(sheet);
    wizard.startChoice = CPresentationWizardDlg::START_ALL;
    wizard.movementChoice = CPresentationWizardDlg::MOVE_PER_FIRST_LEVEL;
    wizard.BuildPresentation();
    EXPECT_EQ(sheet->wholeMapSlide.viewRect, Area(*root, true, true));
    // Beta gets a slide here although it has no children, because these slides move the view and
    // expand nothing. They follow the order of the children.
    ASSERT_EQ(sheet->slides.GetSize(), 2);
    EXPECT_EQ(sheet->slides.ItemAt<CPresentationSlide>(0)->viewRect, Area(*a, false, true));
    EXPECT_EQ(sheet->slides.ItemAt<CPresentationSlide>(1)->viewRect, Area(*b, false, true));
}

TEST_F(PresentationWizard, UpToTheFirstLevelFramesTheCentralTopicWithItsChildren)
{
    CPresentationWizardDlg wizard(view);
    wizard.Attach(sheet);
    wizard.startChoice = CPresentationWizardDlg::START_FIRST_LEVEL;
    wizard.showChoice = CPresentationWizardDlg::SHOW_ALL_AT_ONCE;
    wizard.effectChoice = CPresentationWizardDlg::EFFECT_APPEAR;
    wizard.BuildPresentation();
    // Measured as the first screen shows it: the first level, whose topics are collapsed.
    root->CollapseAll(nullptr, nullptr);
    root->ExpandLevel(nullptr, -1);
    tw::Rect expected = root->rect;
    root->UnionOwnBounds(expected, false);
    // Children are measured with their branch lines and the central topic without. The union is
    // written back into one of its own inputs, so the rectangle grows with each child.
    for (CTopic* child : {a, b}) {
        tw::Rect own = child->rect;
        child->UnionOwnBounds(own, true);
        expected.Union(expected, own);
    }
    expected.Inflate(80, 80);
    EXPECT_EQ(sheet->wholeMapSlide.viewRect, expected);
    // Only "Alpha" has children to show.
    ASSERT_EQ(sheet->slides.GetSize(), 1);
    // The central topic has no slide, as its children are already visible on the first screen;
    // starting with the central topic only, it would come first.
    EXPECT_EQ(sheet->slides.ItemAt<CPresentationSlide>(0)->object, a);
    EXPECT_EQ(SlideEffectOf(*sheet->slides.ItemAt<CPresentationSlide>(0)), EFFECT_SHOW);
}

} // namespace
} // namespace apptest
