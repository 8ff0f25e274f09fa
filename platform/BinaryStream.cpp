#include "platform/BinaryStream.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace tw {

int64_t BinaryReader::Read(void* data, int64_t size)
{
    if (size <= 0)
        return 0;
    const qint64 got = m_device.read(static_cast<char*>(data), size);
    return got < 0 ? 0 : got;
}

int64_t BinaryReader::Skip(int64_t size)
{
    if (size <= 0)
        return 0;
    if (!m_device.isSequential()) {
        const int64_t available = std::max<int64_t>(0, m_device.size() - m_device.pos());
        const int64_t step = std::min(size, available);
        return m_device.seek(m_device.pos() + step) ? step : 0;
    }
    const qint64 skipped = m_device.skip(size);
    return skipped < 0 ? 0 : skipped;
}

template <typename T> bool BinaryReader::ReadLE(T& v)
{
    unsigned char raw[sizeof(T)];
    if (Read(raw, sizeof(T)) != int64_t(sizeof(T)))
        return false;
    v = qFromLittleEndian<T>(raw);
    return true;
}

bool BinaryReader::ReadU8(uint8_t& v) { return ReadLE(v); }
bool BinaryReader::ReadI8(int8_t& v) { return ReadLE(v); }
bool BinaryReader::ReadU16(uint16_t& v) { return ReadLE(v); }
bool BinaryReader::ReadI16(int16_t& v) { return ReadLE(v); }
bool BinaryReader::ReadU32(uint32_t& v) { return ReadLE(v); }
bool BinaryReader::ReadI32(int32_t& v) { return ReadLE(v); }

bool BinaryReader::ReadF32(float& v)
{
    uint32_t bits = 0;
    if (!ReadLE(bits))
        return false;
    v = std::bit_cast<float>(bits);
    return true;
}

bool BinaryReader::ReadF64(double& v)
{
    uint64_t bits = 0;
    if (!ReadLE(bits))
        return false;
    v = std::bit_cast<double>(bits);
    return true;
}

bool BinaryReader::ReadBytes(std::string& out, int64_t size)
{
    if (size < 0)
        return false;
    // Grow in bounded chunks so a corrupt length cannot make us allocate more than the data holds.
    out.clear();
    constexpr int64_t chunk = 1 << 20;
    while (int64_t(out.size()) < size) {
        const int64_t want = std::min(chunk, size - int64_t(out.size()));
        const size_t old = out.size();
        out.resize(old + size_t(want));
        const int64_t got = Read(out.data() + old, want);
        if (got != want) {
            out.resize(old + size_t(got));
            return false;
        }
    }
    return true;
}

namespace {

constexpr size_t kWriteBlockSize = 64 * 1024;

} // namespace

BinaryWriter::BinaryWriter(QIODevice& device, Buffering buffering) : m_device(device), m_buffered(buffering)
{
    if (m_buffered)
        m_gathered.reserve(kWriteBlockSize);
}

BinaryWriter::~BinaryWriter()
{
    Flush();
}

bool BinaryWriter::Flush()
{
    if (!m_gathered.empty() && !m_failed)
        m_failed = m_device.write(m_gathered.data(), int64_t(m_gathered.size())) != int64_t(m_gathered.size());
    m_gathered.clear();
    return !m_failed;
}

bool BinaryWriter::Write(const void* data, int64_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    if (!m_buffered)
        return size <= 0 || m_device.write(bytes, size) == size;
    if (m_failed)
        return false;
    if (size <= 0)
        return true;
    if (m_gathered.size() + size_t(size) > kWriteBlockSize && !Flush())
        return false;
    if (size_t(size) > kWriteBlockSize) {
        m_failed = m_device.write(bytes, size) != size;
        return !m_failed;
    }
    m_gathered.append(bytes, size_t(size));
    return true;
}

template <typename T> bool BinaryWriter::WriteLE(T v)
{
    unsigned char raw[sizeof(T)];
    qToLittleEndian<T>(v, raw);
    return Write(raw, sizeof(T));
}

bool BinaryWriter::WriteU8(uint8_t v) { return WriteLE(v); }
bool BinaryWriter::WriteI8(int8_t v) { return WriteLE(v); }
bool BinaryWriter::WriteU16(uint16_t v) { return WriteLE(v); }
bool BinaryWriter::WriteI16(int16_t v) { return WriteLE(v); }
bool BinaryWriter::WriteU32(uint32_t v) { return WriteLE(v); }
bool BinaryWriter::WriteI32(int32_t v) { return WriteLE(v); }
bool BinaryWriter::WriteF32(float v) { return WriteLE(std::bit_cast<uint32_t>(v)); }
bool BinaryWriter::WriteF64(double v) { return WriteLE(std::bit_cast<uint64_t>(v)); }

bool BinaryWriter::WriteFixed(const std::string& text, int64_t width)
{
    if (width <= 0)
        return true;
    std::vector<char> field(size_t(width), '\0');
    std::memcpy(field.data(), text.data(), std::min<size_t>(text.size(), size_t(width)));
    return Write(field.data(), width);
}

bool WriteLogFont(BinaryWriter& out, const LogFont& f)
{
    return out.WriteI32(f.height) && out.WriteI32(f.width) && out.WriteI32(f.escapement) &&
           out.WriteI32(f.orientation) && out.WriteI32(f.weight) && out.WriteU8(f.italic) && out.WriteU8(f.underline) &&
           out.WriteU8(f.strikeOut) && out.WriteU8(f.charSet) && out.WriteU8(f.outPrecision) &&
           out.WriteU8(f.clipPrecision) && out.WriteU8(f.quality) && out.WriteU8(f.pitchAndFamily) &&
           out.Write(f.faceName, LogFont::kFaceSize);
}

bool ReadLogFont(BinaryReader& in, LogFont& f)
{
    return in.ReadI32(f.height) && in.ReadI32(f.width) && in.ReadI32(f.escapement) && in.ReadI32(f.orientation) &&
           in.ReadI32(f.weight) && in.ReadU8(f.italic) && in.ReadU8(f.underline) && in.ReadU8(f.strikeOut) &&
           in.ReadU8(f.charSet) && in.ReadU8(f.outPrecision) && in.ReadU8(f.clipPrecision) && in.ReadU8(f.quality) &&
           in.ReadU8(f.pitchAndFamily) && in.Read(f.faceName, LogFont::kFaceSize) == LogFont::kFaceSize;
}

} // namespace tw
