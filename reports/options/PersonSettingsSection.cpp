/*
 * Writes the run's option settings into the report through the shared settings listing. It leaves
 * out the groups that each report already lists in its own settings block, and the "wend" group.
 */
#include "reports/options/ReportOptionsSection.h"

#include "postanalysis.h"
#include "reports/coderev/CodeRev_ReportConfig.h"
#include "reports/comply/Comply_ReportOptions.h"
#include "reports/options/OutputFormatLineSink.h"
#include "reports/options/ReportOptions.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/supprep/SuppRep_ReportOptions.h"

void ReportOptionsSection::writePersonSettings(OutputFormat* out)
{
    // Each report lists its own group's settings itself, and "wend" holds only the report type.
    std::vector<U_String> const dropped = {
        ReportOptions::RepOpt::OPTION_KEY, CodeRev_ReportConfig::OPTION_KEY,
        Comply_ReportOptions::OPTION_KEY,  Quality_ReportOptions::OPTION_KEY,
        SuppRep_ReportOptions::OPTION_KEY, "wend",
    };
    OutputFormatLineSink sink(out);
    // The listing's file goes into the directory this call returns. When the listing cannot be
    // taken, no block is written and the report goes on.
    PersonSettingsListing::write(sink, PI_getXanOutputPath(1), dropped);
}
