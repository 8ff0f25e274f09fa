/*
 * Stores and loads a label's text format field by field, so structure padding never reaches the
 * record. Write and Read must keep the same field order and widths, which add up to kSize.
 */
#include "model/TextFormatBlock.h"

#include "platform/BinaryStream.h"
#include "platform/TextCodec.h"


std::string TextFormatBlock::Face() const
{
    return tw::FieldText(faceName.data(), kFaceSize);
}

void TextFormatBlock::SetFace(const std::string& face)
{
    tw::SetFieldText(faceName.data(), kFaceSize, face);
}

bool TextFormatBlock::Write(tw::BinaryWriter& out) const
{
    return out.WriteI32(height) && out.WriteU8(style) && out.WriteU32(textColor) && out.WriteU32(backColor) &&
           out.WriteU8(transparent) && out.Write(faceName.data(), kFaceSize) && out.WriteI32(flags);
}

bool TextFormatBlock::Read(tw::BinaryReader& in)
{
    // The face compares a byte count because Read reports how much it got.
    return in.ReadI32(height) && in.ReadU8(style) && in.ReadU32(textColor) && in.ReadU32(backColor) &&
           in.ReadU8(transparent) && in.Read(faceName.data(), kFaceSize) == kFaceSize && in.ReadI32(flags);
}
