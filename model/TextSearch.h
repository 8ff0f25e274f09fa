#pragma once
// Searching CP949 texts as find and replace do: Latin letters compared without case on request, and a
// match never starting on the trail byte of a double-byte character.
#include <cstdint>
#include <string>
#include <string_view>

namespace textsearch {

// Latin letters upper-cased; the trail bytes of double-byte characters are left alone.
std::string UpperLatin(std::string_view text);

// The next match at or after start: a whole word (CTopic::FindWholeWord), or any occurrence that starts
// a character; -1 for none.
int32_t NextMatch(std::string_view text, std::string_view search, size_t start, bool wholeWord);

} // namespace textsearch
