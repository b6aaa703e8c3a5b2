/*
 * Keeps a process-wide set of main source files, which callers fill and clear, and answers whether
 * a file or location belongs to it. The product's implicit file is excluded first, by comparing
 * real paths, before the set is asked by its own ordering of U_Filename. The forms without a
 * command line use the global one, and unset locations are never main files.
 */
#include "frame/C_MainSourceFiles.h"

#include <set>

#include "foundation/U_Filename.h"
#include "foundation/U_Location.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"

namespace {

std::set<U_Filename>& mainSourceFiles()
{
    // A function-local static, built on first use and shared by every caller until cleared.
    static std::set<U_Filename> files;
    return files;
}

}  // namespace

void C_clearMainSourceFileCache()
{
    mainSourceFiles().clear();
}

void C_addMainSourceFile(U_Filename const& file)
{
    mainSourceFiles().insert(file);
}

bool C_isMainSourceFile(C_CmdArgs const& args, U_Filename const& file)
{
    // Fixed by the first test of the run, whatever command line later tests pass.
    static U_Filename const implicitFile =
        C_ProductConfigs::getImplicitFile(args, C_ProductConfigs::implicitLine1).getFilename();
    if (file.getRealPath() == implicitFile.getRealPath())
        return false;
    return mainSourceFiles().count(file) != 0;
}

bool C_isMainSourceFile(U_Filename const& file)
{
    return C_isMainSourceFile(C_CmdArgs::getGlobal(), file);
}

bool C_isMainSourceFile(C_CmdArgs const& args, U_Location const& location)
{
    return location.isSet() && C_isMainSourceFile(args, location.getFilename());
}

bool C_isMainSourceFile(U_Location const& location)
{
    return C_isMainSourceFile(C_CmdArgs::getGlobal(), location);
}
