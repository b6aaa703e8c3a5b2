/*
 * Drives the suppression report's section writers against hand-filled stores and checks the markup
 * they write. The matrix tests call doSuppMatrix through the fixture's matrix helper and flatten
 * the written table with rows, which turns each row into its cell texts joined by "|". The other
 * tests first fill the static stores of SuppRep_SuppCount. They then call one section writer on
 * the fixture's writer and read that section's file back by title through document. Those stores
 * and the report options are process-wide, so each test that fills them empties or resets them
 * afterwards, in its own body or in the TearDown of SuppRepDetailTest and SuppRepRedundantTest.
 */
#include "SuppRepTestSupport.h"

#include "P_Diagnostic.h"
#include "P_SuppressionRecord.h"
#include "postanalysis/P_OutputFile.h"
#include "reports/options/OptionsTestSupport.h"
#include "reports/options/ReportOptions.h"
#include "reports/options/ReportOptionsSection.h"
#include "reports/standard/FileList.h"
#include "reports/supprep/SuppRep_RedSupp.h"
#include "reports/supprep/SuppRep_ReportOptions.h"
#include "reports/supprep/SuppRep_SuppByFile.h"
#include "reports/supprep/SuppRep_SuppCount.h"
#include "reports/supprep/SuppRep_SuppDetail.h"
#include "reports/supprep/SuppRep_SuppMatrix.h"
#include "reports/supprep/SuppRep_SuppSumSet.h"
#include "reports/writer/WriterFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using Counts = SuppRep_SuppCount::FileCounts;

// The rows of the tables in the lines: each row's cell texts joined by "|"; a directory row
// shows as "dir:" and its name.
std::vector<std::string> rows(std::vector<std::string> const& lines)
{
    std::vector<std::string> result;
    std::string current;
    bool inRow = false;
    for (std::string const& line : lines) {
        // A row opens on any line that starts with "<tamf:row", so rows with attributes such as
        // valign='1' count too; clearing here drops the cells of an earlier row that was never
        // closed.
        if (line.rfind("<tamf:row", 0) == 0) {
            inRow = true;
            current.clear();
        } else if (line == "</tamf:row>") {
            inRow = false;
            // Each closed row is kept, even one whose only cell is empty, which then shows as the
            // empty string.
            result.push_back(current);
        } else if (inRow && line.rfind("<tamf:cell", 0) == 0) {
            std::size_t const open = line.find('>');
            std::size_t const close = line.rfind("</tamf:cell>");
            // The text runs from the first ">" (the end of the opening tag) to the last closing
            // tag, so inner markup stays: a cell holding <tamf:nbsp/> yields "<tamf:nbsp/>".
            std::string text = line.substr(open + 1, close - open - 1);
            // Only left-aligned level-1 headings that span columns are marked as directories; the
            // level-2 file heading of the by-file tables keeps its bare path.
            if (line.find("heading='1' align='left' colspan") != std::string::npos)
                text = "dir:" + text;
            // For example the cells "a.c", "10" and "55" give "a.c|10|55".
            current += (current.empty() ? "" : "|") + text;
        }
    }
    return result;
}

class SuppRepSectionsTest : public writertest::WriterTest {
protected:
    // Writes one suppression matrix headed "Message" and "Files" and returns the lines that
    // section collects from it; topItems and othersTotal belong to the caller and are filled by
    // doSuppMatrix, so tests pass empty ones.
    std::vector<std::string> matrix(Counts const& counts, bool topTen, SuppRep_TopItems& topItems,
                                    unsigned& othersTotal, bool vertical = false)
    {
        return section([&](XMLFormat& writer) {
            doSuppMatrix(&writer, "Message", "Files", topTen, vertical, 14.0, counts, topItems,
                         othersTotal);
        });
    }

    // Reads back the file that the writer made for the section of this title in the fixture's
    // directory.
    std::string document(std::string const& title) const
    {
        return xantest::readFile(supprepTest::sectionFile(m_dir.path(), title));
    }
};

// Eleven messages over two files: message "m<k>" has the total k, so the smallest is m01.
Counts elevenMessages()
{
    Counts counts;
    for (int k = 1; k <= 11; ++k) {
        char label[8];
        std::snprintf(label, sizeof label, "m%02d", k);
        // a.c holds k - 1 and b.c holds 1, so m11's column is 10 and 1 (total 11) and m01's is 0
        // and 1 (total 1); all eleven add up to 66.
        counts["/p/a.c"][label] = static_cast<unsigned>(k - 1);
        counts["/p/b.c"][label] = 1;
    }
    return counts;
}

