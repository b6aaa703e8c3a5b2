#include <array>

#include "foundation/U_FileStat.h"
#include "foundation/U_Filename.h"
#include "foundation/U_Location.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"
#include "frame/C_hasDebug.h"

namespace {

constexpr int implicitFileLineCount = 7;
constexpr std::array<int, implicitFileLineCount> implicitFileLines = {1, 11, 21, 35, 45, 54, 65};

// Built once per line for the whole process, whatever command line asks later, unless
// "always-first" asks for every answer afresh.
struct ImplicitFileCache {
    std::array<U_Location, implicitFileLineCount> locations;
    std::array<bool, implicitFileLineCount> built = {};
};

ImplicitFileCache& implicitFileCache()
{
    static ImplicitFileCache cache;
    return cache;
}

}  // namespace

U_Location C_ProductConfigs::getImplicitFile(C_CmdArgs const& args, ImplicitFileLine which)
{
    ImplicitFileCache& cache = implicitFileCache();
    if (cache.built[which]) {
        return cache.locations[which];
    }
    // Only the path matters: the file is never opened and need not exist.
    U_String const path = U_FileStat::join(getBinDirectory(args), "implicit.h");
    U_Filename const file(U_FilenameString::getString(U_FileStat::getRealPath(path)),
                          U_FilenameString::getString(path));
    cache.locations[which] = U_Location(file, implicitFileLines[which], 0);
    cache.built[which] = !C_hasDebug(args.getOptions(), "always-first");
    return cache.locations[which];
}

U_Location C_ProductConfigs::getImplicitFile(ImplicitFileLine which)
{
    return getImplicitFile(C_CmdArgs::getGlobal(), which);
}
