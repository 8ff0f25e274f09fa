#include "app/ChildFrame.h"

#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "model/CommandIds.h"
#include "ui/PHSplitterWnd.h"

#include <QVBoxLayout>
#include <QtEndian>

namespace {

constexpr int kDefaultListWidth = 240;
constexpr int kDefaultRowHeight = 150;
// Fields of the document's schedule settings after their size field.
constexpr int kRowShownField = 1;
constexpr int kListWidthField = 2;
constexpr int kRowHeightField = 3;

} // namespace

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
    outer_->CreateStatic(2, 1);
    inner_ = new CPHSplitterWnd;
    inner_->CreateStatic(1, 2);
    outer_->SetPane(0, 0, inner_, QSize(300, 400));
    auto* view = new CLoomworkView(document_, this);
    if (document_)
        document_->AddView(view);
    outer_->SetPane(1, 0, view, QSize(300, 200));

    int listWidth = kDefaultListWidth;
    int rowHeight = kDefaultRowHeight;
    if (document_) {
        scheduleRowShown_ = ScheduleSetting(kRowShownField);
        listWidth = ScheduleSetting(kListWidthField);
        rowHeight = ScheduleSetting(kRowHeightField);
    }
    inner_->SetColumnInfo(0, listWidth, 0);
    outer_->SetRowInfo(0, rowHeight, 0);
    if (scheduleRowShown_)
        outer_->ShowRow();
    else
        outer_->HideRow(0);
}

int32_t CChildFrame::ScheduleSetting(int index) const
{
    return qFromLittleEndian<int32_t>(document_->file.scheduleBlock.data() + 4 * index);
}

void CChildFrame::SetScheduleSetting(int index, int32_t value)
{
    qToLittleEndian(value, document_->file.scheduleBlock.data() + 4 * index);
}

void CChildFrame::ToggleScheduleRow()
{
    scheduleRowShown_ = scheduleRowShown_ ? 0 : 1;
    if (document_)
        SetScheduleSetting(kRowShownField, scheduleRowShown_);
    if (!scheduleRowShown_) {
        outer_->HideRow(0);
        return;
    }
    outer_->ShowRow();
    inner_->SetColumnInfo(0, document_ ? ScheduleSetting(kListWidthField) : kDefaultListWidth, 0);
    outer_->SetRowInfo(0, document_ ? ScheduleSetting(kRowHeightField) : kDefaultRowHeight, 0);
    outer_->RecalcLayout();
}

void CChildFrame::InitialUpdateFrame()
{
    if (CMainFrame* main = TheApp()->MainFrame())
        main->AddChildFrame(this);
    if (mapView_ == nullptr && document_)
        if (CLoomworkView* view = document_->FindMapView())
            view->OnInitialUpdate();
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
    return tw::CommandRoute({mapView_, document_, this, TheApp()});
}

bool CChildFrame::RunCommand(uint32_t id)
{
    return Route().Execute(id);
}
