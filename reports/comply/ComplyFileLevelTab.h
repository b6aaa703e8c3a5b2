#pragma once

#include "foundation/U_String.h"

#include <vector>

class OutputFormat;
class PieChart;

// "Comply Table 1": the analysed files by message level, the files and levels without messages
// and the pie of messages per level.
class ComplyFileLevelTab {
public:
    ComplyFileLevelTab() = delete;

    // Levels that count as suppressed; nothing fills it, so every level 0 to 9 may be clean.
    static std::vector<unsigned> suppLevel;

    static void doTable(OutputFormat* w);

    static bool findInList(unsigned level, std::vector<unsigned>& list);
    static U_String U_String_Of_Long(long n);
    // The level columns from the highest level down, then "Total".
    static void makeTitles(std::vector<unsigned>& levels, std::vector<U_String>& titles);
    // One slice per level in column order; counts are the column totals.
    static void addLevelPie(PieChart& pie, std::vector<unsigned>& levels,
                            std::vector<unsigned>& counts);
    // Names the levels 0 to 9 that have no messages.
    static void printCleanLevels(OutputFormat* w, std::vector<unsigned>& levels);
};
