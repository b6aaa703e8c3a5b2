#include "i18n/xstring.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>

struct xstring::Block {
    char* text;
    int references;
    std::uint32_t length;
    std::uint32_t capacity;
    std::uint32_t hash;
};

namespace {

// Lengths and capacities are 32-bit: a text that would not fit is refused, not wrapped around.
constexpr std::uint32_t largest = std::numeric_limits<std::uint32_t>::max() & ~15u;

void refuseLength(std::size_t length)
{
    if (length > largest - 32)
        throw std::length_error("xstring too long");
}

std::uint32_t textLength(char const* text)
{
    std::size_t const length = std::strlen(text);
    refuseLength(length);
    return static_cast<std::uint32_t>(length);
}

// The least multiple of 16 above length + 1: room for the NUL and a little to append.
std::uint32_t newCapacity(std::uint32_t length)
{
    refuseLength(length);
    return ((length + 1) / 16 + 1) * 16;
}

// At least the text and the room asked for, in steps of 16, and at least double the old
// capacity: a string destination appends a whole converted text byte by byte, and growing by a
// fixed step made that quadratic, minutes for a text of a few megabytes.
std::uint32_t grownCapacity(std::uint32_t capacity, std::uint32_t more)
{
    refuseLength(std::size_t{capacity} + more);
    std::uint32_t const needed = ((capacity + more) & ~std::uint32_t{15}) + 16;
    std::uint32_t const doubled = capacity <= largest / 2 ? capacity * 2 : largest;
    return std::max(needed, doubled);
}

}  // namespace

std::uint32_t extendHashByChar(std::uint32_t hash, char const*, char c)
{
    return (hash << 4) ^
           static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
}

std::uint32_t extendHashByText(std::uint32_t hash, char const* unused, char const* text)
{
    for (; *text != '\0'; ++text)
        hash = extendHashByChar(hash, unused, *text);
    return hash;
}

std::uint32_t hashText(char const* text)
{
    return extendHashByText(0, text, text);
}

xstring::Block* xstring::newBlock(char const* text, std::uint32_t length)
{
    auto block = std::make_unique<Block>();
    block->capacity = newCapacity(length);
    block->text = new char[block->capacity];
    std::memcpy(block->text, text, length);
    block->text[length] = '\0';
    block->references = 1;
    block->length = length;
    block->hash = hashText(block->text);
    return block.release();
}

void xstring::release(Block* block)
{
    if (--block->references == 0) {
        delete[] block->text;
        delete block;
    }
}

xstring::xstring() : m_block(newBlock("", 0)) {}

xstring::xstring(char const* text) : m_block(newBlock(text, textLength(text))) {}

// Holds the byte even when it is NUL; the length then counts a byte that c_str() hides.
xstring::xstring(char c) : m_block(newBlock(&c, 1)) {}

xstring::xstring(xstring const& other) : m_block(other.m_block)
{
    ++m_block->references;
}

xstring& xstring::operator=(xstring const& other)
{
    assign(other);
    return *this;
}

xstring::~xstring()
{
    release(m_block);
}

char const* xstring::c_str() const
{
    return m_block->text;
}
std::uint32_t xstring::length() const
{
    return m_block->length;
}
std::uint32_t xstring::capacity() const
{
    return m_block->capacity;
}
std::uint32_t xstring::hash() const
{
    return m_block->hash;
}
std::uint32_t xstring::Hash(std::uint32_t buckets) const
{
    return m_block->hash % buckets;
}

int xstring::compare(xstring const& other) const
{
    if (m_block == other.m_block)
        return 0;
    return std::strcmp(c_str(), other.c_str());
}

bool xstring::sharesBlockWith(xstring const& other) const
{
    return m_block == other.m_block;
}

void xstring::assign(xstring const& other)
{
    Block* taken = other.m_block;
    ++taken->references;
    release(m_block);
    m_block = taken;
}

xstring& xstring::operator=(char const* text)
{
    auto const length = textLength(text);
    if (m_block->references > 1) {
        Block* fresh = newBlock(text, length);
        --m_block->references;
        m_block = fresh;
        return *this;
    }
    char* const old = m_block->text;
    if (length >= m_block->capacity) {
        m_block->capacity = grownCapacity(m_block->capacity, length - m_block->length);
        m_block->text = new char[m_block->capacity];
    }
    // The new text may lie inside the old buffer: it is copied before that buffer goes.
    std::memmove(m_block->text, text, length);
    if (m_block->text != old)
        delete[] old;
    m_block->text[length] = '\0';
    m_block->length = length;
    m_block->hash = hashText(m_block->text);
    return *this;
}

xstring& xstring::operator+=(char c)
{
    unique();
    appendBytes(&c, 1);
    return *this;
}

xstring& xstring::operator+=(char const* text)
{
    unique();
    appendBytes(text, textLength(text));
    return *this;
}

void xstring::append(xstring const& other)
{
    // Holding the other block keeps its text alive and unchanged while this one grows, which
    // makes appending a string to itself append the text as it was.
    xstring const held(other);
    unique();
    appendBytes(held.m_block->text, held.m_block->length);
}

void xstring::appendBytes(char const* bytes, std::uint32_t count)
{
    extend(count);
    Block& block = *m_block;
    std::memmove(block.text + block.length, bytes, count);
    for (std::uint32_t i = 0; i < count; ++i)
        block.hash = extendHashByChar(block.hash, block.text, bytes[i]);
    block.length += count;
    block.text[block.length] = '\0';
}

void xstring::extend(std::uint32_t more)
{
    Block& block = *m_block;
    if (std::size_t{block.length} + more < block.capacity)
        return;
    std::uint32_t const capacity = grownCapacity(block.capacity, more);
    char* buffer = new char[capacity];
    std::memcpy(buffer, block.text, block.length + 1);
    delete[] block.text;
    block.text = buffer;
    block.capacity = capacity;
}

void xstring::unique()
{
    if (m_block->references <= 1)
        return;
    Block* copy = newBlock(m_block->text, m_block->length);
    copy->hash = m_block->hash;
    --m_block->references;
    m_block = copy;
}

bool xstring::operator==(char const* text) const
{
    return std::strcmp(c_str(), text) == 0;
}

bool xstring::operator!=(char const* text) const
{
    return !(*this == text);
}

bool operator==(xstring const& a, xstring const& b)
{
    if (a.hash() != b.hash() || a.length() != b.length())
        return false;
    return std::strcmp(a.c_str(), b.c_str()) == 0;
}

bool operator!=(xstring const& a, xstring const& b)
{
    return !(a == b);
}

std::ostream& operator<<(std::ostream& out, xstring const& text)
{
    return out << text.c_str();
}

std::istream& operator>>(std::istream& in, xstring& text)
{
    constexpr std::streamsize pieceSize = 4096;
    text = "";
    char piece[pieceSize];
    for (;;) {
        in.width(pieceSize - 1);
        in >> piece;
        if (in.fail() || in.bad())
            break;
        text += piece;
        // Looking ahead through the buffer keeps a word that ends the input from failing the
        // stream, as a peek on a stream at its end would.
        if (in.eof())
            break;
        auto const next = in.rdbuf()->sgetc();
        if (std::istream::traits_type::eq_int_type(next, std::istream::traits_type::eof()) ||
            std::isspace(static_cast<unsigned char>(std::istream::traits_type::to_char_type(next))))
            break;
    }
    return in;
}
