#include "reports/standard/Setup.h"

#include "reports/coderev/CodeRevRelations.h"
#include "reports/coderev/CodeRev_MetricRecords.h"
#include "reports/coderev/CodeRev_ReportConfig.h"
#include "reports/coderev/CtlgRecords.h"
#include "reports/comply/ComplyFileLevelTab.h"
#include "reports/comply/Comply_ReportOptions.h"
#include "reports/options/ReportOptions.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/standard/CodingStandard.h"
#include "reports/standard/ErrorLevelTotals.h"
#include "reports/standard/FileList.h"
#include "reports/standard/Marshal_report.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/Metrics.h"
#include "reports/standard/SuppCount.h"
#include "reports/standard/Trace.h"
#include "reports/supprep/SuppRep_ReportOptions.h"
#include "reports/supprep/SuppRep_SuppCount.h"
#include "reports/writer/ModelQueries.h"

#include "postanalysis.h"

#include <iostream>

namespace {

char const* crossModuleFilename()
{
    return PI_getXanCrossModuleFilename(0);
}

char const* metricStringValue(char const* entity, char const* code)
{
    return PI_hasMetric(entity, code) ? PI_getMetricStringValue(entity, code) : nullptr;
}

// The writer's code-review entries ask the model through these; names are shown as the model
// holds them.
void installModelQueries()
{
    ModelQueries& queries = modelQueries();
    queries.crossModuleFilename = crossModuleFilename;
    queries.metricStringValue = metricStringValue;
    queries.outputString = PI_getOutputString;
}

// What a report reads of the model beyond what every run reads (the diagnostics, the suppressed
// diagnostics, the analysed and included files and the metric values). The reading layer keeps
// only what it is asked for, and a Compliance run over a large project has no use for a model of
// every function, relation and control graph.
struct ModelNeeds {
    bool defines;             // the functions and classes that Code Review and Quality list
    bool codeReviewModel;     // the relations and control graphs of the Code Review diagrams
    bool suppressionRecords;  // what the Suppression report tells of each suppression record
    bool refersRelations;     // the refers-to relations, which no section reads
};

ModelNeeds const everyReportsNeed{true, true, true, false};
ModelNeeds const everyNeed{true, true, true, true};

ModelNeeds needsOfReportType()
{
    ReportOptions::RepOpt const& options = ReportOptions::getOptions();
    if (options.getIsNonSpecificReportType())
        return everyReportsNeed;
    bool const codeReview = options.getIsCodeRevReportType();
    return {codeReview || options.getIsQualityReportType(), codeReview,
            options.getIsSuppRepReportType(), false};
}

void parseReportOptions()
{
    installModelQueries();
    do_trace().writeln("Calling ReportOptions::getOptions().parseOptions()");
    ReportOptions::getOptions().parseOptions();
    ReportOptions::codeRev_getOptions().parseOptions();
    ReportOptions::comply_getOptions().parseOptions();
    ReportOptions::quality_getOptions().parseOptions();
    ReportOptions::suppRep_getOptions().parseOptions(ReportOptions::getUserMessFile());
}

// The registrations keep their order whatever is left out, and the metric definitions and the
// qualified messages are loaded in every run: their failure messages belong to every run.
void registerAndLoad(ModelNeeds const& needs)
{
    do_trace().writeln("Calling Setup functions");
    MessageCount::messageCountSetup();
    SuppCount::suppCountSetup();
    PI_configureOnSource(FileList::getSourceFiles);
    if (needs.defines)
        PI_configureOnAllDefine(ignoreAllDefines);
    PI_configureNeedRelationInclude();
    if (needs.codeReviewModel) {
        relationsSetup();
        ctlgSetup();
    }
    if (needs.refersRelations)
        PI_configureNeedRelationRefers();
    FileList::setupLineCount();
    CodeRev_MetricRecords::setup(ReportOptions::codeRev_getOptions().getFileMetrics());
    CodeRev_MetricRecords::setup(ReportOptions::codeRev_getOptions().getFuncMetrics());
    CodeRev_MetricRecords::setup(ReportOptions::codeRev_getOptions().getClassMetrics());
    CodeRev_MetricRecords::setupDefault();
    if (!Metrics::setupMetrics())
        std::cerr << "Failed to get metric names from brix{pp}met.txt" << std::endl;
    if (needs.suppressionRecords)
        SuppRep_SuppCount::messageCountSetup();

    do_trace().writeln("Registering Marshal_report::do_all");
    PI_configureOnEnd(Marshal_report::do_all);
    if (!ReportOptions::getOptions().readQualMess())
        std::cout << "*** Error in qualified message file" << std::endl;
}

}  // namespace

void ignoreAllDefines() {}

void setup_checks(U_BPtr<C_CmdArgs> const&, P_DriverBase::AnalysisType const&)
{
    parseReportOptions();
    registerAndLoad(needsOfReportType());
}

void setupEveryNeed(U_BPtr<C_CmdArgs> const&, P_DriverBase::AnalysisType const&)
{
    parseReportOptions();
    registerAndLoad(everyNeed);
}

void resetReportData()
{
    FileList::getSrcFiles().clear();
    FileList::getSrcFilesRaw().clear();
    FileList::getHdrFiles().clear();
    FileList::getSuppFiles().clear();
    FileList::getHeaderLines().clear();
    MessageCount::getFileMess().clear();
    MessageCount::getFileLineTotal().clear();
    MessageCount::getFileToLevNum().clear();
    MessageCount::getFileToGrpNum().clear();
    MessageCount::getGrpToFileNum().clear();
    MessageCount::getMessViol().clear();
    MessageCount::getGroupTotal().clear();
    MessageCount::getMessTot().clear();
    MessageCount::getFunctionLocation().clear();
    MessageCount::getFunctionMessages().clear();
    MessageCount::textOfMess.clear();
    ErrorLevelTotals::errlines.clear();
    for (std::map<U_String, int>& files : ErrorLevelTotals::errlevs)
        files.clear();
    ErrorLevelTotals::getLevels().clear();
    CodingStandard::forgetMessages();
    SuppCount::getSuppMess().clear();
    SuppCount::getSuppPerMess().clear();
    SuppCount::getSuppGrp().clear();
    SuppRep_SuppCount::getNumSuppressions() = 0;
    SuppRep_SuppCount::totalMessages() = 0;
    SuppRep_SuppCount::getSuppMess().clear();
    SuppRep_SuppCount::getFileToGrpNum().clear();
    SuppRep_SuppCount::getFileToMessNum().clear();
    SuppRep_SuppCount::getFileSupps().clear();
    SuppRep_SuppCount::getContSupps().clear();
    SuppRep_SuppCount::getAnnots().clear();
    SuppRep_SuppCount::getFileDiagSupps().clear();
    SuppRep_SuppCount::usedSuppRec().clear();
    SuppRep_SuppCount::storedRecords().clear();
    ComplyFileLevelTab::suppLevel.clear();
    ctlgRecords::ctlgData.clear();
}
