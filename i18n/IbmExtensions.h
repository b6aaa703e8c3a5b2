#pragma once

// The IBM extension rows of the common Shift_JIS variant, in the order of their pairs.
struct IbmExtension {
    int shiftJis;
    long euc;
    char32_t unicode;
};

inline constexpr IbmExtension ibmExtensions[] = {
#define IBM(shiftJis, euc, unicode) {shiftJis, euc, unicode},
#include "i18n/IbmExtensions.def"
#undef IBM
};

// Ⅰ to Ⅹ, ㈱, № and ℡ are written in the row the IBM rows repeat them from, but EUC-JP-MS also
// reads them in the IBM rows' own place behind SS3 (rows F3 and F4, where the IBM rows without
// another form are kept in the order of their pairs), each in the place after the IBM row before
// it. The pair that such a second form stands for, 0 for any other bytes.
int ibmPairOfSecondForm(long euc);
