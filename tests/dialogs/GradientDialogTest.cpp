// The gradient dialog, driven as the user drives it.
#include "DialogTestSupport.h"

#include "dialogs/GradientDlg.h"

#include <QRadioButton>

namespace dialogtest {
namespace {

using GradientDialog = DialogFixture;

// Asks isHidden() and not isVisible(), because the children of a dialog that was never shown count
// as not visible even when nothing has hidden them.
std::vector<bool> Shown(const CGradientDlg& dialog)
{
    std::vector<bool> shown;
    for (int i = 0; i < CGradientDlg::kPreviewCount; ++i)
        shown.push_back(!dialog.Preview(i)->isHidden());
    return shown;
}

// Gives one entry per preview, 1 where it is chosen, so a test sees both which one is chosen and
// that no other is.
std::vector<int32_t> Selected(const CGradientDlg& dialog)
{
    std::vector<int32_t> selected;
    for (int i = 0; i < CGradientDlg::kPreviewCount; ++i)
        selected.push_back(dialog.Preview(i)->selected);
    return selected;
}

TEST_F(GradientDialog, OpensWithTheCallersDirectionVariantAndColours)
{
    struct Case {
        int32_t direction;
        int32_t variant;
        std::vector<bool> shown;
        std::vector<int32_t> selected;
    };
    // Directions 0 and 1 offer four arrangements, direction 2 only two. Variant 8 belongs to the
    // third preview and variant 1 to the first; variant 0 matches none.
    const Case cases[] = {
        {0, 8, {true, true, true, true}, {0, 0, 1, 0}},
        {2, 1, {true, true, false, false}, {1, 0, 0, 0}},
        {1, 0, {true, true, true, true}, {0, 0, 0, 0}}, // several shapes: nothing chosen
    };
    for (const Case& c : cases) {
        CGradientDlg dialog;
        dialog.directionIndex = c.direction;
        dialog.variant = c.variant;
        dialog.colorA = 0x0000FF;
        dialog.colorB = 0xFF0000;
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(Shown(dialog), c.shown) << c.direction;
        EXPECT_EQ(Selected(dialog), c.selected) << c.direction;
        // The radio buttons follow the direction index: direction 2 is button 1053.
        EXPECT_TRUE(dialog.ControlAs<QRadioButton>(1051 + uint32_t(c.direction))->isChecked());
        EXPECT_EQ(dialog.Preview(1)->fill.style, GradientStyleOfDirection(c.direction));
        EXPECT_EQ(dialog.Preview(2)->fill.variant, 8);
        if (c.direction == 0)
            SavePicture(dialog, QStringLiteral("gradient"));
        // OK without a change has to hand back the caller's values, including variant 0, which
        // must not turn into a real choice.
        EXPECT_EQ(Press(dialog, 1), tw::IDOK);
        EXPECT_EQ(dialog.variant, c.variant);
        EXPECT_EQ(dialog.directionIndex, c.direction);
    }
}

TEST_F(GradientDialog, SwitchingDirectionSelectsTheFirstArrangement)
{
    CGradientDlg dialog;
    dialog.directionIndex = 0;
    dialog.variant = 4;
    ASSERT_TRUE(dialog.Create());
    // Direction 2 has no arrangement for variant 4, so the variant falls back to 1.
    dialog.ControlAs<QRadioButton>(1053)->click();
    EXPECT_EQ(dialog.variant, 1);
    EXPECT_EQ(Shown(dialog), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(dialog.Preview(0)->fill.style, CFillStyle::STYLE_CENTRE);
    dialog.ControlAs<QRadioButton>(1052)->click();
    EXPECT_EQ(Shown(dialog), (std::vector<bool>{true, true, true, true}));
    // Sends the signal a click on the fourth preview would send; that preview stands for variant
    // 4.
    emit dialog.Preview(3)->Clicked();
    EXPECT_EQ(dialog.variant, 4);
    EXPECT_EQ(Selected(dialog), (std::vector<int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(Press(dialog, 1), tw::IDOK);
    EXPECT_EQ(dialog.directionIndex, 1);
}

TEST_F(GradientDialog, NewColourRepaintsEveryPreviewAtOnce)
{
    CGradientDlg dialog;
    dialog.directionIndex = 0;
    dialog.variant = 1;
    dialog.colorA = 0xFFFFFF;
    dialog.colorB = 0;
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    // Waits until the window is really on screen before anything is repainted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* first = qobject_cast<CHColorButton*>(tw::DialogControl(&dialog, 1059));
    ASSERT_NE(first, nullptr);
    first->UpdateColor(0x0000FF); // red, as the popup's choice reports it
    EXPECT_EQ(dialog.colorA, 0x0000FFu);
    // Every preview has to have the new colour already; Render() then draws it without waiting for
    // a paint event.
    for (int i = 0; i < CGradientDlg::kPreviewCount; ++i) {
        EXPECT_EQ(dialog.Preview(i)->fill.colorA, 0x0000FFu);
        dialog.Preview(i)->Render();
    }
    // The horizontal arrangement 1 runs from the first colour at the left to the second at the right.
    const QImage& picture = dialog.Preview(0)->Picture();
    // Three pixels in, at half height, is close to the pure first colour. That colour was white
    // before, so low blue is what proves the repaint.
    const QColor left = picture.pixelColor(3, picture.height() / 2);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
}

} // namespace
} // namespace dialogtest
