/*
 * Default behaviour of the application base: the product "NOP", an empty usage text, status 0 for
 * success, 19 for exceptions and 18 for util exceptions. Configuration, product-name and
 * missing-bin failures all give 10, and the system error gives the shared constant. Each of these
 * is virtual.
 */
#include "frame/KX_App.h"

#include "frame/C_CmdArgs.h"

KX_App::KX_App(char const* version) : m_version(version) {}

KX_App::~KX_App() = default;

char const* KX_App::getProduct() const
{
    return "NOP";
}

void KX_App::usage() const {}

int KX_App::getReturnNoError() const
{
    return 0;
}

int KX_App::getExceptionError() const
{
    return 19;
}

int KX_App::getUtilExceptionError() const
{
    return 18;
}

int KX_App::getConfigurationError() const
{
    return 10;
}

int KX_App::getNotValidProductNameError() const
{
    return 10;
}

int KX_App::getNoBinSetError() const
{
    return 10;
}

int KX_App::getSystemError() const
{
    return systemError;
}

char const* KX_App::getVersion() const
{
    return m_version.c_str();
}

bool KX_App::isEqual(KX_App const& other) const
{
    // Two applications are equal when their version strings are; nothing else is compared.
    return m_version == other.m_version;
}

void KX_App::setCmdArgs(U_BPtr<C_CmdArgs> args)
{
    m_cmdArgs = args;
}

U_BPtr<C_CmdArgs> KX_App::getCmdArgs()
{
    return m_cmdArgs;
}
