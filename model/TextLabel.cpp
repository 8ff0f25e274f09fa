/*
 * Places, draws, copies, measures and stores a topic's text. The characters live in the editor
 * member and their look in format, so measuring and loading bind the two before they are used. A
 * new size goes into rect while baseRect still holds the old one; FitOwner turns the difference
 * into a new size for the topic, so baseRect may only catch up afterwards. Records arrive as byte
 * text or as UTF-16, and both readers end in ApplyRecord.
 */
#include "model/TextLabel.h"

#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/TopicBase.h"
#include "model/WideText.h"
#include "platform/BinaryStream.h"
#include "platform/DeviceContext.h"
#include "platform/TextCodec.h"
#include "sheet/StringHelpers.h"

#include <new>

CTextLabel::CTextLabel(MapViewServices* ownerView, CMapObject* ownerTopic)
{
    kind = KIND_TEXT_LABEL;
    owner = ownerTopic;
    view = ownerView;
    editor.Bind(this, &format);
    // Must follow the assignment of view, since the font height is computed from the view's DPI.
    SetPointSize(kDefaultPointSize);
}

CTopicBase* CTextLabel::OwnerTopic() const
{
    return static_cast<CTopicBase*>(owner);
}

int32_t CTextLabel::ScreenDpi() const
{
    return view ? view->GetScreenDpi() : 72;
}

void CTextLabel::SetPointSize(int32_t points)
{
    editor.pointSize = points;
    // A negative LOGFONT height means character height instead of cell height: 16 points at 96 DPI
    // give -21, and -16 at the 72 DPI used without a view.
    format.font.height = -tw::MulDiv(points, ScreenDpi(), 72);
}

void CTextLabel::LayoutRect(const tw::Rect&)
{
    const CTopicBase* topic = OwnerTopic();
    if (!topic)
        return;
    int32_t x = topic->rect.left;
    // Only parts listed before this one push it to the right, each by its width plus a gap of 1;
    // body kinds lie behind the row and take no room. After one 20 wide part in a topic at 100,
    // the label starts at 121.
    for (void* entry : topic->parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (part == this)
            break;
        if (part && !CTopicBase::IsBodyKind(part->kind))
            x += part->rect.Width() + 1;
    }
    const int32_t w = rect.Width();
    const int32_t h = rect.Height();
    const int32_t top = topic->rect.top + tw::HalfShift(topic->rect.Height() - h);
    // The base rectangle takes the old place before rect is overwritten. Both have the same size,
    // so a later FitOwner sees no change from this move.
    SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
    SetRect(x, top, x + w, top + h);
}

void CTextLabel::Draw(tw::DeviceContext& dc, int32_t scrollX, int32_t scrollY)
{
    // While the editor is open it shows the text: the map beneath it keeps no second copy.
    if (editor.IsOpen())
        return;
    tw::Rect area = rect;
    area.Offset(-scrollX, -scrollY);
    format.DrawText(dc, editor.text, area, bulletStyle);
}

void CTextLabel::CloneInto(CMapObject* topic)
{
    CObjectList* targetParts = topic ? topic->GetPartList() : nullptr;
    if (!targetParts)
        return;
    auto* copy = new (std::nothrow) CTextLabel(view, topic);
    if (!copy)
        return;
    copy->CopyFrom(*this);
    targetParts->AddUnique(copy);
}

void CTextLabel::CopyFrom(const CTextLabel& other)
{
    CopyValues(other);
    // The editor is copied by selected fields, not as a whole, so the copy stays bound to its own
    // label and its own format.
    editor.textRect = other.editor.textRect;
    editor.pointSize = other.editor.pointSize;
    editor.text = other.editor.text;
    format.CopyFrom(other.format);
    bulletStyle = other.bulletStyle;
}

int32_t CTextLabel::RecalcLayout(tw::DeviceContext* dc)
{
    if (rect.Width() == 0)
        return 0;
    editor.Bind(this, &format);
    editor.textRect = rect;
    // Only rect takes the measured size. baseRect keeps the former one, which is what FitOwner
    // compares against.
    rect = dc ? editor.MeasureLines(*dc) : editor.MeasureText();
    return FitOwner(false);
}

int32_t CTextLabel::FitOwner(bool keepMargins)
{
    CTopicBase* topic = OwnerTopic();
    if (!topic)
        return 0;
    const tw::Size extent = topic->GetPartsExtent();
    const int32_t dw = rect.Width() - baseRect.Width();
    const int32_t dh = rect.Height() - baseRect.Height();
    const tw::Rect o = topic->rect;
    // The extra is the topic's new size beyond its parts. With a topic 100 wide, a label grown
    // from 60 to 75 and parts now 85 wide, it is 100 + 15 - 85 = 30, so the topic becomes 115
    // wide.
    int32_t extraWidth = o.Width() + dw - extent.cx;
    int32_t extraHeight = o.Height() + dh - extent.cy;
    if (!keepMargins) {
        // A topic exactly as wide as its parts has no margin to keep: the extra is dropped and the
        // width becomes that of the parts. Height is handled the same way.
        if (o.Width() == extent.cx && o.Width() != 0)
            extraWidth = 0;
        if (o.Height() == extent.cy && o.Height() != 0)
            extraHeight = 0;
    }
    topic->newRect = {o.left, o.top, o.left + extent.cx + extraWidth, o.top + extent.cy + extraHeight};
    // The qualified call bypasses any override in a derived class; newRect must be filled before
    // it.
    topic->CTopicBase::CommitMove(0, 0);
    return 1;
}

