/*
 * Converts the document header between its fields and its fixed 148-byte file form. Write sets the
 * field order and FromBytes reads in that same order, so a change to one must be made in the
 * other. ToBytes runs Write into memory, and FromBytes starts from that image so that a short
 * header leaves the later fields alone.
 */
#include "sheet/DocFileHeader.h"

#include "platform/BinaryStream.h"
#include "platform/TextCodec.h"

#include <QBuffer>
#include <algorithm>
#include <cstring>

CDocFileHeader::CDocFileHeader()
{
    StampSignature();
}

std::string CDocFileHeader::SignatureText() const
{
    return tw::FieldText(signature.data(), kSignatureSize);
}

bool CDocFileHeader::HasKnownSignature() const
{
    const std::string text = SignatureText();
    return text == kSignature || text == kOlderSignature;
}

void CDocFileHeader::StampSignature()
{
    // 13 characters and the zero fill 14 of the 24 bytes; a longer signature must still leave room
    // for the zero.
    const size_t length = std::strlen(kSignature);
    std::copy_n(kSignature, length, signature.begin());
    signature[length] = '\0';
}

bool CDocFileHeader::Write(tw::BinaryWriter& out) const
{
    // The chain stops at the first failed write. The widths add up to kSize: opaque starts at byte
    // 76 and furtherStyleRecordCount sits at 127.
    return out.WriteI32(size) && out.Write(signature.data(), kSignatureSize) && out.WriteF32(version) &&
           out.WriteF32(subVersion) && out.WriteI32(formatVersion) && out.WriteI32(reserved40) &&
           out.WriteU8(styleRecordCount) && out.WriteU8(blockFlags) &&
           out.Write(reserved46.data(), int64_t(reserved46.size())) && out.WriteI32(moveLocked) &&
           out.WriteI32(canvasWidth) && out.WriteI32(canvasHeight) && out.WriteI32(screenWidth) &&
           out.WriteI32(screenHeight) && out.Write(opaque.data(), kOpaqueSize) &&
           out.WriteU8(furtherStyleRecordCount) && out.Write(reserved128.data(), int64_t(reserved128.size()));
}

std::array<char, CDocFileHeader::kSize> CDocFileHeader::ToBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    Write(out);
    // Zero-filled first, so bytes that were not produced read as zero.
    std::array<char, kSize> result = {};
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), kSize), result.begin());
    return result;
}

void CDocFileHeader::FromBytes(const char* bytes, int32_t count)
{
    std::array<char, kSize> merged = ToBytes();
    // With count 100, bytes 0 to 99 are replaced, which covers the first 24 bytes of opaque; the
    // rest keeps its current values. A negative count copies nothing.
    std::copy_n(bytes, std::clamp(count, 0, kSize), merged.begin());
    // fromRawData does not copy, so merged has to outlive the reads below.
    QByteArray data = QByteArray::fromRawData(merged.data(), kSize);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    // All 148 bytes are there, so no read can come up short.
    in.ReadI32(size);
    in.Read(signature.data(), kSignatureSize);
    in.ReadF32(version);
    in.ReadF32(subVersion);
    in.ReadI32(formatVersion);
    in.ReadI32(reserved40);
    in.ReadU8(styleRecordCount);
    in.ReadU8(blockFlags);
    in.Read(reserved46.data(), int64_t(reserved46.size()));
    in.ReadI32(moveLocked);
    in.ReadI32(canvasWidth);
    in.ReadI32(canvasHeight);
    in.ReadI32(screenWidth);
    in.ReadI32(screenHeight);
    in.Read(opaque.data(), kOpaqueSize);
    in.ReadU8(furtherStyleRecordCount);
    in.Read(reserved128.data(), int64_t(reserved128.size()));
}
