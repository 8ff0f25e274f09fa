/*
 * Keeps the program's settings as registry values, with one sub-key for each section. Each call
 * builds its key through SectionKey and uses a CRegistryValueStore of its own, so no state is
 * shared between calls. The getters answer a failed read with the default or an empty array; the
 * setters report whether the change was made.
 */
#include "platform/AppProfile.h"

#include "platform/RegistryValueStore.h"
#include "platform/UserSettings.h"

namespace tw {

namespace {

QString SectionKey(const QString& section)
{
    return kProgramKey + QStringLiteral("\\Thoughtweaver\\") + section;
}

} // namespace

int32_t GetProfileInt(const QString& section, const QString& entry, int32_t defaultValue)
{
    uint32_t value = 0;
    // Negative numbers survive the unsigned storage: -1 is written as 0xFFFFFFFF and cast back to
    // -1.
    return CRegistryValueStore().ReadDword(SectionKey(section), entry, value) ? int32_t(value) : defaultValue;
}

bool WriteProfileInt(const QString& section, const QString& entry, int32_t value)
{
    return CRegistryValueStore().WriteDword(SectionKey(section), entry, uint32_t(value));
}

std::string GetProfileString(const QString& section, const QString& entry, const std::string& defaultValue)
{
    std::string text;
    return CRegistryValueStore().ReadString(SectionKey(section), entry, text) ? text : defaultValue;
}

bool WriteProfileString(const QString& section, const QString& entry, const std::string& text)
{
    CRegistryValueStore store;
    if (text.empty()) {
        // An entry that is not there is as good as removed.
        CRegistryValueBuffer existing;
        return !store.Read(SectionKey(section), entry, existing) || store.Delete(SectionKey(section), entry);
    }
    return store.WriteString(SectionKey(section), entry, text);
}

QByteArray GetProfileBinary(const QString& section, const QString& entry)
{
    CRegistryValueBuffer buffer;
    // A value of another type counts as missing, and callers cannot tell either case from a stored
    // empty array.
    if (!CRegistryValueStore().Read(SectionKey(section), entry, buffer) || buffer.type != REG_BINARY)
        return {};
    return buffer.data;
}

bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& bytes)
{
    return CRegistryValueStore().WriteBinary(SectionKey(section), entry, bytes.constData(), uint32_t(bytes.size()));
}

} // namespace tw
