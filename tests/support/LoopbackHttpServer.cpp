/*
 * Answers HTTP requests on a worker thread and keeps them for the test to inspect. A connection's
 * bytes pile up in Take until Parse finds the request complete; then the handler makes the reply,
 * and the request is recorded. A connection that ends earlier is recorded as it stands. The two
 * threads share the request list, guarded by a mutex, and two atomic switches.
 */
#include "support/LoopbackHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QThread>
#include <QUrlQuery>

#include <chrono>
#include <thread>

namespace {

// Small socket buffers, so that a held body fills them soon and the client's writes stall.
constexpr int kHeldBufferBytes = 16 * 1024;

// Gives the offset just past the blank line, or nothing while the header is unfinished: "GET /
// HTTP/1.0" followed by two CRLFs gives 14 + 4 = 18.
std::optional<qsizetype> HeaderEnd(const QByteArray& bytes)
{
    const qsizetype crlf = bytes.indexOf("\r\n\r\n");
    if (crlf >= 0)
        return crlf + 4;
    const qsizetype lf = bytes.indexOf("\n\n");
    if (lf >= 0)
        return lf + 2;
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> ReceivedRequest::Header(const QByteArray& name) const
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // The first match wins. Trimming also drops the CR left by splitting at LF.
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

std::map<std::string, std::string> ReceivedRequest::FormFields() const
{
    std::map<std::string, std::string> fields;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            continue;
        QByteArray value = pair.mid(equals + 1);
        // Plus signs turn into spaces before percent decoding, so an encoded plus survives:
        // a+b%2Bc becomes "a b+c".
        value.replace('+', ' ');
        fields[pair.left(equals).toStdString()] = QByteArray::fromPercentEncoding(value).toStdString();
    }
    return fields;
}

QByteArray MakeReply(const QByteArray& body, const ReplyShape& shape)
{
    const QByteArray end = shape.lfOnly ? "\n" : "\r\n";
    QByteArray reply = "HTTP/1.0 " + QByteArray::number(shape.status) + " Reply" + end;
    if (!shape.contentType.isEmpty())
        reply += "Content-Type: " + shape.contentType + end;
    if (shape.contentLength)
        reply += "Content-Length: " + QByteArray::number(body.size()) + end;
    for (const QByteArray& line : shape.extraHeaders)
        reply += line + end;
    return reply + end + body;
}

class LoopbackHttpServer::Worker : public QObject {
public:
    explicit Worker(LoopbackHttpServer& owner) : owner_(owner) {}
    ~Worker() override
    {
        // A connection still open reports its end while the worker's children go: by then there is no
        // worker to record it.
        for (QTcpSocket* socket : findChildren<QTcpSocket*>())
            socket->disconnect();
    }

    uint16_t Listen()
    {
        // Created here rather than in the constructor, because Listen runs on the worker's thread
        // and the server must belong to it.
        server_ = new QTcpServer(this);
        if (!server_->listen(QHostAddress::LocalHost))
            return 0;
        QObject::connect(server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_->nextPendingConnection())
                Serve(socket);
        });
        return server_->serverPort();
    }

private:
    struct Connection {
        QByteArray bytes;
        bool answered = false;
    };

    void Serve(QTcpSocket* socket)
    {
        socket->setParent(this);
        // Without this limit Qt would keep draining the system's buffer into its own, and a held
        // upload would not stall.
        socket->setReadBufferSize(kHeldBufferBytes);
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kHeldBufferBytes);
        auto connection = std::make_shared<Connection>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, connection] { Take(socket, *connection); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, connection] {
            // Requests cut off before an answer are recorded here, so WaitForRequests counts them
            // too; a connection that sent nothing leaves no record.
            if (!connection->answered && !connection->bytes.isEmpty())
                owner_.Record(Parse(connection->bytes));
            socket->deleteLater();
        });
    }

    void Take(QTcpSocket* socket, Connection& connection)
    {
        if (connection.answered)
            return;
        if (owner_.holdBodies_) {
            // Past the header nothing is read or answered: the client's writes stall once the buffers
            // are full, and its wait for the reply runs on.
            if (!HeaderEnd(connection.bytes))
                connection.bytes += socket->readAll();
            // Polling lets the request go on once the hold is lifted, even if no further readyRead
            // comes. The reference stays valid because the socket's slots own the connection, and
            // the timer is dropped with the socket.
            QTimer::singleShot(20, socket, [this, socket, &connection] { Take(socket, connection); });
            return;
        }
        connection.bytes += socket->readAll();
        ReceivedRequest request = Parse(connection.bytes);
        if (!HeaderEnd(connection.bytes) || !request.complete)
            return;
        connection.answered = true;
        const QByteArray reply = owner_.handler_(request);
        // Recorded before the reply is written, so a client that has its answer finds the request
        // in the list. The handler runs first because the request is moved away here.
        owner_.Record(std::move(request));
        socket->write(reply);
        if (!owner_.keepOpen_)
            socket->disconnectFromHost();
    }

    static ReceivedRequest Parse(const QByteArray& bytes)
    {
        ReceivedRequest request;
        request.raw = bytes;
        const std::optional<qsizetype> end = HeaderEnd(bytes);
        request.head = end ? bytes.left(*end) : bytes;
        request.body = end ? bytes.mid(*end) : QByteArray();
        const QList<QByteArray> words = request.head.left(request.head.indexOf('\n')).trimmed().split(' ');
        request.method = words.value(0);
        request.target = words.value(1);
        bool number = false;
        // A missing Content-Length counts as 0, so the request is complete at the header's end;
        // one that is not a number never completes.
        const qsizetype length = request.Header("Content-Length").value_or("0").toLongLong(&number);
        request.complete = end && number && request.body.size() >= length;
        return request;
    }

    LoopbackHttpServer& owner_;
    QTcpServer* server_ = nullptr;
};

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)), thread_(std::make_unique<QThread>())
{
    worker_ = new Worker(*this);
    worker_->moveToThread(thread_.get());
    // The worker has no parent, as moveToThread requires, so the thread's end is what deletes it.
    QObject::connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
    // Blocks until Listen returns, so port_ is set before the constructor ends; it is 0 if
    // listening failed.
    QMetaObject::invokeMethod(worker_, [this] { port_ = worker_->Listen(); }, Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    thread_->quit();
    // Once this returns, the worker can no longer touch the handler, mutex or list.
    thread_->wait();
}

std::string LoopbackHttpServer::Address(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ReceivedRequest> LoopbackHttpServer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackHttpServer::WaitForRequests(size_t count, int milliseconds) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            // The lock ends before the sleep; otherwise Record would have to wait it out.
            std::lock_guard lock(mutex_);
            if (requests_.size() >= count)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void LoopbackHttpServer::Record(ReceivedRequest request)
{
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}
