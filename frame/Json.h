#pragma once

#include <list>
#include <map>

#include "foundation/U_String.h"

// A value read from JSON text. type: 0 null, 1 truth value, 2 integer, 3 real, 4 string,
// 5 array, 6 object.
class JsonValue {
public:
    int type = 2;
    int integer = 0;
    double real = 0.0;
    U_String text;
    std::list<JsonValue> elements;
    std::map<U_String, JsonValue> members;
};

class JsonError {
public:
    U_String message;
    int line;
    int column;
};

namespace Json {

// Nesting deeper than this is reported as a parse error: the reader recurses once per level.
constexpr int maxDepth = 256;

struct ReadData {
    char const* pos;
    char const* end;
    int line;
    int column;
    int depth;
};

// Reads one value from the start of the text (a negative length: up to its NUL) and returns the
// number of bytes consumed; 0 for a null text. Throws JsonError on the first error.
int readJsonFromString(JsonValue& value, char const* text, int length);

}  // namespace Json
