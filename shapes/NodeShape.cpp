/*
 * Holds a node shape's values and moves them to and from its record and other shapes. A record
 * body is 44 little-endian bytes, followed by a 20-byte gradient when the gradient is on.
 * WriteRecord puts a prefix before the body, while ReadRecord expects that prefix to have been
 * read already. Orientation is handled apart from the other values, so CopyValues leaves it alone
 * and CopyFrom carries it over.
 */
#include "shapes/NodeShape.h"

#include "platform/BinaryStream.h"
#include "platform/SystemColors.h"
#include "shapes/Orientation.h"

#include <QtEndian>
#include <cstring>

namespace {

// Offsets inside the 44-byte body.
enum BodyOffset {
    // These offsets are the stored format, so moving one makes existing records unreadable. The
    // rectangle takes four int32 values, 4 to 19, and the fields from the fill style on are two
    // bytes each, ending at 44.
    BODY_KIND = 0,
    BODY_RECT = 4,
    BODY_LINE_COLOR = 20,
    BODY_FILL_COLOR = 24,
    BODY_LINE_WIDTH = 28,
    BODY_LINE_STYLE = 32,
    BODY_FILL_STYLE = 36,
    BODY_ORIENTATION = 38,
    BODY_FLAGS = 40,
    BODY_EXTRA_LENGTH = 42,
};

// Converts byte by byte order, so records are the same on any host.
template <typename T> void Put(unsigned char* body, int offset, T value) { qToLittleEndian<T>(value, body + offset); }
template <typename T> T Get(const unsigned char* body, int offset) { return qFromLittleEndian<T>(body + offset); }

} // namespace

CNodeShape::CNodeShape(MapViewServices* ownerView, CMapObject* ownerTopic)
{
    kind = KIND_NODE_SHAPE;
    view = ownerView;
    owner = ownerTopic;
    rect = {0, 0, 24, 24};
    lineColor = tw::SystemColor(tw::SystemColorRole::WindowText);
    fillColor = tw::SystemColor(tw::SystemColorRole::Window);
}

int32_t CNodeShape::GetRecordSize() const
{
    // Gives 44 without a gradient and 64 with one.
    return gradient[0] != 0 ? kBodySize + kGradientSize : kBodySize;
}

bool CNodeShape::WriteBody(tw::BinaryWriter& out, uint16_t flags, uint16_t extraLength) const
{
    unsigned char body[kBodySize] = {};
    Put<int32_t>(body, BODY_KIND, shapeKind);
    Put<int32_t>(body, BODY_RECT, rect.left);
    Put<int32_t>(body, BODY_RECT + 4, rect.top);
    Put<int32_t>(body, BODY_RECT + 8, rect.right);
    Put<int32_t>(body, BODY_RECT + 12, rect.bottom);
    Put<uint32_t>(body, BODY_LINE_COLOR, lineColor);
    Put<uint32_t>(body, BODY_FILL_COLOR, fillColor);
    Put<int32_t>(body, BODY_LINE_WIDTH, lineWidth);
    Put<int32_t>(body, BODY_LINE_STYLE, lineStyle);
    // Stored in 16 bits and read back as signed, so the negative kFillSolid and kFillNone survive.
    Put<int16_t>(body, BODY_FILL_STYLE, int16_t(fillStyle));
    Put<uint16_t>(body, BODY_ORIENTATION, orientation);
    Put<uint16_t>(body, BODY_FLAGS, flags);
    Put<uint16_t>(body, BODY_EXTRA_LENGTH, extraLength);
    return out.Write(body, kBodySize);
}

int32_t CNodeShape::WriteRecord(tw::BinaryWriter& out)
{
    const bool withGradient = gradient[0] != 0;
    // The chain stops at the first failed write. The kind is written twice, once in the prefix and
    // again in the body.
    bool ok = out.WriteI16(KIND_NODE_SHAPE) && out.WriteI32(GetRecordSize()) && out.WriteI32(shapeKind) &&
              WriteBody(out, withGradient ? kFlagGradient : 0, withGradient ? kGradientSize : 0);
    for (size_t i = 0; ok && withGradient && i < gradient.size(); ++i)
        ok = out.WriteI32(gradient[i]);
    if (!ok)
        return 0;
    // Counts body and gradient but not the ten prefix bytes; 0 stands for failure.
    return withGradient ? kBodySize + kGradientSize : kBodySize;
}

