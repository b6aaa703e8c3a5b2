#pragma once

#include "foundation/U_String.h"

#include <vector>

class OutputFormat;

// The settings blocks that the appendices put into sections they open themselves: a report's own
// settings, and the option settings of the run.
class ReportOptionsSection {
public:
    ReportOptionsSection() = delete;

    // The general report options' settings as one verbatim block.
    static void writeGeneralReportOptions(OutputFormat* out);
    // The Code Review settings as one verbatim block.
    static void writeCodeRevReportOptions(OutputFormat* out);
    // The Compliance report's settings as one verbatim block.
    static void writeComplyReportOptions(OutputFormat* out);
    // The Suppression report's two settings as one verbatim block.
    static void writeSuppRepReportOptions(OutputFormat* out);
    // The option settings of the run as one verbatim block, without the reports' own settings.
    static void writePersonSettings(OutputFormat* out);
    // One text of that block, wrapped at the page width.
    static void writePersonSettingsLine(OutputFormat* out, U_String const& text);

    // The Quality report's settings as one verbatim block.
    static void writeQualityReportOptions(OutputFormat* out);

    // A settings listing as one verbatim block, line by line as it stands; every report's
    // settings writer ends in it.
    static void writeSettingsBlock(OutputFormat* out, std::vector<U_String> const& listing);
};
