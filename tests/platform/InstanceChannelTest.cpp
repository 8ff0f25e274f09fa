/*
 * Exercises the local socket channel through which a new start of the program reaches the running
 * one, above all who may take part in it. The fixture points the environment variables that choose
 * the channel's folder into a temporary folder of its own. Messages that the server takes are
 * collected in arrived, and tests turn the Qt event loop with WaitFor before they look there.
 * Where a second user is needed, a forked child changes its identity, which works only for the
 * superuser; otherwise those checks are skipped.
 */
#include "support/FileSystemGuards.h"

#include "platform/InstanceChannel.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Used as the group id too, both for the child processes and when a folder is given away.
constexpr uid_t kOtherUser = 65534; // "nobody"
const QString kChannel = QStringLiteral("ChannelTest");

// One message the server took; the two 64-bit values that come with it are dropped, as no test
// looks at them.
struct Arrival {
    uint32_t message;
    QByteArray data;
};

bool SetMode(const QString& path, mode_t mode)
{
    return chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Permission bits of the path itself: lstat does not follow a link, whereas the chmod in SetMode
// does. A path that cannot be read gives 0.
mode_t ModeOf(const QString& path)
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// Turns this thread's event loop until the condition holds or five seconds have passed. The
// condition is asked once more at the end, so a change in the last round still counts.
template <typename Condition>
bool WaitFor(Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return condition();
}

// A message as it travels on the channel, written here byte by byte for processes that have no Qt.
QByteArray WireMessage(uint32_t message, const QByteArray& data, uint32_t announcedSize)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The header takes 4 + 8 + 8 + 4 = 24 bytes, little-endian, and the data follows. The
    // announced size is a separate argument so that a test can announce more than it sends.
    out << quint32(message) << qint64(0) << qint64(0) << quint32(announcedSize);
    out.writeRawData(data.constData(), int(data.size()));
    return bytes;
}

sockaddr_un SocketAddress(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // Copies at most one byte less than the array holds; as the address starts zeroed, the path
    // stays zero-terminated. A longer path is cut short.
    memcpy(address.sun_path, encoded.constData(), std::min(sizeof address.sun_path - 1, size_t(encoded.size())));
    return address;
}

// Starts a child process that runs the action as another user and exits with its result; the
// action may only make system calls (the child is a copy of a process with threads).
pid_t StartAsOtherUser(const std::function<int()>& action)
{
    const pid_t child = fork();
    if (child == 0) {
        // The order matters: once setuid has given up the superuser's rights, the groups can no
        // longer be changed. Exit code 100 stands apart from the small codes the actions return.
        if (setgroups(0, nullptr) != 0 || setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)
            _exit(100);
        // _exit skips the exit handlers and stream buffers that the child copied from the test
        // process; exit would run and flush them a second time.
        _exit(action());
    }
    return child;
}

// Waits for the child, which also clears it from the process table. A failed fork, a failed wait
// or a death by signal gives -1, which no exit code can equal.
int ExitCode(pid_t child)
{
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives each test its own runtime folder and temporary folder, with the environment pointing at
// them, so the user's real channel is not touched.
class InstanceChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("runtime")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("tmp")));
        // mkpath follows the process's umask and may leave the folder open to others, in which
        // case the channel would pass it over.
        ASSERT_TRUE(SetMode(runtime, 0700));
    }

    // The path expected under TMPDIR when the runtime folder is not used; the effective user id
    // gives each user a separate name.
    QString FallbackFolder() const { return temporary + QStringLiteral("/thoughtweaver-%1").arg(geteuid()); }

    // The lambda holds the fixture, so the server must not outlive it; the tests keep their server
    // local.
    void Collect(tw::InstanceServer& server)
    {
        QObject::connect(&server, &tw::InstanceServer::MessageArrived,
                         [this](uint32_t message, int64_t, int64_t, const QByteArray& data) {
                             arrived.push_back({message, data});
                         });
    }

    // The order of these members matters: both paths are built from root, and the two environment
    // guards take the paths.
    QTemporaryDir root;
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    const QString temporary = root.filePath(QStringLiteral("tmp"));
    ScopedEnvironment runtimeVariable{"XDG_RUNTIME_DIR", runtime};
    ScopedEnvironment temporaryVariable{"TMPDIR", temporary};
    std::vector<Arrival> arrived;
};

