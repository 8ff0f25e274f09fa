#pragma once
// The window a print job shows while it prints: the document, the printer, where the output goes and
// the page in hand, with a Cancel button that stops the job after the page.
#include "platform/ResourceDialog.h"

class CPrintingStatusDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    CPrintingStatusDlg(const QString& document, const QString& printer, const QString& port, QWidget* parent = nullptr);

    // Shows the window without waiting; the job goes on.
    void Open();
    void SetPageText(const QString& text);
    bool Cancelled() const { return cancelled_; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    QString document_;
    QString printer_;
    QString port_;
    bool cancelled_ = false;
};
