// The schedule panes' format command: the Gantt chart opens the calendar format, the schedule list the
// column format, each on the document's schedule settings.
#include "schedule/PHListView.h"
#include "schedule/PHScheduleView.h"

#include "app/LoomworkDoc.h"
#include "dialogs/ScheduleFormatDlgs.h"
#include "platform/DesktopServices.h"

// The dialog works on copies of the bands and the line settings, so cancelling leaves the document
// untouched.
void CPHScheduleView::OnFormat()
{
    if (!document_)
        return;
    CScheduleViewSettings& settings = document_->file.scheduleView;
    CCalendarFormatDlg dialog(this);
    dialog.SetTier1(settings.tiers[0]);
    dialog.SetTier2(settings.tiers[1]);
    dialog.SetTier3(settings.tiers[2]);
    dialog.SetLineColor(settings.vLineColor);
    dialog.SetLineType(settings.vLineType);
    if (dialog.DoModal() != tw::IDOK)
        return;
    // The three bands are replaced together, in the order they were handed to the dialog.
    settings.tiers = {dialog.GetTier1(), dialog.GetTier2(), dialog.GetTier3()};
    settings.vLineColor = dialog.GetLineColor();
    settings.vLineType = dialog.GetLineType();
    OnDraw();
    update();
    // Set on every OK, even when the values are the same as before.
    document_->SetModifiedFlag(true);
}

// Colours are handed over as copies and columns by pointer, so the two need different handling
// when the dialog is cancelled.
void CPHListView::OnFormat()
{
    if (!document_)
        return;
    CScheduleViewSettings& settings = document_->file.scheduleView;
    // A copy, not a reference: it is compared below with the live columns, which the dialog may
    // have changed by then.
    const CColumnFormatDlg::Columns columnsBefore = settings.columns;
    CColumnFormatDlg dialog(this);
    dialog.columns = &settings.columns;
    dialog.SetColor(CColumnFormatDlg::HEADER_TEXT, settings.headerTextColor);
    dialog.SetColor(CColumnFormatDlg::HEADER_BACK, settings.headerBackColor);
    dialog.SetColor(CColumnFormatDlg::CENTRAL_TOPIC, settings.centralColor);
    dialog.SetColor(CColumnFormatDlg::FIRST_LEVEL, settings.firstLevelColor);
    const bool accepted = dialog.DoModal() == tw::IDOK;
    // Colours reach the settings only on OK.
    if (accepted) {
        settings.headerTextColor = dialog.GetColor(CColumnFormatDlg::HEADER_TEXT);
        settings.headerBackColor = dialog.GetColor(CColumnFormatDlg::HEADER_BACK);
        settings.centralColor = dialog.GetColor(CColumnFormatDlg::CENTRAL_TOPIC);
        settings.firstLevelColor = dialog.GetColor(CColumnFormatDlg::FIRST_LEVEL);
    }
    // The dialog shows and hides columns at once, so a cancelled dialog may have changed them too.
    if (!accepted && settings.columns == columnsBefore)
        return;
    // Reached after OK, or after a cancel that left the columns changed; either way the document
    // counts as modified.
    UpdateScrollBar();
    Redraw();
    // The chart is repainted as well, if there is one.
    if (CPHScheduleView* chart = ScheduleView())
        chart->update();
    document_->SetModifiedFlag(true);
}
