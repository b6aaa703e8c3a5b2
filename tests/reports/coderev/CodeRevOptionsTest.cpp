/*
 * Checks the CodeRev report's own settings, read into a CodeRev_ReportConfig from prodoption words
 * that carry the report's group prefix. Four metric code lists and seven diagram switches are
 * read, and the settings in force are turned into description lines, a listing, usage text and a
 * block in an XML report. Each test first installs a command line through installCommandLine and
 * then calls parseOptions, which reads whichever command line is installed. Metric lists are empty
 * in a fresh config and take the defaults below when parsing names no list. CodeRev_MetricRecords
 * is checked for which line metrics the chosen lists ask for.
 */
#include "reports/coderev/CodeRev_MetricRecords.h"
#include "reports/coderev/CodeRev_ReportConfig.h"
#include "reports/options/MetricCodes.h"
#include "reports/options/OptionsTestSupport.h"
#include "reports/options/ReportOptions.h"
#include "reports/options/ReportOptionsSection.h"
#include "reports/writer/XMLFormat.h"
#include "support/QuorvexRun.h"
#include "support/TestFiles.h"

#include <cstdio>

namespace {

using Lines = std::vector<U_String>;

// These defaults are what parseOptions leaves in a list that no accepted setting names; before
// parsing, the lists are empty.
Lines const defaultClass = {"STDIT", "STNOP", "STMTH", "STNOC", "STRFC", "STWMC", "STLCM", "STCBO"};
Lines const defaultFunction = {"STPTH", "STPAR", "STCYC", "STMIF", "STLIN", "STXLN", "STSUB"};
Lines const defaultFile = {"STOPN", "STOPT", "STCDN", "STTPP", "STTOT", "STVAR", "STTLN"};
Lines const defaultProject = {"STNRA", "STNEA", "STNFA", "STCYA"};

class CodeRevOptionsTest : public testing::Test {
protected:
    // Parses the words as the run's command line into a fresh set; returns standard error.
    std::string parse(std::vector<std::string> const& words)
    {
        optionstest::installCommandLine(words);
        testing::internal::CaptureStderr();
        // Standard output is captured as well, so nothing printed during parsing reaches the test
        // log; it is kept in m_out.
        testing::internal::CaptureStdout();
        m_options.parseOptions();
        m_out = testing::internal::GetCapturedStdout();
        return testing::internal::GetCapturedStderr();
    }

