#include "app/FileTypeRegistration.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

// The file-type files are compiled into this static library; its resources join the program on demand.
static void LoadFileTypeResources()
{
    Q_INIT_RESOURCE(FileTypes);
}

namespace filetype {

namespace {

QString DataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString MimePackagePath()
{
    return DataHome() + QStringLiteral("/mime/packages/thoughtweaver.xml");
}

QString DesktopEntryPath()
{
    return DataHome() + QStringLiteral("/applications/thoughtweaver.desktop");
}

QByteArray Resource(const QString& name)
{
    LoadFileTypeResources();
    QFile file(QStringLiteral(":/filetypes/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The desktop keeps caches of both folders; each is brought up to date by its own tool when the
// desktop has it. Neither is needed for this program to work.
void RefreshDesktopCaches()
{
    const std::pair<const char*, QString> tools[] = {
        {"update-mime-database", DataHome() + QStringLiteral("/mime")},
        {"update-desktop-database", DataHome() + QStringLiteral("/applications")},
    };
    for (const auto& [tool, folder] : tools) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (!program.isEmpty())
            QProcess::startDetached(program, {folder});
    }
}

} // namespace

bool IsRegistered()
{
    return QMimeDatabase().mimeTypeForFile(QStringLiteral("map.cld"), QMimeDatabase::MatchExtension).name() ==
           QLatin1String(kMimeType);
}

bool RegisterForUser(const QString& programPath)
{
    const QByteArray package = Resource(QStringLiteral("thoughtweaver.xml"));
    QByteArray entry = Resource(QStringLiteral("thoughtweaver.desktop.in"));
    if (package.isEmpty() || entry.isEmpty())
        return false;
    entry.replace("@TW_PROGRAM@", QFile::encodeName(programPath));
    if (!tw::WriteFileAtomically(MimePackagePath(), package, false) ||
        !tw::WriteFileAtomically(DesktopEntryPath(), entry, false))
        return false;
    RefreshDesktopCaches();
    return true;
}

void UnregisterForUser()
{
    const bool removed = QFile::remove(MimePackagePath()) | QFile::remove(DesktopEntryPath());
    if (removed)
        RefreshDesktopCaches();
}

} // namespace filetype
