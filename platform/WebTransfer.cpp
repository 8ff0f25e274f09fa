/*
 * Carries one HTTP transfer at a time on a worker thread: an upload as a multipart form with two
 * attached files, or a download into a local file. A start tests the network, joins the previous
 * worker, fills the plain string fields and then launches the new worker, which is why the worker
 * may read those fields without a lock. Atomics carry the progress counts and the stop request
 * between the threads, while one mutex guards the reply and error texts and another the completion
 * signal. Each worker body posts its outcome before the signal is raised, so a waiter wakes after
 * the last event was queued.
 */
#include "platform/WebTransfer.h"

#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkInformation>
#include <QThread>
#include <QUrl>

#include <array>

namespace tw {

namespace {

constexpr uint32_t kNotConnectedString = 133;
constexpr uint32_t kCannotSendFileString = 135;
// The longest error text kept.
constexpr size_t kMaxErrorChars = 259;

const char* const kBoundary = "---------------------------7d31b1e302dc";

// Changes ASCII letters only and keeps the length, so a position found in the lowered copy is also
// valid in the original text.
std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string AnsiResourceText(uint32_t id)
{
    return LoadAnsiResourceString(id).value_or(std::string());
}

// Where an upload goes: the server, port and object name of the storage's save page.
struct UploadTarget {
    std::string server;
    int32_t port = 80;
    std::string object = CWebTransfer::kDefaultUploadObject;
    bool tls = false;
};

UploadTarget SplitUploadAddress(const std::string& address)
{
    UploadTarget target;
    target.server = address;
    const std::string lower = LowerCase(address);
    const size_t schemeEnd = lower.find("://");
    if (schemeEnd == std::string::npos)
        return target;
    // An https page gets an encrypted connection that verifies the server.
    if (lower.compare(0, schemeEnd, "https") == 0) {
        target.tls = true;
        target.port = 443;
    }
    const std::string rest = address.substr(schemeEnd + 3);
    // The search starts at the second character, so a separator in first place does not yield an
    // empty host. The same holds for the colon below.
    const size_t slash = rest.find('/', 1);
    std::string hostPart = rest;
    if (!rest.empty() && slash != std::string::npos) {
        hostPart = rest.substr(0, slash);
        target.server = hostPart;
        target.object = rest.substr(slash + 1);
    }
    const size_t colon = hostPart.find(':', 1);
    if (!hostPart.empty() && colon != std::string::npos) {
        target.server = hostPart.substr(0, colon);
        // An explicit port replaces the 80 or 443 set from the scheme. Text that is not a number
        // becomes 0, which the upload refuses before it connects.
        target.port = QByteArray::fromStdString(hostPart.substr(colon + 1)).toInt();
    }
    return target;
}

// The empty line ends the part's headers and the value follows as it is. The delimiter lines
// around a part are added by the upload.
std::string FieldPart(const char* name, const std::string& value)
{
    return std::string("Content-Disposition: form-data; name=\"") + name + "\"\r\n\r\n" + value;
}

std::string FilePartHeader(const std::string& path)
{
    return "Content-Disposition: form-data; name=\"attachfile\"; filename=\"" + path +
           "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
}

bool ReadWholeFile(const std::string& path, QByteArray& bytes)
{
    QFile file(FromAnsi(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // readAll has no failure result of its own and returns what it got, so a read that broke off
    // shows only in the file's error state. An empty file is a success.
    return file.error() == QFileDevice::NoError;
}

} // namespace

// Registered once for the process, so the number cannot clash with another event type registered
// through Qt.
const QEvent::Type WebTransferEvent::kType = static_cast<QEvent::Type>(QEvent::registerEventType());

// An empty test is replaced here because calling an empty std::function throws; PrepareStart can
// then call it without asking.
CWebTransfer::CWebTransfer(ConnectionTest connected)
    : connected_(connected ? std::move(connected) : ConnectionTest(&CWebTransfer::IsInternetConnected))
{
}

CWebTransfer::~CWebTransfer()
{
    // The join comes before the owner is cleared: the worker reads owner_ without a lock, and a
    // std::thread destroyed while still joinable ends the program.
    Stop();
    owner_ = nullptr;
}

bool CWebTransfer::IsInternetConnected()
{
    // The system's answer comes from an object of the user-interface thread, made there at the first
    // ask. Without one that can tell, the machine counts as connected: the request itself will say.
    const bool userInterfaceThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!QNetworkInformation::instance() &&
        (!userInterfaceThread || !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)))
        return true;
    // Only a definite "disconnected" counts as off line. An unknown state, or one that reaches
    // just the local network, lets the transfer try.
    return QNetworkInformation::instance()->reachability() != QNetworkInformation::Reachability::Disconnected;
}

// Common first half of both starts. The network test comes before Stop, so a start refused for
// being off line leaves a transfer that is already running undisturbed.
bool CWebTransfer::PrepareStart(int32_t direction)
{
    if (!connected_()) {
        SetError(AnsiResourceText(kNotConnectedString));
        return false;
    }
    // After this no worker exists, and the caller may overwrite the strings and direction_ that a
    // worker reads unlocked.
    Stop();
    finished_ = false;
    direction_ = direction;
    return true;
}

bool CWebTransfer::StartUpload(const std::string& address, const std::string& id, const std::string& pwd,
                               const std::string& filename, int32_t share, const std::string& contents,
                               const std::string& firstAttachment, const std::string& secondAttachment,
                               const std::string& tabCode)
{
    if (!PrepareStart(kUpload))
        return false;
    address_ = address;
    id_ = id;
    pwd_ = pwd;
    filename_ = filename;
    sharemap_ = std::to_string(share);
    contents_ = contents;
    localPath_ = firstAttachment;
    secondAttachment_ = secondAttachment;
    tabcode_ = tabCode;
    Launch(&CWebTransfer::UploadThreadProc);
    return true;
}

bool CWebTransfer::StartDownload(const std::string& address, const std::string& localPath)
{
    if (!PrepareStart(kDownload))
        return false;
    address_ = address;
    localPath_ = localPath;
    Launch(&CWebTransfer::DownloadThreadProc);
    return true;
}

// Needs a joined or never started worker_, since assigning to a joinable std::thread ends the
// program. Flags and counts are reset before the thread exists; resetting them inside the worker
// could wipe out a stop asked for in between.
void CWebTransfer::Launch(void (CWebTransfer::*body)())
{
    {
        std::lock_guard lock(completionMutex_);
        completed_ = false;
    }
    finished_ = false;
    stop_ = false;
    done_ = 0;
    running_ = true;
    // Posted before the worker runs, so that the owner always hears of the start before any progress.
    Post(kTransferStarted);
    worker_ = std::thread([this, body] {
        (this->*body)();
        SignalCompletion();
    });
}

void CWebTransfer::Stop()
{
    // The request is raised only for a running worker, so stopping after the end does not make a
    // completed transfer look stopped.
    if (running_)
        stop_ = true;
    // A worker that has already returned must be joined too, or the next launch could not assign
    // worker_.
    if (worker_.joinable())
        worker_.join();
    // Drops a signal nobody waited for; otherwise the next wait could return at once for the old
    // transfer.
    std::lock_guard lock(completionMutex_);
    completed_ = false;
}

// The predicate covers both a signal raised before the wait began and a spurious wake-up. Taking
// the signal clears it, so of several waiters one gets true for each end.
bool CWebTransfer::WaitForCompletion(int milliseconds)
{
    std::unique_lock lock(completionMutex_);
    if (!completion_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return completed_; }))
        return false;
    completed_ = false;
    return true;
}

