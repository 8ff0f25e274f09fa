// The spelling suggestions: phonetic keys, the consonant skeleton, the distance and closeness of two
// words, the candidates and their ranking; and the dictionary's records and first-letter lookup.
#include "dialogs/SpellDictionary.h"
#include "dialogs/SpellSuggestions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace spelling;

namespace {

// Builds an entry the way the suggestions expect it: the key is computed from the word, the
// compare mode is 0 and the length counts bytes.
SpellDictEntry Entry(const std::string& word)
{
    return SpellDictEntry{word, PhoneticKey(word), 0, int32_t(word.size())};
}

// The dictionary file of the words, in the order given.
std::string DictionaryBytes(const std::vector<std::string>& words)
{
    // Records follow one another with no header or separator, so a word's index in the list is
    // also its index in the file.
    std::string bytes;
    for (const std::string& word : words) {
        const auto record = Entry(word).ToRecord();
        bytes.append(record.data(), record.size());
    }
    return bytes;
}

TEST(PhoneticKey, GivesTheGoldenKeys)
{
    // Words that sound alike share a key (KNIGHT and NIGHT give NT), and case does not matter. A
    // swap of letters can change the key, as THE gives H but TEH gives T; the ranking test below
    // depends on that pair.
    const struct {
        const char* word;
        const char* key;
    } cases[] = {
        {"KNIGHT", "NT"},  {"NIGHT", "NT"},    {"PHONE", "FN"},   {"FONE", "FN"},      {"SCHOOL", "SKL"},
        {"NATION", "NXN"}, {"WRONG", "RNJ"},   {"AXE", "KS"},     {"CART", "KTT"},     {"THUMB", "HMB"},
        {"RECEIVE", "RKF"}, {"RECIEVE", "RKF"}, {"THE", "H"},     {"TEH", "T"},        {"knight", "NT"},
        {"AEON", "AN"},    {"SHE", "XH"},      {"CHIAROSCURO", "XRSKR"}, {"GNOME", "NM"}, {"BREAD", "R"},
        {"WATER", "XTR"},  {"WHALE", "WL"},    {"DOGGED", "DJ"},  {"LAUGH", "LJH"},     {"LETCH", "LX"},
        {"SEND", "SD"},    {"MILCH", "MLK"},    {"CENTAUR", "KTR"}, {"PERMANENT", "PRMNT"}, {"BUY", "B"},     {"YES", "Y"},
        {"XYLOPHONE", "KSLFN"}, {"ZEBRA", "SR"}, {"QUIZ", "KS"},   {"TABLE", "BL"},      {"FATE", "FT"},
        {"CZAR", "KSR"},   {"ACQUIRE", "KR"},  {"KRONA", "KN"},   {"PNEUMATIC", "NMTK"}, {"SPACE LATER", "SPK"},
        {"ANTIDISESTABLISHMENT", "TDSSBLXH"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhoneticKey(c.word), c.key) << c.word;
}

TEST(PhoneticKey, IsCutToItsLength)
{
    // Twelve consonants go in; without a second argument the key stops at eight characters, with 3
    // it stops at BLM.
    EXPECT_EQ(PhoneticKey("BLMBLMBLMBLM").size(), 8u);
    EXPECT_EQ(PhoneticKey("BLMBLMBLMBLM", 3), "BLM");
    EXPECT_EQ(PhoneticKey(""), "");
}

TEST(ConsonantSkeleton, DropsVowelsAndRepeats)
{
    // In book the two vowels go and b and k remain; in apple the second p directly follows the
    // first, so one p is left.
    EXPECT_EQ(ConsonantSkeleton("book"), "bk");
    EXPECT_EQ(ConsonantSkeleton("apple"), "pl");
    // The letter y is no vowel here, so rhythm loses nothing, and its vowel count below is 0.
    EXPECT_EQ(ConsonantSkeleton("rhythm"), "rhythm");
    // A repeat after a dropped vowel is kept; a repeat in the other case is no repeat.
    EXPECT_EQ(ConsonantSkeleton("boob"), "bb");
    EXPECT_EQ(ConsonantSkeleton("Bbc"), "Bbc");
    EXPECT_EQ(VowelCount("Rhythm"), 0);
    EXPECT_EQ(VowelCount("AeIoU y"), 5);
}

TEST(WordDistance, CountsTheGreedyAlignment)
{
    // One replaced, added or missing letter costs 1 (cat and cut, cat and cart), and two swapped
    // neighbours cost 2 (teh and the). Words with nothing in common cost both lengths: abcdef
    // against uvwxyz is 6 + 6 = 12. Case is ignored, and against an empty word the distance is the
    // other word's length.
    const struct {
        const char* a;
        const char* b;
        int distance;
    } cases[] = {
        {"recieve", "receive", 2}, {"teh", "the", 2},     {"theri", "there", 1}, {"theri", "their", 2},
        {"Garden", "gARDEN", 0},   {"", "", 0},           {"", "abc", 3},        {"abc", "", 3},
        {"cat", "cart", 1},        {"cart", "cat", 1},    {"cat", "cut", 1},     {"abcdef", "uvwxyz", 12},
        {"kitten", "sitting", 3},  {"xbcdyz", "qbcdz", 2}, {"strength", "strenght", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
}

TEST(IsCloseMatch, NeedsFourLettersAndASmallDistance)
{
    // This pair is two apart, which seven letters allow; the four-letter words below may differ by
    // one only.
    EXPECT_TRUE(IsCloseMatch("recieve", 7, "receive", 7));
    EXPECT_FALSE(IsCloseMatch("teh", 3, "the", 3));     // too short, whatever the distance
    EXPECT_TRUE(IsCloseMatch("cart", 4, "cast", 4));    // four letters: one apart
    EXPECT_FALSE(IsCloseMatch("cart", 4, "cost", 4));   // four letters: two apart
    EXPECT_TRUE(IsCloseMatch("garden", 6, "gardne", 6));
    EXPECT_FALSE(IsCloseMatch("gardens", 7, "gar", 3)); // lengths four apart
}

TEST(Suggestions, ComeByKeyOrClosenessAndAreRanked)
{
    // The end of this list is out of alphabetical order (rhythm stands after to), and the
    // suggestions must still reach those entries.
    const std::vector<SpellDictEntry> entries = {Entry("Apple"), Entry("apple"), Entry("knight"), Entry("night"),
                                                 Entry("phone"), Entry("receive"), Entry("the"), Entry("their"),
                                                 Entry("there"), Entry("to"), Entry("rhythm"), Entry("rhythms")};
    // Collecting and ranking are separate steps: GetSuggestions picks the candidates, then
    // RankSuggestions reorders that same list by distance to the typed word.
    const auto ranked = [&](const char* word) {
        auto list = GetSuggestions(word, entries);
        RankSuggestions(word, list);
        return list;
    };
    EXPECT_EQ(ranked("knite"), (std::vector<std::string>{"knight", "night"}));
    // The first letters differ, but fone and phone share the key FN, so the key alone brings the
    // word in.
    EXPECT_EQ(ranked("fone"), (std::vector<std::string>{"phone"}));
    EXPECT_EQ(ranked("recieve"), (std::vector<std::string>{"receive"}));
    // "the" has the key H, teh the key T: only words with key T ("to") are offered.
    EXPECT_EQ(ranked("teh"), (std::vector<std::string>{"to"}));
    const auto theri = ranked("theri");
    // Stops the test here if the list is too short, since the next lines index into it.
    ASSERT_GE(theri.size(), 2u);
    // The distances decide the order: there is 1 away from theri, their is 2 away.
    EXPECT_EQ(theri[0], "there");
    EXPECT_EQ(theri[1], "their");
    // Equal distances in byte order; duplicates stay.
    EXPECT_EQ(ranked("appel"), (std::vector<std::string>{"Apple", "apple"}));
    // Without vowels: by skeleton within two letters, or by closeness.
    EXPECT_EQ(ranked("rhythmss"), (std::vector<std::string>{"rhythms", "rhythm"}));
    // The skeleton of rthm is rthm itself, not rhythm, and the words are not close enough for four
    // letters either, so the list stays empty.
    EXPECT_EQ(ranked("rthm"), (std::vector<std::string>{}));
}

TEST(Suggestions, AVeryLongWordGetsNone)
{
    // The dictionary holds a word, so the empty result does not come from having nothing to
    // search.
    const std::vector<SpellDictEntry> entries = {Entry("a")};
    EXPECT_TRUE(GetSuggestions(std::string(kMaxSuggestedWordLength + 1, 'a'), entries).empty());
}

TEST(SpellDictionary, RecordsKeepTheirFields)
{
    const SpellDictEntry entry{"garden", "KRTN", 1, 6};
    const auto record = entry.ToRecord();
    // The word starts at byte 0, so the six letters of garden are followed by their terminator at
    // byte 6. The key starts at byte 19, whatever the length of the word.
    EXPECT_EQ(record[6], '\0');
    EXPECT_EQ(std::string(record.data() + 19), "KRTN");
    // The two numbers stand at fixed offsets, 40 and 44. Only the first byte of each is compared,
    // which holds the whole of a small value in little-endian order.
    EXPECT_EQ(record[40], 1);
    EXPECT_EQ(record[44], 6);
    const SpellDictEntry back = SpellDictEntry::FromRecord(record.data());
    EXPECT_EQ(back.word, "garden");
    EXPECT_EQ(back.key, "KRTN");
    EXPECT_EQ(back.compareMode, 1);
    EXPECT_EQ(back.length, 6);
    // Fields without their terminator stay within their place.
    std::array<char, SpellDictEntry::kRecordSize> full;
    // With no zero byte anywhere, a read that looked only for a terminator would run on from the
    // word into the key and beyond.
    full.fill('x');
    const SpellDictEntry bounded = SpellDictEntry::FromRecord(full.data());
    EXPECT_EQ(bounded.word.size(), SpellDictEntry::kWordField);
    EXPECT_EQ(bounded.key.size(), SpellDictEntry::kKeyField);
}

TEST(SpellDictionary, LooksWordsUpThroughTheFirstLetterIndex)
{
    // The words are in alphabetical order regardless of case, so those with the same first letter
    // stand together and the index needs only the position of the first one.
    std::string bytes = DictionaryBytes({"Apple", "banana", "Boston", "garden", "zebra"});
    bytes += "short tail"; // less than a record: not used
    const SpellDictionary dictionary = SpellDictionary::FromBytes(bytes);
    ASSERT_EQ(dictionary.Entries().size(), 5u);
    EXPECT_EQ(dictionary.IndexOf('A'), 0);
    // Both banana and Boston begin with B; the index names the earlier, and G therefore starts at
    // 3.
    EXPECT_EQ(dictionary.IndexOf('B'), 1);
    EXPECT_EQ(dictionary.IndexOf('G'), 3);
    EXPECT_EQ(dictionary.IndexOf('Z'), 4);
    // The same 0 is the true index of Apple, so this result alone does not tell whether a letter
    // has words.
    EXPECT_EQ(dictionary.IndexOf('C'), 0); // begins no word
    // Case is ignored, but the whole word must match: gardens is not found through garden, nor
    // Zulu through the Z of zebra. The empty text and the texts with a space count as known
    // although no record holds them.
    const struct {
        const char* word;
        bool known;
    } cases[] = {
        {"Garden", true}, {"garden", true}, {"BOSTON", true}, {"apple", true}, {"zebra", true},
        {"gardens", false}, {"bananas", false}, {"cat", false}, {"", true}, {" apple", true},
        {"apple pie", true}, {"Zulu", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dictionary.IsKnownWord(c.word), c.known) << c.word;
}

TEST(SpellDictionary, LoadsAFileAndNamesItByTheModule)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DBkor.dic"));
    // The file does not exist yet, and loading reports that as an empty optional.
    EXPECT_FALSE(SpellDictionary::Load(path).has_value());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string bytes = DictionaryBytes({"garden"});
    file.write(bytes.data(), qint64(bytes.size()));
    // Closing writes out the buffered bytes; Load opens the file by its path and would otherwise
    // possibly find it incomplete.
    file.close();
    const auto loaded = SpellDictionary::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->IsKnownWord("Garden"));
    // The three letters before the extension of the module name select the dictionary, and they
    // are put in lower case: Eng becomes DBeng.dic.
    EXPECT_EQ(SpellDictionaryFileName(QStringLiteral("tweavekor.dll")), QStringLiteral("DBkor.dic"));
    EXPECT_EQ(SpellDictionaryFileName(QStringLiteral("TweaveEng.dll")), QStringLiteral("DBeng.dic"));
}

} // namespace

namespace {

TEST(SpellDictionary, TheInstallationsDictionaryIsGivenToAUserWhoHasNone)
{
    QTemporaryDir install, user;
    const auto write = [](const QString& path, const std::string& bytes) {
        QFile file(path);
        // A failed assertion leaves only this lambda, not the test, and it compiles only because
        // the lambda returns nothing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    };
    const QString module = QStringLiteral("tweavekor.dll");
    EXPECT_FALSE(ProvideUserDictionary(install.path(), user.path(), module)); // nothing to give
    write(install.filePath(QStringLiteral("DBkor.dic")), DictionaryBytes({"garden"}));
    // The installation folder is given with a trailing slash here and without one below; both
    // forms must work.
    EXPECT_TRUE(ProvideUserDictionary(install.path() + QLatin1Char('/'), user.path(), module));
    const auto copied = SpellDictionary::Load(user.filePath(QStringLiteral("DBkor.dic")));
    ASSERT_TRUE(copied.has_value());
    EXPECT_TRUE(copied->IsKnownWord("garden"));

    // A dictionary the user has already is kept.
    write(user.filePath(QStringLiteral("DBkor.dic")), DictionaryBytes({"meadow"}));
    // The result is true as well when nothing had to be copied: it tells that the user has a
    // dictionary, not that one was written.
    EXPECT_TRUE(ProvideUserDictionary(install.path(), user.path(), module));
    EXPECT_TRUE(SpellDictionary::Load(user.filePath(QStringLiteral("DBkor.dic")))->IsKnownWord("meadow"));
}

} // namespace
