/*
 * Shared helpers for the fuzz targets. They provide a private work directory that is removed at
 * exit, whole-file writing and reading, an environment pointing at the bundled example, and seed
 * writing that ends the process. The rest turns one record line into damaged copies: fieldsOf
 * finds the fields, fieldVariants damages each field in turn, and recordVariants puts each damaged
 * line among its neighbouring lines. workDirectory creates the directory on its first call, which
 * the environment setup and the example results rely on.
 */
#include "FuzzSupport.h"

#include "ExampleResults.h"

#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace fuzzing {

namespace {

// Numbers that the readers' conversions must refuse or take whole: the signed and unsigned
// limits of 32 and 64 bits, one beyond each, and the smallest negatives.
char const* const hostileNumbers[] = {"-1",
                                      "0",
                                      "-2147483648",
                                      "2147483647",
                                      "2147483648",
                                      "4294967295",
                                      "4294967296",
                                      "-9223372036854775808",
                                      "9223372036854775807",
                                      "18446744073709551616",
                                      "-99999999999999999999999"};

// The fields of a record: where each starts and how long it is. A quoted field runs to its
// closing quote, separators inside included.
struct Field {
    std::size_t start;
    std::size_t size;
};

// Runs of separators are skipped, so no field is ever empty. A '"' toggles quoting, and while
// quoting is on the separator does not end the field. For a "b c" d split on blanks, the fields
// are {0,1}, {2,5} and {8,1}.
std::vector<Field> fieldsOf(std::string_view record, char separator)
{
    std::vector<Field> fields;
    std::size_t at = 0;
    while (at < record.size()) {
        if (record[at] == separator) {
            ++at;
            continue;
        }
        std::size_t end = at;
        bool quoted = false;
        while (end < record.size() && (quoted || record[end] != separator)) {
            quoted = record[end] == '"' ? !quoted : quoted;
            ++end;
        }
        fields.push_back({at, end - at});
        at = end;
    }
    return fields;
}

std::string replaced(std::string_view record, Field field, std::string_view by)
{
    // The text before and after the field is kept unchanged, and only the field's span is swapped
    // for by.
    std::string text(record.substr(0, field.start));
    text += by;
    text += record.substr(field.start + field.size);
    return text;
}

// A field such as a line range "10-20" or a pair "3,4" holds numbers of its own.
void addPartVariants(std::string_view record, Field field, std::vector<std::string>& variants)
{
    std::string_view const text = record.substr(field.start, field.size);
    // The search starts at 1, so a leading minus as in "-5" is not taken as the cut. A cut that is
    // the last character leaves no second part, and the field gets no part variants.
    std::size_t const cut = text.find_first_of("-,:", 1);
    if (cut == std::string_view::npos || cut + 1 >= text.size())
        return;
    // For "10-20" the variants include "-1-20" and "10--1", and finally "10-" with the second
    // number gone. That makes 23 variants from the 11 numbers.
    for (char const* number : hostileNumbers) {
        variants.push_back(
            replaced(record, field, std::string(number) + std::string(text.substr(cut))));
        variants.push_back(replaced(record, field, std::string(text.substr(0, cut + 1)) + number));
    }
    variants.push_back(replaced(record, field, text.substr(0, cut + 1)));
}

}  // namespace

