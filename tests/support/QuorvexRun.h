#pragma once

#include "anlsrslt/postanalysis/PostAnalysisTestSupport.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "support/RunProgram.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace xantest {

// The built report generator that the end-to-end tests run.
extern std::string const quorvexProgram;

// What a section holds when the run wrote nothing into it: the seed every section starts as.
extern std::string const sectionSeed;

// The settings help of each report set, as the program's help prints it.
extern std::string const codeRevUsage;
extern std::string const complyUsage;
extern std::string const qualityUsage;
extern std::string const suppRepUsage;

// The file a section with this title is written to: lower case, blanks as underscores.
std::string sectionFileName(std::string const& title);

// Fails the test unless the texts occur in the document in this order, each after the one before.
void expectInOrder(std::string const& document, std::vector<std::string> const& texts);

// How often text occurs in the document, overlapping occurrences included.
std::size_t countOf(std::string const& document, std::string const& text);

// The environment variable that names a product's bin directory ("brixpp": "BRIXPPBIN").
std::string binVariable(std::string const& product);

// The run of quorvex in directory with an environment made from nothing but a search path, the C
// locale, home and, unless bin is empty, the product's bin directory.
RunRequest quorvexRequest(std::vector<std::string> const& arguments, std::string const& directory,
                          std::string const& home, std::string const& product,
                          std::string const& bin);

// A place in a file, as the analyser's writers take it.
inline U_Location locationAt(std::string const& path, int line, int column = 0)
{
    return U_Location(KX_Filename::create(KX_String::create(U_String(path))), line, column);
}

// For its scope, the analyser's own writers set up as in a run of the product with this bin
// directory: what they write is what the analyser would have left.
class ResultWriting {
public:
    explicit ResultWriting(std::string const& bin) : m_bin("BRIXPPBIN", bin)
    {
        postanalysistest::installCommandLine({});
    }

private:
    postanalysistest::ProductEnvironment m_environment;
    ScopedEnv m_bin;
};

// A fresh bin directory, home and working directory for runs of quorvex over result files made in
// the test; nothing of the test process's own environment reaches the program.
class QuorvexFixture : public testing::Test {
protected:
    // Gives the product an empty configuration, this message file and, unless empty, this
    // metric-definition file.
    void installProduct(std::string const& product, std::string const& messages,
                        std::string const& metrics = "") const;

    // quorvex with these words (the product first) in the working directory; without a bin
    // directory when bin is false.
    RunRequest request(std::vector<std::string> const& words, std::string const& product = "brixpp",
                       bool bin = true) const;
    RunResult runQuorvex(std::vector<std::string> const& words,
                         std::string const& product = "brixpp", bool bin = true) const;
    // The same with LANG set to the language.
    RunResult runQuorvexIn(std::string const& language,
                           std::vector<std::string> const& words) const;

    // A new, empty working directory for the next run.
    void freshWork() { m_work = std::make_unique<TempDir>(); }

    std::string work(std::string const& name) const { return m_work->file(name); }
    std::string file(std::string const& name) const { return readFile(work(name)); }
    std::string section(std::string const& title) const { return file(sectionFileName(title)); }
    std::string trace() const { return file("quorvex.trace"); }

    TempDir m_bin;
    TempDir m_home;
    std::unique_ptr<TempDir> m_work = std::make_unique<TempDir>();
};

}  // namespace xantest
