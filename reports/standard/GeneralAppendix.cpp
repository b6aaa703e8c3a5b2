/*
 * Writes the general report's appendix by handing fixed section titles and the general settings
 * writer to the shared appendix-section writer.
 */
#include "reports/standard/GeneralAppendix.h"

#include "reports/options/ReportOptionsSection.h"
#include "reports/standard/AppendixSections.h"

void GeneralAppendix::writeGeneralAppendix(OutputFormat* out, std::vector<U_String> const& files)
{
    // The file names arrive already in printed form; the settings writer is given both by name and
    // as the function to call.
    writeAppendixSections(out, files,
                          {.filesSection = "List of Analysed Files",
                           .summaryHeading = true,
                           .personSection = "Personality Options",
                           .personHeading3 = "Personality Options",
                           .settingsSection = "Report Settings",
                           .settingsWriterName = "writeGeneralReportOptions",
                           .writeSettings = ReportOptionsSection::writeGeneralReportOptions});
}
