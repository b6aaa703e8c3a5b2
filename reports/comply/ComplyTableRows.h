#pragma once

#include "foundation/U_String.h"
#include "reports/writer/OutputFormat.h"

#include <string>
#include <vector>

// Rows and lists that close the compliance matrices.
namespace ComplyTableRows {

// The closing row: the label, then each column total.
inline void writeTotalRow(OutputFormat* w, std::vector<unsigned> const& totals)
{
    std::vector<U_String> cells{"Total"};
    for (unsigned total : totals)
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

}  // namespace ComplyTableRows
