#pragma once
// A growable array of untyped object pointers whose element access is bounds-tested: an index outside
// the array throws InvalidArgument, the error every list walk in the map code relies on.
#include "platform/PositionTable.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tw {

class InvalidArgument : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class CheckedPtrArray {
public:
    int32_t GetSize() const { return int32_t(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    int32_t GetUpperBound() const { return GetSize() - 1; }

    void* GetAt(int32_t index) const { return m_items[Checked(index)]; }
    void* operator[](int32_t index) const { return GetAt(index); }
    void SetAt(int32_t index, void* p);
    // Sets the size; new entries are null.
    void SetSize(int32_t size);
    void RemoveAll();

    int32_t Add(void* p);
    // Inserts before index; an index equal to the size appends.
    void InsertAt(int32_t index, void* p);
    void RemoveAt(int32_t index, int32_t count = 1);

    void* const* begin() const { return m_items.data(); }
    void* const* end() const { return m_items.data() + m_items.size(); }

    // Index of the last entry equal to p; -1 for null or when absent. Long arrays (the sheet's topic list
    // of a large map) answer from an index of positions, so that writing or reading a map of n topics
    // costs n lookups rather than n scans; appending keeps the index, other changes drop it.
    int32_t FindLast(const void* p) const;
    // Entries visited building that index, over the array's life: tests hold a list's work to the
    // size of what was done to it.
    int64_t IndexingWork() const { return m_indexingWork; }

private:
    static constexpr size_t kIndexedSize = 64;

    size_t Checked(int32_t index) const;
    // Clearing even an empty table sweeps all its buckets: a list changed entry by entry must not pay
    // for that on every change.
    void Forget()
    {
        if (m_indexed) {
            m_positions.Clear();
            m_indexed = false;
        }
    }
    std::vector<void*> m_items;
    mutable PositionTable m_positions;
    mutable bool m_indexed = false;
    mutable int64_t m_indexingWork = 0;
};

} // namespace tw
