#pragma once

#include "foundation/U_Exception.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "i18n/ExtendedCharEncoding.h"

// The run's output path (where report sections go) and its cross-module file (the analysis
// file of a multi-file run, else the only source). The driver sets both before the report's
// set-up runs.
class P_OutputFile {
public:
    static KX_String& getOutputPath();
    static KX_Filename& getSource();
};

// Both texts are stored once per run, so equal texts give one pointer.
char const* P_getXanOutputPath(ExtendedCharEncoding encoding);
char const* P_getXanOutputPath();
char const* P_getXanCrossModuleFilename(ExtendedCharEncoding encoding);
char const* P_getXanCrossModuleFilename();

// A result file of a pair that could not be read; the driver reports the file and goes on.
class P_FileOpenException : public U_UserException {
public:
    explicit P_FileOpenException(KX_Filename const& file);
    ~P_FileOpenException() override;

    char const* what() const noexcept override;
    KX_Filename const& getFilename() const { return m_file; }

private:
    KX_Filename m_file;
};
