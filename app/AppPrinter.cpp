#include "app/AppPrinter.h"

#include "app/AppState.h"

tw::PageSetup& AppPageSetup()
{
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
