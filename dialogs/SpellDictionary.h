#pragma once
// The spell check's dictionary: a headerless file of 48-byte records, sorted by their lower-cased words,
// each with the word, its phonetic key, a comparison mode and the word's length; and the index of the
// first record of each first letter through which words are looked up.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QString;

struct SpellDictEntry {
    static constexpr size_t kRecordSize = 48;
    static constexpr size_t kWordField = 19;
    static constexpr size_t kKeyOffset = 19;
    static constexpr size_t kKeyField = 9;
    static constexpr size_t kCompareModeOffset = 40;
    static constexpr size_t kLengthOffset = 44;

    std::string word; // at most 18 characters
    std::string key;  // at most 8 characters
    int32_t compareMode = 0;
    int32_t length = 0;

    // The record as the file holds it; fields too long for their place are cut.
    std::array<char, kRecordSize> ToRecord() const;
    static SpellDictEntry FromRecord(const char* record);
};

class SpellDictionary {
public:
    // The records of the file's bytes; a tail shorter than a record is not used.
    static SpellDictionary FromBytes(std::string_view bytes);
    // Nothing when the file cannot be read.
    static std::optional<SpellDictionary> Load(const QString& path);

    const std::vector<SpellDictEntry>& Entries() const { return entries_; }
    // The first record of words beginning with that character (upper-cased), 0 for none.
    int32_t IndexOf(unsigned char first) const;
    // Ignoring case; an empty word (or one that is empty up to its first blank) counts as known.
    bool IsKnownWord(std::string_view word) const;

private:
    void BuildIndex();

    std::vector<SpellDictEntry> entries_;
    std::array<int32_t, 255> index_ = {};
};

// The dictionary's file name for the resource module's logical name: the three characters after
// "tweave" ("DBkor.dic" for "tweavekor.dll").
QString SpellDictionaryFileName(const QString& languageModule);
// Gives the user's folder the installation's dictionary when it has none yet; a dictionary the user
// already has is kept. False when there is none afterwards.
bool ProvideUserDictionary(const QString& installDir, const QString& userDir, const QString& languageModule);
