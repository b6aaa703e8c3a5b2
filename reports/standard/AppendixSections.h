#pragma once

#include "foundation/U_String.h"

#include <vector>

class OutputFormat;

// The names and headings by which one report's appendix ends: its sections of the analysed files,
// of the run's personality settings and of the report's own settings. A null heading is left out.
struct AppendixSections {
    char const* filesSection;
    // "Analysis Summary" above the file list; a report whose appendix has already opened that
    // heading leaves it out.
    bool summaryHeading;
    char const* personSection;
    char const* personHeading3 = nullptr;
    char const* personHeading4 = nullptr;
    char const* settingsSection;
    // The name of the ReportOptionsSection writer, as the trace line gives it.
    char const* settingsWriterName;
    void (*writeSettings)(OutputFormat* out);
};

// Writes the three sections in that order, each under its heading, with the trace lines of the
// two settings writers.
void writeAppendixSections(OutputFormat* out, std::vector<U_String> const& files,
                           AppendixSections const& sections);
