// The topic-base record: the topic's rectangle, group geometry, links and note, followed by its run of
// framed part records.
#include "model/IndicatorIcon.h"
#include "model/NodeSchedule.h"
#include "model/OleItemObject.h"
#include "model/PicturePart.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/WideText.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"
#include "platform/TextCodec.h"
#include "shapes/NodeShape.h"

#include <memory>
#include <new>

namespace {

// A little-endian int32 whose bytes count toward a record's announced size whatever arrived.
bool ReadCounted(tw::BinaryReader& in, int32_t& value, int64_t& sum)
{
    uint8_t raw[4] = {};
    const int64_t got = in.Read(raw, 4);
    sum += got;
    value = got == 4 ? int32_t(raw[0] | (raw[1] << 8) | (raw[2] << 16) | (uint32_t(raw[3]) << 24)) : 0;
    return got == 4;
}

bool ReadCountedRect(tw::BinaryReader& in, tw::Rect& r, int64_t& sum)
{
    bool ok = ReadCounted(in, r.left, sum);
    ok = ReadCounted(in, r.top, sum) && ok;
    ok = ReadCounted(in, r.right, sum) && ok;
    return ReadCounted(in, r.bottom, sum) && ok;
}

// What both forms of the topic-base record begin with, after the size field.
struct RecordHead {
    tw::Rect rect;
    tw::Rect relRect;
    int32_t minWidth = 0;
    int32_t minHeight = 0;
    uint8_t partCount = 0;
    uint8_t linkCount = 0;
};

void ReadRecordHead(tw::BinaryReader& in, RecordHead& head, int64_t& sum)
{
    ReadCountedRect(in, head.rect, sum);
    ReadCountedRect(in, head.relRect, sum);
    ReadCounted(in, head.minWidth, sum);
    ReadCounted(in, head.minHeight, sum);
    sum += in.Read(&head.partCount, 1);
    sum += in.Read(&head.linkCount, 1);
}

// A picture or metafile body read from its record goes in front of the other parts.
template <class BodyPart>
bool ReadBodyPart(CTopicBase& owner, tw::BinaryReader& in)
{
    auto part = std::unique_ptr<BodyPart>(new (std::nothrow) BodyPart(owner.view, &owner));
    if (!part || part->ReadRecord(in) < 1)
        return false;
    owner.parts.InsertUnique(0, part.release());
    return true;
}

} // namespace

int32_t CTopicBase::WriteRecord(tw::BinaryWriter& out)
{
    const int32_t size = int32_t(note.size()) + int32_t(HyperlinkEntry::kRecordSize * links.size()) +
                         kTopicBaseFixedSize;
    const tw::Rect r = GetRect();
    bool ok = out.WriteI32(size);
    for (const tw::Rect& field : {r, relRect})
        ok = ok && out.WriteI32(field.left) && out.WriteI32(field.top) && out.WriteI32(field.right) &&
             out.WriteI32(field.bottom);
    // A part with nothing to store writes no record, so it is neither counted nor asked to write: its
    // failure would otherwise stop the topic, and a counted record that never comes would make the
    // reader take the next object's bytes for it.
    int32_t recordCount = 0;
    for (void* entry : parts)
        if (auto* part = static_cast<CMapObject*>(entry); !part || part->HasRecordContent())
            ++recordCount;
    ok = ok && out.WriteI32(minWidth) && out.WriteI32(minHeight) && out.WriteU8(uint8_t(recordCount)) &&
         out.WriteU8(uint8_t(links.size()));
    for (const HyperlinkEntry& link : links)
        ok = ok && out.Write(link.location, HyperlinkEntry::kLocationSize) &&
             out.Write(link.description, HyperlinkEntry::kDescriptionSize);
    ok = ok && out.WriteI32(int32_t(note.size())) && out.WriteBytes(note);
    if (!ok)
        return 0;
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (part && !part->HasRecordContent())
            continue;
        if (!part || !part->WriteRecord(out))
            return 0;
    }
    return 1;
}

int32_t CTopicBase::ReadRecord(tw::BinaryReader& in)
{
    if (Program().ReadingWideTexts())
        return ReadRecordUtf16(in);

    int64_t unused = 0;
    int32_t size = 0;
    ReadCounted(in, size, unused);
    if (size <= 0)
        return -1;

    int64_t sum = 0;
    RecordHead head;
    ReadRecordHead(in, head, sum);
    rect = head.rect;
    relRect = head.relRect;
    minWidth = head.minWidth;
    minHeight = head.minHeight;
    for (int32_t i = 0; i < head.linkCount; ++i) {
        HyperlinkEntry link;
        sum += in.Read(link.location, HyperlinkEntry::kLocationSize);
        sum += in.Read(link.description, HyperlinkEntry::kDescriptionSize);
        links.push_back(link);
    }
    int32_t noteLength = 0;
    ReadCounted(in, noteLength, sum);
    if (noteLength > 0) {
        // A length beyond what the record announces cannot be right; reading it would only allocate.
        if (sum + noteLength > size)
            return -1;
        in.ReadBytes(note, noteLength);
        sum += int64_t(note.size());
    }
    if (sum != size || !tw::IsMapRect(rect) || !tw::IsMapRect(relRect))
        return -1;
    uint16_t count = head.partCount;
    if (!ReadParts(in, count))
        return -1;
    SetRectAndTracker(rect.left, rect.top, rect.right, rect.bottom);
    return size;
}

