/*
 * Serves strings by id through one replaceable callback, which every form of lookup reaches by way
 * of LoadResourceString. ResourceText and FormatResourceString turn a missing string into empty
 * text; the other two report it as missing.
 */
#include "platform/ResourceStrings.h"

#include "platform/TextCodec.h"

#include <QRegularExpression>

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
    // Calling an empty std::function would throw.
    if (!source)
        return std::nullopt;
    return source(id);
}

QString ResourceText(uint32_t id)
{
    return LoadResourceString(id).value_or(QString());
}

QString FormatResourceString(uint32_t id, const QString& value)
{
    QString text = LoadResourceString(id).value_or(QString());
    static const QRegularExpression field(QStringLiteral("%[sd]"));
    const QRegularExpressionMatch match = field.match(text);
    // Only the first field is filled: "%s of %d" with "3" gives "3 of %d".
    if (match.hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(), value);
    return text;
}

std::optional<std::string> LoadAnsiResourceString(uint32_t id)
{
    std::optional<QString> text = LoadResourceString(id);
    if (!text)
        return std::nullopt;
    return ToAnsi(*text);
}

} // namespace tw
