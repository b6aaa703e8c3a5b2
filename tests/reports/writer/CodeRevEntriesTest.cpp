/*
 * Checks the code-review entries an XMLFormat writer emits: name banners, a metrics table, and
 * per-level message tables for files and functions. The fixture swaps in model queries for display
 * names, the cross-module file name and metric values, and fills the static level list,
 * error-column count and per-level counts that the level tables read. TearDown restores or empties
 * all of them, since they outlive a test. Each test compares the lines from the fixture's section
 * call with lines built by the banner, levelHead, row and joined helpers.
 */
#include "WriterFixture.h"

#include "reports/standard/ErrorLevelTotals.h"
#include "reports/standard/Marshal_report.h"
#include "reports/writer/ModelQueries.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using writertest::WriterTest;
using Lines = std::vector<std::string>;

// Cross-module file name returned by the fixture's query; the banner test passes this same pointer
// and an equal copy to show that only the pointer itself is recognised.
char const crossModule[] = "/proj/cma";

// Display-name answer for identifiers: the "shown:" prefix marks which names went through it. The
// result points into one static string, so each call overwrites the previous text and the caller
// must use or copy it before the next call.
char const* display(char const* name)
{
    static std::string shown;
    shown = std::string("shown:") + name;
    return shown.c_str();
}

// Only entity f has an STLIN value; ODD answers for any entity with text that needs escaping;
// every other pair returns null, which the table shows as a dash.
char const* metric(char const* entity, char const* code)
{
    if (std::strcmp(entity, "f") == 0 && std::strcmp(code, "STLIN") == 0)
        return "12.50";
    if (std::strcmp(code, "ODD") == 0)
        return "<1>";
    return nullptr;
}

// Installs model answers for one test and the level data of the report, and restores both.
class CodeRevEntriesTest : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        // Saved before overwriting so TearDown can put back whatever was installed before.
        m_saved = modelQueries();
        modelQueries() = {display, [] { return static_cast<char const*>(crossModule); }, metric};
        // Levels listed 7 then 3, which fixes the column order; with the label and overall columns
        // that makes the 4 error columns set next.
        ErrorLevelTotals::getLevels() = {7, 3};
        Marshal_report::getNumErrCols() = 4;
        // Counts exist for /src/a.c only: 5 at level 7 and 2 at level 3, so its overall total is
        // 7.
        ErrorLevelTotals::errlevs[7]["/src/a.c"] = 5;
        ErrorLevelTotals::errlevs[3]["/src/a.c"] = 2;
    }
    void TearDown() override
    {
        modelQueries() = m_saved;
        // These are static, so they must be emptied here or they would carry into later tests.
        ErrorLevelTotals::getLevels().clear();
        Marshal_report::getNumErrCols() = 0;
        for (auto& level : ErrorLevelTotals::errlevs)
            level.clear();
    }

    ModelQueries m_saved{};
};

// Expected six-line heading table for one banner text.
Lines banner(std::string const& text)
{
    return {"<tamf:table width='100%' formating='1'>",
            "<tamf:col_width width='100%'/>",
            "<tamf:row>",
            "<tamf:cell heading='2' align='left'>" + text + "</tamf:cell>",
            "</tamf:row>",
            "</tamf:table>"};
}

// Expected opening of a level table for levels 7 and 3: a 12% label column and three 8% columns,
// the last for overall.
Lines levelHead()
{
    return {"<tamf:table width='100%'>",
            "<tamf:col_width width='12%'/>",
            "<tamf:col_width width='8%'/>",
            "<tamf:col_width width='8%'/>",
            "<tamf:col_width width='8%'/>",
            "<tamf:row>",
            "<tamf:cell heading='1' align='left'>messages</tamf:cell>",
            "<tamf:cell heading='1' align='right'>Level<tamf:nbsp/>7</tamf:cell>",
            "<tamf:cell heading='1' align='right'>Level<tamf:nbsp/>3</tamf:cell>",
            "<tamf:cell heading='1' align='right'>overall</tamf:cell>",
            "</tamf:row>"};
}

// Expected data row: the first cell is the left-aligned label and every later cell is
// right-aligned.
Lines row(std::vector<std::string> const& cells)
{
    Lines lines = {"<tamf:row>"};
    bool first = true;
    for (auto const& cell : cells) {
        lines.push_back((first ? "<tamf:cell align='left'>" : "<tamf:cell align='right'>") + cell +
                        "</tamf:cell>");
        first = false;
    }
    lines.push_back("</tamf:row>");
    return lines;
}

