/*
 * Drives the presentation settings dialog over a map whose central topic has two children, and
 * compares the dialog's working slides with what reaches the sheet. Some tests run the command and
 * press a button from the modal handler; others use Open, which creates the dialog without running
 * it, so the widgets can be examined between calls. The tests put their slides on the sheet before
 * the dialog is created, and edits show up in the sheet's list only after OK or accept.
 */
#include "MapViewTestSupport.h"

#include "app/SlideShow.h"
#include "dialogs/PresentationSettingsDlg.h"
#include "model/CommandIds.h"
#include "sheet/MapSheet.h"
#include "sheet/PresentationSlide.h"
#include "support/DialogDriving.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace apptest {
namespace {

// These ids must agree with the dialog's own control ids, since Control looks the combo boxes up
// by number.
constexpr uint32_t kFunctionCombo = 1099;
constexpr uint32_t kEffectCombo = 1101;
constexpr uint32_t kDirectionCombo = 1103;

class PresentationSettings : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        a = root->AddChildWithText("Alpha", nullptr);
        b = root->AddChildWithText("Beta", nullptr);
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    }

    // Appends a slide directly to the sheet, bypassing the dialog. The sheet's list stores this
    // very pointer, so a test can later compare addresses to tell a kept slide from a rebuilt one.
    CPresentationSlide* AddSheetSlide(CMapObject* object, int32_t effect)
    {
        auto* slide = new CPresentationSlide;
        slide->object = object;
        slide->slideKind = SLIDE_START_CLICK;
        slide->values[0] = SLIDE_SHOW;
        slide->values[1] = effect;
        // A nonzero effect comes from the top and zero has no direction. The test that spreads an
        // effect over several slides depends on both starting values.
        slide->values[2] = effect ? DIRECTION_FROM_TOP : DIRECTION_NONE;
        slide->values[3] = 3;
        sheet->slides.Add(slide);
        return slide;
    }

    // Returns a dialog that is created but not run modally. EXPECT is used because ASSERT needs a
    // function returning void.
    std::unique_ptr<CPresentationSettingsDlg> Open()
    {
        auto dialog = std::make_unique<CPresentationSettingsDlg>(sheet, view);
        // Fixing the screen at 1024 by 768 keeps the expected frames and ratios independent of the
        // machine running the test.
        dialog->SetScreenSize({1024, 768});
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }

    // Leaves just the given rows selected. Each row must exist, since item() returns null for one
    // out of range and the result is dereferenced.
    static void SelectRows(CPresentationSettingsDlg& dialog, std::initializer_list<int> rows)
    {
        QListWidget* list = dialog.SlideList();
        list->clearSelection();
        for (int row : rows)
            list->item(row)->setSelected(true);
    }

    // Searches every level of the tree for the exact text and returns the first hit, or null, so
    // topics in a test need distinct texts.
    static QTreeWidgetItem* ItemOf(CPresentationSettingsDlg& dialog, const QString& text)
    {
        const QList<QTreeWidgetItem*> found = dialog.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    // Yields null when the control is not of type T, because qobject_cast checks the class at run
    // time.
    template <class T>
    static T* Control(CPresentationSettingsDlg& dialog, uint32_t id)
    {
        return qobject_cast<T*>(tw::DialogControl(&dialog, id));
    }

    CTopic* a = nullptr;
    CTopic* b = nullptr;
};

TEST_F(PresentationSettings, OpeningAMapWithoutSlidesSetsItsWholeMapSlide)
{
    // The slide has to be unset here, or the rectangle found later could have been there before
    // the dialog opened.
    ASSERT_EQ(sheet->wholeMapSlide.slideKind, SLIDE_START_UNSET);
    auto dialog = Open();
    tw::Rect whole = sheet->GetContentBounds({});
    whole.Inflate(80, 80);
    // Opening alone fills in the sheet's own slide; no OK is pressed. The dialog's working first
    // screen starts from the same rectangle.
    EXPECT_EQ(sheet->wholeMapSlide.viewRect, whole);
    EXPECT_EQ(dialog->WorkingFirstScreen().viewRect, whole);
    testsupport::SaveDialogPicture(*dialog, QStringLiteral("presentation-settings-empty"));
}

