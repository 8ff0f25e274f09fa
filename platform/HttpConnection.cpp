#include "platform/HttpConnection.h"

#include <QElapsedTimer>
#include <QSslSocket>
#include <QTcpSocket>

namespace tw {

namespace {

// How often a waiting exchange looks at its stop flag.
constexpr int kWaitSliceMs = 100;

} // namespace

HttpConnection::HttpConnection(const std::atomic<bool>* stopRequested, int timeoutMs)
    : stop_(stopRequested), timeoutMs_(timeoutMs)
{
}

HttpConnection::~HttpConnection() = default;

bool HttpConnection::Connect(const QString& host, uint16_t port, bool tls)
{
    if (StopRequested())
        return false;
    if (tls) {
        auto socket = std::make_unique<QSslSocket>();
        // The default configuration verifies the peer's certificate and name.
        socket->connectToHostEncrypted(host, port);
        const bool connected = socket->waitForEncrypted(timeoutMs_);
        socket_ = std::move(socket);
        if (!connected) {
            error_ = socket_->errorString();
            return false;
        }
        return true;
    }
    socket_ = std::make_unique<QTcpSocket>();
    socket_->connectToHost(host, port);
    if (!socket_->waitForConnected(timeoutMs_)) {
        error_ = socket_->errorString();
        return false;
    }
    return true;
}

bool HttpConnection::Write(const char* bytes, int64_t length)
{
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
        if (!socket_->waitForBytesWritten(kWaitSliceMs) && socket_->state() != QAbstractSocket::ConnectedState) {
            error_ = socket_->errorString();
            return false;
        }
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
    while (socket_ && socket_->bytesAvailable() == 0) {
        if (StopRequested())
            return Wait::Failed;
        if (socket_->state() != QAbstractSocket::ConnectedState)
            return Wait::Closed;
        if (socket_->waitForReadyRead(kWaitSliceMs))
            break;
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
    bool lineHasText = false;
    for (;;) {
        const Wait wait = WaitForBytes();
        if (wait == Wait::Closed)
            return true;
        if (wait == Wait::Failed)
            return false;
        char byte = 0;
        if (!socket_->getChar(&byte))
            return false;
        header.append(byte);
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

void HttpConnection::Close()
{
    if (socket_)
        socket_->abort();
    socket_.reset();
}

int HttpStatusCode(const QByteArray& header)
{
    const int lineEnd = header.indexOf('\n');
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
