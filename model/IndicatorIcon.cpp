/*
 * Keeps an icon among a topic's parts, copying, storing and placing it. Its record follows the
 * metafile part's own, and reading takes the two in the same order. Layout derives the icon's x
 * from the parts listed before it, so those need their widths first.
 */
#include "model/IndicatorIcon.h"

#include "platform/BinaryStream.h"

#include <memory>

namespace {

// The parts that form a topic's body rather than its row of text and indicators.
bool IsBodyPart(uint16_t kind)
{
    return kind == KIND_PICTURE || kind == KIND_METAFILE || kind == KIND_OLE_ITEM || kind == KIND_NODE_SHAPE;
}

} // namespace

CIndicatorIcon::CIndicatorIcon(MapViewServices* view, CMapObject* owner) : CMetafilePart(view, owner)
{
    kind = KIND_ICON_INDICATOR;
}

void CIndicatorIcon::CopyFrom(const CIndicatorIcon& other)
{
    CMetafilePart::CopyFrom(other);
    value = other.value;
}

void CIndicatorIcon::CloneInto(CMapObject* topic)
{
    auto icon = std::make_unique<CIndicatorIcon>(view, topic);
    icon->CopyFrom(*this);
    if (CObjectList* parts = topic ? topic->GetPartList() : nullptr)
        parts->AddUnique(icon.release());
}

int32_t CIndicatorIcon::WriteRecord(tw::BinaryWriter& out)
{
    if (CMetafilePart::WriteRecord(out) == 0)
        return 0;
    // The length goes ahead of the fields so that reading can check it; the result counts these
    // fields only, not the base record.
    const bool ok = out.WriteI32(kFieldLength) && out.WriteI16(value) && out.WriteI32(rect.left) &&
                    out.WriteI32(rect.top) && out.WriteI32(rect.right) && out.WriteI32(rect.bottom);
    return ok ? kFieldLength : 0;
}

int32_t CIndicatorIcon::ReadRecord(tw::BinaryReader& in)
{
    if (CMetafilePart::ReadRecord(in) < 1)
        return -1;
    int32_t fieldLength = 0;
    if (!in.ReadI32(fieldLength) || fieldLength < 1)
        return -1;
    // Read into a local first, so a damaged record returns before SetRect is reached.
    tw::Rect r;
    const bool ok = in.ReadI16(value) && in.ReadI32(r.left) && in.ReadI32(r.top) && in.ReadI32(r.right) &&
                    in.ReadI32(r.bottom);
    // A rectangle off the map is damage, as in every other part's record.
    if (!ok || fieldLength != kFieldLength || !tw::IsMapRect(r))
        return -1;
    SetRect(r.left, r.top, r.right, r.bottom);
    return kFieldLength;
}

void CIndicatorIcon::LayoutRect(const tw::Rect&)
{
    if (!owner)
        return;
    const tw::Rect area = owner->GetRect();
    // Starting at the owner's left edge, each earlier row part adds its width and a gap of 1: with
    // left 100 and widths 16 and 20, x becomes 138.
    int32_t x = area.left;
    if (CObjectList* parts = owner->GetPartList())
        for (void* entry : *parts) {
            auto* part = static_cast<CMapObject*>(entry);
            if (part == this)
                break;
            if (!part || IsBodyPart(part->kind))
                continue;
            x += part->GetRect().Width() + 1;
        }
    const int32_t width = rect.Width();
    const int32_t height = rect.Height();
    // Centres the icon vertically: a height of 16 in an area of 20 starts 2 below the top, while a
    // taller icon starts above it.
    const int32_t y = area.top + ((area.Height() - height) >> 1);
    // Passes on the rectangle as it was before this placement, so it must precede SetRect.
    SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
    SetRect(x, y, x + width, y + height);
}
