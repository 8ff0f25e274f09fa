#include "sheet/PropertyRecord.h"

#include "model/MapObject.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <new>

// The set-property operations read a byte or a 16-bit value from the start of the value's 32-bit slot.
static_assert(std::endian::native == std::endian::little, "property values are read from the low end of their slot");

void PropertyRecord::Append(CUndoStep* step, CMapObject* object, uint16_t property, int32_t value,
                            std::span<const int32_t> following)
{
    if (!step)
        return;
    auto* record = new (std::nothrow) PropertyRecord;
    if (!record)
        return;
    record->object = object;
    record->property = property;
    record->value[0] = value;
    const size_t count = std::min(following.size(), std::size(record->value) - 1);
    std::copy_n(following.begin(), count, record->value + 1);
    step->Append(record);
}

void ExchangeProperty(PropertyRecord& record, bool undo)
{
    CMapObject* object = record.object;
    if (!object)
        return; // the object has left memory with the step that held it
    const int32_t current = object->GetFormatProperty(record.property);
    object->SetFormatProperty(record.property, record.value, nullptr, undo ? 1 : 0);
    record.value[0] = current;
}
