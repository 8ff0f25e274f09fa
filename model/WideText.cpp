/*
 * Converts fixed-width UTF-16 fields to ANSI text and builds the current text-format block and
 * logical font from their wide forms. Each field goes through ReadWideText, which reads its full
 * width and then cuts the text at the first zero unit. The two record readers fill a local copy
 * and hand it over only when every part was read, so a short read leaves the caller's record
 * unchanged.
 */
#include "model/WideText.h"

#include "platform/BinaryStream.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace {

constexpr size_t kFaceUnits = tw::LogFont::kFaceSize;

} // namespace

std::string Utf16UntilNul(std::string_view raw)
{
    // An odd last byte is no whole unit and is dropped: 5 bytes give 4.
    size_t end = raw.size() & ~size_t(1);
    // Stepping by two keeps a zero pair that straddles two units from ending the text, as in the
    // bytes 41 00 00 AC.
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
        if (raw[i] == 0 && raw[i + 1] == 0) {
            end = i;
            break;
        }
    return tw::Utf16BytesToAnsi(raw.substr(0, end));
}

bool ReadWideText(tw::BinaryReader& in, size_t units, std::string& out)
{
    // The whole field is consumed even when the text ends early, so the reader stands at the next
    // field.
    std::string raw;
    if (!in.ReadBytes(raw, int64_t(units) * 2))
        return false;
    out = Utf16UntilNul(raw);
    return true;
}

bool ReadWideString(tw::BinaryReader& in, char* field, size_t width)
{
    std::string text;
    if (!ReadWideText(in, width, text))
        return false;
    tw::SetFieldText(field, width, text);
    return true;
}

bool ReadTextFormatBlockW(tw::BinaryReader& in, CLabelFormat::FileBlock& block)
{
    // Height, style bits, text and background colours and the transparent flag come first, as in the
    // current block; the face name follows wide, then the flags.
    constexpr int64_t kHeadSize = 14;
    // The block is 14 + 32 + 4 = 50 bytes here, against 14 + 64 + 4 = 82 in the file.
    constexpr size_t kFlagsOffset = kHeadSize + kFaceUnits;
    CLabelFormat::FileBlock read{};
    char face[kFaceUnits] = {};
    if (in.Read(read.data(), kHeadSize) != kHeadSize || !ReadWideString(in, face, kFaceUnits) ||
        in.Read(&read[kFlagsOffset], 4) != 4)
        return false;
    std::copy(face, face + kFaceUnits, read.begin() + kHeadSize);
    block = read;
    return true;
}

bool ReadLogFontW(tw::BinaryReader& in, tw::LogFont& font)
{
    tw::LogFont read;
    // The tests run from left to right, so their order is the file's layout: 20 bytes of integers,
    // 8 single bytes and 64 bytes of face name make 92.
    if (!in.ReadI32(read.height) || !in.ReadI32(read.width) || !in.ReadI32(read.escapement) ||
        !in.ReadI32(read.orientation) || !in.ReadI32(read.weight) || !in.ReadU8(read.italic) ||
        !in.ReadU8(read.underline) || !in.ReadU8(read.strikeOut) || !in.ReadU8(read.charSet) ||
        !in.ReadU8(read.outPrecision) || !in.ReadU8(read.clipPrecision) || !in.ReadU8(read.quality) ||
        !in.ReadU8(read.pitchAndFamily) || !ReadWideString(in, read.faceName, kFaceUnits))
        return false;
    font = read;
    return true;
}
