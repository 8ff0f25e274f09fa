#include "platform/InstanceChannel.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

namespace {

// A message on the wire: message, wParam, lParam, the data's size, then the data.
constexpr int kHeaderSize = 4 + 8 + 8 + 4;
constexpr int kTimeoutMs = 2000;
constexpr mode_t kPrivateMode = 0700;

// The temporary folder is shared by every user: the program's own folder there is made private when
// missing, and anything else found under its name is left alone.
QString PrivateTemporaryFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/thoughtweaver-%1").arg(geteuid());
    const QByteArray encoded = QFile::encodeName(folder);
    if (mkdir(encoded.constData(), kPrivateMode) == 0) {
        // The creation mask may have taken bits away; the folder is this copy's own, just made.
        if (chmod(encoded.constData(), kPrivateMode) != 0)
            return {};
    } else if (errno != EEXIST) {
        return {};
    }
    return IsPrivateFolder(folder) ? folder : QString();
}

// Whether the process at the other end of a connected local socket runs as this user.
bool PeerIsThisUser(qintptr descriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return descriptor >= 0 && getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == geteuid();
}

} // namespace

bool IsPrivateFolder(const QString& path)
{
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 0777) == kPrivateMode;
}

QString InstanceChannelFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
        return runtime;
    return PrivateTemporaryFolder();
}

QString InstanceChannelPath(const QString& name)
{
    const QString folder = InstanceChannelFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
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
    const QString path = InstanceChannelPath(name);
    if (path.isEmpty())
        return false;
    socket_->connectToServer(path);
    if (!socket_->waitForConnected(kTimeoutMs))
        return false;
    if (PeerIsThisUser(socket_->socketDescriptor()))
        return true;
    socket_->abort();
    return false;
}

bool RunningInstance::Send(const std::vector<InstanceMessage>& messages)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (const InstanceMessage& m : messages) {
        if (uint32_t(m.data.size()) > InstanceMessage::kMaxDataSize)
            return false;
        out << quint32(m.message) << qint64(m.wParam) << qint64(m.lParam) << quint32(m.data.size());
        out.writeRawData(m.data.constData(), int(m.data.size()));
    }
    if (socket_->write(bytes) != bytes.size())
        return false;
    return socket_->waitForBytesWritten(kTimeoutMs);
}

InstanceLock::InstanceLock(const QString& name)
{
    if (const QString path = InstanceChannelPath(name); !path.isEmpty())
        lock_ = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::TryLock()
{
    return lock_ && lock_->tryLock(0);
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection())
            Accept(socket);
    });
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::Listen(const QString& name)
{
    const QString path = InstanceChannelPath(name);
    if (path.isEmpty())
        return false;
    // A socket left behind by a copy that ended without closing it would block the name; the lock
    // held by this copy guarantees that no other copy listens there.
    QLocalServer::removeServer(path);
    return server_->listen(path);
}

void InstanceServer::Accept(QLocalSocket* socket)
{
    if (!PeerIsThisUser(socket->socketDescriptor())) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Both are connected to this object, so they end before it deletes its sockets.
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        ReadFrom(socket);
        socket->deleteLater();
    });
    ReadFrom(socket);
}

void InstanceServer::ReadFrom(QLocalSocket* socket)
{
    // Messages arrive whole or in pieces; a trailing piece waits for the rest.
    while (socket->bytesAvailable() >= kHeaderSize) {
        QDataStream header(socket->peek(kHeaderSize));
        header.setByteOrder(QDataStream::LittleEndian);
        quint32 message = 0;
        qint64 wParam = 0;
        qint64 lParam = 0;
        quint32 size = 0;
        header >> message >> wParam >> lParam >> size;
        if (size > InstanceMessage::kMaxDataSize) {
            socket->abort();
            return;
        }
        if (socket->bytesAvailable() < kHeaderSize + qint64(size))
            return;
        socket->skip(kHeaderSize);
        const QByteArray data = socket->read(size);
        emit MessageArrived(message, wParam, lParam, data);
    }
}

} // namespace tw
