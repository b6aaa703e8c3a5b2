#include "P_UniqueStr.h"

#include "foundation/U_String.h"

#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace {

// Every stored text sits in a large block as [rank][bytes][NUL]: one allocation per block
// instead of one per name, and the rank travels with the text so that ordering needs no lookup.
// Millions of names of a large project cost little more than their bytes.
class UniqueStrStore {
public:
    char const* intern(std::string_view text)
    {
        auto const found = m_texts.find(text);
        if (found != m_texts.end()) {
            return found->data();
        }
        if (m_texts.size() >= std::numeric_limits<std::uint32_t>::max()) {
            throw std::bad_alloc();
        }
        std::uint32_t const rank = static_cast<std::uint32_t>(m_texts.size());
        char* const stored = allocate(sizeof rank + text.size() + 1) + sizeof rank;
        std::memcpy(stored - sizeof rank, &rank, sizeof rank);
        std::memcpy(stored, text.data(), text.size());
        stored[text.size()] = '\0';
        m_texts.insert(std::string_view(stored, text.size()));
        return stored;
    }

private:
    static constexpr std::size_t blockSize = 1 << 20;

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

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;
    std::size_t m_free = 0;
    std::unordered_set<std::string_view> m_texts;
};

UniqueStrStore& store()
{
    static UniqueStrStore theStore;
    return theStore;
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
