/*
 * Defines the C_Options constructor, the global accessors generated from C_Options.def, and the
 * helpers that apply an option-table accessor to a set of options.
 */
#include "options/C_Options.h"

#include "frame/C_CmdArgs.h"

C_Options::C_Options(C_CmdArgs* args)
{
    m_DummyForgetall.setCmdArgs(args);
}

C_Options::~C_Options() = default;

#define OPTION(kind, name, label, ...)                           \
    C_Option##kind& C_get##label()                               \
    {                                                            \
        return C_CmdArgs::getGlobal().getOptions().get##label(); \
    }
#include "options/C_Options.def"

C_OptionBase& C_getOptionBase(C_Options& options, C_OptionAccessor accessor)
{
    // This calls the member function pointer, so any getAsBase accessor taken from a table works
    // on any set.
    return (options.*accessor)();
}

C_OptionBase& C_getGlobalOptionBase(C_OptionAccessor accessor)
{
    return C_getOptionBase(C_CmdArgs::getGlobal().getOptions(), accessor);
}
