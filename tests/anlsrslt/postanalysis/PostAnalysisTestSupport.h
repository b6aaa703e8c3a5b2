#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_OrphanFileHandler.h"
#include "support/TestFiles.h"

namespace postanalysistest {

// The environment of one run made from nothing: a bin directory, a home directory and a working
// directory of the test's own, no inherited product variables.
struct ProductEnvironment {
    xantest::TempDir bin;
    xantest::TempDir home;
    xantest::TempDir work;
    xantest::ScopedEnv binVariable{"BRIXPPBIN", bin.path()};
    xantest::ScopedEnv homeVariable{"HOME", home.path()};
    xantest::ScopedEnv rcPath{"BRIXPPRCPATH", std::nullopt};
    xantest::ScopedEnv outPath{"BRIXPPOUTPATH", std::nullopt};
    xantest::ScopedEnv productTemporary{"BRIXPPTEMPFILES", std::nullopt};
    xantest::ScopedEnv helpFiles{"BRIXPPHELPFILES", std::nullopt};
    xantest::ScopedEnv systemTemporary{"TMPDIR", std::nullopt};
    xantest::ScopedCwd cwd{work.path()};
    bool configWritten = xantest::writeFile(bin.file("brixpp.cfg"), "");
};

inline U_BPtr<C_CmdArgs> makeCmdArgs(std::vector<std::string> const& words = {},
                                     char const* product = "brixpp")
{
    std::vector<char const*> texts;
    for (std::string const& word : words) {
        texts.push_back(word.c_str());
    }
    return new C_CmdArgs(product, static_cast<int>(texts.size()), texts.data());
}

// A command line of the words, read and installed as the global one.
inline U_BPtr<C_CmdArgs> installCommandLine(std::vector<std::string> const& words,
                                            C_OrphanFileHandler& files)
{
    U_BPtr<C_CmdArgs> args = makeCmdArgs(words);
    args->process(files);
    args->assignToGlobalOptions();
    return args;
}

inline U_BPtr<C_CmdArgs> installCommandLine(std::vector<std::string> const& words = {})
{
    C_OrphanFileHandler files;
    return installCommandLine(words, files);
}

}  // namespace postanalysistest