std::string CWebTransfer::ReplyText() const
{
    std::lock_guard lock(textMutex_);
    return reply_;
}

std::string CWebTransfer::ErrorText() const
{
    std::lock_guard lock(textMutex_);
    return error_;
}

void CWebTransfer::SetError(const std::string& text)
{
    std::lock_guard lock(textMutex_);
    error_ = text.substr(0, kMaxErrorChars);
}

void CWebTransfer::Post(int32_t code)
{
    // Qt takes ownership of the posted event and allows posting from any thread. The event carries
    // a bare pointer to this transfer, so the receiver must handle it while the transfer still
    // exists.
    if (owner_)
        QCoreApplication::postEvent(owner_, new WebTransferEvent(direction_, code, this));
}

void CWebTransfer::SignalCompletion()
{
    running_ = false;
    std::lock_guard lock(completionMutex_);
    completed_ = true;
    completion_.notify_all();
}

void CWebTransfer::UploadThreadProc()
{
    // The counts and flags were cleared before the worker started: a stop asked for since then stands.
    auto fail = [this] {
        finished_ = true;
        stop_ = true;
        Post(kTransferFailed);
    };

    QByteArray firstFile;
    QByteArray secondFile;
    if (!ReadWholeFile(localPath_, firstFile) || !ReadWholeFile(secondAttachment_, secondFile)) {
        fail();
        return;
    }
    // Inside the body each delimiter is the boundary with two more dashes in front, and the
    // closing one has two behind it as well; the header names the bare boundary.
    const std::string delimiter = std::string("--") + kBoundary;
    std::string head = "\r\n" + delimiter + "\r\n" + FieldPart("code", "twmapupload");
    const std::pair<const char*, const std::string*> fields[] = {
        {"id", &id_}, {"pwd", &pwd_}, {"filename", &filename_}, {"sharemap", &sharemap_},
        {"contents", &contents_}, {"tabcode", &tabcode_}};
    for (const auto& [name, value] : fields)
        head += "\r\n" + delimiter + "\r\n" + FieldPart(name, *value);
    head += "\r\n" + delimiter + "\r\n" + FilePartHeader(localPath_);
    // The leading line break belongs to the delimiter and not to the first file, whose bytes
    // therefore arrive unchanged.
    const std::string middle = "\r\n" + delimiter + "\r\n" + FilePartHeader(secondAttachment_);
    const std::string tail = "\r\n" + delimiter + "--\r\n";
    QByteArray body;
    // The whole body is built in memory because Content-Length must be known before the first byte
    // is sent. Progress counts this full body, form text included.
    body.reserve(static_cast<qsizetype>(head.size() + firstFile.size() + middle.size() + secondFile.size() + tail.size()));
    body.append(head.data(), static_cast<qsizetype>(head.size()));
    body.append(firstFile);
    body.append(middle.data(), static_cast<qsizetype>(middle.size()));
    body.append(secondFile);
    body.append(tail.data(), static_cast<qsizetype>(tail.size()));
    total_ = static_cast<int32_t>(body.size());

    const UploadTarget target = SplitUploadAddress(address_);
    HttpConnection connection(&stop_, timeoutMs_);
    // The range is tested first, so the narrowing to 16 bits cannot turn a port such as 65616 into
    // 80.
    if (target.port <= 0 || target.port > UINT16_MAX ||
        !connection.ConnectThroughSystemProxy(FromAnsi(target.server), static_cast<uint16_t>(target.port),
                                              target.tls)) {
        SetError(ToAnsi(connection.ErrorText()));
        fail();
        return;
    }
    const QByteArray requestTarget = connection.RequestTarget(QByteArray::fromStdString("/" + target.object));
    // With HTTP/1.0 the reply is not sent in chunked coding, so the loop below can take the bytes
    // as they come until the server closes.
    const std::string header = "POST " + requestTarget.toStdString() + " HTTP/1.0\r\n" +
                               HttpHostHeader(target.server, target.port, target.tls) +
                               connection.ProxyHeaderLines().toStdString() +
                               "Accept: text/*\r\nContent-Type: multipart/form-data; boundary=" + kBoundary +
                               "\r\nUser-Agent: HttpTransfer\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\n\r\n";
    if (!connection.Write(header.data(), static_cast<int64_t>(header.size()))) {
        SetError(ToAnsi(connection.ErrorText()));
        fail();
        return;
    }
    // A stop between blocks abandons the request: the server sees a short body and keeps nothing.
    for (int64_t sent = 0; sent < body.size(); sent += kBlockBytes) {
        // A body of 1300 bytes goes out as 512, 512 and 276, with three progress events.
        const int64_t length = std::min<int64_t>(kBlockBytes, body.size() - sent);
        if (stop_ || !connection.Write(body.constData() + sent, length)) {
            SetError(ToAnsi(connection.ErrorText()));
            fail();
            return;
        }
        done_ += static_cast<int32_t>(length);
        Post(kTransferProgress);
    }

    QByteArray replyHeader;
    std::string reply;
    bool replyRead = connection.ReadHeader(replyHeader);
    std::array<char, kBlockBytes> piece;
    // Zero is the regular end and leaves replyRead true. A negative count, or a piece that would
    // take the reply past its limit, clears it and ends the loop as a failure.
    for (int64_t count = 0; replyRead && (count = connection.Read(piece.data(), kBlockBytes)) != 0;) {
        replyRead = count > 0 && static_cast<int64_t>(reply.size()) + count <= kMaxUploadReplyBytes;
        if (replyRead)
            reply.append(piece.data(), static_cast<size_t>(count));
    }
    connection.Close();
    if (!replyRead) {
        SetError(ToAnsi(connection.ErrorText()));
        fail();
        return;
    }
    {
        // Stored before the outcome is posted, so an owner that handles the event finds this reply
        // and not the previous one.
        std::lock_guard lock(textMutex_);
        reply_ = reply;
    }
    // The verdict is the text "[ok]" anywhere in the reply body, whatever status the server gave.
    if (reply.find("[ok]") != std::string::npos) {
        done_ = total_.load();
        Post(kTransferDone);
    } else {
        done_ = 0;
        Post(kTransferFailed);
    }
}

