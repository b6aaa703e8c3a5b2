/*
 * Builds Comply Table 3, with groups down the side and the files that have the most messages
 * across. trimWorstList must run before makeTitles and doPie, because the static doingRest flag it
 * sets decides whether an Others column exists. Group rows are gathered by total and written,
 * followed by the total row, then the groups with no messages unless hide_clean is set, and then
 * the pie.
 */
#include "reports/comply/ComplyGroupFileTab.h"

#include "reports/comply/ComplyFormat.h"
#include "reports/comply/ComplyTableRows.h"
#include "reports/comply/ComplyWorstList.h"
#include "reports/comply/Comply_ReportOptions.h"
#include "reports/options/ReportOptions.h"
#include "reports/standard/ClampedCount.h"
#include "reports/standard/FileTabUtil.h"
#include "reports/standard/MessageCount.h"

#include <cstdint>
#include <string>

namespace {

U_String fileName(char const* file)
{
    return FileTabUtil::getFilename(file);
}

}  // namespace

bool& ComplyGroupFileTab::doingRest()
{
    static bool rest = false;
    return rest;
}

bool ComplyGroupFileTab::inWorstList(WorstList& worst, char const* file)
{
    // A linear scan, which getTheRest runs for every file of every group.
    for (auto const& entry : worst)
        if (entry.second == file)
            return true;
    return false;
}

void ComplyGroupFileTab::trimWorstList(WorstList& worst, RestMap& rest)
{
    bool const gather = ComplyWorstList::cut(worst);
    if (gather)
        getTheRest(worst, rest);
    doingRest() = gather;
}

void ComplyGroupFileTab::getTheRest(WorstList& worst, RestMap& rest)
{
    for (auto const& [group, byFile] : MessageCount::getGrpToFileNum()) {
        std::uint64_t sum = 0;
        for (auto const& [file, count] : byFile)
            if (!inWorstList(worst, file))
                sum += count;
        // Each group gets the count from its files outside the worst list, summed in 64 bits
        // before clampedCount; a group whose files are all kept gets 0.
        rest[group] = clampedCount(sum);
    }
}

void ComplyGroupFileTab::makeTitles(WorstList& worst, std::vector<U_String>& titles)
{
    ComplyWorstList::makeTitles(worst, doingRest(), titles, fileName);
}

void ComplyGroupFileTab::doPie(OutputFormat* w, WorstList& worst, std::vector<unsigned> totals)
{
    ComplyWorstList::doPie(w, worst, doingRest(), totals, "Worst Files by Number of Messages",
                           fileName);
}

void ComplyGroupFileTab::printCleanGroups(OutputFormat* w, std::set<U_String> groups)
{
    std::set<U_String> clean;
    MessageCount::getAllGroups(clean);
    for (U_String const& group : groups)
        clean.erase(group);
    // Nothing is printed when every group has messages.
    if (clean.size() == 1)
        w->ComplyPrintCleanGroups("The following group has no messages:", clean);
    else if (clean.size() > 1)
        w->ComplyPrintCleanGroups("The following groups have no messages:", clean);
}

void ComplyGroupFileTab::doTable(OutputFormat* w)
{
    w->sectionStart("Comply Table 3");
    w->main_heading_h2("Worst Files");

    WorstList worst;
    RestMap rest;
    MessageCount::getWorstFiles(worst);
    trimWorstList(worst, rest);
    bool const withRest = doingRest();
    ComplyTableRows::Totals totals(worst.size() + (withRest ? 2 : 1), 0);

    std::vector<U_String> titles;
    makeTitles(worst, titles);
    ComplyFormat::customMatrixStart(w, "Files", "Groups", titles, true);

    std::set<U_String> withMessages;
    // A multimap on the row total orders the rows by total and keeps rows that share the same
    // total.
    std::multimap<unsigned, std::vector<U_String>> rows;
    for (auto const& [group, byFile] : MessageCount::getGrpToFileNum()) {
        // Every group with counts is marked as having messages, even when its row total is zero,
        // so such a group is neither written nor listed as clean.
        withMessages.insert(group);
        ComplyTableRows::RowCounts row(totals, group, totals.size());
        for (auto entry = worst.rbegin(); entry != worst.rend(); ++entry)
            row.addFound(byFile, entry->second);
        if (withRest)
            row.addFound(rest, group);
        if (row.total() != 0)
            rows.emplace(row.total(), row.take());
    }
    U_String noDirectory;
    FileTabUtil::addToTable(w, rows, noDirectory);

    ComplyTableRows::writeTotalRow(w, totals);
    w->ComplyMatrixEnd();

    if (!ReportOptions::comply_getOptions().getHideClean())
        printCleanGroups(w, withMessages);
    doPie(w, worst, ComplyTableRows::shownTotals(totals));
    w->sectionEnd();
}
