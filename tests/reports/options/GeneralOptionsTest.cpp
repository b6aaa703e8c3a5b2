/*
 * Pins down the general report options object without a command line: its defaults, the exact
 * string match behind each report-type predicate, reading a qualified-message file, the fixed
 * metric table, the default metric lists and the lines of its settings summary. Each test builds a
 * fresh RepOpt, so no state passes between tests. RepOptTestAccess writes the report type and file
 * name directly wherever a test needs a value other than the default. The summary tests rest on
 * the default lists, since dumpSettings renders those four lists before the type and file lines.
 */
#include "OptionsTestSupport.h"
#include "reports/coderev/CodeRev_ReportConfig.h"
#include "reports/comply/Comply_ReportOptions.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/supprep/SuppRep_ReportOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>

namespace {

using Lines = std::vector<U_String>;

TEST(GeneralOptionsTest, FreshObjectIsTheGeneralReportWithEveryMessageQualified)
{
    ReportOptions::RepOpt options;
    EXPECT_EQ(options.getReportType(), "General Report");
    EXPECT_EQ(options.getQualMessFile(), "");
    EXPECT_TRUE(options.getIsGenReportType());
    EXPECT_TRUE(options.getIsNonSpecificReportType());
    EXPECT_FALSE(options.getIsCodeRevReportType());
    EXPECT_FALSE(options.getIsComplyReportType());
    EXPECT_FALSE(options.getIsQualityReportType());
    EXPECT_FALSE(options.getIsSuppRepReportType());
    // With no file name set, isQualified answers true for any number, including both ends of int,
    // so an unset file means no filtering at all.
    for (int number : {0, 1, -1, 1540, INT_MAX, INT_MIN})
        EXPECT_TRUE(options.isQualified(number)) << number;
}

TEST(GeneralOptionsTest, KeysAreTheReportNames)
{
    // The general key is also the group name of the qual_mess_file setting that ParseOptionsTest
    // reads.
    EXPECT_EQ(ReportOptions::RepOpt::OPTION_KEY, "General Report");
    EXPECT_EQ(CodeRev_ReportConfig::OPTION_KEY, "Code Review Report");
    EXPECT_EQ(Comply_ReportOptions::OPTION_KEY, "Compliance Report");
    EXPECT_EQ(Quality_ReportOptions::OPTION_KEY, "Quality Report");
    EXPECT_EQ(SuppRep_ReportOptions::OPTION_KEY, "Suppression Report");
}

TEST(GeneralOptionsTest, PredicatesCompareTheTypeExactly)
{
    struct Case {
        char const* type;
        bool general, nonSpecific, codeRev, comply, quality, suppRep;
    };
    // After the five exact names come types that differ by case, a leading or trailing blank, a
    // leading '=' or emptiness. Each of these is non-specific only, so no predicate trims or folds
    // case. Non-specific is true for the general type and for any unknown string, and false for
    // the four named reports.
    Case const cases[] = {
        {"General Report", true, true, false, false, false, false},
        {"Code Review Report", false, false, true, false, false, false},
        {"Compliance Report", false, false, false, true, false, false},
        {"Quality Report", false, false, false, false, true, false},
        {"Suppression Report", false, false, false, false, false, true},
        {"compliance report", false, true, false, false, false, false},
        {"Quality Report ", false, true, false, false, false, false},
        {" Quality Report", false, true, false, false, false, false},
        {"=Quality Report", false, true, false, false, false, false},
        {"general report", false, true, false, false, false, false},
        {"", false, true, false, false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        ReportOptions::RepOpt options;
        RepOptTestAccess::setReportType(options, c.type);
        EXPECT_EQ(options.getIsGenReportType(), c.general);
        EXPECT_EQ(options.getIsNonSpecificReportType(), c.nonSpecific);
        EXPECT_EQ(options.getIsCodeRevReportType(), c.codeRev);
        EXPECT_EQ(options.getIsComplyReportType(), c.comply);
        EXPECT_EQ(options.getIsQualityReportType(), c.quality);
        EXPECT_EQ(options.getIsSuppRepReportType(), c.suppRep);
    }
}

TEST(GeneralOptionsTest, NamedFileQualifiesOnlyItsNumbers)
{
    xantest::TempDir dir;
    ASSERT_TRUE(xantest::writeFile(dir.file("q"), "3\n7\n"));
    ReportOptions::RepOpt options;
    RepOptTestAccess::setQualMessFile(options, dir.file("q"));
    // The read succeeds and the numbers become the whole qualified set: 3 and 7 pass, while 8 and
    // 0, which a fresh object would qualify, do not.
    ASSERT_TRUE(options.readQualMess());
    EXPECT_TRUE(options.isQualified(7));
    EXPECT_TRUE(options.isQualified(3));
    EXPECT_FALSE(options.isQualified(8));
    EXPECT_FALSE(options.isQualified(0));

    // A named file without numbers qualifies nothing; the name, not the reading, decides.
    ReportOptions::RepOpt empty;
    RepOptTestAccess::setQualMessFile(empty, dir.file("missing"));
    // The failed read leaves the number list empty, and with a name set an empty list matches
    // nothing.
    EXPECT_FALSE(empty.readQualMess());
    for (int number : {0, 3, 7, -1})
        EXPECT_FALSE(empty.isQualified(number)) << number;
}

TEST(GeneralOptionsTest, TableHasTheSeventyFiveRowsInCodeOrder)
{
    ReportOptions::RepOpt options;
    auto const& table = options.getAllMetrics();
    ASSERT_EQ(table.size(), 75u);
    // Rows come out sorted by code, byte by byte: STAKI first and STZIP last.
    EXPECT_EQ(table.begin()->first, "STAKI");
    EXPECT_EQ(table.rbegin()->first, "STZIP");
    std::vector<U_String> codes;
    for (auto const& [code, description] : table)
        codes.push_back(code);
    auto position = [&](char const* code) {
        return std::find(codes.begin(), codes.end(), code) - codes.begin();
    };
    EXPECT_LT(position("STCYA"), position("STCYC"));
    // Digits sort before letters, so every numbered STM code precedes STMCC.
    for (char const* code :
         {"STM07", "STM19", "STM20", "STM21", "STM22", "STM28", "STM29", "STM33"})
        EXPECT_LT(position(code), position("STMCC")) << code;
    // Adjacent positions show that no code sorts between STM28, STM29 and STM33.
    EXPECT_EQ(position("STM29") + 1, position("STM33"));
    EXPECT_EQ(position("STM28") + 1, position("STM29"));
    for (char const* code : {"STST1", "STST2", "STST3"})
        EXPECT_LT(position(code), position("STSUB")) << code;

    // Descriptions are stored exactly as written, trailing blanks included: "Code Mobility " is 14
    // characters, and STLOP's description is checked only by its length, 28.
    EXPECT_EQ(table.at("STMOB"), "Code Mobility ");
    EXPECT_EQ(table.at("STMOB").size(), 14u);
    EXPECT_EQ(table.at("STAKI"), "Akiyama's Criterion. ");
    EXPECT_EQ(table.at("STAKI").size(), 21u);
    EXPECT_EQ(table.at("STLOP").size(), 28u);
    EXPECT_EQ(table.at("STCYA"), "Cyclomatic comlexity across project");
    EXPECT_EQ(table.at("STCYC"), "Cyclomatic Complexity");
    EXPECT_EQ(table.at("STM29"), "Number of functions calling this function");
    // Lookup is exact: a lowercase code or one with a trailing blank is absent.
    EXPECT_EQ(table.count("stcyc"), 0u);
    EXPECT_EQ(table.count("STCYC "), 0u);
}

TEST(GeneralOptionsTest, DefaultListsKeepTheirDisplayOrder)
{
    ReportOptions::RepOpt options;
    // The lists keep display order rather than the table's sorted order, for example STDIT before
    // STCBO and STPTH before STCYC.
    EXPECT_EQ(options.getClassMetrics(),
              (Lines{"STDIT", "STNOP", "STMTH", "STNOC", "STRFC", "STWMC", "STLCM", "STCBO"}));
    EXPECT_EQ(options.getFileMetrics(),
              (Lines{"STOPN", "STOPT", "STCDN", "STTPP", "STTOT", "STVAR", "STTLN"}));
    EXPECT_EQ(options.getFunctionMetrics(),
              (Lines{"STPTH", "STPAR", "STCYC", "STMIF", "STLIN", "STXLN", "STSUB"}));
    EXPECT_EQ(options.getProjectMetrics(), (Lines{"STNRA", "STNEA", "STNFA", "STCYA"}));
}

TEST(GeneralOptionsTest, DefaultSummaryHasThirtyTwoLines)
{
    ReportOptions::RepOpt options;
    // One header per list plus its 8, 7, 7 and 4 codes gives 30 lines, then the type and file
    // lines. The unset file leaves nothing after "Qual Mess File: ".
    Lines const expected = {
        "Class Metrics:",
        "STDIT:Deepest level of inheritance",
        "STNOP:Number of immediate parents",
        "STMTH:Number of methods available in class",
        "STNOC:Number of immediate children",
        "STRFC:Response for class",
        "STWMC:Weighted methods per class",
        "STLCM:Lack of cohesion of methods within a class",
        "STCBO:Coupling between objects",
        "File Metrics:",
        "STOPN:Halstead Distinct Operands",
        "STOPT:Halstead Distinct Operators",
        "STCDN:Comment to Code Ratio",
        "STTPP:Total Unpreprocessed Source Lines",
        "STTOT:Total Number of Tokens",
        "STVAR:Number of Identifiers",
        "STTLN:Total Preprocessed Source Lines",
        "Function Metrics:",
        "STPTH:Estimated static path count",
        "STPAR:Number of function parameters",
        "STCYC:Cyclomatic Complexity",
        "STMIF:Maximum nesting of control structures",
        "STLIN:Number of maintainable code lines",
        "STXLN:Number of executable lines",
        "STSUB:Number of function calls",
        "Project Metrics:",
        "STNRA:Number of recursions across project",
        "STNEA:Number of entry points across project",
        "STNFA:Number of functions across project",
        "STCYA:Cyclomatic comlexity across project",
        "Report Type: General Report",
        "Qual Mess File: ",
    };
    EXPECT_EQ(options.dumpSettings(), expected);
    // A second call gives the same lines, so rendering adds nothing to the object's state.
    EXPECT_EQ(options.dumpSettings(), expected);
}

TEST(GeneralOptionsTest, SummaryEndsWithTypeAndFileAsGiven)
{
    ReportOptions::RepOpt options;
    // Characters such as < and & pass through unescaped. The last two lines, indexes 30 and 31,
    // carry the type and file just as set.
    RepOptTestAccess::setReportType(options, "A<b&c");
    RepOptTestAccess::setQualMessFile(options, "dir/q&<.txt");
    Lines const lines = options.dumpSettings();
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[30], "Report Type: A<b&c");
    EXPECT_EQ(lines[31], "Qual Mess File: dir/q&<.txt");
}

TEST(GeneralOptionsTest, MetricLinesForUnknownRepeatedAndNoCodes)
{
    ReportOptions::RepOpt options;
    Lines lines = {"kept"};
    // appendMetrics adds after lines already present. A known code renders as code:description.
    // Any other code, even one that differs only by case or a blank, renders as the code followed
    // by ": Unknown metric". A repeated code is rendered again each time.
    options.appendMetrics({"STCYC", "stcyc", "STCYC ", " STCYC", "", "STCYC", "STXXX"}, lines);
    EXPECT_EQ(lines, (Lines{"kept", "STCYC:Cyclomatic Complexity", "stcyc: Unknown metric",
                            "STCYC : Unknown metric", " STCYC: Unknown metric", ": Unknown metric",
                            "STCYC:Cyclomatic Complexity", "STXXX: Unknown metric"}));
    // Unknown codes are not added to the table, which keeps its 75 rows.
    EXPECT_EQ(options.getAllMetrics().size(), 75u);
    EXPECT_EQ(options.getAllMetrics().count("STXXX"), 0u);

    Lines none;
    // An empty code list yields the single line "No metrics selected".
    options.appendMetrics({}, none);
    EXPECT_EQ(none, (Lines{"No metrics selected"}));
}

TEST(GeneralOptionsTest, PrintStrAndBoolStr)
{
    std::ostringstream out;
    // printStr returns the stream it was given. It writes an empty string as an HTML-escaped
    // not-set marker and any other string unescaped, each followed by a newline.
    std::ostream& same = ReportOptions::RepOpt::printStr(out, "");
    EXPECT_EQ(&same, &out);
    ReportOptions::RepOpt::printStr(out, "a&b<c");
    EXPECT_EQ(out.str(), "&lt;not set&gt;\na&b<c\n");
    EXPECT_STREQ(ReportOptions::RepOpt::getBoolStr(true), "true");
    EXPECT_STREQ(ReportOptions::RepOpt::getBoolStr(false), "false");
}

}  // namespace
