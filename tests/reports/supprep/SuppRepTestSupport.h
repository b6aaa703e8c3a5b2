#pragma once

#include "M_Diagnostic.h"
#include "M_Output.h"
#include "foundation/U_BPtr.h"
#include "foundation/U_Location.h"
#include "frame/KX_String.h"
#include "support/QuorvexRun.h"
#include "support/TestFiles.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace supprepTest {

// The message file of the tests' product: two groups with levels, one of them above 9.
inline char const* const messageFile =
    "#define grpA 3 Group A\n"
    "#define grpB 12 High\n"
    "#define grpC 7 alpha/beta\n"
    "100 grpA message one\n"
    "101 grpA message one b\n"
    "200 grpB message two\n"
    "300 grpC message three\n";

inline U_Location at(std::string const& file, int line, int column = 0)
{
    return xantest::locationAt(file, line, column);
}

// One diagnostic file written through the analyser's own diagnostic output.
class ErrFile {
public:
    explicit ErrFile(std::string const& path)
    {
        M_Output::open_errfile_ferrin2(KX_String(U_String(path)));
    }
    ~ErrFile() { M_Output::close(); }
    ErrFile(ErrFile const&) = delete;
    ErrFile& operator=(ErrFile const&) = delete;

    void record(int kind, U_Location const& tag, std::string const& tagText,
                std::string const& first, std::string const& last, U_Location const& from,
                U_Location const& to = U_Location()) const
    {
        M_Output::supSuppression(kind, tag, U_String(tagText), {{U_String(first), U_String(last)}},
                                 from, to);
    }

    void diagnostic(int number, U_Location const& where) const
    {
        M_Output::error(U_BPtr<M_Diagnostic>(new M_Diagnostic(number, where)));
    }
};

inline std::string sectionFile(std::string const& directory, std::string const& title)
{
    return directory + "/" + xantest::sectionFileName(title);
}

// The body of a section document: the lines between its opening and its closing element.
inline std::vector<std::string> sectionBody(std::string const& document)
{
    std::vector<std::string> const lines = xantest::splitLines(document);
    if (lines.size() < 3)
        return lines;
    std::size_t first = 0;
    while (first < lines.size() && lines[first].find("<tamf:section") == std::string::npos)
        ++first;
    // The opening element spans the lines of its namespaces.
    while (first < lines.size() && lines[first].back() != '>')
        ++first;
    return std::vector<std::string>(lines.begin() + static_cast<long>(first) + 1, lines.end() - 1);
}

// Runs the check in a fresh copy of the test program: the report's stores and the readers'
// registries live for the whole process and nothing resets them.
inline void expectInFreshProcess(void (*check)())
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const run = [&] {
        check();
        // The child reports nothing of its own: show its failures with its error output.
        if (::testing::TestInfo const* info =
                ::testing::UnitTest::GetInstance()->current_test_info()) {
            ::testing::TestResult const* result = info->result();
            for (int i = 0; i < result->total_part_count(); ++i) {
                ::testing::TestPartResult const& part = result->GetTestPartResult(i);
                std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "",
                             part.line_number(), part.message());
            }
        }
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace supprepTest
