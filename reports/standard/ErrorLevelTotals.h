#pragma once

#include "foundation/U_String.h"

#include <map>
#include <vector>

class OutputFormat;

// Messages per level and file, counted while the diagnostics are read; the level tables of the
// report writer read them after reading.
class ErrorLevelTotals {
public:
    ErrorLevelTotals() = delete;

    // Indexed by level (above 9 counted as 9): file name to the number of its messages.
    static std::map<U_String, int> errlevs[11];
    // File name to level to the lines of its messages of that level, in arrival order until
    // findLevels sorts them.
    static std::map<U_String, std::map<int, std::vector<int>>> errlines;

    // Counts one message of a file at a level and line; levels above 9 count as 9. A level below
    // 0 has no slot in these tables and is left out of them.
    static void count(U_String const& file, int level, int line);

    // The levels that occur in the run, highest first; empty until reading has ended.
    static std::vector<int>& getLevels();
    // Fills the level list from the counted lines and sorts each list of lines; once per run,
    // after reading. Returns its length.
    static int findLevels();
    // Writes a function's counts and densities per listed level as two rows: its messages on
    // the lines from the first line to one beyond first line plus line count.
    static void printMessLinesFunc(OutputFormat* out, char const** name, char const** file,
                                   int firstLine, int lineCount);
};
