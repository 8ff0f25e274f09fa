/*
 * Stores the schedule settings field by field in a fixed order and converts them to and from a
 * byte image. Write and Read have to name the same fields in the same order and width. ToBytes and
 * FromBytes run that pair over a memory buffer, so the image has the same layout as the file.
 */
#include "sheet/ScheduleViewSettings.h"

#include "platform/BinaryStream.h"

#include <QBuffer>

#include <algorithm>

bool CScheduleColumn::Write(tw::BinaryWriter& out) const
{
    // The title goes out at its full 32 bytes, whatever its text length; with four 32-bit fields
    // that makes 48.
    return out.Write(title.data(), kTitleSize) && out.WriteI32(width) && out.WriteI32(format) &&
           out.WriteI32(kind) && out.WriteI32(flags);
}

bool CScheduleColumn::Read(tw::BinaryReader& in)
{
    // Fields are filled in place, so a failure can leave the column partly read; the settings'
    // Read avoids that by reading into a temporary.
    return in.Read(title.data(), kTitleSize) == kTitleSize && in.ReadI32(width) && in.ReadI32(format) &&
           in.ReadI32(kind) && in.ReadI32(flags);
}

bool CScheduleViewSettings::Write(tw::BinaryWriter& out) const
{
    // The parts add up to kSize: 16 bytes here, 5 × 48 for the columns, 8 for two colours, 12 for
    // the tiers and 148 for the rest, 424 in all.
    if (!out.WriteI32(size) || !out.WriteI32(panesShown) || !out.WriteI32(listWidth) || !out.WriteI32(upperHeight))
        return false;
    for (const CScheduleColumn& column : columns)
        if (!column.Write(out))
            return false;
    if (!out.WriteU32(centralColor) || !out.WriteU32(firstLevelColor))
        return false;
    for (int32_t tier : tiers)
        if (!out.WriteI32(tier))
            return false;
    return out.WriteI32(hLineType) && out.Write(reserved.data(), kReservedSize) && out.WriteU32(headerTextColor) &&
           out.WriteU32(headerBackColor) && out.WriteU32(hLineColor) && out.WriteI32(vLineType) &&
           out.WriteU32(vLineColor) && out.Write(tailReserved.data(), kTailReservedSize);
}

bool CScheduleViewSettings::Read(tw::BinaryReader& in)
{
    // Everything is read into this copy and assigned only after the last field has arrived, which
    // keeps the current settings intact on failure.
    CScheduleViewSettings read;
    if (!in.ReadI32(read.size) || !in.ReadI32(read.panesShown) || !in.ReadI32(read.listWidth) ||
        !in.ReadI32(read.upperHeight))
        return false;
    for (CScheduleColumn& column : read.columns)
        if (!column.Read(in))
            return false;
    if (!in.ReadU32(read.centralColor) || !in.ReadU32(read.firstLevelColor))
        return false;
    for (int32_t& tier : read.tiers)
        if (!in.ReadI32(tier))
            return false;
    if (!in.ReadI32(read.hLineType) || in.Read(read.reserved.data(), kReservedSize) != kReservedSize ||
        !in.ReadU32(read.headerTextColor) || !in.ReadU32(read.headerBackColor) || !in.ReadU32(read.hLineColor) ||
        !in.ReadI32(read.vLineType) || !in.ReadU32(read.vLineColor) ||
        in.Read(read.tailReserved.data(), kTailReservedSize) != kTailReservedSize)
        return false;
    *this = read;
    return true;
}

std::array<uint8_t, CScheduleViewSettings::kSize> CScheduleViewSettings::ToBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    Write(out);
    std::array<uint8_t, kSize> image = {};
    // Copies no more than either side holds; after a shorter output the rest of the image stays
    // zero.
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), kSize), image.begin());
    return image;
}

CScheduleViewSettings CScheduleViewSettings::FromBytes(const std::array<uint8_t, kSize>& bytes)
{
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), kSize);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    CScheduleViewSettings settings;
    // Read changes nothing on failure, so the result would then be default settings.
    settings.Read(in);
    return settings;
}
