/*
 * Each guard changes the environment or a folder in its constructor and puts it back in its
 * destructor, so a guard must live as long as the test needs the change.
 */
#include "FileSystemGuards.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

ScopedEnvironment::ScopedEnvironment(const char* name, const std::optional<QString>& value) : name_(name)
{
    // Asking first keeps a variable that was set but empty apart from one that was not set, which
    // must be removed again.
    if (qEnvironmentVariableIsSet(name))
        saved_ = qgetenv(name);
    if (value)
        qputenv(name, QFile::encodeName(*value));
    else
        qunsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (saved_)
        qputenv(name_.constData(), *saved_);
    else
        qunsetenv(name_.constData());
}

namespace {

// Sets or clears the immutable attribute of a folder; false when that is not possible here.
bool SetImmutable(const QString& path, bool immutable)
{
    const int folder = open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    int flags = 0;
    // The present flags are read first so that the folder's other attributes survive the change.
    bool done = ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(folder, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(folder);
    return done;
}

} // namespace

UnwritableFolder::UnwritableFolder(const QString& path) : path_(path), immutable_(geteuid() == 0)
{
    set_ = immutable_ ? SetImmutable(path, true) : chmod(QFile::encodeName(path).constData(), 0555) == 0;
}

UnwritableFolder::~UnwritableFolder()
{
    // If the change failed there is nothing to undo.
    if (!set_)
        return;
    if (immutable_)
        SetImmutable(path_, false);
    else
        chmod(QFile::encodeName(path_).constData(), 0700);
}
