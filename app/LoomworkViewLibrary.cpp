// The panes' tools and library items on the map: a tool-box shape or a clip-art picture follows the
// pointer until it is dropped, a connector tool starts drawing a line, an icon toggles on the selected
// topics; and the view's side of the note pane.
#include "app/LoomworkView.h"

#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "model/RelationLine.h"
#include "shapes/NodeShape.h"
#include "ui/ClipartItem.h"
#include "ui/PHNoteBar.h"

#include <QCursor>

#include <array>

namespace {

// The tool box's pages.
constexpr int32_t kBasicShapesPage = 0;
constexpr int32_t kConnectorPage = 1;
constexpr int32_t kBlockArrowsPage = 2;
constexpr int32_t kFlowchartPage = 3;

// Each connector tool's line shape and arrowheads.
struct ConnectorTool {
    int32_t shape;
    int32_t arrows;
};
constexpr std::array<ConnectorTool, 9> kConnectorTools = {{{LINE_STRAIGHT, CRelationLine::ARROW_NONE},
                                                           {LINE_STRAIGHT, CRelationLine::ARROW_AT_END1},
                                                           {LINE_STRAIGHT, CRelationLine::ARROW_BOTH},
                                                           {LINE_CURVE, CRelationLine::ARROW_NONE},
                                                           {LINE_CURVE, CRelationLine::ARROW_AT_END1},
                                                           {LINE_CURVE, CRelationLine::ARROW_BOTH},
                                                           {LINE_ELBOW, CRelationLine::ARROW_NONE},
                                                           {LINE_ELBOW, CRelationLine::ARROW_AT_END1},
                                                           {LINE_ELBOW, CRelationLine::ARROW_BOTH}}};

// The shapes of the basic-shape and block-arrow pages, tool by tool; the flowchart tools make kinds 49
// onwards in order.
constexpr std::array<int32_t, 15> kBasicShapeKinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 81, 82, 83};
constexpr std::array<int32_t, 9> kBlockArrowKinds = {34, 33, 35, 36, 37, 38, 39, 40, 41};
constexpr int32_t kFirstFlowchartKind = 49;
constexpr int32_t kFlowchartToolCount = 28;
// A dragged tool-box shape is this big, centred on the pointer.
constexpr int32_t kToolShapeSize = 100;

CMainFrame* MainFrame()
{
    CLoomworkApp* app = TheApp();
    return app ? app->MainFrame() : nullptr;
}

} // namespace

int32_t CLoomworkView::ToolShapeKind(int32_t page, int32_t tool)
{
    if (tool < 0)
        return 0;
    switch (page) {
    case kBasicShapesPage:
        return size_t(tool) < kBasicShapeKinds.size() ? kBasicShapeKinds[size_t(tool)] : 0;
    case kBlockArrowsPage:
        return size_t(tool) < kBlockArrowKinds.size() ? kBlockArrowKinds[size_t(tool)] : 0;
    case kFlowchartPage:
        return tool < kFlowchartToolCount ? kFirstFlowchartKind + tool : 0;
    default:
        return 0;
    }
}

bool CLoomworkView::OnToolboxDrop(int32_t page, int32_t tool, std::optional<tw::Point> screenPoint)
{
    if (!document_)
        return true;
    CMapSheet& sheet = document_->sheet;
    if (page == kConnectorPage) {
        if (tool >= 0 && size_t(tool) < kConnectorTools.size())
            sheet.BeginLineDrawing(kConnectorTools[size_t(tool)].shape, kConnectorTools[size_t(tool)].arrows);
        return true;
    }
    // The previous tool's shape goes, and with it a drag it may still be in.
    if (toolboxItem_ && sheet.draggedLibraryItem == toolboxItem_.get())
        sheet.CancelLibraryDrag();
    toolboxItem_.reset();
    const tw::Point at = screenPoint.value_or(tw::Point{QCursor::pos().x(), QCursor::pos().y()});
    std::unique_ptr<CNodeShape> shape(CreateNodeShape(ToolShapeKind(page, tool), nullptr, nullptr));
    if (!shape)
        return true;
    const int32_t half = kToolShapeSize / 2;
    const tw::Rect r{at.x - half, at.y - half, at.x + half, at.y + half};
    shape->SetRect(r.left, r.top, r.right, r.bottom);
    shape->SetBaseRect(r.left, r.top, r.right, r.bottom);
    shape->ResetAdjustPoint(r);
    toolboxItem_ = std::make_unique<CClipartItem>();
    toolboxItem_->kind = KIND_NODE_SHAPE;
    toolboxItem_->displayObject = std::move(shape);
    sheet.BeginLibraryDrag(toolboxItem_.get(), at);
    return true;
}

bool CLoomworkView::OnLibraryDragStart(CClipartItem* item, tw::Point screenPoint)
{
    if (!document_ || !item)
        return true;
    document_->sheet.BeginLibraryDrag(item, screenPoint);
    // The press began in the pane; the rest of the drag comes to the map.
    grabMouse();
    return true;
}

int32_t CLoomworkView::OnApplyLibraryItem(CClipartItem* item, int32_t iconNumber)
{
    if (!document_ || !item || document_->sheet.selection.IsEmpty())
        return 0;
    document_->sheet.ApplyLibraryItem(item, iconNumber);
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    return 0;
}

void CLoomworkView::EndLibraryDrag()
{
    if (mouseGrabber() == this)
        releaseMouse();
    if (CMainFrame* main = MainFrame())
        main->EndLibraryPresses();
}

void CLoomworkView::AttachNotePane(CTopicBase* topic)
{
    if (CMainFrame* main = MainFrame(); main && main->NotePane() && document_)
        main->NotePane()->AttachNote(topic ? &document_->sheet : nullptr, topic);
}

void CLoomworkView::ReleaseNotePane(CTopicBase* topic)
{
    if (CMainFrame* main = MainFrame(); main && main->NotePane())
        main->NotePane()->DetachNote(topic);
}

void CLoomworkView::ShowNotePane(bool focusEditor)
{
    if (CMainFrame* main = MainFrame())
        main->ShowNotePane(focusEditor);
}
