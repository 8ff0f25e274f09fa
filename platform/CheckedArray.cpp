/*
 * Keeps a list of raw pointers and, beside it, a table of last positions that FindLast builds on
 * demand for lists of 64 entries or more. Appends and most overwrites update the table in place;
 * insertions, removals and shrinking drop it, and the next long search builds it again. Arguments
 * are tested before anything changes, so a refused index or size leaves both the entries and the
 * table as they were.
 */
#include "platform/CheckedArray.h"

#include <string>

namespace tw {

// With three entries, 0 to 2 pass while -1 and 3 throw.
size_t CheckedPtrArray::Checked(int32_t index) const
{
    if (index < 0 || index >= GetSize())
        throw InvalidArgument("array index " + std::to_string(index) + " outside 0.." +
                              std::to_string(GetSize() - 1));
    return size_t(index);
}

void CheckedPtrArray::SetAt(int32_t index, void* p)
{
    void*& slot = m_items[Checked(index)];
    if (m_indexed) {
        // Overwriting the occurrence the index holds leaves the entry's earlier one, if any, unknown;
        // an earlier occurrence can go without the index noticing.
        if (slot && m_positions.Find(slot) == index)
            Forget();
        else if (p)
            m_positions.KeepLatest(p, index);
    }
    slot = p;
}

void CheckedPtrArray::SetSize(int32_t size)
{
    if (size < 0)
        throw InvalidArgument("negative array size");
    // Growing only appends nulls, which the table never holds, so it stays valid.
    if (size_t(size) < m_items.size())
        Forget();
    m_items.resize(size_t(size), nullptr);
}

void CheckedPtrArray::RemoveAll()
{
    Forget();
    m_items.clear();
}

int32_t CheckedPtrArray::Add(void* p)
{
    m_items.push_back(p);
    const int32_t index = GetSize() - 1;
    if (m_indexed && p)
        m_positions.KeepLatest(p, index);
    return index;
}

void CheckedPtrArray::InsertAt(int32_t index, void* p)
{
    if (index < 0 || index > GetSize())
        throw InvalidArgument("insert index outside the array");
    // Every entry from index on moves up by one, which would leave its recorded position one too
    // low.
    Forget();
    m_items.insert(m_items.begin() + index, p);
}

void CheckedPtrArray::RemoveAt(int32_t index, int32_t count)
{
    if (count < 0 || index < 0 || index + count > GetSize())
        throw InvalidArgument("remove range outside the array");
    Forget();
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
}

int32_t CheckedPtrArray::FindLast(const void* p) const
{
    if (!p)
        return -1;
    if (m_items.size() < kIndexedSize) {
        for (int32_t i = GetSize() - 1; i >= 0; --i)
            if (m_items[size_t(i)] == p)
                return i;
        return -1;
    }
    if (!m_indexed) {
        m_positions.Reserve(m_items.size());
        // Nulls are left out, which is why a search for null is answered before the table is
        // consulted.
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i])
                m_positions.KeepLatest(m_items[i], int32_t(i));
        m_indexed = true;
        m_indexingWork += int64_t(m_items.size());
    }
    return m_positions.Find(p);
}

} // namespace tw
