#pragma once
// Strings by number from the resource module that is in use. The loader of the resource module
// installs the source; until one is installed no string exists.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tw {

using ResourceStringSource = std::function<std::optional<QString>(uint32_t id)>;

void SetResourceStringSource(ResourceStringSource source);
// The string of that id, or nothing when the module has none.
std::optional<QString> LoadResourceString(uint32_t id);
// The string of that id, empty when the module has none.
QString ResourceText(uint32_t id);
// The string with its one printf field ("%s" or "%d") filled with the value; empty when there is no
// such string.
QString FormatResourceString(uint32_t id, const QString& value);
// The same string as the map's CP949 text.
std::optional<std::string> LoadAnsiResourceString(uint32_t id);

} // namespace tw