TEST_F(PresentationSettings, CancelLeavesTheSheetsSlidesAlone)
{
    CPresentationSlide* kept = AddSheetSlide(a, EFFECT_SHOW);
    // Set in advance so that opening has no unset slide to fill, and the rectangle compared at the
    // end shows what cancelling did.
    sheet->SetWholeMapSlide({0, 0, 500, 400});
    modal.dialogHandler = [](QDialog& dialog) {
        auto& settings = static_cast<CPresentationSettingsDlg&>(dialog);
        // The working list goes from one slide to two, and the deletions must then empty it, so
        // cancelling has real edits to discard.
        settings.AddViewSlide();
        settings.DeleteSelectedSlides();
        settings.DeleteSelectedSlides();
        EXPECT_TRUE(settings.WorkingSlides().empty());
        return testsupport::PressDialogButton(dialog, tw::IDCANCEL);
    };
    ASSERT_TRUE(Run(ID_PRESENTATION_SETTINGS));
    EXPECT_FALSE(document->IsModified());
    ASSERT_EQ(sheet->slides.GetSize(), 1);
    // Compares addresses: the sheet must still hold the original object, not an equal copy.
    EXPECT_EQ(sheet->slides.ItemAt<CPresentationSlide>(0), kept);
    EXPECT_EQ(sheet->wholeMapSlide.viewRect, tw::Rect(0, 0, 500, 400));
}

TEST_F(PresentationSettings, OkWritesTheWorkingSlidesOverTheSheetsAndDropsOrAddsTheRest)
{
    AddSheetSlide(a, EFFECT_SHOW);
    AddSheetSlide(b, EFFECT_SHOW);
    modal.dialogHandler = [this](QDialog& dialog) {
        auto& settings = static_cast<CPresentationSettingsDlg&>(dialog);
        // Row 0 is Alpha's slide, so the working list shrinks from two to one and only Beta's is
        // left to write back.
        SelectRows(settings, {0});
        settings.DeleteSelectedSlides();
        EXPECT_EQ(settings.WorkingSlides().size(), 1u);
        testsupport::SaveDialogPicture(settings, QStringLiteral("presentation-settings"));
        return testsupport::PressDialogButton(dialog, tw::IDOK);
    };
    ASSERT_TRUE(Run(ID_PRESENTATION_SETTINGS));
    EXPECT_TRUE(document->IsModified());
    ASSERT_EQ(sheet->slides.GetSize(), 1);
    EXPECT_EQ(sheet->slides.ItemAt<CPresentationSlide>(0)->object, b);
    EXPECT_TRUE(sheet->selection.IsEmpty());

    // The second round starts from the one slide left. A view slide and one for Alpha make three,
    // in the order Beta, no object, Alpha.
    auto dialog = Open();
    dialog->AddViewSlide();
    dialog->AddSlideForItem(ItemOf(*dialog, QStringLiteral("Alpha")));
    dialog->accept();
    ASSERT_EQ(sheet->slides.GetSize(), 3);
    EXPECT_EQ(sheet->slides.ItemAt<CPresentationSlide>(1)->object, nullptr);
    EXPECT_EQ(sheet->slides.ItemAt<CPresentationSlide>(2)->object, a);
    EXPECT_EQ(SlideFunctionOf(*sheet->slides.ItemAt<CPresentationSlide>(2)), SLIDE_SHOW);
}

