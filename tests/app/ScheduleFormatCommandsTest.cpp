// The schedule panes' format command: the Gantt chart's calendar format and the list's column format
// change the document's schedule settings.
#include "SchedulePanesSupport.h"

#include "dialogs/ScheduleFormatDlgs.h"

#include <QComboBox>
#include <QListWidget>

namespace apptest {
namespace {

using ScheduleFormatCommands = SchedulePanes;

// Sends the same command id to each pane: the chart answers with the calendar format dialog, the
// list with the column format dialog. A handler installed beforehand plays the user, then the
// settings and the modified flag are compared. The dialogs differ on cancel: the calendar's tiers
// stay as they were, while a cleared column stays cleared.
TEST_F(ScheduleFormatCommands, CalendarFormatStoresTheTiersOnOkOnly)
{
    CScheduleViewSettings& settings = document->file.scheduleView;
    settings.tiers = {SCALE_YEAR, SCALE_QUARTER, SCALE_DAY};
    // Building the map may already have set the flag; cleared here, it reports on the format
    // command alone.
    document->SetModifiedFlag(false);
    modal.dialogHandler = [](QDialog&) { return int32_t(tw::IDCANCEL); };
    chart->RunCommandHandler(ID_SCHEDULE_FORMAT);
    EXPECT_EQ(settings.tiers[1], SCALE_QUARTER);
    EXPECT_FALSE(document->IsModified());

    modal.dialogHandler = [](QDialog& shown) {
        auto& dialog = dynamic_cast<CCalendarFormatDlg&>(shown);
        EXPECT_EQ(dialog.ControlAs<QComboBox>(1064)->currentText(), QStringLiteral("년"));
        dialog.ControlAs<QComboBox>(1066)->setCurrentIndex(4); // "없음"
        dialog.accept();
        return int32_t(tw::IDOK);
    };
    chart->RunCommandHandler(ID_SCHEDULE_FORMAT);
    // Only the last tier was picked, yet the middle one is also expected to change, from
    // SCALE_QUARTER to SCALE_YEAR.
    EXPECT_EQ(settings.tiers, (std::array<int32_t, 3>{SCALE_YEAR, SCALE_YEAR, SCALE_NONE}));
    EXPECT_TRUE(document->IsModified());
}

TEST_F(ScheduleFormatCommands, AColumnClearedInTheColumnFormatStaysHiddenAfterCancel)
{
    CScheduleViewSettings& settings = document->file.scheduleView;
    const int32_t shownBefore = list->GetShownColumnCount();
    const uint32_t headerBefore = settings.headerBackColor;
    document->SetModifiedFlag(false);
    modal.dialogHandler = [](QDialog& shown) {
        auto& dialog = dynamic_cast<CColumnFormatDlg&>(shown);
        // Toggle flips the row's selection, so a shown column becomes hidden and the others keep
        // their state.
        dialog.ControlAs<QListWidget>(1070)->setCurrentRow(2, QItemSelectionModel::Toggle);
        dialog.SetColor(CColumnFormatDlg::HEADER_BACK, 0x123456);
        dialog.reject();
        return int32_t(tw::IDCANCEL);
    };
    list->RunCommandHandler(ID_SCHEDULE_FORMAT);
    EXPECT_FALSE(settings.columns[2].IsShown());
    EXPECT_EQ(list->GetShownColumnCount(), shownBefore - 1);
    EXPECT_EQ(settings.headerBackColor, headerBefore);
    EXPECT_TRUE(document->IsModified());
}

} // namespace
} // namespace apptest