Lines joined(std::initializer_list<Lines> parts)
{
    Lines all;
    for (Lines const& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

// A file's banner shows its name as it is: only identifiers have a display form.
TEST_F(CodeRevEntriesTest, BannersShowDisplayNamesOfIdentifiersAndTheCrossModuleFileByIdentity)
{
    // Equal text at a different address, which must be shown as written rather than as the
    // cross-module heading.
    std::string const sameText = crossModule;
    auto const lines = section([&](XMLFormat& w) {
        w.fileNameEntry(crossModule);
        w.fileNameEntry(sameText.c_str());
        w.classNameEntry("C<T>");
        w.funcNameEntry("f", "a&.c");
    });
    // Display forms are escaped after the prefix is added; the function name reaches the display
    // query joined with its file as f=[a&.c].
    EXPECT_EQ(lines, joined({banner("Cross Module Analysis"), banner("/proj/cma"),
                             banner("shown:C&lt;T&gt;"), banner("shown:f=[a&amp;.c]")}));
}

TEST_F(CodeRevEntriesTest, MetricTableShowsRecordedValuesAndDashes)
{
    auto const lines = section([](XMLFormat& w) {
        // NONE gets no answer, so its cell is a dash; under the metrics label the value row starts
        // with an empty heading cell.
        w.codeRevMetricEntries("f", {"STLIN", "ODD", "NONE"});
    });
    Lines const expected = {
        "<tamf:table width='100%'>",
        "<tamf:col_width width='12%'/>",
        "<tamf:col_width width='8%'/>",
        "<tamf:col_width width='8%'/>",
        "<tamf:col_width width='8%'/>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>metrics</tamf:cell>",
        "<tamf:cell heading='1' align='right'>STLIN</tamf:cell>",
        "<tamf:cell heading='1' align='right'>ODD</tamf:cell>",
        "<tamf:cell heading='1' align='right'>NONE</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell align='right'>12.50</tamf:cell>",
        "<tamf:cell align='right'>&lt;1&gt;</tamf:cell>",
        "<tamf:cell align='right'>-</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(CodeRevEntriesTest, FileLevelTableCountsPerLevelAndDividesByLinesLessOne)
{
    struct Case {
        std::string file;
        int lines;
        Lines expected;
    };
    // Density is the count over lines minus one, printed with three decimals and a trailing space:
    // 5/(101-1) = 0.050 and 5/(2-1) = 5.000. With one line the divisor is zero and every density
    // prints 0.000. /src/none.c has no counts, so every cell is zero.
    Case const cases[] = {
        {"/src/a.c", 101,
         joined({levelHead(),
                 row({"total", "5", "2", "7"}),
                 row({"density", "0.050 ", "0.020 ", "0.070 "}),
                 {"</tamf:table>"}})},
        {"/src/a.c", 2,
         joined({levelHead(),
                 row({"total", "5", "2", "7"}),
                 row({"density", "5.000 ", "2.000 ", "7.000 "}),
                 {"</tamf:table>"}})},
        {"/src/a.c", 1,
         joined({levelHead(),
                 row({"total", "5", "2", "7"}),
                 row({"density", "0.000 ", "0.000 ", "0.000 "}),
                 {"</tamf:table>"}})},
        {"/src/none.c", 10,
         joined({levelHead(),
                 row({"total", "0", "0", "0"}),
                 row({"density", "0.000 ", "0.000 ", "0.000 "}),
                 {"</tamf:table>"}})},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file + " " + std::to_string(c.lines));
        EXPECT_EQ(section([&](XMLFormat& w) { w.fileLevelsEntries(c.file, c.lines); }), c.expected);
    }
    // Reading counts for an unknown file must not add that file to the level map.
    EXPECT_EQ(ErrorLevelTotals::errlevs[7].count("/src/none.c"), 0u);
}

TEST_F(CodeRevEntriesTest, DensitiesUseThePointWhateverTheLocale)
{
    // Puts the process in a decimal-comma locale for this scope; the test stops if none can be
    // made rather than passing without checking anything.
    writertest::ScopedDecimalCommaLocale const comma;
    ASSERT_TRUE(comma.active()) << "no locale with a decimal comma could be made";
    auto const lines = section([](XMLFormat& w) { w.fileLevelsEntries("/src/a.c", 101); });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<tamf:cell align='right'>0.050 </tamf:cell>"),
              lines.end());
}

TEST_F(CodeRevEntriesTest, FunctionLevelTableWritesTheCallersCells)
{
    auto const lines = section([](XMLFormat& w) {
        // Cells are written exactly as passed, so these densities get no trailing space, unlike
        // the file table's.
        w.functionLevelsEntries({"total", "1", "0", "1"}, {"density", "0.167", "0.000", "0.167"});
    });
    EXPECT_EQ(lines, joined({levelHead(),
                             row({"total", "1", "0", "1"}),
                             row({"density", "0.167", "0.000", "0.167"}),
                             {"</tamf:table>"}}));
}

TEST_F(CodeRevEntriesTest, WithoutLevelsTheTablesHaveOnlyTheLabelAndOverall)
{
    // With no levels and two columns only label and overall remain; a.c's counts are then not
    // summed, so the total is 0 and the density 0/9 prints 0.000.
    ErrorLevelTotals::getLevels().clear();
    Marshal_report::getNumErrCols() = 2;
    auto const lines = section([](XMLFormat& w) { w.fileLevelsEntries("/src/a.c", 10); });
    Lines const expected = {
        "<tamf:table width='100%'>",
        "<tamf:col_width width='12%'/>",
        "<tamf:col_width width='8%'/>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>messages</tamf:cell>",
        "<tamf:cell heading='1' align='right'>overall</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell align='left'>total</tamf:cell>",
        "<tamf:cell align='right'>0</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell align='left'>density</tamf:cell>",
        "<tamf:cell align='right'>0.000 </tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
    };
    EXPECT_EQ(lines, expected);
}
