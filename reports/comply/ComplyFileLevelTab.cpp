/*
 * Builds Comply Table 1: one row per source file, one column per level that has messages, highest
 * first, and then a Total column. doTable takes the non-zero levels once, and every helper walks
 * them in reverse, so titles, cells and pie slices line up by index. The column totals gathered
 * from the rows feed the pie, which is drawn as both SVG and VML from the same slices.
 */
#include "reports/comply/ComplyFileLevelTab.h"

#include "reports/comply/ComplyFormat.h"
#include "reports/comply/ComplyTableRows.h"
#include "reports/standard/FileList.h"
#include "reports/standard/FileTabUtil.h"
#include "reports/standard/MessageCount.h"
#include "reports/writer/OutputFormat.h"
#include "reports/writer/PieChart.h"

#include <algorithm>
#include <string>

std::vector<unsigned> ComplyFileLevelTab::suppLevel;

bool ComplyFileLevelTab::findInList(unsigned level, std::vector<unsigned>& list)
{
    return std::find(list.begin(), list.end(), level) != list.end();
}

U_String ComplyFileLevelTab::U_String_Of_Long(long n)
{
    return std::to_string(n);
}

void ComplyFileLevelTab::makeTitles(std::vector<unsigned>& levels, std::vector<U_String>& titles)
{
    // Levels 1, 3 and 8 give the titles 8, 3, 1 and Total.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        titles.push_back(U_String_Of_Long(static_cast<long>(*level)));
    titles.emplace_back("Total");
}

void ComplyFileLevelTab::addLevelPie(PieChart& pie, std::vector<unsigned>& levels,
                                     std::vector<unsigned>& counts)
{
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Index i pairs the i-th column total with the i-th level from the end; counts.at throws
        // if there are fewer totals than levels.
        unsigned const level = levels[levels.size() - 1 - i];
        pie.addItem("Level " + U_String_Of_Long(static_cast<long>(level)), counts.at(i));
    }
}

void ComplyFileLevelTab::printCleanLevels(OutputFormat* w, std::vector<unsigned>& levels)
{
    std::vector<unsigned> clean;
    for (unsigned level = 0; level <= 9; ++level)
        if (!findInList(level, levels) && !findInList(level, suppLevel))
            clean.push_back(level);
    w->ComplyPrintCleanLevels(clean, suppLevel);
}

void ComplyFileLevelTab::doTable(OutputFormat* w)
{
    w->sectionStart("Comply Table 1");
    w->main_heading_h2("Compliance Matrix:Messages per Level");

    std::vector<unsigned> levels;
    MessageCount::getNonZeroLevels(levels);
    // One total per level column, plus one for Total.
    ComplyTableRows::Totals totals(levels.size() + 1, 0);

    std::vector<U_String> titles;
    makeTitles(levels, titles);
    ComplyFormat::customMatrixStart(w, "Levels", "Files", titles, false);

    auto const& byFile = MessageCount::getFileToLevNum();
    ComplyTableRows::FileRuns<unsigned> runs(w);
    for (char const* file : FileList::getSrcFiles()) {
        ComplyTableRows::RowCounts row(totals, FileTabUtil::getFilename(file), levels.size());
        // A file absent from the by-file map gets a 0 in every level cell, so its row total is
        // zero and it is listed as clean.
        auto const counts = byFile.find(file);
        for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
            if (counts != byFile.end())
                row.addFound(counts->second, *level);
            else
                row.add(0);
        }
        if (row.total() == 0)
            runs.addClean(file);
        else
            runs.add(file, row.total(), row.take());
    }
    ComplyTableRows::endFileMatrix(w, runs, totals);
    // The levels without messages are shown whatever hide_clean says.
    printCleanLevels(w, levels);

    PieChart pie;
    std::vector<unsigned> shown = ComplyTableRows::shownTotals(totals);
    addLevelPie(pie, levels, shown);
    w->sub_heading_h3("Messages per Levels");
    std::vector<PieChartData::ItemData> slices;
    pie.createPie(slices);
    w->SVG_complyPieChart(slices);
    w->VML_complyPieChart(slices);
    w->sectionEnd();
}
