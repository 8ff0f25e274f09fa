/*
 * Keeps one page set-up for the whole application and makes print devices from it. The set-up
 * lives in the shared AppState and is handed out by reference, so a change made by a command or by
 * SetPrinterOrientation is seen by the next device created. Both page set-up commands put the
 * document's orientation into it, run the dialog, and on OK go through the same step that saves it
 * and updates the document. A printer factory in the AppState takes the place of the real devices.
 */
#include "app/AppPrinter.h"

#include "app/AppState.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/PrintPageBlock.h"

#include <algorithm>

tw::PageSetup& AppPageSetup()
{
    // An empty optional means not loaded yet, so resetting the AppState makes the next call load
    // the settings again.
    std::optional<tw::PageSetup>& setup = Shell().g_pageSetup;
    if (!setup)
        setup = tw::LoadPageSetup();
    return *setup;
}

std::unique_ptr<tw::PrintDevice> CreateAppPrinter(const QString& pdfPath)
{
    if (Shell().printerFactory)
        return Shell().printerFactory(AppPageSetup(), pdfPath);
    return std::make_unique<tw::PrinterDevice>(AppPageSetup(), pdfPath);
}

std::unique_ptr<tw::PrintDevice> CreateNamedPrinter(const QString& printer)
{
    // This is a copy, so naming a printer for one job leaves the kept set-up's printer alone.
    tw::PageSetup setup = AppPageSetup();
    setup.printer = printer;
    if (Shell().printerFactory)
        return Shell().printerFactory(setup, {});
    // The name is checked first, so an empty or unknown one gives null and no device is built for
    // it. With a factory the check is not reached.
    const std::vector<QString> names = tw::SystemPrinterNames();
    if (printer.isEmpty() || std::find(names.begin(), names.end(), printer) == names.end())
        return nullptr;
    return std::make_unique<tw::PrinterDevice>(setup, QString());
}

std::optional<tw::PrinterMetrics> DefaultPrinterMetrics()
{
    std::unique_ptr<tw::PrintDevice> printer = CreateAppPrinter({});
    if (!printer)
        return std::nullopt;
    return printer->Metrics();
}

void SetPrinterOrientation(int32_t orientation)
{
    if (orientation == tw::PageSetup::kPortrait || orientation == tw::PageSetup::kLandscape)
        AppPageSetup().orientation = orientation;
}

void SetLandscapeDefault()
{
    SetPrinterOrientation(tw::PageSetup::kLandscape);
}

namespace {

// The orientation a document asks for; anything but portrait or landscape is landscape.
int32_t DocumentOrientation(const CLoomworkDoc& document)
{
    const int32_t orientation = document.file.style.pageOrientation;
    return orientation == tw::PageSetup::kPortrait ? orientation : tw::PageSetup::kLandscape;
}

// After the dialog's OK: the set-up is kept, the document takes its orientation and a shown print area
// is placed on the new page.
void KeepPageSetup(const tw::PageSetup& setup, CLoomworkDoc* document, CLoomworkView* view)
{
    tw::SavePageSetup(setup);
    if (!document)
        return;
    // The orientation and margins are in the document before the view is asked to refresh its
    // print area and repaint.
    document->file.style.pageOrientation = setup.orientation;
    if (view && GetPrintAreaFlag(document->file.printBlock)) {
        view->RefreshPrintArea();
        view->PaintFromBuffer();
    }
}

} // namespace

void OnFilePrintSetup(CLoomworkDoc* document)
{
    // A reference to the kept set-up, not a copy: the document's orientation is in it before the
    // dialog opens.
    tw::PageSetup& setup = AppPageSetup();
    if (document)
        setup.orientation = DocumentOrientation(*document);
    CLoomworkView* view = document ? document->FindMapView() : nullptr;
    if (tw::RunPageSetupDialog(setup, view))
        KeepPageSetup(setup, document, view);
}

void OnPageSetup(CLoomworkDoc& document, tw::Rect& minimumMargins)
{
    tw::PageSetup& setup = AppPageSetup();
    setup.orientation = DocumentOrientation(document);
    CLoomworkView* view = document.FindMapView();
    // The dialog edits a copy, so cancelling leaves the document's margins as they were.
    tw::Rect margins = document.file.style.pageRect;
    if (!tw::RunPageSetupDialog(setup, view, margins, minimumMargins))
        return;
    document.file.style.pageRect = margins;
    KeepPageSetup(setup, &document, view);
}
