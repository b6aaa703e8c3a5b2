#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the fuzzers of the readers share: a work directory of their own, whole-file writes, and
// the seeds each writes when XAN_FUZZ_SEEDS names a directory (scripts/fuzz.sh asks so before
// every run, so that the seeds follow the writers and record layouts of the tree).
namespace fuzzing {

// A fresh directory, made at the first call and removed at exit.
std::string const& workDirectory();

// Writes the bytes as the whole file, or aborts: a fuzzer that cannot set up its input has
// nothing to report.
void writeWhole(std::string const& path, std::string_view bytes);
std::string readWhole(std::string const& path);

inline std::string_view bytesOf(std::uint8_t const* data, std::size_t size)
{
    return {reinterpret_cast<char const*>(data), size};
}

// The environment of a run of the product on the bundled example's bin directory, with the work
// directory as home and output directory, and a global command line without options.
void installExampleEnvironment();
// The bundled example's result files, written once by the project's own writers into a
// directory of the work directory; its path. The example environment must be installed.
std::string const& exampleResults();
// The bundled example's bin directory and project.
std::string exampleFile(std::string const& relative);

// With XAN_FUZZ_SEEDS set, writes each seed there as a file of its own and ends the process.
void writeSeedsIfAsked(std::vector<std::string> const& seeds);

// The hostile shapes of each field of a text record: the field empty (and an unquoted one also
// as "" and in quotes), the record cut before it,
// the field opened by a quote that never closes, and the field replaced by a negative number and
// by numbers at and beyond the limits of 32- and 64-bit integers. Fields are separated by the
// separator; a field in double quotes counts as one. Each variant is the record alone.
std::vector<std::string> fieldVariants(std::string_view record, char separator = ' ');

// The variants of the record at the index, each put back between up to three lines before and
// after it (the context a reader needs to get as far as the record), one text per variant.
std::vector<std::string> recordVariants(std::vector<std::string> const& lines, std::size_t at,
                                        char separator = ' ');

// Sends standard output, where the readers and the program report refused input, to /dev/null;
// standard error stays for the reports of the sanitizers and the engine.
void silenceStandardOutput();

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(std::string_view text);

}  // namespace fuzzing
