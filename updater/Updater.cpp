/*
 * Finds the files that are newer than the installed ones, fetches them into a folder below the
 * user folder and moves them to their targets after all digests have matched. InitPaths has to
 * succeed first, because it sets the folders; CheckForUpdates then fills three parallel lists,
 * which RunUpdate and its helpers walk by one index. currentName_ carries the file name between
 * the steps: it must be set before DownloadFile or MoveIntoPlace is called. Cancel may come from
 * another thread and is noticed between files.
 */
#include "updater/Updater.h"

#include "platform/DesktopServices.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramLauncher.h"
#include "platform/RegistryStore.h"
#include "platform/RegistryValueStore.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "platform/UpdateFiles.h"
#include "updater/UpdateInfoFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>

namespace {

using namespace updatestrings;

const QString kProgramKey = QStringLiteral("Software\\Thoughtweaver");
constexpr char kProductName[] = "Thoughtweaver";
constexpr char kUpdateInformationText[] = "업데이트 정보";
constexpr int kMaxBaseUrlChars = 259;
constexpr int kMaxShownNameChars = 259;
// Bounds the memory a copy needs: a file of 200 KiB goes through in blocks of 64, 64, 64 and 8
// KiB.
constexpr int64_t kCopyBlockBytes = 64 * 1024;

void ShowMessage(uint32_t id, const QString& argument, uint32_t icon)
{
    tw::Modal().MessageBox(nullptr, tw::FormatResourceString(id, argument),
                           tw::LoadResourceString(kProductCaption).value_or(QString::fromUtf8(kProductName)),
                           tw::MB_OK | icon);
}

// File names are appended directly to the result, and IsInside relies on the final slash.
QString WithTrailingSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// A plain text comparison, so both paths must be cleaned and end with '/'. With the root
// "/opt/tw/" the folder "/opt/tw2/" is outside; without the slash it would pass as inside.
bool IsInside(const QString& folder, const QString& root)
{
    return folder.startsWith(root);
}

std::string UpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The file's SHA-256 digest in lower-case hexadecimal; empty when it cannot be read.
std::string FileDigest(const QString& path)
{
    QFile file(path);
    // addData reads the file to its end and reports a read error as false. The empty result then
    // fails the length test in VerifyDownloads.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex().toStdString();
}

} // namespace

QString CUpdater::DownloadedInfoPath() const
{
    return downloadFolder_ + QLatin1String(tw::kUpdateInfoFileName);
}

QString CUpdater::InstalledInfoPath() const
{
    return userFolder_ + QLatin1String(tw::kUpdateInfoFileName);
}

int32_t CUpdater::InitPaths()
{
    std::string dir;
    if (!tw::CRegistryValueStore(tw::RegistryRoot::Machine).ReadString(kProgramKey, QStringLiteral("Dir"), dir) ||
        dir.empty()) {
        ShowMessage(kNotInstalled, QString::fromUtf8(kProductName), tw::MB_ICONERROR);
        return 0;
    }
    userFolder_ = WithTrailingSlash(tw::UserDataFolder());
    downloadFolder_ = userFolder_;
    // Cleaning removes "." and ".." parts and doubled slashes, so that ExpandTargetFolder can
    // compare the beginnings of paths.
    installFolder_ = WithTrailingSlash(QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(dir))));
    if (!CreateFolderTree(userFolder_ + QLatin1String(tw::kUpdateFolderName))) {
        ShowMessage(kFolderNotCreated, QLatin1String(tw::kUpdateFolderName), tw::MB_ICONERROR);
        return 0;
    }
    downloadFolder_ = userFolder_ + QLatin1String(tw::kUpdateFolderName) + QLatin1Char('/');
    ResetLists();
    // The address comes from the installed information, not from the downloaded one. A missing or
    // empty entry leaves baseUrl_ as it was.
    const std::string url = tw::GetPrivateProfileString(kServerSection, kServerUrlKey, baseUrl_.toStdString(),
                                                        InstalledInfoPath())
                                .substr(0, kMaxBaseUrlChars);
    if (!url.empty())
        baseUrl_ = WithTrailingSlash(tw::FromAnsi(url));
    return 1;
}

