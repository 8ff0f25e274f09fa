#pragma once
// Opens a map stored in the web storage: the user picks or types its name in one of the account's
// tabs; it is downloaded into a local copy and opened as a web document.
#include "app/WebDocumentFiles.h"
#include "dialogs/WebFilesDialog.h"

class CMainFrame;

class CPTWebOpenDlg : public WebFilesDialog {
    Q_OBJECT
public:
    // The download runs through the runner (by default its progress dialog).
    explicit CPTWebOpenDlg(CMainFrame& frame, WebDownloadRunner download = {});

    QString name;
    QString description;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnItemChanged();
    void OnDblClick();

    CMainFrame& frame_;
    WebDownloadRunner download_;
};