TEST_F(PresentationSettings, TheDeleteButtonKeepsTheCheckOfATopicWithAnotherSlideTheCheckBoxRemovesThemAll)
{
    AddSheetSlide(a, EFFECT_SHOW);
    AddSheetSlide(a, EFFECT_WIPE);
    AddSheetSlide(b, EFFECT_SHOW);
    auto dialog = Open();
    QTreeWidgetItem* alpha = ItemOf(*dialog, QStringLiteral("Alpha"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->checkState(0), Qt::Checked);
    EXPECT_EQ(dialog->SlideList()->item(0)->text(), QStringLiteral("[001] Alpha"));

    // The list is Alpha, Alpha, Beta. Removing the first leaves one slide for Alpha, hence the
    // kept check mark, and Beta is renumbered from 003 to 002.
    SelectRows(*dialog, {0});
    dialog->DeleteSelectedSlides();
    EXPECT_EQ(dialog->WorkingSlides().size(), 2u);
    EXPECT_EQ(alpha->checkState(0), Qt::Checked);
    EXPECT_EQ(dialog->SlideList()->item(1)->text(), QStringLiteral("[002] Beta"));

    // Alpha is already checked, yet this adds a further slide, giving Alpha, Beta, Alpha.
    dialog->AddSlideForItem(alpha);
    EXPECT_EQ(dialog->WorkingSlides().size(), 3u);
    // No dialog method is called here: the dialog has to react to the item's change itself. Both
    // of Alpha's slides go, leaving one of three, and checking the box again adds a single new
    // one.
    alpha->setCheckState(0, Qt::Unchecked); // the user clears the box
    ASSERT_EQ(dialog->WorkingSlides().size(), 1u);
    EXPECT_EQ(dialog->WorkingSlides()[0].object, b);
    EXPECT_EQ(dialog->SlideList()->item(0)->text(), QStringLiteral("[001] Beta"));
    alpha->setCheckState(0, Qt::Checked);
    EXPECT_EQ(dialog->WorkingSlides().size(), 2u);
}

TEST_F(PresentationSettings, MovingPastTheEndsOrWithTwoSelectedDoesNothing)
{
    AddSheetSlide(a, EFFECT_SHOW);
    AddSheetSlide(b, EFFECT_SHOW);
    auto dialog = Open();
    // Reads the first two working slides, so it may only be called while there are at least two.
    const auto order = [&dialog] {
        return std::vector<CMapObject*>{dialog->WorkingSlides()[0].object, dialog->WorkingSlides()[1].object};
    };
    SelectRows(*dialog, {0});
    dialog->MoveSelectedSlide(-1);
    EXPECT_EQ(order(), (std::vector<CMapObject*>{a, b}));
    SelectRows(*dialog, {1});
    dialog->MoveSelectedSlide(1);
    EXPECT_EQ(order(), (std::vector<CMapObject*>{a, b}));
    SelectRows(*dialog, {0, 1});
    dialog->MoveSelectedSlide(1);
    EXPECT_EQ(order(), (std::vector<CMapObject*>{a, b}));
    // The one permitted move: the first of two slides goes down, the order turns to Beta, Alpha,
    // and both the number and the selection follow the moved slide.
    SelectRows(*dialog, {0});
    dialog->MoveSelectedSlide(1);
    EXPECT_EQ(order(), (std::vector<CMapObject*>{b, a}));
    EXPECT_EQ(dialog->SlideList()->item(1)->text(), QStringLiteral("[002] Alpha"));
    EXPECT_TRUE(dialog->SlideList()->item(1)->isSelected());
}

TEST_F(PresentationSettings, ASlideWithoutObjectDisablesTheFunctionAndEffect)
{
    AddSheetSlide(a, EFFECT_WIPE);
    auto dialog = Open();
    auto* function = Control<QComboBox>(*dialog, kFunctionCombo);
    auto* effect = Control<QComboBox>(*dialog, kEffectCombo);
    auto* direction = Control<QComboBox>(*dialog, kDirectionCombo);
    // The test has selected no row, so the dialog must show the first slide by itself on opening.
    EXPECT_TRUE(function->isEnabled());
    EXPECT_EQ(function->currentText(), QStringLiteral("보이기"));
    // The effect's value doubles as the combo index, so the order of the list's entries has to
    // match the effect constants.
    EXPECT_EQ(effect->currentIndex(), EFFECT_WIPE);
    EXPECT_TRUE(direction->isEnabled());
    // The added slide becomes the one shown, without a selection by the test, and having no object
    // it turns both boxes off.
    dialog->AddViewSlide();
    EXPECT_FALSE(function->isEnabled());
    EXPECT_FALSE(effect->isEnabled());
    EXPECT_EQ(dialog->SlideList()->item(1)->text(), QStringLiteral("[002] 이동 및 확대/축소"));
}

TEST_F(PresentationSettings, ShowingOneOfSeveralSelectedSlidesGivesThemAllItsEffect)
{
    AddSheetSlide(a, EFFECT_PUSH);
    AddSheetSlide(b, EFFECT_SHOW);
    auto dialog = Open();
    SelectRows(*dialog, {0, 1});
    // Both rows are selected, so showing slide 0 passes its effect on to slide 1. Its direction,
    // from the top, is not passed on.
    dialog->ShowSlide(0, false);
    EXPECT_EQ(SlideEffectOf(dialog->WorkingSlides()[1]), EFFECT_PUSH);
    // A direction of none becomes the first of the list for a moving effect.
    EXPECT_EQ(SlideDirectionOf(dialog->WorkingSlides()[1]), DIRECTION_FROM_LEFT);
}

TEST_F(PresentationSettings, TheFrameIsClampedToTheCanvasAndTheWheelStepsTheRatio)
{
    AddSheetSlide(a, EFFECT_SHOW);
    auto dialog = Open();
    SelectRows(*dialog, {0});
    // ChangeRatio takes a step, not a target, so the difference from the current ratio brings it
    // to exactly 40.
    ASSERT_TRUE(dialog->ChangeRatio(40 - dialog->Ratio()));
    EXPECT_EQ(dialog->Ratio(), 40);
    ASSERT_TRUE(dialog->DragFrame(-100000, 100000));
    const tw::Size canvas = view->GetCanvasSize();
    EXPECT_EQ(dialog->FramePosition().x, 0);
    // At ratio 40 the frame is 768 * 100 / 40 = 1920 high, so its top can go no lower than the
    // canvas height less 1920. A canvas 2700 high would give 780, and one shorter than the frame
    // gives 0.
    EXPECT_EQ(dialog->FramePosition().y, std::max(0, canvas.cy - 768 * 100 / 40));
    // The frame shown becomes the slide's view.
    EXPECT_EQ(dialog->WorkingSlides()[0].viewRect, dialog->PreviewFrame());

    // An angle delta of 120 is one wheel notch, which moves the ratio from 40 to 45.
    QWheelEvent notch(QPointF(10, 10), dialog->Preview()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(dialog->Preview(), &notch);
    EXPECT_EQ(dialog->Ratio(), 45);
    ASSERT_TRUE(dialog->ChangeRatio(1000));
    EXPECT_EQ(dialog->Ratio(), 400);

    // Without a selected slide there is no frame to change, so both calls must refuse.
    dialog->SlideList()->clearSelection();
    EXPECT_FALSE(dialog->ChangeRatio(5));
    EXPECT_FALSE(dialog->DragFrame(5, 5));
}

TEST_F(PresentationSettings, FitFramesTheMapAndTheFirstScreenPageKeepsItsOwnFrame)
{
    auto dialog = Open();
    dialog->ShowPage(CPresentationSettingsDlg::PAGE_FIRST_SCREEN);
    dialog->FitFrame();
    tw::Rect area = sheet->GetContentBounds({});
    area.Inflate(80, 80);
    // The tighter side decides: an area of 2000 by 1200 gives 51 and 64, so 51. The clamp keeps a
    // small map from being enlarged beyond 100.
    const int32_t expected = std::clamp(std::min(1024 * 100 / area.Width(), 768 * 100 / area.Height()), 10, 100);
    // One unit of tolerance allows for a different rounding in the dialog.
    EXPECT_NEAR(dialog->Ratio(), expected, 1);
    EXPECT_EQ(dialog->WorkingFirstScreen().viewRect, dialog->PreviewFrame());
    const tw::Rect frame = dialog->PreviewFrame();
    // The area may begin left of zero after widening, but the frame cannot, so the expected edge
    // is cut off at 0.
    EXPECT_LE(frame.left, std::max(0, area.left));
    EXPECT_GE(frame.right, area.right);
    dialog->accept();
    EXPECT_EQ(sheet->wholeMapSlide.viewRect, frame);
}

} // namespace
} // namespace apptest
