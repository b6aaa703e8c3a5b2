/*
 * Runs the whole program through QuorvexFixture on one source file and checks what its report run
 * leaves in the work directory. run turns personality settings into "-po" arguments with tracing
 * on, and openedSections reads from the trace, in order, each section file it says was opened. The
 * tests check that the generator-details section closes every report type and that each type
 * writes its own sections and leaves the others at their seed. They also check the settings
 * appendix and the personality options, that no listing file is left, and that a failing
 * qualified-message file does not stop the run.
 */
#include "OptionsTestSupport.h"
#include "reports/standard/SectionSeeds.h"
#include "reports/writer/Xutil.h"
#include "support/QuorvexRun.h"
#include "support/TestText.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

namespace {

using Lines = std::vector<std::string>;
using xantest::splitLines;

// A run of quorvex over one empty source, with the given personality options and tracing on.
class QuorvexRunTest : public xantest::QuorvexFixture {
protected:
    // Each setting becomes a "-po" pair ahead of f.c, whose single declaration gives a source that
    // defines no function or class.
    RunResult run(std::vector<std::string> const& personality)
    {
        EXPECT_TRUE(xantest::writeFile(work("f.c"), "int x;\n"));
        std::vector<std::string> words = {"brixpp", "-trace", "-cmaf", "proj"};
        for (std::string const& setting : personality) {
            words.push_back("-po");
            words.push_back(setting);
        }
        words.push_back("f.c");
        return runQuorvex(words);
    }

    std::vector<std::string> openedSections()
    {
        Lines opened;
        // rfind at position 0 only matches at the start, so this keeps lines beginning "Opening: "
        // and drops those 9 characters to leave the path.
        for (std::string const& line : splitLines(trace()))
            if (line.rfind("Opening: ", 0) == 0)
                opened.push_back(line.substr(9));
        return opened;
    }
};

TEST_F(QuorvexRunTest, QuorvexInfoIsTheLastSectionOfEveryReportType)
{
    std::string const expected =
        "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n"
        "\n"
        "<tamf:section created_by='quorvex' created_by_version='1.3'\n"
        " xmlns:tamf='http://www.velmora.example/todo'\n"
        " xmlns:svg='http://www.w3.org/2000/svg'\n"
        " xmlns:v='urn:schemas-microsoft-com:vml' >\n"
        "<tamf:h3>Program Details</tamf:h3>\n"
        "<tamf:text>Created by Velmora quorvex version 1.3</tamf:text>\n"
        "</tamf:section>\n";
    // "Other Report" names none of the report types here, and the run must still end with this
    // same section.
    for (char const* type : {"General Report", "Code Review Report", "Compliance Report",
                             "Quality Report", "Suppression Report", "Other Report"}) {
        SCOPED_TRACE(type);
        RunResult const result = run({std::string("wend::report_type=") + type});
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << result.err;
        Lines const opened = openedSections();
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), m_work->file("quorvex_info.tamf.xml"));
        // The section must be the last one opened and opened only once, so nothing rewrites it
        // afterwards.
        EXPECT_EQ(std::count(opened.begin(), opened.end(), opened.back()), 1);
        EXPECT_EQ(xantest::readFile(m_work->file("quorvex_info.tamf.xml")), expected);
    }
}

