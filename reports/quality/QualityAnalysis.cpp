/*
 * Builds the Quality report's function, file and class sections. Each entry point hands analyse
 * the fixed texts of its kind. analyse fetches that kind's metric matrix and scores its rows with
 * scoreMetricRows, using labels built in the same row order. A kind with no rows gets one failure
 * line on standard error and no section. Otherwise the section is opened and writeQualityCharts
 * moves the scores into a bar chart, sorts each bar's percentage into five quality levels for a
 * pie, and closes the section, leaving the score map empty.
 */
#include "reports/quality/QualityAnalysis.h"

#include "foundation/U_FileStat.h"
#include "postanalysis.h"
#include "reports/options/ReportOptions.h"
#include "reports/quality/QualityScoring.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/standard/DefineRec.h"
#include "reports/standard/FileList.h"
#include "reports/standard/Metrics.h"
#include "reports/writer/BarChart.h"
#include "reports/writer/OutputFormat.h"
#include "reports/writer/PieChart.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The entry points pass these values as the kind that selects both the metric matrix and the
// labels.
enum EntityKind { Functions = 0, Files = 1, Classes = 2 };

U_String const qualityLevelNames[] = {"Bad", "Poor", "Average", "Good", "Excellent"};

// One quality band: the inclusive percentages low to high and how many bars fall in it.
struct QualityLevel {
    U_String name;
    std::uint32_t low;
    std::uint32_t high;
    std::uint32_t count;
};

// With fullName the qualified name is used, otherwise the bare identifier, both passed through
// PI_getOutputString.
U_String defineLabel(P_Define* define, bool fullName)
{
    return PI_getOutputString(fullName ? PI_getDefineQualName(define)
                                       : PI_getDefineIdentifier(define));
}

// The labels of the kind's entities, in the order of the rows of its metric matrix.
std::vector<U_String> entityLabels(int kind)
{
    bool const fullName = ReportOptions::quality_getOptions().getShowFullName();
    std::vector<U_String> labels;
    if (kind == Files) {
        std::vector<char const*> const& files = FileList::getSrcFilesRaw();
        labels.reserve(files.size());
        for (char const* name : files) {
            labels.push_back(fullName ? U_String(name) : U_FileStat::getFilename(name));
        }
        return labels;
    }
    // Row r of the metric matrix is labelled by entry r here, so the define records must come in
    // the matrix's row order.
    std::vector<P_Define*> defines;
    if (kind == Functions) {
        DefineRec::getFuncDefines(defines);
    } else {
        DefineRec::getClassDefines(defines);
    }
    labels.reserve(defines.size());
    for (P_Define* define : defines) {
        U_String label = defineLabel(define, fullName);
        if (kind == Functions) {
            // The file is always named by its last component, also with full names.
            label += " [" + U_FileStat::getFilename(PI_getDefineFilename(define)) + "]";
        }
        labels.push_back(std::move(label));
    }
    return labels;
}

bool getQualityScores(int kind, std::multimap<double, U_String>& scores, bool& lowestIsLarger)
{
    std::vector<std::vector<double>> matrix;
    if (kind == Classes) {
        Metrics::getAllClassMetrics(matrix);
    } else if (kind == Files) {
        Metrics::getAllFileMetrics(matrix);
    } else {
        Metrics::getAllFuncMetrics(matrix);
    }
    // An empty matrix returns false before any labels are built, so analyse prints its failure
    // line and opens no section.
    if (matrix.empty()) {
        return false;
    }
    return scoreMetricRows(matrix, entityLabels(kind), scores, lowestIsLarger);
}

