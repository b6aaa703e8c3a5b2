#include "reports/standard/Marshal_report.h"

#include "frame/C_ProductConfigs.h"
#include "reports/coderev/CodeRevAppendix.h"
#include "reports/coderev/CodeRevClassSection.h"
#include "reports/coderev/CodeRevFilesSection.h"
#include "reports/coderev/CodeRevFuncSection.h"
#include "reports/comply/ComplyAppendix.h"
#include "reports/comply/ComplyFileGroupTab.h"
#include "reports/comply/ComplyFileLevelTab.h"
#include "reports/comply/ComplyGroupFileTab.h"
#include "reports/comply/ComplySummary.h"
#include "reports/options/QuorvexSection.h"
#include "reports/options/ReportOptions.h"
#include "reports/quality/QualityAnalysis.h"
#include "reports/quality/QualityAppendix.h"
#include "reports/quality/QualitySummary.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/standard/CodingStandard.h"
#include "reports/standard/DefineRec.h"
#include "reports/standard/ErrorLevelTotals.h"
#include "reports/standard/FileList.h"
#include "reports/standard/Gen.h"
#include "reports/standard/GeneralAppendix.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/SectionSeeds.h"
#include "reports/standard/SuppressionsTable.h"
#include "reports/standard/Trace.h"
#include "reports/standard/ViolationsTable.h"
#include "reports/supprep/SuppRepAppendix.h"
#include "reports/supprep/SuppRep_RedSupp.h"
#include "reports/supprep/SuppRep_SuppByFile.h"
#include "reports/supprep/SuppRep_SuppDetail.h"
#include "reports/supprep/SuppRep_SuppSumSet.h"
#include "reports/writer/XMLFormat.h"

#include "postanalysis.h"

#include <optional>

