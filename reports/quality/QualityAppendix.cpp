/*
 * Writes the Quality report's appendix. It starts with a fixed two-paragraph account of the PCA
 * method (A1), then gives the descriptions of the file and function metrics, plus class metrics
 * under one product key (A3). The shared appendix sections for analysed files, analysis options
 * and report settings follow last. writeQualityAppendix fixes this order and traces each call. A1
 * opens the "Analysis Summary" heading, which is why the shared sections are told not to open it
 * again.
 */
#include "reports/quality/QualityAppendix.h"

#include "frame/C_ProductConfigs.h"
#include "reports/options/ReportOptionsSection.h"
#include "reports/standard/AppendixSections.h"
#include "reports/standard/Metrics.h"
#include "reports/standard/Trace.h"
#include "reports/writer/OutputFormat.h"

#include <map>

namespace {

// Shown as the first A1 paragraph: why one combined metric is needed to order rows that each
// metric alone orders differently.
char const* const pcaParagraph1 =
    "Metrics data can be thought of as a table with rows representing individual entities, such "
    "as functions or files, and columns representing the metrics measured for each of them. The "
    "metrics are usually correlated with one another, but only in part: a function with many "
    "statements tends to have a high cyclomatic complexity, yet the two do not rise and fall "
    "together exactly, and other metrics follow their own course. Ordering the rows by any single "
    "column therefore gives a different order for each metric chosen. It is still possible to "
    "order the rows in a way that takes all of the columns into account at once, so that an "
    "entity that is large on most of the metrics comes out at one end and an entity that is small "
    "on most of them at the other. What is needed is a single combined metric that produces this "
    "order and that also yields a value which can be compared directly between entities, showing "
    "how far apart two of them lie and not merely which one comes first. Such a combined metric "
    "is obtained by a principal components analysis (PCA) of the table of metric values.";

// Its 100% for the lowest overall values matches the inversion rule in the bar chart of the
// quality sections.
char const* const pcaParagraph2 =
    "PCA is a technique for deriving a new set of Cartesian axes from the original ones, here the "
    "metrics together with their values as measured for the files and functions (and classes for "
    "C++) of the project. The new axes, the principal components, are mutually orthogonal and are "
    "chosen one after another so that each explains as much as possible of the variance of the "
    "data that the earlier ones have left: the first one explains the most variance, and for "
    "tables of correlated metrics it carries most of the information in the table, so that only "
    "the first one is needed. This report computes the first principal component separately for "
    "the selected file metrics, for the selected function metrics (and for the selected class "
    "metrics) and reports each entity's position on it as a percentage of the range covered by "
    "all entities of its kind, 100% representing the entity with the lowest overall values of the "
    "selected metrics and 0% the entity with the highest. Since lower metric values generally go "
    "with code that is easier to understand, test and maintain, the percentage can be read as a "
    "combined quality measure.";

// Prints the description of each code in list order. Codes with no description are skipped
// silently. If none is printed, including when the list is empty, a single "Not considered in
// report" line stands in.
void writeMetricDescriptions(OutputFormat* writer, std::vector<U_String> const& codes,
                             std::map<U_String, U_String> const& descriptions)
{
    bool written = false;
    for (U_String const& code : codes) {
        auto const found = descriptions.find(code);
        if (found == descriptions.end()) {
            continue;
        }
        // Descriptions from the definition file keep their quotes and a blank after them.
        U_String text = found->second;
        // For a stored value of "Lines of code" followed by a blank, the leading quote is dropped
        // here, and erasing from the last quote removes the closing quote and the blank, leaving
        // Lines of code.
        if (!text.empty() && text.front() == '"') {
            text.erase(0, 1);
        }
        std::size_t const quote = text.rfind('"');
        if (quote != U_String::npos) {
            text.erase(quote);
        }
        writer->nbsp();
        writer->printPlainText(text);
        writer->new_line();
        written = true;
    }
    if (!written) {
        writer->nbsp();
        writer->printPlainTextRaw("Not considered in report");
        writer->new_line();
    }
}

}  // namespace

// A1 must come first, because it opens the "Analysis Summary" heading that the shared sections
// below rely on.
void QualityAppendix::writeQualityAppendix(OutputFormat* writer, std::vector<U_String> const& files)
{
    do_trace().writeln("Calling QualityAppendix::writeAppendixA1PrincipalComponentAnalysis");
    writeAppendixA1PrincipalComponentAnalysis(writer);
    do_trace().writeln("Calling QualityAppendix::writeAppendixA3DescriptionOfMetrics");
    writeAppendixA3DescriptionOfMetrics(writer);

    // The method section has opened "Analysis Summary" already.
    writeAppendixSections(writer, files,
                          {.filesSection = "Quality List of Analysed Files",
                           .summaryHeading = false,
                           .personSection = "Quality Analysis Options",
                           .personHeading3 = "Analysis Options",
                           .personHeading4 = "Personality Options",
                           .settingsSection = "Quality Report Settings",
                           .settingsWriterName = "writeQualityReportOptions",
                           .writeSettings = ReportOptionsSection::writeQualityReportOptions});
}

void QualityAppendix::writeAppendixA1PrincipalComponentAnalysis(OutputFormat* writer)
{
    // Each appendix part is its own named section, opened and closed within its writer.
    writer->sectionStart("Quality Appendix A1 PCA");
    writer->main_heading_h2("Analysis Summary");
    writer->sub_heading_h3("Principal Component Analysis");
    writer->printPlainText(pcaParagraph1);
    writer->new_line();
    writer->new_line();
    writer->printPlainText(pcaParagraph2);
    writer->new_line();
    writer->sectionEnd();
}

void QualityAppendix::writeAppendixA3DescriptionOfMetrics(OutputFormat* writer)
{
    writer->sectionStart("Quality Appendix A3 Description of Metrics");
    writer->sub_heading_h3("Description of Metrics");
    writer->printPlainText("File Metrics");
    writer->new_line();
    writeMetricDescriptions(writer, Metrics::fileMetNames(), Metrics::metricDescription());
    writer->printPlainText("Function Metrics");
    writer->new_line();
    writeMetricDescriptions(writer, Metrics::funcMetNames(), Metrics::metricDescription());
    // Class metrics are described only under the product key compared here; the other products
    // list files and functions only.
    if (C_ProductConfigs::getKeyName() == "BRIXPP") {
        writer->printPlainText("Class Metrics");
        writer->new_line();
        writeMetricDescriptions(writer, Metrics::classMetNames(), Metrics::metricDescription());
    }
    writer->sectionEnd();
}
