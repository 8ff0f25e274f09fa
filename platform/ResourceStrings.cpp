#include "platform/ResourceStrings.h"

#include "platform/TextCodec.h"

namespace tw {

namespace {
ResourceStringSource& CurrentSource()
{
    static ResourceStringSource source;
    return source;
}
} // namespace

void SetResourceStringSource(ResourceStringSource source)
{
    CurrentSource() = std::move(source);
}

std::optional<QString> LoadResourceString(uint32_t id)
{
    const ResourceStringSource& source = CurrentSource();
    if (!source)
        return std::nullopt;
    return source(id);
}

std::optional<std::string> LoadAnsiResourceString(uint32_t id)
{
    std::optional<QString> text = LoadResourceString(id);
    if (!text)
        return std::nullopt;
    return ToAnsi(*text);
}

} // namespace tw