namespace {

void trace(char const* line)
{
    do_trace().writeln(line);
}

void appendNames(std::vector<char const*> const& files, std::vector<U_String>& names)
{
    for (char const* file : files) {
        U_String name = Gen::getOSFilenameUString(file);
        if (FileList::isCrossModuleFile(file))
            name += " (CMA file)";
        names.push_back(name);
    }
}

// The run's writer lives until the process ends: sections are complete when the end callback
// returns, and nothing may be released after the outputs are gone.
XMLFormat& theWriter(U_String const& outputDirectory)
{
    static std::optional<XMLFormat> writer;
    if (!writer)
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
    char const* const path = PI_getXanOutputPath(1);
    U_String const outputDirectory(path != nullptr ? path : "");
    SectionSeeds::writeEmptySections(outputDirectory);

    FileList::getSrcFilesRaw() = FileList::getSrcFiles();
    trace("Calling FileList::getHeaderAndCMAFiles()");
    FileList::getHeaderAndCMAFiles();

    getNumErrCols() = ErrorLevelTotals::findLevels() + 2;
    XMLFormat& writer = theWriter(outputDirectory);
    OutputFormat* const out = &writer;

    trace("Calling CodingStandard::getMessSettings()");
    CodingStandard::getMessSettings();
    trace("Calling MessageCount::setTextOfMess()");
    MessageCount::setTextOfMess();
    trace("Calling MessageCount::getTotals()");
    trace("Calling CodingStandard::getTotals()");
    trace("Calling FileList::getFileStats()");
    unsigned const headerLines = FileList::getTotalHeaderLines();
    static_cast<void>(headerLines);
    trace("Calling SuppCount::getTotals()");

    ReportOptions::RepOpt const& codeRevType = ReportOptions::getOptions();
    if (codeRevType.getIsNonSpecificReportType() || codeRevType.getIsCodeRevReportType()) {
        trace("Calling CodeRevFilesSection::writeFilesSection()");
        CodeRevFilesSection::writeFilesSection(out);
        std::vector<P_Define*> defines;
        CollectDefines::collectDefs(defines);
        trace("Calling CodeRevFuncSection::writeFuncSection()");
        CodeRevFuncSection::writeFuncSection(out, defines);
        if (C_ProductConfigs::getKeyName() == "BRIXPP") {
            trace("Calling CodeRevClassSection::writeClassSection()");
            CodeRevClassSection::writeClassSection(out, defines);
        }
        if (codeRevType.getIsCodeRevReportType()) {
            std::vector<U_String> files;
            getSrcFileNames(files);
            trace("Calling CodeRevAppendix::writeCodeRevAppendix()");
            CodeRevAppendix::writeCodeRevAppendix(out, files);
        }
    }

    if (ReportOptions::getOptions().getIsNonSpecificReportType() ||
        ReportOptions::getOptions().getIsComplyReportType()) {
        trace("Calling ComplyFileLevelTab::doTable()");
        ComplyFileLevelTab::doTable(out);
        trace("Calling ComplyFileGroupTab::doTable()");
        ComplyFileGroupTab::doTable(out);
        trace("Calling ComplyGroupFileTab::doTable()");
        ComplyGroupFileTab::doTable(out);
        trace("Calling ComplySummary::doTable()");
        ComplySummary::doTable_and_front_page_summary(out, headerLines);
        if (ReportOptions::getOptions().getIsComplyReportType()) {
            std::vector<U_String> files;
            getSrcFileNames(files);
            trace("Calling ComplyAppendix::writeComplyAppendix()");
            ComplyAppendix::writeComplyAppendix(out, files);
        }
    }

    // Quality: after the Code Review and Compliance blocks, before the Suppression block.
    ReportOptions::RepOpt const& qualityType = ReportOptions::getOptions();
    if (qualityType.getIsNonSpecificReportType() || qualityType.getIsQualityReportType()) {
        trace("Calling MessageCount::assignMessToFunc()");
        MessageCount::assignMessToFunc();
        Quality_ReportOptions const& quality = ReportOptions::quality_getOptions();
        if (!quality.ignoreFuncMetrics()) {
            trace("Calling QualityAnalysis::doFunc()");
            QualityAnalysis::doFunc(out);
        }
        if (!quality.ignoreFileMetrics()) {
            trace("Calling QualityAnalysis::doFile()");
            QualityAnalysis::doFile(out);
        }
        if (C_ProductConfigs::getKeyName() == "BRIXPP" && !quality.ignoreClassMetrics()) {
            trace("Calling QualityAnalysis::doClass()");
            QualityAnalysis::doClass(out);
        }
        QualitySummary::doSummary(out);
        if (qualityType.getIsQualityReportType()) {
            std::vector<U_String> files;
            getSrcFileNamesRaw(files);
            trace("Calling QualityAppendix::writeQualityAppendix");
            QualityAppendix::writeQualityAppendix(out, files);
        }
    }

    if (ReportOptions::getOptions().getIsNonSpecificReportType() ||
        ReportOptions::getOptions().getIsSuppRepReportType()) {
        trace("Calling SuppRep_RedSupp::doRedundant()");
        SuppRep_RedSupp::doRedundant(out);
        trace("Calling SuppRep_SuppByFile::doSuppByFile()");
        SuppRep_SuppByFile::doSuppByFile(out);
        trace("Calling SuppRep_SuppByFile::doContSupp()");
        SuppRep_SuppByFile::doContSupp(out);
        trace("Calling SuppRep_SuppDetail::doSuppDetail()");
        SuppRep_SuppDetail::doSuppDetail(out);
        SuppRep_SuppSumSet::doSummary(out);
        if (ReportOptions::getOptions().getIsSuppRepReportType()) {
            std::vector<U_String> files;
            getSrcFileNamesRaw(files);
            trace("Calling SuppRepAppendix::writeSuppRepAppendix");
            SuppRepAppendix::writeSuppRepAppendix(out, files);
        }
    }

    trace("Calling ViolationsTable::generateViolationsTable()");
    ViolationsTable::generateViolationsTable(out);
    trace("Calling SuppressionsTable::writeSuppressionsTable()");
    SuppressionsTable::writeSuppressionsTable(out);

    if (ReportOptions::getOptions().getIsNonSpecificReportType()) {
        std::vector<U_String> files;
        getSrcFileNames(files);
        trace("Calling GeneralAppendix::writeGeneralAppendix()");
        GeneralAppendix::writeGeneralAppendix(out, files);
    }

    trace("Calling QuorvexSection::writeQuorvexSection()");
    QuorvexSection::writeQuorvexSection(out);
    out->writeEnd();
}
