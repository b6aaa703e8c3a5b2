/*
 * Writes the appendix of the Compliance report in a fixed order: how the statistics are counted,
 * the message groups with their states, and then the shared file, personality and settings
 * sections. The first two parts write straight to the OutputFormat, each inside its own
 * sectionStart and sectionEnd. The last part is handed to writeAppendixSections, with its headings
 * and settings writer filled in by name.
 */
#include "reports/comply/ComplyAppendix.h"

#include "reports/options/ReportOptionsSection.h"
#include "reports/standard/AppendixSections.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/Trace.h"
#include "reports/writer/OutputFormat.h"

#include <map>

void ComplyAppendix::writeComplyAppendix(OutputFormat* out, std::vector<U_String> const& files)
{
    // Each trace line names the call that follows it, so a trace shows how far the appendix got.
    do_trace().writeln("Calling ComplyAppendix::writeAppendixAReportStatistics");
    writeAppendixAReportStatistics(out);
    do_trace().writeln("Calling ComplyAppendix::writeAppendixBAnalysisOptions()");
    writeAppendixBAnalysisOptions(out);

    // Designated initialisers must follow the declaration order of the struct's fields, and any
    // field not named keeps its default.
    writeAppendixSections(out, files,
                          {.filesSection = "List of Analysed Files",
                           .summaryHeading = true,
                           .personSection = "Comply Personality Options",
                           .personHeading4 = "Personality Options",
                           .settingsSection = "Comply Report Settings",
                           .settingsWriterName = "writeComplyReportOptions",
                           .writeSettings = ReportOptionsSection::writeComplyReportOptions});
}

void ComplyAppendix::writeAppendixAReportStatistics(OutputFormat* out)
{
    // The paragraphs with the formulas carry their own mark-up and go out unescaped.
    char const* const nTotal = "<tamf:italic>N<tamf:subscript>total</tamf:subscript></tamf:italic>";
    char const* const nError = "<tamf:italic>N<tamf:subscript>error</tamf:subscript></tamf:italic>";

    out->sectionStart("Comply Appendix A Report Statistics");
    out->main_heading_h2("Report Statistics");
    out->printPlainText(
        "Note that headers in suppressed directories are ignored in the following statistics.");
    out->new_line();
    out->printPlainText(
        "The number of files is the number of source files in the project, plus the number of "
        "header files included by the source.");
    out->new_line();
    out->printPlainText(
        "The Lines of Code is the sum of the metric STTPP (number of unpreprocessed lines) for "
        "each source file plus the number of (unpreprocessed) lines in all the included header "
        "files.");
    out->new_line();
    out->printPlainText(
        "The total number of messages is the sum of all messages appearing in all files. "
        "Messages in header files are only counted once, even if they are included in more than "
        "one source file.");
    out->new_line();
    out->printPlainText(
        "The number of violated groups is the number of message groups that have at least one "
        "message appearing in the files. The number of Compliant groups is the difference "
        "between the total number of groups and the number of violated groups.");
    out->new_line();
    out->sub_heading_h3("Calculation of Compliance Index");
    out->printPlainText(
        "The Compliance Index is the percentage of groups which have no messages in them.");
    out->new_line();
    out->printPlainText("For each file it is calculated as follows:");
    // Two new_line calls in a row leave a blank line around the formula.
    out->new_line();
    out->new_line();
    // With 20 groups, 5 of which have messages in a file, the index is (20 - 5) / 20 x 100 = 75.
    out->printPlainTextRaw(
        "( <tamf:italic>N<tamf:subscript>total</tamf:subscript> - "
        "N<tamf:subscript>error</tamf:subscript></tamf:italic> ) / " +
        U_String(nTotal) + " x 100");
    out->new_line();
    out->new_line();
    out->printPlainTextRaw(U_String(nTotal) + " is the total number of message groups.");
    out->new_line();
    out->printPlainTextRaw(U_String(nError) +
                           " is the number of groups for which messages appear in that file.");
    out->new_line();
    out->printPlainTextRaw(
        "The File Compliance Index is the mean of all the individual file compliances.");
    out->new_line();
    // Suppose 4 files each break a different one of 20 groups. Each file then scores 95, and so
    // does the File index, while the Project index counts 4 violated groups and gives 80.
    out->printPlainTextRaw("The Project Compliance Index is calculated in a similar way but with " +
                           U_String(nError) +
                           " as the number of groups for which messages appear in all analysed "
                           "files.");
    out->new_line();
    out->printPlainTextRaw(
        "A high File Compliance Index and low Project Compliance Index indicates that each file "
        "violates only a small number of rules but each file violates a different rule.");
    out->new_line();
    out->printPlainTextRaw(
        "If the Compliance Indices are close then each file is violating more or less the same "
        "rules.");
    out->sectionEnd();
}

void ComplyAppendix::writeAppendixBAnalysisOptions(OutputFormat* out)
{
    // findOnGroups fills the map keyed by level and description, and the map keeps its keys
    // sorted, so the groups are written in key order.
    std::map<U_String, U_String> states;
    MessageCount::findOnGroups(states);

    out->sectionStart("Comply Appendix B.2 Analysis Options");
    out->sub_heading_h3("Analysis Options");
    out->sub_heading_h4("Message Groups");
    out->printPlainText(
        "Note: Messages that are mapped to more than one group will"
        " appear in the highest or lowest group only, according to the"
        " -standard option.");
    out->new_line();
    out->new_line();

    // A key is the level, a blank and the group's description. The level is taken whole, so
    // that a negative level of the message files gets a heading of its own ("Level -1") rather
    // than sharing one minus sign with every other negative level.
    U_String currentLevel = "X";
    for (auto const& [key, state] : states) {
        std::size_t blank = key.find(' ');
        // A key without a blank is all level: its description is empty, and the line reads ": "
        // followed by the state.
        if (blank == U_String::npos)
            blank = key.size();
        U_String const level = key.substr(0, blank);
        if (level != currentLevel) {
            currentLevel = level;
            out->printPlainBoldText("Level " + level);
            out->new_line();
        }
        out->nbsp();
        out->nbsp();
        out->nbsp();
        // substr(blank) keeps the blank, so the key "2 Portability" prints " Portability: " and
        // the state after the three non-breaking spaces.
        out->printPlainText(key.substr(blank) + ": " + state);
        out->new_line();
    }
    out->sectionEnd();
}
