/*
 * Writes and reads strings that carry their own length prefix. ReadPrefix settles the length and
 * whether the characters are wide, and ReadArchiveString then checks that length against the data
 * left before reading the characters. Both writers share WriteLength, the wide one after putting
 * its marker in front.
 */
#include "platform/ArchiveString.h"

#include "platform/TextCodec.h"

#include <QtEndian>

namespace tw {
namespace {

constexpr uint8_t kLongerLength = 0xFF;
constexpr uint16_t kWideMarker = 0xFFFE;
constexpr uint16_t kLongLength = 0xFFFF;

bool WriteLength(BinaryWriter& out, uint32_t length)
{
    // 255 announces a longer length, so 254 is the largest length in one byte.
    if (length < kLongerLength)
        return out.WriteU8(uint8_t(length));
    if (!out.WriteU8(kLongerLength))
        return false;
    // 65533 is the largest length in 16 bits. 65534 would read back as the wide marker and 65535
    // as the sign of a 32-bit length, so both take the long form.
    if (length < kWideMarker)
        return out.WriteU16(uint16_t(length));
    return out.WriteU16(kLongLength) && out.WriteU32(length);
}

// The length after the first byte of 0xFF and a 16-bit word that is no wide marker.
std::optional<uint32_t> ReadLongerLength(BinaryReader& in, uint16_t word)
{
    if (word != kLongLength)
        return word;
    uint32_t length = 0;
    if (!in.ReadU32(length))
        return std::nullopt;
    return length;
}

struct Prefix {
    // Counts bytes for a narrow string and UTF-16 units for a wide one.
    uint32_t length = 0;
    bool wide = false;
};

std::optional<Prefix> ReadPrefix(BinaryReader& in)
{
    uint8_t first = 0;
    if (!in.ReadU8(first))
        return std::nullopt;
    if (first != kLongerLength)
        return Prefix{first, false};
    uint16_t word = 0;
    if (!in.ReadU16(word))
        return std::nullopt;
    if (word != kWideMarker) {
        const std::optional<uint32_t> length = ReadLongerLength(in, word);
        return length ? std::optional<Prefix>(Prefix{*length, false}) : std::nullopt;
    }
    if (!in.ReadU8(first))
        return std::nullopt;
    if (first != kLongerLength)
        return Prefix{first, true};
    // After the marker the same length forms follow, but a second marker is refused.
    if (!in.ReadU16(word) || word == kWideMarker)
        return std::nullopt;
    const std::optional<uint32_t> length = ReadLongerLength(in, word);
    return length ? std::optional<Prefix>(Prefix{*length, true}) : std::nullopt;
}

} // namespace

bool WriteArchiveString(BinaryWriter& out, const QString& text)
{
    const std::string bytes = ToAnsi(text);
    return WriteLength(out, uint32_t(bytes.size())) && out.WriteBytes(bytes);
}

bool WriteWideArchiveString(BinaryWriter& out, const QString& text)
{
    // The size counts UTF-16 units, so a character outside the basic plane counts as two.
    if (!out.WriteU8(kLongerLength) || !out.WriteU16(kWideMarker) || !WriteLength(out, uint32_t(text.size())))
        return false;
    for (const QChar unit : text)
        if (!out.WriteU16(unit.unicode()))
            return false;
    return true;
}

std::optional<QString> ReadArchiveString(BinaryReader& in)
{
    const std::optional<Prefix> prefix = ReadPrefix(in);
    if (!prefix)
        return std::nullopt;
    // Widened before doubling, since a 32-bit product could overflow.
    const int64_t size = int64_t(prefix->length) * (prefix->wide ? 2 : 1);
    // A length beyond the data is damage, not a reason to allocate.
    if (size > in.Device().bytesAvailable())
        return std::nullopt;
    std::string bytes;
    if (!in.ReadBytes(bytes, size))
        return std::nullopt;
    if (!prefix->wide)
        return FromAnsi(bytes);
    QString text(qsizetype(prefix->length), Qt::Uninitialized);
    for (uint32_t i = 0; i < prefix->length; ++i)
        text[qsizetype(i)] = QChar(qFromLittleEndian<uint16_t>(bytes.data() + 2 * i));
    return text;
}

} // namespace tw
