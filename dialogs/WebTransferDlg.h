#pragma once
// The two progress dialogs of the web storage: each runs one transfer, shows how far it came and
// closes itself when it ends, accepted when the transfer succeeded. Failures are reported by whoever
// ran the dialog.
#include "app/WebDocumentFiles.h"
#include "platform/ResourceDialog.h"
#include "platform/WebTransfer.h"

#include <string>

class QLabel;
class QProgressBar;

class WebTransferDialog : public tw::ResourceDialog {
    Q_OBJECT
public:
    // The bar counts in thousandths.
    static constexpr int32_t kBarRange = 1000;

    const tw::CWebTransfer& Transfer() const { return transfer_; }
    // The percent text and the bar's position for done of total.
    static QString PercentText(int32_t done, int32_t total);
    static int32_t BarPosition(int32_t done, int32_t total);

protected:
    WebTransferDialog(uint32_t layoutId, tw::CWebTransfer::ConnectionTest connected);

    bool OnInitDialog() override;
    void customEvent(QEvent* event) override;
    // Starts the transfer; false when the machine is off line.
    virtual bool StartTransfer() = 0;

    tw::CWebTransfer transfer_;
    std::string shownName_; // after the label's text

private:
    void OnWebTransfer(int32_t code);

    QProgressBar* bar_ = nullptr;
    QLabel* percent_ = nullptr;
};

// Downloads a stored map into a local file.
class CPTWebOpenTransDlg : public WebTransferDialog {
    Q_OBJECT
public:
    explicit CPTWebOpenTransDlg(tw::CWebTransfer::ConnectionTest connected = {});
    void SetTransfer(const std::string& shownName, const std::string& localPath, const std::string& address);

protected:
    bool StartTransfer() override;

private:
    std::string localPath_;
    std::string address_;
};

// Uploads a map and its thumbnail with the name, share flag, description and tab they are stored under.
class CPTWebSaveTransDlg : public WebTransferDialog {
    Q_OBJECT
public:
    explicit CPTWebSaveTransDlg(tw::CWebTransfer::ConnectionTest connected = {});
    void SetTransfer(const std::string& userId, const std::string& password, const std::string& address,
                     const std::string& name, int32_t isPublic, const std::string& description,
                     const std::string& mapPath, const std::string& thumbnailPath, const std::string& tabCode);
    // The server's reply; empty when none came.
    std::string GetReplyText() const { return transfer_.ReplyText(); }

protected:
    bool StartTransfer() override;

private:
    std::string userId_;
    std::string password_;
    std::string address_;
    int32_t isPublic_ = 1;
    std::string description_;
    std::string mapPath_;
    std::string thumbnailPath_;
    std::string tabCode_;
};

// The transfers of the web open and save roads, each run in its progress dialog: whether the download
// completed, and the server's reply to the upload.
bool RunDownloadDialog(const WebDownloadRequest& request);
std::string RunUploadDialog(const WebUploadRequest& request);
