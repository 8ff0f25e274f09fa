/*
 * Downloads one file on a reader thread while the caller waits for the opening to succeed or fail.
 * The reader checks the reply's headers, tells the starter the outcome, then copies blocks to the
 * local file and posts a report for each one. mutex_ and changed_ carry the opening result, the
 * pause and the completion between threads, while the atomic counters and flags can be read
 * without the lock. A new start first ends the previous transfer, and a file that was not received
 * whole is removed.
 */
#include "updater/HttpDownloader.h"

#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QFile>

#include <array>

namespace {

// No cache between here and the server answers for it: the file must be the server's own.
const QByteArray kRequestHeaderLines = "User-Agent: twUpdate\r\nPragma: no-cache\r\nCache-Control: no-cache\r\n";
constexpr size_t kMaxErrorChars = 259;

} // namespace

// Qt hands out an unused event number here, so receivers can tell these reports from other custom
// events.
const QEvent::Type DownloadReportEvent::kType = static_cast<QEvent::Type>(QEvent::registerEventType());

CHttpDownloader::~CHttpDownloader()
{
    CloseTransfer();
    notify_ = nullptr;
}

void CHttpDownloader::SetReportTexts(std::string fileName, std::string counter)
{
    std::lock_guard lock(mutex_);
    fileName_ = std::move(fileName);
    counter_ = std::move(counter);
}

std::string CHttpDownloader::ErrorText() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

void CHttpDownloader::SetError(const std::string& text)
{
    std::lock_guard lock(mutex_);
    error_ = text.substr(0, kMaxErrorChars);
}

int32_t CHttpDownloader::StartDownload(const QString& url, const QString& localPath)
{
    // The old reader must have been joined before anything is reset: it reads localPath_ without a
    // lock, and assigning to a std::thread that is still joinable terminates the program.
    CloseTransfer();
    localPath_ = localPath;
    end_ = false;
    stop_ = false;
    failedOnItsOwn_ = false;
    total_ = 0;
    received_ = 0;
    {
        std::lock_guard lock(mutex_);
        opening_ = Opening::Pending;
        completed_ = false;
        error_.clear();
    }
    // Set before the thread exists, so that a stop arriving at once already finds a running
    // reader. The reader clears it itself when it ends.
    running_ = true;
    reader_ = std::thread(&CHttpDownloader::ReaderThreadProc, this, QUrl(url));
    std::unique_lock lock(mutex_);
    // The condition also covers a reader that settled the opening before this wait began, and
    // wake-ups without a cause.
    changed_.wait(lock, [this] { return opening_ != Opening::Pending; });
    const bool opened = opening_ == Opening::Opened;
    lock.unlock();
    if (!opened)
        JoinReader();
    return opened ? 1 : 0;
}

void CHttpDownloader::ReaderThreadProc(QUrl url)
{
    tw::HttpConnection connection(&stop_, timeoutMs_);
    QByteArray header;
    std::string failure;
    if (!connection.Get(url, kRequestHeaderLines, header)) {
        failure = tw::ToAnsi(connection.ErrorText());
        if (failure.empty())
            failure = "Cannot open " + url.toString().toStdString();
    } else if (const int status = tw::HttpStatusCode(header); status < 200 || status > 299) {
        failure = "The server answered " + std::to_string(status);
    } else if (tw::HttpHeaderField(header, "Content-Type").value_or(QByteArray()).toLower().startsWith("text/html")) {
        // An html reply is the server's error page, not the file.
        failure = kHtmlDocumentError;
    }
    if (!failure.empty()) {
        connection.Close();
        // The text is stored before opening_ changes, so a starter that sees Failed can read it.
        // SetError locks mutex_ itself and therefore has to come before the lock below.
        SetError(failure);
        running_ = false;
        std::lock_guard lock(mutex_);
        opening_ = Opening::Failed;
        changed_.notify_all();
        return;
    }
    bool lengthKnown = false;
    const qlonglong declared = tw::HttpHeaderField(header, "Content-Length").value_or(QByteArray()).toLongLong(&lengthKnown);
    // A missing, malformed, negative or over-limit length counts as unknown. The transfer still
    // goes ahead, without the final length check, and the size limit is then enforced block by
    // block.
    lengthKnown = lengthKnown && declared >= 0 && declared <= kMaxFileBytes;
    total_ = static_cast<int32_t>(lengthKnown ? declared : connection.BufferedBytes());
    // Reported before the starter returns, so the start always comes before any progress.
    Report(kReportStarted);
    {
        std::lock_guard lock(mutex_);
        opening_ = Opening::Opened;
        changed_.notify_all();
    }
    ReceiveToFile(connection, lengthKnown ? std::optional<int64_t>(declared) : std::nullopt);
    running_ = false;
    SignalCompletion();
}

