/*
 * Gathers the "prodoption" texts of the global command arguments into a cache of key to setting,
 * and reads a setting as a name with a value or as a switch. Each text is split at its first "::",
 * and both halves are interned. Pairs with the same key keep the order given. The cache is built
 * at the first P_getOptionCont call and kept, unless the debug keyword "always-first" asks for a
 * rebuild at each call.
 */
#include "postanalysis/Option.h"

#include "P_UniqueStr.h"
#include "foundation/U_DoAssert.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_hasDebug.h"
#include "options/C_Options.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Null when the setting has none of blank, "+", "-" or "="; for "level=3" it points at the "=".
char const* firstSeparator(char const* setting)
{
    return std::strpbrk(setting, " +-=");
}

}  // namespace

void Option::addOption(P_OptionCont& cache, U_String const& text)
{
    std::size_t const separator = text.find("::");
    // A text without "::", or with nothing after it, is dropped: for "a::" the separator is 1, and
    // 1 + 2 equals the size 3.
    if (separator == U_String::npos || separator + 2 == text.size()) {
        return;
    }
    char const* const key = P_createUniqueStr(std::string_view(text).substr(0, separator));
    char const* const setting = P_createUniqueStr(std::string_view(text).substr(separator + 2));
    // The hint is the position after every pair already under the key, so a repeated key's
    // settings follow in the order given.
    cache.emplace_hint(cache.upper_bound(key), key, setting);
}

void Option::parseOptions(C_Options& options, P_OptionCont& cache)
{
    C_OptionStringList const& texts = C_getArgProdOption(options);
    std::for_each(texts.begin(), texts.end(), ParseOption{&cache});
}

void Option::parseOptions(P_OptionCont& cache)
{
    parseOptions(C_CmdArgs::getGlobal().getOptions(), cache);
}

P_OptionCont& P_getOptionCont()
{
    static P_OptionCont cache;
    static bool rebuild = true;
    if (rebuild) {
        // The flag is reread at each rebuild, so without the keyword the cache built now is kept
        // for the rest of the run; clearing first stops a rebuild from adding each text twice.
        rebuild = C_hasDebug("always-first");
        cache.clear();
        Option::parseOptions(cache);
    }
    return cache;
}

char const* P_getOptionData(P_OptionCont const& cache, P_OptionCont::const_iterator const& iter)
{
    if (iter == cache.end()) {
        U_DoAssert(__FILE__, __LINE__,
                   "iter != cache.end () && \"We should have a valid iterator\"");
    }
    return iter->second;
}

char const* P_getOptionName(char const* setting)
{
    char const* const separator = firstSeparator(setting);
    if (!separator) {
        return setting;
    }
    return P_createUniqueStr(
        std::string_view(setting, static_cast<std::size_t>(separator - setting)));
}

char const* P_getOptionValue(char const* setting)
{
    char const* const separator = firstSeparator(setting);
    // Only a blank or "=" introduces a value: "level=3" gives "3", while "level" or "level+" warns
    // and gives the whole setting.
    if (!separator || *separator == '+' || *separator == '-') {
        U_DoWarning(__FILE__, __LINE__, "Assertion",
                    "! \"Value options should be:  option[ |=].*\"");
        return setting;
    }
    return P_createUniqueStr(separator + 1);
}

bool P_isOptionTrue(char const* setting)
{
    char const* const separator = firstSeparator(setting);
    // A bare name or "+" is on and "-" is off: "trace" and "trace+" give true and "trace-" gives
    // false; "trace=1" warns and gives true.
    if (!separator || *separator == '+') {
        return true;
    }
    if (*separator == '-') {
        return false;
    }
    U_DoWarning(__FILE__, __LINE__, "Assertion", "! \"Boolean options should be:  option[+|-]+\"");
    return true;
}
