#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SymbolTable.h"
#include "anlsrslt/model/ModelTestSupport.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_OrphanFileHandler.h"
#include "frame/KX_Filename.h"
#include "postanalysis/MetricFileReader.h"
#include "support/TestFiles.h"

namespace readertest {

// The environment of one run made from nothing: a bin directory, a home directory and a working
// directory of the test's own, no inherited product variables.
struct RunEnvironment {
    xantest::TempDir bin;
    xantest::TempDir home;
    xantest::TempDir work;
    xantest::ScopedEnv binVariable{"BRIXPPBIN", bin.path()};
    xantest::ScopedEnv homeVariable{"HOME", home.path()};
    xantest::ScopedEnv rcPath{"BRIXPPRCPATH", std::nullopt};
    xantest::ScopedEnv outPath{"BRIXPPOUTPATH", std::nullopt};
    xantest::ScopedCwd cwd{work.path()};
    bool configWritten = xantest::writeFile(bin.file("brixpp.cfg"), "");
};

// A command line of the words, read and installed as the global one.
inline U_BPtr<C_CmdArgs> installCommandLine(std::vector<std::string> const& words = {})
{
    std::vector<char const*> texts;
    for (std::string const& word : words) {
        texts.push_back(word.c_str());
    }
    U_BPtr<C_CmdArgs> args = new C_CmdArgs("brixpp", static_cast<int>(texts.size()), texts.data());
    C_OrphanFileHandler files;
    args->process(files);
    args->assignToGlobalOptions();
    return args;
}

// Test records "<TDEF> name": a definition of the name, filed for the metric file being read,
// as the declaration records of a real file would be.
inline void fileTestDefine(std::string_view line)
{
    std::string const name(line.substr(line.find(' ') + 1));
    P_getSymbolTable()->addEntry(modeltest::makeDefine(
        modeltest::DefineSpec{.name = name, .kind = P_Define::defDefinition}));
}

inline std::string testDefines(std::vector<std::string> const& names)
{
    MetricFileReader::configure("TDEF", &fileTestDefine);
    std::string lines;
    for (std::string const& name : names) {
        lines += "<TDEF> " + name + "\n";
    }
    return lines;
}

inline KX_Filename kxFile(std::string const& path)
{
    return KX_Filename::create(KX_String(U_String(path)));
}

// One output directory with metric files written by hand, read pair by pair as the driver does.
struct MetricFiles {
    xantest::TempDir out;

    std::string write(std::string const& source, std::string const& content) const
    {
        std::string const path = out.file(source + ".met");
        EXPECT_TRUE(xantest::writeFile(path, content));
        return path;
    }

    void read(std::string const& source) const
    {
        MetricFileReader::processFile(kxFile(out.path()), kxFile(source), *P_getSymbolTable());
    }

    void writeAndRead(std::string const& source, std::string const& content) const
    {
        write(source, content);
        read(source);
    }
};

// Runs the check in a fresh copy of the test program, where nothing kept for the run has been
// made yet; the check's standard output is compared with the expected text.
inline void expectInFreshProcess(std::vector<std::string> const& debugWords, void (*check)(),
                                 std::string const& expectedOutput)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const run = [&] {
        RunEnvironment environment;
        std::vector<std::string> words;
        for (std::string const& word : debugWords) {
            words.push_back("-debug");
            words.push_back(word);
        }
        installCommandLine(words);
        ::testing::internal::CaptureStdout();
        check();
        std::string const output = ::testing::internal::GetCapturedStdout();
        if (output != expectedOutput || ::testing::Test::HasFailure()) {
            // The failures were written to the captured output: show them.
            std::fprintf(stderr, "output:\n%s", output.c_str());
            std::exit(1);
        }
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace readertest
