// The bullet dialog: the style shown first, choosing by click and by arrow keys.
#include "DialogTestSupport.h"

#include "dialogs/BulletFormatDlg.h"

namespace dialogtest {
namespace {

using BulletFormatDialog = DialogFixture;

// The keys are sent to whichever sample is chosen at that moment, so each step starts where the
// one before left off and the order of the steps matters.
TEST_F(BulletFormatDialog, ArrowsMoveTheChoiceRoundTheSixStyles)
{
    CBulletFormatDlg dialog;
    dialog.chosen = 5;
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.Sample(5)->isChecked());
    // Nothing counts as picked while the dialog only shows the style it was given. The keys below
    // end on 5 again, yet Picked() is then true, so it records the act of choosing and not a
    // different value.
    EXPECT_FALSE(dialog.Picked());
    SavePicture(dialog, QStringLiteral("bullet-format"));

    struct Step {
        Qt::Key key;
        int32_t chosen;
    };
    // From 5, Right wraps to 0 and Left wraps back to 5; Up then goes to 4 and Down returns to 5.
    const Step steps[] = {{Qt::Key_Right, 0}, {Qt::Key_Left, 5}, {Qt::Key_Up, 4}, {Qt::Key_Down, 5}};
    for (const Step& step : steps) {
        QTest::keyClick(dialog.Sample(dialog.chosen), step.key);
        EXPECT_EQ(dialog.chosen, step.chosen);
        for (int i = 0; i < CBulletFormatDlg::kStyleCount; ++i)
            EXPECT_EQ(dialog.Sample(i)->isChecked(), i == step.chosen) << i;
    }
    EXPECT_TRUE(dialog.Picked());
    dialog.Sample(2)->click();
    EXPECT_EQ(dialog.chosen, 2);
    EXPECT_EQ(Press(dialog, tw::IDCANCEL), tw::IDCANCEL); // Close is the only button
    EXPECT_EQ(dialog.chosen, 2);
}

} // namespace
} // namespace dialogtest
