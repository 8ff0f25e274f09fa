#pragma once
// Small helpers of the document properties' pages for moving values between records and controls.
#include <algorithm>
#include <cstdint>

// Stores the value when it differs; true when it did.
template <class Field, class Value>
bool StoreChanged(Field& field, Value value)
{
    if (field == Field(value))
        return false;
    field = Field(value);
    return true;
}

// The place of the value in the list; the fallback when it is not there.
template <class List, class Value>
int32_t IndexIn(const List& list, Value value, int32_t fallback)
{
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? fallback : int32_t(found - list.begin());
}
