/*
 * Writes the template usage report's settings as one verbatim block, one line per dumped setting.
 * An empty list still gives the block's start and end.
 */
#include "template_usage/ReportOptionsSection.h"

#include "template_usage/OutputFormat.h"
#include "template_usage/ReportOptions.h"

namespace tessamor {

void ReportOptionsSection::writeTemplate_Usage_ReportOptions(OutputFormat* out)
{
    std::vector<U_String> const lines = ReportOptions::template_usage_getOptions().dumpSettings();
    out->verbatimStart();
    for (U_String const& line : lines)
        out->verbatimLine(line);
    out->verbatimEnd();
}

}  // namespace tessamor
