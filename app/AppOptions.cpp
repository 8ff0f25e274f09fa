/*
 * Turns the options block into a fixed 148-byte little-endian layout and back, and moves it
 * between memory and the options file with the icon-name records behind it. Reading goes through a
 * local block and a local record, so bytes reach the caller's options and names after they have
 * passed their checks. The defaults must be loaded before a file is read, because a record cut
 * short makes the reader copy them over the names.
 */
#include "app/AppOptions.h"

#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"
#include "sheet/StringHelpers.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kIconNamesStringId = 61657;

// The byte order is fixed here and in GetI32, so the file reads the same on a machine of either
// order.
void PutI32(char* at, int32_t value)
{
    qToLittleEndian(value, at);
}

int32_t GetI32(const char* at)
{
    return qFromLittleEndian<int32_t>(at);
}

} // namespace

std::array<char, CAppOptions::kSize> CAppOptions::ToBytes() const
{
    std::array<char, kSize> bytes = {};
    PutI32(&bytes[0], size);
    PutI32(&bytes[4], autoSave);
    PutI32(&bytes[8], autoSaveMinutes);
    PutI32(&bytes[12], iconPosition);
    PutI32(&bytes[16], iconNameCount);
    // Five 4-byte fields fill bytes 0 to 19, and the 128 reserved bytes run from 20 to the end at
    // 148. They are carried through both ways, so a read followed by a write keeps them.
    std::memcpy(&bytes[20], reserved.data(), kReservedSize);
    return bytes;
}

CAppOptions CAppOptions::FromBytes(const char* bytes)
{
    CAppOptions options;
    options.size = GetI32(bytes);
    options.autoSave = GetI32(bytes + 4);
    options.autoSaveMinutes = GetI32(bytes + 8);
    options.iconPosition = GetI32(bytes + 12);
    options.iconNameCount = GetI32(bytes + 16);
    std::memcpy(options.reserved.data(), bytes + 20, kReservedSize);
    return options;
}

void IconNames::LoadDefaults()
{
    names = {};
    defaults = {};
    std::array<std::string, kCount> entries;
    SplitResourceString(kIconNamesStringId, entries.data(), kCount, ',');
    // The search runs from the back, and base() of what it finds is the position after it. With
    // names in entries 0 to 2 alone, base() is entry 3, and entries 3 to 98 take the text of entry
    // 2. An empty entry between two names is not filled and stays empty.
    const auto lastGiven = std::find_if(entries.rbegin(), entries.rend(), [](const std::string& e) { return !e.empty(); });
    if (lastGiven != entries.rend())
        std::fill(lastGiven.base(), entries.end(), *lastGiven);
    for (int32_t i = 0; i < kCount; ++i) {
        if (entries[size_t(i)].empty())
            continue;
        tw::SetFieldText(names[size_t(i)].data(), kRecordSize, entries[size_t(i)]);
        defaults[size_t(i)] = names[size_t(i)];
    }
}

std::string IconNames::Name(int32_t index) const
{
    // at() throws for an index outside 0 to 98; a negative one becomes a huge size_t and throws
    // too.
    return tw::FieldText(names.at(size_t(index)).data(), kRecordSize);
}

void ReadOptionsFile(const QString& path, CAppOptions& options, IconNames& names)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    std::array<char, CAppOptions::kSize> block = {};
    // A short file gives fewer bytes and a read error gives -1, so one comparison turns both away.
    if (file.read(block.data(), CAppOptions::kSize) != CAppOptions::kSize)
        return;
    const CAppOptions read = CAppOptions::FromBytes(block.data());
    if (read.size != CAppOptions::kSize)
        return;
    // The count comes from the file and drives an index into the 99 names: 150 becomes 99 and -5
    // becomes 0. Names past the count keep what they held before.
    const int32_t count = std::clamp(read.iconNameCount, 0, IconNames::kCount);
    for (int32_t i = 0; i < count; ++i) {
        IconNames::Record record = {};
        // A record cut short is no name: every name goes back to its default.
        if (file.read(record.data(), IconNames::kRecordSize) != IconNames::kRecordSize) {
            names.RestoreDefaults();
            break;
        }
        record.back() = '\0';
        names.names[size_t(i)] = record;
    }
    // This is reached after a record cut short as well: the names then hold the defaults, but the
    // options are still taken from the file.
    options = read;
}

bool WriteOptionsFile(const QString& path, const CAppOptions& options, const IconNames& names)
{
    QByteArray bytes;
    const auto block = options.ToBytes();
    bytes.append(block.data(), CAppOptions::kSize);
    for (const IconNames::Record& record : names.names)
        bytes.append(record.data(), IconNames::kRecordSize);
    return tw::WriteFileAtomically(path, bytes, true);
}
