#pragma once
// Little-endian record I/O over any QIODevice (a file or a QBuffer in memory). Reads report how many
// bytes arrived, so a record cut short by the end of the data is seen as a short read, not garbage.
#include "platform/DrawingTypes.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace tw {

// The size of the blocks a reader reads ahead and a writer gathers before asking the device.
inline constexpr size_t kStreamBlockSize = 64 * 1024;

class BinaryReader {
public:
    // Whether each read asks the device, or bytes come from blocks read ahead: a whole document read field
    // by field would otherwise pay the device's cost for every field. A sequential device is always read
    // through, since reading ahead could wait for bytes the caller never asks for.
    enum Buffering : bool { kReadThrough = false, kReadInBlocks = true };

    explicit BinaryReader(QIODevice& device, Buffering buffering = kReadThrough);
    BinaryReader(const BinaryReader&) = delete;
    BinaryReader& operator=(const BinaryReader&) = delete;

    // Reads up to size bytes; returns the count read (0 at the end, never negative).
    int64_t Read(void* data, int64_t size);
    // Skips up to size bytes; returns the count skipped.
    int64_t Skip(int64_t size);

    // Each typed read is true only when every byte of the value arrived.
    bool ReadU8(uint8_t& v) { return ReadLE(v); }
    bool ReadI8(int8_t& v) { return ReadLE(v); }
    bool ReadU16(uint16_t& v) { return ReadLE(v); }
    bool ReadI16(int16_t& v) { return ReadLE(v); }
    bool ReadU32(uint32_t& v) { return ReadLE(v); }
    bool ReadI32(int32_t& v) { return ReadLE(v); }
    bool ReadF32(float& v);
    bool ReadF64(double& v);
    // Exactly size bytes into a string (CP949 text fields, opaque blocks).
    bool ReadBytes(std::string& out, int64_t size);

    // The reader's position: the device's, less what was read ahead and not yet taken.
    int64_t Position() const { return m_device.pos() - int64_t(m_end - m_at); }
    bool Seek(int64_t pos);
    bool AtEnd() const { return m_at == m_end && m_device.atEnd(); }
    int64_t Size() const { return m_device.size(); }
    // The device, standing at the reader's position: bytes read ahead are given back first.
    QIODevice& Device();

private:
    template <typename T> bool ReadLE(T& v)
    {
        unsigned char raw[sizeof(T)];
        if (m_end - m_at >= sizeof(T)) {
            std::memcpy(raw, m_block.get() + m_at, sizeof(T));
            m_at += sizeof(T);
        } else if (Read(raw, sizeof(T)) != int64_t(sizeof(T))) {
            return false;
        }
        v = qFromLittleEndian<T>(raw);
        return true;
    }
    void DropReadAhead();
    QIODevice& m_device;
    std::unique_ptr<char[]> m_block; // only when reading in blocks
    size_t m_at = 0;                 // the next byte of the block to take
    size_t m_end = 0;                // the bytes of the block read from the device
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
    bool WriteU8(uint8_t v) { return WriteLE(v); }
    bool WriteI8(int8_t v) { return WriteLE(v); }
    bool WriteU16(uint16_t v) { return WriteLE(v); }
    bool WriteI16(int16_t v) { return WriteLE(v); }
    bool WriteU32(uint32_t v) { return WriteLE(v); }
    bool WriteI32(int32_t v) { return WriteLE(v); }
    bool WriteF32(float v);
    bool WriteF64(double v);
    bool WriteBytes(const std::string& bytes) { return Write(bytes.data(), int64_t(bytes.size())); }
    // A fixed-width text field: the bytes, cut or padded with zeros to width.
    bool WriteFixed(const std::string& text, int64_t width);

    int64_t Position() const { return m_device.pos() + int64_t(m_gathered); }
    bool Seek(int64_t pos) { return Flush() && m_device.seek(pos); }
    QIODevice& Device()
    {
        Flush();
        return m_device;
    }

private:
    template <typename T> bool WriteLE(T v)
    {
        unsigned char raw[sizeof(T)];
        qToLittleEndian<T>(v, raw);
        // Most fields go straight into room left in the block; the rest takes the general road.
        if (m_gathered + sizeof(T) <= kStreamBlockSize && m_block && !m_failed) {
            std::memcpy(m_block.get() + m_gathered, raw, sizeof(T));
            m_gathered += sizeof(T);
            return true;
        }
        return Write(raw, sizeof(T));
    }
    QIODevice& m_device;
    std::unique_ptr<char[]> m_block; // only when writing in blocks
    size_t m_gathered = 0;           // the bytes of the block not yet handed to the device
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
