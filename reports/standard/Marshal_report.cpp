/*
 * Drives one report run. It seeds empty section files in the output directory, completes the file
 * lists, sizes the message-count tables and gathers the message texts, then writes everything
 * through one XML writer. The report type decides which of the code review, compliance, quality
 * and suppression blocks are written, and a non-specific type writes all four and adds the general
 * appendix. The violations and suppressions tables and the Quorvex section are written for every
 * type, and writeEnd closes the output last.
 */
#include "reports/standard/Marshal_report.h"

#include "reports/options/QuorvexSection.h"
#include "reports/options/ReportOptions.h"
#include "reports/standard/CodingStandard.h"
#include "reports/standard/ErrorLevelTotals.h"
#include "reports/standard/FileList.h"
#include "reports/standard/Gen.h"
#include "reports/standard/GeneralAppendix.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/ReportBlocks.h"
#include "reports/standard/SectionSeeds.h"
#include "reports/standard/SuppressionsTable.h"
#include "reports/standard/Trace.h"
#include "reports/standard/ViolationsTable.h"
#include "reports/writer/XMLFormat.h"

#include "postanalysis.h"

#include <optional>

namespace {

void trace(char const* line)
{
    do_trace().writeln(line);
}

// Appends to the caller's vector rather than replacing it, one printed name per file, in list
// order.
void appendNames(std::vector<char const*> const& files, std::vector<U_String>& names)
{
    for (char const* file : files) {
        // The lists go to the writers of the appendices only.
        U_String name = Gen::getWriterFilename(file);
        // The check is made on the original name, not on the converted one.
        if (FileList::isCrossModuleFile(file))
            name += " (CMA file)";
        names.push_back(name);
    }
}

// The run's writer lives until the process ends: sections are complete when the end callback
// returns, and nothing may be released after the outputs are gone. A process that runs the
// program again gets a new writer for the new run's directory.
XMLFormat& newWriter(U_String const& outputDirectory)
{
    // Only the most recent writer is ever alive: on a later run, emplace destroys the previous
    // writer before building the new one.
    static std::optional<XMLFormat> writer;
    writer.emplace(outputDirectory);
    return *writer;
}

}  // namespace

void Marshal_report::getSrcFileNames(std::vector<U_String>& names)
{
    appendNames(FileList::getSrcFiles(), names);
}

void Marshal_report::getSrcFileNamesRaw(std::vector<U_String>& names)
{
    appendNames(FileList::getSrcFilesRaw(), names);
}

void Marshal_report::do_all()
{
    // A missing output path gives an empty directory name rather than a string built from a null
    // pointer.
    char const* const path = PI_getXanOutputPath(1);
    U_String const outputDirectory(path != nullptr ? path : "");
    SectionSeeds::writeEmptySections(outputDirectory);

    // The raw list takes a copy of the source-file list before the header and CMA files are
    // gathered.
    FileList::getSrcFilesRaw() = FileList::getSrcFiles();
    trace("Calling FileList::getHeaderAndCMAFiles()");
    FileList::getHeaderAndCMAFiles();

    // The levels found plus two, the label and the overall column: for example, three levels
    // present give five columns.
    getNumErrCols() = ErrorLevelTotals::findLevels() + 2;
    XMLFormat& writer = newWriter(outputDirectory);
    OutputFormat* const out = &writer;

    trace("Calling CodingStandard::getMessSettings()");
    CodingStandard::getMessSettings();
    trace("Calling MessageCount::setTextOfMess()");
    MessageCount::setTextOfMess();
    trace("Calling MessageCount::getTotals()");
    trace("Calling CodingStandard::getTotals()");
    trace("Calling FileList::getFileStats()");
    // Passed only to the compliance block.
    unsigned const headerLines = FileList::getTotalHeaderLines();
    trace("Calling SuppCount::getTotals()");

    ReportOptions::RepOpt const& type = ReportOptions::getOptions();
    // A non-specific report type turns on every block below, as well as the appendix.
    bool const all = type.getIsNonSpecificReportType();
    if (all || type.getIsCodeRevReportType())
        ReportBlocks::writeCodeReview(out);
    if (all || type.getIsComplyReportType())
        ReportBlocks::writeCompliance(out, headerLines);
    if (all || type.getIsQualityReportType())
        ReportBlocks::writeQuality(out);
    if (all || type.getIsSuppRepReportType())
        ReportBlocks::writeSuppression(out);

    trace("Calling ViolationsTable::generateViolationsTable()");
    ViolationsTable::generateViolationsTable(out);
    trace("Calling SuppressionsTable::writeSuppressionsTable()");
    SuppressionsTable::writeSuppressionsTable(out);

    // Only the non-specific report type gets the general appendix, with the source files as
    // printed names.
    if (all) {
        std::vector<U_String> files;
        getSrcFileNames(files);
        trace("Calling GeneralAppendix::writeGeneralAppendix()");
        GeneralAppendix::writeGeneralAppendix(out, files);
    }

    trace("Calling QuorvexSection::writeQuorvexSection()");
    QuorvexSection::writeQuorvexSection(out);
    // Comes after every section has been written.
    out->writeEnd();
}
