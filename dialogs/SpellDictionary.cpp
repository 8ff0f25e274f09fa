/*
 * Reads the record file into memory, indexes it by first letter and answers whether a word is
 * listed. Load passes the file's bytes to FromBytes, which decodes the records and then builds the
 * index; IsKnownWord starts at the indexed record and scans forward. That scan stops at the first
 * larger word, so it depends on the records being sorted by lower-cased word. Two free functions
 * work out the dictionary's file name and put a copy in the user's folder.
 */
#include "dialogs/SpellDictionary.h"

#include "dialogs/SpellSuggestions.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstring>

namespace {

// The bounded text of a record's field.
std::string FieldText(const char* field, size_t size)
{
    // A field filled to its last byte has no NUL, so the search for the end is bounded by the
    // field's size.
    return std::string(field, strnlen(field, size));
}

void PutText(char* field, size_t size, const std::string& text)
{
    // No NUL is written, so the target must already be zeroed: a 20-letter word in the 19-byte
    // field keeps 18 letters and the zero behind them.
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

int32_t GetInt32(const char* bytes)
{
    // Read as plain char, a byte of 0x80 or more could be sign-extended and spoil the bytes above
    // it.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

void PutInt32(char* bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(uint32_t(value) >> (8 * i) & 0xFF);
}

unsigned char UpperFirst(std::string_view word)
{
    const auto c = word.empty() ? 0 : static_cast<unsigned char>(word[0]);
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    return lower;
}

} // namespace

std::array<char, SpellDictEntry::kRecordSize> SpellDictEntry::ToRecord() const
{
    // Bytes 28 to 39 belong to no field and stay zero.
    std::array<char, kRecordSize> record = {};
    PutText(record.data(), kWordField, word);
    PutText(record.data() + kKeyOffset, kKeyField, key);
    PutInt32(record.data() + kCompareModeOffset, compareMode);
    PutInt32(record.data() + kLengthOffset, length);
    return record;
}

SpellDictEntry SpellDictEntry::FromRecord(const char* record)
{
    SpellDictEntry entry;
    entry.word = FieldText(record, kWordField);
    entry.key = FieldText(record + kKeyOffset, kKeyField);
    entry.compareMode = GetInt32(record + kCompareModeOffset);
    entry.length = GetInt32(record + kLengthOffset);
    return entry;
}

SpellDictionary SpellDictionary::FromBytes(std::string_view bytes)
{
    SpellDictionary dictionary;
    const size_t count = bytes.size() / SpellDictEntry::kRecordSize;
    dictionary.entries_.reserve(count);
    for (size_t i = 0; i < count; ++i)
        dictionary.entries_.push_back(SpellDictEntry::FromRecord(bytes.data() + i * SpellDictEntry::kRecordSize));
    // The index holds positions in entries_, so it is built once they are all in place.
    dictionary.BuildIndex();
    return dictionary;
}

std::optional<SpellDictionary> SpellDictionary::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own and may return only part of the file, so the error
    // state decides.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return FromBytes(std::string_view(bytes.constData(), size_t(bytes.size())));
}

void SpellDictionary::BuildIndex()
{
    index_.fill(0);
    unsigned char previous = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // A position is stored only where the first letter rises: apple, art, bed give 0 for A and
        // 2 for B.
        const unsigned char first = UpperFirst(entries_[i].word);
        if (first <= 127 && first > previous)
            index_[first] = int32_t(i);
        previous = first;
    }
}

int32_t SpellDictionary::IndexOf(unsigned char first) const
{
    return first < index_.size() ? index_[first] : 0;
}

bool SpellDictionary::IsKnownWord(std::string_view word) const
{
    word = spelling::CutAtBlank(word);
    if (word.empty())
        return true;
    const std::string lower = Lower(word);
    // A letter without records has index 0, so the scan then begins at the first record, which is
    // slower but gives the same answer.
    for (size_t i = size_t(IndexOf(UpperFirst(word))); i < entries_.size(); ++i) {
        const std::string listed = Lower(entries_[i].word);
        if (listed == lower)
            return true;
        if (listed > lower)
            return false;
    }
    return false;
}

QString SpellDictionaryFileName(const QString& languageModule)
{
    const QString prefix = QStringLiteral("tweave");
    const qsizetype at = languageModule.toLower().indexOf(prefix);
    // A module name without the prefix gives "DB.dic".
    const QString language = at < 0 ? QString() : languageModule.mid(at + prefix.size(), 3).toLower();
    return QStringLiteral("DB%1.dic").arg(language);
}

bool ProvideUserDictionary(const QString& installDir, const QString& userDir, const QString& languageModule)
{
    const QString name = SpellDictionaryFileName(languageModule);
    const QString target = userDir + QLatin1Char('/') + name;
    if (QFile::exists(target))
        return true;
    QString source = installDir;
    if (!source.endsWith(QLatin1Char('/')))
        source += QLatin1Char('/');
    // QFile::copy never overwrites, and it fails when the source does not exist.
    return QFile::copy(source + name, target);
}
