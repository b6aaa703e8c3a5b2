/*
 * Decodes one UTF-8 sequence strictly: lead bytes C0, C1 and above F4 are refused at once,
 * continuation bytes must look like 10xxxxxx, and the value is checked for overlong, out-of-range
 * and surrogate forms. Also measures a text's leading ASCII run.
 */
#include "foundation/U_Utf8.h"

#include <cstdint>
#include <cstring>

std::size_t decodeUtf8(std::string_view text, char32_t& code)
{
    auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char const lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    bool const surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Example: E0 80 80 builds 0, below the three-byte minimum 0x800, so it gives 0 as an overlong
    // form.
    return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

std::size_t asciiLength(std::string_view text)
{
    constexpr std::uint64_t highBits = 0x8080808080808080;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        if ((word & highBits) != 0)
            break;
    }
    // Finishes byte by byte, over a tail shorter than eight bytes or the word that held a high
    // byte, so the count stops at that exact byte.
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    return at;
}

bool isAsciiText(std::string_view text)
{
    return asciiLength(text) == text.size();
}
