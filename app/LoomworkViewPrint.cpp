// The map view's side of printing: the print operations it hands to its print pages, the print and
// preview commands, the print area shown on the map (command 33056) and the rulers' toggle.
#include "app/LoomworkView.h"

#include "app/AppPrinter.h"
#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "app/MapRulers.h"
#include "app/MapPrintPages.h"
#include "app/PrintPageBlock.h"
#include "app/PrintPreview.h"
#include "model/CommandIds.h"
#include "platform/DeviceContext.h"

// Ties the view to one MapPrintPages object, made on first use and given the current resolution
// and zoom at every call, to which the print operations are passed on. The same object holds the
// page, margin and printable rectangles: RefreshPrintArea computes them, and DrawPrintArea
// outlines them over the map while the flag in the document's print block is set. PrintPages
// dereferences document_ when it creates the object, so callers test for a document first.
MapPrintPages& CLoomworkView::PrintPages()
{
    if (!printPages_) {
        printPages_ = std::make_unique<MapPrintPages>(*document_, *this);
        printPages_->refreshPrintArea = [this] { RefreshPrintArea(); };
    }
    printPages_->screen = {screenDpi_, screenDpi_};
    printPages_->viewZoom = zoom_;
    return *printPages_;
}

void CLoomworkView::RegisterPrintCommands()
{
    // Shared by print, direct print and preview: an open document is not enough, it must hold at
    // least one top-level object.
    auto printable = [this](tw::CommandUpdate& update) {
        update.Enable(document_ && document_->sheet.topLevel.GetSize() > 0);
    };
    OnCommand(ID_FILE_PRINT, [this] {
        if (!document_)
            return;
        OnFilePrint();
        // The document is tested again because OnFilePrint ran in between. The rectangles are
        // computed anew only while the area is shown.
        if (document_ && GetPrintAreaFlag(document_->file.printBlock))
            RefreshPrintArea();
    });
    OnUpdate(ID_FILE_PRINT, printable);
    OnCommand(ID_FILE_PRINT_DIRECT, [this] {
        if (document_)
            OnFilePrintDirect();
    });
    OnUpdate(ID_FILE_PRINT_DIRECT, printable);
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] {
        if (document_)
            OnFilePrintPreview();
    });
    OnUpdate(ID_FILE_PRINT_PREVIEW, printable);
    OnCommand(ID_APPLY_PAPER, [this] {
        if (!document_)
            return;
        PrintBlockBytes& block = document_->file.printBlock;
        // Flipped first, so the test below reads the new value and the rectangles are computed
        // only when the area has just been turned on.
        SetPrintAreaFlag(block, !GetPrintAreaFlag(block));
        if (GetPrintAreaFlag(block))
            RefreshPrintArea();
        // The outlines lie over the copied buffer, so composing the window again is enough both to
        // show and to remove them.
        PaintFromBuffer();
        SetModifiedFlag();
    });
    // The rulers' flag is the main window's, for all views; this view's rulers follow it at once.
    OnCommand(ID_VIEW_RULER, [this] {
        CMainFrame* main = TheApp() ? TheApp()->MainFrame() : nullptr;
        if (!main)
            return;
        // Only 1 counts as on: 1 becomes 0, and any other value becomes 1.
        main->SetRulersFlag(main->RulersFlag() == 1 ? 0 : 1);
        // A view whose parent is no ruler frame changes just the flag.
        if (auto* rulers = dynamic_cast<CRulerFrame*>(parentWidget()))
            rulers->SyncWithFlag();
    });
    OnUpdate(ID_VIEW_RULER, [](tw::CommandUpdate& update) {
        update.SetCheck(TheApp() && TheApp()->MainFrame() && TheApp()->MainFrame()->RulersFlag() == 1);
    });
    OnUpdate(ID_APPLY_PAPER, [this](tw::CommandUpdate& update) {
        update.Enable(document_ != nullptr);
        update.SetCheck(document_ && GetPrintAreaFlag(document_->file.printBlock));
    });
}

tw::Rect CLoomworkView::PlacePageRect()
{
    // The leading :: picks the free function; without it the name would find this member.
    const PagePlacement placed =
        ::PlacePageRect(PrintPages().pageRect, canvas_, {screenDpi_, screenDpi_}, DefaultPrinterMetrics());
    // An empty grownCanvas leaves the canvas as it is.
    if (placed.grownCanvas)
        SetCanvasSize(placed.grownCanvas->cx, placed.grownCanvas->cy);
    return placed.page;
}

