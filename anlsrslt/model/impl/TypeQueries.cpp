/*
 * Answers questions about type texts, where an array text starts with '[' and holds a dimension
 * before a comma and an element type after it, up to a closing ']'. Each query first checks that
 * the text is nonempty and that an array text is longer than four characters. If a check fails, it
 * asserts and aborts.
 */
#include "P_TypeQueries.h"

#include "P_UniqueStr.h"
#include "foundation/U_Conversions.h"
#include "foundation/U_DoAssert.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr char arrayChar = '[';

void check(bool condition, int line, char const* text)
{
    if (!condition) {
        U_DoAssert("TypeQueries", line, text, true);
        std::abort();
    }
}

void checkTypeText(char const* type)
{
    check(std::strlen(type) > 0, __LINE__,
          "strlen (type) > 0 && \"Our type string should have a length greater than 0\"");
    check(type[0] != arrayChar || std::strlen(type) > 4, __LINE__,
          "(! (type[0] == arrayChar)) || (strlen (type) > 4 && \"Our array type string should "
          "have a length greater than 4  [?,] \")");
}

}  // namespace

bool P_areTypesEqual(char const* a, char const* b)
{
    // Compares addresses only, so equal texts stored at different addresses count as different
    // types.
    return a == b;
}

bool P_isTypeArray(char const* type)
{
    checkTypeText(type);
    return type[0] == arrayChar;
}

bool P_isUndimArray(char const* type)
{
    checkTypeText(type);
    check(P_isTypeArray(type), __LINE__,
          "P_isTypeArray (type) && \"We should only ask array types if they are undimensioned\"");
    // A dimension of '0' or '?' right after the bracket marks an undimensioned array.
    return type[1] == '0' || type[1] == '?';
}

char const* P_getArrayElemType(char const* type)
{
    checkTypeText(type);
    check(P_isTypeArray(type), __LINE__,
          "P_isTypeArray (type) && \"We should only ask array types for their element types\"");
    // A type text from a damaged record may lack the comma or the closing bracket: its element
    // type is then the empty text rather than a read outside the text.
    std::string_view const text(type);
    std::size_t const comma = text.find(',');
    std::size_t const close = text.rfind(']');
    // For "[10,i]" the comma is at 3 and the close at 5, so the element type is substr(4, 1),
    // which is "i".
    if (comma == std::string_view::npos || close == std::string_view::npos || close <= comma) {
        return P_createUniqueStr("");
    }
    return P_createUniqueStr(text.substr(comma + 1, close - comma - 1));
}

int P_getArrayDimension(char const* type)
{
    checkTypeText(type);
    check(P_isTypeArray(type), __LINE__,
          "P_isTypeArray (type) && \"We should only ask array types for their dimensions\"");
    check(!P_isUndimArray(type), __LINE__,
          "! P_isUndimArray (type) && \"We should only ask dimensioned arrays for their "
          "dimensions\"");
    std::string_view const text(type);
    // For "[10,i]" end is 3, and substr(1, 2) gives "10", which converts to 10.
    std::size_t const comma = text.rfind(',');
    std::size_t const end = comma == std::string_view::npos ? text.size() : comma;
    return _LC_cast_class<int, U_String>::lexical_cast(U_String(text.substr(1, end - 1)));
}
