#include "platform/CheckedArray.h"

#include <string>

namespace tw {

size_t CheckedPtrArray::Checked(int32_t index) const
{
    if (index < 0 || index >= GetSize())
        throw InvalidArgument("array index " + std::to_string(index) + " outside 0.." +
                              std::to_string(GetSize() - 1));
    return size_t(index);
}

void CheckedPtrArray::SetSize(int32_t size)
{
    if (size < 0)
        throw InvalidArgument("negative array size");
    m_items.resize(size_t(size), nullptr);
}

int32_t CheckedPtrArray::Add(void* p)
{
    m_items.push_back(p);
    return GetSize() - 1;
}

void CheckedPtrArray::InsertAt(int32_t index, void* p)
{
    if (index < 0 || index > GetSize())
        throw InvalidArgument("insert index outside the array");
    m_items.insert(m_items.begin() + index, p);
}

void CheckedPtrArray::RemoveAt(int32_t index, int32_t count)
{
    if (count < 0 || index < 0 || index + count > GetSize())
        throw InvalidArgument("remove range outside the array");
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
}

} // namespace tw
