#pragma once
// The map's text is CP949 bytes held in std::string, as it is stored in documents. Everything that
// shows, measures or takes text from the user crosses here.
#include <QString>
#include <string>
#include <string_view>

namespace tw {

// CP949 bytes to Unicode; a byte sequence that is not CP949 decodes to the replacement character.
QString FromAnsi(std::string_view bytes);
// Unicode to CP949; every character CP949 cannot hold becomes "?", so what is shown is what is saved.
std::string ToAnsi(const QString& text);
// UTF-16 code units (little-endian bytes as stored by older files) to CP949.
std::string Utf16BytesToAnsi(std::string_view utf16le);

// True for a byte that starts a double-byte CP949 character.
constexpr bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
// The longest prefix of at most maxBytes bytes that does not split a double-byte character.
size_t CutLength(std::string_view bytes, size_t maxBytes);
inline std::string CutToBytes(std::string_view bytes, size_t maxBytes)
{
    return std::string(bytes.substr(0, CutLength(bytes, maxBytes)));
}

// Zero-terminated text in a fixed-width record field: the bytes up to the first zero (the whole field
// when it has none), and the field filled with text cut to leave room for its zero, zeros after it.
std::string FieldText(const char* field, size_t width);
void SetFieldText(char* field, size_t width, std::string_view text);

} // namespace tw
