/*
 * Writes the sections of the Code Review, Compliance, Quality and Suppression reports to an output
 * format. Each block traces every step before it calls the section writers in a fixed order. Class
 * sections are written only when the product key is the one isBrixpp tests. Each block ends with
 * its report's appendix through writeAppendix, which writes it only when the run's report type is
 * that report. The appendices take their file names from Marshal_report: getSrcFileNames for Code
 * Review and Compliance, getSrcFileNamesRaw for Quality and Suppression.
 */
#include "reports/standard/ReportBlocks.h"

#include "frame/C_ProductConfigs.h"
#include "reports/coderev/CodeRevAppendix.h"
#include "reports/coderev/CodeRevClassSection.h"
#include "reports/coderev/CodeRevFilesSection.h"
#include "reports/coderev/CodeRevFuncSection.h"
#include "reports/coderev/CodeRevRelations.h"
#include "reports/coderev/CtlgRecords.h"
#include "reports/comply/ComplyAppendix.h"
#include "reports/comply/ComplyFileGroupTab.h"
#include "reports/comply/ComplyFileLevelTab.h"
#include "reports/comply/ComplyGroupFileTab.h"
#include "reports/comply/ComplySummary.h"
#include "reports/options/ReportOptions.h"
#include "reports/quality/QualityAnalysis.h"
#include "reports/quality/QualityAppendix.h"
#include "reports/quality/QualitySummary.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/standard/DefineRec.h"
#include "reports/standard/Marshal_report.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/Trace.h"
#include "reports/supprep/SuppRepAppendix.h"
#include "reports/supprep/SuppRep_RedSupp.h"
#include "reports/supprep/SuppRep_SuppByFile.h"
#include "reports/supprep/SuppRep_SuppDetail.h"
#include "reports/supprep/SuppRep_SuppSumSet.h"

#include <vector>

namespace {

void trace(char const* line)
{
    do_trace().writeln(line);
}

// The key is compared on each call; both the Code Review class section and Quality's class
// analysis depend on it.
bool isBrixpp()
{
    return C_ProductConfigs::getKeyName() == "BRIXPP";
}

using Appendix = void (*)(OutputFormat*, std::vector<U_String> const&);
using FileNames = void (*)(std::vector<U_String>&);

// A report's appendix belongs to a run of that report type only, not to a non-specific one.
void writeAppendix(bool reportType, OutputFormat* out, FileNames names, char const* traceLine,
                   Appendix appendix)
{
    // A run of another type returns before the file names are gathered or the trace line is
    // written.
    if (!reportType)
        return;
    std::vector<U_String> files;
    names(files);
    trace(traceLine);
    appendix(out, files);
}

}  // namespace

void ReportBlocks::writeCodeReview(OutputFormat* out)
{
    trace("Calling CodeRevFilesSection::writeFilesSection()");
    CodeRevFilesSection::writeFilesSection(out);
    // The defines are collected once and shared by the function and class sections.
    std::vector<P_Define*> defines;
    CollectDefines::collectDefs(defines);
    trace("Calling CodeRevFuncSection::writeFuncSection()");
    CodeRevFuncSection::writeFuncSection(out, defines);
    if (isBrixpp()) {
        trace("Calling CodeRevClassSection::writeClassSection()");
        CodeRevClassSection::writeClassSection(out, defines);
    }
    // The control graphs and the relation indexes serve the diagrams above only: a General
    // report's peak came later, in the Quality sections, with all of them still held.
    ctlgRecords::ctlgData.clear();
    relationsIndexReset();
    writeAppendix(
        ReportOptions::getOptions().getIsCodeRevReportType(), out, Marshal_report::getSrcFileNames,
        "Calling CodeRevAppendix::writeCodeRevAppendix()", CodeRevAppendix::writeCodeRevAppendix);
}

void ReportBlocks::writeCompliance(OutputFormat* out, unsigned headerLines)
{
    trace("Calling ComplyFileLevelTab::doTable()");
    ComplyFileLevelTab::doTable(out);
    trace("Calling ComplyFileGroupTab::doTable()");
    ComplyFileGroupTab::doTable(out);
    trace("Calling ComplyGroupFileTab::doTable()");
    ComplyGroupFileTab::doTable(out);
    trace("Calling ComplySummary::doTable()");
    // headerLines reaches only the summary, which also writes the front page summary.
    ComplySummary::doTable_and_front_page_summary(out, headerLines);
    writeAppendix(ReportOptions::getOptions().getIsComplyReportType(), out,
                  Marshal_report::getSrcFileNames, "Calling ComplyAppendix::writeComplyAppendix()",
                  ComplyAppendix::writeComplyAppendix);
}

void ReportBlocks::writeQuality(OutputFormat* out)
{
    trace("Calling MessageCount::assignMessToFunc()");
    // This runs first and regardless of the metric settings, ahead of every analysis section and
    // the summary.
    MessageCount::assignMessToFunc();
    Quality_ReportOptions const& quality = ReportOptions::quality_getOptions();
    // An ignored kind drops only its analysis section; the summary and the appendix are still
    // written.
    if (!quality.ignoreFuncMetrics()) {
        trace("Calling QualityAnalysis::doFunc()");
        QualityAnalysis::doFunc(out);
    }
    if (!quality.ignoreFileMetrics()) {
        trace("Calling QualityAnalysis::doFile()");
        QualityAnalysis::doFile(out);
    }
    // Class analysis needs both the product key and a class setting that is not ignored.
    if (isBrixpp() && !quality.ignoreClassMetrics()) {
        trace("Calling QualityAnalysis::doClass()");
        QualityAnalysis::doClass(out);
    }
    QualitySummary::doSummary(out);
    writeAppendix(ReportOptions::getOptions().getIsQualityReportType(), out,
                  Marshal_report::getSrcFileNamesRaw,
                  "Calling QualityAppendix::writeQualityAppendix",
                  QualityAppendix::writeQualityAppendix);
}

void ReportBlocks::writeSuppression(OutputFormat* out)
{
    trace("Calling SuppRep_RedSupp::doRedundant()");
    SuppRep_RedSupp::doRedundant(out);
    trace("Calling SuppRep_SuppByFile::doSuppByFile()");
    SuppRep_SuppByFile::doSuppByFile(out);
    trace("Calling SuppRep_SuppByFile::doContSupp()");
    SuppRep_SuppByFile::doContSupp(out);
    trace("Calling SuppRep_SuppDetail::doSuppDetail()");
    SuppRep_SuppDetail::doSuppDetail(out);
    // The summary has no trace line, unlike the steps before it.
    SuppRep_SuppSumSet::doSummary(out);
    writeAppendix(ReportOptions::getOptions().getIsSuppRepReportType(), out,
                  Marshal_report::getSrcFileNamesRaw,
                  "Calling SuppRepAppendix::writeSuppRepAppendix",
                  SuppRepAppendix::writeSuppRepAppendix);
}