TEST_F(SuppRepSectionsTest, AnEmptyStoreWritesNoMatrix)
{
    SuppRep_TopItems topItems;
    unsigned othersTotal = 0;
    // With no files nothing is written at all, and both outputs are left as they came in.
    EXPECT_EQ(matrix({}, false, topItems, othersTotal), std::vector<std::string>{});
    EXPECT_TRUE(topItems.empty());
    EXPECT_EQ(othersTotal, 0u);
}

TEST_F(SuppRepSectionsTest, ElevenItemsKeepNineAndOthersOrTenWithTopTen)
{
    // Without top ten, nine columns are kept and the two smallest, m02 and m01, fold into Others:
    // a.c 1 + 0 = 1 and b.c 1 + 1 = 2, which total 3, the othersTotal. With top ten, m01 is
    // dropped outright, so b.c's total falls from 11 to 10 and the grand total from 66 to 65.
    struct Case {
        char const* name;
        bool topTen;
        std::vector<std::string> rows;
        unsigned othersTotal;
        std::size_t items;
    } const cases[] = {
        {"top nine and the rest",
         false,
         {"<tamf:nbsp/>|Message", "Files|m11|m10|m09|m08|m07|m06|m05|m04|m03|Others|Total",
          "dir:/p", "a.c|10|9|8|7|6|5|4|3|2|1|55", "b.c|1|1|1|1|1|1|1|1|1|2|11",
          "Total|11|10|9|8|7|6|5|4|3|3|66"},
         3,
         9},
        {"top ten",
         true,
         {"<tamf:nbsp/>|Message", "Files|m11|m10|m09|m08|m07|m06|m05|m04|m03|m02|Total", "dir:/p",
          "a.c|10|9|8|7|6|5|4|3|2|1|55", "b.c|1|1|1|1|1|1|1|1|1|1|10",
          "Total|11|10|9|8|7|6|5|4|3|2|65"},
         0,
         10},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SuppRep_TopItems topItems;
        unsigned othersTotal = 0;
        std::vector<std::string> const lines =
            matrix(elevenMessages(), c.topTen, topItems, othersTotal);
        EXPECT_EQ(rows(lines), c.rows);
        EXPECT_EQ(othersTotal, c.othersTotal);
        EXPECT_EQ(topItems.size(), c.items);
        // Eleven number columns share the width.
        EXPECT_EQ(lines[2], "<tamf:col_width width='7%'/>");
    }
}

