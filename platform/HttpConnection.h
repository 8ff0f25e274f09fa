#pragma once
// One HTTP exchange over a socket of its own that blocks the calling thread: it needs no event loop,
// so it serves the user-interface thread and worker threads alike. Every wait is bounded, https
// verifies the server's certificate, and the caller can ask a waiting exchange to give up.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class QTcpSocket;

namespace tw {

// The longest a network peer may keep a request waiting without any progress.
inline constexpr int kNetworkTimeoutMs = 30000;
// The largest reply header taken from a server.
inline constexpr int64_t kMaxReplyHeaderBytes = 64 * 1024;

class HttpConnection {
public:
    // A set stop flag makes every wait end early, as a failure.
    explicit HttpConnection(const std::atomic<bool>* stopRequested = nullptr, int timeoutMs = kNetworkTimeoutMs);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Resolves the host and connects; with tls the server's certificate must verify.
    bool Connect(const QString& host, uint16_t port, bool tls);
    bool Write(const char* bytes, int64_t length);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // The reply header, every byte kept, up to and including the empty line that ends it (a line
    // holding nothing but CR, so lines ending in LF alone are understood). A connection that closes
    // ends the header early. False when the header grows past its bound or the peer stalls.
    bool ReadHeader(QByteArray& header);
    // Up to maxLength bytes of the body: the count read, 0 once the peer closed the connection, -1 on
    // a failure, a stall or a stop.
    int64_t Read(char* buffer, int64_t maxLength);
    // What the socket holds already, unread.
    int64_t BufferedBytes() const;
    void Close();
    // Why the last operation failed, for the user.
    QString ErrorText() const { return error_; }

private:
    enum class Wait { Bytes, Closed, Failed };
    // Waits in short slices for more bytes, watching the stop flag.
    Wait WaitForBytes();
    bool StopRequested() const { return stop_ && stop_->load(); }

    const std::atomic<bool>* stop_;
    int timeoutMs_;
    std::unique_ptr<QTcpSocket> socket_;
    QString error_;
};

// A reply header taken apart: the status code of its first line (0 when it has none) and the value of
// one field, found without letter case; nothing when the field is missing.
int HttpStatusCode(const QByteArray& header);
std::optional<QByteArray> HttpHeaderField(const QByteArray& header, const QByteArray& name);

} // namespace tw
