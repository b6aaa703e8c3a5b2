#pragma once

#include "foundation/U_String.h"

#include <vector>

class OutputFormat;

// The appendix of the Compliance report: how its figures are counted, the message groups the
// analysis had switched on, the analysed files and the settings of the run.
class ComplyAppendix {
public:
    ComplyAppendix() = delete;

    // files: the analysed files as they are to be listed.
    static void writeComplyAppendix(OutputFormat* out, std::vector<U_String> const& files);
    static void writeAppendixAReportStatistics(OutputFormat* out);
    static void writeAppendixBAnalysisOptions(OutputFormat* out);
};
