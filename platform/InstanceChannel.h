#pragma once
// One running copy of the program per user: the first copy holds a lock while it starts and runs, and
// listens on a local socket named like its main window class; a later copy finds it there and hands
// its messages over instead of starting. Both live in a folder only the user can enter, and each end
// checks that the other runs as the same user, so no one else can listen in the program's place or
// speak to it.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace tw {

// Whether path is a folder itself (not a link to one) that belongs to this user and that no one else
// may enter, list or write (mode 0700).
bool IsPrivateFolder(const QString& path);
// The folder the channel lives in: the user's runtime folder when it is private, else the user's own
// "thoughtweaver-<uid>" folder in the temporary folder, made private when missing and never used when
// someone else made it or may enter it. Empty when neither is safe: the program then runs on its own.
QString InstanceChannelFolder();
// Where the channel of that name lives; empty when there is no safe folder.
QString InstanceChannelPath(const QString& name);

struct InstanceMessage {
    // The message that asks the running copy to bring its main window to the front.
    static constexpr uint32_t kBringToFront = 0;
    // The most data one message carries (a path is far shorter); a longer message ends the connection.
    static constexpr uint32_t kMaxDataSize = 64 * 1024;

    uint32_t message = 0;
    int64_t wParam = 0;
    int64_t lParam = 0;
    QByteArray data;
};

// A connection to the running copy that listens under a name.
class RunningInstance {
public:
    RunningInstance();
    ~RunningInstance();
    // False when no copy of this user listens under the name.
    bool Connect(const QString& name);
    // Hands the messages over; false when they could not be written.
    bool Send(const std::vector<InstanceMessage>& messages);

private:
    std::unique_ptr<QLocalSocket> socket_;
};

// The lock a starting copy takes; it is held until the object is destroyed.
class InstanceLock {
public:
    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    // False when another copy holds it, or there is no safe folder for it.
    bool TryLock();

private:
    std::unique_ptr<QLockFile> lock_;
};

// The listening end of the running copy. Connections from other users are closed unread.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;
    // False when there is no safe folder or the name cannot be taken.
    bool Listen(const QString& name);

signals:
    void MessageArrived(uint32_t message, int64_t wParam, int64_t lParam, const QByteArray& data);

private:
    void Accept(QLocalSocket* socket);
    void ReadFrom(QLocalSocket* socket);

    QLocalServer* server_;
};

} // namespace tw
