/*
 * Writes the Code Review Report appendix by handing writeAppendixSections its section titles and
 * the writer of the Code Review settings.
 */
#include "reports/coderev/CodeRevAppendix.h"

#include "reports/options/ReportOptionsSection.h"
#include "reports/standard/AppendixSections.h"

void CodeRevAppendix::writeCodeRevAppendix(OutputFormat* out, std::vector<U_String> const& files)
{
    // Designated initialisers must follow the member order of the options struct, or the code does
    // not compile.
    writeAppendixSections(out, files,
                          {.filesSection = "List of Analysed Files",
                           .summaryHeading = true,
                           .personSection = "Code Review Personality Options",
                           .personHeading3 = "Analysis Options",
                           .settingsSection = "Code Review Report Settings",
                           .settingsWriterName = "writeCodeRevReportOptions",
                           .writeSettings = ReportOptionsSection::writeCodeRevReportOptions});
}
