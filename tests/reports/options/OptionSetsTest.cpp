/*
 * Checks the process-wide option sets: each accessor hands out one shared object, and each report
 * set's key is recorded in madeSets when that set is made, in the order of making. The order tests
 * run in death-test child processes, so each child starts with no set made and reports its verdict
 * through its exit code. Locally built sets show the starting flags and empty lists of each
 * report's options.
 */
#include "OptionsTestSupport.h"
#include "frame/KX_Driver.h"
#include "reports/coderev/CodeRev_ReportConfig.h"
#include "reports/comply/Comply_ReportOptions.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/standard/Setup.h"
#include "reports/standard/XanApp.h"
#include "reports/supprep/SuppRep_ReportOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Copies the keys that madeSets points to, keeping the order in which the sets were made.
std::vector<std::string> madeKeys()
{
    std::vector<std::string> keys;
    for (U_String const* key : ReportOptions::madeSets())
        keys.push_back(*key);
    return keys;
}

TEST(OptionSetsTest, EachAccessorHandsOutOneObject)
{
    EXPECT_EQ(&ReportOptions::getOptions(), &ReportOptions::getOptions());
    EXPECT_EQ(&ReportOptions::codeRev_getOptions(), &ReportOptions::codeRev_getOptions());
    EXPECT_EQ(&ReportOptions::comply_getOptions(), &ReportOptions::comply_getOptions());
    EXPECT_EQ(&ReportOptions::quality_getOptions(), &ReportOptions::quality_getOptions());
    EXPECT_EQ(&ReportOptions::suppRep_getOptions(), &ReportOptions::suppRep_getOptions());
    EXPECT_EQ(&ReportOptions::getUserMessFile(), &ReportOptions::getUserMessFile());

    // A change made through one reference is seen through the next.
    ReportOptions::codeRev_getOptions().getFileMetrics().push_back("STTPP");
    EXPECT_EQ(ReportOptions::codeRev_getOptions().getFileMetrics(), std::vector<U_String>{"STTPP"});
    // Clearing the list again leaves the shared object as a fresh code review set would be, for
    // later tests in this process.
    ReportOptions::codeRev_getOptions().getFileMetrics().clear();

    std::vector<std::string> keys = madeKeys();
    // The order of making in this process depends on which tests ran earlier, so only the five
    // keys themselves are compared, after sorting.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Code Review Report", "Compliance Report", "General Report",
                                        "Quality Report", "Suppression Report"}));
}

TEST(OptionSetsTest, FreshSetsHaveTheirStartingState)
{
    CodeRev_ReportConfig codeRev;
    EXPECT_TRUE(codeRev.getClassMetrics().empty());
    EXPECT_TRUE(codeRev.getFileMetrics().empty());
    EXPECT_TRUE(codeRev.getFuncMetrics().empty());
    EXPECT_TRUE(codeRev.getProjectMetrics().empty());
    // All seven of code review's relation flags start true, while its metric lists start empty.
    EXPECT_TRUE(codeRev.getStructure() && codeRev.getIncludes() && codeRev.getBaseof() &&
                codeRev.getByref() && codeRev.getByval() && codeRev.getByptr() &&
                codeRev.getCalls());

    Comply_ReportOptions comply;
    EXPECT_FALSE(comply.getTopTenOnly());
    EXPECT_FALSE(comply.getHideClean());

    Quality_ReportOptions quality;
    EXPECT_TRUE(quality.getClassMetrics().empty());
    EXPECT_TRUE(quality.getFileMetrics().empty());
    EXPECT_TRUE(quality.getFuncMetrics().empty());
    EXPECT_TRUE(quality.getProjMetrics().empty());
    EXPECT_FALSE(quality.ignoreClassMetrics() || quality.ignoreFileMetrics() ||
                 quality.ignoreFuncMetrics() || quality.ignoreProjMetrics());
    EXPECT_FALSE(quality.getShowFullName());
    // Bar style starts true, and the quality set's other flags start false.
    EXPECT_TRUE(quality.getBarStyle());

    SuppRep_ReportOptions suppRep;
    EXPECT_FALSE(suppRep.getTopTen());
    EXPECT_EQ(suppRep.getDetails(), 0);
}

