#pragma once

#include "P_IterConts.h"
#include "foundation/U_String.h"

class C_Options;

// Personality options: the texts of the option "prodoption", each a key, "::" and a setting,
// gathered into a cache from key to setting texts in the order given.
class Option {
public:
    static void addOption(P_OptionCont& cache, U_String const& text);
    static void parseOptions(C_Options& options, P_OptionCont& cache);
    static void parseOptions(P_OptionCont& cache);

    struct ParseOption {
        P_OptionCont* cache;
        void operator()(U_String const& text) const { addOption(*cache, text); }
    };
};

// Built at the first call; with the debug keyword "always-first" built afresh at every call.
P_OptionCont& P_getOptionCont();
char const* P_getOptionData(P_OptionCont const& cache, P_OptionCont::const_iterator const& iter);

// A setting text split at its first blank, "+", "-" or "=".
char const* P_getOptionName(char const* setting);
char const* P_getOptionValue(char const* setting);
bool P_isOptionTrue(char const* setting);
