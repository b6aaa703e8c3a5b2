#pragma once

#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_OrphanHandler.h"
#include "options/C_OptionBase.h"
#include "options/C_Options.h"
#include "support/GlobalState.h"
#include "support/TestFiles.h"

namespace optiontest {

// Hands the option a value as the argument reader does for text attached to the option word: a
// stream of its own holding only that text.
inline bool giveAttached(C_OptionBase& option, std::string const& text)
{
    std::istringstream in(text);
    return option.handleArgument(in, U_StrongType<bool, HAS_SUFFIX>(true));
}

// Hands the option the argument stream, whose lines are the words that follow the option word.
// Returns what is left of the stream for the next reader.
inline std::string giveFollowing(C_OptionBase& option, std::vector<std::string> const& words)
{
    std::string lines;
    for (std::string const& word : words) {
        lines += word + "\n";
    }
    std::istringstream in(lines);
    option.handleArgument(in, U_StrongType<bool, HAS_SUFFIX>(false));
    std::string rest;
    std::getline(in, rest, '\0');
    return rest;
}

// The texts of a null-terminated text array; a null array has none.
inline std::vector<std::string> texts(char** array)
{
    std::vector<std::string> result;
    for (; array != nullptr && *array != nullptr; ++array) {
        result.push_back(*array);
    }
    return result;
}

// A product run made from nothing: a bin directory with a configuration file, a home and a
// working directory of the test's own, no inherited product, rc path or temporary variables, and
// the process-wide state of a fresh run, put back as it was when the environment goes.
struct ProductEnvironment {
    explicit ProductEnvironment(std::string const& key = "BRIXPP")
        : binVariable(key + "BIN", bin.path()),
          rcPath(key + "RCPATH", std::nullopt),
          outPath(key + "OUTPATH", std::nullopt),
          productTemporary(key + "TEMPFILES", std::nullopt)
    {
    }

    xantest::ScopedGlobalState state;
    xantest::TempDir bin;
    xantest::TempDir home;
    xantest::TempDir work;
    xantest::ScopedEnv binVariable;
    xantest::ScopedEnv rcPath;
    xantest::ScopedEnv outPath;
    xantest::ScopedEnv productTemporary;
    xantest::ScopedEnv homeVariable{"HOME", home.path()};
    xantest::ScopedEnv systemTemporary{"TMPDIR", std::nullopt};
    xantest::ScopedEnv language{"LANG", "C"};
    xantest::ScopedCwd cwd{work.path()};
};

inline U_BPtr<C_CmdArgs> makeCmdArgs(char const* product = "brixpp",
                                     std::vector<std::string> const& words = {})
{
    std::vector<char const*> texts;
    for (std::string const& word : words) {
        texts.push_back(word.c_str());
    }
    return new C_CmdArgs(product, static_cast<int>(texts.size()), texts.data());
}

// Keeps the words that are not options, in the order they arrive.
class CollectingHandler final : public C_OrphanHandler {
public:
    void handleArg(C_CmdArgs&, U_String const& word) override { words.push_back(word); }
    bool empty() const override { return words.empty(); }

    std::vector<std::string> words;
};

// Reads the words as the option sources deliver them, one a line.
inline void readWords(C_CmdArgs& args, std::initializer_list<std::string> words)
{
    std::string lines;
    for (std::string const& word : words) {
        lines += word + "\n";
    }
    std::istringstream in(lines);
    CollectingHandler orphans;
    args.process(in, orphans);
}

}  // namespace optiontest
