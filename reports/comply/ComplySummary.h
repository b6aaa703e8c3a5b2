#pragma once

class OutputFormat;

// "Comply Table 4", the compliance index of each file, and "Comply Summary", the front page
// with the file and project compliance indices.
class ComplySummary {
public:
    ComplySummary() = delete;

    // headerLines: the lines of the run's header files, added to the lines of the sources.
    static void doTable_and_front_page_summary(OutputFormat* w, unsigned int headerLines);
    // Whether the last summary found every message group without messages.
    static bool& isCompliant();

private:
    // Writes the body of "Comply Table 4" for groups message groups; returns the file
    // compliance index, unrounded.
    static double doFileIndexTable(OutputFormat* w, unsigned groups);
};
