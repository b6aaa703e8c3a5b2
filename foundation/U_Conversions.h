#pragma once

#include "foundation/U_String.h"

#include <locale>
#include <sstream>
#include <type_traits>

// Compares the first n characters of a and b, letters without regard to case in the current
// C locale; only the sign of the result means something.
int U_strnicmp(U_String a, U_String b, unsigned int n);

// Translates the escapes \n, \t and \\ of a message-format text; any other backslash stays.
U_String U_translateMsgEscapes(U_String const& text);

U_String U_IntToString(int value);

// Conversions between texts and numbers through the string streams in the classic locale.
// Text to number: leading white space is skipped, the longest numeric beginning is read and the
// rest ignored; no number, or one out of the type's range, gives 0 and reports nothing.
// Number to text: the decimal text.
template <typename To, typename From>
class _LC_cast_class {
public:
    static To lexical_cast(From const& value)
    {
        if constexpr (std::is_same_v<To, U_String>) {
            return toText(value);
        } else {
            return toNumber(value);
        }
    }

private:
    static U_String toText(From const& value)
    {
        static_assert(std::is_same_v<From, int>, "numbers are written from int only");
        std::istringstream in(U_IntToString(value));
        U_String word;
        in >> word;
        return word;
    }

    static To toNumber(From const& text)
    {
        if constexpr (std::is_pointer_v<From>) {
            if (text == nullptr) {
                return To{};
            }
        }
        std::istringstream in{U_String(text)};
        in.imbue(std::locale::classic());
        To result{};
        // Extraction stores the largest value on overflow; the callers expect zero then.
        if (!(in >> result)) {
            return To{};
        }
        return result;
    }
};
