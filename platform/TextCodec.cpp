#include "platform/TextCodec.h"

#include <cstring>

#include <QStringDecoder>
#include <QStringEncoder>

#include <memory>

namespace tw {

namespace {
// Windows code page 949 (Unified Hangul Code). ICU's plain "CP949" alias is IBM's table, which lacks
// most of the extended Hangul syllables that Windows writes.
constexpr const char* kAnsiCodePage = "windows-949";
}

QString FromAnsi(std::string_view bytes)
{
    // Opening the code page is far dearer than decoding a label, and a stateless decoder carries nothing
    // from one text to the next: each thread keeps one.
    thread_local QStringDecoder decoder(kAnsiCodePage, QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::string ToAnsi(const QString& text)
{
    std::string out;
    out.reserve(size_t(text.size()) * 2);
    auto encoder = std::make_unique<QStringEncoder>(kAnsiCodePage, QStringConverter::Flag::Stateless);
    // Encoded one code point at a time: the converter substitutes unmappable characters with bytes
    // of its own choosing, and only its error flag, which stays set once raised, tells them apart.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray encoded = encoder->encode(QStringView(text).mid(i, units));
        if (encoder->hasError() || encoded.isEmpty()) {
            out.push_back('?');
            encoder = std::make_unique<QStringEncoder>(kAnsiCodePage, QStringConverter::Flag::Stateless);
        } else {
            out.append(encoded.constData(), size_t(encoded.size()));
        }
        i += units;
    }
    return out;
}

std::string Utf16BytesToAnsi(std::string_view utf16le)
{
    QString text;
    text.reserve(qsizetype(utf16le.size() / 2));
    for (size_t i = 0; i + 1 < utf16le.size(); i += 2)
        text.append(QChar(char16_t(uint8_t(utf16le[i]) | (uint8_t(utf16le[i + 1]) << 8))));
    return ToAnsi(text);
}

size_t CutLength(std::string_view bytes, size_t maxBytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t width = (IsLeadByte(uint8_t(bytes[i])) && i + 1 < bytes.size()) ? 2 : 1;
        if (i + width > maxBytes)
            break;
        i += width;
    }
    return i;
}

std::string FieldText(const char* field, size_t width)
{
    return std::string(field, strnlen(field, width));
}

void SetFieldText(char* field, size_t width, std::string_view text)
{
    if (width == 0)
        return;
    const size_t length = CutLength(text, width - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, width - length);
}

} // namespace tw