// Returns 0 both when nothing is newer and when the update was refused or cannot be written; only
// refused_ tells whether the downloaded information may be moved.
int32_t CUpdater::CheckForUpdates()
{
    BuildUpdateList();
    if (fileNames_.empty()) {
        // Nothing newer: the installation is current and this release is not offered again. A
        // refused information file stays where it is.
        if (!refused_) {
            currentName_ = tw::kUpdateInfoFileName;
            MoveIntoPlace(userFolder_, downloadFolder_);
        }
        return 0;
    }
    // Asked before the first download, so a user without write access is told before anything is
    // transferred.
    if (!TargetsWritable()) {
        ShowMessage(kInstallationNotWritable, installFolder_, tw::MB_ICONWARNING);
        ResetLists();
        return 0;
    }
    return 1;
}

// Appends to the lists without emptying them first; InitPaths has done that. A second call on a
// filled queue would enter the files twice.
void CUpdater::BuildUpdateList()
{
    refused_ = false;
    CUpdateInfoFile installed;
    CUpdateInfoFile offered;
    // The result is not needed: without an installed copy the list is empty, and every offered
    // file is then queued.
    installed.Load(InstalledInfoPath());
    if (!offered.Load(DownloadedInfoPath())) {
        refused_ = true;
        ShowMessage(kFileNotLoaded, QString::fromUtf8(kUpdateInformationText), tw::MB_ICONERROR);
        return;
    }
    releaseText_ = offered.GetInfoText();
    for (int32_t i = 0; i < offered.fileCount(); ++i) {
        const CUpdateFileEntry& entry = *offered.GetFileEntry(i);
        bool queue = installed.fileCount() == 0;
        if (!queue) {
            const CUpdateFileEntry* same = nullptr;
            // Files are matched by exact name alone, without the folder, and the first match
            // counts. An installed "1.0.9" gives way to "1.0.10", which is longer, and to "1.1.0",
            // which is greater at equal length.
            for (int32_t j = 0; j < installed.fileCount() && !same; ++j)
                if (installed.GetFileEntry(j)->name == entry.name)
                    same = installed.GetFileEntry(j);
            queue = !same || IsNewerVersion(entry.version, same->version);
        }
        if (!queue)
            continue;
        const std::optional<QString> folder = ExpandTargetFolder(entry.folder);
        if (!folder || entry.name.empty() || entry.name.find('/') != std::string::npos || entry.name == "." ||
            entry.name == "..") {
            // One file that would leave the installation stops the whole update.
            ShowMessage(kTargetOutsideInstallation, tw::FromAnsi(entry.folder + "\\" + entry.name), tw::MB_ICONERROR);
            refused_ = true;
            ResetLists();
            return;
        }
        targetFolders_.push_back(*folder);
        fileNames_.push_back(entry.name);
        // A file without a listed digest is still queued with an empty text here; VerifyDownloads
        // later rejects it.
        digests_.push_back(tw::GetPrivateProfileString(CUpdateInfoFile::kDigestSection, entry.name, std::string(),
                                                       DownloadedInfoPath()));
    }
}

// With the installation in "/opt/tw/", the text "{AppPath}\Data" splits into "{APPPATH}" and
// "Data" and gives "/opt/tw/Data/". The place name may be in either case.
std::optional<QString> CUpdater::ExpandTargetFolder(const std::string& folderText) const
{
    QString folder;
    const size_t brace = folderText.find('}');
    if (brace == std::string::npos) {
        // A folder named without a place lies in the installation folder.
        folder = installFolder_ + tw::FromAnsi(folderText);
        if (folderText.starts_with('\\') || folderText.starts_with('/'))
            return std::nullopt;
    } else {
        const std::string placeholder = UpperCase(folderText.substr(0, brace + 1));
        std::string rest = folderText.substr(brace + 1);
        // The base already ends with '/', so one leading backslash is dropped.
        if (rest.starts_with('\\'))
            rest.erase(0, 1);
        QString base;
        if (placeholder == "{APPPATH}")
            base = installFolder_;
        else if (placeholder == "{APPDATAPATH}")
            base = userFolder_;
        else if (placeholder == "{DOWNLOADPATH}")
            base = downloadFolder_;
        else
            return std::nullopt; // the Windows folders and unknown places have no counterpart here
        folder = base + tw::FromAnsi(rest);
    }
    // Backslashes must become slashes before cleanPath, which would otherwise not see the ".."
    // parts between them. "{APPPATH}\..\other" thus becomes "/opt/other/" and is refused by the
    // test below, which has to come after the cleaning.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    folder = WithTrailingSlash(QDir::cleanPath(folder));
    if (!IsInside(folder, installFolder_) && !IsInside(folder, userFolder_))
        return std::nullopt;
    return folder;
}

