#include "P_UniqueStr.h"

#include "foundation/U_String.h"

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// Every stored text sits in a large block as [size][rank][bytes][NUL]: one allocation per block
// instead of one per name, and the rank travels with the text so that ordering needs no lookup.
// The index is an open table of one word per slot: a part of the text's hash, the number of its
// block and its place in the block. A lookup reads one slot and, on a matching hash, the text; a
// miss allocates nothing but the text. The table is at most three quarters full: millions of
// names of a large project cost the index a few bytes each besides their own.
class UniqueStrStore {
public:
    char const* intern(std::string_view text)
    {
        std::size_t const hash = std::hash<std::string_view>()(text);
        std::uint64_t const tag = tagOf(hash);
        if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::bad_alloc();
        }
        std::uint32_t const size = static_cast<std::uint32_t>(text.size());
        std::size_t index = hash & m_mask;
        for (;; index = (index + 1) & m_mask) {
            std::uint64_t const slot = m_slots[index];
            if (slot == 0) {
                break;
            }
            if ((slot & tagMask) == tag) {
                char const* const stored = textOf(slot);
                if (sizeOf(stored) == size &&
                    (size == 0 || std::memcmp(stored, text.data(), size) == 0)) {
                    return stored;
                }
            }
        }
        if (m_count >= std::numeric_limits<std::uint32_t>::max()) {
            throw std::bad_alloc();
        }
        std::uint32_t const rank = m_count;
        auto const [stored, place] = allocate(headerSize + text.size() + 1);
        std::memcpy(stored - headerSize, &size, sizeof size);
        std::memcpy(stored - sizeof rank, &rank, sizeof rank);
        if (!text.empty()) {
            std::memcpy(stored, text.data(), text.size());
        }
        stored[text.size()] = '\0';
        m_slots[index] = tag | place;
        ++m_count;
        if (std::size_t(m_count) * 4 > m_slots.size() * 3) {
            grow();
        }
        return stored;
    }

private:
    static constexpr std::size_t blockSize = 1 << 20;
    static constexpr std::size_t headerSize = 2 * sizeof(std::uint32_t);
    // A slot's low bits hold the text's place in its block, the next ones the block's number and
    // the top ones the hash part. A place is never 0, as the header comes first, so neither is a
    // filled slot.
    static constexpr unsigned placeBits = 20;
    static constexpr unsigned blockBits = 20;
    static constexpr std::uint64_t tagMask = ~std::uint64_t(0) << (placeBits + blockBits);

    static std::uint64_t tagOf(std::size_t hash)
    {
        return (std::uint64_t(hash) ^ (std::uint64_t(hash) << 32)) & tagMask;
    }

    static std::uint32_t sizeOf(char const* stored)
    {
        std::uint32_t size = 0;
        std::memcpy(&size, stored - headerSize, sizeof size);
        return size;
    }

    char const* textOf(std::uint64_t slot) const
    {
        std::size_t const block = (slot & ~tagMask) >> placeBits;
        return m_blocks[block].get() + (slot & ((std::uint64_t(1) << placeBits) - 1));
    }

    // Room for a text and the slot bits of its place. A huge text gets a block of its own, so
    // that the current block is not wasted.
    std::pair<char*, std::uint64_t> allocate(std::size_t size)
    {
        bool const own = size > blockSize / 4;
        if (own || blockSize - m_used < size) {
            if (m_blocks.size() >> blockBits) {
                throw std::bad_alloc();
            }
            m_blocks.push_back(std::make_unique<char[]>(own ? size : blockSize));
            if (own) {
                return {m_blocks.back().get() + headerSize,
                        placeOf(m_blocks.size() - 1, headerSize)};
            }
            m_current = m_blocks.size() - 1;
            m_used = 0;
        }
        std::size_t const at = m_used + headerSize;
        m_used += size;
        return {m_blocks[m_current].get() + at, placeOf(m_current, at)};
    }

    static std::uint64_t placeOf(std::size_t block, std::size_t at)
    {
        return (std::uint64_t(block) << placeBits) | at;
    }

    // Doubles the table; each slot's place comes again from its text's hash.
    void grow()
    {
        std::vector<std::uint64_t> larger(m_slots.size() * 2);
        std::size_t const mask = larger.size() - 1;
        for (std::uint64_t const slot : m_slots) {
            if (slot == 0) {
                continue;
            }
            char const* const stored = textOf(slot);
            std::size_t index =
                std::hash<std::string_view>()(std::string_view(stored, sizeOf(stored))) & mask;
            while (larger[index] != 0) {
                index = (index + 1) & mask;
            }
            larger[index] = slot;
        }
        m_slots.swap(larger);
        m_mask = mask;
    }

    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_current = 0;
    std::size_t m_used = blockSize;
    std::vector<std::uint64_t> m_slots = std::vector<std::uint64_t>(std::size_t(1) << 12);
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
