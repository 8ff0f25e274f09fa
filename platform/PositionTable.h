#pragma once
// Where each pointer of a long array stands: an open-addressed table in one block of memory. Building it,
// asking it and dropping it touch a slot or two per entry and allocate nothing per entry, which keeps the
// cost per entry flat even for the topic list of a map of a million topics.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tw {

class PositionTable {
public:
    // The position stored for p; -1 for null or when none is.
    int32_t Find(const void* p) const;
    // Stores position for p unless a larger one is stored already: an array's index holds the last
    // occurrence of each entry. p must not be null.
    void KeepLatest(const void* p, int32_t position);
    // Makes room for count entries at once, so that a table built in one pass never grows on the way.
    void Reserve(size_t count);
    // Drops every entry and the memory with them: a table dropped and built again at another size should
    // not sweep its old size on every clearing.
    void Clear();
    size_t Size() const { return m_count; }

private:
    struct Slot {
        const void* key = nullptr;
        int32_t position = -1;
    };
    size_t SlotOf(const void* p) const;
    void Rehash(size_t slotCount);

    std::vector<Slot> m_slots; // a power of two in size, at most half full
    size_t m_count = 0;
    int m_shift = 64;
};

} // namespace tw
