#pragma once
// What kind of map object a list entry is, as the sheet's operations ask it.
#include "model/Topic.h"

// The object as a topic, or null when it is none.
inline CTopic* AsTopic(CMapObject* object)
{
    return object && object->kind == KIND_TOPIC ? static_cast<CTopic*>(object) : nullptr;
}

// A relationship line or a branch line.
inline bool IsLine(const CMapObject* object)
{
    return object && (object->kind == KIND_RELATION_LINE || object->kind == KIND_BRANCH_LINE);
}
