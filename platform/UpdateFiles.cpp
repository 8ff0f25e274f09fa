/*
 * Builds the path from Qt's generic data location on each call, without creating the folder.
 */
#include "platform/UpdateFiles.h"

#include <QStandardPaths>

namespace tw {

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Quenlark/Thoughtweaver/TW%1").arg(kUserDataNumber);
}

} // namespace tw
