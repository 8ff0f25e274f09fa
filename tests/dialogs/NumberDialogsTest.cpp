// The zoom ratio and capture size dialogs, driven as the user drives them.
#include "DialogTestSupport.h"

#include "dialogs/ZoomRatioDlg.h"
#include "platform/UpDownControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace dialogtest {
namespace {

using NumberDialogs = DialogFixture;

TEST_F(NumberDialogs, ZoomRatioWrapsToTheLargestOutsideItsRange)
{
    struct Case {
        int32_t start;
        const char* typed; // null: step with the arrows instead
        int32_t step;
        int32_t ratio;
    };
    // The arrows and typing meet the same rule. Stepping down from 10 gives 9, which becomes 400,
    // and so do a typed 5 and a typed 1000. A typed 250 lies within the range and is kept.
    const Case cases[] = {
        {10, nullptr, -1, 400}, // below the smallest wraps to the largest
        {400, nullptr, 1, 400}, // above the largest stays there
        {100, nullptr, 1, 101}, {100, "5", 0, 400}, {100, "1000", 0, 400}, {100, "250", 0, 250},
    };
    for (const Case& c : cases) {
        CZoomRatioDlg dialog;
        dialog.ratio = c.start;
        ASSERT_TRUE(dialog.Create());
        auto* edit = dialog.ControlAs<QLineEdit>(1085);
        EXPECT_EQ(edit->text(), QString::number(c.start));
        if (c.typed) {
            edit->setText(QString::fromLatin1(c.typed));
            // Setting the text from code does not send this signal, so it is sent by hand; the
            // range is checked before OK then reads the value.
            emit edit->editingFinished(); // the edit loses the focus
        } else {
            dialog.ControlAs<tw::UpDownControl>(1086)->Step(c.step);
            EXPECT_EQ(edit->text(), QString::number(c.ratio)) << c.start;
        }
        // The buttons have the ids 1000 and 1001 instead of the standard ones, so the dialog must
        // translate them into its OK and Cancel results.
        EXPECT_EQ(Press(dialog, 1000), tw::IDOK);
        EXPECT_EQ(dialog.ratio, c.ratio) << c.start << " " << (c.typed ? c.typed : "");
    }

    CZoomRatioDlg cancelled;
    cancelled.ratio = 150;
    ASSERT_TRUE(cancelled.Create());
    EXPECT_EQ(Press(cancelled, 1001), tw::IDCANCEL);
}

TEST_F(NumberDialogs, ZoomRatioIsLaidOutAsItsTableGivesIt)
{
    CZoomRatioDlg dialog;
    dialog.ratio = 125;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("사용자 정의 비율"));
    EXPECT_EQ(dialog.font().family(), QStringLiteral("굴림"));
    const QFontMetrics metrics(dialog.font());
    // Positions in the table are in dialog units: a quarter of the average character width across
    // and an eighth of the character height down, in whole pixels. With a width of 6 and a height
    // of 12, (58, 6) lands at (87, 9). The dialog's own font must be used, or the positions would
    // not match.
    auto at = [&](int x, int y) { return QPoint(x * metrics.averageCharWidth() / 4, y * metrics.height() / 8); };
    EXPECT_EQ(dialog.Control(1085)->pos(), at(58, 6));
    EXPECT_EQ(dialog.Control(1000)->pos(), at(25, 27));
    EXPECT_EQ(dialog.Control(1001)->pos(), at(78, 27));
    EXPECT_EQ(dialog.ControlAs<QAbstractButton>(1000)->text(), QStringLiteral("확인"));
    EXPECT_TRUE(dialog.ControlAs<QAbstractButton>(1035)->text().isEmpty()); // the help picture
    SavePicture(dialog, QStringLiteral("zoom-ratio"));
}

TEST_F(NumberDialogs, CaptureSizeTakesPresetsAndRefusesSizesOutOfRange)
{
    CCaptureSizeDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("화면 캡쳐"));
    auto* width = dialog.ControlAs<QLineEdit>(1042);
    auto* height = dialog.ControlAs<QLineEdit>(1003);
    // A new dialog starts at 800 by 600 without the caller setting either value.
    EXPECT_EQ(width->text(), QStringLiteral("800"));
    EXPECT_EQ(height->text(), QStringLiteral("600"));
    auto* presets = dialog.ControlAs<QComboBox>(1059);
    ASSERT_EQ(presets->count(), 4);
    EXPECT_EQ(presets->itemText(0), QStringLiteral("300 * 200"));
    SavePicture(dialog, QStringLiteral("capture-size"));

    presets->setCurrentIndex(0);
    // Changing the index from code does not send activated, which stands for a choice by the user,
    // so the test sends it. The handler then copies both numbers of the preset into the fields.
    emit presets->activated(0);
    EXPECT_EQ(width->text(), QStringLiteral("300"));
    EXPECT_EQ(height->text(), QStringLiteral("200"));
    presets->setCurrentIndex(3);
    emit presets->activated(3);
    EXPECT_EQ(width->text(), QStringLiteral("1024"));

    // The values lie above the range, at zero and just below the smallest allowed size. The height
    // is still valid from the preset, so the width alone causes the refusal.
    for (const char* refused : {"5000", "0", "9"}) {
        width->setText(QString::fromLatin1(refused));
        // The recorded boxes are cleared for each value, so the count below belongs to this one
        // press.
        modal.boxes.clear();
        EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDCANCEL) << refused;
        ASSERT_EQ(modal.boxes.size(), 1u) << refused;
        EXPECT_EQ(modal.boxes[0].text, QStringLiteral("Enter a whole number between 10 and 3000."));
    }
    // Both ends of the range are accepted, one in each field. The numbers reach the dialog's
    // members once OK has succeeded.
    width->setText(QStringLiteral("3000"));
    height->setText(QStringLiteral("10"));
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    EXPECT_EQ(dialog.width, 3000);
    EXPECT_EQ(dialog.height, 10);

    // The arrows stay within 10 .. 3000.
    auto* arrows = dialog.ControlAs<tw::UpDownControl>(1040);
    // The field already holds the largest value, so a step up leaves it at 3000.
    arrows->Step(1, 3000);
    EXPECT_EQ(width->text(), QStringLiteral("3000"));
    width->setText(QStringLiteral("50"));
    // The step goes from 50 to 40. The second argument is therefore not an amount taken off the
    // value, which would have ended at the lower limit of 10.
    arrows->Step(-1, 1000);
    EXPECT_EQ(width->text(), QStringLiteral("40"));
}

} // namespace
} // namespace dialogtest
