#include "reports/coderev/CodeRevAppendix.h"

#include "reports/options/ReportOptionsSection.h"
#include "reports/standard/Trace.h"
#include "reports/writer/OutputFormat.h"

void CodeRevAppendix::writeCodeRevAppendix(OutputFormat* out, std::vector<U_String> const& files)
{
    out->sectionStart("List of Analysed Files");
    out->main_heading_h2("Analysis Summary");
    out->sub_heading_h3("List of Analysed Files");
    out->writeFileList(files);
    out->sectionEnd();

    out->sectionStart("Code Review Personality Options");
    out->sub_heading_h3("Analysis Options");
    do_trace().writeln("Calling ReportOptionsSection::writePersonSettings()");
    ReportOptionsSection::writePersonSettings(out);
    out->sectionEnd();

    out->sectionStart("Code Review Report Settings");
    out->sub_heading_h3("Report Settings");
    do_trace().writeln("Calling ReportOptionsSection::writeCodeRevReportOptions()");
    ReportOptionsSection::writeCodeRevReportOptions(out);
    out->sectionEnd();
}
