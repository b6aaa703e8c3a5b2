/*
 * Finds the product's rc file, named "." + rcName + "rc", so a rcName of "abc" gives ".abcrc". It
 * tries the paths of the variable keyName + "RCPATH", then the current directory, then HOME. The
 * first non-empty answer wins, and an empty string means none was found.
 */
#include <cstdlib>

#include "foundation/U_FileStat.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"
#include "frame/productTable.h"

namespace {

// A directory or an unreadable file of the rc file's name is passed over like a missing one.
U_String readableRegularFile(U_String const& path)
{
    return U_FileStat::canRead(path) && U_FileStat::isRegularFile(path) ? path : U_String();
}

}  // namespace

U_String C_ProductConfigs::getRCFile(C_CmdArgs const& args)
{
    sProductDef const& product = productRow(args.getProductIndex());
    U_String const fileName = U_String(".") + product.rcName + "rc";
    U_String const searchPathVariable = U_String(product.keyName) + "RCPATH";
    U_String result;
    if (char const* const searchPath = std::getenv(searchPathVariable.c_str())) {
        // Whatever searchEnvPaths returns is taken as it is; only an empty answer lets the later
        // places be tried.
        result = U_FileStat::searchEnvPaths(searchPath, fileName);
    }
    if (result.empty()) {
        result = readableRegularFile(U_FileStat::join(U_FileStat::getCurrentDir(), fileName));
    }
    if (result.empty()) {
        // An unset HOME leaves the result empty.
        if (char const* const home = std::getenv("HOME")) {
            result = readableRegularFile(
                U_FileStat::join(U_FileStat::getNormalisedFilename(home), fileName));
        }
    }
    return result;
}