// The labels of the scores move into the chart, and from it into the bars drawn, and the scores go
// once the chart has them: a chart of every function of a project held each label three times
// over.
void writeQualityCharts(OutputFormat* writer, std::multimap<double, U_String>& scores,
                        bool lowestIsLarger, U_String const& plural)
{
    // The five bands cover 0 to 100 without a gap, so every integer percentage lands in exactly
    // one.
    QualityLevel levels[] = {{qualityLevelNames[0], 0, 19, 0},
                             {qualityLevelNames[1], 20, 39, 0},
                             {qualityLevelNames[2], 40, 59, 0},
                             {qualityLevelNames[3], 60, 79, 0},
                             {qualityLevelNames[4], 80, 100, 0}};

    auto chart = std::make_unique<BarChart>(BarChart::Plain);
    chart->reserve(scores.size());
    // Only the labels are moved out; the keys stay, so the size and the first and last keys can
    // still be read until the clear below.
    for (auto& [score, label] : scores) {
        chart->addItem(std::move(label), score);
    }
    std::size_t const entities = scores.size();
    // The map cannot be empty here, because getQualityScores returns true only for a non-empty
    // matrix and each row adds one entry.
    double const lowest = scores.begin()->first;
    double const highest = scores.rbegin()->first;
    scores.clear();
    // The better end gets 100: the entity of the smaller metric values.
    chart->setInvert((!lowestIsLarger && lowest < highest) ||
                     (lowestIsLarger && !(lowest < highest)));
    std::vector<BarChartData::ItemData> bars;
    std::vector<BarChartData::Line> lines;
    // createChart fills both vectors once, and the same bars and lines feed the SVG and the VML
    // output.
    chart->createChart(bars, lines);
    writer->SVG_qualityBarChart(bars, lines);
    writer->VML_qualityBarChart(bars, lines);

    writer->sub_heading_h3("Number of " + plural + " per Quality Level");

    auto pie = std::make_unique<PieChart>();
    for (unsigned i = 0; i < entities; ++i) {
        unsigned const percent = chart->getBarPerCent(i);
        for (QualityLevel& level : levels) {
            // A bar at 59% counts as Average and one at 60% as Good; the loop stops at the first
            // band that matches.
            if (level.low <= percent && percent <= level.high) {
                ++level.count;
                break;
            }
        }
    }
    // Each slice is labelled like " Good (60% - 79%)" and sized by its band's count, including
    // bands with a count of zero.
    for (QualityLevel const& level : levels) {
        pie->addItem(" " + level.name + " (" + std::to_string(level.low) + "% - " +
                         std::to_string(level.high) + "%)",
                     level.count);
    }
    std::vector<PieChartData::ItemData> slices;
    pie->createPie(slices);
    writer->SVG_complyPieChart(slices);
    writer->VML_complyPieChart(slices);
    writer->sectionEnd();
}

// The fixed texts of one section, with the kind that picks its metrics and labels.
struct AnalysisTexts {
    int kind;
    char const* title;
    char const* heading;
    char const* intro;
    char const* plural;
    char const* failure;
};

// Scoring comes before sectionStart, so a failing kind leaves no half-open section;
// writeQualityCharts calls sectionEnd on success.
void analyse(OutputFormat* writer, AnalysisTexts const& texts)
{
    std::multimap<double, U_String> scores;
    bool lowestIsLarger = false;
    if (!getQualityScores(texts.kind, scores, lowestIsLarger)) {
        std::cerr << texts.failure << std::endl;
        return;
    }
    writer->sectionStart(texts.title);
    writer->main_heading_h2(texts.heading);
    writer->printPlainText(texts.intro);
    writer->new_line();
    writeQualityCharts(writer, scores, lowestIsLarger, texts.plural);
}

}  // namespace

void QualityAnalysis::doFunc(OutputFormat* writer)
{
    analyse(writer, {Functions, "Function Metrics Quality Analysis", "Function Metrics",
                     "Functions in Order of Decreasing Quality:", "Functions",
                     "Quality Report: error in function metrics specification"});
}

void QualityAnalysis::doFile(OutputFormat* writer)
{
    analyse(writer, {Files, "File Metrics Quality Analysis", "File Metrics",
                     "Files in Order of Decreasing Quality:", "Files",
                     "Quality Report: no file metrics specified"});
}

void QualityAnalysis::doClass(OutputFormat* writer)
{
    analyse(writer, {Classes, "Class Metrics Quality Analysis", "Class Metrics",
                     "Classes in Order of Decreasing Quality:", "Classes",
                     "Quality Report: no class metrics specified"});
}