int32_t CTextLabel::WriteRecord(tw::BinaryWriter& out)
{
    const std::string& text = editor.text;
    const CLabelFormat::FileBlock block = format.ToFileBlock();
    // The size field counts what follows it, not the kind or itself: rectangle 16, format block
    // 50, length 4, two zero bytes and bullet style 2 make 74. A text of 5 bytes gives 79.
    const bool written = out.WriteI16(int16_t(KIND_TEXT_LABEL)) &&
                         out.WriteI32(int32_t(text.size()) + kFixedRecordSize) && out.WriteI32(rect.left) &&
                         out.WriteI32(rect.top) && out.WriteI32(rect.right) && out.WriteI32(rect.bottom) &&
                         out.Write(block.data(), int64_t(block.size())) && out.WriteI32(int32_t(text.size())) &&
                         out.WriteBytes(text) && out.WriteU8(0) && out.WriteU8(0) &&
                         out.WriteI16(int16_t(bulletStyle));
    return written ? 1 : 0;
}

int32_t CTextLabel::ReadRecord(tw::BinaryReader& in)
{
    // The kind has to be consumed by the caller, as reading starts at the size. The result is -1
    // for a short or inconsistent record, 0 for a negative length or a missing buffer, else the
    // size.
    int32_t size = 0;
    if (!in.ReadI32(size) || size <= 0)
        return -1;
    if (Program().ReadingWideTexts())
        return ReadRecordUtf16(in, size);
    tw::Rect r;
    CLabelFormat::FileBlock block{};
    int32_t length = 0;
    if (!in.ReadI32(r.left) || !in.ReadI32(r.top) || !in.ReadI32(r.right) || !in.ReadI32(r.bottom) ||
        in.Read(block.data(), int64_t(block.size())) != int64_t(block.size()) || !in.ReadI32(length) ||
        !tw::IsMapRect(r))
        return -1;
    rect = r;
    if (length < 0)
        return 0;
    // The body must hold the text; a length beyond it is a damaged record, not an allocation to try.
    if (int64_t(length) + kFixedRecordSize != size)
        return -1;
    if (!EnsurePointBuffer(length))
        return 0;
    std::string text;
    uint8_t zero1 = 0, zero2 = 0;
    int16_t bullets = 0;
    if (!in.ReadBytes(text, length) || !in.ReadU8(zero1) || !in.ReadU8(zero2) || !in.ReadI16(bullets))
        return -1;
    return ApplyRecord(block, text, bullets, size);
}

int32_t CTextLabel::ReadRecordUtf16(tw::BinaryReader& in, int32_t size)
{
    // Rectangle, wide format block, text length, the two zero bytes and the bullet style.
    constexpr int64_t kFixedWideSize = 16 + 82 + 4 + 4;
    tw::Rect r;
    CLabelFormat::FileBlock block{};
    int32_t byteLength = 0;
    if (!in.ReadI32(r.left) || !in.ReadI32(r.top) || !in.ReadI32(r.right) || !in.ReadI32(r.bottom) ||
        !ReadTextFormatBlockW(in, block) || !in.ReadI32(byteLength) || !tw::IsMapRect(r))
        return -1;
    rect = r;
    if (byteLength < 0)
        return 0;
    // An odd byte length is rounded down to whole UTF-16 units, 7 to 6, before it is checked
    // against the record size.
    const int64_t textBytes = int64_t(byteLength / 2) * 2;
    if (textBytes + kFixedWideSize != size)
        return -1;
    std::string raw;
    if (!in.ReadBytes(raw, textBytes))
        return -1;
    const std::string text = tw::Utf16BytesToAnsi(raw);
    // The buffer is sized by the converted text, whose byte count can differ from the length in
    // the record.
    if (!EnsurePointBuffer(int32_t(text.size())))
        return 0;
    uint8_t zero1 = 0, zero2 = 0;
    int16_t bullets = 0;
    if (!in.ReadU8(zero1) || !in.ReadU8(zero2) || !in.ReadI16(bullets))
        return -1;
    return ApplyRecord(block, text, bullets, size);
}

int32_t CTextLabel::ApplyRecord(const CLabelFormat::FileBlock& block, const std::string& text, int16_t bullets,
                                int32_t size)
{
    bulletStyle = bullets >= 0 && bullets < kBulletStyleCount ? bullets : 0;
    format.FromFileBlock(block);
    SetText(text);
    // Base and current rectangle start out equal, so the first FitOwner after loading changes
    // nothing until the text is measured anew.
    SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
    // The inverse of SetPointSize: -21 at 96 DPI gives 16 points again. A positive height leaves
    // the point size as it was.
    if (format.font.height <= 0)
        editor.pointSize = -tw::MulDiv(format.font.height, 72, ScreenDpi());
    editor.Bind(this, &format);
    editor.textRect = rect;
    return size;
}
