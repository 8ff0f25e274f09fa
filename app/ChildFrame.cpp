/*
 * Builds the window of one map out of two nested splitters and keeps the schedule row in step with
 * the document's settings. The constructor creates the panes and registers the toggle command;
 * InitialUpdateFrame must follow once the document is loaded or new, since it gives the views
 * their first update and then activates and titles the tab. The shown state lives in the frame and
 * is copied to the document at each toggle. Most steps allow for a missing document or main
 * window.
 */
#include "app/ChildFrame.h"

#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "app/MapRulers.h"
#include "model/CommandIds.h"
#include "schedule/PHListView.h"
#include "schedule/PHScheduleView.h"
#include "ui/PHSplitterWnd.h"

#include <QVBoxLayout>

CChildFrame::CChildFrame(CLoomworkDoc* document, QWidget* parent) : QWidget(parent), document_(document)
{
    OnCreateClient();
    OnCommand(ID_SCHEDULE_PANE, [this] { ToggleScheduleRow(); });
    OnUpdate(ID_SCHEDULE_PANE, [this](tw::CommandUpdate& update) { update.SetCheck(scheduleRowShown_ != 0); });
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::OnCreateClient()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    outer_ = new CPHSplitterWnd(this);
    layout->addWidget(outer_);
    // The outer splitter has two rows and one column. Its upper row holds the inner splitter, one
    // row of two columns with the list left and the schedule right; its lower row holds the map
    // view inside its ruler frame.
    outer_->CreateStatic(2, 1);
    inner_ = new CPHSplitterWnd;
    inner_->CreateStatic(1, 2);
    listView_ = new CPHListView(document_, this);
    inner_->SetPane(0, 0, listView_, QSize(240, 400));
    scheduleView_ = new CPHScheduleView(document_, this);
    inner_->SetPane(0, 1, scheduleView_, QSize(300, 400));
    outer_->SetPane(0, 0, inner_, QSize(300, 400));
    auto* view = new CLoomworkView(document_, this);
    if (document_)
        document_->AddView(view);
    outer_->SetPane(1, 0, new CRulerFrame(view), QSize(300, 200));

    if (document_)
        scheduleRowShown_ = document_->file.scheduleView.panesShown;
    // The sizes are set before the row is shown or hidden. A frame without a document keeps
    // scheduleRowShown_ at 0 and starts with the row hidden.
    SizeScheduleRow();
    if (scheduleRowShown_)
        outer_->ShowRow();
    else
        outer_->HideRow(0);
}

void CChildFrame::ToggleScheduleRow()
{
    scheduleRowShown_ = scheduleRowShown_ ? 0 : 1;
    // The document's copy is what OnCreateClient reads, so a frame made later for this document
    // opens with the row in the same state.
    if (document_)
        document_->file.scheduleView.panesShown = scheduleRowShown_;
    if (!scheduleRowShown_) {
        outer_->HideRow(0);
        return;
    }
    outer_->ShowRow();
    // The width and height come from the document's settings again at each showing, and the layout
    // is recalculated after they are set.
    SizeScheduleRow();
    outer_->RecalcLayout();
    // Edits made while the row was hidden show now; what the list held current may be gone from the map.
    listView_->ClearCurrentItem();
    // Both panes are rebuilt, after the list has let go of its current item, so that they show the
    // same state of the map.
    listView_->RebuildRows();
    scheduleView_->RebuildRows();
}

void CChildFrame::SizeScheduleRow()
{
    // Without a document the row takes the sizes a new document starts with.
    const CScheduleViewSettings* settings = document_ ? &document_->file.scheduleView : nullptr;
    inner_->SetColumnInfo(0, settings ? settings->listWidth : CScheduleViewSettings::kDefaultListWidth, 0);
    outer_->SetRowInfo(0, settings ? settings->upperHeight : CScheduleViewSettings::kDefaultUpperHeight, 0);
}

void CChildFrame::InitialUpdateFrame()
{
    // The frame joins the main window before ActivateFrame and OnUpdateFrameTitle below, which
    // both ask the main window to act on it.
    if (CMainFrame* main = TheApp()->MainFrame())
        main->AddChildFrame(this);
    // A map view already set through SetMapView gets no initial update here; otherwise the
    // document is asked for its view.
    if (mapView_ == nullptr && document_)
        if (CLoomworkView* view = document_->FindMapView())
            view->OnInitialUpdate();
    listView_->OnInitialUpdate();
    scheduleView_->OnInitialUpdate();
    ActivateFrame();
    OnUpdateFrameTitle();
}

void CChildFrame::ActivateFrame()
{
    if (CMainFrame* main = TheApp()->MainFrame())
        main->ActivateChildFrame(this);
}

void CChildFrame::OnUpdateFrameTitle()
{
    // The title is compared in lower case, so "Plan.CLT" counts as a template too. OnNewDocument
    // runs before ShowTitle, so the tab shows the title the document has afterwards.
    if (document_ && document_->GetTitle().toLower().endsWith(QLatin1String(".clt")))
        document_->OnNewDocument();
    ShowTitle();
}

void CChildFrame::ShowTitle()
{
    if (!document_)
        return;
    if (CMainFrame* main = TheApp()->MainFrame())
        main->SetChildFrameLabel(this, document_->GetTitle(), document_->GetPathName());
}

tw::CommandRoute CChildFrame::Route()
{
    // The route is built anew at each call, so it holds the map view set at that moment, which may
    // be null.
    return tw::CommandRoute({mapView_, document_, this, TheApp()});
}

bool CChildFrame::RunCommand(uint32_t id)
{
    return Route().Execute(id);
}