// The order of making is checked in a process of its own, where no set was made before.
class OptionSetsOrderTest : public testing::Test {
protected:
    // The threadsafe style re-runs the test binary for each child, so the child's statics start
    // unmade instead of being copied from this process.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

void makeInReadingOrder()
{
    ReportOptions::getOptions();
    ReportOptions::codeRev_getOptions();
    ReportOptions::comply_getOptions();
    ReportOptions::quality_getOptions();
    ReportOptions::suppRep_getOptions();
    // Calling getOptions a second time adds no key, so five keys are expected.
    ReportOptions::getOptions();
    std::vector<std::string> const expected = {"General Report", "Code Review Report",
                                               "Compliance Report", "Quality Report",
                                               "Suppression Report"};
    std::exit(madeKeys() == expected ? 0 : 1);
}

void setTheFlag()
{
    bool const fresh = !ReportOptions::getUserMessFile();
    ReportOptions::getUserMessFile() = true;
    // Reading and setting the flag through the accessor's reference makes no option set, so
    // madeKeys is still empty.
    std::exit(fresh && ReportOptions::getUserMessFile() && madeKeys().empty() ? 0 : 1);
}

// A help run makes no general options: it prints the reports' settings help only.
void runHelp()
{
    char const* words[] = {"brixpp", "-help"};
    U_BPtr<KX_App> app(new XanApp("banner\n", setup_checks));
    int const status = KX_Driver(2, words, app);
    // madeSets holds pointers to keys, so the general set is found by the address of its key.
    bool const general =
        std::find(ReportOptions::madeSets().begin(), ReportOptions::madeSets().end(),
                  &ReportOptions::RepOpt::OPTION_KEY) != ReportOptions::madeSets().end();
    std::exit(status == 0 && !general ? 0 : 1);
}

// A help run makes the option sets whose settings help it prints, and no other, in the order of
// that help: Code Review, Compliance, Quality, Suppression. The captured output shows that the
// sets' help follows the program's own lines.
void runHelpForTheReportSets()
{
    char const* words[] = {"brixpp", "-help"};
    U_BPtr<KX_App> app(new XanApp("banner\n", setup_checks));
    // Stdout is captured so that the help text can be searched for the start of each set's block.
    testing::internal::CaptureStdout();
    int const status = KX_Driver(2, words, app);
    std::string const out = testing::internal::GetCapturedStdout();
    // Each report set's help follows the help's own lines, in the order the sets are made.
    std::vector<std::string> const expected = {"Code Review Report", "Compliance Report",
                                               "Quality Report", "Suppression Report"};
    std::vector<std::string> const starts = {
        "      The basename used for metric and error file output.\nMetric settings:\n",
        "Specify with -po Compliance Report::<setting>\n",
        "Specify with -po Quality Report::<setting>=<value>\n",
        "Report Settings:\nReport Boolean Settings:\n"};
    bool ordered = true;
    std::size_t previous = 0;
    for (std::string const& start : starts) {
        std::size_t const found = out.find(start);
        // Each block start must be present and found no earlier than the previous one. Once a
        // start is missing, ordered stays false for the rest of the loop.
        ordered = ordered && found != std::string::npos && found >= previous;
        previous = found;
    }
    std::exit(status == 0 && madeKeys() == expected && ordered ? 0 : 1);
}

TEST_F(OptionSetsOrderTest, HelpRunMakesTheReportSetsInTheOrderOfItsHelp)
{
    xantest::TempDir bin;
    // For this test's scope, BRIXPPBIN names a fresh, empty directory.
    xantest::ScopedEnv binVariable("BRIXPPBIN", bin.path());
    // Passes when the child exits with code 0, whatever it writes to stderr.
    EXPECT_EXIT(runHelpForTheReportSets(), testing::ExitedWithCode(0), "");
}

TEST_F(OptionSetsOrderTest, HelpRunMakesNoGeneralOptions)
{
    xantest::TempDir bin;
    xantest::ScopedEnv binVariable("BRIXPPBIN", bin.path());
    EXPECT_EXIT(runHelp(), testing::ExitedWithCode(0), "");
}

TEST_F(OptionSetsOrderTest, ReadingRunMakesTheSetsInItsOrder)
{
    EXPECT_EXIT(makeInReadingOrder(), testing::ExitedWithCode(0), "");
}

TEST_F(OptionSetsOrderTest, UserMessageFileFlagStartsFalseAndMakesNoSet)
{
    EXPECT_EXIT(setTheFlag(), testing::ExitedWithCode(0), "");
}

}  // namespace
