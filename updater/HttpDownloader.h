#pragma once
// Fetches one file over http or https into a local file on a reader thread of its own and reports its
// progress to a notify object with DownloadReportEvents. Pausing and stopping are requests the reader
// heeds between blocks (and while it waits on the network); no thread is ever killed.
#include "platform/HttpConnection.h"

#include <QEvent>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class CHttpDownloader;

// A report of the downloader, posted to its notify object with the counts as they were at that moment.
class DownloadReportEvent : public QEvent {
public:
    static constexpr uint32_t kMessage = 0x0BD5; // the downloader's message number
    static const QEvent::Type kType;

    DownloadReportEvent(int32_t code, int32_t received, int32_t total, std::string fileName, std::string counter)
        : QEvent(kType), code(code), received(received), total(total), fileName(std::move(fileName)),
          counter(std::move(counter))
    {
    }

    const int32_t code; // one of CHttpDownloader::kReport...
    const int32_t received;
    const int32_t total;
    // The name and counter texts of the file in transfer, as the downloader's user set them.
    const std::string fileName;
    const std::string counter;
};

class CHttpDownloader {
public:
    static constexpr int32_t kReportStarted = 1;
    static constexpr int32_t kReportProgress = 2;
    static constexpr int32_t kReportDone = 3;
    static constexpr int32_t kReportStopped = 4; // failed or stopped; the local file is gone
    static constexpr int64_t kBlockBytes = 512;
    static constexpr int kWaitForever = -1;
    // The largest file taken.
    static constexpr int64_t kMaxFileBytes = int64_t(1) << 30;
    // The error text of a reply that is an html page.
    static constexpr char kHtmlDocumentError[] = "HTML Document";

    CHttpDownloader() = default;
    virtual ~CHttpDownloader();
    CHttpDownloader(const CHttpDownloader&) = delete;
    CHttpDownloader& operator=(const CHttpDownloader&) = delete;

    // Opens the address and starts the reader: 1 once it runs (report 1 sent), 0 with the error text
    // set when the address cannot be opened or the reply is no file.
    int32_t StartDownload(const QString& url, const QString& localPath);
    // 1 (and the completion reset) when the transfer ended within the time, 0 otherwise.
    int32_t WaitForCompletion(int milliseconds);
    // Ends what is left of a transfer: a running reader is asked to stop and waited for.
    void CloseTransfer();
    // Stops the running transfer from another thread and sends report 4; 0 when no reader runs.
    int32_t Abort();
    // Holds the reader between blocks (a transfer started while held waits before its first block),
    // and lets it go on.
    void SuspendTransfer();
    void ResumeTransfer();

    // The object the reports go to; null: no reports.
    void SetNotifyWindow(QObject* window) { notify_ = window; }
    // The texts the reports name the transfer by; set before starting it.
    void SetReportTexts(std::string fileName, std::string counter);

    int32_t TotalSize() const { return total_.load(); }
    int32_t Received() const { return received_.load(); }
    bool EndReached() const { return end_.load(); }
    // Set at the end of a failed or stopped transfer.
    bool StopRequested() const { return stop_.load(); }
    std::string ErrorText() const;

    // For tests: the longest wait without progress.
    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

private:
    // The reader's whole life: opening (the starter waits for its outcome), then receiving.
    void ReaderThreadProc(QUrl url);
    // Receives into the local file; a declared length the reply falls short of fails the transfer.
    void ReceiveToFile(tw::HttpConnection& connection, std::optional<int64_t> declaredLength);
    void Report(int32_t code);
    void SetError(const std::string& text);
    void SignalCompletion();
    // A paused reader looks at its stop flag.
    void WakeReader();
    void JoinReader();

    QObject* notify_ = nullptr; // outlives the transfer
    std::atomic<int32_t> total_{0};
    std::atomic<int32_t> received_{0};
    std::atomic<bool> end_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> failedOnItsOwn_{false};
    std::atomic<bool> running_{false};
    int timeoutMs_ = tw::kNetworkTimeoutMs;
    QString localPath_;
    std::thread reader_;
    std::mutex joinMutex_;

    mutable std::mutex mutex_; // guards everything below
    std::condition_variable changed_;
    enum class Opening { Pending, Opened, Failed } opening_ = Opening::Pending;
    bool completed_ = false;
    bool paused_ = false;
    std::string error_;
    std::string fileName_;
    std::string counter_;
};
