#pragma once

namespace tessamor {

class OutputFormat;

// The settings sections of the template usage appendix.
class ReportOptionsSection {
public:
    ReportOptionsSection() = delete;

    // The analyser settings of the run as one verbatim block, without the personality options
    // of this program's own groups.
    static void writePersonSettings(OutputFormat* out);
    // The template usage report's settings as one verbatim block.
    static void writeTemplate_Usage_ReportOptions(OutputFormat* out);
};

}  // namespace tessamor
