#pragma once

#include "M_IOFormat.h"
#include "M_Metric.h"
#include "foundation/U_BPtr.h"
#include "frame/KX_String.h"

class C_CmdArgs;

// The result files of a source in an output directory: the last component of the source's
// name, joined to the directory, with "err" or "met" added after a dot.
KX_String M_formErrFilename(KX_String const& outputDirectory, KX_String const& sourceFile);
KX_String M_formMetFilename(KX_String const& outputDirectory, KX_String const& sourceFile);

// The output kinds of a run, chosen by the output keywords of the option "debug"; the first
// keyword present in each list's order decides, and the two choices are independent.
M_IOFormat::Type M_getErrorOutputFormat(U_BPtr<C_CmdArgs> const& args);
M_Metric::M_Format M_getMetricOutputFormat(U_BPtr<C_CmdArgs> const& args);

// While set, the current diagnostic-file writer marks new files as written by the parser.
// False at start; nothing in the programs sets it.
bool& parserOutputFormat();
