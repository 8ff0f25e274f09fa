/*
 * Reads and edits INI files as a list of text lines, so that comments, blank lines and the order
 * of entries survive a change. PrivateProfileFile loads the lines once, answers lookups from them,
 * and writes them back in Save only if Set changed something. The free functions at the end load
 * the file anew for each call, so a caller with many values does better to keep one object. Names
 * are compared without regard to case, and the first match wins.
 */
#include "platform/PrivateProfile.h"

#include "platform/AtomicFile.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <vector>

namespace tw {

namespace {

std::string Trim(const std::string& text)
{
    const auto isBlank = [](unsigned char c) { return c == ' ' || c == '\t'; };
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool SameName(const std::string& a, const std::string& b)
{
    // The characters are taken as unsigned because tolower is undefined for negative values, which
    // bytes above 127 would give as plain char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::vector<std::string> ReadLines(const QString& path)
{
    std::vector<std::string> lines;
    QFile file(path);
    // A file that cannot be opened reads as empty, so lookups find nothing and Set starts with a
    // new section.
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray bytes = file.readAll();
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified content, so it is cleared before it collects
            // the next line.
            line.clear();
        } else if (c != '\r') {
            line.push_back(c);
        }
    }
    // This keeps a last line that has no line break; a file that ends with a break gets no extra
    // empty line.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

bool WriteLines(const std::vector<std::string>& lines, const QString& path)
{
    QByteArray bytes;
    // Each line ends in CR LF, whichever line ends the file had when it was read.
    for (const std::string& line : lines)
        bytes.append(line.data(), qsizetype(line.size())).append("\r\n");
    return WriteFileAtomically(path, bytes, true);
}

// The section name of a header line, or nothing for any other line.
std::optional<std::string> SectionOf(const std::string& line)
{
    const std::string trimmed = Trim(line);
    if (trimmed.size() < 2 || trimmed.front() != '[')
        return std::nullopt;
    // Text after the first closing bracket is ignored, so "[ Page ] x" gives "Page". An empty pair
    // of brackets is a header too and ends the section before it.
    const size_t close = trimmed.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return Trim(trimmed.substr(1, close - 1));
}

// The key name of a "key=value" line, or nothing.
std::optional<std::string> KeyOf(const std::string& line)
{
    const size_t equals = line.find('=');
    // A header such as "[a=b]" and a comment such as ";a=b" also contain an equals sign but are
    // not entries.
    if (equals == std::string::npos || SectionOf(line) || Trim(line).starts_with(';'))
        return std::nullopt;
    return Trim(line.substr(0, equals));
}

// Where a section lies in the file: its header line and one past its last line.
struct SectionSpan {
    size_t header;
    size_t end;
};

std::optional<SectionSpan> FindSection(const std::vector<std::string>& lines, const std::string& section)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::string> name = SectionOf(lines[i]);
        if (!name || !SameName(*name, section))
            continue;
        size_t end = i + 1;
        // The section runs to the next header of whatever name, or to the end of the file, so a
        // second section of the same name is not searched.
        while (end < lines.size() && !SectionOf(lines[end]))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<std::string>& lines, const SectionSpan& span, const std::string& key)
{
    for (size_t i = span.header + 1; i < span.end; ++i)
        if (const std::optional<std::string> name = KeyOf(lines[i]); name && SameName(*name, key))
            return i;
    return std::nullopt;
}

std::optional<std::string> ReadValue(const std::vector<std::string>& lines, const std::string& section,
                                     const std::string& key)
{
    const std::optional<SectionSpan> span = FindSection(lines, section);
    if (!span)
        return std::nullopt;
    const std::optional<size_t> line = FindKey(lines, *span, key);
    if (!line)
        return std::nullopt;
    std::string value = Trim(lines[*line].substr(lines[*line].find('=') + 1));
    // One pair of matching quotes is removed after trimming, so quotes can protect blanks at the
    // ends of a value. A lone quote stays, as the size test demands two characters.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// The lines are read from the member because the parameter has been moved from. This needs path_
// to be declared before lines_, as members are initialised in the order of their declaration.
PrivateProfileFile::PrivateProfileFile(QString path) : path_(std::move(path)), lines_(ReadLines(path_)) {}

std::optional<std::string> PrivateProfileFile::Value(const std::string& section, const std::string& key) const
{
    return ReadValue(lines_, section, key);
}

bool PrivateProfileFile::StructValue(const std::string& section, const std::string& key, void* destination,
                                     uint32_t size) const
{
    const std::optional<std::string> value = Value(section, key);
    // The text holds two hex digits per byte and two for a checksum, so a structure of 2 bytes
    // needs exactly 6 digits. The sum is widened first so that the largest size does not wrap.
    if (!value || value->size() != (size_t(size) + 1) * 2)
        return false;
    std::vector<unsigned char> bytes(size_t(size) + 1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit((*value)[2 * i]);
        const int low = HexDigit((*value)[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
    unsigned char checksum = 0;
    // The checksum is the sum of the data bytes modulo 256: "01FF00" passes, because 1 + 255 wraps
    // to 0.
    for (uint32_t i = 0; i < size; ++i)
        checksum = static_cast<unsigned char>(checksum + bytes[i]);
    if (checksum != bytes[size])
        return false;
    // The destination is written only after every check, so a failed read leaves the caller's
    // defaults in place.
    std::copy(bytes.begin(), bytes.begin() + size, static_cast<unsigned char*>(destination));
    return true;
}

void PrivateProfileFile::Set(const std::string& section, const std::optional<std::string>& key,
                             const std::optional<std::string>& value)
{
    const std::optional<SectionSpan> span = FindSection(lines_, section);
    // Without a key the whole section goes, with its header, comments and blank lines, and the
    // value is ignored.
    if (!key) {
        if (span) {
            lines_.erase(lines_.begin() + ptrdiff_t(span->header), lines_.begin() + ptrdiff_t(span->end));
            changed_ = true;
        }
        return;
    }
    const std::optional<size_t> line = span ? FindKey(lines_, *span, *key) : std::nullopt;
    // A key without a value removes its line. Removing what is not there leaves changed_ alone, so
    // Save need not write.
    if (!value) {
        if (line) {
            lines_.erase(lines_.begin() + ptrdiff_t(*line));
            changed_ = true;
        }
        return;
    }
    changed_ = true;
    const std::string entry = *key + "=" + *value;
    if (line) {
        // The entry is replaced where it stands, so its place among the others is kept.
        lines_[*line] = entry;
    } else if (span) {
        // After the section's last entry, before any blank lines that part it from the next one.
        size_t at = span->end;
        // With the header at 0, an entry at 1, a blank line at 2 and the next header at 3, the new
        // entry goes in at 2. The lower limit keeps it below its own header.
        while (at > span->header + 1 && Trim(lines_[at - 1]).empty())
            --at;
        lines_.insert(lines_.begin() + ptrdiff_t(at), entry);
    } else {
        lines_.push_back("[" + section + "]");
        lines_.push_back(entry);
    }
}

void PrivateProfileFile::SetStruct(const std::string& section, const std::string& key, const void* bytes,
                                   uint32_t size)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    unsigned char checksum = 0;
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (uint32_t i = 0; i <= size; ++i) {
        // The extra last round writes the checksum gathered so far, which is the form StructValue
        // expects: bytes 01 02 become "010203".
        const unsigned char byte = i < size ? data[i] : checksum;
        if (i < size)
            checksum = static_cast<unsigned char>(checksum + byte);
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 15]);
    }
    Set(section, key, text);
}

bool PrivateProfileFile::Save()
{
    if (!changed_)
        return true;
    // After a failed write changed_ stays set, so a later Save tries again.
    if (!WriteLines(lines_, path_))
        return false;
    changed_ = false;
    return true;
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const QString& path)
{
    // The default is trimmed like a stored value. It stands in only for a missing key; an entry
    // with nothing after the equals sign gives an empty string.
    return PrivateProfileFile(path).Value(section, key).value_or(Trim(defaultValue));
}

int32_t GetPrivateProfileInt(const std::string& section, const std::string& key, int32_t defaultValue,
                             const QString& path)
{
    const std::optional<std::string> value = PrivateProfileFile(path).Value(section, key);
    if (!value)
        return defaultValue;
    size_t pos = 0;
    const bool negative = !value->empty() && (*value)[0] == '-';
    if (negative)
        ++pos;
    int64_t number = 0;
    // Reading stops at the first character that is not a digit, so "12abc" gives 12 and "abc"
    // gives 0. The cap keeps a long run of digits from overflowing int64_t.
    for (; pos < value->size() && std::isdigit(static_cast<unsigned char>((*value)[pos])); ++pos)
        number = std::min<int64_t>(number * 10 + ((*value)[pos] - '0'), int64_t(1) << 32);
    // Going through uint32_t keeps the low 32 bits, so 4294967295 reads as -1 and a capped number
    // as 0.
    return int32_t(uint32_t(negative ? -number : number));
}

bool WritePrivateProfileString(const std::string& section, const std::optional<std::string>& key,
                               const std::optional<std::string>& value, const QString& path)
{
    // The whole file is read, changed in memory and written again, so entries other than the one
    // set are carried over.
    PrivateProfileFile file(path);
    file.Set(section, key, value);
    return file.Save();
}

bool GetPrivateProfileStruct(const std::string& section, const std::string& key, void* destination,
                             uint32_t size, const QString& path)
{
    return PrivateProfileFile(path).StructValue(section, key, destination, size);
}

bool WritePrivateProfileStruct(const std::string& section, const std::string& key, const void* bytes,
                               uint32_t size, const QString& path)
{
    PrivateProfileFile file(path);
    file.SetStruct(section, key, bytes, size);
    return file.Save();
}

} // namespace tw
