/*
 * Converts slides between their live form, which points at a topic or relationship line, and a
 * fixed-size record that names the object by kind and list index. SlideToFileRecord prepares what
 * Write puts out, and SlideFromFileRecord resolves what Read brought in. A stored index finds the
 * same object only if the sheet's topics and lines stand in the same order as when the record was
 * made.
 */
#include "sheet/PresentationSlide.h"

#include "model/MapObject.h"
#include "platform/BinaryStream.h"
#include "sheet/MapSheet.h"

#include <algorithm>
#include <limits>

bool SlideFileRecord::Write(tw::BinaryWriter& out) const
{
    // The order is the file layout: 4 bytes of size, four 16-bit fields and eleven 32-bit values,
    // 4 + 8 + 44 = 56. The first failed write ends the chain.
    return out.WriteI32(size) && out.WriteI16(objectKind) && out.WriteI16(objectIndex) && out.WriteI16(slideKind) &&
           out.WriteI16(seconds) &&
           std::all_of(values.begin(), values.end(), [&](int32_t v) { return out.WriteI32(v); });
}

bool SlideFileRecord::Read(tw::BinaryReader& in)
{
    return in.ReadI32(size) && in.ReadI16(objectKind) && in.ReadI16(objectIndex) && in.ReadI16(slideKind) &&
           in.ReadI16(seconds) && std::all_of(values.begin(), values.end(), [&](int32_t& v) { return in.ReadI32(v); });
}

namespace {

std::array<int32_t, SlideFileRecord::kValueCount> SlideValues(const CPresentationSlide& slide)
{
    // Flat order: values at 0 to 4, the rectangle at 5 to 8, extra at 9 and 10. SetSlideValues
    // must use the same positions.
    const tw::Rect& r = slide.viewRect;
    return {slide.values[0], slide.values[1], slide.values[2], slide.values[3], slide.values[4], r.left,
            r.top,           r.right,         r.bottom,        slide.extra[0],  slide.extra[1]};
}

void SetSlideValues(CPresentationSlide& slide, const std::array<int32_t, SlideFileRecord::kValueCount>& v)
{
    std::copy_n(v.begin(), 5, slide.values);
    slide.viewRect = {v[5], v[6], v[7], v[8]};
    std::copy_n(v.begin() + 9, 2, slide.extra);
}

} // namespace

void CMapSheet::SetWholeMapSlide(const tw::Rect& r)
{
    tw::Rect shown = r;
    // Only a rectangle with neither width nor height stands for the whole content; one that is
    // flat in a single direction is used as given.
    if (r.right == r.left && r.bottom == r.top) {
        shown = GetContentBounds({});
        shown.Inflate(80, 80);
    }
    // The last three values and extra keep what they held, among them the fifth value, which
    // carries the slide count during a write.
    wholeMapSlide.object = nullptr;
    wholeMapSlide.slideKind = 1;
    wholeMapSlide.seconds = 0;
    wholeMapSlide.values[0] = 0;
    wholeMapSlide.values[1] = 0;
    wholeMapSlide.viewRect = shown;
}

int32_t CMapSheet::SlideToFileRecord(SlideFileRecord& record, const CPresentationSlide& slide) const
{
    record = SlideFileRecord{};
    if (slide.object) {
        record.objectKind = int16_t(slide.object->kind);
        const CObjectList* list = ListOfKind(slide.object->kind);
        // A kind without a list gives -1 and so fails like an object missing from its list.
        const int32_t index = list ? list->Find(slide.object) : -1;
        // An index the record cannot hold would name another object when read back.
        if (index < 0 || index > std::numeric_limits<int16_t>::max())
            return 0;
        record.objectIndex = int16_t(index);
    } else {
        record.objectKind = KIND_NO_OBJECT;
    }
    record.slideKind = slide.slideKind;
    record.seconds = slide.seconds;
    record.values = SlideValues(slide);
    return 1;
}

int32_t CMapSheet::SlideFromFileRecord(CPresentationSlide& slide, const SlideFileRecord& record) const
{
    slide = CPresentationSlide{};
    // A kind without a list, such as KIND_NO_OBJECT, leaves the object null and still succeeds.
    // With a list of 3 items, indexes 0 to 2 pass; any other returns 0 with the slide at its
    // defaults.
    if (const CObjectList* list = ListOfKind(record.objectKind)) {
        if (record.objectIndex < 0 || record.objectIndex >= list->GetSize())
            return 0;
        slide.object = list->ItemAt<CMapObject>(record.objectIndex);
    }
    slide.slideKind = record.slideKind;
    slide.seconds = record.seconds;
    SetSlideValues(slide, record.values);
    return 1;
}

const CObjectList* CMapSheet::ListOfKind(int32_t kind) const
{
    return kind == KIND_TOPIC ? &topics : kind == KIND_RELATION_LINE ? &lines : nullptr;
}
