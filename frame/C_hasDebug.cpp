/*
 * Tests whether the debug option's values hold a keyword. The overloads reach those options from
 * an options object, a held command line or the global command line.
 */
#include "frame/C_hasDebug.h"

#include <algorithm>

#include "frame/C_CmdArgs.h"
#include "options/C_Options.h"

bool C_hasDebug(C_Options& options, char const* keyword)
{
    C_OptionStringList const& values = C_getArgDebug(options);
    return std::find(values.begin(), values.end(), keyword) != values.end();
}

bool C_hasDebug(U_BPtr<C_CmdArgs> const& args, char const* keyword)
{
    return C_hasDebug(args->getOptions(), keyword);
}

bool C_hasDebug(char const* keyword)
{
    return C_hasDebug(C_CmdArgs::getGlobal().getOptions(), keyword);
}
