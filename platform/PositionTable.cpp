/*
 * Maps pointers to array positions by linear probing: an entry takes the slot its hash names or
 * the next empty one, wrapping at the end. A null key marks an empty slot, which is where an
 * unsuccessful search stops, so the table must never fill up.
 */
#include "platform/PositionTable.h"

#include <algorithm>
#include <bit>

namespace tw {

namespace {

constexpr size_t kSmallestTable = 16;

} // namespace

size_t PositionTable::SlotOf(const void* p) const
{
    // Fibonacci hashing: pointers share their low bits (alignment) and often their high ones (one heap),
    // and multiplying spreads what differs into the bits kept.
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull) >> m_shift);
}

int32_t PositionTable::Find(const void* p) const
{
    // The count test also keeps SlotOf away from a table without slots, whose shift of 64 would be
    // undefined.
    if (!p || m_count == 0)
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t at = SlotOf(p);; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.key == p)
            return slot.position;
        if (!slot.key)
            return -1;
    }
}

void PositionTable::KeepLatest(const void* p, int32_t position)
{
    // Sixteen slots take eight entries; for the ninth, 18 exceeds 16 and the table doubles to 32.
    if ((m_count + 1) * 2 > m_slots.size())
        Rehash(std::max(kSmallestTable, m_slots.size() * 2));
    const size_t mask = m_slots.size() - 1;
    for (size_t at = SlotOf(p);; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot.key == p) {
            if (slot.position < position)
                slot.position = position;
            return;
        }
        if (!slot.key) {
            slot = {p, position};
            ++m_count;
            return;
        }
    }
}

void PositionTable::Reserve(size_t count)
{
    const size_t wanted = std::bit_ceil(std::max(kSmallestTable, (count + 1) * 2));
    if (wanted > m_slots.size())
        Rehash(wanted);
}

void PositionTable::Clear()
{
    m_slots = {};
    m_count = 0;
    m_shift = 64;
}

void PositionTable::Rehash(size_t slotCount)
{
    std::vector<Slot> old(slotCount);
    old.swap(m_slots);
    // The shift leaves just the bits that number a slot: 16 slots give 60, so 4 bits remain. It
    // must be set before SlotOf places the old entries again.
    m_shift = 64 - std::countr_zero(slotCount);
    const size_t mask = slotCount - 1;
    for (const Slot& entry : old) {
        if (!entry.key)
            continue;
        size_t at = SlotOf(entry.key);
        while (m_slots[at].key)
            at = (at + 1) & mask;
        m_slots[at] = entry;
    }
}

} // namespace tw
