/*
 * Drives a QTcpSocket or QSslSocket synchronously: connect, write the request, read the reply
 * header, then read the body, in that order. Get runs the first three steps and leaves the body to
 * Read, which reports its end as 0. The proxy choice made while connecting stays in
 * forwardedServer_ and proxyAuthorization_, because the request text depends on it. The waiting
 * loops look at the stop flag between slices of blocking socket calls. The free functions at the
 * end take a received header apart or build the Host line.
 */
#include "platform/HttpConnection.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>

namespace tw {

namespace {

// How often a waiting exchange looks at its stop flag.
constexpr int kWaitSliceMs = 100;

} // namespace

// Only the pointer to the flag is kept, so the flag must outlive this object; null means that
// nothing can stop an exchange.
HttpConnection::HttpConnection(const std::atomic<bool>* stopRequested, int timeoutMs)
    : stop_(stopRequested), timeoutMs_(timeoutMs)
{
}

// Defined here because the header only declares QTcpSocket, and unique_ptr needs the complete type
// to delete it.
HttpConnection::~HttpConnection() = default;

bool HttpConnection::Connect(const QString& host, uint16_t port, bool tls)
{
    return ConnectSocket(host, port, tls, nullptr);
}

bool HttpConnection::ConnectThroughSystemProxy(const QString& host, uint16_t port, bool tls)
{
    // Only the forwarding branch below fills these two, so without the reset a reused object would
    // put an earlier proxy's address and credentials into a request sent straight to its server.
    forwardedServer_.clear();
    proxyAuthorization_.clear();
    const QHostAddress address(host);
    if (address.isLoopback() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return ConnectSocket(host, port, tls, nullptr);
    const QString scheme = tls ? QStringLiteral("https") : QStringLiteral("http");
    QUrl server;
    server.setScheme(scheme);
    server.setHost(host);
    if (port != (tls ? 443 : 80))
        server.setPort(port);
    // The system lists its proxies in order of preference; only the first is tried, and an empty
    // list counts as no proxy.
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(server));
    const QNetworkProxy proxy = proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxies.first();
    if (proxy.type() == QNetworkProxy::HttpProxy && !tls) {
        // The proxy takes the plain request itself and fetches the address it names.
        forwardedServer_ = "http://" + server.authority(QUrl::FullyEncoded).toLatin1();
        if (!proxy.user().isEmpty())
            proxyAuthorization_ = "Proxy-Authorization: Basic " +
                                  (proxy.user() + QLatin1Char(':') + proxy.password()).toUtf8().toBase64() + "\r\n";
        // The socket's peer is now the proxy itself, so host and port survive only in
        // forwardedServer_ and in the Host line that Get writes.
        return ConnectSocket(proxy.hostName(), proxy.port(), false, nullptr);
    }
    // An HTTP proxy gets here only with tls. Qt sets up the tunnel inside the socket, so requests
    // keep their plain path and forwardedServer_ stays empty.
    if (proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::Socks5Proxy)
        return ConnectSocket(host, port, tls, &proxy);
    return ConnectSocket(host, port, tls, nullptr);
}

bool HttpConnection::ConnectSocket(const QString& host, uint16_t port, bool tls, const QNetworkProxy* tunnel)
{
    if (StopRequested())
        return false;
    if (tls) {
        auto socket = std::make_unique<QSslSocket>();
        if (tunnel)
            socket->setProxy(*tunnel);
        // The default configuration verifies the peer's certificate and name.
        socket->connectToHostEncrypted(host, port);
        // The raw pointer is taken before the move because socket_ only knows the base type, while
        // the waits need QSslSocket's own methods; socket_ keeps the object alive meanwhile.
        QSslSocket* encrypted = socket.get();
        socket_ = std::move(socket);
        // Waiting for encryption, not just for the TCP connection, keeps a caller from writing its
        // request before the handshake is complete.
        return WaitUntil([encrypted] { return encrypted->isEncrypted(); },
                         [encrypted] { return encrypted->waitForEncrypted(kWaitSliceMs); });
    }
    socket_ = std::make_unique<QTcpSocket>();
    if (tunnel)
        socket_->setProxy(*tunnel);
    socket_->connectToHost(host, port);
    return WaitUntil([this] { return socket_->state() == QAbstractSocket::ConnectedState; },
                     [this] { return socket_->waitForConnected(kWaitSliceMs); });
}

// The state is tested before the first slice, so one that is already reached returns true without
// waiting or looking at the stop flag. The timer covers the whole wait and is not restarted.
bool HttpConnection::WaitUntil(const std::function<bool()>& reached, const std::function<bool()>& waitSlice)
{
    // The wait goes in short slices, so that a stop request ends it at once.
    QElapsedTimer waited;
    waited.start();
    while (!reached()) {
        if (StopRequested()) {
            error_ = QStringLiteral("Operation cancelled");
            return false;
        }
        if (waitSlice())
            continue;
        // UnknownSocketError is what a socket reports while no error has been recorded, so neither
        // it nor the time-out of a slice counts as a failure here.
        if (socket_->error() != QAbstractSocket::SocketTimeoutError &&
            socket_->error() != QAbstractSocket::UnknownSocketError) {
            error_ = socket_->errorString();
            return false;
        }
        if (socket_->state() == QAbstractSocket::UnconnectedState || waited.elapsed() > timeoutMs_) {
            error_ = socket_->state() == QAbstractSocket::UnconnectedState ? socket_->errorString()
                                                                           : QStringLiteral("Socket operation timed out");
            return false;
        }
    }
    return true;
}

bool HttpConnection::Write(const char* bytes, int64_t length)
{
    // The socket only queues the bytes at this point; the loop below pushes them out. Without a
    // socket the error text is left empty.
    if (!socket_ || socket_->write(bytes, length) != length) {
        error_ = socket_ ? socket_->errorString() : QString();
        return false;
    }
    QElapsedTimer stalled;
    stalled.start();
    while (socket_->bytesToWrite() > 0) {
        if (StopRequested())
            return false;
        const int64_t before = socket_->bytesToWrite();
        // A slice that wrote nothing on a live connection is no failure; the stall timer below
        // decides how long that may go on.
        if (!socket_->waitForBytesWritten(kWaitSliceMs) && socket_->state() != QAbstractSocket::ConnectedState) {
            error_ = socket_->errorString();
            return false;
        }
        // Every shrink of the queue restarts the timer, so the time-out limits a stall and not the
        // whole transfer: a large body may take far longer than timeoutMs_.
        if (socket_->bytesToWrite() < before)
            stalled.restart();
        else if (stalled.elapsed() > timeoutMs_) {
            error_ = QStringLiteral("Socket operation timed out");
            return false;
        }
    }
    return true;
}

HttpConnection::Wait HttpConnection::WaitForBytes()
{
    QElapsedTimer stalled;
    stalled.start();
    // Buffered bytes are looked at before the connection state, so data that came in before the
    // peer closed is still handed out and Closed is reported only once the buffer is empty.
    while (socket_ && socket_->bytesAvailable() == 0) {
        if (StopRequested())
            return Wait::Failed;
        if (socket_->state() != QAbstractSocket::ConnectedState)
            return Wait::Closed;
        if (socket_->waitForReadyRead(kWaitSliceMs))
            break;
        // The last bytes can arrive together with the close, so the buffer is checked again before
        // the end is reported.
        if (socket_->error() == QAbstractSocket::RemoteHostClosedError)
            return socket_->bytesAvailable() > 0 ? Wait::Bytes : Wait::Closed;
        if (socket_->error() != QAbstractSocket::SocketTimeoutError &&
            socket_->state() != QAbstractSocket::ConnectedState) {
            error_ = socket_->errorString();
            return Wait::Failed;
        }
        if (stalled.elapsed() > timeoutMs_) {
            error_ = QStringLiteral("Socket operation timed out");
            return Wait::Failed;
        }
    }
    return socket_ ? Wait::Bytes : Wait::Failed;
}

bool HttpConnection::ReadHeader(QByteArray& header)
{
    header.clear();
    // Tells an empty line from the end of a line with text. In "HTTP/1.0 200 OK\r\n\r\n" the first
    // LF clears it, the CR leaves it alone, and the second LF finds it false and ends the header
    // after 19 bytes.
    bool lineHasText = false;
    for (;;) {
        const Wait wait = WaitForBytes();
        if (wait == Wait::Closed)
            return true;
        if (wait == Wait::Failed)
            return false;
        // Taking one byte at a time stops exactly behind the empty line, so the start of the body
        // stays in the socket for Read.
        char byte = 0;
        if (!socket_->getChar(&byte))
            return false;
        header.append(byte);
        // 65536 bytes still pass; the next one fails the reply, even if it would have ended the
        // header.
        if (header.size() > kMaxReplyHeaderBytes) {
            error_ = QStringLiteral("The reply header is too long");
            return false;
        }
        if (byte == '\n') {
            if (!lineHasText)
                return true;
            lineHasText = false;
        } else if (byte != '\r') {
            lineHasText = true;
        }
    }
}

int64_t HttpConnection::Read(char* buffer, int64_t maxLength)
{
    // One call may return fewer bytes than asked for, since it waits only until something is
    // there; callers repeat it until 0 or -1.
    switch (WaitForBytes()) {
    case Wait::Closed:
        return 0;
    case Wait::Failed:
        return -1;
    case Wait::Bytes:
        break;
    }
    return socket_->read(buffer, maxLength);
}

int64_t HttpConnection::BufferedBytes() const
{
    return socket_ ? socket_->bytesAvailable() : 0;
}

bool HttpConnection::Get(const QUrl& address, const QByteArray& headerLines, QByteArray& header)
{
    const QString scheme = address.scheme().toLower();
    const bool tls = scheme == QLatin1String("https");
    if (!address.isValid() || address.host().isEmpty() || (!tls && scheme != QLatin1String("http"))) {
        error_.clear(); // the caller says why it refuses the address
        return false;
    }
    // An address without a port gets its scheme's own; an explicit port 0 is refused.
    const int port = address.port(tls ? 443 : 80);
    if (port <= 0 || port > UINT16_MAX) {
        error_.clear(); // the caller says why it refuses the address
        return false;
    }
    const QByteArray path = address.path(QUrl::FullyEncoded).isEmpty() ? QByteArray("/")
                                                                        : address.path(QUrl::FullyEncoded).toLatin1();
    const QByteArray query = address.hasQuery() ? "?" + address.query(QUrl::FullyEncoded).toLatin1() : QByteArray();
    if (!ConnectThroughSystemProxy(address.host(), static_cast<uint16_t>(port), tls))
        return false;
    // Built only after connecting, because RequestTarget and ProxyHeaderLines depend on the proxy
    // chosen there.
    const std::string request = "GET " + RequestTarget(path + query).toStdString() + " HTTP/1.0\r\n" +
                                HttpHostHeader(address.host(QUrl::FullyEncoded).toStdString(), port, tls) +
                                ProxyHeaderLines().toStdString() + "Accept: */*\r\n" + headerLines.toStdString() +
                                "\r\n";
    return Write(request.data(), static_cast<int64_t>(request.size())) && ReadHeader(header);
}

void HttpConnection::Close()
{
    // abort drops unsent data without waiting. With the socket gone, Write then returns false and
    // Read returns -1.
    if (socket_)
        socket_->abort();
    socket_.reset();
}

int HttpStatusCode(const QByteArray& header)
{
    const int lineEnd = header.indexOf('\n');
    // simplified also strips the CR: "HTTP/1.1 404 Not Found\r" gives "404" as its second word. A
    // header without LF is taken as a single line.
    const QList<QByteArray> words = header.left(lineEnd < 0 ? header.size() : lineEnd).simplified().split(' ');
    if (words.size() < 2 || !words[0].startsWith("HTTP/"))
        return 0;
    bool number = false;
    const int code = words[1].toInt(&number);
    return number ? code : 0;
}

std::optional<QByteArray> HttpHeaderField(const QByteArray& header, const QByteArray& name)
{
    const QList<QByteArray> lines = header.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return lines[i].mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace tw

namespace tw {

std::string HttpHostHeader(const std::string& server, int32_t port, bool tls)
{
    // Port 443 is left out with tls but named without it, as in "Host: example.com:443".
    const bool defaultPort = port == (tls ? 443 : 80);
    return "Host: " + server + (defaultPort ? std::string() : ":" + std::to_string(port)) + "\r\n";
}

} // namespace tw
