#pragma once

#include "foundation/U_String.h"
#include "frame/KX_String.h"
#include "i18n/ExtendedCharEncoding.h"

class C_CmdArgs;
class U_Location;

// Names, directories and files of the product of a command line. Nothing is cached except the
// implicit-file locations: every other answer reads the table, the options, the environment and
// the file system anew. Each form without a command line answers for the global command line.
class C_ProductConfigs {
public:
    C_ProductConfigs() = delete;

    // Selects a line of the implicit file: 1, 11, 21, 35, 45, 54 and 65.
    enum ImplicitFileLine {
        implicitLine1,
        implicitLine11,
        implicitLine21,
        implicitLine35,
        implicitLine45,
        implicitLine54,
        implicitLine65
    };

    static U_String getKeyName(C_CmdArgs const& args);
    static U_String getKeyName();
    static U_String getConfigName(C_CmdArgs const& args);
    static U_String getConfigName();
    static U_String getBinEnvVariable(C_CmdArgs const& args);
    static U_String getBinEnvVariable();
    static U_String getHelpEnvVariable();

    static ExtendedCharEncoding getLocaleEncoding(C_CmdArgs const& args);
    static ExtendedCharEncoding getLocaleEncoding();
    static ExtendedCharEncoding getFileEncoding(C_CmdArgs const& args);
    static ExtendedCharEncoding getFileEncoding();

    // Throws C_ConfigurationException when the product's bin variable is not set.
    static U_String getBinDirectory(C_CmdArgs const& args);
    static U_String getBinDirectory();
    static KX_String getOutputPath(C_CmdArgs const& args);
    static KX_String getOutputPath();

    // Throws U_UserException naming every directory tried when none can hold a file.
    static KX_String getTemporaryDirectory(C_CmdArgs const& args);
    static KX_String getTemporaryDirectory();
    // Empty when the product has no rc file on its search path, here or at home.
    static U_String getRCFile(C_CmdArgs const& args);

    static U_Location getImplicitFile(C_CmdArgs const& args, ImplicitFileLine which);
    static U_Location getImplicitFile(ImplicitFileLine which);

    static KX_String getMessageFilename(C_CmdArgs const& args);
    static KX_String getMessageFilename();
    static KX_String getUserMessageFilename(C_CmdArgs const& args, KX_String const& suffix,
                                            KX_String const& directory);
    static KX_String getUserMessageFilename(KX_String const& suffix, KX_String const& directory);
    static KX_String getUserMessageFilename(C_CmdArgs const& args);
    static KX_String getUserMessageFilename();

    static KX_String getHelpPath(C_CmdArgs const& args);
    static KX_String getHelpPath();
    static KX_String getUserHelpPath(C_CmdArgs const& args);
    static KX_String getUserHelpPath();
    static U_String getResourceDir(C_CmdArgs const& args, U_String variable, U_String defaultDir);
    static U_String getResourceDir(U_String variable, U_String defaultDir);
};
