#pragma once
// The application's printer: the page set-up it keeps (printer, paper, orientation), the printer a job
// prints on, and the page set-up command.
#include "platform/PrintDevice.h"

#include <memory>

class CLoomworkDoc;
#include <optional>

// The page set-up, read from the user settings at its first use.
tw::PageSetup& AppPageSetup();
// The printer of the page set-up; with no printer chosen, a PDF file at the path. Null when it cannot
// be made.
std::unique_ptr<tw::PrintDevice> CreateAppPrinter(const QString& pdfPath);
// A printer of the system by its name, with the page set-up's paper and orientation; null when the
// system has no printer of that name.
std::unique_ptr<tw::PrintDevice> CreateNamedPrinter(const QString& printer);
// The metrics of the application's printer; nothing when there is none.
std::optional<tw::PrinterMetrics> DefaultPrinterMetrics();
// The orientation the next job prints in (1 portrait, 2 landscape); other values leave it.
void SetPrinterOrientation(int32_t orientation);
// Start-up: pages are landscape unless a document says otherwise.
void SetLandscapeDefault();
// The page set-up command: the paper and orientation of the printer, the orientation starting from the
// document's and stored back into it; a shown print area is placed anew on the new page.
void OnFilePrintSetup(CLoomworkDoc* document);
// The page set-up of one document: as above, with the document's page margins (hundredths of a
// millimetre) shown and kept; the printer's minimum margins come back in the same unit.
void OnPageSetup(CLoomworkDoc& document, tw::Rect& minimumMargins);
