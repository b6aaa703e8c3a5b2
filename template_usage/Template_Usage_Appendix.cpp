/*
 * Writes the appendix of the template usage report as four sections in a fixed order. They are a
 * summary of what the report lists, the analysed files, the analyser's personality options and the
 * report settings. Each is bracketed by sectionStart and sectionEnd under the same title that
 * seedSectionFiles gives its section file. Every section must be ended before the next one starts.
 */
#include "template_usage/Template_Usage_Appendix.h"

#include "frame/KX_String.h"
#include "reports/standard/Trace.h"
#include "template_usage/OutputFormat.h"
#include "template_usage/ReportOptionsSection.h"

namespace tessamor {

namespace {

// The summary is plain text; two new_line calls in a row leave the blank line between paragraphs.
void writeAnalysisSummary(OutputFormat* out)
{
    out->sectionStart("Template Usage Analysis of C++ Templates");
    out->main_heading_h2("Analysis Summary");
    out->sub_heading_h3("Analysis of C++ Templates");
    out->printPlainText("This report lists C++ class and function template definitions.");
    out->new_line();
    out->new_line();
    out->printPlainText("Class templates are listed, with relevant code fragment, as:");
    out->new_line();
    out->printPlainText(" - primary class template definitions,");
    out->new_line();
    out->printPlainText(" - partial class template definitions,");
    out->new_line();
    out->printPlainText(" - explicit class template definitions.");
    out->new_line();
    out->new_line();
    out->printPlainText("Instantiated members of the above templates are listed.");
    out->new_line();
    out->printPlainText("Object instantiations of the above templates are listed.");
    out->new_line();
    out->new_line();
    out->printPlainText(
        "Note, by definition a class template cannot be overloaded.  (In the same "
        "fashion that a non-template class cannot be overloaded.)");
    out->new_line();
    out->printPlainText("Note, instances of static member definitions are not listed.");
    out->new_line();
    out->new_line();
    out->printPlainText("Function template definitions are listed with relevant code fragment.");
    out->new_line();
    out->printPlainText(
        "Function template instantiations are not listed, however files "
        "containing instantiations of each instantiated function template are "
        "listed.");
    out->new_line();
    out->new_line();
    out->printPlainText(
        "Note, by definition a function template can be overloaded.  (In the same "
        "fashion that a non-template function can be overloaded.)");
    out->sectionEnd();
}

}  // namespace

void Template_Usage_Appendix::writeTemplate_Usage_Appendix(
    OutputFormat* out, std::vector<U_String> const& analysedFiles)
{
    writeAnalysisSummary(out);

    // These titles are the same text as the seeded section titles; renaming one here without the
    // other leaves the two apart.
    out->sectionStart("Template Usage List of Analysed Files");
    out->sub_heading_h3("List of Analysed Files");
    // The names come in the local encoding, as the file system spells them; the writer takes
    // internal-encoding text, so a name outside ASCII would otherwise be converted twice.
    std::vector<U_String> internalNames;
    internalNames.reserve(analysedFiles.size());
    for (U_String const& name : analysedFiles)
        internalNames.push_back(KX_String::create(name).get(eceEUC));
    // The converted names are passed in the order the caller gave them.
    out->writeFileList(internalNames);
    out->sectionEnd();

    out->sectionStart("Template Usage Personality Options");
    out->sub_heading_h3("Analysis Options");
    // The trace line goes out before the call, so a trace that ends there shows the settings
    // writer was entered.
    do_trace().writeln("Calling ReportOptionsSection::writePersonSettings()");
    ReportOptionsSection::writePersonSettings(out);
    out->sectionEnd();

    // The report settings come last, after the personality options, in the same order as the
    // seeded section titles.
    out->sectionStart("Template Usage Report Settings");
    out->sub_heading_h3("Report Settings");
    do_trace().writeln("Calling ReportOptionsSection::writeTemplate_Usage_ReportOptions()");
    ReportOptionsSection::writeTemplate_Usage_ReportOptions(out);
    out->sectionEnd();
}

}  // namespace tessamor
