#pragma once

#include "foundation/U_Ref.h"
#include "options/C_OptionKinds.h"

class C_CmdArgs;

namespace C_OptionsDetail {
// The default column of C_Options.def holds NONE for the kinds built from their name alone.
struct NoDefault {};

template <class Kind>
Kind makeOption(char const* name, NoDefault)
{
    return Kind(name);
}

template <class Kind, class Default>
Kind makeOption(char const* name, Default const& def)
{
    return Kind(name, def);
}
}  // namespace C_OptionsDetail

// Every option of every product, each a member at its default; which options a product accepts,
// and under which words, is decided by the product option tables. Members are reached only
// through their accessors (and the free C_get... accessors below): no lookup by name.
class C_Options : public U_Ref {
public:
    // The "forgetall" member looks the option it is given up for this command line.
    explicit C_Options(C_CmdArgs* args);
    // A copy for reading, such as the global command line's: its "forgetall" member is bound to
    // no command line.
    C_Options(C_Options const& other) = default;
    C_Options& operator=(C_Options const&) = delete;
    ~C_Options() override;

#define OPTION(kind, name, label, ...) \
    C_Option##kind& get##label()       \
    {                                  \
        return m_##label;              \
    }                                  \
    C_OptionBase& getAsBase##label()   \
    {                                  \
        return m_##label;              \
    }
#include "options/C_Options.def"

private:
#define NONE \
    C_OptionsDetail::NoDefault {}
#define OPTION(kind, name, label, def, ...) \
    C_Option##kind m_##label = C_OptionsDetail::makeOption<C_Option##kind>(name, def);
#include "options/C_Options.def"
#undef NONE
};

// The free accessors: C_get<label>(options) reads the given set, C_get<label>() the set of the
// global command line, looked up anew at each call (it must be installed).
#define OPTION(kind, name, label, ...)                      \
    inline C_Option##kind& C_get##label(C_Options& options) \
    {                                                       \
        return options.get##label();                        \
    }                                                       \
    C_Option##kind& C_get##label();
#include "options/C_Options.def"

// The option that an option-table accessor yields on the given set or the global one.
using C_OptionAccessor = C_OptionBase& (C_Options::*)();
C_OptionBase& C_getOptionBase(C_Options& options, C_OptionAccessor accessor);
C_OptionBase& C_getGlobalOptionBase(C_OptionAccessor accessor);
