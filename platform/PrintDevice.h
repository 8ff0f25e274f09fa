#pragma once
// Where printed pages go: a printer of the system or a PDF file (through Qt Print Support), or images
// (print preview). A document is started, its pages are drawn one by one through a printing device
// context, and the document is ended or abandoned.
#include "platform/Geometry.h"
#include "platform/PrinterMetrics.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace tw {

class DeviceContext;

// The page set-up the application keeps: the printer (empty: a PDF file), the paper and orientation.
struct PageSetup {
    static constexpr int32_t kPortrait = 1;
    static constexpr int32_t kLandscape = 2;

    QString printer;
    int32_t paper = 0; // QPageSize::PageSizeId, A4
    int32_t orientation = kLandscape;

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// Reads and writes the "Page Setup" key of the user settings; a missing key gives the defaults.
PageSetup LoadPageSetup();
void SavePageSetup(const PageSetup& setup);

// The system's page set-up dialog for the paper and orientation of the set-up's printer; true after OK
// with the set-up changed.
bool RunPageSetupDialog(PageSetup& setup, QWidget* parent);
// The same with the page margins (left, top, right, bottom in hundredths of a millimetre): the dialog
// starts from them and they become its choice; the printer's minimum margins are given back in the same
// unit.
bool RunPageSetupDialog(PageSetup& setup, QWidget* parent, Rect& margins, Rect& minimumMargins);

// The printers of the system; empty on a machine without one.
std::vector<QString> SystemPrinterNames();

class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    virtual PrinterMetrics Metrics() const = 0;
    virtual QString DeviceName() const = 0;
    // Where the output goes: the printer's port, or the file.
    virtual QString PortName() const = 0;
    // Opens the document; false when it cannot be started.
    virtual bool StartDoc(const QString& documentName) = 0;
    // The device context of a new page, null when the page cannot be started. Drawing is in device
    // pixels with the origin at the printable area's top-left.
    virtual DeviceContext* StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    virtual void AbortDoc() = 0;
};

// A system printer, or with an empty printer name a PDF file at the output path.
class PrinterDevice : public PrintDevice {
public:
    PrinterDevice(const PageSetup& setup, const QString& outputPath);
    ~PrinterDevice() override;

    PrinterMetrics Metrics() const override;
    QString DeviceName() const override;
    QString PortName() const override;
    bool StartDoc(const QString& documentName) override;
    DeviceContext* StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;

private:
    friend bool RunPageSetupDialog(PageSetup& setup, QWidget* parent);
    friend bool RunPageSetupDialog(PageSetup& setup, QWidget* parent, Rect& margins, Rect& minimumMargins);
// The same with the page margins (left, top, right, bottom in hundredths of a millimetre): the dialog
// starts from them and they become its choice; the printer's minimum margins are given back in the same
// unit.
bool RunPageSetupDialog(PageSetup& setup, QWidget* parent, Rect& margins, Rect& minimumMargins);

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<DeviceContext> dc_;
    int32_t pages_ = 0;
};

// Pages drawn into white images of the printable area, at the metrics' resolution.
class ImagePrintDevice : public PrintDevice {
public:
    explicit ImagePrintDevice(const PrinterMetrics& metrics, QString name = QStringLiteral("Preview"));
    ~ImagePrintDevice() override;

    PrinterMetrics Metrics() const override { return metrics_; }
    QString DeviceName() const override { return name_; }
    QString PortName() const override { return name_; }
    bool StartDoc(const QString& documentName) override;
    DeviceContext* StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;

    // The page finished last (null before the first).
    const QImage& LastPage() const { return finished_; }

private:
    PrinterMetrics metrics_;
    QString name_;
    QImage page_;
    std::unique_ptr<DeviceContext> dc_;
    QImage finished_;
};

} // namespace tw
