#pragma once
// Writing a whole file so that readers see either the old or the new contents, never a half.
#include <QByteArray>
#include <QString>

namespace tw {

// Writes bytes to path through a temporary file renamed into place. A private file is readable and
// writable by its owner only (mode 0600). The folder is made when missing. False when it fails.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, bool privateFile);

// Whether an existing file may be replaced the way files are saved here: the file itself may be
// written, and its folder takes the new file that replaces it.
bool MayReplaceFile(const QString& path);

} // namespace tw
