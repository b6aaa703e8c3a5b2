/*
 * Tests that extracting a U_QuotedString skips leading whitespace and reads one token. The token
 * is either a single- or double-quoted text, with an optional L before it and its quotes kept, or
 * a bare word that a backslash can carry past a space. Everything after the token stays in the
 * stream for the next read.
 */
#include "foundation/U_QuotedString.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

namespace {

TEST(QuotedStringTest, ReadsOneTokenAndLeavesTheRest)
{
    // A bare word ends at whitespace, and that one character is used up, so "word next" leaves
    // "next". A closing quote ends a quoted token and leaves the space that follows it.
    struct Case {
        char const* input;
        char const* token;
        char const* rest;
    } const cases[] = {
        {"  \"abc\" \"def\"", "\"abc\"", " \"def\""},
        {"'a b' c", "'a b'", " c"},
        {"L'x' y", "L'x'", " y"},
        {"L\"wide text\"z", "L\"wide text\"", "z"},
        {"'\\''", "'\\''", ""},
        {"\"a\\\"b\" c", "\"a\\\"b\"", " c"},
        {"ab\\ cd e", "ab\\ cd", "e"},
        {"word next", "word", "next"},
        {"\"open to the end", "\"open to the end", ""},
        {"   ", "", ""},
        {"", "", ""},
        {"a\tb\nc d", "a\tb\nc", "d"},
        {"L", "L", ""},
        {"Lx y", "Lx", "y"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.input);
        std::istringstream in(c.input);
        // Starting from "stale" shows that reading nothing still overwrites the token with the
        // empty text.
        U_String token = "stale";
        in >> U_QuotedString(token);
        EXPECT_EQ(token, c.token);
        // A read that reached the end leaves the stream's state bits set; clearing them lets the
        // rest be read back, even when it is empty.
        in.clear();
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.rest);
    }
}

TEST(QuotedStringTest, EndOfInputIsLeftForTheCallerToTest)
{
    std::istringstream in("last");
    U_String token;
    // Reading the last word runs into the end of input, so the extraction tests false even though
    // the token was filled in.
    EXPECT_FALSE(in >> U_QuotedString(token));
    EXPECT_EQ(token, "last");

    std::istringstream complete("one two");
    EXPECT_TRUE(complete >> U_QuotedString(token));
    EXPECT_EQ(token, "one");
}

}  // namespace
