#pragma once
// The outline tree a map's topics are listed in: items added under items, text only.
#include <string>

// The text without its leading and trailing blanks.
std::string Trimmed(const std::string& text);
// What an item shows of a text (CP949): at most 30 characters, a cut text losing a trailing "?" and
// ending in "...".
std::string OutlineText(const std::string& text);

class OutlineTree {
public:
    using Item = void*;
    static inline Item const kRoot = nullptr;

    virtual ~OutlineTree() = default;
    // Inserts a last child of parent with the text (CP949) and returns the new item.
    virtual Item InsertItem(Item parent, const std::string& text) = 0;
};
