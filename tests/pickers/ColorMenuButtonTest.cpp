// The format bar's colour menu buttons: the choice per command that the map view's commands read.
#include "PickerTestSupport.h"

#include "dialogs/GradientDlg.h"
#include "ui/HColorMenuButton.h"

namespace pickertest {
namespace {

using ColorMenuButton = PickerFixture;

constexpr tw::ColorRef kRed = tw::MakeColorRef(255, 0, 0);

// Predicates for CellIndex, which finds a special row by its flag and so does not depend on where
// the row sits in the bar.
bool IsTransparentRow(const CIColorButton& cell)
{
    return cell.transparent;
}
bool IsGradientRow(const CIColorButton& cell)
{
    return cell.gradient;
}

TEST_F(ColorMenuButton, ChoicesAreKeptPerCommandAndShownOnEveryButton)
{
    constexpr uint32_t kCommand = 44001; // a command of this test only: the choices live process-wide
    // A command nobody has chosen for yet must give defaults and not fail: the automatic colour,
    // not transparent, and the missing fill.
    EXPECT_EQ(CHColorMenuButton::GetColorByCmdID(kCommand), kAutomaticColor);
    EXPECT_FALSE(CHColorMenuButton::IsTransparentByCmdID(kCommand));
    EXPECT_EQ(CHColorMenuButton::GetFillByCmdID(kCommand), CHColorMenuButton::kMissingFill);

    TwoButtons buttons(kCommand);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&buttons.window));
    CHColorBar* bar = buttons.Open();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Columns(), 8);
    EXPECT_EQ(bar->Rows(), 5);
    SavePicture(*buttons.first->menu(), QStringLiteral("picker-background-colour"));

    ClickCell(*bar, ColorCell(*bar, kRed));
    EXPECT_EQ(CHColorMenuButton::GetColorByCmdID(kCommand), kRed);
    // The click was made in the first button's menu; the second shows red because both read the
    // choice stored under their common command.
    EXPECT_EQ(buttons.second->Color(), kRed);
    EXPECT_EQ(buttons.ran, std::vector<uint32_t>{kCommand});
    const QImage strip = buttons.second->grab().toImage();
    EXPECT_EQ(strip.pixelColor(buttons.second->StripRect().center()), QColor(Qt::red));

    // Transparent turns the gradient off; a colour afterwards clears it again.
    buttons.first->SetFill({2, 1, 1, 0, 0xFFFFFF}, true);
    // The bar is fetched again for each choice, since the earlier popup was closed by the click in
    // it.
    bar = buttons.Open();
    ClickCell(*bar, CellIndex(*bar, IsTransparentRow));
    EXPECT_TRUE(CHColorMenuButton::IsTransparentByCmdID(kCommand));
    EXPECT_EQ(CHColorMenuButton::GetFillByCmdID(kCommand)[0], 0);
    EXPECT_TRUE(buttons.second->Transparent());
    bar = buttons.Open();
    ClickCell(*bar, ColorCell(*bar, 0));
    EXPECT_FALSE(CHColorMenuButton::IsTransparentByCmdID(kCommand));
    // Red, transparent and black each ran the command once; SetFill in between added nothing.
    EXPECT_EQ(buttons.ran.size(), 3u);
}

TEST_F(ColorMenuButton, GradientIsKeptUntilTheNextPlainChoiceAndCancelRunsNothing)
{
    constexpr uint32_t kCommand = 44002;
    TwoButtons buttons(kCommand);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&buttons.window));

    // The answer must be in place before the click, because the gradient dialog runs inside it.
    // After a cancel the fill is still the missing one, so nothing was stored halfway.
    modal.dialogHandler = [](QDialog&) { return int32_t(tw::IDCANCEL); };
    CHColorBar* bar = buttons.Open();
    ClickCell(*bar, CellIndex(*bar, IsGradientRow));
    EXPECT_TRUE(buttons.ran.empty());
    EXPECT_EQ(CHColorMenuButton::GetFillByCmdID(kCommand), CHColorMenuButton::kMissingFill);

    modal.dialogHandler = [](QDialog& dialog) {
        // A cast to a reference throws if some other dialog turns up, so a wrong dialog cannot be
        // filled in unnoticed.
        auto& gradient = dynamic_cast<CGradientDlg&>(dialog);
        gradient.directionIndex = 1;
        gradient.variant = 8;
        gradient.colorA = 0x0000FF;
        gradient.colorB = 0x00FF00;
        return int32_t(tw::IDOK);
    };
    bar = buttons.Open();
    ClickCell(*bar, CellIndex(*bar, IsGradientRow));
    // Direction index 1 arrives as STYLE_VERTICAL, whereas the variant and both colours are
    // carried over as entered.
    const GradientBlock expected = {2, CFillStyle::STYLE_VERTICAL, 8, 0x0000FF, 0x00FF00};
    EXPECT_EQ(CHColorMenuButton::GetFillByCmdID(kCommand), expected);
    EXPECT_EQ(buttons.ran, std::vector<uint32_t>{kCommand});
    SavePicture(*buttons.first, QStringLiteral("colour-menu-button-gradient"));

    bar = buttons.Open();
    ClickCell(*bar, ColorCell(*bar, kRed));
    EXPECT_EQ(CHColorMenuButton::GetFillByCmdID(kCommand)[0], 0);
    EXPECT_EQ(CHColorMenuButton::GetColorByCmdID(kCommand), kRed);
}

} // namespace
} // namespace pickertest
