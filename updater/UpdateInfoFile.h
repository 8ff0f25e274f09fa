#pragma once
// The update information file "twUpdate.ini": the release text of [UPDATEINFO], the folder list of
// [FOLDERS] and the file list of [FILES], read line by line from one shared reading position, so the
// order of the sections and the empty lines between them decide what is found. [VERSIONINFO],
// [SERVERINFO] and the files' digests of [SHA256] are profile keys, read with the profile functions.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One [FILES] line: the target folder (without a trailing '\'), the file name and its version.
struct CUpdateFileEntry {
    std::string folder;
    std::string name;
    std::string version;
};

// One [FOLDERS] line: a folder and its action word; the update does not act on them.
struct CUpdateFolderEntry {
    std::string folder;
    std::string action;
};

class CUpdateInfoFile {
public:
    // The profile section that lists each file's SHA-256 digest by file name, in hexadecimal.
    static constexpr char kDigestSection[] = "SHA256";

    // Reads the release text, the folder list and the file list in this order; 1 when the file could
    // be opened, 0 when not (the lists then stay empty).
    int32_t Load(const QString& path);

    std::string GetInfoText() const { return infoText_; }
    // The entry at that index, null outside the list.
    const CUpdateFileEntry* GetFileEntry(int32_t index) const;
    int32_t fileCount() const { return static_cast<int32_t>(files_.size()); }
    const std::vector<CUpdateFolderEntry>& Folders() const { return folders_; }

    std::string separator = ",";

private:
    // Reads lines from the current position up to the one that matches the header; true when found,
    // the position then just after that line.
    bool SeekSection(const std::string& header);
    void ReadInfoSection();
    void ReadFoldersSection();
    void ReadFilesSection();
    // The lines of a list section that hold the separator after their first character.
    std::vector<std::string> ReadListLines(const std::string& header);
    // The next line without its line end; nothing at the end of the file.
    std::optional<std::string> ReadLine();

    QByteArray bytes_;
    qsizetype position_ = 0;
    std::string infoText_;
    std::vector<CUpdateFolderEntry> folders_;
    std::vector<CUpdateFileEntry> files_;
};

// The version order of the update: the longer version is newer, of equal lengths the greater by bytes;
// equal versions are not newer.
bool IsNewerVersion(const std::string& offered, const std::string& installed);
