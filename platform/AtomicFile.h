#pragma once
// Writing a whole file so that readers see either the old or the new contents, never a half.
#include <QByteArray>
#include <QString>

namespace tw {

// Writes bytes to path through a temporary file renamed into place. A private file is readable and
// writable by its owner only (mode 0600). The folder is made when missing. False when it fails.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, bool privateFile);

// An exclusive lock on a file's companion "<path>.lock", between processes and threads alike, held
// while the file is read, changed and written back whole: two writers never start from the same
// contents, so neither change is lost. Held until destroyed; the system drops it if the process ends.
class FileUpdateLock {
public:
    explicit FileUpdateLock(const QString& path);
    ~FileUpdateLock();
    FileUpdateLock(const FileUpdateLock&) = delete;
    FileUpdateLock& operator=(const FileUpdateLock&) = delete;
    // False when the lock could not be taken (no folder for it).
    bool IsHeld() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

// Whether an existing file may be replaced the way files are saved here: the file itself may be
// written, and its folder takes the new file that replaces it.
bool MayReplaceFile(const QString& path);

} // namespace tw
