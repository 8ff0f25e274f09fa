#pragma once
// Values of the application shell shared by the application, documents, frames and views, set once at
// start-up (or by the closing main frame) and reset between tests.
#include "app/AppOptions.h"
#include "app/PrintJob.h"
#include "app/WebStorage.h"
#include "schedule/ScheduleSettings.h"

#include <QImage>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CLoomworkView;

// The print preview running was started by the schedule report editor, which opens again when it closes.
inline constexpr int32_t kPrintFlagReportPreview = 0x8000;

struct AppState {
    QString g_installDir;       // the installation folder, ending with '/'
    QString g_languageModule;   // the resource module's logical file name, lower-cased
    QString g_userDataDir;      // the per-user folder
    int32_t g_appClosing = 0;   // 1 from the main frame's close handler on
    CAppOptions g_appOptions;
    tw::ProxySettings g_proxy;      // what the HTTP client needs to go through a proxy
    WebServerSettings g_webServer;  // the web storage's server and account
    tw::SecretStore* g_keyring = nullptr; // where passwords are kept; null: the desktop's keyring
    IconNames g_iconNames;
    // The schedule report's layout, which the schedule views share for their bar mode and names.
    CScheduleReportSettings g_scheduleReport = CScheduleReportSettings::BuiltIn();
    int32_t newDocumentCounter = 0;  // numbers the titles of new maps
    CLoomworkView* g_activeMapView = nullptr;
    CLoomworkView* g_lastActivatedView = nullptr; // whose activation work ran last
    // The back buffer every map view renders into, and the view whose map it holds now.
    std::unique_ptr<QImage> g_backBuffer;
    CLoomworkView* backBufferOwner = nullptr;
    // The buffer's pixels the owner has not drawn yet: they are drawn when first shown (or read).
    QRegion backBufferPending;
    // Printing: the options the next job starts with, the page set-up (read at its first use), and
    // the printer a test puts in place of the application's.
    LastPrintOptions g_lastPrint;
    std::optional<tw::PageSetup> g_pageSetup;
    std::function<std::unique_ptr<tw::PrintDevice>(const tw::PageSetup&, const QString&)> printerFactory;
    // Print flags (kPrintFlagReportPreview).
    int32_t g_printFlags = 0;

    void Reset() { *this = AppState{}; }
};

AppState& Shell();
// The keyring in use.
tw::SecretStore& Keyring();