TEST_F(InstanceChannel, TheRuntimeFolderIsUsedOnlyWhenItIsTheUsersAlone)
{
    const QString link = root.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(runtime, link));
    const QString file = root.filePath(QStringLiteral("file"));
    QFile(file).open(QIODevice::WriteOnly);
    struct Case {
        const char* what;
        QString folder;
        mode_t mode;
        bool used;
    };
    const Case cases[] = {
        {"private", runtime, 0700, true},
        {"open to everyone", runtime, 0777, false},
        {"open to the group", runtime, 0750, false},
        {"a link to a private folder", link, 0700, false},
        {"a file", file, 0700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode goes to the runtime folder even where the case names the link or the file. The
        // link thus has a private target, and only its being a link can rule it out.
        ASSERT_TRUE(SetMode(runtime, c.mode));
        ScopedEnvironment variable("XDG_RUNTIME_DIR", c.folder);
        // A folder that is not private leaves the channel to the user's own fallback folder.
        EXPECT_EQ(tw::InstanceChannelFolder(), c.used ? c.folder : FallbackFolder());
    }
}

TEST_F(InstanceChannel, TheFallbackFolderIsMadePrivate)
{
    ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    // With a strict umask such as 077 any new folder would come out private. Clearing it shows
    // that the 0700 comes from the channel's code. The umask belongs to the whole process, so it
    // is put back at once.
    const mode_t oldMask = umask(0);
    const QString folder = tw::InstanceChannelFolder();
    umask(oldMask);
    EXPECT_EQ(folder, FallbackFolder());
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(tw::InstanceChannelPath(kChannel), folder + QLatin1Char('/') + kChannel);
}