bool CUpdater::SystemSaysWritable(const QString& folder)
{
    return QFileInfo(folder).isWritable();
}

bool CUpdater::TargetsWritable() const
{
    return std::all_of(targetFolders_.begin(), targetFolders_.end(), [this](const QString& target) {
        // A folder still to be made is made in the nearest one that exists.
        QString folder = QDir::cleanPath(target);
        // Climbs one folder at a time and ends at the root, whose path is itself. If only
        // "/opt/tw" exists, the target "/opt/tw/a/b" leads to a question about "/opt/tw".
        while (!QFileInfo::exists(folder) && folder != QFileInfo(folder).path())
            folder = QFileInfo(folder).path();
        return folderWritable_(folder);
    });
}

// All downloads come before the first installation, so a failed transfer leaves the installed
// files untouched.
int32_t CUpdater::RunUpdate()
{
    std::vector<std::string> failed;
    const int32_t count = static_cast<int32_t>(fileNames_.size());
    for (int32_t i = 0; i < count; ++i) {
        currentName_ = fileNames_[static_cast<size_t>(i)];
        // The second of five files is shown as "2/5".
        if (log_)
            SetReportTexts(currentName_.substr(0, kMaxShownNameChars), std::to_string(i + 1) + "/" + std::to_string(count));
        if (!DownloadFile(baseUrl_, downloadFolder_ + tw::FromAnsi(currentName_))) {
            // The loop goes on after a failure, so the log can name all files that failed. A
            // cancelled transfer also counts as failed, but ends the run at once.
            failed.push_back(currentName_);
            if (cancel_)
                return 0;
        }
    }
    if (!failed.empty()) {
        if (log_)
            log_->LogFailedFiles(failed);
        return 0;
    }
    // Catches a cancel that came too late to make a download fail.
    if (cancel_) {
        LogMessage(kUpdateStopped);
        return 0;
    }
    if (!InstallDownloadedFiles())
        return 0;
    LogMessage(kUpdateComplete);
    if (log_) {
        log_->AppendLogLine(QString(), QString());
        log_->AppendLogLine(tw::FromAnsi(releaseText_), QString());
    }
    return 1;
}

// The remote name comes from currentName_, while localPath says only where the data goes.
int32_t CUpdater::DownloadFile(const QString& baseUrl, const QString& localPath)
{
    bool downloaded = false;
    // The name is one segment of the address, whatever characters it holds.
    const QString name = QString::fromLatin1(QUrl::toPercentEncoding(tw::FromAnsi(currentName_)));
    if (StartDownload(baseUrl + name, localPath)) {
        WaitForCompletion(kWaitForever);
        downloaded = !StopRequested();
    }
    // Runs after a failed start too, so the next file begins with a closed transfer.
    CloseTransfer();
    return downloaded ? 1 : 0;
}

// Stops at the first file that does not match, before any file has been moved.
bool CUpdater::VerifyDownloads()
{
    for (size_t i = 0; i < fileNames_.size(); ++i) {
        const QString path = downloadFolder_ + tw::FromAnsi(fileNames_[i]);
        // The list may hold upper-case digits or surrounding blanks, while FileDigest gives lower
        // case.
        const std::string expected = QByteArray::fromStdString(digests_[i]).trimmed().toLower().toStdString();
        // SHA-256 has 32 bytes, hence 64 hexadecimal digits. The length test also keeps a missing
        // digest from matching the empty result of an unreadable file.
        if (expected.size() == 64 && FileDigest(path) == expected)
            continue;
        // A file that is not the one the information describes is never installed.
        QFile::remove(path);
        LogMessage(kDigestMismatch, tw::FromAnsi(fileNames_[i]));
        LogMessage(kUpdateFailed);
        return false;
    }
    return true;
}

