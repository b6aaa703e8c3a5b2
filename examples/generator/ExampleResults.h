#pragma once

#include <set>
#include <string>
#include <vector>

// The result files of the bundled example project, as the analyser would leave them: a metric
// file and a diagnostic file per source and for the cross-module base name, written through the
// project's own writers so that they are exactly what the readers expect. The project's sources
// are read only to find the line of each record, so that records and sources never drift apart.
namespace example {

// How a diagnostic of the example ends up in a report.
enum class Fate {
    Reported,    // counted as a violation
    WholeLine,   // hidden by a comment suppression of its line
    Range,       // hidden by a comment suppression of a range of lines
    Duplicated,  // hidden by two comment suppressions at once
    Continuous,  // hidden by a continuous comment suppression
    Baseline,    // hidden by a baseline suppression of its exact place
    Pragma,      // hidden by a pragma, so never delivered as enabled
    HardError    // a hard error: counted as a violation, never hidden
};

struct Diagnostic {
    char const*
        errFile;       // the source whose diagnostic file holds it; nullptr: the cross-module file
    char const* file;  // the file it is located in, relative to the project
    char const* marker;  // text of its line (the first line of the file holding it)
    int column;
    int number;
    Fate fate;
};

enum class RecordKind { WholeLine, Range, Baseline, Continuous, Unused };

struct SuppressionRecord {
    char const* errFile;  // the source whose diagnostic file holds it
    char const* from;     // marker of the first covered line
    char const* to;       // marker of the line after the last covered one; nullptr: one line
    int column;           // the exact column of a baseline record, else 0
    char const* tag;
    int firstMessage;
    int lastMessage;
    RecordKind kind;
};

// The sources in command-line order, relative to the project directory.
std::vector<std::string> const& sources();
// Every diagnostic written, in the order written; a diagnostic in a header appears once per
// source that reports it.
std::vector<Diagnostic> const& diagnostics();
// Every suppression record written, comment and baseline ones.
std::vector<SuppressionRecord> const& suppressionRecords();

// A function or class of the example: its name as the metric files hold it, and the file
// (relative to the project) that holds its definition, or for a class its member definitions.
struct Entity {
    std::string name;
    std::string file;
};
std::vector<Entity> functions();
std::vector<Entity> classes();

// The line of the file (relative to the project) that first holds the marker; throws
// std::runtime_error when none does.
int lineOf(std::string const& projectDirectory, std::string const& file, std::string const& marker);

// The base name of the cross-module files.
inline char const* const crossModuleName = "example";

struct Options {
    // Sources (as in sources()) whose diagnostic file is written in the older format.
    std::set<std::string> olderFormat;
};

// Writes every result file into the output directory: "<source name>.met" and ".err" for each
// source, and "example.met" and "example.err". The global command line must be installed (the
// writers read it). Throws std::runtime_error when a source lacks a marker.
void writeResults(std::string const& projectDirectory, std::string const& outputDirectory,
                  Options const& options = {});

}  // namespace example
