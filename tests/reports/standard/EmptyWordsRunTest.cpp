#include "M_Diagnostic.h"
#include "M_Metric.h"
#include "M_Output.h"
#include "support/QuorvexRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

std::string const usage =
    "usage: \n"
    "quorvex <product> -cmaf <file> [options...] f1...fn\n"
    "quorvex <product> -cmaf <file> [options...] -list filelist\n";

// What a run leaves: its status, both outputs and every section it wrote.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    std::map<std::string, std::string> sections;
};

// Runs of quorvex over the results of one source, a.c, each in a working directory holding only
// the source, its result files and a list file naming it.
class EmptyWordsRun : public xantest::QuorvexFixture {
protected:
    EmptyWordsRun()
    {
        installProduct("brixpp", "#define grpA 3 Group A\n100 grpA message one\n",
                       "<S>STLIN \"Lines\" 1\n");
        xantest::writeFile(work("a.c"), "int a;\n");
        xantest::writeFile(work("sources.lst"), "a.c\n");
        xantest::ResultWriting const writing(m_bin.path());
        M_Metric::append(KX_String("a.c"), KX_String(m_work->path()), M_Metric::brixFormat);
        M_Metric::close();
        M_Output::open_errfile_ferrin2(KX_String(work("a.c.err")));
        M_Output::error(
            U_BPtr<M_Diagnostic>(new M_Diagnostic(100, xantest::locationAt(work("a.c"), 1, 1))));
        M_Output::close();
    }

    // The run of these words; afterwards everything but the inputs is removed again, so that the
    // next run starts as this one did (a run continues its cross-module diagnostic file).
    Outcome run(Words const& words)
    {
        RunResult const result = runQuorvex(words);
        EXPECT_TRUE(result.exited);
        Outcome outcome{result.status, result.out, result.err,
                        xantest::sectionFilesIn(m_work->path())};
        std::set<std::string> const inputs = {"a.c", "a.c.err", "a.c.met", "sources.lst"};
        for (auto const& entry : std::filesystem::directory_iterator(m_work->path()))
            if (inputs.count(entry.path().filename().string()) == 0)
                std::filesystem::remove(entry.path());
        return outcome;
    }

    void expectSameRun(Outcome const& run, Outcome const& reference) const
    {
        EXPECT_EQ(run.status, reference.status) << run.err;
        EXPECT_EQ(run.out, reference.out);
        EXPECT_EQ(run.err, reference.err);
        EXPECT_EQ(run.sections.size(), reference.sections.size());
        for (auto const& [name, content] : reference.sections)
            EXPECT_EQ(run.sections.count(name) != 0 ? run.sections.at(name) : "", content) << name;
    }
};

// Where the words of a case are given: on the command line, in the rc file of the working
// directory, or in a via file named on the command line. Each file word stands in quotes.
enum class Place { commandLine, rcFile, viaFile };

std::string quotedLines(Words const& words)
{
    std::string text;
    for (std::string const& word : words)
        text += "'" + word + "'\n";
    return text;
}

}  // namespace

// A word that ends in a line feed is read as the word and an empty word; the empty word names no
// file, so the run is the run of the word without the line feed.
TEST_F(EmptyWordsRun, ASourceWordEndingInALineFeedIsTheSourceAlone)
{
    Outcome const reference = run({"brixpp", "-cmaf", "proj", work("a.c")});
    ASSERT_EQ(reference.status, 0) << reference.err;
    ASSERT_NE(reference.sections.at("list_of_analysed_files.tamf.xml").find(work("a.c")),
              std::string::npos);
    expectSameRun(run({"brixpp", "-cmaf", "proj", work("a.c") + "\n"}), reference);
    expectSameRun(run({"brixpp", "-cmaf", "proj", "", work("a.c"), ""}), reference);
}

// An empty word where an option waits for its value is that value, wherever the words stand; the
// word after it is read as it would be without the option.
TEST_F(EmptyWordsRun, AnEmptyOptionValueIsTheValueAndTheNextWordIsReadOnItsOwn)
{
    struct Case {
        char const* name;
        Words words;
        // The same run without the empty value's option, on the command line, and what the
        // option adds to standard error; no words: a run that ends with this error, status 10.
        Words reference;
        std::string error;
    } const cases[] = {
        // An empty output path counts as none given.
        {"output path",
         {"-cmaf", "proj", "-op", "", "-list", "sources.lst"},
         {"-cmaf", "proj", "-list", "sources.lst"},
         ""},
        // The empty name opens nothing, and the message says so.
        {"list file",
         {"-cmaf", "proj", "-list", "", "a.c"},
         {"-cmaf", "proj", "a.c"},
         "\nERROR: Unable to open \n\n"},
        {"cross-module file",
         {"-cmaf", "", "a.c"},
         {},
         "ERROR: CrossModuleAnalysisFile (cmaf) must specify a filename\n\n" + usage},
    };
    for (Case const& c : cases) {
        Outcome expected{10, "", c.error, {}};
        if (!c.reference.empty()) {
            Words words = {"brixpp"};
            words.insert(words.end(), c.reference.begin(), c.reference.end());
            expected = run(words);
            expected.err = c.error + expected.err;
        }
        for (Place const place : {Place::commandLine, Place::rcFile, Place::viaFile}) {
            SCOPED_TRACE(std::string(c.name) + " in place " + std::to_string(int(place)));
            Words words = {"brixpp"};
            if (place == Place::commandLine) {
                words.insert(words.end(), c.words.begin(), c.words.end());
            } else if (place == Place::rcFile) {
                xantest::writeFile(work(".brixpprc"), quotedLines(c.words));
            } else {
                xantest::writeFile(work("args.via"), quotedLines(c.words));
                words.insert(words.end(), {"-via", "args.via"});
            }
            expectSameRun(run(words), expected);
        }
    }
}
