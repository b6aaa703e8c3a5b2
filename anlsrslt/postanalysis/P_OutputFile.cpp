/*
 * Keeps the run's output path and cross-module file in function-local statics that the driver
 * fills through the returned references. It hands them to report code as C strings, made by
 * P_createUniqueStr, in a chosen encoding, or in the command line's local encoding by default.
 */
#include "postanalysis/P_OutputFile.h"

#include "P_UniqueStr.h"
#include "frame/C_CmdArgs.h"

KX_String& P_OutputFile::getOutputPath()
{
    static KX_String path;
    return path;
}

KX_Filename& P_OutputFile::getSource()
{
    static KX_Filename source;
    return source;
}

char const* P_getXanOutputPath(ExtendedCharEncoding encoding)
{
    return P_createUniqueStr(P_OutputFile::getOutputPath().get(encoding).c_str());
}

char const* P_getXanOutputPath()
{
    return P_getXanOutputPath(C_CmdArgs::getLocalEncoding());
}

char const* P_getXanCrossModuleFilename(ExtendedCharEncoding encoding)
{
    // Before the driver has set the file, its real path is the empty text.
    KX_String const path = KX_String::create(P_OutputFile::getSource().getRealPath().str(), eceEUC);
    // The real path is taken as EUC text and converted to the asked encoding only here.
    return P_createUniqueStr(path.get(encoding).c_str());
}

char const* P_getXanCrossModuleFilename()
{
    return P_getXanCrossModuleFilename(C_CmdArgs::getLocalEncoding());
}

P_FileOpenException::P_FileOpenException(KX_Filename const& file) : m_file(file) {}

P_FileOpenException::~P_FileOpenException() = default;

char const* P_FileOpenException::what() const noexcept
{
    return "PostAnalysis FileOpenException";
}
