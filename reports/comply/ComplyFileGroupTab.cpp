/*
 * Builds Comply Table 2, with files down the side and the groups that have the most messages
 * across. trimWorstList cuts the worst groups and may gather the cut ones into an Others column.
 * The static doingRest flag carries that choice into the titles, the cells and the pie, so the cut
 * must come first. Each file's row adds into the column totals, and files with no messages in the
 * shown columns are listed apart.
 */
#include "reports/comply/ComplyFileGroupTab.h"

#include "reports/comply/ComplyFormat.h"
#include "reports/comply/ComplyTableRows.h"
#include "reports/comply/ComplyWorstList.h"
#include "reports/standard/ClampedCount.h"
#include "reports/standard/FileList.h"
#include "reports/standard/FileTabUtil.h"
#include "reports/standard/MessageCount.h"

#include <cstdint>
#include <set>
#include <string>

namespace {

U_String const& groupName(U_String const& group)
{
    return group;
}

}  // namespace

bool& ComplyFileGroupTab::doingRest()
{
    static bool rest = false;
    return rest;
}

void ComplyFileGroupTab::trimWorstList(WorstList& worst, RestMap& rest)
{
    bool const gather = ComplyWorstList::cut(worst);
    if (gather)
        getTheRest(worst, rest);
    doingRest() = gather;
}

void ComplyFileGroupTab::getTheRest(WorstList& worst, RestMap& rest)
{
    std::set<U_String> kept;
    for (auto const& entry : worst)
        kept.insert(entry.second);
    auto const& byFile = MessageCount::getFileToGrpNum();
    for (char const* file : FileList::getSrcFiles()) {
        // The sum is kept in 64 bits so that many group counts can add up without wrapping before
        // clampedCount turns it into the map's value.
        std::uint64_t sum = 0;
        auto const counts = byFile.find(file);
        if (counts != byFile.end())
            for (auto const& [group, count] : counts->second)
                if (kept.count(group) == 0)
                    sum += count;
        // A file missing from the by-file counts still gets an entry of 0. The map's char const*
        // keys compare as pointers, not as text.
        rest[file] = clampedCount(sum);
    }
}

void ComplyFileGroupTab::makeTitles(WorstList& worst, std::vector<U_String>& titles)
{
    ComplyWorstList::makeTitles(worst, doingRest(), titles, groupName);
}

void ComplyFileGroupTab::doPie(OutputFormat* w, WorstList& worst, std::vector<unsigned> totals)
{
    ComplyWorstList::doPie(w, worst, doingRest(), totals, "Worst Groups by Number of Messages",
                           groupName);
}

void ComplyFileGroupTab::doTable(OutputFormat* w)
{
    w->sectionStart("Comply Table 2");
    w->main_heading_h2("Worst Groups");

    WorstList worst;
    RestMap rest;
    MessageCount::getWorstGroups(worst);
    trimWorstList(worst, rest);
    bool const withRest = doingRest();
    // There is one total per group column plus one for Total, and one more for Others: nine groups
    // with Others give 11.
    ComplyTableRows::Totals totals(worst.size() + (withRest ? 2 : 1), 0);

    std::vector<U_String> titles;
    makeTitles(worst, titles);
    ComplyFormat::customMatrixStart(w, "Groups", "Files", titles, true);

    auto const& byGroup = MessageCount::getGrpToFileNum();
    // The group columns' counts by file, looked up once per column rather than per cell.
    std::vector<MessageCount::ByFile<unsigned> const*> columns;
    // The worst list runs from fewest messages up, so walking it backwards puts the group with the
    // most messages in the first column. A group without by-group counts keeps its column as a
    // null and gets zeros.
    for (auto entry = worst.rbegin(); entry != worst.rend(); ++entry) {
        auto const found = byGroup.find(entry->second);
        columns.push_back(found != byGroup.end() ? &found->second : nullptr);
    }

    ComplyTableRows::FileRuns<unsigned> runs(w);
    for (char const* file : FileList::getSrcFiles()) {
        ComplyTableRows::RowCounts row(totals, FileTabUtil::getFilename(file), totals.size());
        for (auto const* counts : columns) {
            if (counts != nullptr)
                row.addFound(*counts, file);
            else
                row.add(0);
        }
        if (withRest)
            row.addFound(rest, file);
        if (row.total() == 0)
            runs.addClean(file);
        else
            runs.add(file, row.total(), row.take());
    }
    ComplyTableRows::endFileMatrix(w, runs, totals);
    doPie(w, worst, ComplyTableRows::shownTotals(totals));
    w->sectionEnd();
}