TEST_F(SuppRepSectionsTest, TenItemsNeedNoOthersAndEqualTotalsGoInDescendingLabelOrder)
{
    // Eleven labels share the total 2: ten sit in x.c and k sits in y.c. Later the same ten are
    // checked alone.
    Counts counts;
    for (char const* label : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"})
        counts["/p/x.c"][label] = 2;
    counts["/p/y.c"]["k"] = 2;
    SuppRep_TopItems topItems;
    unsigned othersTotal = 0;
    // Eleven equal totals: the labels that sort first are left out.
    EXPECT_EQ(rows(matrix(counts, false, topItems, othersTotal))[1],
              "Files|k|j|i|h|g|f|e|d|c|Others|Total");
    // a and b, with 2 each, make the Others total 4.
    EXPECT_EQ(othersTotal, 4u);
    // Dropping y.c leaves exactly ten items, which all fit with no Others column, still in
    // descending label order.
    counts.erase("/p/y.c");
    topItems.clear();
    othersTotal = 0;
    EXPECT_EQ(rows(matrix(counts, false, topItems, othersTotal))[1],
              "Files|j|i|h|g|f|e|d|c|b|a|Total");
    EXPECT_EQ(othersTotal, 0u);
}

TEST_F(SuppRepSectionsTest, RowsGoInDirectoryBlocksLargestTotalFirst)
{
    // By path /p/sub/b.c falls between /p/d.c and /p/z.c, which splits /p into two blocks.
    Counts const counts = {
        {"/p/a.c", {{"100", 1}}},     {"/p/b.c", {{"100", 3}, {"200", 2}}},
        {"/p/c.c", {{"200", 5}}},     {"/p/d.c", {{"100", 5}}},
        {"/p/sub/b.c", {{"200", 1}}}, {"/p/z.c", {{"100", 4}, {"200", 0}}},
    };
    SuppRep_TopItems topItems;
    unsigned othersTotal = 0;
    // Within a block, rows go by total, largest first, and equal totals (d.c, c.c and b.c at 5) go
    // in descending name order; a missing or zero count is written as 0. Blocks keep path order,
    // so /p shows twice.
    EXPECT_EQ(
        rows(matrix(counts, false, topItems, othersTotal)),
        (std::vector<std::string>{"<tamf:nbsp/>|Message", "Files|100|200|Total", "dir:/p",
                                  "d.c|5|0|5", "c.c|0|5|5", "b.c|3|2|5", "a.c|1|0|1", "dir:/p/sub",
                                  "b.c|0|1|1", "dir:/p", "z.c|4|0|4", "Total|13|8|21"}));
    // topItems lists the kept items by ascending total: 200 with 8 comes before 100 with 13.
    EXPECT_EQ(topItems, (SuppRep_TopItems{{8, "200"}, {13, "100"}}));
}

TEST_F(SuppRepSectionsTest, TheCrossModuleRowStandsInABlockOfItsOwnUnderItsOwnDirectory)
{
    // The directories must exist on disk, and the root is made canonical so the source path and
    // the count paths are built on the same form of it.
    xantest::TempDir tree;
    std::string const root = std::filesystem::canonical(tree.path()).string();
    for (char const* directory : {"inc", "out", "p", "src"})
        std::filesystem::create_directory(root + "/" + directory);
    // In the second case proj (2) sits by path between a.c (1) and z.c (3) of the same directory.
    // It takes a block of its own, so a.c stays before z.c instead of the three being sorted by
    // total.
    struct Case {
        char const* name;
        char const* crossModule;
        Counts counts;
        std::vector<std::string> rows;
    } const cases[] = {
        {"cross-module file in a directory of its own",
         "out/proj",
         {{root + "/inc/h.h", {{"100", 1}}},
          {root + "/out/proj", {{"100", 2}}},
          {root + "/src/a.c", {{"100", 1}}},
          {root + "/src/b.c", {{"100", 3}}}},
         {"dir:" + root + "/inc", "h.h|1|1", "dir:" + root + "/out", "proj|2|2",
          "dir:" + root + "/src", "b.c|3|3", "a.c|1|1"}},
        {"cross-module file between sources of its directory",
         "p/proj",
         {{root + "/p/a.c", {{"100", 1}}},
          {root + "/p/proj", {{"100", 2}}},
          {root + "/p/z.c", {{"100", 3}}}},
         {"dir:" + root + "/p", "a.c|1|1", "dir:" + root + "/p", "proj|2|2", "dir:" + root + "/p",
          "z.c|3|3"}},
    };
    // The source file is process-wide state, so it is saved here and put back after the cases.
    KX_Filename const saved = P_OutputFile::getSource();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const crossModule = root + "/" + c.crossModule;
        // The cross-module file is created on disk before it is made the source.
        xantest::writeFile(crossModule, "");
        P_OutputFile::getSource() = KX_Filename::create(KX_String(U_String(crossModule)));
        SuppRep_TopItems topItems;
        unsigned othersTotal = 0;
        std::vector<std::string> const written =
            rows(matrix(c.counts, false, topItems, othersTotal));
        ASSERT_GE(written.size(), 3u);
        // Each expected list leaves out the two heading rows and the Total row, hence the slice
        // from the third row to the one before the last.
        EXPECT_EQ(std::vector<std::string>(written.begin() + 2, written.end() - 1), c.rows);
    }
    P_OutputFile::getSource() = saved;
}

