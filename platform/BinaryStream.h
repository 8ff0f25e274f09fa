#pragma once
// Little-endian record I/O over any QIODevice (a file or a QBuffer in memory). Reads report how many
// bytes arrived, so a record cut short by the end of the data is seen as a short read, not garbage.
#include "platform/DrawingTypes.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

namespace tw {

class BinaryReader {
public:
    explicit BinaryReader(QIODevice& device) : m_device(device) {}

    // Reads up to size bytes; returns the count read (0 at the end, never negative).
    int64_t Read(void* data, int64_t size);
    // Skips up to size bytes; returns the count skipped.
    int64_t Skip(int64_t size);

    // Each typed read is true only when every byte of the value arrived.
    bool ReadU8(uint8_t& v);
    bool ReadI8(int8_t& v);
    bool ReadU16(uint16_t& v);
    bool ReadI16(int16_t& v);
    bool ReadU32(uint32_t& v);
    bool ReadI32(int32_t& v);
    bool ReadF32(float& v);
    bool ReadF64(double& v);
    // Exactly size bytes into a string (CP949 text fields, opaque blocks).
    bool ReadBytes(std::string& out, int64_t size);

    int64_t Position() const { return m_device.pos(); }
    bool Seek(int64_t pos) { return m_device.seek(pos); }
    bool AtEnd() const { return m_device.atEnd(); }
    QIODevice& Device() { return m_device; }

private:
    template <typename T> bool ReadLE(T& v);
    QIODevice& m_device;
};

class BinaryWriter {
public:
    // Whether each write goes to the device at once, or bytes gather in memory and go in large blocks: a
    // whole document written field by field would otherwise pay the device's cost for every field.
    enum Buffering : bool { kWriteThrough = false, kWriteInBlocks = true };

    explicit BinaryWriter(QIODevice& device, Buffering buffering = kWriteThrough);
    // Hands the device what is still gathered; a caller that must know it arrived calls Flush first.
    ~BinaryWriter();
    BinaryWriter(const BinaryWriter&) = delete;
    BinaryWriter& operator=(const BinaryWriter&) = delete;

    // Hands gathered bytes to the device; false when any write so far failed, then every later write fails.
    bool Flush();

    // Writes size bytes; true only when all of them were written.
    bool Write(const void* data, int64_t size);
    bool WriteU8(uint8_t v);
    bool WriteI8(int8_t v);
    bool WriteU16(uint16_t v);
    bool WriteI16(int16_t v);
    bool WriteU32(uint32_t v);
    bool WriteI32(int32_t v);
    bool WriteF32(float v);
    bool WriteF64(double v);
    bool WriteBytes(const std::string& bytes) { return Write(bytes.data(), int64_t(bytes.size())); }
    // A fixed-width text field: the bytes, cut or padded with zeros to width.
    bool WriteFixed(const std::string& text, int64_t width);

    int64_t Position() const { return m_device.pos() + int64_t(m_gathered.size()); }
    bool Seek(int64_t pos) { return Flush() && m_device.seek(pos); }
    QIODevice& Device()
    {
        Flush();
        return m_device;
    }

private:
    template <typename T> bool WriteLE(T v);
    QIODevice& m_device;
    std::string m_gathered;
    bool m_buffered = false;
    bool m_failed = false;
};

// Fixed arrays of bytes or 32-bit values, element by element; false at the first short read or write.
template <typename T, size_t N> bool WriteArray(tw::BinaryWriter& out, const std::array<T, N>& values)
{
    return std::all_of(values.begin(), values.end(), [&](T v) {
        if constexpr (sizeof(T) == 1)
            return out.WriteU8(v);
        else if constexpr (std::is_signed_v<T>)
            return out.WriteI32(v);
        else
            return out.WriteU32(v);
    });
}

template <typename T, size_t N> bool ReadArray(tw::BinaryReader& in, std::array<T, N>& values)
{
    return std::all_of(values.begin(), values.end(), [&](T& v) {
        if constexpr (sizeof(T) == 1)
            return in.ReadU8(v);
        else if constexpr (std::is_signed_v<T>)
            return in.ReadI32(v);
        else
            return in.ReadU32(v);
    });
}

// A logical font as the 60 bytes of its record.
bool WriteLogFont(BinaryWriter& out, const LogFont& font);
bool ReadLogFont(BinaryReader& in, LogFont& font);

} // namespace tw
