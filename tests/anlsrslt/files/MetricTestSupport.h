#pragma once

#include "support/TestFilenames.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "M_MetricBrix.h"
#include "foundation/U_BPtr.h"
#include "foundation/U_Filename.h"
#include "foundation/U_Location.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_OrphanHandler.h"
#include "frame/KX_String.h"
#include "support/TestFiles.h"
#include "support/TestText.h"

namespace metrictest {

// A file identity made from its two texts, without the file system.
class IgnoringHandler final : public C_OrphanHandler {
public:
    void handleArg(C_CmdArgs&, U_String const&) override {}
    bool empty() const override { return true; }
};

// A BrixPP command line made from nothing, read from the given option words, with a bin and a
// home directory of its own. install() makes it the global command line.
class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> const& words = {})
    {
        args = new C_CmdArgs("brixpp");
        std::string lines;
        for (std::string const& word : words)
            lines += word + "\n";
        std::istringstream in(lines);
        IgnoringHandler orphans;
        args->process(in, orphans);
    }

    CommandLine& install()
    {
        args->assignToGlobalOptions();
        return *this;
    }

    xantest::TempDir bin;
    xantest::TempDir home;
    xantest::ScopedEnv binVariable{"BRIXPPBIN", bin.path()};
    xantest::ScopedEnv homeVariable{"HOME", home.path()};
    xantest::ScopedEnv rcPath{"BRIXPPRCPATH", std::nullopt};
    xantest::ScopedEnv outPath{"BRIXPPOUTPATH", std::nullopt};
    xantest::ScopedEnv productTemporary{"BRIXPPTEMPFILES", std::nullopt};
    U_BPtr<C_CmdArgs> args;
};

// A fresh working directory for the scope, so that a test can see that nothing was created.
class TempDirCwd {
public:
    bool isEmpty() const { return std::filesystem::is_empty(dir.path()); }

    xantest::TempDir dir;
    xantest::ScopedCwd cwd{dir.path()};
};

// A metric writer appending to a.c.met in a directory of its own, under an installed global
// command line made from the given option words.
class MetricFile {
public:
    explicit MetricFile(std::vector<std::string> const& words = {}) : line(words)
    {
        line.install();
    }

    std::string path() const { return out.file("a.c.met"); }

    void append() { writer.append(KX_String("a.c"), KX_String(out.path())); }

    // Everything one output got from the calls: a fresh output, the calls, then close.
    std::string write(std::function<void(M_MetricBrix&)> const& calls)
    {
        std::remove(path().c_str());
        append();
        calls(writer);
        writer.close();
        return xantest::readFile(path());
    }

    CommandLine line;
    xantest::TempDir out;
    M_MetricBrix writer;
};

}  // namespace metrictest
