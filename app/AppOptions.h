#pragma once
// The program's options block and the display names of the library's icons, kept in the options file
// "tweave.opt" of the per-user folder: the 148-byte block, then the icon-name records.
#include <array>
#include <cstdint>
#include <string>

class QString;

struct CAppOptions {
    static constexpr int32_t kSize = 148;
    static constexpr int32_t kReservedSize = 128;

    int32_t size = kSize;
    int32_t autoSave = 0;        // 1: save changed maps on the auto-save timer
    int32_t autoSaveMinutes = 5;
    int32_t iconPosition = 0;    // where a topic's new icon goes
    int32_t iconNameCount = 99;  // the records that follow in the options file
    std::array<uint8_t, kReservedSize> reserved = {};

    std::array<char, kSize> ToBytes() const;
    static CAppOptions FromBytes(const char* bytes);
};

// 99 names of 30 bytes, each zero-terminated CP949 text, beside a copy of their defaults.
struct IconNames {
    static constexpr int32_t kCount = 99;
    static constexpr int32_t kRecordSize = 30;
    using Record = std::array<char, kRecordSize>;

    std::array<Record, kCount> names = {};
    std::array<Record, kCount> defaults = {};

    // From the resource string of the names, split at commas. Fewer names than records: the records
    // after the last name given repeat it.
    void LoadDefaults();
    void RestoreDefaults() { names = defaults; }
    std::string Name(int32_t index) const;
};

// Reads the options file. A missing file, a short block or a block of another size keeps the options
// and names as they are. A name record cut short restores every name from the defaults; a record
// without its terminating zero is cut at its last byte.
void ReadOptionsFile(const QString& path, CAppOptions& options, IconNames& names);
// Writes the block and all 99 name records; false when the file cannot be written.
bool WriteOptionsFile(const QString& path, const CAppOptions& options, const IconNames& names);
