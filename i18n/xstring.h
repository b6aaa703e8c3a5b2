#pragma once

#include <cstdint>
#include <iosfwd>

// Hash of the converters' strings: each byte enters as a signed char widened to 32 bits.
std::uint32_t hashText(char const* text);
std::uint32_t extendHashByChar(std::uint32_t hash, char const* unused, char c);
std::uint32_t extendHashByText(std::uint32_t hash, char const* unused, char const* text);

// Reference-counted byte string of the encoding layer. Copies share one block until one of them
// changes (copy on write); capacities grow in steps of 16 so that appending byte by byte, as the
// string destination does, does not reallocate on every byte. Not thread-safe: the count is
// plain, and handles sharing a block stay in one thread. The text cannot hold a NUL byte.
class xstring {
public:
    xstring();
    xstring(char const* text);
    explicit xstring(char c);
    xstring(xstring const& other);
    xstring& operator=(xstring const& other);
    ~xstring();

    char const* c_str() const;
    std::uint32_t length() const;
    std::uint32_t capacity() const;
    std::uint32_t hash() const;
    std::uint32_t Hash(std::uint32_t buckets) const;
    int compare(xstring const& other) const;
    bool sharesBlockWith(xstring const& other) const;

    void assign(xstring const& other);
    xstring& operator=(char const* text);
    xstring& operator+=(char c);
    xstring& operator+=(char const* text);
    void append(xstring const& other);
    void extend(std::uint32_t more);
    void unique();

    bool operator==(char const* text) const;
    bool operator!=(char const* text) const;

private:
    struct Block;

    void appendBytes(char const* bytes, std::uint32_t count);
    static Block* newBlock(char const* text, std::uint32_t length);
    static void release(Block* block);

    Block* m_block;
};

bool operator==(xstring const& a, xstring const& b);
bool operator!=(xstring const& a, xstring const& b);
std::ostream& operator<<(std::ostream& out, xstring const& text);
// Reads one white-space-delimited word of any length.
std::istream& operator>>(std::istream& in, xstring& text);
