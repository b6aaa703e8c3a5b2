/*
 * Checks the table mark-up of the writer's two matrices and of its lists of clean files, levels
 * and groups. Each test runs writer calls through the fixture's section helper and compares the
 * lines it returns. The custom matrix gives its first column 15% and shares 85% among the others
 * with a 1% floor. The compliance matrix gives 20% and shares 80% by plain integer division, which
 * may reach 0%. Texts in headings and cells are escaped exactly once.
 */
#include "WriterFixture.h"

#include "reports/comply/ComplyFormat.h"

namespace {

using writertest::WriterTest;
using Lines = std::vector<std::string>;

// Counts only lines equal to the given one as a whole, so a match inside a longer line does not
// count.
int countOf(Lines const& lines, std::string const& line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

TEST_F(WriterTest, WritesTheWorkedCustomMatrix)
{
    auto const lines = section([](XMLFormat& w) {
        // The final false leaves the column titles without the 90-degree angle attribute written
        // when it is true.
        w.customMatrixStart("Groups", "Files", {"A", "B"}, 14.0, false);
        w.customMatrixNewDir("D", 3);
        // In a body line the first cell is a row heading (heading='1') and the rest are plain
        // cells (heading='0'). The total line marks all its cells heading='2'.
        w.matrixLine({"F", "1", "0"}, false);
        w.matrixLineTotal("Total", {1, 0});
        w.tableEnd();
    });
    // Two columns share 85% as 85 / 2 = 42 each. The title row spans both columns, and the
    // directory row spans three, the count passed to customMatrixNewDir.
    Lines const expected = {
        "<tamf:table>",
        "<tamf:col_width width='15%'/>",
        "<tamf:col_width width='42%'/>",
        "<tamf:col_width width='42%'/>",
        "<tamf:row>",
        "<tamf:cell heading='1'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell heading='1' align='center' colspan='2'>Groups</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>Files</tamf:cell>",
        "<tamf:cell heading='1' align='right'>A</tamf:cell>",
        "<tamf:cell heading='1' align='right'>B</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left' colspan='3'>D</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>F</tamf:cell>",
        "<tamf:cell heading='0' align='right'>1</tamf:cell>",
        "<tamf:cell heading='0' align='right'>0</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='2' align='left'>Total</tamf:cell>",
        "<tamf:cell heading='2' align='right'>1</tamf:cell>",
        "<tamf:cell heading='2' align='right'>0</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, GivesCustomMatrixColumnsTheirShareOf85Percent)
{
    struct Case {
        std::size_t columns;
        std::string width;
    };
    // Shares are truncated: 85 / 4 = 21 and 85 / 6 = 14. 85 / 86 and 85 / 100 both give 0, which
    // is raised to the 1% floor.
    Case const cases[] = {{1, "85%"}, {4, "21%"}, {6, "14%"}, {86, "1%"}, {100, "1%"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.columns);
        auto const lines = section([&](XMLFormat& w) {
            w.customMatrixStart("T", "R", Lines(c.columns, "c"), 14.0, true);
            w.tableEnd();
        });
        // The share's width line appears once per column. The first column's 15% never equals a
        // tested share, so it is not counted.
        EXPECT_EQ(countOf(lines, "<tamf:col_width width='" + c.width + "'/>"),
                  static_cast<int>(c.columns));
        EXPECT_EQ(countOf(lines, "<tamf:cell heading='1' align='left' angle='90deg'>c</tamf:cell>"),
                  static_cast<int>(c.columns));
    }
}

TEST_F(WriterTest, AMatrixWithoutColumnsHasNoTitleRowAndDividesByNothing)
{
    auto const lines = section([](XMLFormat& w) {
        // With no columns there is no title row and no share to compute, so only the 15% first
        // column is written.
        w.customMatrixStart("T", "R", {}, 14.0, false);
        w.matrixLine({"only"}, false);
        w.tableEnd();
        // The compliance matrix with 0 writes only its 20% column, and with 1 it adds one column
        // of 80 / 1 = 80%.
        w.ComplyMatrixStart(0, "T", "R", {}, false);
        w.ComplyMatrixEnd();
        w.ComplyMatrixStart(1, "T", "R", {}, false);
        w.ComplyMatrixEnd();
    });
    Lines const expected = {
        "<tamf:table>",
        "<tamf:col_width width='15%'/>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>R</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>only</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
        "<tamf:table>",
        "<tamf:col_width width='20%'/>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>R</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
        "<tamf:table>",
        "<tamf:col_width width='20%'/>",
        "<tamf:col_width width='80%'/>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>R</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, WritesTheComplianceMatrix)
{
    // The static custom column count is global state, set here before the section is written to 3,
    // the cell count of each ComplyMatrixLine below.
    ComplyFormat::numCustomCols = 3;
    auto const lines = section([](XMLFormat& w) {
        // Three columns give widths of 80 / 3 = 26% each besides the 20% first column. The title
        // spans the two group names, and the < in a name is escaped.
        w.ComplyMatrixStart(3, "Groups", "Files", {"G<1", "G2"}, true);
        w.ComplyMatrixNewDir("/src/");
        // Of these two lines, the one ending in 0 writes heading='0' data cells, and the one
        // ending in 2 writes heading='2' cells throughout.
        w.ComplyMatrixLine(1, {"a.c", "4", "0"}, 0);
        w.ComplyMatrixLine(2, {"Total", "4", "0"}, 2);
        w.ComplyMatrixEnd();
    });
    Lines const expected = {
        "<tamf:table>",
        "<tamf:col_width width='20%'/>",
        "<tamf:col_width width='26%'/>",
        "<tamf:col_width width='26%'/>",
        "<tamf:col_width width='26%'/>",
        "<tamf:row>",
        "<tamf:cell heading='1'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell heading='1' align='center' colspan='2'>Groups</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>Files</tamf:cell>",
        "<tamf:cell heading='1' align='right' angle='90deg'>G&lt;1</tamf:cell>",
        "<tamf:cell heading='1' align='right' angle='90deg'>G2</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left' colspan='3'>/src/</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>a.c</tamf:cell>",
        "<tamf:cell heading='0' align='right'>4</tamf:cell>",
        "<tamf:cell heading='0' align='right'>0</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='2' align='left'>Total</tamf:cell>",
        "<tamf:cell heading='2' align='right'>4</tamf:cell>",
        "<tamf:cell heading='2' align='right'>0</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, ComplianceMatrixWidthsAreTheQuotientOf80WithoutMinimum)
{
    struct Case {
        unsigned columns;
        std::string width;
    };
    // Widths are 80 / 11 = 7, 80 / 80 = 1 and 80 / 81 = 0, with no floor, unlike the custom
    // matrix.
    Case const cases[] = {{11, "7%"}, {80, "1%"}, {81, "0%"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.columns);
        auto const lines = section([&](XMLFormat& w) {
            // One name fewer than the count is passed, and the title row spans that many columns,
            // as the colspan check below shows.
            w.ComplyMatrixStart(c.columns, "T", "R", Lines(c.columns - 1, "c"), false);
            w.ComplyMatrixEnd();
        });
        EXPECT_EQ(countOf(lines, "<tamf:col_width width='" + c.width + "'/>"),
                  static_cast<int>(c.columns));
        EXPECT_EQ(countOf(lines, "<tamf:cell heading='1' align='center' colspan='" +
                                     std::to_string(c.columns - 1) + "'>T</tamf:cell>"),
                  1);
    }
}

TEST_F(WriterTest, EscapesMatrixTextsOnce)
{
    auto const lines = section([](XMLFormat& w) {
        // The title, row heading and column name carry &, < and an already escaped entity, which
        // must each come out escaped once more rather than passed through.
        w.customMatrixStart("a&b", "<r>", {"&lt;"}, 14.0, false);
        w.matrixLineTotal("T&", {3});
        w.tableEnd();
    });
    EXPECT_EQ(
        countOf(lines, "<tamf:cell heading='1' align='center' colspan='1'>a&amp;b</tamf:cell>"), 1);
    EXPECT_EQ(countOf(lines, "<tamf:cell heading='1' align='left'>&lt;r&gt;</tamf:cell>"), 1);
    // &lt; in the input is treated as text, so its & becomes &amp;.
    EXPECT_EQ(countOf(lines, "<tamf:cell heading='1' align='right'>&amp;lt;</tamf:cell>"), 1);
    EXPECT_EQ(countOf(lines, "<tamf:cell heading='2' align='left'>T&amp;</tamf:cell>"), 1);
}

TEST_F(WriterTest, ListsCleanFilesLevelsAndGroups)
{
    auto const lines = section([](XMLFormat& w) {
        // A clean file list is written under its bold heading even when empty, as an empty
        // file_list element.
        w.ComplyPrintCleanFiles("The following files have no messages:", {"a.c", "b&.c"});
        w.ComplyPrintCleanFiles("The following file has no messages:", {});
        // Level lists pick the singular or plural sentence by count and join numbers with a comma
        // and a blank in the order given, so 1, 0 stays unsorted. An empty list writes nothing,
        // and the call with both lists empty adds no line.
        w.ComplyPrintCleanLevels({2, 5, 7}, {9});
        w.ComplyPrintCleanLevels({4}, {});
        w.ComplyPrintCleanLevels({}, {1, 0});
        w.ComplyPrintCleanLevels({}, {});
        // Groups come out sorted, with a< before b, two per row of a borderless table with 45%
        // columns. An odd count pads the last row with a blank cell, and an empty list leaves the
        // table without rows.
        w.ComplyPrintCleanGroups("The following groups have no messages:", {"b", "a<", "c"});
        w.ComplyPrintCleanGroups("The following groups have no messages:", {"x", "y"});
        w.ComplyPrintCleanGroups("The following group has no messages:", {});
    });
    Lines const expected = {
        "<tamf:text bold='1'>The following files have no messages:</tamf:text>",
        "<tamf:file_list>",
        "<tamf:filename>a.c</tamf:filename>",
        "<tamf:filename>b&amp;.c</tamf:filename>",
        "</tamf:file_list>",
        "<tamf:text bold='1'>The following file has no messages:</tamf:text>",
        "<tamf:file_list>",
        "</tamf:file_list>",
        "<tamf:text bold='1'>The following levels have no messages: 2, 5, 7</tamf:text>",
        "<tamf:text bold='1'>The following level has been suppressed: 9</tamf:text>",
        "<tamf:text bold='1'>The following level has no messages: 4</tamf:text>",
        "<tamf:text bold='1'>The following levels have been suppressed: 1, 0</tamf:text>",
        "<tamf:text bold='1'>The following groups have no messages:</tamf:text>",
        "<tamf:table border='0'>",
        "<tamf:col_width width='45%'/>",
        "<tamf:col_width width='45%'/>",
        "<tamf:row>",
        "<tamf:cell align='left'>a&lt;</tamf:cell>",
        "<tamf:cell align='left'>b</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell align='left'>c</tamf:cell>",
        "<tamf:cell align='left'><tamf:nbsp/></tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
        "<tamf:text bold='1'>The following groups have no messages:</tamf:text>",
        "<tamf:table border='0'>",
        "<tamf:col_width width='45%'/>",
        "<tamf:col_width width='45%'/>",
        "<tamf:row>",
        "<tamf:cell align='left'>x</tamf:cell>",
        "<tamf:cell align='left'>y</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
        "<tamf:text bold='1'>The following group has no messages:</tamf:text>",
        "<tamf:table border='0'>",
        "<tamf:col_width width='45%'/>",
        "<tamf:col_width width='45%'/>",
        "</tamf:table>",
    };
    EXPECT_EQ(lines, expected);
}
