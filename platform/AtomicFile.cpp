#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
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
