#pragma once
// Ini files with the Windows private-profile rules: "[section]" headers and "key=value" lines,
// section and key names compared without letter case, blanks around names and values dropped, no
// escapes, a value in matching quotes read without them. Text is handled as the bytes of the file
// (CP949). Every write rewrites the file atomically as a private file; lines end with CR LF.
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw {

// One ini file read once, changed in memory and written once: many keys cost one read and one
// atomic write instead of one of each per key. The free functions below are one-key uses of it.
class PrivateProfileFile {
public:
    explicit PrivateProfileFile(QString path);

    std::optional<std::string> Value(const std::string& section, const std::string& key) const;
    // The checksummed bytes of the key, read as GetPrivateProfileStruct reads them.
    bool StructValue(const std::string& section, const std::string& key, void* destination, uint32_t size) const;
    // No value deletes the key, no key deletes the whole section.
    void Set(const std::string& section, const std::optional<std::string>& key,
             const std::optional<std::string>& value);
    void SetStruct(const std::string& section, const std::string& key, const void* bytes, uint32_t size);
    // Writes the file when something changed; true when nothing had to be written.
    bool Save();

private:
    QString path_;
    std::vector<std::string> lines_;
    bool changed_ = false;
};

// The key's value, or the default when the file, section or key is missing.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const QString& path);
// The key's value read as a decimal number (leading digits only), or the default when missing.
int32_t GetPrivateProfileInt(const std::string& section, const std::string& key, int32_t defaultValue,
                             const QString& path);
// Writes the key; no value deletes the key, no key deletes the whole section.
bool WritePrivateProfileString(const std::string& section, const std::optional<std::string>& key,
                               const std::optional<std::string>& value, const QString& path);
// Bytes kept as hexadecimal digits followed by a checksum byte (the bytes' sum modulo 256). A read
// fails without changing the destination when the key is missing, its size differs or the checksum
// does not match.
bool GetPrivateProfileStruct(const std::string& section, const std::string& key, void* destination,
                             uint32_t size, const QString& path);
bool WritePrivateProfileStruct(const std::string& section, const std::string& key, const void* bytes,
                               uint32_t size, const QString& path);

} // namespace tw
