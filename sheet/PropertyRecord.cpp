/*
 * Keeps what undo needs for a format property, a label face and a node shape's fill. An Append
 * stores the state from before a change in a step, so it has to be given the old state. The
 * matching exchange function puts the stored state back and keeps the state it replaced in the
 * same record, which lets one record serve undo and redo in turn.
 */
#include "sheet/PropertyRecord.h"

#include "model/TopicBase.h"
#include "model/TopicProperties.h"
#include "shapes/NodeShape.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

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
    // The block has 15 slots and the first is the value, so at most 14 numbers follow; given 16,
    // the last two are dropped.
    const size_t count = std::min(following.size(), std::size(record->value) - 1);
    std::copy_n(following.begin(), count, record->value + 1);
    step->Append(record);
}

void ExchangeProperty(PropertyRecord& record, bool undo)
{
    CMapObject* object = record.object;
    if (!object)
        return; // the object has left memory with the step that held it
    // Read before the set, which overwrites it. Only the first slot is refreshed afterwards; the
    // numbers behind it stay as recorded.
    const int32_t current = object->GetFormatProperty(record.property);
    object->SetFormatProperty(record.property, record.value, nullptr, undo ? 1 : 0);
    record.value[0] = current;
}

void FontFaceRecord::Append(CUndoStep* step, CMapObject* topic, const char* face)
{
    if (!step)
        return;
    auto* record = new (std::nothrow) FontFaceRecord;
    if (!record)
        return;
    record->object = topic;
    // Copies at most 31 characters; the record's zero-filled buffer supplies the terminator. A
    // null face is kept as an empty string.
    if (face)
        std::strncpy(record->face, face, sizeof record->face - 1);
    step->Append(record);
}

void ExchangeFontFace(FontFaceRecord& record)
{
    auto* topic = dynamic_cast<CTopicBase*>(record.object);
    if (!topic)
        return;
    // The current face goes to a buffer of its own, because record.face must still hold the old
    // face when it is passed to the set below.
    char current[sizeof record.face] = {};
    if (const char* face = topic->GetTextFormat())
        std::strncpy(current, face, sizeof current - 1);
    topic->SetFormatProperty(TOPIC_PROP_FACE, record.face, nullptr, 0);
    std::memcpy(record.face, current, sizeof current);
}

void ShapeFillRecord::Append(CUndoStep* step, CMapObject* topic, const CNodeShape& shape)
{
    if (!step)
        return;
    auto* record = new (std::nothrow) ShapeFillRecord;
    if (!record)
        return;
    record->object = topic;
    record->fillStyle = shape.fillStyle;
    record->fillColor = shape.fillColor;
    record->gradient = shape.gradient;
    step->Append(record);
}

void ExchangeShapeFill(ShapeFillRecord& record)
{
    auto* topic = dynamic_cast<CTopicBase*>(record.object);
    // A forgotten object is null and ends here too, as does a topic without a node shape; the
    // record then stays as it was.
    CNodeShape* shape = topic ? topic->GetNodeShape() : nullptr;
    if (!shape)
        return;
    std::swap(shape->fillStyle, record.fillStyle);
    std::swap(shape->fillColor, record.fillColor);
    std::swap(shape->gradient, record.gradient);
}
