#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tw {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, bool privateFile)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (privateFile && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

FileUpdateLock::FileUpdateLock(const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    const QByteArray lockPath = QFile::encodeName(path + QStringLiteral(".lock"));
    descriptor_ = open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ < 0)
        return;
    int locked = -1;
    do
        locked = flock(descriptor_, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
}

FileUpdateLock::~FileUpdateLock()
{
    if (descriptor_ >= 0)
        close(descriptor_);
}

namespace {

// Asked for this process's effective user, as opening a file would be.
bool MayAccess(const QString& path, int mode)
{
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

} // namespace

bool MayReplaceFile(const QString& path)
{
    const QFileInfo file(path);
    // A new file is made in the folder and renamed over the old one: the folder is written and searched.
    return MayAccess(file.absoluteFilePath(), W_OK) && MayAccess(file.absolutePath(), W_OK | X_OK);
}

} // namespace tw
