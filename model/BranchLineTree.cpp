// The branch line's nested (clipboard) form: its record, then the objects hanging from it.
#include "model/BranchLine.h"

#include "model/RelationLine.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"

#include <new>

int32_t CBranchLine::WriteTree(tw::BinaryWriter& out, CObjectList& linesWritten)
{
    if (!WriteRecord(out))
        return 0;
    // Objects on the line travel only when the copied topic belongs to a copied selection.
    const bool withAttached = topic && topic->FindSelectedOwner();
    if (!out.WriteI32(withAttached ? attached.GetSize() : 0))
        return 0;
    if (!withAttached)
        return 1;
    for (void* entry : attached) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object)
            return 0;
        if (object->kind == KIND_TOPIC && !out.WriteI16(int16_t(KIND_TOPIC)))
            return 0;
        if (!object->WriteTree(out, linesWritten))
            return 0;
    }
    return 1;
}

int32_t CBranchLine::ReadTree(tw::BinaryReader& in, CObjectList& created)
{
    if (ReadRecord(in) <= 0)
        return 0;
    int32_t count = 0;
    if (!in.ReadI32(count) || count < 0)
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        int16_t tag = 0;
        // An unknown tag ends the attached objects.
        if (!in.ReadI16(tag) || !topic)
            return 1;
        const int32_t read = ReadAttachedEntry(tag, in, created, *this, topic->view, topic->sheet);
        if (read < 0)
            return 1;
        if (read == 0)
            return 0;
    }
    return 1;
}
