#include "template_usage/scanner/WordCharacters.h"

namespace {

bool isAsciiWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '@' || c == '$';
}

}  // namespace

WordCharacters WordCharacters::local()
{
    return WordCharacters(TextCharacters::local());
}

std::size_t WordCharacters::length(std::string_view text) const
{
    if (text.empty())
        return 0;
    if (static_cast<unsigned char>(text.front()) < 0x80)
        return isAsciiWordCharacter(text.front()) ? 1 : 0;
    // A lone byte above 0x7F is taken for one that starts no character: the division does not
    // tell it from Shift_JIS's half-width kana or a letter of a single-byte codeset.
    std::size_t const character = m_characters.length(text);
    return character >= 2 ? character : 0;
}

std::size_t WordCharacters::run(std::string_view text) const
{
    std::size_t end = 0;
    while (std::size_t const next = length(text.substr(end)))
        end += next;
    return end;
}
