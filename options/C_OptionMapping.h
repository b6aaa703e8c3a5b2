#pragma once

#include "options/C_Options.h"

// A row of a product's option table or settings table: a word the product accepts (lower-case,
// without the leading "-") and the base accessor of the option it stands for.
struct C_OptionMapping {
    char const* name = nullptr;
    C_OptionAccessor accessor = nullptr;
};

// The row counts, fixed at build time so that the product table can take them before main.
inline constexpr int C_optionBrixPPTableSize = 226;
inline constexpr int C_optionBrixTableSize = 166;
inline constexpr int C_optionToveTableSize = 103;
inline constexpr int C_optionSarnTableSize = 107;
inline constexpr int C_optionsToViewBrixPPTableSize = 82;
inline constexpr int C_optionsToViewBrixTableSize = 74;
inline constexpr int C_optionsToViewToveTableSize = 41;
inline constexpr int C_optionsToViewSarnTableSize = 44;

// Each product's option table: every word it accepts, registered names and aliases, in ascending
// byte order, so that the words of one first character stand together for a binary search.
extern C_OptionMapping (&C_optionBrixPPTable)[C_optionBrixPPTableSize];
extern C_OptionMapping (&C_optionBrixTable)[C_optionBrixTableSize];
extern C_OptionMapping (&C_optionToveTable)[C_optionToveTableSize];
extern C_OptionMapping (&C_optionSarnTable)[C_optionSarnTableSize];

// Each product's settings table: the registered names of the options its settings listing
// shows, in ascending byte order.
extern C_OptionMapping (&C_optionsToViewBrixPPTable)[C_optionsToViewBrixPPTableSize];
extern C_OptionMapping (&C_optionsToViewBrixTable)[C_optionsToViewBrixTableSize];
extern C_OptionMapping (&C_optionsToViewToveTable)[C_optionsToViewToveTableSize];
extern C_OptionMapping (&C_optionsToViewSarnTable)[C_optionsToViewSarnTableSize];
