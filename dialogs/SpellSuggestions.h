#pragma once
// Finding and ordering replacement words for a word the dictionary does not hold: a phonetic key that
// the dictionary stores for each of its words, a consonant skeleton for words without vowels, a greedy
// distance between two words and the closeness test built on it. Words are ASCII letters; the
// dictionary's keys were made by the same PhoneticKey, so it must not change.
#include <string>
#include <string_view>
#include <vector>

struct SpellDictEntry;

namespace spelling {

// Words longer than this get no suggestions: they are no English words worth guessing at.
inline constexpr size_t kMaxSuggestedWordLength = 50;
inline constexpr size_t kPhoneticKeyLength = 8;

bool IsVowelLetter(char c);
// Equal, or the same letter in the other case.
bool IsSameLetter(char a, char b);
// The text up to its first blank.
std::string_view CutAtBlank(std::string_view text);

std::string PhoneticKey(std::string_view word, size_t maxLength = kPhoneticKeyLength);
// The word without vowels and without a character that repeats the one before it.
std::string ConsonantSkeleton(std::string_view word);
int VowelCount(std::string_view word);
// 0 for words equal but for case; otherwise a rough count of the letters added, dropped or replaced.
int WordDistance(std::string_view a, std::string_view b);
bool IsCloseMatch(std::string_view a, int lengthA, std::string_view b, int lengthB);

// The dictionary words offered for the word, in dictionary order.
std::vector<std::string> GetSuggestions(std::string_view word, const std::vector<SpellDictEntry>& entries);
// Orders candidates by their distance from the word, then byte-wise; duplicates stay.
void RankSuggestions(std::string_view word, std::vector<std::string>& candidates);

} // namespace spelling