    // Built before m_options, so the config is created inside the isolated environment.
    optiontest::ProductEnvironment m_environment{"BRIXPP"};
    CodeRev_ReportConfig m_options;
    std::string m_out;
};

// Turns each setting into a -po word followed by the prefixed value; for example, no_calls becomes
// -po followed by OPTION_KEY, two colons and no_calls.
std::vector<std::string> po(std::vector<std::string> const& settings)
{
    std::vector<std::string> words;
    for (std::string const& setting : settings) {
        words.push_back("-po");
        words.push_back("Code Review Report::" + setting);
    }
    return words;
}

TEST_F(CodeRevOptionsTest, AFreshSetDrawsEveryDiagramAndNamesNoMetric)
{
    // Nothing is filled until parseOptions runs, so even the default codes are missing here.
    EXPECT_TRUE(m_options.getClassMetrics().empty());
    EXPECT_TRUE(m_options.getFileMetrics().empty());
    EXPECT_TRUE(m_options.getFuncMetrics().empty());
    EXPECT_TRUE(m_options.getProjectMetrics().empty());
    for (bool drawn :
         {m_options.getStructure(), m_options.getIncludes(), m_options.getBaseof(),
          m_options.getByref(), m_options.getByval(), m_options.getByptr(), m_options.getCalls()})
        EXPECT_TRUE(drawn);
    EXPECT_EQ(m_options.yesNo(true), "No");
    EXPECT_EQ(m_options.yesNo(false), "Yes");
    EXPECT_EQ(CodeRev_ReportConfig::OPTION_KEY, "Code Review Report");
}

TEST_F(CodeRevOptionsTest, DescribesEveryOneOfTheSeventyFiveCodesFromTheOneTable)
{
    std::map<U_String, U_String> table;
    MetricCodes::fillTable(table);
    // The description table holds 75 codes, and appendMetrics must give one line per code, in the
    // order the codes are given.
    ASSERT_EQ(table.size(), 75u);
    Lines codes;
    for (auto const& [code, description] : table)
        codes.push_back(code);
    Lines lines;
    m_options.appendMetrics(codes, lines);
    ASSERT_EQ(lines.size(), 75u);
    std::size_t i = 0;
    for (auto const& [code, description] : table) {
        EXPECT_FALSE(description.empty()) << code;
        // Because std::map iterates in key order both times, line i belongs to the i-th code,
        // written as code, a colon and the description.
        EXPECT_EQ(lines[i++], code + ":" + description);
    }
}

TEST_F(CodeRevOptionsTest, MetricLinesLookCodesUpExactly)
{
    Lines lines;
    // Lookup is exact: stcyc and "STCYC " miss and are shown with ": Unknown metric" after them;
    // repeated codes are listed again, and descriptions are used as stored, trailing blanks
    // included.
    m_options.appendMetrics(
        {"STCYC", "stcyc", "STCYC ", "STAKI", "STLOP", "STMOB", "STCYA", "STCYC", "XYZ"}, lines);
    EXPECT_EQ(lines, (Lines{"STCYC:Cyclomatic Complexity", "stcyc: Unknown metric",
                            "STCYC : Unknown metric", "STAKI:Akiyama's Criterion. ",
                            "STLOP:Number of logical operators ", "STMOB:Code Mobility ",
                            "STCYA:Cyclomatic comlexity across project",
                            "STCYC:Cyclomatic Complexity", "XYZ: Unknown metric"}));
    Lines none;
    m_options.appendMetrics({}, none);
    // An empty code list still gives one line, so a section is never left blank.
    EXPECT_EQ(none, (Lines{"No metrics selected"}));
    // A lookup adds nothing: the unknown code is still unknown.
    Lines again;
    m_options.appendMetrics({"XYZ"}, again);
    EXPECT_EQ(again, (Lines{"XYZ: Unknown metric"}));
}

TEST_F(CodeRevOptionsTest, ReadsTheSettingsOfItsGroup)
{
    // Twelve codes are given to each list; the class list keeps the first ten, and each of the
    // other lists keeps the first eleven.
    std::string const twelve = "['C1','C2','C3','C4','C5','C6','C7','C8','C9','C10','C11','C12']";
    Lines const first10 = {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"};
    Lines first11 = first10;
    first11.push_back("C11");
    // Each case gives the settings words, the four lists expected after parsing, and the text that
    // standard error must end with.
    struct Case {
        char const* name;
        std::vector<std::string> settings;
        Lines classMetrics;
        Lines funcMetrics;
        Lines fileMetrics;
        Lines projectMetrics;
        std::string err;
    } const cases[] = {
        {"none", {}, defaultClass, defaultFunction, defaultFile, defaultProject, ""},
        {"exactly []", {"class_metric=[]"}, {}, defaultFunction, defaultFile, defaultProject, ""},
        {"blank inside the brackets",
         {"class_metric=[ ]"},
         defaultClass,
         defaultFunction,
         defaultFile,
         defaultProject,
         ""},
        {"blank before the brackets",
         {"class_metric= []"},
         defaultClass,
         defaultFunction,
         defaultFile,
         defaultProject,
         ""},
        {"function list",
         {"function_metric=['STCYC','STPTH']"},
         defaultClass,
         {"STCYC", "STPTH"},
         defaultFile,
         defaultProject,
         ""},
        {"double quotes and a blank for the equals sign",
         {"file_metric [\"STTPP\", \"STVAR\"]"},
         defaultClass,
         defaultFunction,
         {"STTPP", "STVAR"},
         defaultProject,
         ""},
        {"ten classes, eleven of the others",
         {"class_metric=" + twelve, "function_metric=" + twelve, "file_metric=" + twelve,
          "project_metric=" + twelve},
         first10,
         first11,
         first11,
         first11,
         ""},
        {"repeats add",
         {"class_metric=['STDIT']", "class_metric=['STNOP']"},
         {"STDIT", "STNOP"},
         defaultFunction,
         defaultFile,
         defaultProject,
         ""},
        {"rejected last setting falls back",
         {"class_metric=['STDIT']", "class_metric=['STNOP'"},
         defaultClass,
         defaultFunction,
         defaultFile,
         defaultProject,
         "ERROR: option parsing: unrecognised character line:1 column: 9\n"},
        {"exactly [] keeps the earlier codes",
         {"class_metric=['STDIT']", "class_metric=[]"},
         {"STDIT"},
         defaultFunction,
         defaultFile,
         defaultProject,
         ""},
        {"a lone code is no list",
         {"class_metric='STDIT'"},
         defaultClass,
         defaultFunction,
         defaultFile,
         defaultProject,
         ""},
        {"numbers are skipped",
         {"class_metric=[1,'STDIT',2.5,'STNOP',null]", "project_metric=[1,2]"},
         {"STDIT", "STNOP"},
         defaultFunction,
         defaultFile,
         defaultProject,
         ""},
        {"codes stay as given",
         {"project_metric=['stnra','XYZ','XYZ',' STNEA']"},
         defaultClass,
         defaultFunction,
         defaultFile,
         {"stnra", "XYZ", "XYZ", " STNEA"},
         ""},
        {"other names and cases are ignored",
         {"Class_metric=['STDIT']", "class_metrics=['STDIT']"},
         defaultClass,
         defaultFunction,
         defaultFile,
         defaultProject,
         ""},
        {"an empty value",
         {"file_metric="},
         defaultClass,
         defaultFunction,
         defaultFile,
         defaultProject,
         "ERROR: option parsing: unrecognised character line:1 column: 1\n"},
        {"a list setting without a value stands as its own value",
         {"function_metric"},
         defaultClass,
         defaultFunction,
         defaultFile,
         defaultProject,
         "ERROR: option parsing: unrecognised character line:1 column: 1\n"},
    };
    // What the cases pin: only an exact [] with no blanks empties a list, and only when it is the
    // first setting for that list; repeated settings append; one rejected setting sends every list
    // back to its defaults, dropping codes already accepted; numbers and null are skipped, and a
    // list holding nothing else keeps its defaults; codes are kept as given, without trimming,
    // case change or removal of duplicates; names must match exactly.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh config for each case, so no list carries codes over from the previous case.
        CodeRev_ReportConfig options;
        optionstest::installCommandLine(po(c.settings));
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        options.parseOptions();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        std::string const err = testing::internal::GetCapturedStderr();
        // The reading layer's warning about a bare list name comes first; ours is the last line.
        EXPECT_EQ(err.substr(err.size() - std::min(err.size(), c.err.size())), c.err) << err;
        EXPECT_EQ(options.getClassMetrics(), c.classMetrics);
        EXPECT_EQ(options.getFuncMetrics(), c.funcMetrics);
        EXPECT_EQ(options.getFileMetrics(), c.fileMetrics);
        EXPECT_EQ(options.getProjectMetrics(), c.projectMetrics);
    }
}

TEST_F(CodeRevOptionsTest, SwitchesLeaveTheirOwnDiagramOut)
{
    struct Case {
        char const* name;
        std::vector<std::string> settings;
        std::vector<bool> drawn;  // structure, includes, baseof, byref, byval, byptr, calls
    } const cases[] = {
        {"none", {}, {true, true, true, true, true, true, true}},
        {"no_calls", {"no_calls"}, {true, true, true, true, true, true, false}},
        {"no_calls+", {"no_calls+"}, {true, true, true, true, true, true, false}},
        {"cleared again", {"no_calls", "no_calls-"}, {true, true, true, true, true, true, true}},
        {"each",
         {"no_structure", "no_includes", "no_baseof", "no_byref", "no_byval", "no_byptr"},
         {false, false, false, false, false, false, true}},
        {"no_byref alone", {"no_byref"}, {true, true, true, false, true, true, true}},
        {"no_byval alone", {"no_byval"}, {true, true, true, true, false, true, true}},
        {"a switch with a value is on",
         {"no_includes=off"},
         {true, false, true, true, true, true, true}},
        {"another case", {"No_calls", "no_call"}, {true, true, true, true, true, true, true}},
    };
    // A switch turns its diagram off with no sign, with +, or with any value (no_includes=off
    // still turns it off); a later - turns it back on; a wrong case or spelling is ignored.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CodeRev_ReportConfig options;
        optionstest::installCommandLine(po(c.settings));
        testing::internal::CaptureStderr();
        options.parseOptions();
        // Warnings are captured and dropped; only the switch values are checked.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ((std::vector<bool>{options.getStructure(), options.getIncludes(),
                                     options.getBaseof(), options.getByref(), options.getByval(),
                                     options.getByptr(), options.getCalls()}),
                  c.drawn);
    }
}

