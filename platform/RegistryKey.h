#pragma once
// One open key of the settings store with string and binary values. Operations return the store's
// result codes (REG_OK on success).
#include "platform/RegistryStore.h"

#include <string>

namespace tw {

enum RegistryDisposition : uint32_t { REG_CREATED_NEW_KEY = 1, REG_OPENED_EXISTING_KEY = 2 };

class CRegistryKey {
public:
    CRegistryKey() = default;
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Opens the key, creating it when missing.
    long Open(RegistryRoot root, const QString& subKey, uint32_t* disposition = nullptr);
    long SetString(const QString& name, const std::string& text);
    long SetBinary(const QString& name, const void* bytes, uint32_t count);
    // Reads a string of at most 200 bytes with its terminating zero; a longer one fails.
    long GetString(const QString& name, std::string& text);
    // Copies the value into the caller's buffer; size is its capacity in and the value's size out.
    long GetRaw(const QString& name, void* destination, uint32_t& size);
    void Close();

    const QString& Name() const { return name_; }
    bool IsOpen() const { return open_; }

private:
    long SetValue(const QString& name, uint32_t type, QByteArray data);

    QString name_;
    RegistryRoot root_ = RegistryRoot::User;
    bool open_ = false;
};

} // namespace tw
