/*
 * Reads and writes little-endian numbers, byte runs and logical fonts on a QIODevice, optionally
 * through a block in memory. A buffered reader runs ahead of its logical position, so handing out
 * the device or seeking outside the block first moves the device back. A buffered writer gathers
 * small writes, which reach the device when the block is full, on Flush or on destruction.
 */
#include "platform/BinaryStream.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace tw {

BinaryReader::BinaryReader(QIODevice& device, Buffering buffering) : m_device(device)
{
    // Giving back bytes read ahead needs a seek, which a sequential device cannot do, so such a
    // device is read without a block.
    if (buffering == kReadInBlocks && !device.isSequential())
        m_block = std::make_unique<char[]>(kStreamBlockSize);
}

// Returns the number of bytes delivered, which is less than size at the end of the data; a device
// error counts as zero bytes. With 10 bytes left in the block and 30 wanted, the 10 are copied,
// the block is refilled and 20 more follow.
int64_t BinaryReader::Read(void* data, int64_t size)
{
    if (size <= 0)
        return 0;
    auto* out = static_cast<char*>(data);
    int64_t done = 0;
    if (m_block) {
        const size_t taken = std::min(m_end - m_at, size_t(size));
        std::memcpy(out, m_block.get() + m_at, taken);
        m_at += taken;
        done = int64_t(taken);
        if (done == size)
            return done;
        // The block is used up. A read smaller than a block fills it again; a larger one goes straight on.
        if (size - done < int64_t(kStreamBlockSize)) {
            const qint64 got = m_device.read(m_block.get(), int64_t(kStreamBlockSize));
            m_at = 0;
            m_end = got < 0 ? 0 : size_t(got);
            const size_t rest = std::min(m_end, size_t(size - done));
            std::memcpy(out + done, m_block.get(), rest);
            m_at = rest;
            return done + int64_t(rest);
        }
        // The direct read below moves the device past the block, and Seek relies on the device
        // standing at the block's end, so the block is emptied first.
        m_at = m_end = 0;
    }
    const qint64 got = m_device.read(out + done, size - done);
    return done + (got < 0 ? 0 : got);
}

int64_t BinaryReader::Skip(int64_t size)
{
    if (size <= 0)
        return 0;
    if (!m_device.isSequential()) {
        // Limited to what is left, so that the result is the true distance: at 90 of 100 bytes,
        // skipping 20 returns 10.
        const int64_t available = std::max<int64_t>(0, Size() - Position());
        const int64_t step = std::min(size, available);
        return Seek(Position() + step) ? step : 0;
    }
    const qint64 skipped = m_device.skip(size);
    return skipped < 0 ? 0 : skipped;
}

bool BinaryReader::Seek(int64_t pos)
{
    if (m_block) {
        // Within the block read last, moving is only moving in the block.
        const int64_t blockStart = m_device.pos() - int64_t(m_end);
        if (pos >= blockStart && pos <= blockStart + int64_t(m_end)) {
            m_at = size_t(pos - blockStart);
            return true;
        }
        // A seek the device refuses leaves the reader where it stood.
        DropReadAhead();
    }
    return m_device.seek(pos);
}

QIODevice& BinaryReader::Device()
{
    DropReadAhead();
    return m_device;
}

void BinaryReader::DropReadAhead()
{
    if (m_end == 0)
        return;
    // Taken before the indexes are cleared, because they are part of working out the position.
    const int64_t position = Position();
    m_at = m_end = 0;
    m_device.seek(position);
}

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
        // What did arrive stays in out: a claimed 3 MiB with 10 bytes present allocates one chunk,
        // is cut to 10 bytes and returns false.
        if (got != want) {
            out.resize(old + size_t(got));
            return false;
        }
    }
    return true;
}

BinaryWriter::BinaryWriter(QIODevice& device, Buffering buffering) : m_device(device)
{
    if (buffering == kWriteInBlocks)
        m_block = std::make_unique<char[]>(kStreamBlockSize);
}

BinaryWriter::~BinaryWriter()
{
    // The result is lost here; a caller that needs to know whether the last bytes were written
    // calls Flush itself first.
    Flush();
}

bool BinaryWriter::Flush()
{
    // A failure sticks: later calls write nothing more and go on returning false, and the gathered
    // bytes are dropped.
    if (m_gathered != 0 && !m_failed)
        m_failed = m_device.write(m_block.get(), int64_t(m_gathered)) != int64_t(m_gathered);
    m_gathered = 0;
    return !m_failed;
}

bool BinaryWriter::Write(const void* data, int64_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    if (!m_block)
        return size <= 0 || m_device.write(bytes, size) == size;
    if (m_failed)
        return false;
    if (size <= 0)
        return true;
    // Earlier bytes go out before a write that does not fit, which keeps the order. A write larger
    // than a whole block then goes straight to the device.
    if (m_gathered + size_t(size) > kStreamBlockSize && !Flush())
        return false;
    if (size_t(size) > kStreamBlockSize) {
        m_failed = m_device.write(bytes, size) != size;
        return !m_failed;
    }
    std::memcpy(m_block.get() + m_gathered, bytes, size_t(size));
    m_gathered += size_t(size);
    return true;
}

bool BinaryWriter::WriteF32(float v) { return WriteLE(std::bit_cast<uint32_t>(v)); }
bool BinaryWriter::WriteF64(double v) { return WriteLE(std::bit_cast<uint64_t>(v)); }

bool BinaryWriter::WriteFixed(const std::string& text, int64_t width)
{
    if (width <= 0)
        return true;
    // Short text is padded with zeros and long text is cut without a terminator: at width 4, "ab"
    // gets two zeros and "abcdef" becomes "abcd".
    std::vector<char> field(size_t(width), '\0');
    std::memcpy(field.data(), text.data(), std::min<size_t>(text.size(), size_t(width)));
    return Write(field.data(), width);
}

bool WriteLogFont(BinaryWriter& out, const LogFont& f)
{
    // The order of the fields is the record's layout and must match ReadLogFont.
    return out.WriteI32(f.height) && out.WriteI32(f.width) && out.WriteI32(f.escapement) &&
           out.WriteI32(f.orientation) && out.WriteI32(f.weight) && out.WriteU8(f.italic) && out.WriteU8(f.underline) &&
           out.WriteU8(f.strikeOut) && out.WriteU8(f.charSet) && out.WriteU8(f.outPrecision) &&
           out.WriteU8(f.clipPrecision) && out.WriteU8(f.quality) && out.WriteU8(f.pitchAndFamily) &&
           out.Write(f.faceName, LogFont::kFaceSize);
}

bool ReadLogFont(BinaryReader& in, LogFont& f)
{
    // Reads straight into f, so a short read leaves it partly filled.
    return in.ReadI32(f.height) && in.ReadI32(f.width) && in.ReadI32(f.escapement) && in.ReadI32(f.orientation) &&
           in.ReadI32(f.weight) && in.ReadU8(f.italic) && in.ReadU8(f.underline) && in.ReadU8(f.strikeOut) &&
           in.ReadU8(f.charSet) && in.ReadU8(f.outPrecision) && in.ReadU8(f.clipPrecision) && in.ReadU8(f.quality) &&
           in.ReadU8(f.pitchAndFamily) && in.Read(f.faceName, LogFont::kFaceSize) == LogFont::kFaceSize;
}

} // namespace tw
