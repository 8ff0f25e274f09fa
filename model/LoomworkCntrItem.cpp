#include "model/LoomworkCntrItem.h"

#include <QtEndian>

#include <string_view>

namespace {

// The stream of an embedded object's storage that names its type starts with this header: a version
// mark, a reserved value of -1 and the class id; the type name follows as a length-prefixed string.
constexpr char kTypeStreamMark[] = "\x01\x00\xFE\xFF\x03\x0A\x00\x00\xFF\xFF\xFF\xFF";
constexpr size_t kTypeStreamMarkSize = sizeof kTypeStreamMark - 1;
constexpr size_t kTypeNameOffset = kTypeStreamMarkSize + 16;
constexpr uint32_t kLongestTypeName = 80;

// 0.01 mm to map units of 1/100 inch: 254 hundredths of a millimetre make 10 map units.
constexpr int32_t kMapUnitsPerStep = 10;
constexpr int32_t kHimetricPerStep = 254;

int32_t Int32At(const std::string& bytes, size_t at)
{
    return qFromLittleEndian<int32_t>(bytes.data() + at);
}

void AppendInt32(std::string& bytes, int32_t value)
{
    char field[4];
    qToLittleEndian(value, field);
    bytes.append(field, sizeof field);
}

} // namespace

std::optional<CLoomworkCntrItem> CLoomworkCntrItem::Load(const std::string& data)
{
    if (data.size() < size_t(kFieldsSize))
        return std::nullopt;
    const size_t at = data.size() - kFieldsSize;
    if (qFromLittleEndian<int16_t>(data.data() + at) != kMarker)
        return std::nullopt;
    const auto pair = [&data, at](int index) {
        const size_t field = at + 2 + size_t(index) * 8;
        return std::pair{Int32At(data, field), Int32At(data, field + 4)};
    };
    CLoomworkCntrItem item;
    item.libraryData = data.substr(0, at);
    item.position = {pair(0).first, pair(0).second};
    item.iconDisplaySize = {pair(1).first, pair(1).second};
    item.iconExtent = {pair(2).first, pair(2).second};
    item.contentDisplaySize = {pair(3).first, pair(3).second};
    item.contentExtent = {pair(4).first, pair(4).second};
    return item;
}

std::string CLoomworkCntrItem::Store() const
{
    std::string data = libraryData;
    char marker[2];
    qToLittleEndian(kMarker, marker);
    data.append(marker, sizeof marker);
    for (const auto& [a, b] : {std::pair{position.x, position.y}, std::pair{iconDisplaySize.cx, iconDisplaySize.cy},
                               std::pair{iconExtent.cx, iconExtent.cy},
                               std::pair{contentDisplaySize.cx, contentDisplaySize.cy},
                               std::pair{contentExtent.cx, contentExtent.cy}}) {
        AppendInt32(data, a);
        AppendInt32(data, b);
    }
    return data;
}

tw::Size CLoomworkCntrItem::GetDisplaySize() const
{
    return drawAspect == kIconAspect ? iconDisplaySize : contentDisplaySize;
}

void CLoomworkCntrItem::SetDisplaySize(int32_t cx, int32_t cy)
{
    (drawAspect == kIconAspect ? iconDisplaySize : contentDisplaySize) = {cx, cy};
}

tw::Size CLoomworkCntrItem::GetExtent() const
{
    return drawAspect == kIconAspect ? iconExtent : contentExtent;
}

void CLoomworkCntrItem::SetExtent(int32_t cx, int32_t cy)
{
    (drawAspect == kIconAspect ? iconExtent : contentExtent) = {cx, cy};
}

bool CLoomworkCntrItem::UpdateExtent(const std::optional<tw::Size>& reported)
{
    const tw::Size old = GetExtent();
    if (!reported || *reported == old)
        return false;
    const tw::Size now = *reported;
    if (old != tw::Size{}) {
        // The object was resized in its program: the topic grows or shrinks by the same ratio. No item
        // is ever active in place here, which would keep its size.
        const tw::Size shown = GetDisplaySize();
        SetDisplaySize(tw::MulDiv(shown.cx, now.cx, old.cx), -tw::MulDiv(-shown.cy, now.cy, old.cy));
    } else {
        SetDisplaySize(now.cx * kMapUnitsPerStep / kHimetricPerStep, -(now.cy * kMapUnitsPerStep / kHimetricPerStep));
    }
    SetExtent(now.cx, now.cy);
    return true;
}

tw::Rect CLoomworkCntrItem::GetItemPosition() const
{
    const tw::Size size = GetDisplaySize();
    return {position.x, position.y, position.x + size.cx, position.y + size.cy};
}

std::string CLoomworkCntrItem::TypeName() const
{
    const size_t mark = libraryData.find(std::string_view(kTypeStreamMark, kTypeStreamMarkSize));
    if (mark == std::string::npos || mark + kTypeNameOffset + 4 > libraryData.size())
        return {};
    const uint32_t length = qFromLittleEndian<uint32_t>(libraryData.data() + mark + kTypeNameOffset);
    const size_t text = mark + kTypeNameOffset + 4;
    if (length < 2 || length > kLongestTypeName || text + length > libraryData.size())
        return {};
    // The stored length counts the terminating zero; a name of other bytes than text is none.
    const std::string name = libraryData.substr(text, length - 1);
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return {};
    return name;
}