// Another local user can make the fallback folder first, in the shared temporary folder, with the
// mode of their choice, or put a link there.
TEST_F(InstanceChannel, AFallbackFolderMadeBySomeoneElseIsNeverUsed)
{
    ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(SetMode(elsewhere, 0700));
    struct Case {
        const char* what;
        std::function<bool()> prepare;
        bool needsSuperuser;
    };
    const Case cases[] = {
        {"open to everyone", [&] { return QDir().mkpath(FallbackFolder()) && SetMode(FallbackFolder(), 0777); }, false},
        {"open to the group", [&] { return QDir().mkpath(FallbackFolder()) && SetMode(FallbackFolder(), 0770); }, false},
        {"a link to a private folder", [&] { return QFile::link(elsewhere, FallbackFolder()); }, false},
        {"owned by another user",
         [&] {
             return QDir().mkpath(FallbackFolder()) && SetMode(FallbackFolder(), 0700) &&
                    chown(QFile::encodeName(FallbackFolder()).constData(), kOtherUser, kOtherUser) == 0;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Giving a folder to another user takes the superuser's rights.
        if (c.needsSuperuser && geteuid() != 0)
            continue;
        // Both calls are needed: the first removes a folder, the second a link left by an earlier
        // case, which removing a folder does not take away.
        QDir(FallbackFolder()).removeRecursively();
        QFile::remove(FallbackFolder());
        ASSERT_TRUE(c.prepare());
        // Noted before the channel is touched, so that a repair by chmod would show up in the
        // comparison at the end.
        const mode_t found = ModeOf(FallbackFolder());

        EXPECT_TRUE(tw::InstanceChannelFolder().isEmpty());
        EXPECT_TRUE(tw::InstanceChannelPath(kChannel).isEmpty());
        // Listening, connecting and locking each have to refuse by themselves, not just the
        // functions that give the path.
        tw::InstanceServer server;
        EXPECT_FALSE(server.Listen(kChannel));
        tw::RunningInstance running;
        EXPECT_FALSE(running.Connect(kChannel));
        tw::InstanceLock lock(kChannel);
        EXPECT_FALSE(lock.TryLock());
        // Nothing was made in it, and it was not taken over by changing its mode.
        EXPECT_TRUE(QDir(FallbackFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_EQ(ModeOf(FallbackFolder()), found);
    }
    QDir(FallbackFolder()).removeRecursively();
    QFile::remove(FallbackFolder());
}

TEST_F(InstanceChannel, MessagesCarryTheirDataAndAnOversizedOneEndsTheConnection)
{
    tw::InstanceServer server;
    Collect(server);
    ASSERT_TRUE(server.Listen(kChannel));
    // The name holds bytes outside ASCII, which have to arrive unchanged.
    const QByteArray path("/maps/\xEC\xA7\x80\xEB\x8F\x84.cld");
    {
        // The client is destroyed before WaitFor starts turning the event loop, so both messages
        // have to outlast its connection, and in the order sent.
        tw::RunningInstance running;
        ASSERT_TRUE(running.Connect(kChannel));
        EXPECT_TRUE(running.Send({{tw::InstanceMessage::kBringToFront, 0, 0, {}}, {1135, 0, 0, path}}));
        // One byte over the limit is already refused by the sender, which is why the count below
        // stays at two.
        EXPECT_FALSE(running.Send({{1135, 0, 0, QByteArray(tw::InstanceMessage::kMaxDataSize + 1, 'x')}}));
    }
    ASSERT_TRUE(WaitFor([&] { return arrived.size() == 2; }));
    EXPECT_EQ(arrived[0].message, tw::InstanceMessage::kBringToFront);
    EXPECT_EQ(arrived[1].message, 1135u);
    EXPECT_EQ(arrived[1].data, path);

    // A message that announces more data than any message carries is not waited for.
    QLocalSocket raw;
    // A plain socket goes round the check in Send, so the limit is tested on the server's side as
    // well.
    raw.connectToServer(tw::InstanceChannelPath(kChannel));
    ASSERT_TRUE(raw.waitForConnected(2000));
    raw.write(WireMessage(1135, "x", tw::InstanceMessage::kMaxDataSize + 1));
    raw.waitForBytesWritten(2000);
    EXPECT_TRUE(WaitFor([&] { return raw.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(arrived.size(), 2u);
}

// For tests that need a second local user. The skip comes before anything is set up and keeps the
// test body from running. QTemporaryDir makes its folder private, so the other user needs the
// added search right to get to the socket at all.
class InstanceChannelPeers : public InstanceChannel {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "acting as another user needs the superuser";
        InstanceChannel::SetUp();
        // The other user may pass through the test's own folder, as through any folder above a runtime folder.
        ASSERT_TRUE(SetMode(root.path(), 0711));
    }
};

// Were another user to reach the socket, the running copy would still not listen to them.
TEST_F(InstanceChannelPeers, TheRunningCopyIgnoresAnotherUser)
{
    tw::InstanceServer server;
    Collect(server);
    ASSERT_TRUE(server.Listen(kChannel));
    const QString socketPath = tw::InstanceChannelPath(kChannel);
    // The modes are opened only after Listen, which wants a private folder, and the folder is
    // closed again before the own client connects. The stranger needs search rights on the folder
    // and write rights on the socket.
    ASSERT_TRUE(SetMode(runtime, 0711));
    ASSERT_TRUE(SetMode(socketPath, 0777));
    // Address and message are built before the fork, because the child must not allocate memory.
    const sockaddr_un address = SocketAddress(socketPath);
    const QByteArray foreign = WireMessage(1135, "/tmp/foreign.cld", 16);
    // The kernel queues the connection and its 24 + 16 = 40 bytes, so the child can finish while
    // this thread waits for it without turning the event loop.
    const int written = ExitCode(StartAsOtherUser([&] {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket < 0 || ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return 1;
        return ::write(socket, foreign.constData(), size_t(foreign.size())) == foreign.size() ? 0 : 2;
    }));
    ASSERT_EQ(written, 0);
    ASSERT_TRUE(SetMode(runtime, 0700));

    // The user's own message, sent after the stranger's, is the only one taken.
    tw::RunningInstance own;
    ASSERT_TRUE(own.Connect(kChannel));
    ASSERT_TRUE(own.Send({{1135, 0, 0, "/tmp/own.cld"}}));
    ASSERT_TRUE(WaitFor([&] { return !arrived.empty() && arrived.back().data == "/tmp/own.cld"; }));
    ASSERT_EQ(arrived.size(), 1u);
}

// Were another user to listen under the channel's name, a start would not hand them anything.
TEST_F(InstanceChannelPeers, ASecondStartDoesNotTalkToAnotherUser)
{
    const QString socketPath = runtime + QLatin1Char('/') + kChannel;
    const sockaddr_un address = SocketAddress(socketPath);
    // ready tells the test that the child is listening; hold keeps the child alive until the test
    // closes its end.
    int ready[2];
    int hold[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(hold), 0);
    // The stranger needs write rights on the folder to create a socket in it.
    ASSERT_TRUE(SetMode(runtime, 0777));
    const pid_t listener = StartAsOtherUser([&] {
        // The child's own copy of the write end has to go, or its read below would never see the
        // pipe close.
        close(hold[1]);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socket, 4) != 0)
            return 1;
        char byte = 0;
        if (::write(ready[1], &byte, 1) != 1)
            return 2;
        // Listens until the test is done with it.
        return ::read(hold[0], &byte, 1) >= 0 ? 0 : 3;
    });
    // If the child fails before writing, closing this copy lets the read below return 0 instead of
    // waiting for ever.
    close(ready[1]);
    close(hold[0]);
    char byte = 0;
    const bool listening = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    // Private again, so that Connect cannot refuse merely because of the folder's mode.
    EXPECT_TRUE(SetMode(runtime, 0700));

    if (listening) {
        // The stranger does listen there, so only the check of who listens refuses it.
        const int probe = socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(probe);
        tw::RunningInstance running;
        EXPECT_FALSE(running.Connect(kChannel));
    }
    // Releases the child and collects it before the last assertion, so that it is not left behind
    // when that one fails.
    close(hold[1]);
    EXPECT_EQ(ExitCode(listener), 0);
    ASSERT_TRUE(listening);
}

} // namespace