void CLoomworkView::RefreshPrintArea()
{
    MapPrintPages& pages = PrintPages();
    // PlacePageRect reads the old pageRect before the three are overwritten. All start as the
    // whole page, and ComputeMarginRects then works out the margin and printable ones, leaving
    // pageRect alone.
    pages.pageRect = pages.marginRect = pages.printableRect = PlacePageRect();
    ComputeMarginRects(pages.marginRect, pages.printableRect, document_->file.style.pageRect,
                       {screenDpi_, screenDpi_}, DefaultPrinterMetrics());
}

void CLoomworkView::DrawPrintArea(tw::DeviceContext& dc) const
{
    // This const method tests the pointer instead of calling PrintPages: until the object exists
    // there are no rectangles to draw.
    if (!document_ || !printPages_ || !GetPrintAreaFlag(document_->file.printBlock))
        return;
    tw::Rect visible = GetClientRect();
    ClientRectToMap(visible);
    // With a null brush the rectangles stay unfilled and the map shows through.
    const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeNullBrush());
    const std::pair<const tw::Rect*, tw::LogPen> outlines[] = {
        {&printPages_->pageRect, {tw::PS_SOLID, 0, tw::MakeColorRef(96, 96, 96)}},
        {&printPages_->marginRect, {tw::PS_DASH, 0, tw::MakeColorRef(0, 0, 255)}},
        {&printPages_->printableRect, {tw::PS_DOT, 0, tw::MakeColorRef(160, 160, 160)}}};
    for (const auto& [rect, pen] : outlines) {
        const tw::LogPen oldPen = dc.SelectPen(pen);
        // Coordinates are taken relative to the visible corner, and the context's mapping does the
        // zoom. A page edge at 500 with the view starting at 300 gives 200, which is pixel 100 at
        // zoom 50.
        dc.Rectangle(rect->left - visible.left, rect->top - visible.top, rect->right - visible.left,
                     rect->bottom - visible.top);
        dc.SelectPen(oldPen);
    }
    // Pen and brush are put back because ComposeWindow goes on using the same context.
    dc.SelectBrush(oldBrush);
}

bool CLoomworkView::OnPreparePrinting(CPrintJobInfo& job)
{
    // Without a document the answer is false and no print pages are created.
    return document_ && PrintPages().PreparePrinting(job);
}

void CLoomworkView::OnBeginPrinting(tw::DeviceContext& dc, CPrintJobInfo& job)
{
    if (document_)
        PrintPages().BeginPrinting(dc, job);
}

void CLoomworkView::OnPrepareDC(tw::DeviceContext& dc, CPrintJobInfo& job)
{
    if (document_)
        PrintPages().PrepareDC(dc, job);
}

void CLoomworkView::OnPrint(tw::DeviceContext& dc, CPrintJobInfo& job)
{
    if (document_)
        PrintPages().DrawPrintPage(dc, job);
}

void CLoomworkView::OnEndPrinting(CPrintJobInfo& job)
{
    if (!document_)
        return;
    // Read before EndPrinting, so the choice rests on the state the job ran with, whatever
    // EndPrinting resets. Other jobs need no new render of the map.
    const bool mapChanged = PrintPages().expandedForPrint || PrintPages().options.byTopic;
    PrintPages().EndPrinting(job);
    if (mapChanged)
        UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

QString CLoomworkView::PrintDocumentName() const
{
    // The window's title stands in when there is no document.
    return document_ ? document_->GetTitle() : windowTitle();
}

void CLoomworkView::OnFilePrintPreview()
{
    // The report mark serves once: it is read and cleared before the preview opens, so a later
    // ordinary preview does not lead back to the report editor.
    const bool fromReportEditor = (Shell().g_printFlags & kPrintFlagReportPreview) != 0;
    Shell().g_printFlags &= ~kPrintFlagReportPreview;
    // A report preview closed without printing gives the report editor back.
    if (!ShowPrintPreview(*this, this) && fromReportEditor)
        PostFrameCommand(ID_SCHEDULE_REPORT);
}
