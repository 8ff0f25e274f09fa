#pragma once
// What the find and replace dialog searches for and how far its search has come.
#include <cstdint>
#include <string>

enum FindScope : int32_t {
    FIND_WHOLE_MAP = 0,
    FIND_SELECTED_SUBTREES = 1, // the topics selected when the search began, with their subtrees
    FIND_SELECTED_TOPICS = 2,   // those topics only
};

struct FindOptions {
    std::string findText;    // CP949
    std::string replaceText;
    int32_t matchCase = 0;
    int32_t wholeWord = 0;
    int32_t includeNotes = 0;
    int32_t scope = FIND_WHOLE_MAP;
    int32_t examinedCount = 0; // topics examined so far, in search order; a new find skips them
    int32_t matchCount = 0;    // matches this search has shown
    int32_t replaceCount = -1; // -1 while finding; while replacing the replacements made

    bool IsReplacing() const { return replaceCount >= 0; }
};
