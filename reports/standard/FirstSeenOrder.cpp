/*
 * Ranks each distinct pointer in the order it is first asked for, using a single process-wide
 * table: the first new pointer gets 0, the next 1, and a repeated pointer gets its earlier rank.
 * Ranks are never removed.
 */
#include "reports/standard/FirstSeenOrder.h"

#include <cstdint>
#include <vector>

namespace {

// Pointer to rank, open addressing: a lookup touches one or two neighbouring slots rather than
// a chain of nodes, and tables are asked for the same few keys many times over.
class RankTable {
public:
    std::size_t rankOf(void const* pointer)
    {
        // A one-entry cache for repeated lookups. The m_size check stops a null pointer from
        // matching the initial m_lastPointer before anything is stored.
        if (pointer == m_lastPointer && m_size != 0)
            return m_lastRank;
        // Grows before the load passes three quarters. On the first call the table is empty and
        // grows to 64 slots. With 64 slots and 48 keys, (48+1)*4=196 exceeds 192, so the table
        // doubles to 128.
        if ((m_size + 1) * 4 > m_slots.size() * 3)
            grow();
        std::size_t const mask = m_slots.size() - 1;
        // Linear probing; an empty slot always exists because the load stays below three quarters.
        for (std::size_t i = slotOf(pointer, mask);; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.rankPlusOne == 0) {
                slot = Slot{pointer, ++m_size};
                remember(pointer, m_size - 1);
                return m_size - 1;
            }
            if (slot.pointer == pointer) {
                remember(pointer, slot.rankPlusOne - 1);
                return slot.rankPlusOne - 1;
            }
        }
    }

private:
    // An empty slot has no rank.
    struct Slot {
        void const* pointer = nullptr;
        std::size_t rankPlusOne = 0;
    };

    static std::size_t slotOf(void const* pointer, std::size_t mask)
    {
        auto const bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));
        // A multiplicative hash whose bits from 20 upward pick the slot, masked to the
        // power-of-two size.
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 20) & mask;
    }

    void remember(void const* pointer, std::size_t rank)
    {
        m_lastPointer = pointer;
        m_lastRank = rank;
    }

    void grow()
    {
        // Sizes stay powers of two, so the mask holds; stored ranks move unchanged to the new
        // slots.
        std::vector<Slot> old(m_slots.empty() ? 64 : m_slots.size() * 2);
        old.swap(m_slots);
        std::size_t const mask = m_slots.size() - 1;
        for (Slot const& slot : old) {
            if (slot.rankPlusOne == 0)
                continue;
            std::size_t i = slotOf(slot.pointer, mask);
            while (m_slots[i].rankPlusOne != 0)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    void const* m_lastPointer = nullptr;
    std::size_t m_lastRank = 0;
};

}  // namespace

std::size_t firstSeenRank(void const* pointer)
{
    static RankTable ranks;
    return ranks.rankOf(pointer);
}
