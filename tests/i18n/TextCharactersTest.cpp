#include "i18n/TextCharacters.h"

#include "I18nSetup.h"
#include "i18n/ShiftJisBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using i18ntest::hex;

struct LengthCase {
    std::string text;
    std::size_t length;
};

// A lead (81 to 9F, E0 to FC) before a trail (40 to FC but 7F) is one character; any other byte,
// a lead before a byte that is no trail among them, is one on its own.
LengthCase const shiftJisCases[] = {
    {"", 0},         {"a\x82", 1},    {"\x82", 1},     {std::string("\x82\x0A", 2), 1},
    {"\x82\x7F", 1}, {"\x82\x40", 2}, {"\x82\x5C", 2}, {"\x82\xFC", 2},
    {"\x82\xFD", 1}, {"\x82\x3F", 1}, {"\x81\x80", 2}, {"\x9F\xA0", 2},
    {"\xE0\x40", 2}, {"\xFC\xFC", 2}, {"\x80\x40", 1}, {"\xA0\x40", 1},
    {"\xB1\x82", 1}, {"\xDF\x40", 1}, {"\xFD\x40", 1},
};

}  // namespace

TEST(TextCharactersTest, TakesALeadBeforeATrailAsOneShiftJisCharacterAndAnyOtherByteAlone)
{
    for (LengthCase const& c : shiftJisCases) {
        SCOPED_TRACE(hex(c.text));
        EXPECT_EQ(shiftJisCharacterLength(c.text), c.length);
    }
    // Shift_JIS as the local encoding, and as the codeset that LANG names outside the Japanese
    // locales.
    for (char const* lang : {"ja_JP.PCK", "C.SJIS"}) {
        SCOPED_TRACE(lang);
        xantest::ScopedEnv const language("LANG", lang);
        i18ntest::GlobalCommandLine const global;
        TextCharacters const characters = TextCharacters::local();
        for (LengthCase const& c : shiftJisCases) {
            SCOPED_TRACE(hex(c.text));
            EXPECT_EQ(characters.length(c.text), c.length);
        }
        EXPECT_EQ(characters.cut(std::string("\x82\xA0\x82\x0A\x82\xA2", 6), 3), 3U);
        EXPECT_EQ(characters.cut("\x82\x7F\x82\xA0", 1), 1U);
        EXPECT_EQ(characters.cut("\x82\xA0\x82\xA2", 3), 2U);
    }
}

// One rule a character for each encoding, which every reader of local text steps by: a lead
// begins a character only before a valid trail, a Shift_JIS half-width katakana is a character
// of one byte, and a byte above 0x7F that begins none has no character length (and a length of
// one).
TEST(TextCharactersTest, TakesAByteAboveAsciiForACharacterOnlyWhereOneOfItsEncodingBegins)
{
    // Looks like the internal encoding's carrier of "A", which no local text holds.
    std::string const carrierLike = "\x8F\x90\x90\x90\x90\x94\x91";
    struct Case {
        char const* lang;
        std::string text;
        std::size_t character;
    } const cases[] = {
        {"ja_JP.PCK", "a", 1},           {"ja_JP.PCK", "\x5C", 1},
        {"ja_JP.PCK", "\x95\x5C", 2},    {"ja_JP.PCK", "\xB6\xC0", 1},
        {"ja_JP.PCK", "\xA1", 1},        {"ja_JP.PCK", "\xDF", 1},
        {"ja_JP.PCK", "\x82 ", 0},       {"ja_JP.PCK", "\x82", 0},
        {"ja_JP.PCK", "\x80", 0},        {"ja_JP.PCK", "\xA0", 0},
        {"ja_JP.PCK", "\xFD", 0},        {"ja_JP.eucJP", "\xA4\xA2", 2},
        {"ja_JP.eucJP", "\xA4 ", 0},     {"ja_JP.eucJP", "\xA4<", 0},
        {"ja_JP.eucJP", "\xA4", 0},      {"ja_JP.eucJP", "\xE9\x7F", 0},
        {"ja_JP.eucJP", "\x8E\xB6", 2},  {"ja_JP.eucJP", "\x8E\xE0", 0},
        {"ja_JP.eucJP", "\x8E ", 0},     {"ja_JP.eucJP", "\x8F\xA1\xA1", 3},
        {"ja_JP.eucJP", "\x8F\xA1 ", 0}, {"ja_JP.eucJP", "\x8F ", 0},
        {"ja_JP.eucJP", "\x80", 0},      {"C.UTF-8", "\xC3\xA9", 2},
        {"C.UTF-8", "\xE6\x97\xA5", 3},  {"C.UTF-8", "\xE9\xE6\x97\xA5", 0},
        {"C.UTF-8", "\x80", 0},          {"ja_JP.eucJP", carrierLike, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + hex(c.text));
        xantest::ScopedEnv const language("LANG", c.lang);
        i18ntest::GlobalCommandLine const global;
        TextCharacters const characters = TextCharacters::local();
        EXPECT_EQ(characters.characterLength(c.text), c.character);
        EXPECT_EQ(characters.length(c.text), std::max<std::size_t>(c.character, 1));
    }
}

// A search for an ASCII character finds the byte only where a character begins: in Shift_JIS a
// trail may be any of 0x40 to 0xFC but 0x7F, and the leads before it pair off from the text's
// start; in every other encoding no byte of a character is an ASCII byte.
TEST(TextCharactersTest, FindsAnAsciiCharacterOnlyWhereACharacterBegins)
{
    constexpr std::size_t none = std::string::npos;
    struct Case {
        char const* lang;
        std::string text;
        char ascii;
        std::size_t at;
    } const cases[] = {
        {"ja_JP.PCK", "", '\\', none},
        {"ja_JP.PCK", "a\\b", '\\', 1},
        {"ja_JP.PCK", "\x95\x5C", '\\', none},
        {"ja_JP.PCK", "\x95\x5C\\", '\\', 2},
        {"ja_JP.PCK", "\x81\x81\x5C", '\\', 2},
        {"ja_JP.PCK", "\x81\x81\x81\x5C\\", '\\', 4},
        {"ja_JP.PCK", "\xB6\x5C", '\\', 1},
        {"ja_JP.PCK", "a\x83\x5C\x94\x5C", '\\', none},
        {"ja_JP.PCK", "\x82\"", '"', 1},
        {"ja_JP.PCK", "\x82'\x82@", '@', none},
        {"ja_JP.PCK", "\x82'@", '@', 2},
        {"ja_JP.SJIS", "\x95\x5C\\", '\\', 2},
        {"ja_JP.eucJP", "\xA4\xA2\\", '\\', 2},
        {"ja_JP.eucJP", "\x8F\\", '\\', 1},
        {"ja_JP.UTF-8", "\xE6\x97\xA5\\", '\\', 3},
        {"C", "\x95\x5C", '\\', 1},
        {"C.UTF-8", "\xE9\\", '\\', 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + hex(c.text));
        xantest::ScopedEnv const language("LANG", c.lang);
        i18ntest::GlobalCommandLine const global;
        EXPECT_EQ(TextCharacters::local().find(c.text, c.ascii), c.at);
    }
}
