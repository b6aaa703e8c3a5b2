/*
 * Finds the help and resource directories of a run, each preferring a subdirectory named for the
 * run's language below a base directory. The base comes from the product's help variable, the
 * user-path option or a variable named by the caller. When that source is absent, the help lookups
 * give an empty string and the resource lookup gives the default directory unchanged.
 */
#include <cstdlib>
#include <utility>

#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"
#include "frame/C_ProductConfigsLanguages.h"
#include "frame/KX_FileStat.h"
#include "frame/productTable.h"
#include "options/C_Options.h"

namespace {

std::vector<KX_String> directoryLanguageNames()
{
    return getLanguageNames("_", C_CmdArgs::getLocalEncoding());
}

// The subdirectory of the run's language below the directory, else the directory itself.
KX_String findLanguageDirectory(KX_String const& directory, U_String const& prefix)
{
    KX_String const base = KX_FileStat::getNormalisedFilename(directory);
    // Example: in a UTF-8 ja_JP locale the names are ja and ja_JP, so base/help_ja_JP is tried,
    // then base/help_ja, then base itself; under eceNone there are no names and base is returned.
    return findLanguageVariant(
        directoryLanguageNames(),
        [&](KX_String const& name) {
            return KX_FileStat::join(
                base, KX_FileStat::getNormalisedFilename(KX_String(prefix + name.get(eceEUC))));
        },
        KX_FileStat::isDirectory, base);
}

KX_String findHelpDirectory(KX_String const& directory)
{
    return findLanguageDirectory(directory, "help_");
}

}  // namespace

KX_String C_ProductConfigs::getHelpPath(C_CmdArgs const& args)
{
    char const* const value = std::getenv(productRow(args.getProductIndex()).helpEnvVariable);
    if (!value) {
        return KX_String();
    }
    return findHelpDirectory(KX_String::create(value));
}

KX_String C_ProductConfigs::getHelpPath()
{
    return getHelpPath(C_CmdArgs::getGlobal());
}

KX_String C_ProductConfigs::getUserHelpPath(C_CmdArgs const& args)
{
    auto const& userPath = C_getArgUsrPath(args.getOptions());
    if (!userPath.isSet()) {
        return KX_String();
    }
    return findHelpDirectory(userPath.str());
}

KX_String C_ProductConfigs::getUserHelpPath()
{
    return getUserHelpPath(C_CmdArgs::getGlobal());
}

U_String C_ProductConfigs::getResourceDir(C_CmdArgs const&, U_String variable, U_String defaultDir)
{
    char const* const value = std::getenv(variable.c_str());
    if (!value) {
        // The default is returned as given, with no search for a language subdirectory.
        return KX_String::create(defaultDir).get(eceEUC);
    }
    // An empty prefix makes the candidates bare language names, such as value/ja_JP.
    return findLanguageDirectory(KX_String::create(value), U_String()).get(eceEUC);
}

U_String C_ProductConfigs::getResourceDir(U_String variable, U_String defaultDir)
{
    return getResourceDir(C_CmdArgs::getGlobal(), std::move(variable), std::move(defaultDir));
}