void CHttpDownloader::ReceiveToFile(tw::HttpConnection& connection, std::optional<int64_t> declaredLength)
{
    end_ = false;
    received_ = 0;
    // Raising stop_ sends a failure down the same clean-up path as a requested stop;
    // failedOnItsOwn_ keeps the two apart, because a requested stop is not reported here. An empty
    // text leaves error_ as it was.
    auto failOnItsOwn = [this](const std::string& error) {
        if (!error.empty())
            SetError(error);
        end_ = true;
        stop_ = true;
        failedOnItsOwn_ = true;
    };
    QFile local(localPath_);
    if (!local.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failOnItsOwn({});
    } else {
        std::array<char, kBlockBytes> block;
        while (!stop_) {
            {
                // A held reader sleeps here without using the network. The stop flag is part of
                // the condition, so a paused transfer can still be ended.
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return !paused_ || stop_; });
            }
            if (stop_)
                break;
            const int64_t count = connection.Read(block.data(), kBlockBytes);
            if (count == 0) {
                end_ = true;
                break;
            }
            // A negative count after a stop request is the result of that request, so it is not
            // recorded as an error.
            if (count < 0) {
                if (!stop_)
                    failOnItsOwn(tw::ToAnsi(connection.ErrorText()));
                break;
            }
            // The sum is made in 64 bits before the block is written. The limit of 1073741824
            // bytes fits in 32 bits, so the narrowing cast below loses nothing.
            if (received_ + count > kMaxFileBytes) {
                failOnItsOwn("The file is too large");
                break;
            }
            if (local.write(block.data(), count) != count) {
                failOnItsOwn(tw::ToAnsi(local.errorString()));
                break;
            }
            received_ += static_cast<int32_t>(count);
            Report(kReportProgress);
        }
        local.close();
    }
    connection.Close();
    // A reply cut short of its declared length is not the file.
    if (!stop_ && declaredLength && received_ != *declaredLength)
        failOnItsOwn("The reply ended early");
    if (!stop_) {
        Report(kReportDone);
        return;
    }
    local.remove();
    // A stop request is reported by whoever asked for it.
    if (failedOnItsOwn_)
        Report(kReportStopped);
}

// A success consumes the completion: a second wait for the same transfer does not return 1 again.
// Failed and stopped transfers count as completed too, so the result has to be read from the flags
// or the reports.
int32_t CHttpDownloader::WaitForCompletion(int milliseconds)
{
    std::unique_lock lock(mutex_);
    const auto done = [this] { return completed_; };
    if (milliseconds == kWaitForever)
        changed_.wait(lock, done);
    else if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), done))
        return 0;
    completed_ = false;
    return 1;
}

// Sends no report of its own. A reader that has already finished still has to be joined, and the
// completion is cleared so that the next wait cannot be met by the old transfer.
void CHttpDownloader::CloseTransfer()
{
    if (running_) {
        stop_ = true;
        WakeReader();
    }
    JoinReader();
    std::lock_guard lock(mutex_);
    completed_ = false;
}

int32_t CHttpDownloader::Abort()
{
    if (!running_)
        return 0;
    stop_ = true;
    WakeReader();
    // A thread waiting for the transfer wakes up at once.
    SignalCompletion();
    // Joining first puts the stop report behind whatever the reader still posted, and the local
    // file is closed by then.
    JoinReader();
    Report(kReportStopped);
    return 1;
}

void CHttpDownloader::SuspendTransfer()
{
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void CHttpDownloader::ResumeTransfer()
{
    std::lock_guard lock(mutex_);
    paused_ = false;
    changed_.notify_all();
}

// The event is posted, not sent, so the receiver handles it in its own thread and Qt deletes it
// afterwards. Callers must not hold mutex_, which is locked here and is not recursive.
void CHttpDownloader::Report(int32_t code)
{
    if (!notify_)
        return;
    std::lock_guard lock(mutex_);
    QCoreApplication::postEvent(notify_, new DownloadReportEvent(code, received_, total_, fileName_, counter_));
}

void CHttpDownloader::WakeReader()
{
    // stop_ changes outside the lock. Taking the mutex before notifying ensures the reader has
    // either not yet tested its condition or is already asleep, so the wake-up cannot fall between
    // the two.
    std::lock_guard lock(mutex_);
    changed_.notify_all();
}

void CHttpDownloader::SignalCompletion()
{
    std::lock_guard lock(mutex_);
    completed_ = true;
    changed_.notify_all();
}

// Uses a mutex of its own because the reader needs mutex_ to finish; joining under that one would
// deadlock. The second of two callers finds nothing left to join, and the reader itself never
// joins its own thread.
void CHttpDownloader::JoinReader()
{
    // The engine's thread and the user-interface thread may both wait for the reader.
    std::lock_guard lock(joinMutex_);
    if (reader_.joinable() && reader_.get_id() != std::this_thread::get_id())
        reader_.join();
}
