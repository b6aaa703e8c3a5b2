/*
 * Writes each report's settings as one verbatim block of the report writer. Every per-report
 * writer takes its lines from that report's option set and hands them to writeSettingsBlock. The
 * single-line writer uses the same sink and wrapping as the personality settings listing.
 */
#include "reports/options/ReportOptionsSection.h"

#include "reports/coderev/CodeRev_ReportConfig.h"
#include "reports/comply/Comply_ReportOptions.h"
#include "reports/options/OutputFormatLineSink.h"
#include "reports/options/ReportOptions.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/supprep/SuppRep_ReportOptions.h"
#include "reports/writer/OutputFormat.h"

void ReportOptionsSection::writeSettingsBlock(OutputFormat* out,
                                              std::vector<U_String> const& listing)
{
    // The lines go out unchanged. An empty listing still yields a block with its start and its
    // end.
    out->verbatimStart();
    for (U_String const& line : listing)
        out->verbatimLine(line);
    out->verbatimEnd();
}

void ReportOptionsSection::writeGeneralReportOptions(OutputFormat* out)
{
    // Calling getOptions here makes the option set if no earlier call did, and madeSets then
    // records it.
    writeSettingsBlock(out, ReportOptions::getOptions().dumpSettings());
}

void ReportOptionsSection::writeCodeRevReportOptions(OutputFormat* out)
{
    writeSettingsBlock(out, ReportOptions::codeRev_getOptions().dumpSettings());
}

void ReportOptionsSection::writeComplyReportOptions(OutputFormat* out)
{
    writeSettingsBlock(out, ReportOptions::comply_getOptions().dumpSettings());
}

void ReportOptionsSection::writeQualityReportOptions(OutputFormat* out)
{
    writeSettingsBlock(out, ReportOptions::quality_getOptions().dumpSettings());
}

void ReportOptionsSection::writeSuppRepReportOptions(OutputFormat* out)
{
    writeSettingsBlock(out, ReportOptions::suppRep_getOptions().dumpSettings());
}

void ReportOptionsSection::writePersonSettingsLine(OutputFormat* out, U_String const& text)
{
    // Each call makes its own sink around the writer for this one text.
    OutputFormatLineSink sink(out);
    PersonSettingsListing::writeLine(sink, text);
}