int32_t CTopicBase::ReadRecordUtf16(tw::BinaryReader& in)
{
    constexpr const char* kOwnScheme = "thoughtweaver://";
    int64_t unused = 0;
    int32_t size = 0;
    ReadCounted(in, size, unused);
    if (size <= 0)
        return -1;

    int64_t sum = 0;
    RecordHead head;
    ReadRecordHead(in, head, sum);
    relRect = head.relRect;
    minWidth = head.minWidth;
    minHeight = head.minHeight;
    for (int32_t i = 0; i < head.linkCount; ++i) {
        HyperlinkEntry link;
        std::string text;
        if (ReadWideText(in, HyperlinkEntry::kLocationSize, text)) {
            sum += 2 * HyperlinkEntry::kLocationSize;
            // A link into the old program's own scheme means nothing here.
            if (text.find(kOwnScheme) == std::string::npos)
                tw::SetFieldText(link.location, HyperlinkEntry::kLocationSize, text);
        }
        if (ReadWideText(in, HyperlinkEntry::kDescriptionSize, text)) {
            sum += 2 * HyperlinkEntry::kDescriptionSize;
            tw::SetFieldText(link.description, HyperlinkEntry::kDescriptionSize, text);
        }
        links.push_back(link);
    }
    int32_t noteBytes = 0;
    ReadCounted(in, noteBytes, sum);
    if (noteBytes > 0) {
        if (sum + noteBytes > size)
            return -1;
        std::string raw;
        in.ReadBytes(raw, (noteBytes / 2) * 2);
        sum += int64_t(raw.size());
        const std::string text = Utf16UntilNul(raw);
        if (!text.empty())
            note = text;
    }
    // The rectangle read, not the one the topic had, is what must lie on the map.
    if (sum != size || !tw::IsMapRect(head.rect) || !tw::IsMapRect(relRect))
        return -1;
    uint16_t count = head.partCount;
    if (!ReadParts(in, count))
        return -1;
    rect = head.rect;
    newRect = head.rect;
    return size;
}

int32_t CTopicBase::ReadShapeRecord(tw::BinaryReader& in)
{
    int32_t length = 0;
    if (!in.ReadI32(length) || length <= 0)
        return -1;
    int32_t shapeKind = 0;
    if (!in.ReadI32(shapeKind))
        return -1;
    std::unique_ptr<CNodeShape> shape(CreateShape(shapeKind));
    if (!shape)
        return -1;
    const int32_t result = shape->ReadRecord(in, length);
    if (result < 0 || result != length)
        return -1;
    parts.InsertUnique(0, shape.release());
    return result;
}

int32_t CTopicBase::ReadParts(tw::BinaryReader& in, uint16_t& count)
{
    while (count > 0) {
        int16_t tag = 0;
        if (!in.ReadI16(tag))
            return 0;
        switch (tag) {
        case KIND_TOPIC: {
            auto member = std::unique_ptr<CTopic>(new (std::nothrow) CTopic(view, sheet));
            const int32_t read = member ? member->ReadRecord(in) : 0;
            if (!read)
                return 0;
            if (read == CTopic::kReadRepeated) {
                // The member was read on its own before: that topic is the member, unless another
                // group has taken it. The copy goes.
                CTopic* first = member->readBefore;
                auto* group = dynamic_cast<CTopic*>(this);
                if (first && group && !first->parent && first != group) {
                    first->parent = group;
                    parts.AddUnique(first);
                }
                break;
            }
            member->parent = dynamic_cast<CTopic*>(this);
            parts.AddUnique(member.release());
            break;
        }
        case KIND_TEXT_LABEL: {
            auto label = std::unique_ptr<CTextLabel>(new (std::nothrow) CTextLabel(view, this));
            if (!label || label->ReadRecord(in) < 1)
                return 0;
            parts.AddUnique(label.release());
            break;
        }
        case KIND_NODE_SHAPE:
        case KIND_OLD_NODE_SHAPE:
            if (ReadShapeRecord(in) < 1)
                return 0;
            break;
        case KIND_PICTURE:
            if (!ReadBodyPart<CPicturePart>(*this, in))
                return 0;
            break;
        case KIND_METAFILE:
            if (!ReadBodyPart<CMetafilePart>(*this, in))
                return 0;
            break;
        case KIND_ICON_INDICATOR:
        case KIND_HYPERLINK_INDICATOR:
        case KIND_NOTE_INDICATOR: {
            auto icon = std::unique_ptr<CIndicatorIcon>(new (std::nothrow) CIndicatorIcon(view, this));
            if (!icon)
                return 0;
            icon->kind = uint16_t(tag);
            if (icon->ReadRecord(in) < 1)
                return 0;
            if (tag == KIND_ICON_INDICATOR)
                SetIconFlag(icon->value, 1);
            parts.AddUnique(icon.release());
            break;
        }
        case KIND_SCHEDULE: {
            auto schedule = std::unique_ptr<CNodeSchedule>(new (std::nothrow) CNodeSchedule(view, this));
            if (!schedule || schedule->ReadRecord(in) < 1)
                return 0;
            parts.AddUnique(schedule.release());
            break;
        }
        case KIND_OLE_ITEM: {
            auto item = std::unique_ptr<COleItemObject>(new (std::nothrow) COleItemObject(view, this));
            if (!item || item->ReadRecord(in) < 0)
                return 0;
            // An embedded object is the topic's body and goes in front, as the picture parts do. Read
            // without a document (the open-file preview) it was passed over and is dropped.
            if (item->HasRecordContent())
                parts.InsertUnique(0, item.release());
            break;
        }
        default: {
            int32_t length = 0;
            in.ReadI32(length);
            if (length < 1 || length > in.Size())
                return 0;
            in.Skip(length);
            break;
        }
        }
        --count;
        if (in.AtEnd() && count > 0) {
            LayoutRect(rect);
            return 0;
        }
    }
    LayoutRect(rect);
    return 1;
}