void CWebTransfer::DownloadThreadProc()
{
    // The counts and flags were cleared before the worker started: a stop asked for since then stands.
    auto fail = [this](const std::string& error) {
        SetError(error);
        stop_ = true;
        Post(kTransferFailed);
    };

    // Stored maps come over http or https only; nothing else is opened.
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(address_));
    HttpConnection connection(&stop_, timeoutMs_);
    QByteArray header;
    if (!connection.Get(url, "User-Agent: HttpTransfer\r\n", header)) {
        const std::string reason = ToAnsi(connection.ErrorText());
        fail(reason.empty() ? AnsiResourceText(kCannotSendFileString) : reason);
        return;
    }
    // An error page or an html page is never taken for a map.
    const int status = HttpStatusCode(header);
    const std::optional<QByteArray> type = HttpHeaderField(header, "Content-Type");
    if (status < 200 || status > 299 || !type || type->toLower().startsWith("text/html")) {
        fail(AnsiResourceText(kCannotSendFileString));
        return;
    }
    const std::optional<QByteArray> length = HttpHeaderField(header, "Content-Length");
    bool lengthKnown = false;
    const qlonglong declared = length ? length->toLongLong(&lengthKnown) : 0;
    // A length that is unreadable, negative or above the limit is treated as not given: the size
    // check at the end is then skipped and the limit in the read loop applies. The limit of 2^30
    // also keeps both counts within 32 bits.
    lengthKnown = lengthKnown && declared >= 0 && declared <= kMaxDownloadBytes;
    total_ = static_cast<int32_t>(lengthKnown ? declared : connection.BufferedBytes());

    // Opened only once the reply has been accepted, because opening truncates: a refused reply
    // leaves an existing file at this path as it was.
    QFile local(FromAnsi(localPath_));
    if (!local.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        stop_ = true;
        Post(kTransferFailed);
        return;
    }
    std::array<char, kBlockBytes> block;
    std::string error;
    while (!stop_) {
        const int64_t count = connection.Read(block.data(), kBlockBytes);
        if (count == 0) {
            // Set only at the regular end of the reply. A stop or an error leaves the loop with it
            // false, and the file is then discarded.
            finished_ = true;
            break;
        }
        if (count < 0 || done_ + count > kMaxDownloadBytes) {
            error = count < 0 ? ToAnsi(connection.ErrorText()) : AnsiResourceText(kCannotSendFileString);
            break;
        }
        if (local.write(block.data(), count) != count) {
            error = ToAnsi(local.errorString());
            break;
        }
        done_ += static_cast<int32_t>(count);
        Post(kTransferProgress);
    }
    local.close();
    connection.Close();
    // A reply cut short of its declared length is not the stored map.
    if (finished_ && lengthKnown && done_ != declared) {
        finished_ = false;
        error = AnsiResourceText(kCannotSendFileString);
    }
    // A stop that arrives after the last block still wins, and the complete file is removed like a
    // partial one.
    if (finished_ && !stop_) {
        Post(kTransferDone);
        return;
    }
    local.remove();
    // An empty text means the user's stop ended the loop, which is not recorded as an error.
    if (!error.empty())
        SetError(error);
    stop_ = true;
    Post(kTransferFailed);
}

} // namespace tw
