// Entry of a coverage-guided fuzzer of tessamor's source fragment scanner: the input is the text
// of a C or C++ source, read as a source file (lines, comment-blanked lines, tokens, define
// directives, comments) and as the preprocessed file the scanner also reads ("/*N*/" line
// marks, file-change blocks). The scanner's caches keep every file for the run; they are emptied
// after each input, as each input is a run of its own.
//
// The seeds are the bundled example's sources, a preprocessed text, and their lines of each
// kind with each field empty, missing, unterminated, negative and at the integer limits.
#include "FuzzSupport.h"

#include "foundation/U_Exception.h"
#include "template_usage/scanner/Zdata.h"
#include "template_usage/scanner/Zparse.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

char const preprocessed[] =
    "/*1*/ template <class T> struct S { T m; };\n"
    "/*\n"
    "// /src/x.h\n"
    "*/\n"
    "/*3*/ S<int> s; /* open comment\n"
    "/*4*/ \"text \\\" with quote\" 'c' 0x1fULL 1.5e-3 <<= ->* ...\n"
    "/*\n"
    "// /src/a.c\n"
    "*/\n"
    "/*10*/ #define M(a, b) a ## b \\\n"
    "/**/ z\n";

// A line's kind: a directive by its name, a preprocessed line mark, or code.
std::string kindOf(std::string const& line)
{
    std::size_t const start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return "blank";
    if (line[start] == '#')
        return line.substr(start, line.find_first_of(" \t(<\"", start + 1) - start);
    if (line.compare(start, 2, "/*") == 0 || line.compare(start, 2, "//") == 0)
        return line.substr(start, 3);
    return "code";
}

std::vector<std::string> seeds()
{
    std::vector<std::string> texts = {preprocessed};
    std::map<std::string, bool> seen;
    for (auto const& entry :
         std::filesystem::recursive_directory_iterator(fuzzing::exampleFile("project"))) {
        if (!entry.is_regular_file())
            continue;
        texts.push_back(fuzzing::readWhole(entry.path()));
    }
    std::vector<std::string> sources(texts);
    for (std::string const& text : sources) {
        std::vector<std::string> const lines = fuzzing::linesOf(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (seen.emplace(kindOf(lines[i]), true).second) {
                for (std::string& variant : fuzzing::recordVariants(lines, i))
                    texts.push_back(std::move(variant));
            }
        }
    }
    return texts;
}

void forgetFiles()
{
    Zdata::all_files_source.clear();
    Zdata::all_files_clean_source.clear();
    Zdata::all_files_comments.clear();
    Zdata::all_files_tokens.clear();
    Zdata::all_pp_files_tokens.clear();
    Zdata::all_lineno_lookups.clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::installExampleEnvironment();
    fuzzing::writeSeedsIfAsked(seeds());
    Zparse::initialise_Zparse();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const file = fuzzing::workDirectory() + "/z.cpp";
    fuzzing::writeWhole(file, fuzzing::bytesOf(data, size));
    try {
        Zdata::get_tokenised_file(file);
        Zdata::get_file_comments(file);
        std::vector<U_String> lines = Zdata::get_clean_raw_file(file);
        Zdata::clean_comments_not_strings(&lines);
        Zdata::cmd_line_pp_file = file;
        Zdata::get_tokenised_pp_file();
        Zdata::get_tokenised_pp_file_lineno_index();
    } catch (U_AssertException const&) {
        std::abort();
    } catch (U_UserException const&) {
    }
    forgetFiles();
    return 0;
}
