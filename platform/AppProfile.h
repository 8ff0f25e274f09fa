#pragma once
// The program's profile in the manner of the class library: sections are sub-keys of the user key
// "Software\Thoughtweaver\Thoughtweaver" (recent files, bar layout, the workspace's "Settings").
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

namespace tw {

int32_t GetProfileInt(const QString& section, const QString& entry, int32_t defaultValue);
bool WriteProfileInt(const QString& section, const QString& entry, int32_t value);
std::string GetProfileString(const QString& section, const QString& entry, const std::string& defaultValue = {});
// An empty text removes the entry.
bool WriteProfileString(const QString& section, const QString& entry, const std::string& text);
QByteArray GetProfileBinary(const QString& section, const QString& entry);
bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& bytes);

} // namespace tw
