#include "P_UniqueStr.h"

#include "foundation/U_String.h"

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <sstream>
#include <vector>

namespace {

// Every stored text sits in a large block as [rank][bytes][NUL]: one allocation per block
// instead of one per name, and the rank travels with the text so that ordering needs no lookup.
// Millions of names of a large project cost little more than their bytes. The index is an open
// table of (text, hash, size) slots probed in line: a lookup reads one slot and, on a matching
// hash, the text, and a miss allocates nothing but the text.
class UniqueStrStore {
public:
    char const* intern(std::string_view text)
    {
        std::size_t const hash = std::hash<std::string_view>()(text);
        std::uint32_t const tag = static_cast<std::uint32_t>(hash ^ (hash >> 32));
        if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::bad_alloc();
        }
        std::uint32_t const size = static_cast<std::uint32_t>(text.size());
        std::size_t index = hash & m_mask;
        for (;; index = (index + 1) & m_mask) {
            Slot const& slot = m_slots[index];
            if (!slot.text) {
                break;
            }
            if (slot.tag == tag && slot.size == size &&
                (size == 0 || std::memcmp(slot.text, text.data(), size) == 0)) {
                return slot.text;
            }
        }
        if (m_count >= std::numeric_limits<std::uint32_t>::max()) {
            throw std::bad_alloc();
        }
        std::uint32_t const rank = m_count;
        char* const stored = allocate(sizeof rank + text.size() + 1) + sizeof rank;
        std::memcpy(stored - sizeof rank, &rank, sizeof rank);
        if (!text.empty()) {
            std::memcpy(stored, text.data(), text.size());
        }
        stored[text.size()] = '\0';
        m_slots[index] = Slot{stored, tag, size};
        ++m_count;
        if (std::size_t(m_count) * 2 > m_slots.size()) {
            grow();
        }
        return stored;
    }

private:
    static constexpr std::size_t blockSize = 1 << 20;

    struct Slot {
        char const* text = nullptr;
        std::uint32_t tag = 0;
        std::uint32_t size = 0;
    };

    char* allocate(std::size_t size)
    {
        if (size > blockSize / 4) {
            // A huge text gets a block of its own, so that the current block is not wasted.
            m_blocks.push_back(std::make_unique<char[]>(size));
            return m_blocks.back().get();
        }
        if (m_free < size) {
            m_blocks.push_back(std::make_unique<char[]>(blockSize));
            m_next = m_blocks.back().get();
            m_free = blockSize;
        }
        char* const result = m_next;
        m_next += size;
        m_free -= size;
        return result;
    }

    // Doubles the table; each slot's place comes again from its text's hash.
    void grow()
    {
        std::vector<Slot> larger(m_slots.size() * 2);
        std::size_t const mask = larger.size() - 1;
        for (Slot const& slot : m_slots) {
            if (!slot.text) {
                continue;
            }
            std::size_t index =
                std::hash<std::string_view>()(std::string_view(slot.text, slot.size)) & mask;
            while (larger[index].text) {
                index = (index + 1) & mask;
            }
            larger[index] = slot;
        }
        m_slots.swap(larger);
        m_mask = mask;
    }

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;
    std::size_t m_free = 0;
    std::vector<Slot> m_slots = std::vector<Slot>(std::size_t(1) << 12);
    std::size_t m_mask = (std::size_t(1) << 12) - 1;
    std::uint32_t m_count = 0;
};

// Never destroyed: the texts live as long as the process, and freeing millions of them one by
// one at exit would only cost time.
UniqueStrStore& store()
{
    static UniqueStrStore* const theStore = new UniqueStrStore;
    return *theStore;
}

}  // namespace

char const* P_createUniqueStr(char const* text)
{
    return store().intern(std::string_view(text));
}

char const* P_createUniqueStr(std::string_view text)
{
    std::size_t const nul = text.find('\0');
    if (nul != std::string_view::npos) {
        text = text.substr(0, nul);
    }
    return store().intern(text);
}

std::uint32_t P_getUniqueStrRank(char const* unique)
{
    std::uint32_t rank = 0;
    std::memcpy(&rank, unique - sizeof rank, sizeof rank);
    return rank;
}

void operator>>(std::istringstream& in, char const*& target)
{
    U_String word;
    static_cast<std::istream&>(in) >> word;
    target = P_createUniqueStr(std::string_view(word));
}
