#pragma once
// One HTTP exchange over a socket of its own that blocks the calling thread: it needs no event loop,
// so it serves the user-interface thread and worker threads alike. Every wait is bounded, https
// verifies the server's certificate, and the caller can ask a waiting exchange to give up.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QNetworkProxy;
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
    // Connects the way the system's proxy settings say for that server: straight, through a tunnel of
    // the proxy (https, or a SOCKS proxy), or to an HTTP proxy that forwards a plain http request by
    // its absolute address. Servers on this machine are always reached straight.
    bool ConnectThroughSystemProxy(const QString& host, uint16_t port, bool tls);
    // The target of a request for that path (with its query) on the connected server: the path
    // itself, or the absolute address when a proxy forwards the request.
    QByteArray RequestTarget(const QByteArray& pathAndQuery) const { return forwardedServer_ + pathAndQuery; }
    // The forwarding proxy's credentials as a header line (ended by CR LF); empty when there are none.
    QByteArray ProxyHeaderLines() const { return proxyAuthorization_; }
    bool Write(const char* bytes, int64_t length);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // Connects to the server of an http or https address (through the system's proxy for it), asks for it
    // with a GET carrying the header
    // lines given (each ended by CR LF) and reads the reply header. False for any other address
    // (with an empty error text) or when the server cannot be reached.
    bool Get(const QUrl& address, const QByteArray& headerLines, QByteArray& header);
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
    bool ConnectSocket(const QString& host, uint16_t port, bool tls, const QNetworkProxy* tunnel);
    // Runs the wait slices until the state is reached, watching the stop flag and the time-out.
    bool WaitUntil(const std::function<bool()>& reached, const std::function<bool()>& waitSlice);
    // Waits in short slices for more bytes, watching the stop flag.
    Wait WaitForBytes();
    bool StopRequested() const { return stop_ && stop_->load(); }

    const std::atomic<bool>* stop_;
    int timeoutMs_;
    std::unique_ptr<QTcpSocket> socket_;
    QString error_;
    QByteArray forwardedServer_; // "http://host[:port]" while an HTTP proxy forwards the requests
    QByteArray proxyAuthorization_;
};

// A reply header taken apart: the status code of its first line (0 when it has none) and the value of
// one field, found without letter case; nothing when the field is missing.
int HttpStatusCode(const QByteArray& header);
std::optional<QByteArray> HttpHeaderField(const QByteArray& header, const QByteArray& name);
// The Host line of a request to that server: the port is named unless it is the scheme's own.
std::string HttpHostHeader(const std::string& server, int32_t port, bool tls);

} // namespace tw
