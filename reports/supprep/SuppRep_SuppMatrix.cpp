/*
 * Turns a per-file count store into a detail matrix. Labels are totalled over all files and
 * ranked, the largest become columns, and each file becomes a row of its counts under those
 * columns. Rows are written in blocks, one per run of consecutive files in one directory, each
 * block sorted by row total, and a totals row closes the table. Counts stay 64-bit while summed
 * and are clamped only where they reach the 32-bit top items, the others total and the totals row.
 */
#include "reports/supprep/SuppRep_SuppMatrix.h"

#include "foundation/U_FileStat.h"
#include "postanalysis.h"
#include "reports/standard/ClampedCount.h"
#include "reports/standard/Gen.h"
#include "reports/writer/OutputFormat.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using Counts = SuppRep_SuppCount::FileCounts;
// Sums over files and items are taken in 64 bits, as the run's counters are, and clamped where
// a 32-bit figure is handed on: a matrix of wrapped totals would rank and show small numbers.
using Sum = std::uint64_t;
using OthersCounts = std::map<U_String, Sum>;
using Row = std::vector<U_String>;
using Block = std::multimap<Sum, Row>;

// At most ten item columns, besides Others and Total.
std::size_t const maxColumns = 10;

// Equal totals enter in label order: the map iterates by label, and a multimap keeps equal keys in
// insertion order.
void rankByCount(SuppRep_TopItems& topItems, Counts const& counts)
{
    std::map<U_String, Sum> totals;
    for (auto const& [file, labels] : counts)
        for (auto const& [label, count] : labels)
            totals[label] += count;
    for (auto const& [label, total] : totals)
        topItems.emplace(clampedCount(total), label);
}

// True when the matrix gets an "Others" column.
bool selectTopItems(SuppRep_TopItems& topItems, OthersCounts& others, Counts const& counts,
                    bool topTen)
{
    if (topItems.size() <= maxColumns)
        return false;
    // Ten or fewer labels fit as they are. Example: twelve labels without topTen keep nine,
    // erasing the three smallest from the front, and each file's Others cell is the sum of those
    // three labels' counts in it. With topTen ten stay, and the rest are dropped with no column.
    std::size_t const kept = topTen ? maxColumns : maxColumns - 1;
    while (topItems.size() > kept)
        topItems.erase(topItems.begin());
    if (topTen)
        return false;
    std::set<U_String> columns;
    for (auto const& item : topItems)
        columns.insert(item.second);
    for (auto const& [file, labels] : counts) {
        Sum sum = 0;
        for (auto const& [label, count] : labels)
            if (columns.count(label) == 0)
                sum += count;
        others[file] = sum;
    }
    return true;
}

void getColumnTitles(SuppRep_TopItems const& topItems, bool hasOthers,
                     std::vector<U_String>& titles)
{
    for (auto item = topItems.rbegin(); item != topItems.rend(); ++item)
        titles.push_back(item->second);
    if (hasOthers)
        titles.emplace_back("Others");
    titles.emplace_back("Total");
}

void addFileCounts(Counts::value_type const& file, SuppRep_TopItems const& topItems, bool hasOthers,
                   Row& row, Sum& rowTotal, std::vector<Sum>& columnTotals, unsigned& column,
                   OthersCounts const& others, Sum& othersTotal)
{
    // Each cell advances column, so after the items and Others it indexes the Total column.
    auto const add = [&](Sum count) {
        row.push_back(std::to_string(count));
        rowTotal += count;
        columnTotals[column] += count;
        ++column;
    };
    for (auto item = topItems.rbegin(); item != topItems.rend(); ++item) {
        auto const found = file.second.find(item->second);
        add(found == file.second.end() ? 0 : found->second);
    }
    if (hasOthers) {
        auto const found = others.find(file.first);
        Sum const count = found == others.end() ? 0 : found->second;
        othersTotal += count;
        add(count);
    }
}

void addDirToTable(OutputFormat* out, unsigned columnCount, Block const& block,
                   U_String const& directory)
{
    // An empty block writes no directory heading.
    if (block.empty())
        return;
    out->customMatrixNewDir(Gen::getWriterFilename(directory), columnCount);
    // Largest row total first; rows of equal total come out in reverse of the order they were
    // added.
    for (auto entry = block.rbegin(); entry != block.rend(); ++entry) {
        Row row = entry->second;
        row.push_back(std::to_string(entry->first));
        out->matrixLine(row, false);
    }
}

}  // namespace

void doSuppMatrix(OutputFormat* out, U_String const& columnTitle, U_String const& rowTitle,
                  bool topTen, bool verticalHeadings, double width, Counts const& counts,
                  SuppRep_TopItems& topItems, unsigned& othersTotal)
{
    // An empty store writes nothing and leaves topItems and othersTotal as the caller gave them.
    if (counts.empty())
        return;
    rankByCount(topItems, counts);
    OthersCounts others;
    bool const hasOthers = selectTopItems(topItems, others, counts, topTen);
    // Example: nine items with Others give 9 + 1 + 1 = 11 number columns; columnCount adds the
    // file-name column, making 12.
    std::size_t const numberColumns = topItems.size() + (hasOthers ? 1 : 0) + 1;
    std::vector<Sum> columnTotals(numberColumns, 0);
    std::vector<U_String> titles;
    getColumnTitles(topItems, hasOthers, titles);
    unsigned const columnCount = static_cast<unsigned>(numberColumns + 1);
    out->customMatrixStart(columnTitle, rowTitle, titles, width, verticalHeadings);

    char const* const crossModule = PI_getXanCrossModuleFilename(1);
    U_String const crossModuleFile = crossModule != nullptr ? crossModule : "";
    U_String currentKey;
    U_String blockDirectory;
    Block block;
    Sum othersSum = 0;
    for (auto const& file : counts) {
        Sum rowTotal = 0;
        unsigned column = 0;
        Row row;
        // The first row, and the first after a cross-module row, take their own directory as the
        // key, so they do not flush the block.
        if (currentKey.empty())
            currentKey = U_FileStat::getDirectory(file.first);
        row.push_back(U_FileStat::getFilename(file.first));
        addFileCounts(file, topItems, hasOthers, row, rowTotal, columnTotals, column, others,
                      othersSum);
        // A file with nothing in the shown columns adds no row; with topTen this happens when all
        // its labels were dropped.
        if (rowTotal == 0)
            continue;
        // The cross-module file's row stands in a block of its own under its own directory:
        // joined by the rows after it, it would stand under theirs.
        bool const crossModuleRow = file.first == crossModuleFile;
        U_String const key = U_FileStat::getDirectory(file.first);
        if (crossModuleRow || key != currentKey) {
            addDirToTable(out, columnCount, block, blockDirectory);
            block.clear();
        }
        currentKey = crossModuleRow ? U_String() : key;
        blockDirectory = key;
        block.emplace(rowTotal, std::move(row));
        // addFileCounts leaves column on the Total column, which sums the row totals.
        columnTotals[column] += rowTotal;
        if (crossModuleRow) {
            addDirToTable(out, columnCount, block, blockDirectory);
            block.clear();
        }
    }
    addDirToTable(out, columnCount, block, blockDirectory);
    // Adds onto the caller's othersTotal, summed in 64 bits before clamping.
    othersTotal = clampedCount(othersTotal + othersSum);
    std::vector<unsigned> shownTotals;
    for (Sum const total : columnTotals)
        shownTotals.push_back(clampedCount(total));
    out->matrixLineTotal("Total", shownTotals);
    out->tableEnd();
}
