#pragma once
// One hyperlink of a topic, held, stored and recorded as 301 bytes: the location and the description,
// each a zero-terminated text in a fixed field.
#include <cstdint>
#include <string>
#include <string_view>

struct HyperlinkEntry {
    static constexpr size_t kLocationSize = 260;
    static constexpr size_t kDescriptionSize = 41;
    static constexpr size_t kRecordSize = kLocationSize + kDescriptionSize;
    static constexpr int32_t kMaxLinks = 10;

    char location[kLocationSize] = {};
    char description[kDescriptionSize] = {};

    std::string_view Location() const;
    std::string_view Description() const;
    // Copies at most the field's width minus the terminator, never splitting a double-byte character.
    void SetLocation(std::string_view text);
    void SetDescription(std::string_view text);
    friend bool operator==(const HyperlinkEntry&, const HyperlinkEntry&) = default;
};
