// Times paths of the programs with inputs that once made them quadratic. Each case prints its
// name, its wall time in seconds and a check figure that must not change with an optimisation.
// Usage: xan_bench [case...]; without names every case runs.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "BenchCase.h"
#include "BenchDirectory.h"
#include "FM_Evaluator.h"
#include "FM_LexToken.h"
#include "FM_ParseInfo.h"
#include "M_Diagnostic.h"
#include "OverlappingSuppressions.h"
#include "ReportCases.h"
#include "foundation/U_Filename.h"
#include "foundation/U_Location.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_OrphanHandler.h"
#include "options/C_Options.h"

namespace {

// Swallows the warnings of the range cases, which would otherwise time the terminal.
class NullBuffer final : public std::streambuf {
protected:
    // Returning a value other than eof reports the character as written; returning eof would set
    // badbit on std::cerr and silence its later output.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    // Claims all count characters were written without storing any of them.
    std::streamsize xsputn(char const*, std::streamsize count) override { return count; }
};

// handleArg does nothing, so any word the command line hands to it is dropped, and empty always
// reports true.
class IgnoringHandler final : public C_OrphanHandler {
public:
    void handleArg(C_CmdArgs&, U_String const&) override {}
    bool empty() const override { return true; }
};

// Reads the option words, one a line, as a command line of the first product does.
std::size_t readNoMsgWords(std::string const& lines)
{
    U_BPtr<C_CmdArgs> const args = new C_CmdArgs("brixpp");
    std::istringstream in(lines);
    IgnoringHandler orphans;
    NullBuffer null;
    // std::cerr writes into the NullBuffer only while process runs, and its own buffer is put back
    // before the figure is read.
    std::streambuf* const saved = std::cerr.rdbuf(&null);
    args->process(in, orphans);
    std::cerr.rdbuf(saved);
    // The check figure is the size of the suppressed-error list that the options hold after the
    // words are read.
    std::vector<int> const& numbers = C_getArgSuppressedErrors(args->getOptions());
    return numbers.size();
}

// 200,000 option words "-nomsg 1-1", each adding one number to the same list (40,000 of them
// took 9 s in a sanitizer build).
std::size_t manyShortRanges()
{
    // Each pair of lines is 11 bytes, so the input is 200,000 × 11 = 2,200,000 bytes.
    std::string lines;
    for (int i = 0; i < 200000; ++i)
        lines += "-nomsg\n1-1\n";
    return readNoMsgWords(lines);
}

// One word of 1,024 ranges "0-99999", each cut to 20,000 numbers with a warning.
std::size_t manyLongRangesInOneWord()
{
    // The first range has no leading comma, and the loop adds the other 1,023, giving 1,024 ranges
    // in a single word.
    std::string lines = "-nomsg\n0-99999";
    for (int i = 1; i < 1024; ++i)
        lines += ",0-99999";
    lines += '\n';
    return readNoMsgWords(lines);
}

// An 8 MB continuation text followed by 16,384 conditionals.
std::size_t longWrapTextWithConditionals()
{
    // 8 << 20 is 8,388,608 'x' characters between "%i(" and ")".
    std::string format = "%i(" + std::string(8 << 20, 'x') + ")";
    // Each conditional is 11 characters, so the loop adds 16,384 × 11 = 180,224 characters after
    // the long text.
    for (int i = 0; i < 16384; ++i)
        format += "%?1%(a%:b%)";
    FM_TokenVector tokens;
    U_String::const_iterator position = format.begin();
    FM_tokenizeFormatStr(position, format.end(), tokens);
    U_Filename const file(U_FilenameString::getString("/bench/main.c"),
                          U_FilenameString::getString("main.c"));
    U_BPtr<M_Diagnostic> const diagnostic = new M_Diagnostic(1, U_Location(file, 1, 1));
    FM_ParseInfo info(0, diagnostic, U_Location());
    FM_TokenCursor cursor = tokens.begin();
    // The check figure adds the lengths of the parsed text and of the wrap text that the parse
    // info collected.
    U_String const text = FM_parseTokens(cursor, tokens.end(), info);
    return text.size() + info.getWrapText().size();
}

// The fixed cases come first and the report cases after them, in the order reportCases gives. The
// names are what the command line matches exactly.
std::vector<BenchCase> allCases()
{
    std::vector<BenchCase> cases = {
        {"nomsg-200000-words", manyShortRanges},
        {"nomsg-1024-ranges-one-word", manyLongRangesInOneWord},
        {"format-8MB-wraptext-16384-conditionals", longWrapTextWithConditionals},
        {"suppressions-whole-file-500",
         [] { return runOverlappingSuppressions(SuppressionCover::WholeFile, 500); }},
        {"suppressions-whole-file-1000",
         [] { return runOverlappingSuppressions(SuppressionCover::WholeFile, 1000); }},
        {"suppressions-whole-file-2000",
         [] { return runOverlappingSuppressions(SuppressionCover::WholeFile, 2000); }},
        {"suppressions-whole-file-4000",
         [] { return runOverlappingSuppressions(SuppressionCover::WholeFile, 4000); }},
        {"suppressions-whole-file-8000",
         [] { return runOverlappingSuppressions(SuppressionCover::WholeFile, 8000); }},
        {"suppressions-whole-file-16000",
         [] { return runOverlappingSuppressions(SuppressionCover::WholeFile, 16000); }},
        {"suppressions-whole-file-32000",
         [] { return runOverlappingSuppressions(SuppressionCover::WholeFile, 32000); }},
        {"suppressions-whole-file-tagged-500",
         [] { return runOverlappingSuppressions(SuppressionCover::WholeFileTagged, 500); }},
        {"suppressions-whole-file-tagged-1000",
         [] { return runOverlappingSuppressions(SuppressionCover::WholeFileTagged, 1000); }},
        {"suppressions-whole-file-tagged-2000",
         [] { return runOverlappingSuppressions(SuppressionCover::WholeFileTagged, 2000); }},
        {"suppressions-include-chain-2000",
         [] { return runOverlappingSuppressions(SuppressionCover::IncludeChain, 2000); }},
        {"suppressions-include-chain-4000",
         [] { return runOverlappingSuppressions(SuppressionCover::IncludeChain, 4000); }},
        {"suppressions-include-chain-8000",
         [] { return runOverlappingSuppressions(SuppressionCover::IncludeChain, 8000); }},
        {"suppressions-include-chain-16000",
         [] { return runOverlappingSuppressions(SuppressionCover::IncludeChain, 16000); }},
        {"suppressions-one-line-500",
         [] { return runOverlappingSuppressions(SuppressionCover::OneLineEach, 500); }},
        {"suppressions-one-line-1000",
         [] { return runOverlappingSuppressions(SuppressionCover::OneLineEach, 1000); }},
        {"suppressions-one-line-2000",
         [] { return runOverlappingSuppressions(SuppressionCover::OneLineEach, 2000); }},
        {"suppressions-one-line-4000",
         [] { return runOverlappingSuppressions(SuppressionCover::OneLineEach, 4000); }},
        {"suppressions-one-line-8000",
         [] { return runOverlappingSuppressions(SuppressionCover::OneLineEach, 8000); }},
        {"suppressions-one-line-16000",
         [] { return runOverlappingSuppressions(SuppressionCover::OneLineEach, 16000); }},
        {"suppressions-one-line-32000",
         [] { return runOverlappingSuppressions(SuppressionCover::OneLineEach, 32000); }},
        {"tessamor-1000-function-templates-20-instantiations", tessamorManyFunctionTemplates},
        {"tessamor-1000-class-templates-4000-objects", tessamorManyClassTemplateObjects},
        {"tessamor-1500-copies-of-one-source-name", tessamorCopiesOfOneSourceName},
        {"diagram-graph-of-endless-level-work", diagramOfEndlessWorkGraph},
        {"diagram-3000000-jumps", diagramOfJumpFlood},
        {"diagram-120000-line-numbers", diagramOfManyLineNumbers},
        {"supprep-groups-of-whole-int-ranges", suppressionGroupsOfWholeIntRanges},
    };
    // The elements of the returned temporary vector are moved, so their functions are not copied.
    for (BenchCase& c : reportCases())
        cases.push_back(std::move(c));
    return cases;
}

}  // namespace

