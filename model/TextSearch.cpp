/*
 * Finds text and folds Latin case in CP949 strings, where a trail byte can have the value of an
 * ASCII letter, so both tasks must know where characters begin.
 */
#include "model/TextSearch.h"

#include "model/Topic.h"
#include "platform/TextCodec.h"

namespace textsearch {

namespace {

// Whether a position starts a character rather than falling on a double-byte character's trail byte.
bool StartsCharacter(std::string_view text, size_t position)
{
    // Characters can only be told apart from the start of the text, so each check walks from
    // there.
    size_t i = 0;
    while (i < position)
        i += tw::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == position;
}

} // namespace

std::string UpperLatin(std::string_view text)
{
    std::string upper(text);
    for (size_t i = 0; i < upper.size(); ++i) {
        const auto c = static_cast<unsigned char>(upper[i]);
        // Skipping the trail byte keeps one in the range a to z from being changed into another
        // character.
        if (tw::IsLeadByte(c))
            ++i;
        else if (c >= 'a' && c <= 'z')
            upper[i] = char(c - 'a' + 'A');
    }
    return upper;
}

int32_t NextMatch(std::string_view text, std::string_view search, size_t start, bool wholeWord)
{
    if (wholeWord)
        return CTopic::FindWholeWord(text, search, int32_t(start));
    for (size_t p = text.find(search, start); p != std::string_view::npos; p = text.find(search, p + 1))
        if (StartsCharacter(text, p))
            return int32_t(p);
    return -1;
}

} // namespace textsearch
