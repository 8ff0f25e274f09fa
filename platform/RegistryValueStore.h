#pragma once
// Typed access to values under a root of the settings store; every operation opens and closes the
// key itself. Texts are the program's CP949 strings, stored with their terminating zero.
#include "platform/RegistryStore.h"

#include <cstdint>
#include <string>

namespace tw {

// The data and type of one value, filled by CRegistryValueStore::Read.
struct CRegistryValueBuffer {
    uint32_t type = REG_NONE;
    QByteArray data;
};

class CRegistryValueStore {
public:
    explicit CRegistryValueStore(RegistryRoot root = RegistryRoot::User);
    virtual ~CRegistryValueStore() = default;

    // Returns the previous root.
    RegistryRoot SetRoot(RegistryRoot root);

    bool Write(const QString& subKey, const QString& name, const CRegistryValueBuffer& buffer);
    bool WriteString(const QString& subKey, const QString& name, const std::string& text, uint32_t type = REG_SZ);
    bool WriteDword(const QString& subKey, const QString& name, uint32_t value);
    bool WriteBinary(const QString& subKey, const QString& name, const void* bytes, uint32_t count);

    // Fills the buffer; on failure it is left empty.
    bool Read(const QString& subKey, const QString& name, CRegistryValueBuffer& buffer);
    // Succeed only for a value of the matching type; the caller's value is untouched on failure.
    bool ReadString(const QString& subKey, const QString& name, std::string& text);
    bool ReadDword(const QString& subKey, const QString& name, uint32_t& value);
    // Fails without copying when the value is larger than the capacity.
    bool ReadBinary(const QString& subKey, const QString& name, void* destination, uint32_t capacity);

    // With a value name deletes that value; without one deletes the key with all its sub-keys.
    bool Delete(const QString& subKey, const QString& name = {});

private:
    bool DeleteKeyTree(const QString& subKey);

    RegistryRoot root_;
};

} // namespace tw
