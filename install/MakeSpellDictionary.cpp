// Makes the spell check's dictionary from a word list of one word per line: makespelldictionary <list>
// <dictionary>. Only words of the ASCII letters that fit a record are taken, once each ignoring case,
// sorted by their lower-cased text as the lookup requires, each with its phonetic key.
#include "dialogs/SpellDictionary.h"
#include "dialogs/SpellSuggestions.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool IsDictionaryWord(const std::string& word)
{
    return !word.empty() && word.size() < SpellDictEntry::kWordField &&
           std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: makespelldictionary <word list> <dictionary>\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "makespelldictionary: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> words; // lower-cased, as listed
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (IsDictionaryWord(line))
            words.emplace_back(Lower(line), line);
    }
    // A lower-case spelling is kept before a capitalised one of the same word.
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    words.erase(std::unique(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                words.end());

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    for (const auto& [lower, word] : words) {
        SpellDictEntry entry;
        entry.word = word;
        entry.key = spelling::PhoneticKey(word);
        entry.length = int32_t(word.size());
        const auto record = entry.ToRecord();
        out.write(record.data(), std::streamsize(record.size()));
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "makespelldictionary: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
