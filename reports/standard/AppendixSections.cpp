/*
 * Writes the closing appendix of a report as three sections, always in this order: the analysed
 * file list, the personality settings, then the report's own settings. The report's own settings
 * come through the writer function the caller supplies. Each section is opened and closed around
 * its headings and content. Each settings writer is preceded by a trace line that names it.
 */
#include "reports/standard/AppendixSections.h"

#include "reports/options/ReportOptionsSection.h"
#include "reports/standard/Trace.h"
#include "reports/writer/OutputFormat.h"

void writeAppendixSections(OutputFormat* out, std::vector<U_String> const& files,
                           AppendixSections const& sections)
{
    out->sectionStart(sections.filesSection);
    // When summaryHeading is false, the file list appears under its h3 heading alone.
    if (sections.summaryHeading)
        out->main_heading_h2("Analysis Summary");
    out->sub_heading_h3("List of Analysed Files");
    out->writeFileList(files);
    out->sectionEnd();

    out->sectionStart(sections.personSection);
    if (sections.personHeading3 != nullptr)
        out->sub_heading_h3(sections.personHeading3);
    if (sections.personHeading4 != nullptr)
        out->sub_heading_h4(sections.personHeading4);
    do_trace().writeln("Calling ReportOptionsSection::writePersonSettings()");
    ReportOptionsSection::writePersonSettings(out);
    out->sectionEnd();

    out->sectionStart(sections.settingsSection);
    out->sub_heading_h3("Report Settings");
    do_trace().writeln(U_String("Calling ReportOptionsSection::") + sections.settingsWriterName +
                       "()");
    sections.writeSettings(out);
    out->sectionEnd();
}
