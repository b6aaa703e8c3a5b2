#include "frame/C_ProductConfigs.h"

#include <cstdlib>

#include "foundation/U_FileStat.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ConfigurationException.h"
#include "frame/KX_FileStat.h"
#include "frame/productTable.h"
#include "options/C_Options.h"

namespace {

sProductDef const& productOf(C_CmdArgs const& args)
{
    return productRow(args.getProductIndex());
}

}  // namespace

U_String C_ProductConfigs::getKeyName(C_CmdArgs const& args)
{
    return productOf(args).keyName;
}

U_String C_ProductConfigs::getKeyName()
{
    return getKeyName(C_CmdArgs::getGlobal());
}

U_String C_ProductConfigs::getConfigName(C_CmdArgs const& args)
{
    return productOf(args).configName;
}

U_String C_ProductConfigs::getConfigName()
{
    return getConfigName(C_CmdArgs::getGlobal());
}

U_String C_ProductConfigs::getBinEnvVariable(C_CmdArgs const& args)
{
    return productOf(args).binEnvVariable;
}

U_String C_ProductConfigs::getBinEnvVariable()
{
    return getBinEnvVariable(C_CmdArgs::getGlobal());
}

U_String C_ProductConfigs::getHelpEnvVariable()
{
    return productOf(C_CmdArgs::getGlobal()).helpEnvVariable;
}

ExtendedCharEncoding C_ProductConfigs::getLocaleEncoding(C_CmdArgs const&)
{
    return C_CmdArgs::getLocalEncoding();
}

ExtendedCharEncoding C_ProductConfigs::getLocaleEncoding()
{
    return C_CmdArgs::getLocalEncoding();
}

ExtendedCharEncoding C_ProductConfigs::getFileEncoding(C_CmdArgs const& args)
{
    ExtendedCharEncoding const encoding =
        GetArgEncodingExtendedCharEncoding(C_getArgEncoding(args.getOptions()).c_str());
    // Plain files read in a UTF-8 locale are UTF-8.
    if (encoding == eceNone && C_CmdArgs::getLocalEncoding() == eceUTF) {
        return eceUTF;
    }
    return encoding;
}

ExtendedCharEncoding C_ProductConfigs::getFileEncoding()
{
    return getFileEncoding(C_CmdArgs::getGlobal());
}

U_String C_ProductConfigs::getBinDirectory(C_CmdArgs const& args)
{
    char const* const variable = productOf(args).binEnvVariable;
    char const* const value = std::getenv(variable);
    if (!value) {
        throw C_ConfigurationException(U_String("\nERROR: ") + variable +
                                       " environment variable not found\n");
    }
    // An empty value is the caller's to judge: the driver refuses it, lookups take it as "here".
    return U_FileStat::getNormalisedFilename(value);
}

U_String C_ProductConfigs::getBinDirectory()
{
    return getBinDirectory(C_CmdArgs::getGlobal());
}

KX_String C_ProductConfigs::getOutputPath(C_CmdArgs const& args)
{
    // An option given with an empty value counts as not given.
    KX_String const& option = C_getArgOutPath(args.getOptions()).str();
    if (!option.empty()) {
        return option;
    }
    // A variable set to the empty text is taken as it is: the run then writes relative names.
    if (char const* const value = std::getenv(productOf(args).outPathEnvVariable)) {
        return KX_FileStat::getNormalisedFilename(KX_String::create(value));
    }
    return KX_String::create(".");
}

KX_String C_ProductConfigs::getOutputPath()
{
    return getOutputPath(C_CmdArgs::getGlobal());
}
