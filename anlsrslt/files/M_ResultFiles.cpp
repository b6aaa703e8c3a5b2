/*
 * Derives the names of the result files from a source file and an output directory, and picks the
 * diagnostic and metric output formats from debug options.
 */
#include "M_ResultFiles.h"

#include "frame/C_CmdArgs.h"
#include "frame/C_hasDebug.h"
#include "frame/KX_FileStat.h"

namespace {

KX_String formResultFilename(KX_String const& outputDirectory, KX_String const& sourceFile,
                             char const* extension)
{
    KX_String const joined =
        KX_FileStat::join(outputDirectory, KX_FileStat::getFilename(sourceFile));
    return KX_FileStat::addExt(joined, KX_String::create(extension, eceNone));
}

}  // namespace

KX_String M_formErrFilename(KX_String const& outputDirectory, KX_String const& sourceFile)
{
    return formResultFilename(outputDirectory, sourceFile, "err");
}

KX_String M_formMetFilename(KX_String const& outputDirectory, KX_String const& sourceFile)
{
    return formResultFilename(outputDirectory, sourceFile, "met");
}

M_IOFormat::Type M_getErrorOutputFormat(U_BPtr<C_CmdArgs> const& args)
{
    // The first debug option found decides, so simpleoutput wins over any other given with it;
    // with none, the current binary format is used.
    if (C_hasDebug(args, "simpleoutput"))
        return M_IOFormat::simple;
    if (C_hasDebug(args, "textoutput") || C_hasDebug(args, "formatoutput"))
        return M_IOFormat::format;
    if (C_hasDebug(args, "brixoutput"))
        return M_IOFormat::ferrin;
    return M_IOFormat::ferrin2;
}

M_Metric::M_Format M_getMetricOutputFormat(U_BPtr<C_CmdArgs> const& args)
{
    // null_metric_output is checked first, so it turns metric output off whatever other output
    // option is given.
    if (C_hasDebug(args, "null_metric_output"))
        return M_Metric::nullFormat;
    if (C_hasDebug(args, "simpleoutput"))
        return M_Metric::simpleFormat;
    if (C_hasDebug(args, "textoutput") || C_hasDebug(args, "formatoutput"))
        return M_Metric::textFormat;
    return M_Metric::brixFormat;
}

bool& parserOutputFormat()
{
    // A process-wide switch, returned by reference so that callers can set it; the binary
    // diagnostic header reads it.
    static bool parserOutput = false;
    return parserOutput;
}