std::string const& workDirectory()
{
    // Never destroyed: the handler that removes the directory at exit still needs its name.
    static std::string const* const directory = [] {
        char name[] = "/tmp/xan-fuzz-XXXXXX";
        if (::mkdtemp(name) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        // Registered inside the one-time initialisation, so it runs once. By then workDirectory
        // returns the stored name without creating anything.
        std::atexit([] { fs::remove_all(workDirectory()); });
        return new std::string(name);
    }();
    return *directory;
}

void writeWhole(std::string const& path, std::string_view bytes)
{
    // A new file each time: truncating a written file makes some file systems write it out at
    // once, which would slow every input to a crawl.
    std::remove(path.c_str());
    std::FILE* const out = std::fopen(path.c_str(), "wb");
    // Any failure aborts the run, so an input is never read from a file written in part.
    if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
        std::fclose(out) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

std::string readWhole(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void installExampleEnvironment()
{
    ::setenv("BRIXPPBIN", exampleFile("bin").c_str(), 1);
    ::setenv("HOME", workDirectory().c_str(), 1);
    ::setenv("LANG", "C", 1);
    ::setenv("BRIXPPOUTPATH", workDirectory().c_str(), 1);
    for (char const* name : {"BRIXPPRCPATH", "BRIXPPTEMPFILES"})
        ::unsetenv(name);
    // A command line with no arguments is built and made the global options, so the readers see
    // the options of the example environment.
    U_BPtr<C_CmdArgs> const args = new C_CmdArgs("brixpp", 0, nullptr);
    args->assignToGlobalOptions();
}

std::string const& exampleResults()
{
    // Built on the first call only; later calls return the same directory without writing the
    // results again.
    static std::string const directory = [] {
        std::string const results = workDirectory() + "/example";
        fs::create_directories(results);
        example::writeResults(exampleFile("project"), results);
        return results;
    }();
    return directory;
}

std::string exampleFile(std::string const& relative)
{
    // XAN_SOURCE_DIR joins the literal at compile time.
    return XAN_SOURCE_DIR "/examples/" + relative;
}

void silenceStandardOutput()
{
    // The returned stream itself is not needed, because stdout now writes to /dev/null.
    if (std::FILE* const quiet = std::freopen("/dev/null", "w", stdout))
        static_cast<void>(quiet);
}

void writeSeedsIfAsked(std::vector<std::string> const& seeds)
{
    char const* const directory = std::getenv("XAN_FUZZ_SEEDS");
    if (directory == nullptr)
        return;
    fs::create_directories(directory);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        char name[32];
        // The names are zero-padded to five digits, so they sort in seed order.
        std::snprintf(name, sizeof name, "/seed-%05zu", i);
        writeWhole(directory + std::string(name), seeds[i]);
    }
    // A seed-writing run ends here, so no fuzzing follows.
    std::exit(0);
}

namespace {

// Built by appending: GCC 12 at -O3 takes a quote put in front of a text for overlapping copies
// (-Wrestrict).
std::string quoteOpened(std::string_view text)
{
    std::string quoted = "\"";
    quoted += text;
    return quoted;
}

}  // namespace

std::vector<std::string> fieldVariants(std::string_view record, char separator)
{
    std::vector<std::string> variants;
    for (Field const field : fieldsOf(record, separator)) {
        std::string_view const text = record.substr(field.start, field.size);
        // Fields are never empty, so front() always has a character to read.
        bool const quoted = text.front() == '"';
        // An unquoted field gets three copies: emptied, replaced by "", and wrapped in quotes.
        // Every field also gets three more: the record cut just before it, the field with an
        // opening quote and no closing one, and the record ended by an unclosed quote and the
        // field.
        variants.push_back(replaced(record, field, quoted ? "\"\"" : ""));
        if (!quoted) {
            variants.push_back(replaced(record, field, "\"\""));
            variants.push_back(replaced(record, field, quoteOpened(text).append("\"")));
        }
        variants.emplace_back(record.substr(0, field.start));
        variants.push_back(replaced(record, field, quoteOpened(text)));
        variants.push_back(std::string(record.substr(0, field.start)) + "\"" +
                           std::string(text.substr(quoted ? 1 : 0)));
        for (char const* number : hostileNumbers)
            variants.push_back(replaced(record, field, number));
        addPartVariants(record, field, variants);
    }
    return variants;
}

std::vector<std::string> recordVariants(std::vector<std::string> const& lines, std::size_t at,
                                        char separator)
{
    std::size_t const first = at < 3 ? 0 : at - 3;
    std::size_t const last = std::min(lines.size(), at + 4);
    std::string before;
    for (std::size_t i = first; i < at; ++i)
        before += lines[i] + "\n";
    std::string after;
    for (std::size_t i = at + 1; i < last; ++i)
        after += lines[i] + "\n";
    std::vector<std::string> texts;
    for (std::string const& variant : fieldVariants(lines[at], separator))
        texts.push_back(before + variant + "\n" + after);
    return texts;
}

std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    // A final line without a line end is still taken, a final line end adds no empty line, and
    // blank lines inside the text give empty strings.
    while (!text.empty()) {
        std::size_t const end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

}  // namespace fuzzing
