/*
 * Binds a root and a key path to an object and passes string and binary values on to the settings
 * store. Nothing is held open in the store: the open state is a flag that SetValue and GetRaw
 * check before each call, so Open has to succeed first.
 */
#include "platform/RegistryKey.h"

#include <cstring>

namespace tw {

namespace {
constexpr uint32_t kStringReadLimit = 200;
}

CRegistryKey::~CRegistryKey()
{
    Close();
}

// Existence is tested before creating because CreateKey answers REG_OK for an existing key too and
// could not tell the two dispositions apart.
long CRegistryKey::Open(RegistryRoot root, const QString& subKey, uint32_t* disposition)
{
    name_ = subKey;
    const bool existed = registry::KeyExists(root, subKey);
    const long result = existed ? long(REG_OK) : registry::CreateKey(root, subKey);
    if (result != REG_OK)
        return result;
    root_ = root;
    open_ = true;
    if (disposition)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    return REG_OK;
}

long CRegistryKey::SetValue(const QString& name, uint32_t type, QByteArray data)
{
    if (!open_)
        return REG_ERROR_ACCESS_DENIED;
    return registry::SetValue(root_, name_, name, {type, std::move(data)});
}

long CRegistryKey::SetString(const QString& name, const std::string& text)
{
    return SetValue(name, REG_SZ, QByteArray(text.c_str(), qsizetype(text.size() + 1)));
}

long CRegistryKey::SetBinary(const QString& name, const void* bytes, uint32_t count)
{
    return SetValue(name, REG_BINARY, QByteArray(static_cast<const char*>(bytes), qsizetype(count)));
}

long CRegistryKey::GetString(const QString& name, std::string& text)
{
    char buffer[kStringReadLimit] = {};
    uint32_t size = kStringReadLimit;
    const long result = GetRaw(name, buffer, size);
    // Here size is the stored length, zero included: 199 characters fit, while 200 need 201 bytes
    // and fail with REG_ERROR_MORE_DATA.
    if (result == REG_OK)
        text.assign(buffer, strnlen(buffer, size));
    return result;
}

long CRegistryKey::GetRaw(const QString& name, void* destination, uint32_t& size)
{
    if (!open_)
        return REG_ERROR_ACCESS_DENIED;
    RegistryValue value;
    if (const long result = registry::QueryValue(root_, name_, name, &value); result != REG_OK)
        return result;
    const uint32_t capacity = size;
    // Set before the capacity check, so a caller refused with REG_ERROR_MORE_DATA learns the size
    // it needs.
    size = uint32_t(value.data.size());
    if (size > capacity)
        return REG_ERROR_MORE_DATA;
    if (size > 0)
        std::memcpy(destination, value.data.constData(), size);
    return REG_OK;
}

void CRegistryKey::Close()
{
    open_ = false;
}

} // namespace tw