bool CNodeShape::ReadBody(tw::BinaryReader& in, uint16_t& flags, uint16_t& extraLength)
{
    unsigned char body[kBodySize] = {};
    if (in.Read(body, kBodySize) != kBodySize)
        return false;
    shapeKind = Get<int32_t>(body, BODY_KIND);
    const tw::Rect stored{Get<int32_t>(body, BODY_RECT), Get<int32_t>(body, BODY_RECT + 4),
                          Get<int32_t>(body, BODY_RECT + 8), Get<int32_t>(body, BODY_RECT + 12)};
    // Checked before SetRect and SetBaseRect, so a rectangle that fails the test reaches neither.
    if (!tw::IsMapRect(stored))
        return false;
    SetRect(stored.left, stored.top, stored.right, stored.bottom);
    SetBaseRect(stored.left, stored.top, stored.right, stored.bottom);
    lineColor = Get<uint32_t>(body, BODY_LINE_COLOR);
    fillColor = Get<uint32_t>(body, BODY_FILL_COLOR);
    lineWidth = Get<int32_t>(body, BODY_LINE_WIDTH);
    lineStyle = Get<int32_t>(body, BODY_LINE_STYLE);
    fillStyle = Get<int16_t>(body, BODY_FILL_STYLE);
    const uint8_t storedOrientation = uint8_t(Get<uint16_t>(body, BODY_ORIENTATION));
    // An unknown state falls back to 0, the default orientation.
    orientation = storedOrientation < kOrientationStates ? storedOrientation : 0;
    flags = Get<uint16_t>(body, BODY_FLAGS);
    extraLength = Get<uint16_t>(body, BODY_EXTRA_LENGTH);
    return true;
}

int32_t CNodeShape::ReadRecord(tw::BinaryReader& in, int32_t bodySize)
{
    uint16_t flags = 0;
    uint16_t extraLength = 0;
    if (bodySize < kBodySize || !ReadBody(in, flags, extraLength))
        return -1;
    int32_t consumed = kBodySize;
    // For bodySize 70 with the gradient flag and an extra length of 26, the gradient raises
    // consumed to 64 and leaves 6 to skip, so the result is 70. A flag with fewer than 20 extra
    // bytes reads no gradient.
    int32_t extra = extraLength;
    if ((flags & kFlagGradient) && extra >= kGradientSize) {
        if (bodySize - consumed < kGradientSize)
            return -1;
        // Read into a local block first, so a read that breaks off leaves the current gradient as
        // it was.
        GradientBlock block{};
        for (int32_t& value : block)
            if (!in.ReadI32(value))
                return -1;
        gradient = block;
        consumed += kGradientSize;
        extra -= kGradientSize;
    }
    // Bytes a later version added after the body are skipped, and count as read.
    if (extra > bodySize - consumed || in.Skip(extra) != extra)
        return -1;
    return consumed + extra;
}

void CNodeShape::CopyValues(const CMapObject& other)
{
    CMapObject::CopyValues(other);
    // A source that is no node shape gives just the values CMapObject copies.
    const auto* source = dynamic_cast<const CNodeShape*>(&other);
    if (!source)
        return;
    shapeKind = source->shapeKind;
    lineColor = source->lineColor;
    fillColor = source->fillColor;
    lineWidth = source->lineWidth;
    lineStyle = source->lineStyle;
    fillStyle = source->fillStyle;
    gradient = source->gradient;
}

CNodeShape& CNodeShape::CopyFrom(const CNodeShape& source)
{
    // CopyValues is virtual, so a derived shape's own version runs here too.
    CopyValues(source);
    orientation = source.orientation;
    return *this;
}

void CNodeShape::ComposeOrientation(uint8_t command)
{
    // Combines the command with the present state, whereas SetOrientation replaces the state
    // outright.
    orientation = ComposeOrientationState(orientation, command);
}

void CNodeShape::SetOrientation(uint8_t state)
{
    // Stored as given, so the caller must pass a state below kOrientationStates.
    orientation = state;
}
