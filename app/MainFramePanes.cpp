// The main window's five docking panes: the shape tool box, the clip-art and icon libraries, the
// overview and the note pane, and what passes between them and the active map view.
#include "app/MainFrame.h"

#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "platform/ResourceStrings.h"
#include "ui/ClipartGrid.h"
#include "ui/OverviewWnd.h"
#include "ui/PHNoteBar.h"
#include "ui/PHPictureBar.h"
#include "ui/PHToolBoxBarEx.h"

#include <QCursor>
#include <QDockWidget>

namespace {

// One resource string carries the captions of the five panes, separated by commas in the order of
// kPaneIds.
constexpr uint32_t kPaneCaptionsString = 61656;
// Docking panes: shapes, clip art, icons, overview, notes.
constexpr std::array<uint32_t, CMainFrame::kPaneCount> kPaneIds = {59425, 59426, 59427, 59428, 59429};
// Indexes into panes_ and kPaneIds; they must follow the order in which CreatePanes fills panes_.
constexpr int kShapesPane = 0;
constexpr int kOverviewPane = 3;
constexpr int kPaneWidth = 200;
constexpr uint32_t kDragCursor = 158;
constexpr Qt::DockWidgetAreas kPaneAreas = Qt::TopDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea;

} // namespace

// Builds the panes, names them, fills the libraries, wires the callbacks and then docks them. A
// failed Create returns false before the wiring and docking, with the pane pointers already set.
bool CMainFrame::CreatePanes()
{
    // A missing string or a short list gives empty captions, since value() returns an empty string
    // past the end.
    const QStringList captions = tw::LoadResourceString(kPaneCaptionsString).value_or(QString()).split(QLatin1Char(','));
    toolBox_ = new CPHToolBoxBarEx(captions.value(0), this);
    clipartPane_ = new CPHPictureBar(captions.value(1), this);
    iconPane_ = new CPHIconBar(captions.value(2), this);
    overviewPane_ = new CPHOverviewBar(captions.value(3), this);
    notePane_ = new CPHNoteBar(captions.value(4), this);
    panes_ = {toolBox_, clipartPane_, iconPane_, overviewPane_, notePane_};
    for (int i = 0; i < kPaneCount; ++i) {
        QDockWidget* pane = panes_[size_t(i)];
        // QMainWindow saves and restores dock layouts by object name, so these names must stay
        // stable and distinct; the shape pane becomes "Pane59425".
        pane->setObjectName(QStringLiteral("Pane%1").arg(kPaneIds[size_t(i)]));
        pane->setAllowedAreas(kPaneAreas);
        pane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
        pane->setMinimumWidth(kPaneWidth);
    }
    const QString installDir = Shell().g_installDir;
    if (!toolBox_->Create() || !clipartPane_->Create(installDir) || !iconPane_->Create(installDir))
        return false;

    // The callbacks look up the active child when they run, so they follow the user from one map
    // window to another.
    toolBox_->onToolClicked = [this] { OnToolboxTool(); };
    toolBox_->onButtonReleased = [this] {
        // A shape still following the pointer is dropped nowhere when the tool box is clicked again.
        CLoomworkView* view = ActiveChild() ? ActiveChild()->GetMapView() : nullptr;
        if (view && view->GetDocument())
            view->GetDocument()->sheet.CancelLibraryDrag();
    };
    connect(clipartPane_->Grid(), &CClipartGrid::ItemPressed, this, [this](CClipartItem* item, QPoint screen) {
        if (CLoomworkView* view = ActiveChild() ? ActiveChild()->GetMapView() : nullptr)
            view->OnLibraryDragStart(item, {screen.x(), screen.y()});
    });
    connect(iconPane_->Grid(), &CClipartGrid::IconChosen, this, [this](CClipartItem* item, int32_t icon) {
        if (CLoomworkView* view = ActiveChild() ? ActiveChild()->GetMapView() : nullptr)
            view->OnApplyLibraryItem(item, icon);
    });
    iconPane_->Grid()->SetIconNames([](int32_t icon) {
        // Icon numbers start at 1 and the name table at 0: icon 1 reads Name(0), icon kCount reads
        // the last name, and numbers outside that range give an empty name.
        return icon >= 1 && icon <= IconNames::kCount ? Shell().g_iconNames.Name(icon - 1) : std::string();
    });
    notePane_->activeView = [this]() -> QWidget* {
        return ActiveChild() ? ActiveChild()->GetMapView() : nullptr;
    };
    if (const QCursor* drag = CursorById(kDragCursor))
        overviewPane_->Overview()->SetDragCursor(*drag);
    else
        overviewPane_->Overview()->SetDragCursor(std::nullopt);

    // Shapes, clip art, icons and notes share one tabbed pane; the overview sits below it.
    QDockWidget* shapes = panes_[kShapesPane];
    addDockWidget(Qt::RightDockWidgetArea, shapes);
    // The split must come before the tabs: once the first dock is part of a tab group, Qt adds the
    // second as another tab and not below it.
    splitDockWidget(shapes, panes_[kOverviewPane], Qt::Vertical);
    for (int i : {1, 2, 4})
        tabifyDockWidget(shapes, panes_[size_t(i)]);
    // Brings the shapes tab to the front, since tabs were added after it.
    shapes->raise();
    return true;
}

void CMainFrame::OnToolboxTool()
{
    CLoomworkView* view = ActiveChild() ? ActiveChild()->GetMapView() : nullptr;
    if (!view || toolBox_->LastTool() < 0)
        return;
    // The callback brings no position, so the drop point is the pointer's present place in screen
    // coordinates.
    const QPoint at = QCursor::pos();
    view->OnToolboxDrop(toolBox_->LastPage(), toolBox_->LastTool(), tw::Point{at.x(), at.y()});
}

// Raising is needed besides showing, because the pane shares its place with other tabs. Without
// focusEditor the keyboard focus is left alone.
void CMainFrame::ShowNotePane(bool focusEditor)
{
    if (!notePane_)
        return;
    if (!notePane_->isVisible())
        notePane_->show();
    notePane_->raise();
    if (focusEditor)
        notePane_->Edit()->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::EndLibraryPresses()
{
    if (clipartPane_ && clipartPane_->Grid())
        clipartPane_->Grid()->EndPress();
}

// The array carries no length, so the caller and the grid must agree on its size.
void CMainFrame::MarkUsedIcons(const int32_t* counts)
{
    if (iconPane_ && iconPane_->Grid())
        iconPane_->Grid()->MarkUsedIcons(counts);
}

void CMainFrame::ShowInOverview(CMapSheet* sheet)
{
    if (overviewPane_)
        overviewPane_->SetSheet(sheet);
}

void CMainFrame::RedrawOverview()
{
    if (overviewPane_)
        overviewPane_->Overview()->update();
}

// Drops a sheet from the panes. The overview is cleared only when it shows this very sheet, so
// another map's overview stays.
void CMainFrame::ForgetSheet(const CMapSheet* sheet)
{
    if (notePane_)
        notePane_->ForgetSheet(sheet);
    if (overviewPane_ && overviewPane_->Overview()->Sheet() == sheet)
        overviewPane_->SetSheet(nullptr);
}

// With a map active, its view refreshes the panes through OnActivateView; otherwise the note is
// detached and the overview repainted.
void CMainFrame::RefreshPanes()
{
    CChildFrame* child = ActiveChild();
    CLoomworkView* view = child ? child->GetMapView() : nullptr;
    if (view && view->GetDocument()) {
        view->OnActivateView();
        return;
    }
    if (notePane_)
        notePane_->DetachNote(nullptr);
    RedrawOverview();
}
