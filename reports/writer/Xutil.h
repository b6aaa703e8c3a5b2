#pragma once

#include "foundation/U_String.h"

#include <vector>

// Text and number helpers of the reports of both programs. Numbers are formatted in the C
// locale whatever LANG says, so that a report reads "0.050" under every locale.
class Xutil {
public:
    Xutil() = delete;

    // Halves away from zero; values beyond the int range give its nearest end, not a number 0.
    static int Round(double x);
    static void splitDouble(double x, unsigned& whole, unsigned& hundredths);
    // ASCII letters only; the text ends at its first NUL byte.
    static U_String To_Lower(U_String const& text);
    static U_String U_StringOfInt(int value);
    // Three decimals and one blank.
    static U_String format_3dp(double value);
    static std::vector<U_String> split_string_allowing_specific_quoted_terms(
        U_String const& separators, U_String const& text, char quote);
    static void Global_Replace(U_String& text, U_String search, U_String replacement);
    // The file stem of a section: blanks to "_", letters lowered.
    static U_String link_target(U_String const& title);
};