// Each report type writes its report's sections, with that report's appendix for a specific type
// and the general appendix otherwise, then the two tables and the generator details; every
// other section file keeps its seed.
TEST_F(QuorvexRunTest, EachReportTypeWritesItsOwnSectionsOnly)
{
    // Section titles every type writes; each list is turned into file names below.
    Lines const common = {"Coding Standard Compliance", "Suppressions", "Quorvex Info"};
    Lines const codeReview = {"Code Review Files", "Code Review Functions", "Code Review Classes"};
    Lines const comply = {"Comply Table 1", "Comply Table 2", "Comply Table 3", "Comply Summary",
                          "Comply Table 4"};
    // The source defines no function and no class: those two analyses have nothing to write.
    Lines const quality = {"File Metrics Quality Analysis", "Quality Summary"};
    Lines const suppression = {"Suppression Report Redundant Suppressions", "Suppress by File",
                               "Continuous Suppressions by File", "Suppress Summary"};
    auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (Lines const& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The general set is every report's sections plus the general appendix; "Other Report" expects
    // exactly the same.
    Lines const general =
        join({codeReview,
              comply,
              quality,
              suppression,
              common,
              {"Suppression by Group", "Suppression by Message", "List of Analysed Files",
               "Personality Options", "Report Settings"}});
    struct Case {
        char const* type;
        Lines written;
    } const cases[] = {
        {"General Report", general},
        {"Other Report", general},
        {"Code Review Report", join({codeReview,
                                     common,
                                     {"List of Analysed Files", "Code Review Personality Options",
                                      "Code Review Report Settings"}})},
        {"Compliance Report",
         join({comply,
               common,
               {"List of Analysed Files", "Comply Appendix A Report Statistics",
                "Comply Appendix B.2 Analysis Options", "Comply Personality Options",
                "Comply Report Settings"}})},
        {"Quality Report", join({quality,
                                 common,
                                 {"Quality Analysis Options", "Quality Appendix A1 PCA",
                                  "Quality Appendix A3 Description of Metrics",
                                  "Quality List of Analysed Files", "Quality Report Settings"}})},
        {"Suppression Report",
         join({suppression,
               common,
               {"Suppression by Message", "Suppress Annex A Analysis Summary"}})},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        RunResult const result = run({std::string("wend::report_type=") + c.type});
        ASSERT_EQ(result.status, 0) << result.err;
        std::set<std::string> expected;
        for (std::string const& title : c.written)
            expected.insert(m_work->file(Xutil::link_target(title) + ".tamf.xml"));
        Lines const opened = openedSections();
        EXPECT_EQ(std::set<std::string>(opened.begin(), opened.end()), expected);
        // Every seeded section outside the set must still hold the seed text, so the run left it
        // unchanged.
        for (std::string const& title : SectionSeeds::titles()) {
            std::string const path = m_work->file(Xutil::link_target(title) + ".tamf.xml");
            if (expected.count(path) == 0) {
                EXPECT_EQ(xantest::readFile(path), xantest::sectionSeed) << title;
            }
        }
    }
}

TEST_F(QuorvexRunTest, GeneralAppendixShowsTheSettingsAndLeavesNoListingFile)
{
    // A link under the listing file's name points outside the work directory; the run must neither
    // follow it nor remove it.
    ASSERT_TRUE(xantest::writeFile(m_home.file("planted"), "untouched"));
    ASSERT_EQ(
        ::symlink(m_home.file("planted").c_str(), m_work->file("xmlreports_setting_tmp").c_str()),
        0);
    // missing.txt does not exist, so the run reports the file on stdout and still exits 0.
    RunResult const result = run({"Mine::x=1", "General Report::qual_mess_file=missing.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("*** Error in qualified message file\n"), std::string::npos)
        << result.out;

    Lines const settings = splitLines(xantest::readFile(m_work->file("report_settings.tamf.xml")));
    // The last four lines are the report type, the qualified-message file as named, the end of the
    // verbatim block and, last, the section's closing element.
    ASSERT_GE(settings.size(), 4u);
    EXPECT_EQ(settings[settings.size() - 4], "Report Type: General Report");
    EXPECT_EQ(settings[settings.size() - 3], "Qual Mess File: missing.txt");
    EXPECT_EQ(settings[settings.size() - 2], "</tamf:verbatim>");

    std::string const person = xantest::readFile(m_work->file("personality_options.tamf.xml"));
    EXPECT_NE(person.find("<tamf:verbatim>\n"), std::string::npos) << person;
    EXPECT_NE(person.find("Mine::x=1"), std::string::npos) << person;
    // qual_mess_file belongs to a report group and must be left out, while the personal Mine::x=1
    // stays.
    EXPECT_EQ(person.find("qual_mess_file"), std::string::npos) << person;

    // Apart from the planted link, no file whose name starts with "xmlreports" may be left behind.
    for (std::string const& name : optionstest::entries(m_work->path()))
        EXPECT_TRUE(name == "xmlreports_setting_tmp" || name.rfind("xmlreports", 0) != 0) << name;
    EXPECT_EQ(xantest::readFile(m_home.file("planted")), "untouched");
    char target[4096] = {};
    EXPECT_GT(::readlink(m_work->file("xmlreports_setting_tmp").c_str(), target, sizeof target - 1),
              0);
}

// The file is reported as one that cannot be read, with the cause, and the run goes on to write
// its report as after any other failure of that file.
TEST_F(QuorvexRunTest, AQualifiedMessageFileThatFailsPartWayIsReportedWithTheCauseAndTheRunGoesOn)
{
    RunResult const result =
        run({std::string("General Report::qual_mess_file=") + xantest::unreadableFile});
    // The run still exits 0, names the cause on stderr and prints only the one error line on
    // stdout, and the settings appendix still names the file.
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(xantest::toldReadFailure(result.err, xantest::unreadableFile, "C"));
    EXPECT_EQ(result.out, "*** Error in qualified message file\n");
    EXPECT_NE(xantest::readFile(m_work->file("report_settings.tamf.xml"))
                  .find(std::string("Qual Mess File: ") + xantest::unreadableFile),
              std::string::npos);
}

TEST_F(QuorvexRunTest, ListValuedReportSettingsLeaveNoFragmentInThePersonalityOptions)
{
    RunResult const result = run({"wend::report_type=Code Review Report",
                                  "Code Review Report::class_metric=['STDIT','STNOP']",
                                  "Quality Report::file_metrics=['STTPP','STTOT']",
                                  "Quality Report::function_metrics=[\"STCYC\",3]", "Mine::x=1"});
    EXPECT_EQ(result.status, 0) << result.err;
    std::string const person =
        xantest::readFile(m_work->file("code_review_personality_options.tamf.xml"));
    EXPECT_NE(person.find("Mine::x=1"), std::string::npos) << person;
    // "3]" would be the tail of a list split at its inner comma, so its absence shows each list
    // was dropped whole.
    for (char const* fragment : {"STDIT", "STNOP", "STTPP", "STTOT", "STCYC", "3]"})
        EXPECT_EQ(person.find(fragment), std::string::npos) << fragment << "\n" << person;
}

}  // namespace
