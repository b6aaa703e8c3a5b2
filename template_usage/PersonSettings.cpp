#include "postanalysis.h"
#include "reports/options/PersonSettingsListing.h"
#include "template_usage/OutputFormat.h"
#include "template_usage/ReportOptions.h"
#include "template_usage/ReportOptionsSection.h"

namespace tessamor {

void ReportOptionsSection::writePersonSettings(OutputFormat* out)
{
    VerbatimLineSink<OutputFormat> sink(out);
    // The report type's group and both option groups are listed by the report settings.
    PersonSettingsListing::write(
        sink, PI_getXanOutputPath(1),
        {Template_Usage_ReportConfig::OPTION_KEY, ReportOptions::RepOpt::OPTION_KEY, "wend"});
}

}  // namespace tessamor
