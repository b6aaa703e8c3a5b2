#pragma once

#include "foundation/U_String.h"

#include <vector>

class OutputFormat;

// The appendix of the report type "Quality Report": the method (A1), the metrics (A3), the
// analysed files, the run's personality settings and the Quality settings, a section each.
class QualityAppendix {
public:
    QualityAppendix() = delete;

    static void writeQualityAppendix(OutputFormat* writer, std::vector<U_String> const& files);
    static void writeAppendixA1PrincipalComponentAnalysis(OutputFormat* writer);
    static void writeAppendixA3DescriptionOfMetrics(OutputFormat* writer);
};
