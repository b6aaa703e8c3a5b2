#pragma once

#include "foundation/U_FileStat.h"
#include "foundation/U_String.h"
#include "reports/comply/Comply_ReportOptions.h"
#include "reports/options/ReportOptions.h"
#include "reports/standard/ClampedCount.h"
#include "reports/standard/FileTabUtil.h"
#include "reports/writer/OutputFormat.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Rows and lists that make up the compliance matrices.
namespace ComplyTableRows {

// The totals of a matrix's columns, the grand total last. Many files' counts add up beyond what
// one count holds, so they are summed in 64 bits; shown, a total past 32 bits is the most a cell
// or a pie slice holds rather than a wrapped, small figure.
using Totals = std::vector<std::uint64_t>;

inline std::vector<unsigned> shownTotals(Totals const& totals)
{
    std::vector<unsigned> shown;
    shown.reserve(totals.size());
    for (std::uint64_t total : totals)
        shown.push_back(clampedCount(total));
    return shown;
}

// The counts of one matrix row: each goes into the row's cells, its column's total and the row's
// total, which closes the row and goes into the last column.
class RowCounts {
public:
    RowCounts(Totals& totals, U_String label, std::size_t columns) : m_totals(totals)
    {
        m_cells.reserve(columns + 2);
        m_cells.push_back(std::move(label));
    }

    void add(unsigned count)
    {
        m_cells.push_back(std::to_string(count));
        m_totals.at(m_column++) += count;
        m_total += count;
    }

    // Adds the count that counts holds for key; 0 when it holds none.
    template <typename Counts, typename Key>
    void addFound(Counts const& counts, Key const& key)
    {
        auto const found = counts.find(key);
        add(found != counts.end() ? found->second : 0);
    }

    // The row total as its cell shows it.
    unsigned total() const { return clampedCount(m_total); }

    // The cells of a row with messages; its total counts in the table's total column.
    std::vector<U_String> take()
    {
        m_totals.back() += m_total;
        return std::move(m_cells);
    }

private:
    Totals& m_totals;
    std::vector<U_String> m_cells;
    std::size_t m_column = 0;
    std::uint64_t m_total = 0;
};

// The file rows of a compliance matrix, written run by run: the files of one directory until
// another directory's file comes (a subdirectory splits its parent's run), each run under its
// directory, sorted by its key from the largest down, of equal keys the later file first. The
// cross-module file opens a run of its own. Files without messages go to the clean list.
template <typename Key>
class FileRuns {
public:
    explicit FileRuns(OutputFormat* w) : m_w(w) {}

    void add(char const* file, Key key, std::vector<U_String> cells)
    {
        if (FileTabUtil::isNewDir(m_currentDir, file))
            flush();
        m_runDir = U_FileStat::getDirectory(file);
        m_rows.emplace(key, std::move(cells));
    }

    void addClean(char const* file) { FileTabUtil::addClean(m_clean, file); }

    // Writes the run gathered last.
    void flush()
    {
        FileTabUtil::addToTable(m_w, m_rows, m_runDir);
        m_rows.clear();
    }

    std::vector<char const*> const& clean() const { return m_clean; }

private:
    OutputFormat* m_w;
    U_String m_currentDir;
    U_String m_runDir;
    std::multimap<Key, std::vector<U_String>> m_rows;
    std::vector<char const*> m_clean;
};

// The closing row: the label, then each column total.
inline void writeTotalRow(OutputFormat* w, Totals const& totals)
{
    std::vector<U_String> cells{"Total"};
    for (unsigned total : shownTotals(totals))
        cells.push_back(std::to_string(total));
    w->ComplyMatrixLine(2, cells, 2);
}

// The files without messages under the heading for one or for more; nothing for none.
inline void printCleanFiles(OutputFormat* w, std::vector<char const*> const& clean, char const* one,
                            char const* several)
{
    if (clean.size() == 1)
        w->ComplyPrintCleanFiles(one, clean);
    else if (clean.size() > 1)
        w->ComplyPrintCleanFiles(several, clean);
}

// Closes a matrix of files by message counts: its last run, the totals row and, unless
// hide_clean is set, the files without messages.
inline void endFileMatrix(OutputFormat* w, FileRuns<unsigned>& runs, Totals const& totals)
{
    runs.flush();
    writeTotalRow(w, totals);
    w->ComplyMatrixEnd();
    if (!ReportOptions::comply_getOptions().getHideClean())
        printCleanFiles(w, runs.clean(), "The following file has no messages:",
                        "The following files have no messages:");
}

}  // namespace ComplyTableRows
