/*
 * Counts the size of the analysed project and of the analysis and hands all counts to the writer's
 * summary table, inside one "Quality Summary" section. Classes are counted whatever the product,
 * while classRows only tells the writer whether to show their rows.
 */
#include "reports/quality/QualitySummary.h"

#include "frame/C_ProductConfigs.h"
#include "reports/standard/ClampedCount.h"
#include "reports/standard/DefineRec.h"
#include "reports/standard/FileList.h"
#include "reports/standard/Metrics.h"
#include "reports/writer/OutputFormat.h"

#include <cstdint>
#include <vector>

void QualitySummary::doSummary(OutputFormat* writer)
{
    unsigned const sourceFiles = static_cast<unsigned>(FileList::getSrcFilesRaw().size());
    unsigned const headerLines = FileList::getTotalHeaderLines();
    unsigned files = 0;
    unsigned lines = 0;
    // Both counts are filled through the references; the zero starting values stand if nothing is
    // set.
    FileList::getFileStats(files, lines);
    // Each count has been held to 32 bits already; their sum must not wrap round past them.
    unsigned const linesOfCode = clampedCount(std::uint64_t{headerLines} + lines);
    unsigned const fileMetrics = static_cast<unsigned>(Metrics::fileMetNames().size());
    unsigned const classMetrics = static_cast<unsigned>(Metrics::classMetNames().size());
    // Only the one-language product has no classes to show.
    bool const classRows = C_ProductConfigs::getKeyName() != "BRIX";
    std::vector<P_Define*> defines;
    DefineRec::getClassDefines(defines);
    unsigned const classes = static_cast<unsigned>(defines.size());
    unsigned const funcMetrics = static_cast<unsigned>(Metrics::funcMetNames().size());
    // The vector is emptied before reuse so the function count holds only what getFuncDefines
    // supplies.
    defines.clear();
    DefineRec::getFuncDefines(defines);
    unsigned const functions = static_cast<unsigned>(defines.size());

    writer->sectionStart("Quality Summary");
    writer->printPlainBoldText("Quality Summary");
    writer->QualityPrintSummary(files, linesOfCode, fileMetrics, sourceFiles, classRows,
                                classMetrics, classes, funcMetrics, functions);
    writer->sectionEnd();
}
