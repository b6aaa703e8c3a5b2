/*
 * Checks the table-writing calls of the XML report writer. Each call sequence goes through the
 * fixture's `section`, which writes one section to disk and returns its body split into lines, and
 * the result is compared with the exact expected lines. A table starts with a header call that
 * writes the table opening and its column widths, continues with row calls, and ends with
 * tableEnd, so the calls must come in that order to give the expected markup. Two local helpers
 * build the expected lines of the two-column summary tables that the three summary tests compare
 * against.
 */
#include "WriterFixture.h"

namespace {

using writertest::WriterTest;
using Lines = std::vector<std::string>;

}  // namespace

// The header's last argument picks the status cell: true writes PASSED with one background colour,
// and the next test shows false writing VIOLATED with another. The four column widths add up to
// 100%.
TEST_F(WriterTest, WritesTheViolationsTableOfAGroup)
{
    auto const lines = section([](XMLFormat& w) {
        w.violHeader(3, "Rule 1", 0, true);
        w.violMsgSubHeader();
        // A message row's status follows its count: 0 gives PASSED and 1 gives VIOLATED. The
        // message text is escaped, so "<b>" comes out as "&lt;b&gt;".
        w.violMsgEntry(12, "text <b>", 0);
        w.violMsgEntry(13, "t", 1);
        w.violFileSubHeader();
        // A negative count is written as given, -2 here, and the ampersand in the file name is
        // escaped. File rows fill the first and third columns with non-breaking spaces.
        w.violFileEntry("a&b.c", -2);
        w.tableEnd();
    });
    Lines const expected = {
        "<tamf:table>",
        "<tamf:col_width width='12%'/>",
        "<tamf:col_width width='62%'/>",
        "<tamf:col_width width='14%'/>",
        "<tamf:col_width width='12%'/>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='right'>BRIX++ Level:<tamf:nbsp/>3</tamf:cell>",
        "<tamf:cell heading='1' align='left'>Rule:<tamf:nbsp/>Rule 1</tamf:cell>",
        "<tamf:cell align='left'  bgcolor='#CCFFCC'> PASSED*</tamf:cell>",
        "<tamf:cell heading='1' align='right'>Total: 0</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='right'>Msg Number</tamf:cell>",
        "<tamf:cell heading='1' align='left'>Msg Text</tamf:cell>",
        "<tamf:cell heading='1'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell heading='1' align='right'>#Violations</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell align='right'>12</tamf:cell>",
        "<tamf:cell align='left'>text &lt;b&gt;</tamf:cell>",
        "<tamf:cell align='left'>PASSED</tamf:cell>",
        "<tamf:cell align='right'>0</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell align='right'>13</tamf:cell>",
        "<tamf:cell align='left'>t</tamf:cell>",
        "<tamf:cell align='left'>VIOLATED</tamf:cell>",
        "<tamf:cell align='right'>1</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='right'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell heading='1' align='left'>File Name</tamf:cell>",
        "<tamf:cell heading='1' align='left'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell heading='1' align='right'>#Violations in File</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell><tamf:nbsp/></tamf:cell>",
        "<tamf:cell align='left'>a&amp;b.c</tamf:cell>",
        "<tamf:cell><tamf:nbsp/></tamf:cell>",
        "<tamf:cell align='right'>-2</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, ViolationsHeaderOfTheProductBrixAndOfAViolatedGroup)
{
    // The label of the level cell depends on the installed product, so switching the product
    // changes only that text.
    writertest::installProduct("brix");
    auto const lines = section([](XMLFormat& w) {
        w.violHeader(9, "G", 7, false);
        w.tableEnd();
    });
    // The default product is put back before any assertion, because ASSERT_EQ can return from the
    // test early.
    writertest::installProduct("brixpp");
    // The twelve lines are the table opening, four column widths, the row opening, four cells, the
    // row closing and the table closing. That makes indices 6, 8 and 9 the level, status and total
    // cells.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[6],
              "<tamf:cell heading='1' align='right'>BRIX Level:<tamf:nbsp/>9</tamf:cell>");
    EXPECT_EQ(lines[8], "<tamf:cell align='left'  bgcolor='#FFCCCC'> VIOLATED</tamf:cell>");
    EXPECT_EQ(lines[9], "<tamf:cell heading='1' align='right'>Total: 7</tamf:cell>");
}

TEST_F(WriterTest, WritesTheSuppressionsTable)
{
    // Cells with values carry a label attribute. Message rows and file rows share the count label,
    // so one label names the count column in both kinds of row.
    auto const lines = section([](XMLFormat& w) {
        w.suppHeader();
        w.suppMessEntry(5, "m>", 2);
        w.suppSubHeader();
        w.suppFileEntry("f.c:10", 2);
        w.tableEnd();
    });
    Lines const expected = {
        "<tamf:table>",
        "<tamf:col_width width='12%'/>",
        "<tamf:col_width width='62%'/>",
        "<tamf:col_width width='12%'/>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='right'>Message Number</tamf:cell>",
        "<tamf:cell heading='1' align='left'>Message Text</tamf:cell>",
        "<tamf:cell heading='1' align='right'>#Suppressions</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell label='L001-msgNo' align='right'>5</tamf:cell>",
        "<tamf:cell label='L002-msgTxt' align='left'>m&gt;</tamf:cell>",
        "<tamf:cell label='L003-count' align='right'>2</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell heading='1' align='left'>File Name</tamf:cell>",
        "<tamf:cell heading='1' align='right'>#Suppressions On<tamf:nbsp/>Line</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell><tamf:nbsp/></tamf:cell>",
        "<tamf:cell label='L004-fileLineLoc' align='left'>f.c:10</tamf:cell>",
        "<tamf:cell label='L003-count' align='right'>2</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, WritesRedundantSuppressionsOneRowPerAnnotation)
{
    // The file heading spans all four columns. A row call with no annotations writes nothing at
    // all, while one with three writes three rows: the first carries message, line and column, and
    // the others keep only the annotation, with non-breaking spaces in the first three columns.
    auto const lines = section([](XMLFormat& w) {
        w.startSuppTable("/src/a.c");
        w.writeSuppTableRow("1", "2", "3", {});
        w.writeSuppTableRow("10", "20", "30", {"one", "two", "three"});
        w.tableEnd();
    });
    Lines const expected = {
        "<tamf:table>",
        "<tamf:col_width width='10%'/>",
        "<tamf:col_width width='8%'/>",
        "<tamf:col_width width='8%'/>",
        "<tamf:col_width width='74%'/>",
        "<tamf:row>",
        "<tamf:cell heading='2' align='left' colspan='4'>/src/a.c</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='right'>Message</tamf:cell>",
        "<tamf:cell heading='1' align='right'>Line</tamf:cell>",
        "<tamf:cell heading='1' align='right'>Column</tamf:cell>",
        "<tamf:cell heading='1' align='left'>Suppression Annotations</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell align='right'>10</tamf:cell>",
        "<tamf:cell align='right'>20</tamf:cell>",
        "<tamf:cell align='right'>30</tamf:cell>",
        "<tamf:cell align='left'>one</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell align='right'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell align='right'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell align='right'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell align='left'>two</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell align='right'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell align='right'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell align='right'><tamf:nbsp/></tamf:cell>",
        "<tamf:cell align='left'>three</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, WritesUnusedSuppressionsAndSuppressionsByFile)
{
    auto const lines = section([](XMLFormat& w) {
        // One section holds three tables. The first is a two-column unused-suppressions table. The
        // second is a by-file table closed straight after its start, so it holds only its column
        // widths. In the third, the file name row spans the three columns and is followed by the
        // column heading row.
        w.startUnSuppTable("f");
        w.writeUnSuppTableRow("7", "-e(5)");
        w.tableEnd();
        w.startByFileTable();
        w.tableEnd();
        w.startByFileTable();
        w.byFileFilename("g");
        // A by-file row is written with a valign attribute and its three texts as given, all
        // left-aligned.
        w.byFileRow("1-3", "5, 6", "Rule 1");
        w.tableEnd();
    });
    Lines const expected = {
        "<tamf:table>",
        "<tamf:col_width width='8%'/>",
        "<tamf:col_width width='92%'/>",
        "<tamf:row>",
        "<tamf:cell heading='2' align='left' colspan='2'>f</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='right'>Line</tamf:cell>",
        "<tamf:cell heading='1' align='left'>Suppression Annotations</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell align='right'>7</tamf:cell>",
        "<tamf:cell align='left'>-e(5)</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
        "<tamf:table>",
        "<tamf:col_width width='12%'/>",
        "<tamf:col_width width='12%'/>",
        "<tamf:col_width width='76%'/>",
        "</tamf:table>",
        "<tamf:table>",
        "<tamf:col_width width='12%'/>",
        "<tamf:col_width width='12%'/>",
        "<tamf:col_width width='76%'/>",
        "<tamf:row>",
        "<tamf:cell heading='2' align='left' colspan='3'>g</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>Lines</tamf:cell>",
        "<tamf:cell heading='1' align='left'>Messages</tamf:cell>",
        "<tamf:cell heading='1' align='left'>Groups</tamf:cell>",
        "</tamf:row>",
        "<tamf:row valign='1'>",
        "<tamf:cell align='left'>1-3</tamf:cell>",
        "<tamf:cell align='left'>5, 6</tamf:cell>",
        "<tamf:cell align='left'>Rule 1</tamf:cell>",
        "</tamf:row>",
        "</tamf:table>",
    };
    EXPECT_EQ(lines, expected);
}

namespace {

// Builds the four expected lines of one summary row: a left-aligned label cell and a right-aligned
// value cell, each text inserted without escaping.
Lines summaryRow(std::string const& label, std::string const& value)
{
    return {"<tamf:row>", "<tamf:cell align='left'>" + label + "</tamf:cell>",
            "<tamf:cell align='right'>" + value + "</tamf:cell>", "</tamf:row>"};
}

// Builds the expected summary table: a centred table with the two given column widths, then the
// rows in the order given. A test's row order must therefore match the order in which the writer
// prints them.
Lines summary(char const* first, char const* second,
              std::vector<std::pair<std::string, std::string>> const& rows)
{
    Lines lines = {"<tamf:table class='center'>",
                   std::string("<tamf:col_width width='") + first + "'/>",
                   std::string("<tamf:col_width width='") + second + "'/>"};
    for (auto const& [label, value] : rows) {
        Lines const row = summaryRow(label, value);
        lines.insert(lines.end(), row.begin(), row.end());
    }
    lines.push_back("</tamf:table>");
    return lines;
}

}  // namespace

TEST_F(WriterTest, WritesTheComplianceSummary)
{
    // The sixth and seventh arguments are whole percent and hundredths: 12 and 5 give "12.05%".
    // The eighth and ninth, 100 and 0, give "100.00%", so hundredths are padded to two digits. The
    // lines-of-code count 4123456789 is above the largest 32-bit signed int and still comes out
    // whole.
    EXPECT_EQ(section([](XMLFormat& w) {
                  w.ComplyPrintSummary(3, 4123456789u, 17, 2, 8, 12, 5, 100, 0);
              }),
              summary("75%", "25%",
                      {{"Number of Files", "3"},
                       {"Lines of Code", "4123456789"},
                       {"Total Number of Messages", "17"},
                       {"Number of Violated Groups", "2"},
                       {"Number of Compliant Groups", "8"},
                       {"File Compliance Index", "12.05%"},
                       {"Project Compliance Index", "100.00%"}}));
    // With every argument zero except the seventh, 50 hundredths come out as "0.50%", and a zero
    // project index comes out as "0.00%".
    EXPECT_EQ(section([](XMLFormat& w) { w.ComplyPrintSummary(0, 0, 0, 0, 0, 0, 50, 0, 0); }),
              summary("75%", "25%",
                      {{"Number of Files", "0"},
                       {"Lines of Code", "0"},
                       {"Total Number of Messages", "0"},
                       {"Number of Violated Groups", "0"},
                       {"Number of Compliant Groups", "0"},
                       {"File Compliance Index", "0.50%"},
                       {"Project Compliance Index", "0.00%"}}));
}

TEST_F(WriterTest, WritesTheQualitySummaryWithClassRowsOnlyWhenAsked)
{
    // The printed order differs from the argument order. The fourth argument is printed as the
    // source file count before the third, the metric count. Within the class and function pairs,
    // the counts 6 and 8 are printed before the metric counts 5 and 7.
    EXPECT_EQ(section([](XMLFormat& w) { w.QualityPrintSummary(1, 2, 3, 4, true, 5, 6, 7, 8); }),
              summary("75%", "25%",
                      {{"Total Number of Files", "1"},
                       {"Lines of Code", "2"},
                       {"Number of Source Files", "4"},
                       {"Number of File Metrics", "3"},
                       {"Number of Classes", "6"},
                       {"Number of Class Metrics", "5"},
                       {"Number of Functions", "8"},
                       {"Number of Function Metrics", "7"}}));
    // With the fifth argument false, the two class rows are left out and the other rows keep their
    // values and order. The class arguments are still passed but not shown.
    EXPECT_EQ(section([](XMLFormat& w) { w.QualityPrintSummary(1, 2, 3, 4, false, 5, 6, 7, 8); }),
              summary("75%", "25%",
                      {{"Total Number of Files", "1"},
                       {"Lines of Code", "2"},
                       {"Number of Source Files", "4"},
                       {"Number of File Metrics", "3"},
                       {"Number of Functions", "8"},
                       {"Number of Function Metrics", "7"}}));
}

TEST_F(WriterTest, WritesTheSuppressionSummary)
{
    // Six arguments give five rows. The last two, 9 and 9, are whole and hundredths and give
    // "9.09%", and the fourth argument is printed before the third. This table uses 80% and 20%
    // columns instead of 75% and 25%.
    EXPECT_EQ(section([](XMLFormat& w) { w.SuppRepPrintSummary(1, 2, 3, 4, 9, 9); }),
              summary("80%", "20%",
                      {{"Number of Files", "1"},
                       {"Lines of Code", "2"},
                       {"Number of Unique Messages Suppressed", "4"},
                       {"Number of Messages Suppressed", "3"},
                       {"Percentage of Messages Suppressed", "9.09%"}}));
}
