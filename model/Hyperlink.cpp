/*
 * Reads and writes a hyperlink entry's two fixed-width text fields through one pair of helpers, so
 * both are bounded and padded alike.
 */
#include "model/Hyperlink.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>

namespace {

std::string_view FieldText(const char* field, size_t size)
{
    // The bound keeps the view inside the field even when no terminator is found.
    return std::string_view(field, strnlen(field, size));
}

void SetField(char* field, size_t size, std::string_view text)
{
    // Clearing the whole field supplies the terminator and removes the old text's tail.
    std::fill(field, field + size, '\0');
    const size_t length = tw::CutLength(text, size - 1);
    std::memcpy(field, text.data(), length);
}

} // namespace

std::string_view HyperlinkEntry::Location() const { return FieldText(location, kLocationSize); }
std::string_view HyperlinkEntry::Description() const { return FieldText(description, kDescriptionSize); }
void HyperlinkEntry::SetLocation(std::string_view text) { SetField(location, kLocationSize, text); }
void HyperlinkEntry::SetDescription(std::string_view text) { SetField(description, kDescriptionSize, text); }
