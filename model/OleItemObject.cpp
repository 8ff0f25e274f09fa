/*
 * Carries an embedded object's data through reading, writing and cloning, and draws a labelled box
 * in its place. Reading parses the bytes into a container item that the part owns; writing asks
 * that item for its bytes again. Drawing and extent updates work from the same item and cope with
 * its absence.
 */
#include "model/OleItemObject.h"

#include "model/MapViewServices.h"
#include "sheet/MapSheet.h"
#include "platform/BinaryStream.h"
#include "platform/DeviceContext.h"
#include "platform/TextCodec.h"

#include <QtEndian>
#include <memory>

namespace {

// The placeholder's colours.
constexpr tw::ColorRef kPlaceholderFill = 0xF0F0F0;
constexpr tw::ColorRef kPlaceholderEdge = 0x808080;
constexpr tw::ColorRef kPlaceholderText = 0x404040;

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
    // Without a document the bytes are still skipped, so the reader stands at the next record
    // afterwards.
    const bool kept = view && view->GetDocumentFile();
    if (!kept) {
        if (length < 1)
            return 0;
        return in.Skip(length) == length ? 1 : -1;
    }
    std::string data;
    // The length comes from the stream, so it is compared with the bytes left before anything is
    // read. With 100 bytes left, a length of 101 fails here.
    if (length > in.Size() - in.Position() || !in.ReadBytes(data, length))
        return -1;
    // The item's fields close its data; without them the item could not have been read.
    std::optional<CLoomworkCntrItem> item = CLoomworkCntrItem::Load(data);
    if (!item)
        return -1;
    // The old item is replaced only once the new one has parsed, so a failed read leaves the part
    // as it was.
    clientItem = std::make_unique<CLoomworkCntrItem>(std::move(*item));
    // The record holds no rectangle of its own; the part takes over its owner's, and baseRect
    // starts out equal to it.
    if (owner)
        SetRect(owner->rect.left, owner->rect.top, owner->rect.right, owner->rect.bottom);
    baseRect = rect;
    return length;
}

int32_t COleItemObject::WriteRecord(tw::BinaryWriter& out)
{
    // An item without data leaves a record of length 0 and fails, so that its topic reports it.
    const std::string data = clientItem ? clientItem->Store() : std::string();
    if (!out.WriteI16(int16_t(kind)) || !out.WriteI32(int32_t(data.size())) || data.empty())
        return 0;
    return out.WriteBytes(data) ? 1 : 0;
}

void COleItemObject::CloneInto(CMapObject* topic)
{
    CObjectList* parts = topic ? topic->GetPartList() : nullptr;
    if (!parts)
        return;
    // The clone gets its own copy of the item, so neither part depends on the other's lifetime.
    // Its selected flag starts at 0. The list does not own its entries, so release() hands the
    // part over to the topic that holds the list.
    auto copy = std::make_unique<COleItemObject>(view, topic);
    if (clientItem)
        copy->clientItem = std::make_unique<CLoomworkCntrItem>(*clientItem);
    copy->CopyGeometry(*this);
    parts->AddUnique(copy.release());
}

void COleItemObject::UpdateExtent(const std::optional<tw::Size>& reported)
{
    CMapSheet* sheet = owner ? owner->GetSheet() : nullptr;
    // The order of the tests matters: the item takes the reported extent even when there is no
    // sheet, and the sheet is told only when the item's update returns true.
    if (clientItem && clientItem->UpdateExtent(reported) && sheet)
        sheet->UpdateOleItemExtent(clientItem.get());
}

void COleItemObject::Draw(tw::DeviceContext& dc, int32_t x, int32_t y)
{
    tw::Rect r = rect;
    // x and y are the view's origin in map coordinates: a left edge of 120 with x = 100 is drawn
    // at 20.
    r.Offset(-x, -y);
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    dc.FillSolidRect(r, kPlaceholderFill);
    const tw::LogPen edge{tw::PS_SOLID, 1, kPlaceholderEdge};
    const tw::LogPen oldPen = dc.SelectPen(edge);
    const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeNullBrush());
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    // The caller's brush and pen go back before the early return below, so an unnamed item leaves
    // the context as it was found.
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    const std::string name = clientItem ? clientItem->TypeName() : std::string();
    if (name.empty())
        return;
    const tw::ColorRef oldColor = dc.SetTextColor(kPlaceholderText);
    const int32_t oldMode = dc.SetBkMode(tw::TRANSPARENT);
    const uint32_t oldAlign = dc.SetTextAlign(tw::TA_CENTER | tw::TA_BASELINE);
    // The baseline, not the middle of the letters, sits on the centre point. Clipping to r keeps a
    // long name inside the box.
    dc.ExtTextOut(r.CenterPoint().x, r.CenterPoint().y, tw::ETO_CLIPPED, &r, name, nullptr);
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
}
