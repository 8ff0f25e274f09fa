#pragma once
// The typed settings store in the manner of the Windows registry: two roots, each a tree of keys
// (names compared without letter case, paths separated by '\') holding typed values. The machine
// root is written at installation (it holds "Dir"); the user root lives under the XDG config
// folder. Each root is one file, rewritten atomically with mode 0600 on every change.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tw {

enum class RegistryRoot { Machine, User };

// Value types, numbered as the registry numbers them.
enum RegistryType : uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_BIG_ENDIAN = 5,
    REG_LINK = 6,
    REG_MULTI_SZ = 7,
    REG_RESOURCE_LIST = 8,
    REG_FULL_RESOURCE_DESCRIPTOR = 9,
};

// Result codes, numbered as the registry's.
enum RegistryError : long {
    REG_OK = 0,
    REG_ERROR_NOT_FOUND = 2,
    REG_ERROR_ACCESS_DENIED = 5,
    REG_ERROR_BAD_DATA = 13,
    REG_ERROR_WRITE_FAULT = 29,
    REG_ERROR_MORE_DATA = 234,
};

// A 32-bit number as the store keeps it: four bytes, low byte first.
QByteArray DwordBytes(uint32_t value);
uint32_t DwordFromBytes(const QByteArray& bytes); // bytes holds at least four

struct RegistryValue {
    uint32_t type = REG_NONE;
    QByteArray data;
};

// The folder of each root. Defaults: the machine root in the first XDG system config folder, the
// user root in the XDG user config folder, each in "Thoughtweaver"; the variables
// TW_MACHINE_SETTINGS_DIR and TW_USER_SETTINGS_DIR, or SetRegistryRootFolder, move them.
QString RegistryRootFolder(RegistryRoot root);
void SetRegistryRootFolder(RegistryRoot root, const QString& folder);
// The file that holds a root.
QString RegistryRootFile(RegistryRoot root);

namespace registry {

// Creates the key (and every missing key above it); REG_OK when it exists afterwards.
long CreateKey(RegistryRoot root, const QString& path);
bool KeyExists(RegistryRoot root, const QString& path);
long SetValue(RegistryRoot root, const QString& path, const QString& name, const RegistryValue& value);
long QueryValue(RegistryRoot root, const QString& path, const QString& name, RegistryValue* value);
long DeleteValue(RegistryRoot root, const QString& path, const QString& name);
// Deletes a key without sub-keys; a key that has sub-keys is refused.
long DeleteKey(RegistryRoot root, const QString& path);
// The names of a key's sub-keys in the order they were made; empty for a missing key.
QStringList SubKeys(RegistryRoot root, const QString& path);

} // namespace registry

} // namespace tw
