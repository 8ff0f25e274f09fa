#pragma once
// One running copy of the program per user: the first copy holds a lock while it starts and runs, and
// listens on a local socket named like its main window class; a later copy finds it there and hands
// its messages over instead of starting. Both live in the user's runtime folder, so only the user's
// own programs reach them.
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace tw {

// Where the channel of that name lives.
QString InstanceChannelPath(const QString& name);

struct InstanceMessage {
    // The message that asks the running copy to bring its main window to the front.
    static constexpr uint32_t kBringToFront = 0;

    uint32_t message = 0;
    int64_t wParam = 0;
    int64_t lParam = 0;
};

// A connection to the running copy that listens under a name.
class RunningInstance {
public:
    RunningInstance();
    ~RunningInstance();
    // False when no copy listens under the name.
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
    // False when another copy holds it.
    bool TryLock();

private:
    std::unique_ptr<QLockFile> lock_;
};

// The listening end of the running copy.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;
    bool Listen(const QString& name);

signals:
    void MessageArrived(uint32_t message, int64_t wParam, int64_t lParam);

private:
    void ReadFrom(QLocalSocket* socket);

    QLocalServer* server_;
};

} // namespace tw