TEST_F(CodeRevOptionsTest, MalformedSettingsWarnAndTheRunGoesOn)
{
    // A bare list name and a list name with a sign both give the value-option warning and leave
    // the class list at its defaults; no_calls=yes gives the boolean warning yet still turns calls
    // off.
    std::string const err = parse(po({"class_metric", "no_calls=yes", "class_metric+"}));
    EXPECT_NE(err.find("Value options should be"), std::string::npos) << err;
    EXPECT_NE(err.find("Boolean options should be"), std::string::npos) << err;
    EXPECT_EQ(m_options.getClassMetrics(), defaultClass);
    EXPECT_FALSE(m_options.getCalls());
}

TEST_F(CodeRevOptionsTest, RequestsTheLineMetricsOnlyWhereNoListHeldThem)
{
    struct Case {
        char const* name;
        std::vector<std::string> settings;
        bool gotSTLIN;
        bool gotSTTPP;
    } const cases[] = {
        {"defaults", {}, true, true},
        {"function list without STLIN", {"function_metric=['STCYC','STPTH']"}, false, true},
        {"both lists empty", {"function_metric=[]", "file_metric=[]"}, false, false},
        {"STLIN in the class list", {"function_metric=[]", "class_metric=['STLIN']"}, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CodeRev_ReportConfig options;
        optionstest::installCommandLine(po(c.settings));
        options.parseOptions();
        // Resets the static marks, which keep their value between cases.
        CodeRev_MetricRecords::gotSTLIN = false;
        CodeRev_MetricRecords::gotSTTPP = false;
        CodeRev_MetricRecords::setup(options.getFileMetrics());
        CodeRev_MetricRecords::setup(options.getFuncMetrics());
        // setup raises gotSTLIN for a list holding STLIN and gotSTTPP for one holding STTPP; with
        // the defaults they come from the function and file lists, and in the last case STLIN
        // comes from the class list while STTPP still comes from the default file list.
        CodeRev_MetricRecords::setup(options.getClassMetrics());
        EXPECT_EQ(CodeRev_MetricRecords::gotSTLIN, c.gotSTLIN);
        EXPECT_EQ(CodeRev_MetricRecords::gotSTTPP, c.gotSTTPP);
        CodeRev_MetricRecords::setupDefault();
        // The marks are only ever set.
        EXPECT_EQ(CodeRev_MetricRecords::gotSTLIN, c.gotSTLIN);
    }
}

// Builds the expected dumpSettings layout: four headed groups in class, file, function and project
// order, then the switch lines without a heading.
Lines listing(Lines classes, Lines files, Lines functions, Lines projects, Lines switches)
{
    Lines lines{"Class Metrics:"};
    lines.insert(lines.end(), classes.begin(), classes.end());
    lines.push_back("File Metrics:");
    lines.insert(lines.end(), files.begin(), files.end());
    lines.push_back("Function Metrics:");
    lines.insert(lines.end(), functions.begin(), functions.end());
    lines.push_back("Project Metrics:");
    lines.insert(lines.end(), projects.begin(), projects.end());
    lines.insert(lines.end(), switches.begin(), switches.end());
    return lines;
}

TEST_F(CodeRevOptionsTest, ListsTheSettingsInForce)
{
    // Switch lines in the order dumpSettings gives them; index 3 is the by-reference line.
    Lines const allDrawn = {"Structure Diagram: Yes",
                            "Include Files: Yes",
                            "Is Base Result : Yes",
                            "Has by Reference: Yes",
                            "Has by Value: Yes",
                            "Has by Pointer: Yes",
                            "Calls: Yes"};
    Lines const defaultClassLines = {"STDIT:Deepest level of inheritance",
                                     "STNOP:Number of immediate parents",
                                     "STMTH:Number of methods available in class",
                                     "STNOC:Number of immediate children",
                                     "STRFC:Response for class",
                                     "STWMC:Weighted methods per class",
                                     "STLCM:Lack of cohesion of methods within a class",
                                     "STCBO:Coupling between objects"};
    Lines const defaultFileLines = {
        "STOPN:Halstead Distinct Operands",     "STOPT:Halstead Distinct Operators",
        "STCDN:Comment to Code Ratio",          "STTPP:Total Unpreprocessed Source Lines",
        "STTOT:Total Number of Tokens",         "STVAR:Number of Identifiers",
        "STTLN:Total Preprocessed Source Lines"};
    Lines const defaultFunctionLines = {"STPTH:Estimated static path count",
                                        "STPAR:Number of function parameters",
                                        "STCYC:Cyclomatic Complexity",
                                        "STMIF:Maximum nesting of control structures",
                                        "STLIN:Number of maintainable code lines",
                                        "STXLN:Number of executable lines",
                                        "STSUB:Number of function calls"};
    Lines const defaultProjectLines = {
        "STNRA:Number of recursions across project", "STNEA:Number of entry points across project",
        "STNFA:Number of functions across project", "STCYA:Cyclomatic comlexity across project"};
    Lines byref = allDrawn;
    byref[3] = "Has by Reference: No";
    struct Case {
        char const* name;
        std::vector<std::string> settings;
        Lines expected;
    } const cases[] = {
        {"defaults",
         {},
         listing(defaultClassLines, defaultFileLines, defaultFunctionLines, defaultProjectLines,
                 allDrawn)},
        {"no_byref and an empty project list",
         {"no_byref", "project_metric=[]"},
         listing(defaultClassLines, defaultFileLines, defaultFunctionLines, {"No metrics selected"},
                 byref)},
        {"repeated, unknown and lower-case codes",
         {"class_metric=['STAKI','STAKI','stcyc','NOPE']", "file_metric=[]", "function_metric=[]",
          "no_structure", "no_includes", "no_baseof", "no_byval", "no_byptr", "no_calls"},
         listing({"STAKI:Akiyama's Criterion. ", "STAKI:Akiyama's Criterion. ",
                  "stcyc: Unknown metric", "NOPE: Unknown metric"},
                 {"No metrics selected"}, {"No metrics selected"}, defaultProjectLines,
                 {"Structure Diagram: No", "Include Files: No", "Is Base Result : No",
                  "Has by Reference: Yes", "Has by Value: No", "Has by Pointer: No", "Calls: No"})},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CodeRev_ReportConfig options;
        optionstest::installCommandLine(po(c.settings));
        options.parseOptions();
        EXPECT_EQ(options.dumpSettings(), c.expected);
        // Called a second time to show that building the listing changes nothing and gives the
        // same lines again.
        EXPECT_EQ(options.dumpSettings(), c.expected);
    }
}

TEST_F(CodeRevOptionsTest, UsageHasItsTwentyLines)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    m_options.showUsage();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), xantest::codeRevUsage);
}

