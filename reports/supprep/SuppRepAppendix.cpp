/*
 * Writes the Suppression report's appendix as one section: the analysed files, the personality
 * options and the report settings, each under its own heading. Each call into ReportOptionsSection
 * is traced first; trace lines are flushed, so a run that stops inside one shows which it reached.
 */
#include "reports/supprep/SuppRepAppendix.h"

#include "reports/options/ReportOptionsSection.h"
#include "reports/standard/Trace.h"
#include "reports/writer/OutputFormat.h"

void SuppRepAppendix::writeSuppRepAppendix(OutputFormat* out, std::vector<U_String> const& files)
{
    out->sectionStart("Suppress Annex A Analysis Summary");
    out->main_heading_h2("Analysis Summary");
    out->sub_heading_h3("List of Analysed Files");
    out->writeFileList(files);
    out->sub_heading_h3("Analysis Options");
    out->sub_heading_h4("Personality Options");
    do_trace().writeln("Calling ReportOptionsSection::writePersonSettings()");
    ReportOptionsSection::writePersonSettings(out);
    out->sub_heading_h3("Report Settings");
    do_trace().writeln("Calling ReportOptionsSection::writeSuppRepReportOptions()");
    ReportOptionsSection::writeSuppRepReportOptions(out);
    out->sectionEnd();
}
