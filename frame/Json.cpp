/*
 * Reads one JSON value from a text by recursive descent. read_one looks at the current character
 * and hands off to the readers of arrays, objects, strings, numbers and keywords, which come back
 * through read_one for nested values. All of them share one ReadData holding position, end, line,
 * column and depth. Strings may be quoted with ' or ", and commas between items may be left out.
 * The first error throws JsonError with the line and column reached.
 */
#include "frame/Json.h"

#include <cstring>

namespace Json {

namespace {

char const unexpectedEnd[] = "unexpected end of input";
char const unrecognised[] = "unrecognised character";
char const tooDeep[] = "nesting too deep";

void read_one(JsonValue& value, ReadData& data);

// The end of the text reads as a NUL character: it starts no value and closes nothing.
char current(ReadData const& data)
{
    return data.pos < data.end ? *data.pos : '\0';
}

bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The data is taken by value, so the position thrown is the one at the time of the call.
[[noreturn]] void error(char const* message, ReadData data)
{
    throw JsonError{message, data.line, data.column};
}

// Only white space between tokens counts lines; a line feed inside a string is one more column.
// An advance at the end still counts its column for the error position, but the position stays
// at the end: a pointer beyond it would point outside the caller's text.
void moveOn(ReadData& data)
{
    ++data.column;
    if (data.pos < data.end)
        ++data.pos;
}

// With endTest, reaching the end throws; without it, reaching the end is allowed and reported as
// false.
bool advance(ReadData& data, bool endTest)
{
    moveOn(data);
    bool const more = data.pos < data.end;
    if (endTest && !more)
        error(unexpectedEnd, data);
    return more;
}

bool skip_whitespace(ReadData& data)
{
    while (data.pos < data.end && isWhite(*data.pos)) {
        // The column is set to 0 here and moveOn makes it 1, so the first character of the next
        // line is column 1.
        if (*data.pos == '\n') {
            ++data.line;
            data.column = 0;
        }
        moveOn(data);
    }
    return data.pos < data.end;
}

// Values nest through read_one; counting there bounds the recursion of arrays and objects alike.
struct Nesting {
    explicit Nesting(ReadData& data) : m_data(data)
    {
        // The 257th level throws. The destructor still undoes the count when an error unwinds
        // through it.
        if (++m_data.depth > maxDepth)
            error(tooDeep, m_data);
    }
    ~Nesting() { --m_data.depth; }
    ReadData& m_data;
};

void read_str(JsonValue& value, ReadData& data)
{
    value.type = 4;
    value.text.reserve(64);
    char const quote = current(data);
    advance(data, true);
    // The advance before this loop and the one inside it use endTest, so pos is always short of
    // the end when it is read here.
    while (*data.pos != quote) {
        char c = *data.pos;
        if (c == '\\') {
            advance(data, true);
            switch (*data.pos) {
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'b':
                    c = '\b';
                    break;
                default:
                    c = *data.pos;
                    break;
            }
        }
        value.text += c;
        advance(data, true);
    }
    // Steps past the closing quote; the text may end right after it.
    advance(data, false);
}

void read_num(JsonValue& value, ReadData& data)
{
    // Unsigned arithmetic keeps the low 32 bits of an overlong number without overflowing.
    unsigned int integer = 0;
    double divisor = 0.0;
    double real = 0.0;
    while (data.pos < data.end) {
        char const c = *data.pos;
        if (c == '.') {
            divisor = 1.0;
            // For example, "3.25" runs: integer 3, then at "." divisor 1 and real 3, then 3.2 with
            // divisor 10, then 3.25 with divisor 100.
            real = static_cast<int>(integer);
        } else if (c >= '0' && c <= '9' && divisor == 0.0) {
            integer = integer * 10u + static_cast<unsigned int>(c - '0');
        } else if (c >= '0' && c <= '9') {
            divisor *= 10.0;
            real += (c - '0') / divisor;
        } else {
            break;
        }
        moveOn(data);
    }
    // "1." still counts as a real, 1.0. An "e" or any other character ends the number unread.
    if (divisor == 0.0) {
        value.type = 2;
        value.integer = static_cast<int>(integer);
    } else {
        value.type = 3;
        value.real = real;
    }
}

void negate(JsonValue& value)
{
    if (value.type == 2)
        value.integer = static_cast<int>(0u - static_cast<unsigned int>(value.integer));
    else
        value.real = -value.real;
}

// After an element or member: white space, then an optional comma.
void skipSeparator(ReadData& data)
{
    skip_whitespace(data);
    // At most one comma is passed over between items.
    if (current(data) == ',') {
        advance(data, true);
        skip_whitespace(data);
    }
}

void read_array(JsonValue& value, ReadData& data)
{
    value.type = 5;
    advance(data, true);
    skip_whitespace(data);
    // At the end of the text the current character reads as NUL, which read_one rejects, so an
    // unclosed array throws "unrecognised character".
    while (current(data) != ']') {
        value.elements.emplace_back();
        read_one(value.elements.back(), data);
        skipSeparator(data);
    }
    advance(data, false);
}

void read_object(JsonValue& value, ReadData& data)
{
    value.type = 6;
    advance(data, true);
    skip_whitespace(data);
    while (current(data) != '}') {
        JsonValue key;
        // read_str takes whatever character comes first as the key's quote.
        read_str(key, data);
        skip_whitespace(data);
        // Exactly one character between the key and its value is stepped over.
        advance(data, true);
        skip_whitespace(data);
        // A repeated key reads into the member that its first occurrence made.
        read_one(value.members[key.text], data);
        skipSeparator(data);
    }
    advance(data, false);
}

bool startsWith(ReadData const& data, char const* word)
{
    std::size_t const length = std::strlen(word);
    // The word is matched only if it fits in what remains of the text, so a short tail cannot be
    // read past.
    return static_cast<std::size_t>(data.end - data.pos) >= length &&
           std::memcmp(data.pos, word, length) == 0;
}

void read_keyword(JsonValue& value, ReadData& data)
{
    struct Keyword {
        char const* text;
        int type;
        int integer;
    };
    // Matching is by prefix, so "trueX" reads as true and leaves the "X" unread.
    static Keyword const keywords[] = {{"true", 1, 1}, {"false", 1, 0}, {"null", 0, 0}};
    for (Keyword const& keyword : keywords) {
        if (startsWith(data, keyword.text)) {
            value.type = keyword.type;
            if (keyword.type == 1)
                value.integer = keyword.integer;
            for (std::size_t i = std::strlen(keyword.text); i > 0; --i)
                moveOn(data);
            return;
        }
    }
    error(unrecognised, data);
}

void read_one(JsonValue& value, ReadData& data)
{
    Nesting const nesting(data);
    char const c = current(data);
    if (c == '[') {
        read_array(value, data);
    } else if (c == '{') {
        read_object(value, data);
    } else if (c == '"' || c == '\'') {
        read_str(value, data);
    } else if (c >= '0' && c <= '9') {
        read_num(value, data);
    } else if (c == '-') {
        // A "-" followed by no digit reads as 0, and only the "-" is consumed.
        advance(data, true);
        read_num(value, data);
        negate(value);
    } else {
        read_keyword(value, data);
    }
}

}  // namespace

int readJsonFromString(JsonValue& value, char const* text, int length)
{
    // A null text leaves the value untouched.
    if (text == nullptr)
        return 0;
    std::size_t const size = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    ReadData data{text, text + size, 1, 1, 0};
    skip_whitespace(data);
    read_one(value, data);
    // Counts up to just after the value; white space after it is not consumed.
    return static_cast<int>(data.pos - text);
}

}  // namespace Json