TEST_F(CodeRevOptionsTest, WritesTheRunsSettingsAsOneVerbatimBlock)
{
    optionstest::installCommandLine(po({"class_metric=['A<B&C>']", "file_metric=[]",
                                        "function_metric=[]", "project_metric=[]", "no_calls"}));
    // Uses the shared config that the report writer reads, not the fixture's, and empties its
    // class list first so the final check can expect only A<B&C>.
    CodeRev_ReportConfig& options = ReportOptions::codeRev_getOptions();
    options.getClassMetrics().clear();
    options.parseOptions();
    xantest::TempDir dir;
    XMLFormat writer(dir.path());
    writer.sectionStart("Code Review Report Settings");
    ReportOptionsSection::writeCodeRevReportOptions(&writer);
    // Written twice, so the document must hold two identical blocks back to back before the
    // section ends.
    ReportOptionsSection::writeCodeRevReportOptions(&writer);
    writer.sectionEnd();
    // The angle brackets and ampersand of the unknown code appear escaped inside the block.
    std::string const block =
        "<tamf:verbatim>\nClass Metrics:\nA&lt;B&amp;C&gt;: Unknown metric\nFile Metrics:\n"
        "No metrics selected\nFunction Metrics:\nNo metrics selected\nProject Metrics:\n"
        "No metrics selected\nStructure Diagram: Yes\nInclude Files: Yes\n"
        "Is Base Result : Yes\nHas by Reference: Yes\nHas by Value: Yes\n"
        "Has by Pointer: Yes\nCalls: No\n</tamf:verbatim>\n";
    // The file name matches the section title in lower case, with underscores for blanks.
    std::string const document =
        xantest::readFile(dir.file("code_review_report_settings.tamf.xml"));
    EXPECT_NE(document.find(block + block + "</tamf:section>"), std::string::npos) << document;
    // The listing is unchanged by writing it.
    EXPECT_EQ(options.getClassMetrics(), (Lines{"A<B&C>"}));
}

}  // namespace