TEST_F(SuppRepSectionsTest, SumsPastThirtyTwoBitsAndShowsTheLargestTotalItCanHold)
{
    // Three billion fits in an unsigned, but twice that does not.
    unsigned const big = 3000000000u;
    Counts eleven;
    for (char const* label : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"})
        eleven["/p/a.c"][label] = big;
    // In the first case a.c's row total 3000000001 is shown whole, while the column total
    // 3000000000 + 3000000000 and topItems' entry for 100 show the ceiling 4294967295. In the
    // second, nine items are kept and a.c's Others is 2 × 3000000000 with row total 11 ×
    // 3000000000 = 33000000000, both written whole, but the Others column total and othersTotal
    // stop at 4294967295.
    struct Case {
        char const* name;
        Counts counts;
        std::vector<std::string> rows;
        SuppRep_TopItems topItems;
        unsigned othersTotal;
    } const cases[] = {
        {"two files of one message",
         {{"/p/a.c", {{"100", big}, {"200", 1}}}, {"/p/b.c", {{"100", big}}}},
         {"<tamf:nbsp/>|Message", "Files|100|200|Total", "dir:/p", "a.c|3000000000|1|3000000001",
          "b.c|3000000000|0|3000000000", "Total|4294967295|1|4294967295"},
         {{1, "200"}, {4294967295u, "100"}},
         0},
        {"two items left out of one file",
         eleven,
         {"<tamf:nbsp/>|Message", "Files|k|j|i|h|g|f|e|d|c|Others|Total", "dir:/p",
          "a.c|3000000000|3000000000|3000000000|3000000000|3000000000|3000000000|3000000000|"
          "3000000000|3000000000|6000000000|33000000000",
          "Total|3000000000|3000000000|3000000000|3000000000|3000000000|3000000000|3000000000|"
          "3000000000|3000000000|4294967295|4294967295"},
         {{big, "c"},
          {big, "d"},
          {big, "e"},
          {big, "f"},
          {big, "g"},
          {big, "h"},
          {big, "i"},
          {big, "j"},
          {big, "k"}},
         4294967295u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SuppRep_TopItems topItems;
        unsigned othersTotal = 0;
        EXPECT_EQ(rows(matrix(c.counts, false, topItems, othersTotal)), c.rows);
        EXPECT_EQ(topItems, c.topItems);
        EXPECT_EQ(othersTotal, c.othersTotal);
    }
}

TEST_F(SuppRepSectionsTest, WritesTheSummaryPercentageTruncated)
{
    // The summary's file count and lines of code come from these lists; emptied, both show 0.
    FileList::getSrcFiles().clear();
    FileList::getSrcFilesRaw().clear();
    FileList::getHdrFiles().clear();
    // The share is cut after two decimals, not rounded: 2 of 3 is 66.666… and shows 66.66, and 3
    // of 7 is 42.857… and shows 42.85. A run with no messages at all (0 of 0) shows 0.00%.
    struct Case {
        int suppressed;
        int total;
        char const* shown;
    } const cases[] = {
        {1, 3, "33.33%"},    {2, 3, "66.66%"}, {1, 8, "12.50%"},    {1, 20, "5.00%"},
        {1, 10000, "0.01%"}, {3, 7, "42.85%"}, {29, 100, "28.99%"}, {5, 5, "100.00%"},
        {0, 4, "0.00%"},     {0, 0, "0.00%"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.suppressed) + " of " + std::to_string(c.total));
        SuppRep_SuppCount::getNumSuppressions() = c.suppressed;
        SuppRep_SuppCount::totalMessages() = c.total;
        // Two unique messages, whatever their numbers, give the count 2.
        SuppRep_SuppCount::getSuppMess() = {1234, 5678};
        SuppRep_SuppSumSet::doSummary(m_writer.get());
        std::vector<std::string> const body =
            supprepTest::sectionBody(document("Suppress Summary"));
        ASSERT_FALSE(body.empty());
        EXPECT_EQ(body[0], "<tamf:text bold='1'>Suppression Summary</tamf:text>");
        EXPECT_EQ(rows(body), (std::vector<std::string>{
                                  "Number of Files|0", "Lines of Code|0",
                                  "Number of Unique Messages Suppressed|2",
                                  "Number of Messages Suppressed|" + std::to_string(c.suppressed),
                                  std::string("Percentage of Messages Suppressed|") + c.shown}));
    }
    // Puts the counts back so later tests start from zero.
    SuppRep_SuppCount::getNumSuppressions() = 0;
    SuppRep_SuppCount::totalMessages() = 0;
    SuppRep_SuppCount::getSuppMess().clear();
}

TEST_F(SuppRepSectionsTest, ByFileTablesGoInPathOrderWithRowsByFirstThenLastLine)
{
    using Ranges = std::multimap<SuppRep_SuppCount::LineRange, SuppRep_SuppCount::RecordTexts>;
    // A record without a tag location is filed under no path at line 0; the two records of
    // 12-12 keep the order they were stored in.
    SuppRep_SuppCount::getFileSupps() = {
        {"", Ranges{{{0, 0}, {"1", "g1 "}}, {{0, 7}, {"2", "g2 "}}}},
        {"/p/b.c", Ranges{{{10, 10}, {"3", ""}},
                          {{9, 9}, {"4", ""}},
                          {{5, 20}, {"5", ""}},
                          {{12, 12}, {"6", "first "}},
                          {{12, 12}, {"7", "second "}},
                          {{5, 7}, {"8", ""}}}},
        {"/p/x(1).c", Ranges{{{1, 1}, {"9", ""}}}},
        {"/p/B.c", Ranges{{{3, 3}, {"10", ""}}}},
    };
    // One continuous record in another file, for the second section.
    SuppRep_SuppCount::getContSupps() = {{"/q/c.c", Ranges{{{4, 6}, {"11", ""}}}}};
    // Each section is written from the stores above into its own section file.
    SuppRep_SuppByFile::doSuppByFile(m_writer.get());
    SuppRep_SuppByFile::doContSupp(m_writer.get());
    // Cleared right after writing; the checks below read only the written files.
    SuppRep_SuppCount::getFileSupps().clear();
    SuppRep_SuppCount::getContSupps().clear();

    // Keeps only the divider lines, which carry each table's running number and short file name.
    auto const dividers = [](std::vector<std::string> const& lines) {
        std::vector<std::string> found;
        for (std::string const& line : lines)
            if (line.rfind("<tamf:divider>", 0) == 0)
                found.push_back(line);
        return found;
    };
    std::vector<std::string> const byFile = supprepTest::sectionBody(document("Suppress by File"));
    // Upper case before lower; a name is cut before its "(" in the divider only.
    EXPECT_EQ(dividers(byFile), (std::vector<std::string>{
                                    "<tamf:divider>1 - </tamf:divider>",
                                    "<tamf:divider>2 - B.c</tamf:divider>",
                                    "<tamf:divider>3 - b.c</tamf:divider>",
                                    "<tamf:divider>4 - x</tamf:divider>",
                                }));
    // Each table has its full path as the heading row, then this column row, then its records.
    std::string const heading = "Lines|Messages|Groups";
    // Within b.c, 5-7 comes before 5-20 (same first line, smaller last line), then 9, 10 and the
    // two 12s in stored order. A one-line range shows a single number, and the empty path's
    // heading row shows as the empty string.
    EXPECT_EQ(rows(byFile), (std::vector<std::string>{
                                "", heading, "0|1|g1 ", "0-7|2|g2 ", "/p/B.c", heading, "3|10|",
                                "/p/b.c", heading, "5-7|8|", "5-20|5|", "9|4|", "10|3|",
                                "12|6|first ", "12|7|second ", "/p/x(1).c", heading, "1|9|"}));
    // The other section numbers its dividers afresh.
    std::vector<std::string> const continuous =
        supprepTest::sectionBody(document("Continuous Suppressions by File"));
    EXPECT_EQ(dividers(continuous),
              (std::vector<std::string>{"<tamf:divider>1 - c.c</tamf:divider>"}));
    EXPECT_EQ(rows(continuous), (std::vector<std::string>{"/q/c.c", heading, "4-6|11|"}));
}

class SuppRepDetailTest : public SuppRepSectionsTest {
protected:
    void SetUp() override
    {
        // Starts with the group and message stores empty, so each test sees only the counts it
        // sets.
        SuppRepSectionsTest::SetUp();
        SuppRep_SuppCount::getFileToGrpNum().clear();
        SuppRep_SuppCount::getFileToMessNum().clear();
    }
    void TearDown() override
    {
        // Empties the stores again and resets the report type, which lives in the process-wide
        // options.
        SuppRep_SuppCount::getFileToGrpNum().clear();
        SuppRep_SuppCount::getFileToMessNum().clear();
        RepOptTestAccess::setReportType(ReportOptions::getOptions(), "");
    }
};

TEST_F(SuppRepDetailTest, PiesFollowTheColumnsAndCutGroupLabelsAfterTheirLastSlash)
{
    // Two groups in one file: 5 for "(5) gamma" and 3 for "(3) alpha/beta".
    SuppRep_SuppCount::getFileToGrpNum() = {{"/p/a.c", {{"(3) alpha/beta", 3}, {"(5) gamma", 5}}}};
    SuppRep_SuppCount::getFileToMessNum() = {{"/p/a.c", {{"100", 8}}}};
    // Which detail sections are written depends on the report type; "General Report" writes both,
    // as a later test checks.
    RepOptTestAccess::setReportType(ReportOptions::getOptions(), "General Report");
    SuppRep_SuppDetail::doSuppDetail(m_writer.get());
    std::string const groups = document("Suppression by Group");
    std::size_t const pie = groups.find("<tamf:h3>Most Suppressed Groups</tamf:h3>");
    ASSERT_NE(pie, std::string::npos) << groups;
    // The matrix keeps the whole label, turned; the slices come largest first, cut after "/".
    EXPECT_NE(groups.find("angle='90deg'>(3) alpha/beta</tamf:cell>"), std::string::npos);
    std::size_t const gamma = groups.find("gamma (5)", pie);
    std::size_t const beta = groups.find("beta (3)", pie);
    EXPECT_NE(gamma, std::string::npos) << groups.substr(pie);
    EXPECT_LT(gamma, beta);
    // The pie never shows the part of a label before its last slash.
    EXPECT_EQ(groups.find("alpha/beta (3)"), std::string::npos);
    // With only two groups there is no Others slice.
    EXPECT_EQ(groups.find("Others"), std::string::npos);
    // One message alone: its matrix, no pie and no sentence.
    std::string const messages = document("Suppression by Message");
    EXPECT_NE(messages.find("<tamf:h2>Suppression by Message</tamf:h2>"), std::string::npos);
    EXPECT_NE(messages.find(">100</tamf:cell>"), std::string::npos);
    EXPECT_EQ(messages.find("Most Suppressed"), std::string::npos);
    // No plain text element means no sentence was written.
    EXPECT_EQ(messages.find("<tamf:text>"), std::string::npos);
}

TEST_F(SuppRepDetailTest, TwelveMessagesMakeNineSlicesAndOthersUnlessTopTen)
{
    // Message 100 + k gets the count k, from 1 to 12, all in one file.
    for (int k = 1; k <= 12; ++k)
        SuppRep_SuppCount::getFileToMessNum()["/p/a.c"][std::to_string(100 + k)] =
            static_cast<unsigned>(k);
    RepOptTestAccess::setReportType(ReportOptions::getOptions(), "General Report");
    SuppRep_SuppDetail::doSuppDetail(m_writer.get());
    std::string const messages = document("Suppression by Message");
    // The three smallest, 1 + 2 + 3, are the "Others" slice.
    EXPECT_NE(messages.find("Others (6)"), std::string::npos) << messages;
    // 104 (4) is the smallest slice kept: of twelve items the nine largest, 112 down to 104, keep
    // their own slices.
    EXPECT_NE(messages.find("104 (4)"), std::string::npos);
    EXPECT_EQ(messages.find("103 (3)"), std::string::npos);
}

TEST_F(SuppRepDetailTest, TheReportTypeAndTheDetailsChooseTheSections)
{
    // Each case's command line is installed while BRIXPPBIN names this empty directory, set only
    // inside the braces below.
    xantest::TempDir bin;
    std::string const g = "Suppression Report::";
    // A Suppression Report writes exactly the sections its details option names; a General Report
    // writes both whatever the option, and a Quality Report writes neither.
    struct Case {
        char const* type;
        std::vector<std::string> words;
        bool byMessage;
        bool byGroup;
    } const cases[] = {
        {"Suppression Report", {"-po", g + "details=none"}, false, false},
        {"Suppression Report", {"-po", g + "details=message"}, true, false},
        {"Suppression Report", {"-po", g + "details=group"}, false, true},
        {"Suppression Report", {"-po", g + "details=both"}, true, true},
        {"General Report", {"-po", g + "details=none"}, true, true},
        {"Quality Report", {"-po", g + "details=both"}, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.words[1]);
        xantest::TempDir out;
        // A fresh directory and writer for each case, so a section file from one case cannot be
        // found in the next.
        XMLFormat writer(out.path());
        {
            xantest::ScopedEnv binVariable("BRIXPPBIN", bin.path());
            optionstest::installCommandLine(c.words);
        }
        SuppRep_ReportOptions& options = ReportOptions::suppRep_getOptions();
        // Reads the installed words into the report's options; the type is set after this.
        options.parseOptions(false);
        RepOptTestAccess::setReportType(ReportOptions::getOptions(), c.type);
        SuppRep_SuppDetail::doSuppDetail(&writer);
        // A section not written has no file here: the driver's seeds are not made.
        auto const written = [&](char const* title, char const* none) {
            std::string const path = supprepTest::sectionFile(out.path(), title);
            if (!std::ifstream(path))
                return false;
            // The stores are empty (SetUp cleared them), so any section that is written must hold
            // its no-suppressions sentence.
            EXPECT_NE(xantest::readFile(path).find(none), std::string::npos);
            return true;
        };
        EXPECT_EQ(written("Suppression by Message", "There are no by message suppressions."),
                  c.byMessage);
        EXPECT_EQ(written("Suppression by Group", "There are no by group suppressions."),
                  c.byGroup);
    }
}

TEST_F(SuppRepSectionsTest, TheSettingsBlockHoldsTheTwoLinesOfTheReportsSettings)
{
    // The block is the options' own dump wrapped in verbatim tags, one line per setting.
    std::vector<std::string> expected = {"<tamf:verbatim>"};
    for (U_String const& line : ReportOptions::suppRep_getOptions().dumpSettings())
        expected.push_back(line);
    expected.push_back("</tamf:verbatim>");
    EXPECT_EQ(section([](XMLFormat& writer) {
                  ReportOptionsSection::writeSuppRepReportOptions(&writer);
              }),
              expected);
    // Four lines: the two tags around two settings, top_ten first and the details setting second.
    EXPECT_EQ(expected.size(), 4u);
    EXPECT_EQ(expected[1].rfind("top_ten: ", 0), 0u);
    EXPECT_EQ(expected[2].rfind("Suppression details section: ", 0), 0u);
}

class SuppRepRedundantTest : public SuppRepSectionsTest {
protected:
    void SetUp() override
    {
        SuppRepSectionsTest::SetUp();
        clear();
    }
    void TearDown() override { clear(); }

    // Empties the three stores this fixture fills: the per-file pairings of diagnostics and
    // records, the used records and the annotations.
    static void clear()
    {
        SuppRep_SuppCount::getFileDiagSupps().clear();
        SuppRep_SuppCount::usedSuppRec().clear();
        SuppRep_SuppCount::getAnnots().clear();
    }

    P_SuppressionRecord* comment(std::string const& file, int line, char const* number,
                                 bool withFrom = true)
    {
        U_Location const place = withFrom ? supprepTest::at(file, line) : U_Location();
        P_SuppressionRecord* const record =
            P_createSuppressionRecordHan(U_BPtr<M_SuppressionRecord>(new M_SuppressionRecord(
                1, supprepTest::at(file, line), "t", {{number, number}}, place, U_Location())));
        firstSeenRank(record);
        return record;
    }

    P_Diagnostic* diagnostic(int number, std::string const& file, int line)
    {
        // Creates the message at file:line, column 1, keeps it in m_diagnostics, passes it to
        // firstSeenRank and returns its pointer.
        m_diagnostics.emplace_back(new P_Diagnostic(
            U_BPtr<M_Diagnostic>(new M_Diagnostic(number, supprepTest::at(file, line, 1)))));
        firstSeenRank(m_diagnostics.back().pointer());
        return m_diagnostics.back().pointer();
    }

    std::vector<U_BPtr<P_Diagnostic>> m_diagnostics;
    xantest::TempDir m_src;
    // The descriptions read the message table, which the product's bin directory holds.
    xantest::TempDir m_bin;
    // Declared after m_bin, so m_bin.path() already exists when the variable is set; members are
    // built in declaration order.
    xantest::ScopedEnv m_binVariable{"BRIXPPBIN", m_bin.path()};
};

TEST_F(SuppRepRedundantTest, ListsDuplicatesByMessageWithDistinctRecordsAndUnusedByLineText)
{
    std::string const a = m_src.file("a.c");
    // The name b(1).c shows the divider cutting the name at "(".
    std::string const b = m_src.file("b(1).c");
    P_SuppressionRecord* const r1 = comment(a, 1, "1502");
    P_SuppressionRecord* const r2 = comment(a, 2, "3001");
    P_SuppressionRecord* const r3 = comment(a, 3, "1502");
    P_SuppressionRecord* const r4 = comment(b, 100, "7");
    P_SuppressionRecord* const r5 = comment(b, 12, "7");
    P_SuppressionRecord* const r6 = comment(b, 9, "7");
    P_SuppressionRecord* const r7 = comment(a, 40, "7", false);
    P_Diagnostic* const d3001 = diagnostic(3001, a, 5);
    P_Diagnostic* const d1502 = diagnostic(1502, a, 9);
    P_Diagnostic* const d1502early = diagnostic(1502, a, 2);
    P_Diagnostic* const once = diagnostic(1502, a, 10);
    P_Diagnostic* const inB = diagnostic(1502, b, 3);
    for (auto const& [record, hidden] :
         std::vector<std::pair<P_SuppressionRecord*, P_Diagnostic*>>{{r2, d3001},
                                                                     {r1, d3001},
                                                                     {r2, d3001},
                                                                     {r3, d3001},
                                                                     {r1, d1502},
                                                                     {r3, d1502},
                                                                     {r3, d1502early},
                                                                     {r1, d1502early},
                                                                     {r1, once},
                                                                     {r1, inB},
                                                                     {r1, inB}})
        SuppRep_SuppCount::countSuppressedDiagnostics(record, hidden);
    // All seven records are annotations; r1, r2 and r3 hid something, so r4 to r7 are the unused
    // ones.
    for (P_SuppressionRecord* record : {r1, r2, r3, r4, r5, r6, r7})
        SuppRep_SuppCount::getAnnots().insert(record);

    SuppRep_RedSupp::doRedundant(m_writer.get());
    std::vector<std::string> const body =
        supprepTest::sectionBody(document("Suppression Report Redundant Suppressions"));
    std::vector<std::string> dividers;
    // Collects dividers and level-3 headings, which mark the section's two parts.
    for (std::string const& line : body)
        if (line.rfind("<tamf:divider>", 0) == 0 || line.rfind("<tamf:h3>", 0) == 0)
            dividers.push_back(line);
    // Numbered afresh in each part; a name is cut before its "(".
    EXPECT_EQ(
        dividers,
        (std::vector<std::string>{
            "<tamf:h3>Duplicated Suppressions</tamf:h3>", "<tamf:divider>1 - a.c</tamf:divider>",
            "<tamf:divider>2 - b</tamf:divider>", "<tamf:h3>Unused Suppressions</tamf:h3>",
            "<tamf:divider>1 - b</tamf:divider>", "<tamf:divider>2 - unknown</tamf:divider>"}));
    // The 3001 diagnostic lists r2, r1 and r3 once each in first-met order, since the second
    // pairing with r2 adds nothing. The diagnostic in b is listed under b's path although its
    // record lies in a.c.
    EXPECT_EQ(rows(body),
              (std::vector<std::string>{
                  a, "Message|Line|Column|Suppression Annotations",
                  // Equal message numbers in the order met, whatever their lines.
                  "1502|9|1|a.c:1:ZOLT S 1502",
                  "<tamf:nbsp/>|<tamf:nbsp/>|<tamf:nbsp/>|a.c:3:ZOLT S 1502",
                  "1502|2|1|a.c:3:ZOLT S 1502",
                  "<tamf:nbsp/>|<tamf:nbsp/>|<tamf:nbsp/>|a.c:1:ZOLT S 1502",
                  "3001|5|1|a.c:2:ZOLT S 3001",
                  "<tamf:nbsp/>|<tamf:nbsp/>|<tamf:nbsp/>|a.c:1:ZOLT S 1502",
                  "<tamf:nbsp/>|<tamf:nbsp/>|<tamf:nbsp/>|a.c:3:ZOLT S 1502",
                  // Hidden twice by one comment (a header diagnostic delivered from two sources):
                  // listed with the comment's one description.
                  b, "Message|Line|Column|Suppression Annotations", "1502|3|1|a.c:1:ZOLT S 1502", b,
                  "Line|Suppression Annotations",
                  // Line texts in text order.
                  "100|b(1).c:100:ZOLT S 7", "12|b(1).c:12:ZOLT S 7", "9|b(1).c:9:ZOLT S 7",
                  "unknown", "Line|Suppression Annotations", "0|a.c:40:ZOLT S 7"}));
}

}  // namespace
