#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_OrphanHandler.h"
#include "support/GlobalState.h"
#include "support/TestFiles.h"

namespace cmdargstest {

// The environment of one BrixPP run made from nothing: a bin directory, a home directory and a
// working directory of the test's own, no inherited product variables, rc path or TMPDIR, and
// the process-wide state of a fresh run, put back as it was when the environment goes.
struct ProductEnvironment {
    xantest::ScopedGlobalState state;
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

// Reads the words as if they came one a line from the option sources.
inline void readWords(C_CmdArgs& args, std::vector<std::string> const& words,
                      C_OrphanHandler& orphan)
{
    std::string lines;
    for (std::string const& word : words) {
        lines += word + "\n";
    }
    std::istringstream in(lines);
    args.process(in, orphan);
}

// Keeps the non-option words in the order they arrive.
class CollectingHandler final : public C_OrphanHandler {
public:
    void handleArg(C_CmdArgs&, U_String const& word) override { words.push_back(word); }
    bool empty() const override { return words.empty(); }

    std::vector<std::string> words;
};

}  // namespace cmdargstest
