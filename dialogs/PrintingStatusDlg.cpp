/*
 * Shows a print job's document, printer and port, takes new page texts while the job runs, and
 * remembers in cancelled_ that Cancel was pressed.
 */
#include "dialogs/PrintingStatusDlg.h"

#include "platform/ResourceStrings.h"

#include <QLabel>

namespace {

constexpr uint32_t kStatusDialog = 30722;
constexpr uint32_t kDocumentText = 201;
constexpr uint32_t kPrinterText = 202;
constexpr uint32_t kPortText = 203;
constexpr uint32_t kPageText = 204;
constexpr uint32_t kProductNameString = 61603;

} // namespace

CPrintingStatusDlg::CPrintingStatusDlg(const QString& document, const QString& printer, const QString& port,
                                       QWidget* parent)
    : ResourceDialog(kStatusDialog, parent), document_(document), printer_(printer), port_(port)
{
}

bool CPrintingStatusDlg::OnInitDialog()
{
    setWindowTitle(tw::LoadResourceString(kProductNameString).value_or(QStringLiteral("Thoughtweaver")));
    // The texts are matched to their labels by id; a label missing from the dialog is passed over.
    for (auto [id, text] : {std::pair{kDocumentText, &document_}, {kPrinterText, &printer_}, {kPortText, &port_}})
        if (auto* label = ControlAs<QLabel>(id))
            label->setText(*text);
    return ResourceDialog::OnInitDialog();
}

void CPrintingStatusDlg::Open()
{
    if (Create())
        ShowModeless();
}

void CPrintingStatusDlg::SetPageText(const QString& text)
{
    if (auto* label = ControlAs<QLabel>(kPageText))
        label->setText(text);
}

// The flag is set before the base class handles the cancel, and nothing here clears it, so
// Cancelled stays true afterwards.
void CPrintingStatusDlg::OnCancel()
{
    cancelled_ = true;
    ResourceDialog::OnCancel();
}
