#pragma once
// Stores the map of a view in the web storage under a name, description and share flag in one of the
// account's tabs: a local copy and a thumbnail are written and uploaded together. The same class
// uploads a web document again when it is saved, without showing itself.
#include "app/WebDocumentFiles.h"
#include "dialogs/WebFilesDialog.h"

class CLoomworkView;

class CPTWebSaveDlg : public WebFilesDialog {
    Q_OBJECT
public:
    // The upload runs through the runner (by default its progress dialog).
    explicit CPTWebSaveDlg(CLoomworkView& view, WebUploadRunner upload = {});

    // Uploads the web document's local copy again with a new thumbnail; false when it failed, after the
    // user has been told why.
    bool ResaveToWeb(const WebFileInfo& info, const QString& localPath);

    std::string GetName() const;
    std::string GetDescription() const;
    const QString& GetLocalPath() const { return localPath_; }
    const std::string& GetTabCode() const { return tabCode_; }
    // The web identity the map was stored under.
    WebFileInfo GetWebFileInfo() const;

    QString name;
    QString description;
    int32_t isPublic = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnListClick();
    // Whether the user lets the upload replace each stored map of exactly that name.
    bool ReplacingAllowed() const;

    CLoomworkView& view_;
    WebUploadRunner upload_;
    QString localPath_;
};
