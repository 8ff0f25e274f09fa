/*
 * Runs one download or upload behind a modal progress dialog. The caller fills in the request with
 * SetTransfer and then calls DoModal; OnInitDialog prepares the controls, makes the dialog the
 * transfer's owner and calls the subclass's StartTransfer. From then on the transfer reports
 * through custom events, which OnWebTransfer turns into progress or into the end of the dialog.
 * The two free functions at the end wrap this sequence for callers that hold only a request.
 */
#include "dialogs/WebTransferDlg.h"

#include "platform/DialogBuilder.h"
#include "platform/Geometry.h"
#include "platform/TextCodec.h"

#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>

namespace {

constexpr uint32_t kWebOpenTransferDialog = 30753;
constexpr uint32_t kWebSaveTransferDialog = 249;
constexpr uint32_t kProgressBar = 1362;
constexpr uint32_t kNameLabel = 1363;
constexpr uint32_t kPercentText = 1364;

// A share of the total, rounded; a share that cannot be told (no total) counts as complete.
int32_t Share(int32_t done, int32_t total, int32_t whole)
{
    // With a whole of 100, 1 of 3 gives 33, while 5 of 4 gives 125 and is cut to 100.
    const int32_t share = tw::MulDiv(done, whole, total);
    return share < 0 || share > whole ? whole : share;
}

} // namespace

WebTransferDialog::WebTransferDialog(uint32_t layoutId, tw::CWebTransfer::ConnectionTest connected)
    : ResourceDialog(layoutId), transfer_(std::move(connected))
{}

QString WebTransferDialog::PercentText(int32_t done, int32_t total)
{
    return QStringLiteral("[%1%]").arg(Share(done, total, 100));
}

int32_t WebTransferDialog::BarPosition(int32_t done, int32_t total)
{
    return Share(done, total, kBarRange);
}

bool WebTransferDialog::OnInitDialog()
{
    // shownName_ is read only here, so SetTransfer must have run before the dialog opens.
    if (auto* name = ControlAs<QLabel>(kNameLabel))
        name->setText(name->text() + tw::FromAnsi(shownName_));
    bar_ = static_cast<QProgressBar*>(tw::ReplaceControl(this, kProgressBar, new QProgressBar));
    if (bar_) {
        bar_->setRange(0, kBarRange);
        bar_->setValue(0);
        bar_->setTextVisible(false);
    }
    percent_ = ControlAs<QLabel>(kPercentText);
    // The total is 1 because 0 of 0 would count as complete and show [100%] at the start.
    if (percent_)
        percent_->setText(PercentText(0, 1));
    // The owner is set before the start, so that even the first message has a receiver.
    transfer_.SetOwner(this);
    // The dialog is still being set up here, so the cancel is queued and runs once the event loop
    // takes over.
    if (!StartTransfer())
        QMetaObject::invokeMethod(
            this, [this] { OnCancel(); }, Qt::QueuedConnection);
    return true;
}

void WebTransferDialog::customEvent(QEvent* event)
{
    // The type check is what makes the cast valid; other custom events are ignored.
    if (event->type() == tw::WebTransferEvent::kType)
        OnWebTransfer(static_cast<tw::WebTransferEvent*>(event)->code);
}

void WebTransferDialog::OnWebTransfer(int32_t code)
{
    switch (code) {
    case tw::CWebTransfer::kTransferProgress: {
        // The counts are read now, so a late message shows the latest.
        const int32_t done = transfer_.Done();
        const int32_t total = transfer_.Total();
        if (bar_)
            bar_->setValue(BarPosition(done, total));
        if (percent_)
            percent_->setText(PercentText(done, total));
        break;
    }
    // Accepting is what lets RunDownloadDialog see IDOK; a failure goes through OnCancel and gives
    // another result.
    case tw::CWebTransfer::kTransferDone: QDialog::accept(); break;
    case tw::CWebTransfer::kTransferFailed: OnCancel(); break;
    default: break;
    }
}

CPTWebOpenTransDlg::CPTWebOpenTransDlg(tw::CWebTransfer::ConnectionTest connected)
    : WebTransferDialog(kWebOpenTransferDialog, std::move(connected))
{}

// Only stores copies; the download begins later, when OnInitDialog calls StartTransfer.
void CPTWebOpenTransDlg::SetTransfer(const std::string& shownName, const std::string& localPath,
                                     const std::string& address)
{
    shownName_ = shownName;
    localPath_ = localPath;
    address_ = address;
}

bool CPTWebOpenTransDlg::StartTransfer()
{
    return transfer_.StartDownload(address_, localPath_);
}

CPTWebSaveTransDlg::CPTWebSaveTransDlg(tw::CWebTransfer::ConnectionTest connected)
    : WebTransferDialog(kWebSaveTransferDialog, std::move(connected))
{}

void CPTWebSaveTransDlg::SetTransfer(const std::string& userId, const std::string& password, const std::string& address,
                                     const std::string& name, int32_t isPublic, const std::string& description,
                                     const std::string& mapPath, const std::string& thumbnailPath,
                                     const std::string& tabCode)
{
    userId_ = userId;
    password_ = password;
    address_ = address;
    // One field serves twice: it is shown after the label's text and sent as the name of the
    // stored map.
    shownName_ = name;
    isPublic_ = isPublic;
    description_ = description;
    mapPath_ = mapPath;
    thumbnailPath_ = thumbnailPath;
    tabCode_ = tabCode;
}

bool CPTWebSaveTransDlg::StartTransfer()
{
    return transfer_.StartUpload(address_, userId_, password_, shownName_, isPublic_, description_, mapPath_,
                                 thumbnailPath_, tabCode_);
}

bool RunDownloadDialog(const WebDownloadRequest& request)
{
    CPTWebOpenTransDlg dialog;
    dialog.SetTransfer(request.shownName, tw::ToAnsi(request.localPath), request.address);
    // Cancelling by the user and a failed transfer both come back as false, with no way to tell
    // them apart here.
    return dialog.DoModal() == tw::IDOK;
}

std::string RunUploadDialog(const WebUploadRequest& request)
{
    CPTWebSaveTransDlg dialog;
    dialog.SetTransfer(request.userId, request.password, request.address, request.info.name, request.info.isPublic,
                       request.info.description, tw::ToAnsi(request.mapPath), tw::ToAnsi(request.thumbnailPath),
                       request.info.tabCode);
    // The modal result is dropped on purpose: the caller judges the upload by the reply, which
    // must be read while the dialog, and the transfer in it, still exists.
    dialog.DoModal();
    return dialog.GetReplyText();
}