int32_t CUpdater::InstallDownloadedFiles()
{
    if (!VerifyDownloads())
        return 0;
    // Walks what lies in the folder and looks each name up in the queue, so leftovers of earlier
    // runs are passed over. Hidden is needed to find names that begin with a dot.
    const QFileInfoList entries =
        QDir(downloadFolder_).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (cancel_) {
            LogMessage(kUpdateStopped);
            return 0;
        }
        const std::string name = tw::ToAnsi(entry.fileName());
        // A new update program stays here: the main program puts it in place.
        if (name == tw::kUpdaterFileName || name == tw::kUpdateInfoFileName)
            continue;
        for (size_t i = 0; i < fileNames_.size(); ++i) {
            if (cancel_) {
                LogMessage(kUpdateStopped);
                return 0;
            }
            if (fileNames_[i] != name)
                continue;
            if (entry.isDir())
                break;
            currentName_ = name;
            // Files moved before a failure stay in place, but the installed information is still
            // the old one, so the next check offers them again.
            if (!MoveIntoPlace(targetFolders_[i], downloadFolder_))
                return 0;
            break;
        }
    }
    // The information goes last because it records the release as installed.
    currentName_ = tw::kUpdateInfoFileName;
    return MoveIntoPlace(userFolder_, downloadFolder_);
}

int32_t CUpdater::MoveIntoPlace(const QString& targetFolder, const QString& sourceFolder)
{
    // A folder that cannot be made shows up below, when the target fails to open.
    CreateFolderTree(targetFolder);
    const QString name = tw::FromAnsi(currentName_);
    const QString targetPath = targetFolder + name;
    QFile source(sourceFolder + name);
    const bool replacing = QFileInfo::exists(targetPath);
    // A replaced file hands its permissions on, such as the right to execute; a new one takes
    // those of the download.
    const QFile::Permissions permissions = replacing ? QFile::permissions(targetPath) : source.permissions();
    // The new file is written beside the old one under a temporary name and renamed over it, so an
    // interrupted update leaves the old file whole.
    QSaveFile target(targetPath);
    bool copied = source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly);
    while (copied && !source.atEnd()) {
        const QByteArray block = source.read(kCopyBlockBytes);
        // An empty block before the end means a read error, a short write for instance a full
        // disk; both end the copy. An empty file skips the loop and is still installed.
        copied = !block.isEmpty() && target.write(block) == block.size();
    }
    // Permissions are set before commit, so the file never appears under its final name without
    // them.
    if (copied)
        copied = target.setPermissions(permissions) && target.commit();
    else
        target.cancelWriting();
    source.close();
    if (!copied) {
        LogMessage(kFileNotUpdated, name);
        return 0;
    }
    // Deleted only after the commit, so a failed copy keeps its download.
    QFile::remove(sourceFolder + name);
    return 1;
}

// An existing folder counts as success.
bool CUpdater::CreateFolderTree(const QString& folder)
{
    return QDir().mkpath(folder);
}

void CUpdater::LogMessage(uint32_t stringId, const QString& argument)
{
    const QString text = tw::FormatResourceString(stringId, argument);
    if (text.isEmpty() || !log_)
        return;
    log_->AppendLogLine(QString(), QString());
    log_->AppendLogLine(text, QStringLiteral("* "));
}

void CUpdater::Cancel()
{
    // Set before Abort, so that a worker woken by the abort already sees it. The flag is not
    // cleared again, so a cancelled engine stays cancelled.
    cancel_ = true;
    Abort();
}

// The three lists are emptied together, since one index must fit them all.
void CUpdater::ResetLists()
{
    targetFolders_.clear();
    fileNames_.clear();
    digests_.clear();
    CloseTransfer();
}

void CUpdater::LaunchMainProgram()
{
    // The folder is empty until InitPaths has found the installation; nothing is started then.
    if (!installFolder_.isEmpty())
        tw::StartProgram(installFolder_ + QLatin1String(tw::kMainProgramFileName));
}