// A command line of the product needs its bin variable; an empty directory of the bench's own
// keeps any installation out of the figures.
class BinDirectory {
public:
    // The member directory is built before this body runs, so the variable names a directory that
    // exists. The 1 overwrites any value already set in the environment.
    BinDirectory() { setenv("BRIXPPBIN", m_directory.path().c_str(), 1); }

private:
    BenchDirectory m_directory;
};

// The format evaluator and the report options read the options of the run's global command line.
void installGlobalCommandLine(std::string const& words)
{
    // With an empty string no words are read, which gives a command line of defaults.
    // assignToGlobalOptions makes it the one that the evaluator and the report options read.
    U_BPtr<C_CmdArgs> const args = new C_CmdArgs("brixpp");
    std::istringstream in(words);
    IgnoringHandler orphans;
    args->process(in, orphans);
    args->assignToGlobalOptions();
}

int main(int argc, char** argv)
{
    // Built first, so the bin variable is set before the global command line is made, and its
    // directory is removed when main returns.
    BinDirectory const bin;
    installGlobalCommandLine("");
    std::vector<BenchCase> const cases = allCases();
    bool ranAny = false;
    for (BenchCase const& c : cases) {
        // Without arguments every case is wanted; otherwise a case runs only when its name equals
        // one of the arguments. Arguments that match no case are passed over without a message.
        bool wanted = argc == 1;
        for (int i = 1; i < argc; ++i)
            wanted = wanted || c.name == argv[i];
        if (!wanted)
            continue;
        ranAny = true;
        // Only c.run() lies between the two clock readings, so building the cases and matching
        // names are not timed. steady_clock cannot jump with changes to the system time.
        auto const start = std::chrono::steady_clock::now();
        std::size_t const check = c.run();
        std::chrono::duration<double> const seconds = std::chrono::steady_clock::now() - start;
        // The name is left-aligned in 52 columns. Flushing shows each line as its case ends, even
        // when stdout is a pipe.
        std::printf("%-52s %9.3f s  (check %zu)\n", c.name.c_str(), seconds.count(), check);
        std::fflush(stdout);
    }
    // When no argument matched, every case name goes to stderr and the exit status is 2.
    if (!ranAny) {
        std::fputs("cases:", stderr);
        for (BenchCase const& c : cases)
            std::fprintf(stderr, " %s", c.name.c_str());
        std::fputs("\n", stderr);
        return 2;
    }
    return 0;
}
