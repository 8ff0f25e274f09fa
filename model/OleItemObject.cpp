#include "model/OleItemObject.h"

#include "model/MapViewServices.h"
#include "platform/BinaryStream.h"
#include "platform/DeviceContext.h"
#include "platform/TextCodec.h"

#include <QtEndian>
#include <memory>

namespace {

// The stream of an embedded object's storage that names its type starts with this header: a version
// mark, a reserved value of -1 and the class id; the type name follows as a length-prefixed string.
constexpr char kTypeStreamMark[] = "\x01\x00\xFE\xFF\x03\x0A\x00\x00\xFF\xFF\xFF\xFF";
constexpr size_t kTypeStreamMarkSize = sizeof kTypeStreamMark - 1;
constexpr size_t kTypeNameOffset = kTypeStreamMarkSize + 16;
constexpr uint32_t kLongestTypeName = 80;

// The placeholder's colours.
constexpr tw::ColorRef kPlaceholderFill = 0xF0F0F0;
constexpr tw::ColorRef kPlaceholderEdge = 0x808080;
constexpr tw::ColorRef kPlaceholderText = 0x404040;

int32_t Int32At(const std::string& bytes, size_t at)
{
    return qFromLittleEndian<int32_t>(bytes.data() + at);
}

} // namespace

COleItemObject::COleItemObject(MapViewServices* ownerView, CMapObject* ownerTopic)
{
    kind = KIND_OLE_ITEM;
    view = ownerView;
    owner = ownerTopic;
}

int32_t COleItemObject::ReadRecord(tw::BinaryReader& in)
{
    int32_t length = 0;
    in.ReadI32(length); // a length cut short is an empty one
    if (length < 0)
        return -1;
    const bool kept = view && view->GetDocumentFile();
    if (!kept) {
        if (length < 1)
            return 0;
        return in.Skip(length) == length ? 1 : -1;
    }
    std::string data;
    if (length > in.Device().size() - in.Position() || !in.ReadBytes(data, length))
        return -1;
    itemData = std::move(data);
    // The item's fields close its data; without them the item could not have been read.
    if (!Fields()) {
        itemData.clear();
        return -1;
    }
    if (owner)
        SetRect(owner->rect.left, owner->rect.top, owner->rect.right, owner->rect.bottom);
    baseRect = rect;
    return length;
}

int32_t COleItemObject::WriteRecord(tw::BinaryWriter& out)
{
    // An item without data leaves a record of length 0 and fails, so that its topic reports it.
    if (!out.WriteI16(int16_t(kind)) || !out.WriteI32(int32_t(itemData.size())) || itemData.empty())
        return 0;
    return out.WriteBytes(itemData) ? 1 : 0;
}

void COleItemObject::CloneInto(CMapObject* topic)
{
    CObjectList* parts = topic ? topic->GetPartList() : nullptr;
    if (!parts)
        return;
    auto copy = std::make_unique<COleItemObject>(view, topic);
    copy->itemData = itemData;
    copy->CopyGeometry(*this);
    parts->AddUnique(copy.release());
}

std::optional<COleItemObject::ItemFields> COleItemObject::Fields() const
{
    if (itemData.size() < size_t(kItemFieldsSize))
        return std::nullopt;
    const size_t at = itemData.size() - kItemFieldsSize;
    if (qFromLittleEndian<int16_t>(itemData.data() + at) != kItemMarker)
        return std::nullopt;
    const auto pair = [this, at](int index) {
        const size_t field = at + 2 + size_t(index) * 8;
        return std::pair{Int32At(itemData, field), Int32At(itemData, field + 4)};
    };
    ItemFields fields;
    fields.position = {pair(0).first, pair(0).second};
    fields.iconDisplaySize = {pair(1).first, pair(1).second};
    fields.iconExtent = {pair(2).first, pair(2).second};
    fields.contentDisplaySize = {pair(3).first, pair(3).second};
    fields.contentExtent = {pair(4).first, pair(4).second};
    return fields;
}

std::string COleItemObject::TypeName() const
{
    const size_t mark = itemData.find(std::string_view(kTypeStreamMark, kTypeStreamMarkSize));
    if (mark == std::string::npos || mark + kTypeNameOffset + 4 > itemData.size())
        return {};
    const uint32_t length = qFromLittleEndian<uint32_t>(itemData.data() + mark + kTypeNameOffset);
    const size_t text = mark + kTypeNameOffset + 4;
    if (length < 2 || length > kLongestTypeName || text + length > itemData.size())
        return {};
    // The stored length counts the terminating zero; a name of other bytes than text is none.
    const std::string name = itemData.substr(text, length - 1);
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return {};
    return name;
}

void COleItemObject::Draw(tw::DeviceContext& dc, int32_t x, int32_t y)
{
    tw::Rect r = rect;
    r.Offset(-x, -y);
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    dc.FillSolidRect(r, kPlaceholderFill);
    const tw::LogPen edge{tw::PS_SOLID, 1, kPlaceholderEdge};
    const tw::LogPen oldPen = dc.SelectPen(edge);
    const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeNullBrush());
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    const std::string name = TypeName();
    if (name.empty())
        return;
    const tw::ColorRef oldColor = dc.SetTextColor(kPlaceholderText);
    const int32_t oldMode = dc.SetBkMode(tw::TRANSPARENT);
    const uint32_t oldAlign = dc.SetTextAlign(tw::TA_CENTER | tw::TA_BASELINE);
    dc.ExtTextOut(r.CenterPoint().x, r.CenterPoint().y, tw::ETO_CLIPPED, &r, name, nullptr);
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
}
