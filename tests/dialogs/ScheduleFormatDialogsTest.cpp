// The calendar format and column format dialogs of the schedule panes.
#include "SchedulePickerSupport.h"

#include "dialogs/ScheduleDialogControls.h"
#include "dialogs/ScheduleFormatDlgs.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QListWidget>

namespace dialogtest {
namespace {

// Drives two dialogs that keep edits differently. The calendar format tests set tier codes, line
// type and colour before Create(), work the combos and pickers, then read the getters. The column
// format tests hand the dialog a pointer to the fixture's own column table and see its flags
// change with the list clicks, before a button closes the dialog. Colours pass as integers with
// red in the low byte, so red is 0x0000FF and green 0x00FF00.
constexpr uint32_t kTier1 = 1062;
constexpr uint32_t kTier2 = 1064;
constexpr uint32_t kTier3 = 1066;
constexpr uint32_t kColumnList = 1070;
constexpr uint32_t kShowAll = 1331;
constexpr uint32_t kLineType = 1069;
constexpr uint32_t kLineColour = 1071;

using ScheduleFormatDialogs = SchedulePickerFixture;

TEST_F(ScheduleFormatDialogs, TierCodesSelectTheirItemsAndUnknownCodesFallBackToYear)
{
    struct Case {
        int32_t code;
        QString shown;
        int32_t stored; // after OK
    };
    const Case cases[] = {
        {SCALE_MONTH, QStringLiteral("월"), SCALE_MONTH},
        {SCALE_QUARTER, QStringLiteral("년"), SCALE_YEAR}, // quarters are not offered
        {0x10 | SCALE_WEEK, QStringLiteral("주"), SCALE_WEEK}, // only the low four bits count
        {SCALE_NONE, QStringLiteral("없음"), SCALE_NONE},
        {0x20 | SCALE_DAY, QStringLiteral("일"), SCALE_DAY},
    };
    for (const Case& c : cases) {
        CCalendarFormatDlg dialog;
        // Tier 1 holds a valid code in each round, so the last check shows that a fallback in tier
        // 2 does not spill over into it.
        dialog.SetTier1(SCALE_DAY);
        dialog.SetTier2(c.code);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.ControlAs<QComboBox>(kTier2)->currentText(), c.shown) << c.code;
        EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
        // OK stores the item shown, not the code passed in: a quarter goes in, the combo falls
        // back to year, and year comes out even though nobody touched the combo.
        EXPECT_EQ(dialog.GetTier2(), c.stored) << c.code;
        EXPECT_EQ(dialog.GetTier1(), SCALE_DAY);
    }
}

TEST_F(ScheduleFormatDialogs, OnlyTheLowerTiersOfferNone)
{
    CCalendarFormatDlg dialog;
    dialog.SetTier1(SCALE_NONE); // the top tier has no "없음": it stays at year
    dialog.SetTier2(SCALE_MONTH);
    dialog.SetTier3(SCALE_DAY);
    dialog.SetLineType(LINE_DOTTED);
    dialog.SetLineColor(0x00FF00);
    ASSERT_TRUE(dialog.Create());
    // Year, month, week and day make four. The lower tiers have none as a fifth item at index 4,
    // which the setCurrentIndex(4) calls below rely on.
    EXPECT_EQ(dialog.ControlAs<QComboBox>(kTier1)->count(), 4);
    EXPECT_EQ(dialog.ControlAs<QComboBox>(kTier2)->count(), 5);
    EXPECT_EQ(dialog.ControlAs<QComboBox>(kTier3)->count(), 5);
    EXPECT_EQ(dialog.ControlAs<QComboBox>(kTier1)->currentText(), QStringLiteral("년"));
    dialog.ControlAs<QComboBox>(kTier2)->setCurrentIndex(4);
    dialog.ControlAs<QComboBox>(kTier3)->setCurrentIndex(4);
    EXPECT_EQ(dialog.GetLineType(), LINE_DOTTED);
    SavePicture(dialog, QStringLiteral("calendar-format"));
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    EXPECT_EQ(dialog.GetTier1(), SCALE_YEAR);
    EXPECT_EQ(dialog.GetTier2(), SCALE_NONE);
    EXPECT_EQ(dialog.GetTier3(), SCALE_NONE);
    EXPECT_EQ(dialog.GetLineColor(), 0x00FF00u);
}

TEST_F(ScheduleFormatDialogs, CalendarLettersClickTheLineButtons)
{
    CCalendarFormatDlg dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QWidget* combo = dialog.Control(kTier1);
    combo->setFocus();
    // A combo box normally takes a letter to search its own items. The dialog must act on C first,
    // or the colour popup would not open while the combo has the focus.
    QTest::keyClick(combo, Qt::Key_C);
    auto* colour = dialog.ControlAs<CHColorButton>(kLineColour);
    ASSERT_NE(colour->Popup(), nullptr);
    CHColorBar* bar = BarOf(colour->Popup());
    ClickCell(*bar, ColorCell(*bar, 0x0000FF)); // red
    // The picked colour reaches the getter at once, without OK.
    EXPECT_EQ(dialog.GetLineColor(), 0x0000FFu);
    // Runs the events the pick left pending, so that a popup still closing is not mistaken for one
    // opened by the next key.
    QTest::qWait(0);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_X); // no letter of the dialog: the combo has it
    EXPECT_EQ(colour->Popup(), nullptr);
    EXPECT_EQ(dialog.ControlAs<CHCustomButton>(kLineType)->Popup(), nullptr);
}

