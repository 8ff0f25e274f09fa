#include "platform/InstanceChannel.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace tw {

namespace {

constexpr int kMessageSize = 4 + 8 + 8;
constexpr int kTimeoutMs = 2000;

QString RuntimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/thoughtweaver-%1").arg(getuid());
    QDir().mkpath(folder);
    return folder;
}

} // namespace

QString InstanceChannelPath(const QString& name)
{
    return RuntimeFolder() + QLatin1Char('/') + name;
}

RunningInstance::RunningInstance() : socket_(std::make_unique<QLocalSocket>()) {}

RunningInstance::~RunningInstance()
{
    if (socket_->state() == QLocalSocket::UnconnectedState)
        return;
    socket_->disconnectFromServer();
    if (socket_->state() != QLocalSocket::UnconnectedState)
        socket_->waitForDisconnected(kTimeoutMs);
}

bool RunningInstance::Connect(const QString& name)
{
    socket_->connectToServer(InstanceChannelPath(name));
    return socket_->waitForConnected(kTimeoutMs);
}

bool RunningInstance::Send(const std::vector<InstanceMessage>& messages)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (const InstanceMessage& m : messages)
        out << quint32(m.message) << qint64(m.wParam) << qint64(m.lParam);
    if (socket_->write(bytes) != bytes.size())
        return false;
    return socket_->waitForBytesWritten(kTimeoutMs);
}

InstanceLock::InstanceLock(const QString& name)
    : lock_(std::make_unique<QLockFile>(InstanceChannelPath(name) + QStringLiteral(".lock")))
{
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::TryLock()
{
    return lock_->tryLock(0);
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
                ReadFrom(socket);
                socket->deleteLater();
            });
            ReadFrom(socket);
        }
    });
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::Listen(const QString& name)
{
    const QString path = InstanceChannelPath(name);
    // A socket left behind by a copy that ended without closing it would block the name; the lock
    // held by this copy guarantees that no other copy listens there.
    QLocalServer::removeServer(path);
    return server_->listen(path);
}

void InstanceServer::ReadFrom(QLocalSocket* socket)
{
    // Messages arrive whole or in pieces; a trailing piece waits for the rest.
    while (socket->bytesAvailable() >= kMessageSize) {
        const QByteArray bytes = socket->read(kMessageSize);
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        quint32 message = 0;
        qint64 wParam = 0;
        qint64 lParam = 0;
        in >> message >> wParam >> lParam;
        emit MessageArrived(message, wParam, lParam);
    }
}

} // namespace tw
