#pragma once
// The update engine: compares the downloaded update information with the installed copy, downloads
// each file that is new or newer, checks every download against the SHA-256 digest the information
// lists, copies the files into their folders (each through a temporary name and a rename) and makes
// the downloaded information the installed copy. One download at a time.
#include "updater/HttpDownloader.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the engine writes its log: the progress dialog.
class UpdateLog {
public:
    virtual ~UpdateLog() = default;
    // Appends a line break, the prefix and the text.
    virtual void AppendLogLine(const QString& text, const QString& prefix) = 0;
    // One line for each file that could not be downloaded, then "the update failed".
    virtual void LogFailedFiles(const std::vector<std::string>& names) = 0;
};

// The update program's messages (its string table).
namespace updatestrings {
inline constexpr uint32_t kProductCaption = 102;
inline constexpr uint32_t kUpdateFailed = 106;
inline constexpr uint32_t kNotInstalled = 109;
inline constexpr uint32_t kFolderNotCreated = 111;
inline constexpr uint32_t kFileNotLoaded = 116;
inline constexpr uint32_t kUpdateStopped = 118;
inline constexpr uint32_t kFileNotUpdated = 119;
inline constexpr uint32_t kUpdateComplete = 122;
inline constexpr uint32_t kDigestMismatch = 130;
inline constexpr uint32_t kTargetOutsideInstallation = 131;
inline constexpr uint32_t kInstallationNotWritable = 132;
} // namespace updatestrings

class CUpdater : public CHttpDownloader {
public:
    // The update server's files when the installed information names no other address.
    static constexpr char kBuiltInBaseUrl[] = "https://update.thoughtweaver.invalid/files/program/update/thoughtweaver2007/";
    static constexpr char kServerSection[] = "SERVERINFO";
    static constexpr char kServerUrlKey[] = "URL";

    // Whether the user may write into an existing folder.
    using FolderWritable = std::function<bool(const QString& folder)>;
    static bool SystemSaysWritable(const QString& folder);

    CUpdater() = default;

    // The log the engine writes into; null: none.
    void SetLog(UpdateLog* log) { log_ = log; }
    // Who answers whether a folder may be written; the system by default.
    void SetFolderWritable(FolderWritable writable) { folderWritable_ = std::move(writable); }

    // True when the folders are known and the download folder exists; says why not to the user.
    int32_t InitPaths();
    // True when files are queued. With nothing to do the downloaded information becomes the
    // installed copy.
    int32_t CheckForUpdates();
    void BuildUpdateList();
    // The folder a [FILES] folder text names, ending with '/'; nothing when it lies outside the
    // installation and per-user folders or names a place this system does not have.
    std::optional<QString> ExpandTargetFolder(const std::string& folderText) const;
    // Downloads, checks, installs and logs; 1 on success. Runs on the dialog's worker thread.
    int32_t RunUpdate();
    int32_t DownloadFile(const QString& baseUrl, const QString& localPath);
    int32_t InstallDownloadedFiles();
    // Copies the current file from the source folder into the target folder through a temporary
    // name there, then deletes the source.
    int32_t MoveIntoPlace(const QString& targetFolder, const QString& sourceFolder);
    static bool CreateFolderTree(const QString& folder);
    // Formats the message with the text and adds it to the log after an empty line.
    void LogMessage(uint32_t stringId, const QString& argument = {});
    // From the user-interface thread: stops the update.
    void Cancel();
    void ResetLists();
    void LaunchMainProgram();

    const QString& InstallFolder() const { return installFolder_; }
    const QString& UserFolder() const { return userFolder_; }
    const QString& DownloadFolder() const { return downloadFolder_; }
    const QString& BaseUrl() const { return baseUrl_; }
    const std::vector<QString>& QueuedFolders() const { return targetFolders_; }
    const std::vector<std::string>& QueuedNames() const { return fileNames_; }
    std::string ReleaseText() const { return releaseText_; }

private:
    // Checks each queued download against its listed digest; a file that fails is deleted.
    bool VerifyDownloads();
    // Whether the user may write every queued target folder (or the folder it will be made in).
    bool TargetsWritable() const;
    QString DownloadedInfoPath() const;
    QString InstalledInfoPath() const;

    UpdateLog* log_ = nullptr;
    std::string releaseText_;
    // The queue: target folders, file names and the digests the information lists for them.
    std::vector<QString> targetFolders_;
    std::vector<std::string> fileNames_;
    std::vector<std::string> digests_;
    std::string currentName_;
    QString baseUrl_ = QString::fromLatin1(kBuiltInBaseUrl);
    QString installFolder_;
    QString downloadFolder_;
    QString userFolder_;
    FolderWritable folderWritable_ = SystemSaysWritable;
    std::atomic<bool> cancel_{false};
    // The downloaded information could not be read or was refused: it is kept as it is.
    bool refused_ = false;
};
