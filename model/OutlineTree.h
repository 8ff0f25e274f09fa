#pragma once
// The outline tree a map's topics are listed in: items added under items, text only.
#include <string>

class OutlineTree {
public:
    using Item = void*;
    static inline Item const kRoot = nullptr;

    virtual ~OutlineTree() = default;
    // Inserts a last child of parent with the text (CP949) and returns the new item.
    virtual Item InsertItem(Item parent, const std::string& text) = 0;
};
