#pragma once
// Strings in the class library's archive form, as saved tool-bar state holds them: a length prefix (one
// byte, or 0xFF and a 16-bit length, or 0xFF, 0xFFFF and a 32-bit length) and then the characters. A
// wide string starts with 0xFF and the marker 0xFFFE, then the same prefix counting UTF-16 units.
// The program writes its CP949 form and reads both.
#include "platform/BinaryStream.h"

#include <QString>

#include <optional>

namespace tw {

bool WriteArchiveString(BinaryWriter& out, const QString& text);
// Nothing when the data ends first or the length claims more than is left.
std::optional<QString> ReadArchiveString(BinaryReader& in);
// The wide form, for data written by a program that stores its strings so.
bool WriteWideArchiveString(BinaryWriter& out, const QString& text);

} // namespace tw
