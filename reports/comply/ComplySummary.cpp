/*
 * Writes "Comply Table 4" and the "Comply Summary" front page. doTable_and_front_page_summary
 * gathers the file, line and message totals and the set of message groups, then has
 * doFileIndexTable write one row per file and return the file compliance index. The project index
 * is the share of groups counted as compliant. Both indices are split into whole and hundredths
 * for the summary. The flag behind isCompliant is a function-level static: only the summary sets
 * it, and it keeps its value between calls.
 */
#include "reports/comply/ComplySummary.h"

#include "foundation/U_String.h"
#include "reports/comply/ComplyFormat.h"
#include "reports/comply/ComplyTableRows.h"
#include "reports/comply/Comply_ReportOptions.h"
#include "reports/options/ReportOptions.h"
#include "reports/standard/ClampedCount.h"
#include "reports/standard/FileList.h"
#include "reports/standard/FileTabUtil.h"
#include "reports/standard/MessageCount.h"
#include "reports/writer/OutputFormat.h"
#include "reports/writer/Xutil.h"

#include <cstdint>
#include <iomanip>
#include <locale>
#include <set>
#include <sstream>
#include <string>
#include <vector>

bool& ComplySummary::isCompliant()
{
    // False until a summary has run. Returning a reference lets the summary set it and any caller
    // read it.
    static bool compliant = false;
    return compliant;
}

// The index counts file-group pairs. Possible pairs are files times groups, and violated pairs are
// the sum of each file's entry size. For example, 4 files and 10 groups give 40 pairs; entries of
// 3 and 1 give 4, so the index is (40-4)/40*100 = 90.
double ComplySummary::doFileIndexTable(OutputFormat* w, unsigned groups)
{
    std::vector<char const*> const& files = FileList::getSrcFiles();
    // Counted in 64 bits: many files by many groups would wrap in 32.
    std::uint64_t const possible = static_cast<std::uint64_t>(files.size()) * groups;
    std::uint64_t violated = 0;

    std::ostringstream text;
    // With the classic locale the group count prints without digit grouping, whatever the global
    // locale is.
    text.imbue(std::locale::classic());
    text << "From " << groups << " groups";
    ComplyFormat::customMatrixStart(w, text.str(), "Filename", {"Violations", "% Compliance"},
                                    false);

    auto const& byFile = MessageCount::getFileToGrpNum();
    ComplyTableRows::FileRuns<double> runs(w);
    for (char const* file : files) {
        auto const counts = byFile.find(file);
        // A file with no entry in the map goes to the clean list and adds nothing to violated.
        if (counts == byFile.end()) {
            runs.addClean(file);
            continue;
        }
        std::size_t const v = counts->second.size();
        double percentage = 0.0;
        // The percentage stays 0 when v reaches groups, so it is never negative; groups 10 and v 3
        // give 70.
        if (groups > v)
            percentage = (static_cast<double>(groups) - static_cast<double>(v)) /
                         static_cast<double>(groups) * 100.0;
        text.str("");
        text << v;
        // The percentage is the run's sort key, so the most compliant file of a directory comes
        // first.
        runs.add(file, percentage, {FileTabUtil::getFilename(file), text.str()});
        violated += v;
    }
    runs.flush();

    double index = 0.0;
    // This also keeps the index at 0 when there are no files or no groups, where possible is 0 and
    // the division would be by zero.
    if (possible > violated)
        index = (static_cast<double>(possible) - static_cast<double>(violated)) /
                static_cast<double>(possible) * 100.0;
    text.str("");
    text << std::fixed << std::setprecision(2) << index;
    w->ComplyMatrixLine(2, {"File Compliance Index", " ", text.str()}, 2);
    w->ComplyMatrixEnd();

    if (!ReportOptions::comply_getOptions().getHideClean())
        ComplyTableRows::printCleanFiles(w, runs.clean(), "The following file is 100% compliant:",
                                         "The following files are 100% compliant:");
    return index;
}

void ComplySummary::doTable_and_front_page_summary(OutputFormat* w, unsigned int headerLines)
{
    w->sectionStart("Comply Table 4");
    w->main_heading_h2("Compliance Index Per File");

    unsigned files = 0;
    unsigned sourceLines = 0;
    FileList::getFileStats(files, sourceLines);
    unsigned violated = 0;
    unsigned messages = 0;
    unsigned numbers = 0;
    MessageCount::getTotals(violated, messages, numbers);
    std::uint64_t const lines = std::uint64_t{sourceLines} + headerLines;

    std::set<U_String> allGroups;
    MessageCount::getAllGroups(allGroups);
    unsigned const groups = static_cast<unsigned>(allGroups.size());
    // Floored at 0 so the unsigned subtraction cannot wrap. With 12 groups and 3 violated this
    // gives 9, and the project index is 75.
    unsigned const compliant = groups >= violated ? groups - violated : 0;

    // This must run between sectionStart and sectionEnd, so the file rows land inside Table 4.
    double const fileIndex = doFileIndexTable(w, groups);
    unsigned fileWhole = 0;
    unsigned fileHundredths = 0;
    Xutil::splitDouble(fileIndex, fileWhole, fileHundredths);

    // Without any message group there is nothing to comply with: the index shows 0, as the
    // file index does, rather than the quotient of nothing by nothing.
    double projectIndex = 0.0;
    if (groups > 0)
        projectIndex = static_cast<double>(compliant) / static_cast<double>(groups) * 100.0;
    unsigned projectWhole = 0;
    unsigned projectHundredths = 0;
    Xutil::splitDouble(projectIndex, projectWhole, projectHundredths);
    // Compliant only when the whole part from splitDouble is exactly 100.
    isCompliant() = projectWhole == 100;
    w->sectionEnd();

    w->sectionStart("Comply Summary");
    w->printPlainBoldText("Compliance Summary");
    w->ComplyPrintSummary(files, clampedCount(lines), messages, violated, compliant, fileWhole,
                          fileHundredths, projectWhole, projectHundredths);
    w->sectionEnd();
}
