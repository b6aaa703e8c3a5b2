/*
 * Checks Json::readJsonFromString, which reads one value from text into a JsonValue and returns
 * how many characters it used. The reader accepts apostrophes as well as double quotes and
 * tolerates missing and trailing commas in lists. It stops after the first complete value and
 * reports failures as JsonError with a message and a one-based line and column. The type field is
 * a number, and the cases pair each text with the number reported for it.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/Json.h"

namespace {

struct ParseError {
    std::string message;
    int line;
    int column;
};

// Returns the error's message and position, or "no error" at position 0 when the text parses.
ParseError errorOf(char const* text)
{
    JsonValue value;
    try {
        Json::readJsonFromString(value, text, -1);
    } catch (JsonError const& error) {
        return {error.message, error.line, error.column};
    }
    return {"no error", 0, 0};
}

TEST(JsonTest, ReadsMetricListInApostrophes)
{
    JsonValue value;
    char const text[] = "['STCYC','STPTH']";
    // 17 is the whole length of the text.
    EXPECT_EQ(Json::readJsonFromString(value, text, -1), 17);
    ASSERT_EQ(value.type, 5);
    ASSERT_EQ(value.elements.size(), 2u);
    EXPECT_EQ(value.elements.front().type, 4);
    EXPECT_EQ(value.elements.front().text, "STCYC");
    EXPECT_EQ(value.elements.back().text, "STPTH");
}

TEST(JsonTest, ReadsScalarsAndContainers)
{
    struct Case {
        char const* text;
        int consumed;
        int type;
        int integer;
        double real;
        std::size_t size;
    };
    // Leading whitespace counts toward the consumed length. Reading stops at the first character
    // that cannot continue the value, as with 12a, truex and "[1] rest", and the rest is left
    // unread; "-a" gives integer 0 after one character.
    Case const cases[] = {
        {"[]", 2, 5, 0, 0.0, 0},
        {"{}", 2, 6, 0, 0.0, 0},
        {" \t\n[]", 5, 5, 0, 0.0, 0},
        {"[1 2,]", 6, 5, 0, 0.0, 2},
        {"[1] rest", 3, 5, 0, 0.0, 1},
        {"42", 2, 2, 42, 0.0, 0},
        {"-42", 3, 2, -42, 0.0, 0},
        {"3.25", 4, 3, 0, 3.25, 0},
        {"1.", 2, 3, 0, 1.0, 0},
        {"-.5", 3, 3, 0, -0.5, 0},
        {"12a", 2, 2, 12, 0.0, 0},
        {"-a", 1, 2, 0, 0.0, 0},
        {"true", 4, 1, 1, 0.0, 0},
        {"truex", 4, 1, 1, 0.0, 0},
        {"false", 5, 1, 0, 0.0, 0},
        {"null", 4, 0, 0, 0.0, 0},
        {"{'a':1,\"b\":[2]}", 15, 6, 0, 0.0, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        JsonValue value;
        EXPECT_EQ(Json::readJsonFromString(value, c.text, -1), c.consumed);
        EXPECT_EQ(value.type, c.type);
        if (c.type == 1 || c.type == 2) {
            EXPECT_EQ(value.integer, c.integer);
        }
        if (c.type == 3) {
            EXPECT_DOUBLE_EQ(value.real, c.real);
        }
        if (c.type == 5) {
            EXPECT_EQ(value.elements.size(), c.size);
        }
        if (c.type == 6) {
            EXPECT_EQ(value.members.size(), c.size);
        }
    }
}

TEST(JsonTest, ReportsErrorsWithPosition)
{
    struct Case {
        char const* text;
        char const* message;
        int line;
        int column;
    };
    Case const cases[] = {
        {"", "unrecognised character", 1, 1},        {"  \n ", "unrecognised character", 2, 2},
        {"[", "unexpected end of input", 1, 2},      {"-", "unexpected end of input", 1, 2},
        {"'abc", "unexpected end of input", 1, 5},   {"[1, 2", "unrecognised character", 1, 6},
        {"[1,", "unexpected end of input", 1, 4},    {"{\"a\":1", "unexpected end of input", 1, 8},
        {"{\"a\"", "unexpected end of input", 1, 6}, {"tru", "unrecognised character", 1, 1},
        {"True", "unrecognised character", 1, 1},    {"[\n  x]", "unrecognised character", 2, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        ParseError const error = errorOf(c.text);
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
    }
}

TEST(JsonTest, ResolvesEscapesAndMixedQuotes)
{
    JsonValue value;
    Json::readJsonFromString(value, R"(['say "hi"', "it's", 'a\nb\tc\rd\be\u\'\\'])", -1);
    ASSERT_EQ(value.elements.size(), 3u);
    auto it = value.elements.begin();
    EXPECT_EQ((it++)->text, "say \"hi\"");
    EXPECT_EQ((it++)->text, "it's");
    EXPECT_EQ(it->text, "a\nb\tc\rd\beu'\\");
}

TEST(JsonTest, LineFeedInsideStringAdvancesColumnOnly)
{
    ParseError const error = errorOf("['a\nb' x");
    EXPECT_EQ(error.message, "unrecognised character");
    EXPECT_EQ(error.line, 1);
    // The x is the eighth character, so the line feed inside the string moved only the column.
    EXPECT_EQ(error.column, 8);
}

TEST(JsonTest, RepeatedKeyReadsIntoTheSameMember)
{
    JsonValue value;
    // A repeated key reads into the existing member: strings join to abcd, lists gain elements,
    // and a value of another kind replaces the old one.
    Json::readJsonFromString(value, "{'k':'ab','k':'cd','n':[1],'n':[2],'x':'s','x':3}", -1);
    EXPECT_EQ(value.members["k"].text, "abcd");
    EXPECT_EQ(value.members["n"].elements.size(), 2u);
    EXPECT_EQ(value.members["x"].type, 2);
    EXPECT_EQ(value.members["x"].integer, 3);
}

TEST(JsonTest, ReadsOnlyTheGivenLength)
{
    JsonValue value;
    // A length of 2 stops the read after "12"; a null text with -1 reads nothing and returns 0.
    EXPECT_EQ(Json::readJsonFromString(value, "12345", 2), 2);
    EXPECT_EQ(value.integer, 12);
    EXPECT_EQ(Json::readJsonFromString(value, nullptr, -1), 0);
}

TEST(JsonTest, KeepsWhatWasReadBeforeAnError)
{
    JsonValue value;
    EXPECT_THROW(Json::readJsonFromString(value, "[1, 2, ?", -1), JsonError);
    EXPECT_EQ(value.type, 5);
    // The list holds the two numbers plus a third element added before the ? failed.
    EXPECT_EQ(value.elements.size(), 3u);
}

TEST(JsonTest, OverlongIntegerKeepsLow32Bits)
{
    JsonValue value;
    Json::readJsonFromString(value, "4294967297", -1);
    // 4294967297 is 2^32 + 1, so only the 1 in the low 32 bits remains.
    EXPECT_EQ(value.integer, 1);
}

TEST(JsonTest, LimitsNestingDepth)
{
    // maxDepth - 1 open brackets stay within the limit and fail only at the end of input, and
    // maxDepth matched pairs parse completely. With more brackets, the error is raised at bracket
    // maxDepth + 1, which is also its column.
    std::string const fine(Json::maxDepth - 1, '[');
    JsonValue value;
    EXPECT_THROW(Json::readJsonFromString(value, fine.c_str(), -1), JsonError);
    EXPECT_EQ(errorOf(fine.c_str()).message, "unexpected end of input");

    std::string const deep = std::string(Json::maxDepth, '[') + std::string(Json::maxDepth, ']');
    JsonValue deepValue;
    EXPECT_EQ(Json::readJsonFromString(deepValue, deep.c_str(), -1), static_cast<int>(deep.size()));

    std::string const tooDeep(100000, '[');
    ParseError const error = errorOf(tooDeep.c_str());
    EXPECT_EQ(error.message, "nesting too deep");
    EXPECT_EQ(error.line, 1);
    EXPECT_EQ(error.column, Json::maxDepth + 1);
}

}  // namespace
