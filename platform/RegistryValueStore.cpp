/*
 * Offers the settings store as typed reads and writes that answer only true or false. The object
 * holds nothing but the chosen root. The typed writers pack their data and go through Write, and
 * the typed readers fetch with Read and then check the stored type before they hand anything to
 * the caller.
 */
#include "platform/RegistryValueStore.h"

#include <cstring>

namespace tw {

CRegistryValueStore::CRegistryValueStore(RegistryRoot root)
    : root_(root)
{
}

// Handing back the old root lets a caller switch for a few operations and then restore it.
RegistryRoot CRegistryValueStore::SetRoot(RegistryRoot root)
{
    const RegistryRoot previous = root_;
    root_ = root;
    return previous;
}

// Missing keys on the path are made by the store.
bool CRegistryValueStore::Write(const QString& subKey, const QString& name, const CRegistryValueBuffer& buffer)
{
    return registry::SetValue(root_, subKey, name, {buffer.type, buffer.data}) == REG_OK;
}

// The type is only a label on the same bytes; ReadString accepts REG_SZ, REG_EXPAND_SZ, REG_LINK
// and REG_MULTI_SZ.
bool CRegistryValueStore::WriteString(const QString& subKey, const QString& name, const std::string& text,
                                      uint32_t type)
{
    CRegistryValueBuffer buffer{type, QByteArray(text.c_str(), qsizetype(text.size() + 1))};
    return Write(subKey, name, buffer);
}

bool CRegistryValueStore::WriteDword(const QString& subKey, const QString& name, uint32_t value)
{
    return Write(subKey, name, {REG_DWORD, DwordBytes(value)});
}

bool CRegistryValueStore::WriteBinary(const QString& subKey, const QString& name, const void* bytes, uint32_t count)
{
    return Write(subKey, name, {REG_BINARY, QByteArray(static_cast<const char*>(bytes), qsizetype(count))});
}

bool CRegistryValueStore::Read(const QString& subKey, const QString& name, CRegistryValueBuffer& buffer)
{
    RegistryValue value;
    if (registry::QueryValue(root_, subKey, name, &value) != REG_OK) {
        buffer = {};
        return false;
    }
    buffer = {value.type, value.data};
    return true;
}

bool CRegistryValueStore::ReadString(const QString& subKey, const QString& name, std::string& text)
{
    CRegistryValueBuffer buffer;
    if (!Read(subKey, name, buffer))
        return false;
    // Of a REG_MULTI_SZ value only the first string is returned, since reading ends at the first
    // zero.
    if (buffer.type != REG_SZ && buffer.type != REG_EXPAND_SZ && buffer.type != REG_LINK && buffer.type != REG_MULTI_SZ)
        return false;
    // The text ends at its first zero, as a C string read from the buffer would.
    text.assign(buffer.data.constData(), strnlen(buffer.data.constData(), size_t(buffer.data.size())));
    return true;
}

bool CRegistryValueStore::ReadDword(const QString& subKey, const QString& name, uint32_t& value)
{
    CRegistryValueBuffer buffer;
    // The size is checked here because DwordFromBytes reads four bytes without looking at the
    // length.
    if (!Read(subKey, name, buffer) || (buffer.type != REG_DWORD && buffer.type != REG_DWORD_BIG_ENDIAN)
        || buffer.data.size() != 4)
        return false;
    value = DwordFromBytes(buffer.data);
    return true;
}

bool CRegistryValueStore::ReadBinary(const QString& subKey, const QString& name, void* destination, uint32_t capacity)
{
    CRegistryValueBuffer buffer;
    if (!Read(subKey, name, buffer))
        return false;
    if (buffer.type != REG_BINARY && buffer.type != REG_RESOURCE_LIST && buffer.type != REG_FULL_RESOURCE_DESCRIPTOR)
        return false;
    if (uint32_t(buffer.data.size()) > capacity)
        return false;
    // A value shorter than the capacity succeeds and leaves the rest of the destination unchanged;
    // the copied size is not reported.
    if (!buffer.data.isEmpty())
        std::memcpy(destination, buffer.data.constData(), size_t(buffer.data.size()));
    return true;
}

bool CRegistryValueStore::Delete(const QString& subKey, const QString& name)
{
    if (!name.isEmpty())
        return registry::DeleteValue(root_, subKey, name) == REG_OK;
    return DeleteKeyTree(subKey);
}

// The store refuses to delete a key that has sub-keys, so they must go first. The list is fetched
// again on each turn because the deletion changed it.
bool CRegistryValueStore::DeleteKeyTree(const QString& subKey)
{
    // Depth first: the first sub-key goes, with everything below it, until none is left.
    for (QStringList children = registry::SubKeys(root_, subKey); !children.isEmpty();
         children = registry::SubKeys(root_, subKey)) {
        // Giving up here also ends the loop: a sub-key that cannot be deleted would stay at the
        // front forever. Keys deleted before the failure stay deleted.
        if (!DeleteKeyTree(subKey + QLatin1Char('\\') + children.front()))
            return false;
    }
    return registry::DeleteKey(root_, subKey) == REG_OK;
}

} // namespace tw
