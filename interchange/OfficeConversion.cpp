/*
 * Recognises old binary office names, proposes the modern name for an export, and converts a file
 * by running soffice as a child process. Convert works in a temporary folder owned by the object
 * and sets convertedPath_ only on success; a failure sets error_ instead. The caller must keep the
 * object alive while it reads the converted file.
 */
#include "interchange/OfficeConversion.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <array>
#include <utility>

namespace {

// Old binary extension and the modern one an export writes in its place.
constexpr std::array<std::pair<const char*, const char*>, 4> kModernExtensions = {{
    {"doc", "docx"}, {"ppt", "pptx"}, {"xls", "xlsx"}, {"hwp", "hwpx"}}};

QString OfficeProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

} // namespace

bool IsOldOfficeFormat(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const auto& [old, modern] : kModernExtensions)
        if (suffix == QLatin1String(old))
            return true;
    return false;
}

QString ModernExportPath(const QString& path)
{
    // Only the suffix is cut, so the dot and everything before it stay: "Plan.DOC" keeps its first
    // 8 - 3 = 5 characters, "Plan.", and becomes "Plan.docx".
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const auto& [old, modern] : kModernExtensions)
        if (suffix == QLatin1String(old))
            return path.left(path.size() - suffix.size()) + QLatin1String(modern);
    return path;
}

OfficeConversion::OfficeConversion() = default;
// Defined here, where QTemporaryDir is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete the folder.
OfficeConversion::~OfficeConversion() = default;

bool OfficeConversion::IsAvailable()
{
    return !OfficeProgram().isEmpty();
}

OfficeConversion::Result OfficeConversion::Convert(const QString& path, const QString& targetExtension)
{
    convertedPath_.clear();
    const QString program = OfficeProgram();
    if (program.isEmpty()) {
        error_ = QStringLiteral("LibreOffice (soffice) is not installed");
        return kNotAvailable;
    }
    const QFileInfo source(path);
    if (!source.isFile()) {
        error_ = QStringLiteral("%1 is not a file").arg(path);
        return kFailed;
    }
    // Replacing the folder deletes the earlier one with its converted file, so a path kept from a
    // previous Convert is dead from here on.
    folder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/thoughtweaver-convert-XXXXXX"));
    if (!folder_->isValid()) {
        error_ = QStringLiteral("no temporary folder for the conversion");
        return kFailed;
    }
    // A profile of its own, so a LibreOffice the user has open (or another conversion) is not disturbed;
    // an absolute source path, so no name is taken for an option.
    const QString profile = QUrl::fromLocalFile(folder_->filePath(QStringLiteral("profile"))).toString();
    const QString output = folder_->filePath(QStringLiteral("out"));
    const QStringList arguments = {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                                   QStringLiteral("--norestore"), QStringLiteral("--convert-to"), targetExtension,
                                   QStringLiteral("--outdir"), output, source.absoluteFilePath()};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        error_ = QStringLiteral("LibreOffice could not be started");
        return kNotAvailable;
    }
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        error_ = QStringLiteral("LibreOffice did not finish the conversion in time");
        return kFailed;
    }
    // completeBaseName drops only the last extension, as LibreOffice does when it names its
    // output: "a.b.doc" gives "a.b.docx".
    const QString converted = QDir(output).filePath(source.completeBaseName() + QLatin1Char('.') + targetExtension);
    // An exit code of zero does not prove that a file was written; size() is 0 for a missing file,
    // so the last test catches a missing result as well as an empty one.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || QFileInfo(converted).size() <= 0) {
        error_ = QStringLiteral("LibreOffice could not convert %1: %2")
                     .arg(path, QString::fromLocal8Bit(process.readAll()).trimmed());
        return kFailed;
    }
    convertedPath_ = converted;
    return kConverted;
}