TEST_F(ScheduleFormatDialogs, TheLineTypeAndColourChosenInThePickersAreRead)
{
    CCalendarFormatDlg dialog;
    // Both starting values differ from the ones picked below, so a picker that did nothing would
    // be noticed.
    dialog.SetLineType(LINE_NONE);
    dialog.SetLineColor(0x00FF00);
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The line type serves as a row number here, so the popup's samples must stand in the order of
    // the line type values.
    ChooseSample(dialog.ControlAs<QAbstractButton>(kLineType), LINE_DOTTED);
    QTest::qWait(0);
    ChooseOtherColour(dialog.ControlAs<QAbstractButton>(kLineColour), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    EXPECT_EQ(dialog.GetLineType(), LINE_DOTTED);
    // 0x30 << 16 | 0x20 << 8 | 0x10: the blue part of the QColor ends up highest.
    EXPECT_EQ(dialog.GetLineColor(), 0x302010u);
}

class ColumnFormatDialog : public SchedulePickerFixture {
protected:
    // The columns are filled before Create(), because the list takes its texts and its selection
    // from them at that point.
    void SetUp() override
    {
        SchedulePickerFixture::SetUp();
        const char* titles[] = {"노드명", "시작일", "종료일", "기간", "완료율"};
        for (size_t i = 0; i < columns.size(); ++i) {
            tw::SetFieldText(columns[i].title.data(), columns[i].title.size(), tw::ToAnsi(QString::fromUtf8(titles[i])));
            columns[i].kind = int32_t(i) + 1;
            columns[i].flags = CScheduleColumn::kDefaultFlags;
        }
        // Bit 0x1 without FLAG_SHOWN: the column starts unselected, and the bit lets a test see
        // that showing the column leaves the other flags alone.
        columns[3].flags = 0x1; // the duration column is hidden
        dialog.columns = &columns;
        dialog.SetColor(CColumnFormatDlg::HEADER_BACK, 0xC0C0C0);
        ASSERT_TRUE(dialog.Create());
        list = dialog.ControlAs<QListWidget>(kColumnList);
    }
    // Clicks the list item as the user does: it becomes the caret item and its selection flips.
    void ClickItem(int row) { list->setCurrentRow(row, QItemSelectionModel::Toggle); }
    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (const CScheduleColumn& column : columns)
            shown.push_back(column.IsShown());
        return shown;
    }

    // Declared before the dialog that keeps its address, so it is destroyed after it.
    CColumnFormatDlg::Columns columns;
    CColumnFormatDlg dialog;
    QListWidget* list = nullptr;
};

TEST_F(ColumnFormatDialog, ColumnsShowAndHideAtOnceEvenWhenTheDialogIsCancelled)
{
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("노드명"));
    EXPECT_FALSE(list->item(3)->isSelected());
    EXPECT_TRUE(list->item(4)->isSelected());
    SavePicture(dialog, QStringLiteral("column-format"));

    ClickItem(0); // the topic-name column can be hidden here
    ClickItem(2);
    ClickItem(3);
    // Columns 0, 1, 2 and 4 were shown at the start; flipping 0, 2 and 3 leaves 1, 3 and 4.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(Press(dialog, tw::IDCANCEL), tw::IDCANCEL);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(columns[3].flags, 0x1 | CScheduleColumn::FLAG_SHOWN); // other bits are kept
}

TEST_F(ColumnFormatDialog, DefaultsShowEveryColumnAndColoursWaitForOk)
{
    // Hides a second column beside the duration column, so the button has two to bring back.
    ClickItem(1);
    dialog.ControlAs<QAbstractButton>(kShowAll)->click();
    EXPECT_EQ(Shown(), std::vector<bool>(5, true));
    for (int row = 0; row < list->count(); ++row)
        EXPECT_TRUE(list->item(row)->isSelected()) << row;

    // The same constant names the colour button's control id and the colour to read from
    // GetColor().
    ChooseOtherColour(dialog.ControlAs<QAbstractButton>(CColumnFormatDlg::FIRST_LEVEL), QColor(0, 0, 128));
    EXPECT_EQ(dialog.GetColor(CColumnFormatDlg::FIRST_LEVEL), 0x800000u);
    EXPECT_EQ(dialog.GetColor(CColumnFormatDlg::HEADER_BACK), 0xC0C0C0u);
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
}

} // namespace
} // namespace dialogtest
