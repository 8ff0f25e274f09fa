#pragma once
// One upload or download of the web storage on a worker thread of its own. Progress and the outcome
// reach the owner as posted WebTransferEvents; a caller without an owner waits for the end with
// WaitForCompletion from any thread, event loop or not. Stopping asks the worker to end and waits
// for it: no thread is ever killed.
#include "platform/HttpConnection.h"

#include <QEvent>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tw {

class CWebTransfer;

// The message of a transfer to its owner, posted on the worker's behalf.
class WebTransferEvent : public QEvent {
public:
    static constexpr uint32_t kMessage = 3029; // the transfer's message number
    static const QEvent::Type kType;

    WebTransferEvent(int32_t direction, int32_t code, CWebTransfer* transfer)
        : QEvent(kType), direction(direction), code(code), transfer(transfer)
    {
    }

    const int32_t direction; // CWebTransfer::kUpload or kDownload
    const int32_t code;      // one of the CWebTransfer::kTransfer... codes
    CWebTransfer* const transfer;
};

class CWebTransfer {
public:
    static constexpr int32_t kDownload = 0;
    static constexpr int32_t kUpload = 1;
    // What the owner is told.
    static constexpr int32_t kTransferStarted = 1;
    static constexpr int32_t kTransferProgress = 2;
    static constexpr int32_t kTransferDone = 3;
    static constexpr int32_t kTransferFailed = 4;
    // Both directions move blocks of this size, one progress message each.
    static constexpr int64_t kBlockBytes = 512;
    // The largest file a download takes, and the largest upload reply read.
    static constexpr int64_t kMaxDownloadBytes = int64_t(1) << 30;
    static constexpr int64_t kMaxUploadReplyBytes = 1024 * 1024;
    // The object name an upload address without a path posts to.
    static constexpr const char* kDefaultUploadObject = "upload_save.asp";

    // Whether the machine is on line; the system's answer by default.
    using ConnectionTest = std::function<bool()>;

    explicit CWebTransfer(ConnectionTest connected = {});
    virtual ~CWebTransfer();
    CWebTransfer(const CWebTransfer&) = delete;
    CWebTransfer& operator=(const CWebTransfer&) = delete;

    // True unless the system reports the machine off line (or it cannot tell).
    static bool IsInternetConnected();

    // False, with string 133 as the error text, when the machine is off line; else the worker runs.
    bool StartUpload(const std::string& address, const std::string& id, const std::string& pwd,
                     const std::string& filename, int32_t share, const std::string& contents,
                     const std::string& firstAttachment, const std::string& secondAttachment,
                     const std::string& tabCode);
    bool StartDownload(const std::string& address, const std::string& localPath);
    // Asks a running worker to end and waits until it has.
    void Stop();
    // True when the worker ended within the time (the signal is then reset).
    bool WaitForCompletion(int milliseconds);

    // The owner receives the transfer's events; set it before starting. Null: no events.
    void SetOwner(QObject* owner) { owner_ = owner; }

    int32_t Total() const { return total_.load(); }
    int32_t Done() const { return done_.load(); }
    bool Finished() const { return finished_.load(); }
    bool Stopped() const { return stop_.load(); }
    // The server's reply to an upload; read after the end.
    std::string ReplyText() const;
    // Why the last transfer failed; read after the end.
    std::string ErrorText() const;

    // For tests: the longest wait without progress.
    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

private:
    bool PrepareStart(int32_t direction);
    void Launch(void (CWebTransfer::*body)());
    void UploadThreadProc();
    void DownloadThreadProc();
    void Post(int32_t code);
    void SetError(const std::string& text);
    void SignalCompletion();

    ConnectionTest connected_;
    QObject* owner_ = nullptr; // outlives the worker: Stop waits for it
    std::atomic<int32_t> total_{0};
    std::atomic<int32_t> done_{0};
    int32_t direction_ = kDownload;
    std::atomic<bool> finished_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::thread worker_;
    int timeoutMs_ = kNetworkTimeoutMs;

    std::mutex completionMutex_;
    std::condition_variable completion_;
    bool completed_ = false;

    std::string address_;
    std::string localPath_;
    std::string secondAttachment_;
    std::string id_;
    std::string pwd_;
    std::string filename_;
    std::string sharemap_;
    std::string contents_;
    std::string tabcode_;

    mutable std::mutex textMutex_;
    std::string reply_;
    std::string error_;
};

} // namespace tw
