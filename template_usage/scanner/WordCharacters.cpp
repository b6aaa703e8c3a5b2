/*
 * Splits text into word characters. A byte below 0x80 is judged by a fixed ASCII set. A byte above
 * 0x7F takes its length from the local encoding, so a multibyte character counts whole.
 */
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
    // For a lead byte, this is the full character length, or 0 when it begins no character.
    return m_characters.characterLength(text);
}

std::size_t WordCharacters::run(std::string_view text) const
{
    std::size_t end = 0;
    // Stops at the first non-word character; "ab+c" gives 2.
    while (std::size_t const next = length(text.substr(end)))
        end += next;
    return end;
}

bool WordCharacters::startsWithLoneByte(std::string_view text) const
{
    return !text.empty() && static_cast<unsigned char>(text.front()) >= 0x80 &&
           m_characters.characterLength(text) == 0;
}
