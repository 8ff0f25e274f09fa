/*
 * Parses an update list into a release text, folder pairs and file entries. The file is read whole
 * into bytes_, and three section readers run one after another over it, sharing position_ as their
 * cursor. Each looks for its header from there on, and a reader that does not find it puts the
 * cursor back to the start, so a missing section does not hide the next. The raw bytes are dropped
 * after parsing.
 */
#include "updater/UpdateInfoFile.h"

#include <QFile>

namespace {

// Every text a line ending the release text may be a piece of.
constexpr std::string_view kSectionHeaders = "[UPDATEINFO][FOLDERS][FILES]";

// Text made of blanks alone gives an empty string; blanks inside are kept, so " a b " becomes "a
// b".
std::string Trimmed(const std::string& text)
{
    const char* const blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string UpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// CR LF pairs become a blank and the blanks at both ends go.
std::string WithoutLineBreaks(std::string line)
{
    for (size_t at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n", at))
        line.replace(at, 2, " ");
    return Trimmed(line);
}

// A line as it is compared with a section header.
std::string Normalised(const std::string& line)
{
    return UpperCase(WithoutLineBreaks(line));
}

} // namespace

// The old content goes first, so a file that cannot be opened leaves empty lists and 0. The answer
// 1 means only that the file was opened, not that any section was found.
int32_t CUpdateInfoFile::Load(const QString& path)
{
    infoText_.clear();
    folders_.clear();
    files_.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bytes_ = file.readAll();
    position_ = 0;
    ReadInfoSection();
    ReadFoldersSection();
    ReadFilesSection();
    bytes_.clear();
    return 1;
}

// An index out of range gives null. The pointer leads into files_ and is no longer valid after the
// next Load.
const CUpdateFileEntry* CUpdateInfoFile::GetFileEntry(int32_t index) const
{
    return index >= 0 && index < fileCount() ? &files_[static_cast<size_t>(index)] : nullptr;
}

// An empty optional means the end of the data, while an empty string is an empty line. "ab\r\ncd"
// gives "ab" and then "cd": a last line without a line end still counts, and a final line end adds
// no extra line.
std::optional<std::string> CUpdateInfoFile::ReadLine()
{
    if (position_ >= bytes_.size())
        return std::nullopt;
    qsizetype end = bytes_.indexOf('\n', position_);
    const qsizetype next = end < 0 ? bytes_.size() : end + 1;
    if (end < 0)
        end = bytes_.size();
    // A CR LF pair is one line end, as a text-mode read gives it.
    if (end > position_ && bytes_[end - 1] == '\r' && end < bytes_.size())
        --end;
    std::string line(bytes_.constData() + position_, static_cast<size_t>(end - position_));
    position_ = next;
    return line;
}

// The cursor is left just after the header line. Lines are trimmed and put in capitals before the
// comparison, so " [Files] " matches, and the header passed in must itself be in capitals.
bool CUpdateInfoFile::SeekSection(const std::string& header)
{
    while (const std::optional<std::string> line = ReadLine())
        if (Normalised(*line) == header)
            return true;
    return false;
}

void CUpdateInfoFile::ReadInfoSection()
{
    if (!SeekSection("[UPDATEINFO]")) {
        position_ = 0;
        return;
    }
    while (const std::optional<std::string> line = ReadLine()) {
        // An empty line or a piece of a header ends the text; the next reader starts on that line's
        // text again (its line end stays behind).
        if (kSectionHeaders.find(*line) != std::string_view::npos) {
            position_ -= static_cast<qsizetype>(line->size());
            break;
        }
        infoText_ += *line + "\r\n";
    }
    // Drops the break added after the last line: "a\r\nb\r\n" becomes "a\r\nb", with the inner
    // breaks kept.
    if (infoText_.size() >= 2 && infoText_.compare(infoText_.size() - 2, 2, "\r\n") == 0)
        infoText_.resize(infoText_.size() - 2);
}

std::vector<std::string> CUpdateInfoFile::ReadListLines(const std::string& header)
{
    std::vector<std::string> lines;
    if (!SeekSection(header)) {
        position_ = 0;
        return lines;
    }
    while (const std::optional<std::string> line = ReadLine()) {
        // A list goes on as long as its lines have text before a separator. An empty line, a line
        // without a separator or one starting with it ends the list, and the lines are returned
        // unsplit.
        const size_t at = Normalised(*line).find(separator);
        if (separator.empty() || at == std::string::npos || at == 0)
            break;
        lines.push_back(*line);
    }
    return lines;
}

void CUpdateInfoFile::ReadFoldersSection()
{
    folders_.clear();
    for (const std::string& raw : ReadListLines("[FOLDERS]")) {
        const std::string line = WithoutLineBreaks(raw);
        // The split is at the first separator; later ones stay in the second part.
        const size_t at = line.find(separator);
        folders_.push_back({Trimmed(line.substr(0, at)), Trimmed(line.substr(at + separator.size()))});
    }
}

void CUpdateInfoFile::ReadFilesSection()
{
    files_.clear();
    for (const std::string& raw : ReadListLines("[FILES]")) {
        const std::string line = WithoutLineBreaks(raw);
        const size_t first = line.find(separator);
        const size_t second = line.find(separator, first + separator.size());
        const std::string path = Trimmed(line.substr(0, first));
        const size_t versionStart = first + separator.size();
        // The version runs to the second separator, or to the end of the line when there is none.
        const std::string version =
            Trimmed(line.substr(versionStart, second == std::string::npos ? std::string::npos : second - versionStart));
        // The option letters after a second separator change nothing in the update.
        const size_t slash = path.rfind('\\');
        CUpdateFileEntry entry;
        // The last backslash divides the path: "data\img\a.dat" gives folder "data\img" and name
        // "a.dat". A path without one has an empty folder.
        entry.folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
        entry.name = slash == std::string::npos ? path : path.substr(slash + 1);
        entry.version = version;
        files_.push_back(std::move(entry));
    }
}

// Length decides before content, so "10" is newer than "9" and "1.10" newer than "1.9", which a
// plain text comparison would reverse. Texts of equal length are compared character by character,
// and identical ones are not newer.
bool IsNewerVersion(const std::string& offered, const std::string& installed)
{
    if (offered.size() != installed.size())
        return offered.size() > installed.size();
    return offered.compare(installed) > 0;
}
